#include "platform/report/DocumentoInforme.h"

#include "platform/report/ComposicionTexto.h"
#include "platform/os/SystemErrors.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/Evaluador.h"
#include "platform/report/MetricasTexto.h"

#include <QDir>
#include <QTemporaryFile>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace report {

namespace {

// A page as bytes: plain copies of the numbers, texts as their length and
// UTF-16 code units. Written and read by the same process only. The bytes
// are counted first (`Medidor`) and then written in place (`Escritor`), the
// same members doing both.
template <class Destino>
void EscribirPagina(const Pagina& p, Destino& e)
{
    e.dato(quint32(p.textos.size()));
    e.dato(quint32(p.lineas.size()));
    e.dato(quint32(p.cajas.size()));
    e.dato(quint32(p.imagenes.size()));
    e.dato(quint32(p.pendientes.size()));
    for (const TextoPagina& t : p.textos) {
        e.dato(t.origen.x());
        e.dato(t.origen.y());
        e.dato(t.ancho);
        e.dato(t.alto);
        e.dato(t.espaciado);
        e.estilo(t.estilo);
        e.texto(t.texto);
    }
    for (const LineaPagina& l : p.lineas) {
        e.rect(QRectF(l.linea.p1(), l.linea.p2()));
        e.dato(l.grosor);
    }
    for (const CajaPagina& c : p.cajas) {
        e.rect(c.caja);
        e.dato(c.grosor);
    }
    for (const ImagenPagina& i : p.imagenes) {
        e.rect(i.caja);
        e.dato(e.indiceImagen(i.imagen));
    }
    for (const TextoPendiente& t : p.pendientes) {
        e.texto(t.texto);
        e.estilo(t.estilo);
        e.dato(quint8(t.alineacion));
        e.rect(t.caja);
        e.dato(t.puntosMinimos);
    }
}

// The members of a page as EscribirPagina gives them, as bytes: `D` counts
// them (Medidor) or copies them (Escritor) in `poner`.
template <class D>
class BytesPagina {
public:
    template <class T>
    void dato(T v)
    {
        static_cast<D*>(this)->poner(&v, sizeof v);
    }
    void texto(const QString& t)
    {
        dato(quint32(t.size()));
        static_cast<D*>(this)->poner(t.constData(), std::size_t(t.size()) * sizeof(QChar));
    }
    void rect(const QRectF& r)
    {
        dato(r.x());
        dato(r.y());
        dato(r.width());
        dato(r.height());
    }
    void estilo(const EstiloTexto& e)
    {
        dato(quint8(e.letra));
        dato(quint8((e.negrita ? 1 : 0) | (e.cursiva ? 2 : 0)));
        dato(e.puntos);
    }
};

class Medidor : public BytesPagina<Medidor> {
public:
    void poner(const void*, std::size_t n) { bytes += n; }
    quint32 indiceImagen(const QImage&) { return 0; }
    std::size_t bytes = 0;
};

// Pictures are the template's: each is kept once in `imagenes`, and a page
// holds its index there.
class Escritor : public BytesPagina<Escritor> {
public:
    Escritor(char* destino, std::vector<QImage>& imagenes) : m_p(destino), m_imagenes(imagenes) {}
    void poner(const void* datos, std::size_t n)
    {
        std::memcpy(m_p, datos, n);
        m_p += n;
    }
    quint32 indiceImagen(const QImage& imagen)
    {
        for (std::size_t i = 0; i < m_imagenes.size(); ++i) {
            if (m_imagenes[i].cacheKey() == imagen.cacheKey())
                return quint32(i);
        }
        m_imagenes.push_back(imagen);
        return quint32(m_imagenes.size() - 1);
    }

private:
    char* m_p;
    std::vector<QImage>& m_imagenes;
};

class LectorBytes {
public:
    // `b` must outlive the reader.
    explicit LectorBytes(const QByteArray& b) : m_p(b.constData()), m_fin(b.constData() + b.size()) {}

    template <class T>
    T dato()
    {
        T v{};
        if (m_p + sizeof v > m_fin)
            err::Lanzar(err::Interno, {QStringLiteral("página del informe incompleta")});
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    QString texto()
    {
        const auto n = dato<quint32>();
        if (m_p + qsizetype(n) * qsizetype(sizeof(QChar)) > m_fin)
            err::Lanzar(err::Interno, {QStringLiteral("página del informe incompleta")});
        QString t(reinterpret_cast<const QChar*>(m_p), qsizetype(n));
        m_p += qsizetype(n) * qsizetype(sizeof(QChar));
        return t;
    }
    QRectF rect()
    {
        const double x = dato<double>();
        const double y = dato<double>();
        const double w = dato<double>();
        const double h = dato<double>();
        return QRectF(x, y, w, h);
    }
    EstiloTexto estilo()
    {
        EstiloTexto e;
        e.letra = Letra(dato<quint8>());
        const auto f = dato<quint8>();
        e.negrita = f & 1;
        e.cursiva = f & 2;
        e.puntos = dato<double>();
        return e;
    }

private:
    const char* m_p;
    const char* m_fin;
};

} // namespace

void TerminarPagina(Pagina& pagina, int paginas)
{
    MetricasTexto& m = MetricasTexto::Compartidas();
    const QString cuenta = QString::number(paginas);
    for (const TextoPendiente& p : pagina.pendientes) {
        QString texto = p.texto;
        texto.replace(kMarcaPaginas, cuenta);
        const TextoCompuesto c = ComponerTexto(texto, p.estilo, p.alineacion, p.caja.width(), p.caja.height(), false,
                                               p.puntosMinimos, m);
        for (TextoPagina linea : c.lineas) {
            linea.origen += p.caja.topLeft();
            pagina.textos.push_back(std::move(linea));
        }
    }
    pagina.pendientes.clear();
}

DocumentoInforme::DocumentoInforme(QString titulo, QSizeF tamano)
    : m_titulo(std::move(titulo)), m_tamano(tamano)
{
}

DocumentoInforme::~DocumentoInforme() = default;
DocumentoInforme::DocumentoInforme(DocumentoInforme&&) noexcept = default;
DocumentoInforme& DocumentoInforme::operator=(DocumentoInforme&&) noexcept = default;

DocumentoInforme DocumentoInforme::DeModelo(const ModeloPaginas& modelo)
{
    DocumentoInforme d(modelo.titulo, modelo.tamano);
    for (const Pagina& p : modelo.paginas)
        d.Anadir(p);
    return d;
}

void DocumentoInforme::Anadir(const Pagina& p)
{
    Medidor medidor;
    EscribirPagina(p, medidor);
    QByteArray bytes(qsizetype(medidor.bytes), Qt::Uninitialized);
    Escritor escritor(bytes.data(), m_imagenes);
    EscribirPagina(p, escritor);
    m_inicios.push_back(m_fin);
    escribir(bytes);
}

void DocumentoInforme::escribir(const QByteArray& datos)
{
    if (!m_archivo && m_memoria.size() + datos.size() > m_limite) {
        m_archivo = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral(".informe-XXXXXX.paginas")));
        if (!m_archivo->open() || m_archivo->write(m_memoria) != m_memoria.size()) {
            const QString motivo = os::FileErrorText(*m_archivo, errno);
            m_archivo.reset();
            err::Lanzar(err::Salida, {QDir::tempPath(), motivo});
        }
        m_memoria = QByteArray();
    }
    if (m_archivo) {
        if (!m_archivo->seek(m_fin) || m_archivo->write(datos) != datos.size())
            err::Lanzar(err::Salida, {m_archivo->fileName(), os::FileErrorText(*m_archivo, errno)});
    } else {
        m_memoria.append(datos);
    }
    m_fin += datos.size();
}

QByteArray DocumentoInforme::leer(qint64 inicio, qint64 largo) const
{
    if (!m_archivo)
        return m_memoria.mid(inicio, largo);
    QByteArray b;
    if (!m_archivo->seek(inicio) || (b = m_archivo->read(largo)).size() != largo)
        err::Lanzar(err::Salida, {m_archivo->fileName(), os::FileErrorText(*m_archivo, errno)});
    return b;
}

Pagina DocumentoInforme::pagina(int n) const
{
    const std::size_t i = std::size_t(n);
    const qint64 inicio = m_inicios.at(i);
    const qint64 fin = i + 1 < m_inicios.size() ? m_inicios[i + 1] : m_fin;
    const QByteArray bytes = leer(inicio, fin - inicio);
    LectorBytes l(bytes);
    Pagina p;
    p.textos.resize(l.dato<quint32>());
    p.lineas.resize(l.dato<quint32>());
    p.cajas.resize(l.dato<quint32>());
    p.imagenes.resize(l.dato<quint32>());
    p.pendientes.resize(l.dato<quint32>());
    for (TextoPagina& t : p.textos) {
        const double x = l.dato<double>();
        const double y = l.dato<double>();
        t.origen = QPointF(x, y);
        t.ancho = l.dato<double>();
        t.alto = l.dato<double>();
        t.espaciado = l.dato<double>();
        t.estilo = l.estilo();
        t.texto = l.texto();
    }
    for (LineaPagina& li : p.lineas) {
        const QRectF r = l.rect();
        li.linea = QLineF(r.topLeft(), QPointF(r.x() + r.width(), r.y() + r.height()));
        li.grosor = l.dato<double>();
    }
    for (CajaPagina& c : p.cajas) {
        c.caja = l.rect();
        c.grosor = l.dato<double>();
    }
    for (ImagenPagina& im : p.imagenes) {
        im.caja = l.rect();
        im.imagen = m_imagenes.at(l.dato<quint32>());
    }
    for (TextoPendiente& t : p.pendientes) {
        t.texto = l.texto();
        t.estilo = l.estilo();
        t.alineacion = Alineacion(l.dato<quint8>());
        t.caja = l.rect();
        t.puntosMinimos = l.dato<double>();
    }
    TerminarPagina(p, paginasDeSuTramo(n));
    return p;
}

void DocumentoInforme::EmpezarNumeracion()
{
    if (paginas() > 0 && (m_tramos.empty() || m_tramos.back() != paginas())) {
        m_tramos.push_back(paginas());
        if (m_aviso)
            m_aviso(*this, paginas());
    }
}

int DocumentoInforme::paginasDeSuTramo(int n) const
{
    const auto siguiente = std::upper_bound(m_tramos.begin(), m_tramos.end(), n);
    const int desde = siguiente == m_tramos.begin() ? 0 : *std::prev(siguiente);
    const int hasta = siguiente == m_tramos.end() ? paginas() : *siguiente;
    return hasta - desde;
}

ModeloPaginas DocumentoInforme::Todas() const
{
    ModeloPaginas m;
    m.titulo = m_titulo;
    m.tamano = m_tamano;
    for (int n = 0; n < paginas(); ++n)
        m.paginas.push_back(pagina(n));
    return m;
}

} // namespace report
