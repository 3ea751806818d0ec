/*
 * Writes and reads the backup archive: a 20-byte header (marker plus little-endian format number),
 * one zlib stream per added file, a JSON manifest, then a 24-byte trailer giving the manifest's
 * offset, length and CRC-32. The writer appends through Datos, whose running offset lets each
 * FicheroCopia record where its stream starts. Terminar must come after every Anadir, and only
 * Terminar gives the file its final name. The reader checks header, trailer and manifest in its
 * constructor, so Manifiesto and Extraer work on an archive whose frame has passed those checks.
 * Every failure surfaces as ErrorArchivoCopia, whose Tipo tells a foreign file from a cut,
 * damaged, newer or unwritable one.
 */
#include "maintenance/ArchivoCopia.h"

#include "platform/db/TemporaryFile.h"
#include "platform/os/Files.h"
#include "platform/os/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "NPV2000-COPIABD\n" then the format number (32 bits, little-endian).
constexpr char kCabecera[] = "NPV2000-COPIABD\n";
// Length of the marker without the string's terminating NUL, so the header is 20 bytes: the marker
// at offset 0 and the format number at offset 16.
constexpr qint64 kLargoMarca = 16;
constexpr qint64 kLargoCabecera = kLargoMarca + 4;
// "FINCOPIA", where the manifest starts (64 bits), its length and its CRC-32
// (32 bits each).
constexpr char kMarcaFinal[] = "FINCOPIA";
// The trailer is 24 bytes: marker at 0, manifest offset at 8, manifest length at 16 and manifest
// CRC-32 at 20; it always ends the file, so the reader finds it at the file size minus 24.
constexpr qint64 kLargoFinal = 8 + 8 + 4 + 4;

// Converts a path to the local 8-bit encoding that the POSIX calls below take.
QByteArray Ruta8(const QString& ruta) { return QFile::encodeName(ruta); }

// Default FuncionEscritura: plain write(2), which may write fewer bytes than asked, or return -1
// with errno set.
ssize_t EscrituraSistema(int fd, const void* datos, size_t bytes) { return ::write(fd, datos, bytes); }

// Sizes, offsets and the CRC go into JSON as doubles, its only number type; Entero reads them back
// and rejects anything that is not a whole number.
QJsonObject AJson(const FicheroCopia& f)
{
    return QJsonObject{{QStringLiteral("rol"), f.rol},
                       {QStringLiteral("nombre"), f.nombre},
                       {QStringLiteral("tamano"), double(f.tamano)},
                       {QStringLiteral("crc32"), double(f.crc32)},
                       {QStringLiteral("version"), f.version},
                       {QStringLiteral("posicion"), double(f.posicion)},
                       {QStringLiteral("comprimido"), double(f.comprimido)}};
}

// The trailer's length and CRC cover exactly these bytes.
QByteArray ManifiestoAJson(const ManifiestoCopia& m)
{
    QJsonArray ficheros;
    for (const FicheroCopia& f : m.ficheros)
        ficheros.append(AJson(f));
    const QJsonObject raiz{{QStringLiteral("formato"), m.formato},
                           {QStringLiteral("programa"), m.programa},
                           {QStringLiteral("fecha"), m.fecha.toString(Qt::ISODate)},
                           {QStringLiteral("edicion"), m.edicion},
                           {QStringLiteral("usuario"), m.usuario},
                           {QStringLiteral("ficheros"), ficheros}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

// A whole number stored in the manifest: never negative, never fractional.
bool Entero(const QJsonValue& v, quint64& n)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // 9007199254740992 is 2^53, past which a double no longer holds every integer exactly; a NaN
    // fails the last test because it never equals itself. Example: 12.5 converts to 12, which
    // differs, so it is rejected.
    if (d < 0 || d > 9007199254740992.0 || d != double(quint64(d)))
        return false;
    n = quint64(d);
    return true;
}

} // namespace

// Returns the first entry with that role; the reader rejects a repeated role, so in a manifest it
// has read that entry is the only one.
const FicheroCopia* ManifiestoCopia::Buscar(const QString& rolBuscado) const
{
    for (const FicheroCopia& f : ficheros)
        if (f.rol == rolBuscado)
            return &f;
    return nullptr;
}

// what() carries "ruta: detalle", while the two parts stay separate for whoever builds the
// message.
ErrorArchivoCopia::ErrorArchivoCopia(Tipo tipo, QString ruta, QString detalle)
    : std::runtime_error((ruta + QStringLiteral(": ") + detalle).toStdString()), m_tipo(tipo),
      m_ruta(std::move(ruta)), m_detalle(std::move(detalle))
{
}

// ---------------------------------------------------------------- writer

struct EscritorArchivoCopia::Datos {
    // The ZlibTool is held by reference, so it must outlive the writer.
    Datos(const QString& destino_, const compression::ZlibTool& compresor_, FuncionEscritura escribir_)
        : destino(destino_), temporal(destino_), compresor(compresor_), escribir(std::move(escribir_))
    {
    }
    // Terminar sets fd to -1 before closing it itself, so the descriptor is never closed twice.
    ~Datos()
    {
        if (fd >= 0)
            ::close(fd);
    }

    [[noreturn]] void FalloEscritura(int numero) const
    {
        // ENOSPC and EDQUOT, a full disk or an exhausted quota, both report DiscoLleno; any other
        // errno is a plain write failure.
        const auto tipo = (numero == ENOSPC || numero == EDQUOT) ? ErrorArchivoCopia::Tipo::DiscoLleno
                                                                 : ErrorArchivoCopia::Tipo::Escritura;
        throw ErrorArchivoCopia(tipo, destino, os::ErrorText(numero));
    }

    void Escribir(const char* datos, qint64 bytes)
    {
        // Loops because a write may take only part of the buffer; EINTR retries, and a write of
        // zero bytes counts as a full disk so the loop cannot spin forever.
        while (bytes > 0) {
            const ssize_t n = escribir(fd, datos, size_t(bytes));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                FalloEscritura(errno);
            }
            if (n == 0)
                FalloEscritura(ENOSPC);
            datos += n;
            bytes -= n;
            // posicion counts every byte written, the header included, so it is always the archive
            // offset of the next byte.
            posicion += quint64(n);
        }
    }

    QString destino;
    db::TemporaryFile temporal;
    const compression::ZlibTool& compresor;
    FuncionEscritura escribir;
    int fd = -1;
    quint64 posicion = 0;
};

// An empty FuncionEscritura falls back to EscrituraSistema.
EscritorArchivoCopia::EscritorArchivoCopia(const QString& destino, const compression::ZlibTool& compresor,
                                           FuncionEscritura escribir)
    : d(std::make_unique<Datos>(destino, compresor, escribir ? std::move(escribir) : FuncionEscritura(EscrituraSistema)))
{
    // An archive holds the parish's data: no more open than its database.
    d->fd = os::CreateDataFile(d->temporal.path());
    if (d->fd < 0)
        d->FalloEscritura(errno);
    // After the header is written posicion is 20, where the first stream starts.
    char cabecera[kLargoCabecera];
    std::memcpy(cabecera, kCabecera, kLargoMarca);
    qToLittleEndian<quint32>(quint32(kFormatoArchivoCopia), cabecera + kLargoMarca);
    d->Escribir(cabecera, kLargoCabecera);
}

EscritorArchivoCopia::~EscritorArchivoCopia() = default;

void EscritorArchivoCopia::Anadir(FicheroCopia& fichero, const QString& ruta,
                                  const compression::ZlibTool::Progreso& progreso)
{
    // Cierre closes this descriptor on every exit, including exceptions thrown while compressing.
    const int origen = ::open(Ruta8(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (origen < 0)
        throw ErrorArchivoCopia(ErrorArchivoCopia::Tipo::Lectura, ruta, os::ErrorText(errno));
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{origen};
    ::posix_fadvise(origen, 0, 0, POSIX_FADV_SEQUENTIAL);

    // Source callback for the compressor: returns the count read, 0 at end of file, and retries a
    // read interrupted by a signal.
    const auto leer = [&](char* datos, qint64 maximo) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(origen, datos, size_t(maximo));
            if (n >= 0)
                return n;
            if (errno != EINTR)
                throw ErrorArchivoCopia(ErrorArchivoCopia::Tipo::Lectura, ruta, os::ErrorText(errno));
        }
    };
    // The stream's offset must be taken before compressing, because Escribir advances posicion as
    // output flows.
    fichero.posicion = d->posicion;
    const compression::ResumenFlujo resumen =
        d->compresor.Comprimir(leer, [&](const char* datos, qint64 bytes) { d->Escribir(datos, bytes); }, progreso);
    // The filled-in entry is what the caller then puts in the manifest given to Terminar.
    fichero.tamano = resumen.original;
    fichero.crc32 = resumen.crc32;
    fichero.comprimido = resumen.comprimido;
}

void EscritorArchivoCopia::Terminar(const ManifiestoCopia& manifiesto)
{
    const QByteArray json = ManifiestoAJson(manifiesto);
    // Everything written so far is header and streams; this offset is where the manifest begins
    // and what the trailer points at.
    const quint64 inicio = d->posicion;
    d->Escribir(json.constData(), json.size());
    char final_[kLargoFinal];
    std::memcpy(final_, kMarcaFinal, 8);
    qToLittleEndian<quint64>(inicio, final_ + 8);
    // The length is stored in 32 bits; the reader refuses a manifest over 16 MiB.
    qToLittleEndian<quint32>(quint32(json.size()), final_ + 16);
    qToLittleEndian<quint32>(compression::ZlibTool::Crc32(0, json.constData(), json.size()), final_ + 20);
    d->Escribir(final_, kLargoFinal);
    // The bytes are flushed before the rename, so the final name is given only to a complete,
    // synced file.
    if (::fsync(d->fd) != 0)
        d->FalloEscritura(errno);
    // fd is cleared before close so the destructor cannot close it again, even when close fails
    // and throws.
    const int fd = d->fd;
    d->fd = -1;
    if (::close(fd) != 0)
        d->FalloEscritura(errno);
    // rename replaces a file already named destino in one step.
    if (std::rename(Ruta8(d->temporal.path()).constData(), Ruta8(d->destino).constData()) != 0)
        d->FalloEscritura(errno);
    // Reached only after the rename succeeds; any exception before it leaves the temporary file
    // unkept.
    d->temporal.keep();
    // The new name must reach the disk too.
    const int carpeta = ::open(Ruta8(QFileInfo(d->destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or sync the folder is ignored: the archive is already complete under its
    // name.
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

// ---------------------------------------------------------------- reader

struct LectorArchivoCopia::Datos {
    Datos(const QString& ruta_, const compression::ZlibTool& compresor_) : ruta(ruta_), compresor(compresor_) {}
    ~Datos()
    {
        if (fd >= 0)
            ::close(fd);
    }

    [[noreturn]] void Fallo(ErrorArchivoCopia::Tipo tipo, const QString& detalle = {}) const
    {
        throw ErrorArchivoCopia(tipo, ruta, detalle);
    }

    // Reads exactly `bytes` at `desde`; false when the file ends first.
    bool LeerEn(quint64 desde, char* datos, qint64 bytes) const
    {
        // pread leaves the file offset alone, so reads at any position need no seek; a return of
        // zero means the file ended and yields false, while other errors throw Lectura.
        while (bytes > 0) {
            const ssize_t n = ::pread(fd, datos, size_t(bytes), off_t(desde));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Fallo(ErrorArchivoCopia::Tipo::Lectura, os::ErrorText(errno));
            }
            if (n == 0)
                return false;
            datos += n;
            bytes -= n;
            desde += quint64(n);
        }
        return true;
    }

    void LeerManifiesto(const QByteArray& json);

    QString ruta;
    const compression::ZlibTool& compresor;
    int fd = -1;
    quint64 tamano = 0;
    quint64 inicioManifiesto = 0;
    ManifiestoCopia manifiesto;
};

// Must run after the trailer has set inicioManifiesto, which bounds every stream; one bad entry
// makes the whole archive Danada.
void LectorArchivoCopia::Datos::LeerManifiesto(const QByteArray& json)
{
    using T = ErrorArchivoCopia::Tipo;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        Fallo(T::Danada, QStringLiteral("manifiesto"));
    const QJsonObject raiz = doc.object();
    manifiesto.formato = raiz.value(QStringLiteral("formato")).toInt();
    manifiesto.programa = raiz.value(QStringLiteral("programa")).toString();
    manifiesto.fecha = QDateTime::fromString(raiz.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
    manifiesto.edicion = raiz.value(QStringLiteral("edicion")).toString();
    manifiesto.usuario = raiz.value(QStringLiteral("usuario")).toString();
    // Checked besides the header's number; a missing or non-number formato reads as 0 and passes.
    if (manifiesto.formato > kFormatoArchivoCopia)
        Fallo(T::FormatoPosterior);
    for (const QJsonValue& v : raiz.value(QStringLiteral("ficheros")).toArray()) {
        const QJsonObject o = v.toObject();
        FicheroCopia f;
        f.rol = o.value(QStringLiteral("rol")).toString();
        f.nombre = o.value(QStringLiteral("nombre")).toString();
        f.version = o.value(QStringLiteral("version")).toString();
        quint64 crc = 0;
        // The && stops at the first number that is not whole, leaving the later fields at their
        // defaults; the entry is then rejected anyway.
        const bool numeros = Entero(o.value(QStringLiteral("tamano")), f.tamano)
                             && Entero(o.value(QStringLiteral("crc32")), crc)
                             && Entero(o.value(QStringLiteral("posicion")), f.posicion)
                             && Entero(o.value(QStringLiteral("comprimido")), f.comprimido);
        f.crc32 = quint32(crc);
        // A stream lies between the header and the manifest; a name is a
        // bare file name, never a path that could leave the folder.
        const bool sano = numeros && crc <= 0xFFFFFFFFu && !f.rol.isEmpty() && !f.nombre.isEmpty()
                          && !f.nombre.contains(QLatin1Char('/')) && !f.nombre.contains(QLatin1Char('\\'))
                          && f.nombre != QLatin1String(".") && f.nombre != QLatin1String("..")
                          && f.posicion >= quint64(kLargoCabecera) && f.comprimido > 0
                          && f.posicion + f.comprimido <= inicioManifiesto && manifiesto.Buscar(f.rol) == nullptr;
        // Example: with the manifest at 1000, a stream at 20 of 980 bytes fits and one of 981 does
        // not; a repeated role fails because earlier entries are already appended.
        if (!sano)
            Fallo(T::Danada, QStringLiteral("manifiesto"));
        manifiesto.ficheros.append(f);
    }
}

LectorArchivoCopia::LectorArchivoCopia(const QString& ruta, const compression::ZlibTool& compresor)
    : d(std::make_unique<Datos>(ruta, compresor))
{
    using T = ErrorArchivoCopia::Tipo;
    d->fd = ::open(Ruta8(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (d->fd < 0)
        d->Fallo(T::Lectura, os::ErrorText(errno));
    // Seeking to the end gives the size; the moved offset does not matter since every read uses
    // pread.
    const off_t fin = ::lseek(d->fd, 0, SEEK_END);
    if (fin < 0)
        d->Fallo(T::Lectura, os::ErrorText(errno));
    d->tamano = quint64(fin);

    char cabecera[kLargoCabecera];
    if (!d->LeerEn(0, cabecera, kLargoCabecera)) {
        // Shorter than a header: a cut archive when what there is matches.
        const qint64 hay = qint64(d->tamano);
        // Example: a 10-byte file whose bytes match the marker's first 10 is Incompleta; an empty
        // file or one that differs is NoEsCopia.
        const bool principio = hay > 0 && d->LeerEn(0, cabecera, hay)
                               && std::memcmp(cabecera, kCabecera, size_t(std::min(hay, kLargoMarca))) == 0;
        d->Fallo(principio ? T::Incompleta : T::NoEsCopia);
    }
    if (std::memcmp(cabecera, kCabecera, kLargoMarca) != 0)
        d->Fallo(T::NoEsCopia);
    if (qFromLittleEndian<quint32>(cabecera + kLargoMarca) > quint32(kFormatoArchivoCopia))
        d->Fallo(T::FormatoPosterior);

    char final_[kLargoFinal];
    // The file must hold at least header and trailer, 44 bytes, and end with the trailer marker;
    // otherwise it was cut before Terminar finished.
    if (d->tamano < quint64(kLargoCabecera + kLargoFinal)
        || !d->LeerEn(d->tamano - kLargoFinal, final_, kLargoFinal) || std::memcmp(final_, kMarcaFinal, 8) != 0)
        d->Fallo(T::Incompleta);
    d->inicioManifiesto = qFromLittleEndian<quint64>(final_ + 8);
    const quint32 largo = qFromLittleEndian<quint32>(final_ + 16);
    const quint32 crc = qFromLittleEndian<quint32>(final_ + 20);
    // The trailer must describe exactly the space up to the end: a 2000-byte file with the
    // manifest at 1500 needs a length of 476 (2000 - 1500 - 24). The 16 MiB cap bounds the buffer
    // allocated next.
    if (d->inicioManifiesto < quint64(kLargoCabecera) || d->inicioManifiesto + largo + kLargoFinal != d->tamano
        || largo > 16u * 1024 * 1024)
        d->Fallo(T::Danada, QStringLiteral("manifiesto"));
    QByteArray json(qsizetype(largo), Qt::Uninitialized);
    if (!d->LeerEn(d->inicioManifiesto, json.data(), largo))
        d->Fallo(T::Incompleta);
    if (compression::ZlibTool::Crc32(0, json.constData(), json.size()) != crc)
        d->Fallo(T::Danada, QStringLiteral("manifiesto"));
    d->LeerManifiesto(json);
}

LectorArchivoCopia::~LectorArchivoCopia() = default;

const ManifiestoCopia& LectorArchivoCopia::Manifiesto() const
{
    return d->manifiesto;
}

void LectorArchivoCopia::Extraer(const FicheroCopia& fichero, const QString& destino,
                                 const compression::ZlibTool::Progreso& progreso)
{
    using T = ErrorArchivoCopia::Tipo;
    // A failure to create the output reports the destination path, not the archive's.
    const int salida = os::CreateDataFile(destino);
    if (salida < 0) {
        const int numero = errno;
        throw ErrorArchivoCopia(numero == ENOSPC ? T::DiscoLleno : T::Escritura, destino, os::ErrorText(numero));
    }
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{salida};

    quint64 posicion = fichero.posicion;
    // Reads exactly as many bytes as the compressor asks for, given comprimido as the stream's
    // length; the archive ending first means it was cut short.
    const auto leer = [&](char* datos, qint64 maximo) -> qint64 {
        if (!d->LeerEn(posicion, datos, maximo))
            d->Fallo(T::Incompleta);
        posicion += quint64(maximo);
        return maximo;
    };
    // Same partial-write loop as the writer's, without the offset count; a zero-byte write counts
    // as a full disk.
    const auto escribir = [&](const char* datos, qint64 bytes) {
        while (bytes > 0) {
            const ssize_t n = ::write(salida, datos, size_t(bytes));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int numero = n < 0 ? errno : ENOSPC;
                throw ErrorArchivoCopia(numero == ENOSPC || numero == EDQUOT ? T::DiscoLleno : T::Escritura, destino,
                                        os::ErrorText(numero));
            }
            datos += n;
            bytes -= n;
        }
    };
    compression::ResumenFlujo resumen;
    try {
        resumen = d->compresor.Descomprimir(leer, fichero.comprimido, escribir, progreso);
    } catch (const compression::ErrorCompresion& error) {
        // An internal compressor error becomes Lectura with its description; any other means the
        // stream's bytes are wrong, so the file is Danada.
        if (error.tipo() == compression::ErrorCompresion::Tipo::Interno)
            d->Fallo(T::Lectura, error.descripcion());
        d->Fallo(T::Danada, fichero.nombre);
    }
    // Even a stream that decompresses cleanly must give the manifest's size and CRC-32; a mismatch
    // means changed bytes.
    if (resumen.original != fichero.tamano || resumen.crc32 != fichero.crc32)
        d->Fallo(T::Danada, fichero.nombre);
}
