#include "platform/compression/ZlibTool.h"

#include <QByteArray>
#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <vector>
#include <zlib.h>

namespace compression {
namespace {

// Large enough that a call into zlib, a read and a write are few per
// megabyte; small enough to stay in the caches.
constexpr qint64 kBloque = 256 * 1024;

// Input of one block of the parallel compression, and the window (2^15
// bytes) that primes the block after it.
constexpr qint64 kBloqueParalelo = 1024 * 1024;
constexpr int kVentana = 15;

// The z_stream released on every path.
class Flujo {
public:
    explicit Flujo(bool comprimir, int nivel) : m_comprimir(comprimir)
    {
        const int rc = comprimir ? deflateInit(&m_z, nivel) : inflateInit(&m_z);
        if (rc != Z_OK)
            throw ErrorCompresion(ErrorCompresion::Tipo::Interno,
                                  QStringLiteral("No se ha podido preparar la compresión (zlib %1).").arg(rc));
    }
    ~Flujo() { m_comprimir ? deflateEnd(&m_z) : inflateEnd(&m_z); }
    Flujo(const Flujo&) = delete;
    Flujo& operator=(const Flujo&) = delete;
    z_stream* operator->() { return &m_z; }
    z_stream* get() { return &m_z; }

private:
    z_stream m_z{};
    bool m_comprimir;
};

} // namespace

ErrorCompresion::ErrorCompresion(Tipo tipo, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), m_tipo(tipo), m_descripcion(descripcion)
{
}

void ZlibTool::setNivel(int nivel)
{
    m_nivel = std::clamp(nivel, 1, 9);
}

quint32 ZlibTool::Crc32(quint32 crc, const char* datos, qint64 bytes)
{
    uLong c = crc;
    while (bytes > 0) {
        const uInt trozo = uInt(std::min<qint64>(bytes, 1 << 30));
        c = crc32(c, reinterpret_cast<const Bytef*>(datos), trozo);
        datos += trozo;
        bytes -= trozo;
    }
    return quint32(c);
}

int ZlibTool::Hilos() const
{
    if (m_hilos > 0)
        return m_hilos;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

void ZlibTool::setHilos(int hilos)
{
    m_hilos = std::clamp(hilos, 1, 64);
}

namespace {

// Input of one block, shared with the block after it, whose dictionary it
// gives.
using Entrada = std::shared_ptr<const std::vector<char>>;

// One block deflated: raw deflate data ending on a byte boundary (the last
// one ending the stream), with the Adler-32 and CRC-32 of its input.
struct Bloque {
    std::vector<char> datos;
    uLong adler = 0;
    uLong crc = 0;
    qint64 largo = 0;
};

Bloque Deflactar(const Entrada& entrada, const Entrada& anterior, int nivel, bool ultimo)
{
    z_stream z{};
    if (deflateInit2(&z, nivel, Z_DEFLATED, -kVentana, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ErrorCompresion(ErrorCompresion::Tipo::Interno, QStringLiteral("No se ha podido preparar la compresión."));
    struct Fin {
        z_stream* z;
        ~Fin() { deflateEnd(z); }
    } fin{&z};
    if (anterior && !anterior->empty()) {
        const size_t dic = std::min(anterior->size(), size_t(1) << kVentana);
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(anterior->data() + anterior->size() - dic), uInt(dic));
    }
    Bloque bloque;
    bloque.largo = qint64(entrada->size());
    const auto* datos = reinterpret_cast<const Bytef*>(entrada->data());
    bloque.adler = adler32(1, datos, uInt(entrada->size()));
    bloque.crc = crc32(0, datos, uInt(entrada->size()));
    // A sync flush adds an empty stored block (5 bytes) and may need a few
    // more to end the last code.
    bloque.datos.resize(deflateBound(&z, uLong(entrada->size())) + 16);
    z.next_in = const_cast<Bytef*>(datos);
    z.avail_in = uInt(entrada->size());
    z.next_out = reinterpret_cast<Bytef*>(bloque.datos.data());
    z.avail_out = uInt(bloque.datos.size());
    const int rc = deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH);
    if (rc == Z_STREAM_ERROR || z.avail_in != 0 || (ultimo && rc != Z_STREAM_END))
        throw ErrorCompresion(ErrorCompresion::Tipo::Interno, QStringLiteral("Ha fallado la compresión."));
    bloque.datos.resize(bloque.datos.size() - z.avail_out);
    return bloque;
}

// Reads a whole block, or what is left before the end.
std::shared_ptr<std::vector<char>> LeerBloque(const ZlibTool::Lector& leer)
{
    auto entrada = std::make_shared<std::vector<char>>(size_t(kBloqueParalelo));
    qint64 hay = 0;
    while (hay < kBloqueParalelo) {
        const qint64 leidos = leer(entrada->data() + hay, kBloqueParalelo - hay);
        if (leidos <= 0)
            break;
        hay += leidos;
    }
    entrada->resize(size_t(hay));
    return entrada;
}

} // namespace

ResumenFlujo ZlibTool::Comprimir(const Lector& leer, const Escritor& escribir, const Progreso& progreso) const
{
    ResumenFlujo resumen;
    // The zlib header: deflate with a 32 KiB window; the level is only a hint.
    const int nivelCabecera = m_nivel == 1 ? 0 : (m_nivel < 6 ? 1 : (m_nivel == 6 ? 2 : 3));
    unsigned cabecera = (0x78u << 8) | unsigned(nivelCabecera << 6);
    cabecera += (31 - cabecera % 31) % 31;
    const char inicio[2] = {char(cabecera >> 8), char(cabecera & 0xFF)};
    escribir(inicio, 2);
    resumen.comprimido = 2;

    // At most two blocks per thread in flight: the threads always have work
    // while the writer catches up, and memory stays bounded.
    const std::size_t enVuelo = std::size_t(Hilos()) * 2;
    std::deque<std::future<Bloque>> pendientes;
    uLong adler = 1;
    uLong crc = 0;
    const auto escribirSiguiente = [&] {
        const Bloque bloque = pendientes.front().get();
        pendientes.pop_front();
        if (!bloque.datos.empty())
            escribir(bloque.datos.data(), qint64(bloque.datos.size()));
        resumen.comprimido += quint64(bloque.datos.size());
        resumen.original += quint64(bloque.largo);
        adler = adler32_combine(adler, bloque.adler, bloque.largo);
        crc = crc32_combine(crc, bloque.crc, bloque.largo);
        if (progreso)
            progreso(resumen.original);
    };
    try {
        Entrada anterior;
        Entrada actual = LeerBloque(leer);
        for (;;) {
            // The next block is read first: only then is it known whether
            // this one ends the stream.
            Entrada siguiente = actual->size() < std::size_t(kBloqueParalelo) ? Entrada() : LeerBloque(leer);
            const bool ultimo = !siguiente || siguiente->empty();
            pendientes.push_back(std::async(std::launch::async, Deflactar, actual, anterior, m_nivel, ultimo));
            if (ultimo)
                break;
            anterior = actual;
            actual = siguiente;
            while (pendientes.size() >= enVuelo)
                escribirSiguiente();
        }
        while (!pendientes.empty())
            escribirSiguiente();
    } catch (...) {
        // The threads still at work must end before their inputs go.
        for (auto& p : pendientes)
            p.wait();
        throw;
    }
    resumen.crc32 = quint32(crc);
    const char final_[4] = {char(adler >> 24), char((adler >> 16) & 0xFF), char((adler >> 8) & 0xFF), char(adler & 0xFF)};
    escribir(final_, 4);
    resumen.comprimido += 4;
    return resumen;
}

ResumenFlujo ZlibTool::Descomprimir(const Lector& leer, quint64 comprimido, const Escritor& escribir,
                                    const Progreso& progreso) const
{
    std::vector<char> entrada(kBloque);
    std::vector<char> salida(kBloque);
    Flujo z(false, 0);
    ResumenFlujo resumen;
    quint64 pendientes = comprimido;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z->avail_in == 0) {
            if (pendientes == 0)
                throw ErrorCompresion(ErrorCompresion::Tipo::DatosIncompletos,
                                      QStringLiteral("Los datos comprimidos terminan antes de tiempo."));
            const qint64 pedir = qint64(std::min<quint64>(pendientes, quint64(kBloque)));
            const qint64 leidos = leer(entrada.data(), pedir);
            if (leidos <= 0)
                throw ErrorCompresion(ErrorCompresion::Tipo::DatosIncompletos,
                                      QStringLiteral("El archivo termina antes de tiempo."));
            pendientes -= quint64(leidos);
            resumen.comprimido += quint64(leidos);
            z->next_in = reinterpret_cast<Bytef*>(entrada.data());
            z->avail_in = uInt(leidos);
        }
        z->next_out = reinterpret_cast<Bytef*>(salida.data());
        z->avail_out = uInt(kBloque);
        rc = inflate(z.get(), Z_NO_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_STREAM_ERROR)
            throw ErrorCompresion(ErrorCompresion::Tipo::DatosDanados, QStringLiteral("Los datos comprimidos están dañados."));
        if (rc == Z_MEM_ERROR)
            throw ErrorCompresion(ErrorCompresion::Tipo::Interno, QStringLiteral("No hay memoria suficiente para descomprimir."));
        const qint64 producidos = kBloque - z->avail_out;
        if (producidos > 0) {
            escribir(salida.data(), producidos);
            resumen.original += quint64(producidos);
            resumen.crc32 = Crc32(resumen.crc32, salida.data(), producidos);
            if (progreso)
                progreso(resumen.comprimido);
        }
        if (rc == Z_BUF_ERROR && z->avail_in == 0 && pendientes == 0)
            throw ErrorCompresion(ErrorCompresion::Tipo::DatosIncompletos,
                                  QStringLiteral("Los datos comprimidos terminan antes de tiempo."));
    }
    // The stream must use up exactly the bytes it was said to have.
    if (z->avail_in != 0 || pendientes != 0)
        throw ErrorCompresion(ErrorCompresion::Tipo::DatosDanados,
                              QStringLiteral("Los datos comprimidos no tienen el tamaño anotado."));
    return resumen;
}

} // namespace compression
