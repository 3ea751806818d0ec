#include "platform/db/DamagedDatabases.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>

namespace db {
namespace {

struct DamageRegistry {
    std::mutex mutex;
    QSet<QString> files;
    QSet<QString> fromFolder;
    DamageListener* listener = nullptr;
    bool pending = false;
    int notices = 0;
};

DamageRegistry& state()
{
    static DamageRegistry s;
    return s;
}

// Most runs never see a damaged file: a write asks no lock then.
std::atomic<bool> anyDamaged{false};

const QString kEquipo = QStringLiteral("equipo=");
const QString kFecha = QStringLiteral("fecha=");
const QString kArchivo = QStringLiteral("archivo=");

// What names a file as it is: its inode and, where the file system keeps
// it, its birth time (an inode number is given again to the next file made
// once one is removed); not the device, which differs between workstations
// mounting one shared folder. Another file put in its place by hand (a
// copy) has another identity; a restore writes into the same file.
QString Identity(const QString& file)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(file).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    QString identity = QString::number(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        identity += QStringLiteral(".%1.%2").arg(qint64(st.stx_btime.tv_sec)).arg(quint32(st.stx_btime.tv_nsec));
    return identity;
}

void WriteRecord(const QString& key)
{
    const QString identity = Identity(key);
    if (identity.isEmpty())
        return;
    const QString path = DamagedDatabases::RecordPath(key);
    if (QFileInfo::exists(path))
        return;
    QSaveFile record(path);
    if (record.open(QIODevice::WriteOnly)) {
        record.write((kArchivo + identity + u'\n' + kEquipo + QSysInfo::machineHostName() + u'\n' + kFecha
                      + QDateTime::currentDateTime().toString(Qt::ISODate) + u'\n')
                         .toUtf8());
        if (record.commit())
            return;
    }
    // The damage still stops this program's writes; the others learn of it
    // when they meet it themselves.
    qWarning().noquote() << "No se ha podido anotar el daño de" << key << "en" << path << record.errorString();
}

// The record's lines by their keys; empty when there is none.
QHash<QString, QString> ReadRecord(const QString& key)
{
    QFile record(DamagedDatabases::RecordPath(key));
    QHash<QString, QString> lines;
    if (!record.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : record.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype equals = text.indexOf(u'=');
        if (equals > 0)
            lines.insert(text.left(equals + 1), text.mid(equals + 1));
    }
    return lines;
}

} // namespace

DamageListener::~DamageListener() = default;

QString DamagedDatabases::Key(const QString& file)
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void DamagedDatabases::Found(const QString& key)
{
    DamageListener* listener = nullptr;
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        if (s.files.contains(key))
            return;
        s.files.insert(key);
        anyDamaged = true;
        listener = s.listener;
        if (listener) {
            s.pending = true;
            ++s.notices;
        }
    }
    WriteRecord(key);
    if (listener)
        listener->DatabaseDamaged(key);
}

void DamagedDatabases::FoundIn(const QString& file) { Found(Key(file)); }

bool DamagedDatabases::Any() { return anyDamaged; }

bool DamagedDatabases::Contains(const QString& key)
{
    if (!anyDamaged)
        return false;
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    return s.files.contains(key);
}

void DamagedDatabases::Forget(const QString& key)
{
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        s.files.remove(key);
        s.fromFolder.remove(key);
        anyDamaged = !s.files.isEmpty();
    }
    const QString record = RecordPath(key);
    if (QFileInfo::exists(record) && !QFile::remove(record))
        qWarning().noquote() << "No se ha podido retirar la anotación de daño" << record;
}

QString DamagedDatabases::RecordPath(const QString& key) { return key + QStringLiteral(".danada"); }

namespace {

// The record is gone (a restore or a repair on another workstation): what
// this process learnt from it goes too. Damage it met itself stays.
void ForgetLearnt(const QString& key)
{
    if (!anyDamaged)
        return;
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    if (!s.fromFolder.remove(key))
        return;
    s.files.remove(key);
    anyDamaged = !s.files.isEmpty();
}

} // namespace

bool DamagedDatabases::TakeFromFolder(const QString& key)
{
    const QString path = RecordPath(key);
    // The usual case, asked at every transaction: one stat that finds nothing.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        ForgetLearnt(key);
        return false;
    }
    const QString identity = ReadRecord(key).value(kArchivo);
    if (identity.isEmpty() || identity != Identity(key)) {
        // Written for a file no longer there (whoever put another in its
        // place), or unreadable: nothing to tell. Written whole or not at
        // all (a save file), so never half-written.
        QFile::remove(path);
        ForgetLearnt(key);
        return false;
    }
    if (!Contains(key)) {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        s.fromFolder.insert(key);
    }
    Found(key);
    return true;
}

QString DamagedDatabases::RecordedBy(const QString& key)
{
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        if (!s.fromFolder.contains(key))
            return {};
    }
    const QHash<QString, QString> record = ReadRecord(key);
    if (record.isEmpty())
        return {};
    const QDateTime when = QDateTime::fromString(record.value(kFecha), Qt::ISODate);
    return QStringLiteral("el equipo '%1', el %2 a las %3")
        .arg(record.value(kEquipo), when.toString(QStringLiteral("dd/MM/yyyy")), when.toString(QStringLiteral("HH:mm")));
}

int DamagedDatabases::Notices()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    return s.notices;
}

void DamagedDatabases::ForgetAll()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    s.files.clear();
    s.fromFolder.clear();
    s.pending = false;
    anyDamaged = false;
}

void DamagedDatabases::SetListener(DamageListener* listener)
{
    QList<QString> known;
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        s.listener = listener;
        s.pending = listener && !s.files.isEmpty();
        if (s.pending)
            s.notices += int(s.files.size());
        if (listener)
            known = s.files.values();
    }
    for (const QString& key : known)
        listener->DatabaseDamaged(key);
}

void DamagedDatabases::RemoveListener(DamageListener* listener)
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    if (s.listener != listener)
        return;
    s.listener = nullptr;
    s.pending = false;
}

bool DamagedDatabases::NoticePending()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    return s.pending;
}

void DamagedDatabases::Acknowledge()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    s.pending = false;
}

} // namespace db
