#include "platform/db/DamagedDatabases.h"

#include "platform/db/DatabaseChecks.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"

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
#include <utility>
#include <mutex>

namespace db {
namespace {

struct DamageRegistry {
    std::mutex mutex;
    QSet<QString> files;
    QSet<QString> fromFolder;
    // The damaged file of each key, as it was when the damage was found.
    QHash<QString, QString> identities;
    // The keys whose record this process wrote or read: their record gone
    // means the file was mended or replaced, not that it was never written.
    QSet<QString> recorded;
    // Damaged files another took the name of, while this process ran.
    QHash<QString, QSet<QString>> replaced;
    DamageListener* listener = nullptr;
    bool pending = false;
    QString noticeText;
    int notices = 0;
};

DamageRegistry& state()
{
    static DamageRegistry s;
    return s;
}

// Most runs never see a damaged file: a write asks no lock then.
std::atomic<bool> anyDamaged{false};
std::atomic<bool> anyReplaced{false};
std::atomic<bool> everFound{false};

const QString kEquipo = QStringLiteral("equipo=");
const QString kFecha = QStringLiteral("fecha=");
const QString kArchivo = QStringLiteral("archivo=");

// True when the record stands (written now, or already there).
bool WriteRecord(const QString& key, const QString& identity)
{
    if (identity.isEmpty())
        return false;
    const QString path = DamagedDatabases::RecordPath(key);
    if (QFileInfo::exists(path))
        return true;
    QSaveFile record(path);
    if (record.open(QIODevice::WriteOnly)) {
        record.write((kArchivo + identity + u'\n' + kEquipo + QSysInfo::machineHostName() + u'\n' + kFecha
                      + QDateTime::currentDateTime().toString(Qt::ISODate) + u'\n')
                         .toUtf8());
        if (record.commit())
            return true;
    }
    // The damage still stops this program's writes; the others learn of it
    // when they meet it themselves.
    qWarning().noquote() << "No se ha podido anotar el daño de" << key << "en" << path << record.errorString();
    return false;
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

// What names a file as it is: its inode and, where the file system keeps
// it, its birth time (an inode number is given again to the next file made
// once one is removed); not the device, which differs between workstations
// mounting one shared folder. Another file put in its place by hand (a
// copy), or by a restore that sets the damaged file aside, has another
// identity; a restore that writes into the file keeps it.
QString DamagedDatabases::Identity(const QString& file)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(file).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    QString identity = QString::number(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        identity += QStringLiteral(".%1.%2").arg(qint64(st.stx_btime.tv_sec)).arg(quint32(st.stx_btime.tv_nsec));
    return identity;
}

void DamagedDatabases::Found(const QString& key, const QString& identity)
{
    const QString current = Identity(key);
    const QString damaged = identity.isEmpty() ? current : identity;
    DamageListener* listener = nullptr;
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        if (!damaged.isEmpty() && damaged != current) {
            // A file no longer under the name: its handles may not write,
            // the file under the name is not the damaged one.
            s.replaced[key].insert(damaged);
            anyReplaced = true;
            return;
        }
        if (s.files.contains(key))
            return;
        s.files.insert(key);
        s.identities.insert(key, damaged);
        anyDamaged = true;
        everFound = true;
        listener = s.listener;
        if (listener) {
            s.pending = true;
            ++s.notices;
        }
    }
    if (WriteRecord(key, damaged)) {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        s.recorded.insert(key);
    }
    if (listener)
        listener->DatabaseDamaged(key);
}

void DamagedDatabases::FoundIn(const QString& file, const QString& identity) { Found(Key(file), identity); }

bool DamagedDatabases::AnyReplaced() { return anyReplaced; }

bool DamagedDatabases::EverFound() { return everFound; }

void DamagedDatabases::RaiseReplaced(const QString& file)
{
    throw vb::VbError(err::NotRecognizedFormat,
                      QStringLiteral("¡El archivo de datos '%1', que estaba dañado, ha sido sustituido por otro mientras "
                                     "la aplicación seguía abierta en este equipo (una copia de seguridad recuperada desde "
                                     "otro puesto, o un archivo puesto en su lugar)! Este equipo sigue viendo el archivo "
                                     "dañado y no guardará en él ningún cambio. Cierre el programa y vuelva a abrirlo "
                                     "para trabajar con el archivo que hay ahora.")
                          .arg(file),
                      QString::fromUtf16(kEngineSource));
}

bool DamagedDatabases::Replaced(const QString& key, const QString& identity)
{
    if (!anyReplaced || identity.isEmpty())
        return false;
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    const auto it = s.replaced.constFind(key);
    return it != s.replaced.constEnd() && it->contains(identity);
}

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
        s.identities.remove(key);
        s.recorded.remove(key);
        anyDamaged = !s.files.isEmpty();
    }
    const QString record = RecordPath(key);
    if (QFileInfo::exists(record) && !QFile::remove(record))
        qWarning().noquote() << "No se ha podido retirar la anotación de daño" << record;
}

QString DamagedDatabases::RecordPath(const QString& key) { return key + QStringLiteral(".danada"); }

namespace {

// The damage this process knew under `key` goes: the file under the name
// is another, or was found sound. Its handles on another damaged file that
// the name held keep refusing their writes (Replaced). Called locked.
void ForgetKnown(DamageRegistry& s, const QString& key, const QString& current)
{
    const QString damaged = s.identities.value(key);
    if (!damaged.isEmpty() && !current.isEmpty() && damaged != current) {
        s.replaced[key].insert(damaged);
        anyReplaced = true;
    }
    s.files.remove(key);
    s.fromFolder.remove(key);
    s.identities.remove(key);
    s.recorded.remove(key);
    anyDamaged = !s.files.isEmpty();
}

// The record this process wrote or learnt is gone, or names another file
// (a restore or a repair on another workstation, a copy put in its place,
// a record removed by hand): when another file holds the name, the damage
// this process knew is kept against that older file alone; when the name
// still holds the damaged file, only a check of it says whether it was
// mended in place (a missing record proves nothing): sound, the damage is
// forgotten; damaged or not readable, it stays, and its record is written
// again for the others. Damage whose record was never written stays:
// nothing says it was mended.
void RecordGone(const QString& key)
{
    if (!anyDamaged)
        return;
    const QString current = DamagedDatabases::Identity(key);
    QString damaged;
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        if (!s.files.contains(key) || (!s.fromFolder.contains(key) && !s.recorded.contains(key)))
            return;
        damaged = s.identities.value(key);
        // Nothing to compare with: kept.
        if (damaged.isEmpty() || current.isEmpty())
            return;
        if (damaged != current) {
            ForgetKnown(s, key, current);
            return;
        }
    }
    // The check forgets the damage when it finds the file sound.
    if (CheckDatabaseDamage(key) != DatabaseCondition::Sound && WriteRecord(key, damaged)) {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        s.recorded.insert(key);
    }
}

} // namespace

void DamagedDatabases::CheckedSound(const QString& key)
{
    const QString current = Identity(key);
    {
        DamageRegistry& s = state();
        const std::lock_guard guard(s.mutex);
        ForgetKnown(s, key, current);
    }
    const QString record = RecordPath(key);
    if (QFileInfo::exists(record) && !QFile::remove(record))
        qWarning().noquote() << "No se ha podido retirar la anotación de daño" << record;
}

bool DamagedDatabases::TakeFromFolder(const QString& key)
{
    const QString path = RecordPath(key);
    // The usual case, asked at every transaction: one stat that finds nothing.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        RecordGone(key);
        return false;
    }
    const QString identity = ReadRecord(key).value(kArchivo);
    if (identity.isEmpty() || identity != Identity(key)) {
        // Written for a file no longer there (whoever put another in its
        // place), or unreadable (edited by hand: written whole or not at
        // all, a save file, so never half-written by the program). It goes;
        // whether the file under the name is damaged only a check says.
        QFile::remove(path);
        if (Contains(key)) {
            RecordGone(key);
            return false;
        }
        return CheckDatabaseDamage(key) == DatabaseCondition::Damaged;
    }
    if (!Contains(key)) {
        {
            DamageRegistry& s = state();
            const std::lock_guard guard(s.mutex);
            s.fromFolder.insert(key);
        }
        // Taken only once the file checks damaged: a sound copy put over it
        // by hand (cp keeps the file's identity) is no damage any more, and
        // its record goes. Damaged, the check takes it (Found).
        switch (CheckDatabaseDamage(key)) {
        case DatabaseCondition::Sound: return false;
        case DatabaseCondition::Damaged: return true;
        case DatabaseCondition::Unknown: break;
        }
    }
    Found(key, identity);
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
    s.identities.clear();
    s.recorded.clear();
    s.replaced.clear();
    s.pending = false;
    s.noticeText.clear();
    anyDamaged = false;
    anyReplaced = false;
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
    s.noticeText.clear();
}

void DamagedDatabases::AddToNotice(const QString& text)
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    if (!s.noticeText.contains(text))
        s.noticeText += text;
}

QString DamagedDatabases::TakeNoticeText()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    return std::exchange(s.noticeText, QString());
}

} // namespace db
