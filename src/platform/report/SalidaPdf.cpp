/*
 * Writes report documents as PDF through QPdfWriter in one of three ways: to a given path, into a
 * folder under a new numbered name, or while the layout is still running. EscritorPdf bundles the
 * writer, its painter and a PintorPaginas; it takes pages in order and must get terminar last.
 * GuardarEnCarpeta writes a hidden temporary file in the target folder and then renames it to the
 * first free name. GenerarPdfEnCarpeta passes each page to a HiloPaginas thread as soon as the
 * engine reports it final.
 */
#include "platform/report/SalidaPdf.h"

#include "platform/os/Files.h"
#include "platform/os/SystemErrors.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/HiloPaginas.h"
#include "platform/report/MemoriaPdf.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/PintorPaginas.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <functional>
#include <optional>

namespace report {

namespace {

// The PDF is drawn at the same resolution the texts were measured at, so positions land where the
// layout put them.
constexpr int kResolucion = MetricasTexto::kPuntosPorPulgada;
constexpr qsizetype kLargoNombre = 120;
// Numbers are padded to four digits: 10000 and above simply come out wider.
constexpr int kIntentosNombre = 100000;

// A PDF written page after page, one page in memory.
class EscritorPdf {
public:
    // Members are built in declaration order: the writer, then the painter, then the pintor that
    // holds the painter. They are destroyed in reverse, so the painter ends before the writer
    // goes, even when begin fails and the constructor throws.
    EscritorPdf(QIODevice& destino, const QString& nombre, const QString& titulo, QSizeF tamano)
        : m_pdf(&destino)
        , m_pintor(m_painter, kResolucion / 25.4)
    {
        PrepararMemoriaPdf();
        m_pdf.setResolution(kResolucion);
        m_pdf.setTitle(titulo);
        m_pdf.setCreator(QStringLiteral("Norvia Parvanta 2000"));
        m_pdf.setPageLayout(DisposicionDe(tamano));
        if (!m_painter.begin(&m_pdf))
            err::Lanzar(err::Salida, {nombre, QStringLiteral("no se puede empezar el documento.")});
    }

    void pagina(const Pagina& pagina)
    {
        // begin already opened the first page. newPage is called only before the second and later
        // pages.
        if (m_paginas++ > 0)
            m_pdf.newPage();
        m_pintor.Pintar(pagina);
    }

    // Ending the painter completes the PDF on the device.
    void terminar() { m_painter.end(); }

private:
    QPdfWriter m_pdf;
    QPainter m_painter; // ends before the writer goes
    PintorPaginas m_pintor; // keeps the painter; draws only once it has begun
    int m_paginas = 0;
};

// A PDF written by `escribir` into a new file of `carpeta`, under a name
// made of the title `escribir` returns (GuardarPdfEnCarpeta).
QString GuardarEnCarpeta(const QString& carpeta, const std::function<QString(QIODevice&, const QString&)>& escribir)
{
    QDir dir(carpeta);
    if (!dir.exists() && !QDir().mkpath(carpeta))
        err::Lanzar(err::Salida, {carpeta, QStringLiteral("no se puede crear la carpeta.")});
    // The temporary is created in the same folder, so the later rename stays on one file system.
    // Until autoRemove is switched off, any throw deletes the temporary when `temporal` leaves
    // scope.
    QTemporaryFile temporal(dir.filePath(QStringLiteral(".informe-XXXXXX.pdf.tmp")));
    if (!temporal.open())
        err::Lanzar(err::Salida, {carpeta, os::FileErrorText(temporal, errno)});
    const QString titulo = escribir(temporal, temporal.fileName());
    // Flushed before the mode change and the close, so a write error is reported here and not lost
    // at close.
    if (!temporal.flush() || temporal.error() != QFileDevice::NoError)
        err::Lanzar(err::Salida, {temporal.fileName(), os::FileErrorText(temporal, errno)});
    if (const int error = os::RestrictToDataFileMode(temporal.handle()); error != 0)
        err::Lanzar(err::Salida, {temporal.fileName(), os::ErrorText(error)});
    temporal.close();

    // A title "Libro de bautismo" tries "Libro de bautismo-0001.pdf", then -0002, and so on.
    const QString base = NombreArchivoSeguro(titulo);
    for (int n = 1; n <= kIntentosNombre; ++n) {
        const QString destino = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n, 4, 10, QLatin1Char('0')));
        // rename never replaces: a name another print took meanwhile is passed over.
        if (!QFile::exists(destino) && QFile::rename(temporal.fileName(), destino)) {
            temporal.setAutoRemove(false);
            return destino;
        }
    }
    err::Lanzar(err::Salida, {carpeta, QStringLiteral("no queda ningún nombre libre.")});
}

} // namespace

void EscribirPdf(const DocumentoInforme& documento, QIODevice& destino, const QString& nombre)
{
    EscritorPdf pdf(destino, nombre, documento.titulo(), documento.tamano());
    for (int i = 0; i < documento.paginas(); ++i)
        pdf.pagina(documento.pagina(i));
    pdf.terminar();
}

void GuardarPdf(const DocumentoInforme& documento, const QString& ruta)
{
    // QSaveFile replaces `ruta` only on commit. A throw before that leaves any earlier file as it
    // was.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        err::Lanzar(err::Salida, {ruta, os::FileErrorText(archivo, errno)});
    // Documents hold the parish's data: no more open than its database.
    if (const int error = os::RestrictToDataFileMode(archivo.handle()); error != 0)
        err::Lanzar(err::Salida, {ruta, os::ErrorText(error)});
    EscribirPdf(documento, archivo, ruta);
    if (!archivo.commit())
        err::Lanzar(err::Salida, {ruta, os::FileErrorText(archivo, errno)});
}

QString GuardarPdfEnCarpeta(const DocumentoInforme& documento, const QString& carpeta)
{
    return GuardarEnCarpeta(carpeta, [&](QIODevice& destino, const QString& nombre) {
        EscribirPdf(documento, destino, nombre);
        return documento.titulo();
    });
}

QString GenerarPdfEnCarpeta(const PeticionInforme& peticion, const QString& carpeta)
{
    return GuardarEnCarpeta(carpeta, [&](QIODevice& destino, const QString& nombre) {
        // The thread is created on the first callback, since the title and page size are known
        // only once the engine passes a document.
        std::optional<HiloPaginas> hilo;
        int dadas = 0;
        // The engine calls this with the document so far and its count of final pages. `dadas`
        // counts pages already handed over, so each goes once and in order: calls with 3, then 7,
        // hand over pages 0–2, then 3–6.
        const auto dar = [&](const DocumentoInforme& documento, int terminadas) {
            if (!hilo) {
                hilo.emplace([&destino, nombre, titulo = documento.titulo(),
                              tamano = documento.tamano()](const HiloPaginas::Siguiente& siguiente) {
                    EscritorPdf pdf(destino, nombre, titulo, tamano);
                    Pagina pagina;
                    while (siguiente(pagina))
                        pdf.pagina(pagina);
                    pdf.terminar();
                });
            }
            for (; dadas < terminadas; ++dadas)
                hilo->Dar(documento.pagina(dadas));
        };
        const DocumentoInforme documento = GenerarDocumento(peticion, dar);
        // Hands over the pages not yet reported final. It also starts the thread if the engine
        // never called back.
        dar(documento, documento.paginas());
        // Terminar comes before the return, because GuardarEnCarpeta flushes and renames the
        // temporary as soon as this lambda returns.
        hilo->Terminar();
        return documento.titulo();
    });
}

QString NombreArchivoSeguro(const QString& titulo)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString nombre;
    for (const QChar c : titulo)
        nombre += (c.category() == QChar::Other_Control || prohibidos.contains(c)) ? QChar(u'_') : c;
    // Runs of whitespace collapse to one space, the ends are trimmed, and the result is cut to 120
    // characters.
    nombre = nombre.simplified().left(kLargoNombre);
    // Strips leading dots and trailing dots and spaces one character at a time: "..Informe. "
    // becomes "Informe". Likewise "Acta 3/2: copia." becomes "Acta 3_2_ copia".
    while (nombre.startsWith(u'.') || nombre.endsWith(u'.') || nombre.endsWith(u' '))
        nombre = nombre.startsWith(u'.') ? nombre.mid(1) : nombre.chopped(1);
    // An empty title, or one made only of spaces and dots, gives "Informe".
    return nombre.isEmpty() ? QStringLiteral("Informe") : nombre;
}

} // namespace report
