#include "platform/db/DamagedDatabases.h"

#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <mutex>

namespace db {
namespace {

struct DamageRegistry {
    std::mutex mutex;
    QSet<QString> files;
    DamageListener* listener = nullptr;
    bool pending = false;
};

DamageRegistry& state()
{
    static DamageRegistry s;
    return s;
}

// Most runs never see a damaged file: a write asks no lock then.
std::atomic<bool> anyDamaged{false};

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
        if (listener)
            s.pending = true;
    }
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
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    s.files.remove(key);
    anyDamaged = !s.files.isEmpty();
}

void DamagedDatabases::ForgetAll()
{
    DamageRegistry& s = state();
    const std::lock_guard guard(s.mutex);
    s.files.clear();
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
