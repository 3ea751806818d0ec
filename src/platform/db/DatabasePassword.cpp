#include "platform/db/DatabasePassword.h"

#include "platform/db/DbErrors.h"
#include "platform/db/JetTableSchema.h"
#include "platform/db/SqliteStatement.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <mutex>
#include <nettle/sha2.h>
#include <sqlite3.h>

namespace db {
namespace {

constexpr int kRounds = 4096;

// 4,096 rounds of SHA-256 over the previous round and the salt. Nettle's
// SHA-256 (the processor's SHA instructions where it has them) gives the
// same bytes as QCryptographicHash at about a fifth of its time: a start
// checks the password of each database it opens.
QByteArray digest(const QByteArray& salt, const QString& password)
{
    const QByteArray text = password.toUtf8();
    const auto* saltBytes = reinterpret_cast<const uint8_t*>(salt.constData());
    sha256_ctx hasher;
    sha256_init(&hasher);
    sha256_update(&hasher, std::size_t(salt.size()), saltBytes);
    sha256_update(&hasher, std::size_t(text.size()), reinterpret_cast<const uint8_t*>(text.constData()));
    std::array<uint8_t, SHA256_DIGEST_SIZE> h {};
    // Each digest also starts the next hash afresh.
    sha256_digest(&hasher, h.size(), h.data());
    for (int i = 0; i < kRounds; ++i) {
        sha256_update(&hasher, h.size(), h.data());
        sha256_update(&hasher, std::size_t(salt.size()), saltBytes);
        sha256_digest(&hasher, h.size(), h.data());
    }
    return QByteArray(reinterpret_cast<const char*>(h.data()), qsizetype(h.size()));
}

struct Stored {
    QByteArray salt;
    QByteArray hash;
};

bool readStored(sqlite3* db, Stored& out)
{
    if (!JetTableSchema::tableExists(db, QLatin1String(DatabasePassword::kTable)))
        return false;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT sal, huella FROM ") + DatabasePassword::kTable;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool found = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        out.salt = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        out.hash = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
        found = !out.hash.isEmpty();
    }
    sqlite3_finalize(st);
    return found;
}

// A password found right for a stored salt and hash stays right for them,
// and checking it again costs every round: the report database is opened
// afresh at each print. The checks that passed are remembered for the
// process by one round over salt, stored hash and password (never the
// password itself); a few are enough, the program has few databases.
class ChecksPassed {
public:
    static ChecksPassed& instance()
    {
        static ChecksPassed checks;
        return checks;
    }

    static QByteArray key(const Stored& s, const QString& password)
    {
        QCryptographicHash hasher(QCryptographicHash::Sha256);
        hasher.addData(s.salt);
        hasher.addData(s.hash);
        hasher.addData(password.toUtf8());
        return hasher.result();
    }

    bool contains(const QByteArray& k)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_keys.begin(), m_keys.end(), k) != m_keys.end();
    }

    void add(const QByteArray& k)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_keys[m_next] = k;
        m_next = (m_next + 1) % m_keys.size();
    }

private:
    std::mutex m_mutex;
    std::array<QByteArray, 8> m_keys;
    std::size_t m_next = 0;
};

} // namespace

bool DatabasePassword::isSet(sqlite3* db)
{
    Stored s;
    return readStored(db, s);
}

bool DatabasePassword::matches(sqlite3* db, const QString& password)
{
    Stored s;
    if (!readStored(db, s))
        return true;
    const QByteArray k = ChecksPassed::key(s, password);
    if (ChecksPassed::instance().contains(k))
        return true;
    const bool same = SameBytes(digest(s.salt, password), s.hash);
    if (same)
        ChecksPassed::instance().add(k);
    return same;
}

void DatabasePassword::set(sqlite3* db, const QString& password)
{
    const QString table = QLatin1String(kTable);
    SqliteStatement::exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + table);
    if (password.isEmpty())
        return;
    SqliteStatement::exec(db, QStringLiteral("CREATE TABLE %1 (sal BLOB, huella BLOB)").arg(table));
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray hash = digest(salt, password);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("INSERT INTO ") + kTable + " (sal, huella) VALUES (?, ?)";
    if (const int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr); rc != SQLITE_OK)
        RaiseSqlite(db, rc);
    sqlite3_bind_blob(st, 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        RaiseSqlite(db, rc);
}

bool DatabasePassword::SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace db
