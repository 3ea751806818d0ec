/*
 * Permission helpers: testing and clearing the owner's write bit, copying an original's owner,
 * group and mode onto its replacement, giving new files in a shared folder the folder's group and
 * mode, and deriving data-file modes from a reference database. The reference path is kept under a
 * mutex and stat'ed afresh each time a mode is needed.
 */
#include "platform/os/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool IsReadOnly(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is not read-only, so ClearReadOnly returns true for it.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool ClearReadOnly(const QString& path)
{
    if (!IsReadOnly(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return !IsReadOnly(path);
}

bool MayWrite(const QString& path)
{
    // AT_EACCESS checks with the effective user and groups rather than the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

int KeepAttributes(int fd, const QString& original)
{
    struct stat old {};
    if (::stat(QFile::encodeName(original).constData(), &old) != 0)
        return errno == ENOENT ? 0 : errno;
    int error = 0;
    // Only root may give a file away; anybody may give it a group of theirs.
    const uid_t owner = ::geteuid() == 0 ? old.st_uid : uid_t(-1);
    if (::fchown(fd, owner, old.st_gid) != 0)
        error = errno;
    // After the owner and group: changing those clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0 && error == 0)
        error = errno;
    return error;
}

int ShareLikeFolder(const QString& path, const QString& folder)
{
    struct stat carpeta {};
    struct stat propio {};
    const QByteArray ruta = QFile::encodeName(path);
    if (::stat(QFile::encodeName(folder).constData(), &carpeta) != 0 || ::stat(ruta.constData(), &propio) != 0)
        return errno;
    int error = 0;
    if (propio.st_gid != carpeta.st_gid && ::chown(ruta.constData(), uid_t(-1), carpeta.st_gid) != 0)
        error = errno;
    // With a folder mode of 02770, a subfolder gets 02770 and a file gets 0660; the owner's bits
    // are then added.
    const mode_t modo = S_ISDIR(propio.st_mode) ? (carpeta.st_mode & 02777) : (carpeta.st_mode & 0666);
    // The owner always keeps what it needs to use what it made.
    if (::chmod(ruta.constData(), modo | S_IRUSR | S_IWUSR | (S_ISDIR(propio.st_mode) ? S_IXUSR : 0)) != 0
        && error == 0)
        error = errno;
    return error;
}

namespace {

QMutex& ReferenceMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& Reference()
{
    static QString reference;
    return reference;
}

} // namespace

void SetDataFileReference(const QString& parishDatabase)
{
    const QMutexLocker lock(&ReferenceMutex());
    Reference() = parishDatabase;
}

mode_t DataFileMode()
{
    constexpr mode_t owner = S_IRUSR | S_IWUSR;
    QString reference;
    {
        const QMutexLocker lock(&ReferenceMutex());
        // The path is copied under the lock so that stat runs without holding it.
        reference = Reference();
    }
    struct stat st {};
    if (reference.isEmpty() || ::stat(QFile::encodeName(reference).constData(), &st) != 0)
        return owner;
    // With a reference mode of 0640 this gives 0640; with 0444 it gives 0644.
    return (st.st_mode & 0666) | owner;
}

int CreateDataFile(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DataFileMode());
}

int RestrictToDataFileMode(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    // With a file mode of 0666 and a DataFileMode of 0640, this gives 0640; execute and special
    // bits pass untouched because ~0666 keeps them.
    const mode_t mode = st.st_mode & 07777 & (DataFileMode() | ~mode_t(0666));
    if (mode != (st.st_mode & 07777) && ::fchmod(fd, mode) != 0)
        return errno;
    return 0;
}

} // namespace os
