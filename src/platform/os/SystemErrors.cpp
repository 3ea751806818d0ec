/*
 * Gives Spanish sentences for system errno values and for the kinds of file failure Qt records.
 * KnownErrorText holds the table and returns an empty string for any number it has no words for;
 * both public functions test that emptiness. ErrorText falls back to a sentence quoting the
 * number. FileErrorText prefers the errno's words, then Qt's recorded error kind, then the
 * numbered sentence, and last a generic text when no errno was given.
 */
#include "platform/os/SystemErrors.h"

#include <QFileDevice>

#include <cerrno>

namespace os {
namespace {

// The errors a file, folder or network share can give a program like this
// one; anything else is named by its number.
QString KnownErrorText(int error)
{
    // Several errno values share one sentence: EACCES and EPERM both give "Permiso denegado.", and
    // the six network failures below all say the connection was lost.
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("Permiso denegado.");
    case EROFS: return QStringLiteral("El sistema de archivos es de sólo lectura.");
    case ENOSPC: return QStringLiteral("No queda espacio en el disco.");
    case EDQUOT: return QStringLiteral("Se ha agotado el espacio en disco que tiene asignado este usuario.");
    case ENOENT: return QStringLiteral("No existe el archivo o la carpeta.");
    case ENOTDIR: return QStringLiteral("Una parte de la ruta no es una carpeta.");
    case EISDIR: return QStringLiteral("Es una carpeta, no un archivo.");
    case EEXIST: return QStringLiteral("Ya existe un archivo con ese nombre.");
    case ENOTEMPTY: return QStringLiteral("La carpeta no está vacía.");
    case EIO: return QStringLiteral("El disco ha dado un error de lectura o escritura.");
    case ENAMETOOLONG: return QStringLiteral("El nombre del archivo es demasiado largo.");
    case ELOOP: return QStringLiteral("La ruta tiene demasiados enlaces simbólicos.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Hay demasiados archivos abiertos.");
    case EFBIG: return QStringLiteral("El archivo es demasiado grande.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("El archivo o el disco está ocupado.");
    case EAGAIN: return QStringLiteral("El recurso está ocupado en este momento.");
    case ENOLCK: return QStringLiteral("No se puede bloquear el archivo.");
    case ENOMEM: return QStringLiteral("No queda memoria suficiente.");
    case EXDEV: return QStringLiteral("El destino está en otro disco.");
    case ESTALE: return QStringLiteral("El archivo de la red ya no está disponible.");
    case ENXIO:
    case ENODEV: return QStringLiteral("El dispositivo no existe o no está conectado.");
    case ETIMEDOUT: return QStringLiteral("Se ha agotado el tiempo de espera.");
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED: return QStringLiteral("Se ha perdido la conexión con el equipo de la red.");
    case EINVAL: return QStringLiteral("La operación no es válida para este archivo.");
    case EBADF: return QStringLiteral("El archivo no está abierto para esta operación.");
    case EINTR: return QStringLiteral("La operación se ha interrumpido.");
    case EOPNOTSUPP: return QStringLiteral("El disco no admite esta operación.");
    // The empty result is the signal, tested by ErrorText and FileErrorText, that this number has
    // no words of its own.
    default: return {};
    }
}

} // namespace

QString ErrorText(int error)
{
    const QString known = KnownErrorText(error);
    // A number with no case, such as 9999, gives "El sistema ha respondido con el error 9999.".
    return known.isEmpty() ? QStringLiteral("El sistema ha respondido con el error %1.").arg(error) : known;
}

QString FileErrorText(const QFileDevice& file, int error)
{
    // Zero means the caller captured no errno, so the table is skipped and Qt's recorded kind
    // decides.
    const QString known = error != 0 ? KnownErrorText(error) : QString();
    if (!known.isEmpty())
        return known;
    // file.error() is the kind of failure Qt recorded on the device, used only when the errno gave
    // no words.
    switch (file.error()) {
    case QFileDevice::ReadError: return QStringLiteral("No se ha podido leer el archivo.");
    case QFileDevice::WriteError: return QStringLiteral("No se ha podido escribir en el archivo.");
    case QFileDevice::OpenError: return QStringLiteral("No se ha podido abrir el archivo.");
    case QFileDevice::ResourceError: return QStringLiteral("Faltan recursos del sistema (espacio o memoria).");
    case QFileDevice::PermissionsError: return QStringLiteral("Permiso denegado.");
    case QFileDevice::RemoveError: return QStringLiteral("No se ha podido eliminar el archivo.");
    case QFileDevice::RenameError: return QStringLiteral("No se ha podido cambiar el nombre del archivo.");
    case QFileDevice::CopyError: return QStringLiteral("No se ha podido copiar el archivo.");
    case QFileDevice::ResizeError: return QStringLiteral("No se ha podido cambiar el tamaño del archivo.");
    case QFileDevice::PositionError: return QStringLiteral("No se ha podido situar la lectura en el archivo.");
    case QFileDevice::AbortError: return QStringLiteral("La operación se ha cancelado.");
    case QFileDevice::TimeOutError: return QStringLiteral("Se ha agotado el tiempo de espera.");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    // These three kinds say nothing useful and fall through; listing every enumerator with no
    // default lets the compiler warn when a new kind is added.
    case QFileDevice::NoError: break;
    }
    // Reached only when neither source had words: a nonzero errno is quoted by number, and with no
    // errno at all the generic text is used.
    return error != 0 ? ErrorText(error) : QStringLiteral("Error de archivo no especificado.");
}

} // namespace os
