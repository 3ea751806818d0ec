/*
 * Sets an unusable database file aside and puts it back. Apartar makes an empty database with the
 * given password in a temporary file beside the original, links the original's bytes to a free
 * "apartada" name, and only then renames the empty file over the original name. At every step the
 * bytes can be reached under one of the two names. Devolver undoes this with one rename.
 */
#include "startup/BaseApartada.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/os/Files.h"
#include "startup/ConversionBaseJet.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray Ruta8(const QString& ruta) { return QFile::encodeName(ruta); }

// The renames and links must reach the disk before anything relies on them.
void SincronizarCarpeta(const QString& archivo)
{
    // A rename or link changes the folder, not the file, so the folder is opened and synced. A
    // folder that does not open is skipped without error.
    const int carpeta = ::open(Ruta8(QFileInfo(archivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

} // namespace

BaseApartada BaseApartada::Apartar(const QString& archivo, const QString& password)
{
    const QString carpeta = QFileInfo(archivo).absolutePath();
    db::TemporaryFile vacia(archivo);
    db::CreateDatabase(vacia.path(), password);
    {
        // The attributes are copied before the empty file takes the name, so it never sits under
        // that name with the temporary file's mode.
        QFile nueva(vacia.path());
        // Other workstations of a shared folder must still reach the data.
        if (!nueva.open(QIODevice::ReadWrite) || os::KeepAttributes(nueva.handle(), archivo) != 0)
            db::Raise(db::err::NoWriteAccess, archivo);
        ::fsync(nueva.handle());
    }
    const QString apartado = ConversionBaseJet::NombreLibre(carpeta, archivo, QStringLiteral("apartada"));
    // This is a second hard link, not a copy. If it fails, the original name has not been touched
    // yet.
    if (::link(Ruta8(archivo).constData(), Ruta8(apartado).constData()) != 0)
        db::Raise(db::err::NoWriteAccess, carpeta);
    // If the rename fails, the extra link is removed, and the folder is left as it was before the
    // call.
    if (std::rename(Ruta8(vacia.path()).constData(), Ruta8(archivo).constData()) != 0) {
        ::unlink(Ruta8(apartado).constData());
        db::Raise(db::err::NoWriteAccess, carpeta);
    }
    vacia.keep();
    SincronizarCarpeta(archivo);
    return BaseApartada(archivo, apartado);
}

bool BaseApartada::Devolver() const
{
    // Renaming over the empty database replaces it in one step. On failure both files keep their
    // names.
    if (std::rename(Ruta8(m_apartado).constData(), Ruta8(m_archivo).constData()) != 0)
        return false;
    SincronizarCarpeta(m_archivo);
    return true;
}

void BaseApartada::DevolverTodas(const std::vector<BaseApartada>& apartadas)
{
    for (const BaseApartada& apartada : apartadas)
        if (!apartada.Devolver())
            qWarning().noquote() << "No se ha podido devolver a su nombre el archivo" << apartada.Apartado();
}
