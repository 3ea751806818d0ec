#include "platform/report/SalidaPdf.h"

#include "platform/os/Files.h"
#include "platform/os/SystemErrors.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/MemoriaPdf.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/PintorPaginas.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

namespace report {

namespace {

constexpr int kResolucion = MetricasTexto::kPuntosPorPulgada;
constexpr qsizetype kLargoNombre = 120;
constexpr int kIntentosNombre = 100000;

void Pintar(const DocumentoInforme& documento, QPdfWriter& pdf, const QString& nombre)
{
    PrepararMemoriaPdf();
    pdf.setResolution(kResolucion);
    pdf.setTitle(documento.titulo());
    pdf.setCreator(QStringLiteral("Norvia Parvanta 2000"));
    pdf.setPageLayout(DisposicionDe(documento.tamano()));
    QPainter painter;
    if (!painter.begin(&pdf))
        err::Lanzar(err::Salida, {nombre, QStringLiteral("no se puede empezar el documento.")});
    const double ppm = kResolucion / 25.4;
    for (int i = 0; i < documento.paginas(); ++i) {
        if (i > 0)
            pdf.newPage();
        PintarPagina(painter, documento.pagina(i), ppm);
    }
    painter.end();
}

} // namespace

void EscribirPdf(const DocumentoInforme& documento, QIODevice& destino, const QString& nombre)
{
    QPdfWriter pdf(&destino);
    Pintar(documento, pdf, nombre);
}

void GuardarPdf(const DocumentoInforme& documento, const QString& ruta)
{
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
    QDir dir(carpeta);
    if (!dir.exists() && !QDir().mkpath(carpeta))
        err::Lanzar(err::Salida, {carpeta, QStringLiteral("no se puede crear la carpeta.")});
    QTemporaryFile temporal(dir.filePath(QStringLiteral(".informe-XXXXXX.pdf.tmp")));
    if (!temporal.open())
        err::Lanzar(err::Salida, {carpeta, os::FileErrorText(temporal, errno)});
    EscribirPdf(documento, temporal, temporal.fileName());
    if (!temporal.flush() || temporal.error() != QFileDevice::NoError)
        err::Lanzar(err::Salida, {temporal.fileName(), os::FileErrorText(temporal, errno)});
    if (const int error = os::RestrictToDataFileMode(temporal.handle()); error != 0)
        err::Lanzar(err::Salida, {temporal.fileName(), os::ErrorText(error)});
    temporal.close();

    const QString base = NombreArchivoSeguro(documento.titulo());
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

QString NombreArchivoSeguro(const QString& titulo)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString nombre;
    for (const QChar c : titulo)
        nombre += (c.category() == QChar::Other_Control || prohibidos.contains(c)) ? QChar(u'_') : c;
    nombre = nombre.simplified().left(kLargoNombre);
    while (nombre.startsWith(u'.') || nombre.endsWith(u'.') || nombre.endsWith(u' '))
        nombre = nombre.startsWith(u'.') ? nombre.mid(1) : nombre.chopped(1);
    return nombre.isEmpty() ? QStringLiteral("Informe") : nombre;
}

} // namespace report
