#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <stdexcept>

namespace compression {

// A failure of a compressed stream: what went wrong, in Spanish, and whether
// it is the data (damaged or cut short) rather than reading or writing.
class ErrorCompresion : public std::runtime_error {
public:
    enum class Tipo { DatosDanados, DatosIncompletos, Interno };
    ErrorCompresion(Tipo tipo, const QString& descripcion);
    Tipo tipo() const { return m_tipo; }
    const QString& descripcion() const { return m_descripcion; }

private:
    Tipo m_tipo;
    QString m_descripcion;
};

// What one stream held: bytes before compression, bytes of the compressed
// stream and the CRC-32 of the bytes before compression.
struct ResumenFlujo {
    quint64 original = 0;
    quint64 comprimido = 0;
    quint32 crc32 = 0;
};

// The compressor object (`zltCompresor` of the main window): zlib streams
// (deflate with the zlib header) between a reader and a writer that the
// caller gives, so that the caller decides about files, disks and their
// errors. Readers return the bytes read (0 at the end) and throw on failure;
// writers write everything or throw.
//
// Compression cuts the input into blocks of 128 KiB and deflates them on
// several threads at once, each primed with the 32 KiB before it; the
// blocks, flushed to a byte boundary, are written in order as one standard
// zlib stream (as pigz does), which any inflater reads. A stream of one
// block is deflated on the caller's thread; longer ones by a fixed set of
// threads, each with its deflate state, over buffers reused block after
// block. Reader, writer and progress are called on the caller's thread only.
class ZlibTool {
public:
    using Lector = std::function<qint64(char* datos, qint64 maximo)>;
    using Escritor = std::function<void(const char* datos, qint64 bytes)>;
    // Told the bytes consumed so far, now and then.
    using Progreso = std::function<void(quint64 consumidos)>;

    // 1 (fastest) .. 9 (smallest). The fastest: databases hold much free
    // and repeated space, which it squeezes nearly as well as the others.
    static constexpr int NivelPredeterminado = 1;

    int Nivel() const { return m_nivel; }
    // Values outside 1..9 are brought into it.
    void setNivel(int nivel);

    // Threads that deflate at once; the cores the process may use unless set
    // (1..64).
    int Hilos() const;
    void setHilos(int hilos);

    // Compresses everything `leer` gives into one stream.
    ResumenFlujo Comprimir(const Lector& leer, const Escritor& escribir, const Progreso& progreso = {}) const;

    // Reads exactly `comprimido` bytes of one stream from `leer` and writes
    // what they hold. A stream that is damaged, ends early, or goes on past
    // those bytes throws ErrorCompresion.
    ResumenFlujo Descomprimir(const Lector& leer, quint64 comprimido, const Escritor& escribir,
                              const Progreso& progreso = {}) const;

    // CRC-32 (the one zlib and zip use), continued from `crc` (0 to start).
    static quint32 Crc32(quint32 crc, const char* datos, qint64 bytes);

private:
    int m_nivel = NivelPredeterminado;
    int m_hilos = 0; // 0: the machine's cores
};

} // namespace compression
