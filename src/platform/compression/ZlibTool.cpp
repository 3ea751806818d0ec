#include "platform/compression/ZlibTool.h"

#include <QByteArray>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <zlib.h>

namespace compression {
namespace {

// Large enough that a call into zlib, a read and a write are few per
// megabyte; small enough to stay in the caches.
constexpr qint64 kBloque = 256 * 1024;

// Input of one block of the parallel compression, and the window (2^15
// bytes) that primes the block after it. Small blocks (pigz's size) keep
// the slots of a stream within about a megabyte, touched again block after
// block: fresh memory costs a page fault per 4 KiB on its first touch, which
// with blocks of 1 MiB (10 MiB of slots) took longer than deflating a small
// database. The sync flush that ends each block adds a few bytes to it.
constexpr qint64 kBloqueParalelo = 128 * 1024;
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
    // The cores this process may run on (its affinity), not the machine's:
    // more threads than cores only wait for each other.
    return std::clamp(QThread::idealThreadCount(), 1, 16);
}

void ZlibTool::setHilos(int hilos)
{
    m_hilos = std::clamp(hilos, 1, 64);
}

namespace {

[[noreturn]] void FalloCompresion()
{
    throw ErrorCompresion(ErrorCompresion::Tipo::Interno, QStringLiteral("Ha fallado la compresión."));
}

// A raw deflate state (no zlib header: the blocks are parts of one stream),
// made once and reset for every block it deflates.
class Deflactor {
public:
    explicit Deflactor(int nivel)
    {
        if (deflateInit2(&m_z, nivel, Z_DEFLATED, -kVentana, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ErrorCompresion(ErrorCompresion::Tipo::Interno,
                                  QStringLiteral("No se ha podido preparar la compresión."));
    }
    ~Deflactor() { deflateEnd(&m_z); }
    Deflactor(const Deflactor&) = delete;
    Deflactor& operator=(const Deflactor&) = delete;

    // What a block of `bytes` may grow to, with room for the flush: a sync
    // flush adds an empty stored block (5 bytes) and may need a few more to
    // end the last code.
    size_t Cota(qint64 bytes) { return deflateBound(&m_z, uLong(bytes)) + 16; }

    // Deflates `entrada`, primed with `diccionario`, into `salida` (of
    // Cota bytes at least), flushed to a byte boundary or ending the stream;
    // answers the bytes written.
    size_t Deflactar(const char* entrada, qint64 bytes, const char* diccionario, size_t largoDiccionario,
                     char* salida, size_t capacidad, bool ultimo)
    {
        if (deflateReset(&m_z) != Z_OK)
            FalloCompresion();
        if (largoDiccionario > 0)
            deflateSetDictionary(&m_z, reinterpret_cast<const Bytef*>(diccionario), uInt(largoDiccionario));
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada));
        m_z.avail_in = uInt(bytes);
        m_z.next_out = reinterpret_cast<Bytef*>(salida);
        m_z.avail_out = uInt(capacidad);
        const int rc = deflate(&m_z, ultimo ? Z_FINISH : Z_SYNC_FLUSH);
        if (rc == Z_STREAM_ERROR || m_z.avail_in != 0 || (ultimo && rc != Z_STREAM_END))
            FalloCompresion();
        return capacidad - m_z.avail_out;
    }

private:
    z_stream m_z{};
};

// One block of the parallel compression: its input, the window (2^15
// bytes) of the input before it that primes it, and once deflated the raw
// deflate data with the Adler-32 and CRC-32 of its input. The buffers are
// allocated once, uninitialised, and serve block after block.
struct Ranura {
    std::unique_ptr<char[]> entrada;
    qint64 largo = 0;
    std::unique_ptr<char[]> diccionario;
    size_t largoDiccionario = 0;
    std::unique_ptr<char[]> salida;
    size_t capacidad = 0;
    size_t comprimidos = 0;
    uLong adler = 0;
    uLong crc = 0;
    bool ultimo = false;
    // Set by the worker under the pool's lock.
    bool hecha = false;
    std::exception_ptr error;
};

// Deflates one block in place.
void Deflactar(Deflactor& deflactor, Ranura& r)
{
    const auto* datos = reinterpret_cast<const Bytef*>(r.entrada.get());
    r.adler = adler32(1, datos, uInt(r.largo));
    r.crc = crc32(0, datos, uInt(r.largo));
    r.comprimidos = deflactor.Deflactar(r.entrada.get(), r.largo, r.diccionario.get(), r.largoDiccionario,
                                        r.salida.get(), r.capacidad, r.ultimo);
}

// The workers of one compression: a fixed set of threads, each with its own
// deflate state, taking the blocks in the order they are given. Started
// only once two blocks wait and more are to come: the caller deflates the
// blocks of a short stream itself while it waits (a small database costs
// no thread). Stopped and joined by the destructor on every path, before
// the blocks they work on go.
class Trabajadores {
public:
    Trabajadores(int hilos, int nivel) : m_hilos(hilos), m_nivel(nivel) {}
    ~Trabajadores()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_fin = true;
        }
        m_hayTrabajo.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    Trabajadores(const Trabajadores&) = delete;
    Trabajadores& operator=(const Trabajadores&) = delete;

    void Encargar(Ranura& r)
    {
        bool arrancar = false;
        {
            const std::lock_guard lock(m_mutex);
            r.hecha = false;
            r.error = nullptr;
            m_cola.push_back(&r);
            arrancar = m_threads.empty() && !r.ultimo && m_cola.size() >= 2;
        }
        if (arrancar)
            for (int i = 0; i < m_hilos; ++i)
                m_threads.emplace_back([this] { Trabajar(); });
        m_hayTrabajo.notify_one();
    }

    // Waits for `r`, deflating blocks still queued meanwhile with `propio`
    // rather than idling: a short stream needs no thread switch, and on few
    // cores the caller is a worker too.
    void Esperar(Ranura& r, Deflactor& propio)
    {
        std::unique_lock lock(m_mutex);
        while (!r.hecha) {
            if (m_cola.empty()) {
                m_hecho.wait(lock);
                continue;
            }
            Ranura& otra = *m_cola.front();
            m_cola.pop_front();
            lock.unlock();
            Hacer(propio, otra, lock);
        }
        if (r.error)
            std::rethrow_exception(r.error);
    }

private:
    void Trabajar()
    {
        std::unique_ptr<Deflactor> deflactor;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_hayTrabajo.wait(lock, [&] { return m_fin || !m_cola.empty(); });
            if (m_fin)
                return;
            Ranura& r = *m_cola.front();
            m_cola.pop_front();
            lock.unlock();
            try {
                if (!deflactor)
                    deflactor = std::make_unique<Deflactor>(m_nivel);
            } catch (...) {
                lock.lock();
                r.error = std::current_exception();
                r.hecha = true;
                m_hecho.notify_all();
                continue;
            }
            Hacer(*deflactor, r, lock);
        }
    }

    // Deflates `r` outside the lock, then marks it done under it (taken
    // again on return).
    void Hacer(Deflactor& deflactor, Ranura& r, std::unique_lock<std::mutex>& lock)
    {
        std::exception_ptr error;
        try {
            Deflactar(deflactor, r);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        r.error = error;
        r.hecha = true;
        m_hecho.notify_all();
    }

    int m_hilos;
    int m_nivel;
    std::mutex m_mutex;
    std::condition_variable m_hayTrabajo;
    std::condition_variable m_hecho;
    std::deque<Ranura*> m_cola;
    bool m_fin = false;
    std::vector<std::thread> m_threads;
};

// Reads a whole block into `r`, or what is left before the end.
void LeerBloque(const ZlibTool::Lector& leer, Ranura& r)
{
    r.largo = 0;
    while (r.largo < kBloqueParalelo) {
        const qint64 leidos = leer(r.entrada.get() + r.largo, kBloqueParalelo - r.largo);
        if (leidos <= 0)
            break;
        r.largo += leidos;
    }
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

    // At most two blocks per thread in flight (and one being read): the
    // threads always have work while the writer catches up, and memory
    // stays bounded. Slots are made as the stream needs them, so a small
    // file costs a block's buffers or two and no thread.
    std::vector<std::unique_ptr<Ranura>> ranuras(std::size_t(Hilos()) * 2 + 1);
    Deflactor propio(m_nivel);
    const size_t capacidad = propio.Cota(kBloqueParalelo);
    const auto ranura = [&](std::size_t i) -> Ranura& {
        std::unique_ptr<Ranura>& r = ranuras[i % ranuras.size()];
        if (!r) {
            r = std::make_unique<Ranura>();
            r->entrada.reset(new char[std::size_t(kBloqueParalelo)]);
            r->diccionario.reset(new char[std::size_t(1) << kVentana]);
            r->salida.reset(new char[capacidad]);
            r->capacidad = capacidad;
        }
        return *r;
    };
    uLong adler = 1;
    uLong crc = 0;
    const auto escribirBloque = [&](const Ranura& r) {
        if (r.comprimidos > 0)
            escribir(r.salida.get(), qint64(r.comprimidos));
        resumen.comprimido += quint64(r.comprimidos);
        resumen.original += quint64(r.largo);
        adler = adler32_combine(adler, r.adler, r.largo);
        crc = crc32_combine(crc, r.crc, r.largo);
        if (progreso)
            progreso(resumen.original);
    };

    // Declared after the slots: the workers stop before the slots go.
    // The caller deflates while it waits, so it is one of the threads: on
    // two cores one worker, not two fighting it for them.
    Trabajadores trabajadores(Hilos() - 1, m_nivel);
    std::size_t escritos = 0; // blocks written; the ones after, up to `n`, are in flight
    std::size_t n = 0;        // the block being read
    Ranura* actual = &ranura(n);
    LeerBloque(leer, *actual);
    actual->largoDiccionario = 0;
    for (;;) {
        // The next block is read first: only then is it known whether this
        // one ends the stream. Its slot is free once the block it held is
        // written, the oldest in flight.
        Ranura* siguiente = nullptr;
        if (actual->largo == kBloqueParalelo) {
            while (n + 1 - escritos >= ranuras.size()) {
                Ranura& viejo = ranura(escritos++);
                trabajadores.Esperar(viejo, propio);
                escribirBloque(viejo);
            }
            siguiente = &ranura(n + 1);
            LeerBloque(leer, *siguiente);
            if (siguiente->largo == 0)
                siguiente = nullptr;
        }
        actual->ultimo = siguiente == nullptr;
        if (siguiente) {
            siguiente->largoDiccionario = std::size_t(1) << kVentana;
            std::memcpy(siguiente->diccionario.get(),
                        actual->entrada.get() + actual->largo - qint64(siguiente->largoDiccionario),
                        siguiente->largoDiccionario);
        }
        if (actual->ultimo && escritos == n) {
            // The only block, or the last with none in flight: deflated here.
            Deflactar(propio, *actual);
            escribirBloque(*actual);
            ++escritos;
            break;
        }
        trabajadores.Encargar(*actual);
        if (actual->ultimo)
            break;
        actual = siguiente;
        ++n;
    }
    for (; escritos <= n; ++escritos) {
        Ranura& r = ranura(escritos);
        trabajadores.Esperar(r, propio);
        escribirBloque(r);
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
