/*
 * Names scratch files and folders beside what they serve: a dot, the target's name, a random
 * eight-digit hex tag and the owner as pid@host. Their destructors remove them unless they are
 * kept. The cleanup functions scan a folder for such names. They remove those whose owner process
 * on this host has ended, and older-style names not written for over an hour. A note file can
 * point the cleanup at a second folder. Folders holding PendingRecord or LockFile are never taken
 * as stale.
 */
#include "platform/db/TemporaryFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {
namespace {

// SQLite's rollback journal is the database path with this suffix appended, so it goes with its
// file.
const QString kJournal = QStringLiteral("-journal");

// Written for an hour by nobody: no copy or compaction takes that long
// without writing.
constexpr qint64 kLegacyAgeSecs = 3600;

// Drops every character that is not a letter or digit, so the tag always matches ownedName's host
// group.
QString hostTag() { return TemporaryFile::HostTag(QSysInfo::machineHostName()); }

const QRegularExpression& ownedName()
{
    // Group 1 is the owner's pid, group 2 its host tag. For ".a.db.tmp0000001f.4242@box-journal"
    // the pid is 4242 and the host is box.
    static const QRegularExpression re(QStringLiteral(R"(^\..+\.tmp[0-9a-f]{8}\.(\d+)@([A-Za-z0-9]+)(?:-journal)?$)"));
    return re;
}

// What earlier versions left: beside a database or in a backup folder, the
// copy under way (".Duzediv.mdb.nueva", its ".base") and the compaction file
// (".Duzediv.mdb.tmp1a2b3c4d"), alone or nested, and their journals.
const QRegularExpression& legacyName()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\.[^/]+\.mdb(?:\.nueva(?:\.base)?(?:\.tmp[0-9a-f]{8})?|\.tmp[0-9a-f]{8})(?:-journal)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The extraction folders of the restore before they named their owner
// (QTemporaryDir's six letters).
const QRegularExpression& legacyFolderName()
{
    static const QRegularExpression re(QStringLiteral(R"(^\.restauracion-[A-Za-z0-9]{6}$)"));
    return re;
}

bool processRuns(qint64 pid)
{
    // A pid that does not fit pid_t counts as not running, rather than being truncated onto some
    // other process.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 checks only that the process exists; EPERM means it exists but belongs to another
    // user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The last time anything was written in a folder or the files it holds.
QDateTime lastWritten(const QFileInfo& folder)
{
    QDateTime last = folder.lastModified();
    const QFileInfoList files =
        QDir(folder.filePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Only the folder's direct entries are read; files inside its subfolders are not looked at.
    for (const QFileInfo& f : files)
        last = qMax(last, f.lastModified());
    return last;
}

bool ownerEnded(const QString& name)
{
    const auto owned = ownedName().match(name);
    // Only owners on this host can be checked; names from another host are never taken as ended
    // here.
    return owned.hasMatch() && owned.captured(2) == hostTag() && !processRuns(owned.captured(1).toLongLong());
}

bool isStale(const QFileInfo& entry)
{
    const QString name = entry.fileName();
    for (const QString& kept : {TemporaryFolder::PendingRecord(), TemporaryFolder::LockFile()})
        if (entry.isDir() && QFileInfo::exists(QDir(entry.filePath()).filePath(kept)))
            return false;
    // An owned name is judged by its owner alone, whatever its age.
    if (ownedName().match(name).hasMatch())
        return ownerEnded(name);
    const bool legacy = entry.isDir() ? legacyFolderName().match(name).hasMatch() : legacyName().match(name).hasMatch();
    if (!legacy)
        return false;
    // A folder counts as written as late as its newest direct entry.
    const QDateTime written = entry.isDir() ? lastWritten(entry) : entry.lastModified();
    return written.secsTo(QDateTime::currentDateTime()) > kLegacyAgeSecs;
}

QString newOwnedName(const QString& name)
{
    // For name "a.db", a random value 0x1f and pid 4242 on host box, this gives
    // ".a.db.tmp0000001f.4242@box".
    return QStringLiteral(".%1.tmp%2.%3")
        .arg(name)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .arg(TemporaryFile::OwnerTag(QCoreApplication::applicationPid()));
}

} // namespace

TemporaryFile::TemporaryFile(const QString& beside)
{
    const QFileInfo info(beside);
    // The file goes in the same directory as `beside`.
    m_path = info.dir().filePath(newOwnedName(info.fileName()));
}

TemporaryFile::~TemporaryFile()
{
    if (m_kept)
        return;
    QFile::remove(m_path);
    QFile::remove(m_path + kJournal);
}

QString TemporaryFile::OwnerTag(qint64 pid) { return QStringLiteral("%1@%2").arg(pid).arg(hostTag()); }

namespace {

const QString kWorkElsewhere = QStringLiteral("trabajo-fuera");

// A stale note of NoteWorkIn: the folder it names, "" for any other entry.
QString workedElsewhere(const QFileInfo& entry)
{
    // Only files named after kWorkElsewhere are read; at most 4096 bytes are read, as a UTF-8
    // folder path.
    if (entry.isDir() || !entry.fileName().startsWith(QLatin1Char('.') + kWorkElsewhere + QStringLiteral(".tmp")))
        return {};
    QFile note(entry.filePath());
    if (!note.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(note.read(4096));
}

} // namespace

std::unique_ptr<TemporaryFile> TemporaryFile::NoteWorkIn(const QString& folder, const QString& elsewhere)
{
    // The note gets an owned name, so the cleanup can tell when its owner has ended.
    auto note = std::make_unique<TemporaryFile>(QDir(folder).filePath(kWorkElsewhere));
    QFile f(note->path());
    // NewOnly fails if the name already exists. On any failure the note is destroyed here, and its
    // destructor deals with the file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(elsewhere.toUtf8()) < 0 || !f.flush())
        return nullptr;
    return note;
}

void TemporaryFile::RemoveStale(const QString& folder)
{
    // Every name this layer gives begins with a dot: the folder's other
    // files (a program folder holds dozens) are not looked at further.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral(".*")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !isStale(entry))
            continue;
        // The note is read before it is removed, since it is the only record of the other folder.
        const QString elsewhere = workedElsewhere(entry);
        // Skips a note that names this same folder, which would otherwise restart this scan.
        if (!elsewhere.isEmpty() && QFileInfo(elsewhere).absoluteFilePath() != QFileInfo(folder).absoluteFilePath())
            RemoveStale(elsewhere);
        const bool removed = entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        if (removed)
            qInfo().noquote() << "Removed what an interrupted run left:" << entry.filePath();
    }
}

QString TemporaryFile::HostTag(const QString& hostName)
{
    QString host = hostName;
    host.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

void TemporaryFile::RemoveEndedBeside(const QString& beside,
                                      const std::function<bool(const QString& host, qint64 pid)>& endedElsewhere)
{
    const QFileInfo info(beside);
    // Matches only files whose names start with the dot, `beside`'s name and ".tmp".
    const QFileInfoList entries = info.dir().entryInfoList({QStringLiteral(".%1.tmp*").arg(info.fileName())},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const auto owned = ownedName().match(entry.fileName());
        if (entry.isSymLink() || !owned.hasMatch())
            continue;
        const qint64 pid = owned.captured(1).toLongLong();
        const QString host = owned.captured(2);
        // An owner on another host is left to the callback; with no callback, such a file stays.
        const bool ended = host == hostTag() ? !processRuns(pid) : endedElsewhere && endedElsewhere(host, pid);
        if (ended && QFile::remove(entry.filePath()))
            qInfo().noquote() << "Removed what an ended program left:" << entry.filePath();
    }
}

TemporaryFolder::TemporaryFolder(const QString& parent, const QString& name)
    : m_path(QDir(parent).filePath(newOwnedName(name)))
{
    // Owner-only permissions; mkdir fails if the name exists, and errno is kept for the caller.
    m_valid = ::mkdir(QFile::encodeName(m_path).constData(), S_IRWXU) == 0;
    if (!m_valid)
        m_error = errno;
}

TemporaryFolder::~TemporaryFolder()
{
    // A folder this object failed to create is never removed, since the path may belong to someone
    // else.
    if (m_valid && !m_kept)
        QDir(m_path).removeRecursively();
}

QString TemporaryFolder::PendingRecord()
{
    return QStringLiteral("pendiente");
}

QString TemporaryFolder::LockFile()
{
    return QStringLiteral("cerrojo");
}

void TemporaryFolder::RemoveEnded(const QString& parent, const QString& name, const QString& legacyPrefix)
{
    QStringList patterns{QStringLiteral(".%1.tmp*").arg(name)};
    if (!legacyPrefix.isEmpty())
        patterns << legacyPrefix + QStringLiteral("??????");
    const QFileInfoList entries =
        QDir(parent).entryInfoList(patterns, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        // Dotted names are judged by their owner. Other matches must belong to this user and be
        // unwritten for over an hour.
        const bool ended = entry.fileName().startsWith(QLatin1Char('.'))
                               ? ownerEnded(entry.fileName())
                               : entry.ownerId() == ::getuid()
                                     && lastWritten(entry).secsTo(QDateTime::currentDateTime()) > kLegacyAgeSecs;
        if (ended && QDir(entry.filePath()).removeRecursively())
            qInfo().noquote() << "Removed what an interrupted run left:" << entry.filePath();
    }
}

QString TemporaryFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

} // namespace db
