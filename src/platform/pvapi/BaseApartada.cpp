/*
 * Sets a damaged or empty database file aside by hard-linking its bytes under a free "apartada"
 * name and then renaming a freshly made empty database over the original name, so that a backup
 * can be restored there. Devolver undoes this with one rename of the kept link back over the name.
 * Before either step, SinDiario settles what an interrupted commit left and refuses while a commit
 * journal remains. Apartados and ApartadoConDatos find kept files on later starts, and the Texto
 * functions and Devolucion build the Spanish messages shown to the user.
 */
#include "platform/pvapi/BaseApartada.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/locks/LockSession.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The POSIX calls below take the path in the local 8-bit encoding.
QByteArray Ruta8(const QString& ruta) { return QFile::encodeName(ruta); }

// The renames and links must reach the disk before anything relies on them.
void SincronizarCarpeta(const QString& archivo)
{
    // fsync on the folder makes the new directory entries from link and rename durable; if the
    // folder cannot be opened nothing is synced and no error is raised.
    const int carpeta = ::open(Ruta8(QFileInfo(archivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

// Undoes what an interrupted commit left beside `archivo`; false when a
// journal holding a commit is still there (another workstation's commit
// under way).
bool SinDiario(const QString& archivo)
{
    // Order matters: the leftovers are settled first, so a journal still present afterwards
    // belongs to a commit that is under way.
    db::SettleInterruptedCommit(archivo);
    return !db::JournalHoldsCommit(archivo);
}

} // namespace

BaseApartada BaseApartada::Apartar(const QString& archivo, const QString& password,
                                   const std::function<void(const QString&)>& punto)
{
    // The lock session is keyed by the absolute folder with a trailing "/".
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // Another workstation with the file open would go on writing into the
    // file set aside; every program running on the data is a live session
    // of the folder's locks.
    if (PVAPI::LockSession::ForFolder(carpeta + QLatin1Char('/'))->otherLiveSessions() > 0)
        throw vb::VbError(db::err::Busy, TextoAbiertoEnOtroEquipo(archivo));
    if (!SinDiario(archivo))
        db::Raise(db::err::Busy);
    // The empty database is built completely under another path first, so the original name is
    // only ever taken by a finished file.
    db::TemporaryFile vacia(archivo);
    db::CreateDatabase(vacia.path(), password);
    {
        // The inner scope closes the file before the rename; it copies the original's attributes
        // so shared-folder users keep access, and fsync puts the contents on disk before the file
        // becomes the live name.
        QFile nueva(vacia.path());
        // Other workstations of a shared folder must still reach the data.
        if (!nueva.open(QIODevice::ReadWrite) || os::KeepAttributes(nueva.handle(), archivo) != 0)
            db::Raise(db::err::NoWriteAccess, archivo);
        ::fsync(nueva.handle());
    }
    // FreeName picks a name no file has, case aside, so the link below does not collide with an
    // earlier kept file.
    const QString apartado = NombreApartado(archivo);
    // A hard link shares the original's bytes without copying them; if it fails, archivo is
    // untouched.
    if (::link(Ruta8(archivo).constData(), Ruta8(apartado).constData()) != 0)
        db::Raise(db::err::NoWriteAccess, carpeta);
    if (punto)
        punto(QStringLiteral("enlazada"));
    // rename replaces archivo in one step; on failure the extra link is removed, so the folder is
    // as it was and only the original holds the bytes.
    if (std::rename(Ruta8(vacia.path()).constData(), Ruta8(archivo).constData()) != 0) {
        ::unlink(Ruta8(apartado).constData());
        db::Raise(db::err::NoWriteAccess, carpeta);
    }
    // Called only once the rename has moved the temporary file onto archivo's name.
    vacia.keep();
    SincronizarCarpeta(archivo);
    if (punto)
        punto(QStringLiteral("renombrada"));
    return BaseApartada(archivo, apartado);
}

QString BaseApartada::NombreApartado(const QString& archivo)
{
    return os::FreeName(QFileInfo(archivo).absolutePath(), archivo, QStringLiteral("apartada"));
}

QStringList BaseApartada::Apartados(const QString& archivo)
{
    const QFileInfo info(archivo);
    QStringList archivos;
    // Matches the names FreeName gives with the mark "apartada": "Duzediv.apartada.mdb" and
    // "Duzediv.apartada (2).mdb" both pass, compared case-insensitively.
    const QString prefijo = info.completeBaseName() + QStringLiteral(".apartada");
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Sorted by name, so the list comes back in name order; hidden files are listed but names
    // starting with "." are dropped below.
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString nombre = f.fileName();
        if (nombre.startsWith(prefijo, Qt::CaseInsensitive) && nombre.endsWith(extension, Qt::CaseInsensitive)
            && !nombre.startsWith(QLatin1Char('.')))
            archivos << f.absoluteFilePath();
    }
    return archivos;
}

QString BaseApartada::ApartadoConDatos(const QString& archivo)
{
    QString elegido;
    QDateTime cuando;
    for (const QString& apartado : Apartados(archivo)) {
        const QDateTime modificado = QFileInfo(apartado).lastModified();
        // Once a file is chosen, only newer ones are examined, which saves opening older files;
        // name order is not time order, so every file is still checked.
        if (!elegido.isEmpty() && modificado <= cuando)
            continue;
        try {
            // An empty file is the empty database a start put in place, not kept data, so it never
            // becomes the choice.
            if (db::ExamineDatabaseFile(apartado) == db::DatabaseFileProblem::Empty)
                continue;
        } catch (const vb::VbError&) {
            // Locked or unreadable: it holds something all the same.
        }
        elegido = apartado;
        cuando = modificado;
    }
    return elegido;
}

QString BaseApartada::Pregunta(const QString& causa, const QString& archivo, const QString& alternativa)
{
    // Names the kept file as NombreApartado would name it when the question is built; "\r\n\r\n"
    // separates the paragraphs of the message.
    return causa
           + QStringLiteral("\r\n\r\nLa aplicación no puede trabajar con ese archivo. ¿Desea recuperar ahora una "
                            "copia de seguridad de la base de datos? El archivo actual se guardará aparte, sin "
                            "cambios, como '%1'.\r\n\r\nSi responde \"No\", la aplicación terminará sin cambiar "
                            "nada.")
                 .arg(QFileInfo(NombreApartado(archivo)).fileName())
           + (alternativa.isEmpty() ? QString() : QLatin1Char(' ') + alternativa);
}

QString BaseApartada::TextoAbiertoEnOtroEquipo(const QString& archivo)
{
    return QStringLiteral("La aplicación está abierta en otro equipo que trabaja con el archivo '%1', y mientras "
                          "siga abierta allí no se puede guardar aparte. Cierre la aplicación en todos los demás "
                          "equipos y vuelva a iniciarla en este.")
        .arg(archivo);
}

QString BaseApartada::TextoNoApartado(const QString& archivo, const QString& descripcion)
{
    return QStringLiteral("¡No se ha podido guardar aparte el archivo '%1'!\r\nDescripción: %2\r\n\r\nNo se ha "
                          "cambiado nada. La aplicación no podrá continuar.")
        .arg(archivo, descripcion);
}

bool BaseApartada::Devolver() const
{
    try {
        // The same settle-and-check as Apartar; a failure to settle is logged and returns false
        // with both files left as they are.
        if (!SinDiario(m_archivo))
            return false;
    } catch (const vb::VbError& error) {
        qWarning().noquote() << "No se ha podido deshacer el cambio interrumpido de" << m_archivo << ":"
                             << error.description();
        return false;
    }
    // The rename puts the kept bytes back over the empty database in one step; if it fails, both
    // names stay as they were.
    if (std::rename(Ruta8(m_apartado).constData(), Ruta8(m_archivo).constData()) != 0)
        return false;
    SincronizarCarpeta(m_archivo);
    return true;
}

BaseApartada::Devolucion BaseApartada::DevolverTodas(const std::vector<BaseApartada>& apartadas)
{
    Devolucion hecho;
    // Each file is tried independently, so one failure does not stop the rest from going back.
    for (const BaseApartada& apartada : apartadas) {
        if (apartada.Devolver()) {
            hecho.devueltos << apartada.Archivo();
            continue;
        }
        qWarning().noquote() << "No se ha podido devolver a su nombre el archivo" << apartada.Apartado();
        hecho.sinDevolver.push_back(apartada);
    }
    return hecho;
}

QString BaseApartada::Devolucion::TextoSinDevolver() const
{
    QString texto;
    for (const BaseApartada& apartada : sinDevolver)
        texto += QStringLiteral("\r\n\r\nEl archivo '%1' no se ha podido devolver a su nombre: sigue guardado aparte, "
                                "sin cambios, como '%2'.")
                     .arg(apartada.Archivo(), apartada.Apartado());
    return texto;
}

QString BaseApartada::Devolucion::Dejados() const
{
    if (devueltos.isEmpty())
        return {};
    // Two files "a.mdb" and "b.mdb" give "'a.mdb', 'b.mdb'" and the plural sentence; one file
    // gives the singular.
    const QString nombres = QStringLiteral("'%1'").arg(devueltos.join(QStringLiteral("', '")));
    return devueltos.size() == 1 ? QStringLiteral("el archivo %1 se ha dejado como estaba").arg(nombres)
                                 : QStringLiteral("los archivos %1 se han dejado como estaban").arg(nombres);
}

QString BaseApartada::Devolucion::TextoSinRecuperar() const
{
    // With nothing returned and one file still kept, the result is "¡No se ha recuperado ninguna
    // copia de seguridad!" followed by that file's paragraph.
    return QStringLiteral("¡No se ha recuperado ninguna copia de seguridad")
           + (devueltos.isEmpty() ? QString() : QStringLiteral(": ") + Dejados()) + QLatin1Char('!') + TextoSinDevolver();
}
