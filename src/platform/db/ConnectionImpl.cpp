#include "platform/db/ConnectionImpl.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DatabasePassword.h"
#include "platform/db/DbErrors.h"
#include "platform/db/JetDdl.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqliteStatement.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QStringEncoder>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace db {
namespace {

constexpr std::size_t kCacheLimit = 128;

// Resets a statement when the run ends, so that no read lock outlives it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : m_stmt(s) {}
    ~StatementUse()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

bool onlyBlanks(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    return true;
}

} // namespace

ConnectionImpl::~ConnectionImpl() { close(); }

void ConnectionImpl::ensureOpen() const
{
    if (!m_db)
        RaiseConnection(err::ConnectionClosed);
}

void ConnectionImpl::open(const QString& connectionString, bool readOnly, ExaminedDatabase* examined)
{
    if (m_db)
        RaiseConnection(err::ObjectOpen);
    // A string given to Open replaces the properties, as in ADO; without one
    // the properties set one by one are used.
    if (!connectionString.trimmed().isEmpty())
        properties = ConnectionString::parse(connectionString);

    const QString path = properties.value(ConnectionString::kDataSource);
    m_readOnly = readOnly || properties.readOnlyMode();
    if (m_readOnly && !properties.readOnlyMode())
        properties.set(ConnectionString::kMode, QStringLiteral("Read"));
    const QString file = ExistingDatabaseFile(path);
    // SQLite cannot undo an interrupted commit on a read-only handle.
    if (m_readOnly)
        SettleInterruptedCommit(file);

    m_file = file;
    sqlite3* db = nullptr;
    // The examination's handle was opened with the same flags; its schema
    // is already read (a schema is read the same whatever the handle's
    // settings below).
    if (examined && !m_readOnly && examined->file() == file)
        db = examined->take();
    if (!db) {
        // One connection is only ever used by one thread at a time: no mutex needed.
        const int flags = (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(db);
            Raise(err::CannotOpen, path);
        }
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BusyRetry::TimeoutMs());
        // Double quotes are never identifiers: a Jet "text" that slipped through
        // must fail, not silently become a column.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        JetFunctions::registerAll(db);
        // The Yes/No triggers update their own table; they must not re-enter.
        sqlite3_exec(db, "PRAGMA recursive_triggers=OFF", nullptr, nullptr, nullptr);
        // Lists read whole tables in index order; a larger page cache keeps
        // their table lookups off the disk.
        sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
        BusyRetry::Run(file, BusyRetry::Operation::Read, [&] { checkOpened(db, path); });
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    m_db = db;
    m_level = 0;
    m_damageKey = DamagedDatabases::Key(file);
    m_identity = DamagedDatabases::Identity(file);
    reportedString = properties.toReportedString();
    watchHooks();
}

void ConnectionImpl::watchHooks()
{
    if (!m_watched.empty())
        sqlite3_preupdate_hook(m_db, &ConnectionImpl::onRowChange, this);
}

void ConnectionImpl::onRowChange(void* self, sqlite3*, int, const char*, const char* table, long long, long long)
{
    for (Watched& w : static_cast<ConnectionImpl*>(self)->m_watched)
        if (sqlite3_stricmp(w.name.c_str(), table) == 0)
            ++w.rows;
}

qint64 ConnectionImpl::ownRowChanges(const QStringList& tables)
{
    ensureOpen();
    qint64 rows = 0;
    bool added = false;
    for (const QString& table : tables) {
        const std::string name = table.toStdString();
        const auto it = std::find_if(m_watched.begin(), m_watched.end(), [&](const Watched& w) {
            return sqlite3_stricmp(w.name.c_str(), name.c_str()) == 0;
        });
        if (it != m_watched.end()) {
            rows += it->rows;
        } else {
            m_watched.push_back({name, 0});
            added = true;
        }
    }
    if (added)
        watchHooks();
    return rows;
}

void ConnectionImpl::checkOpened(sqlite3* db, const QString& path)
{
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW && rc != SQLITE_OK) {
        if ((rc & 0xFF) == SQLITE_BUSY)
            Raise(err::Busy);
        // An interrupted commit this handle may not undo is no damage.
        if ((rc & 0xFF) == SQLITE_READONLY)
            RaiseSqlite(db, rc, path);
        Raise(err::NotRecognizedFormat, path);
    }
    // Rollback journal only: WAL needs shared memory, which a folder shared
    // by several workstations does not give.
    if (!m_readOnly)
        SqliteStatement::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (!DatabasePassword::matches(db, properties.value(ConnectionString::kPassword)))
        Raise(err::InvalidPassword);
}

void ConnectionImpl::whileBusyAsk(bool reading, const std::function<void()>& work, bool committing)
{
    if (!reading)
        refuseIfDamaged(m_level == 0 || committing);
    // A statement that failed inside a transaction left it whole and can run
    // again; a transaction the engine ended itself cannot be resumed.
    const bool inTransaction = m_level > 0;
    try {
        BusyRetry::Run(m_file, reading ? BusyRetry::Operation::Read : BusyRetry::Operation::Write, work,
                       [this, inTransaction] { return !inTransaction || !sqlite3_get_autocommit(m_db); });
    } catch (const vb::VbError&) {
        raiseIfDamageFound();
        throw;
    }
}

void ConnectionImpl::raiseIfDamageFound()
{
    if (!DamageFoundOn(m_db))
        return;
    const QStringList files = damagedFiles();
    for (const QString& file : files) {
        // Whatever else runs on this handle (the layer's file work on an
        // open connection included) may not write either; a damaged file
        // attached to it is refused by name (refuseIfDamaged), so the
        // handle's own file stays writable.
        if (file == m_file)
            sqlite3_exec(m_db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        // The handle's own file as it opened it: when another file has
        // taken its name since, the damage is not that file's.
        DamagedDatabases::FoundIn(file, file == m_file ? m_identity : QString());
    }
    if (DamagedDatabases::Replaced(m_damageKey, m_identity))
        DamagedDatabases::RaiseReplaced(m_file);
    RaiseDamaged(files.first());
}

QList<QPair<QString, QString>> ConnectionImpl::attachedFiles() const
{
    QList<QPair<QString, QString>> files;
    // 0 is "main", 1 "temp": neither is attached.
    for (int i = 2; const char* schema = sqlite3_db_name(m_db, i); ++i) {
        const char* file = sqlite3_db_filename(m_db, schema);
        if (file && *file)
            files.append({QString::fromUtf8(schema), QString::fromUtf8(file)});
    }
    return files;
}

QStringList ConnectionImpl::damagedFiles()
{
    const QList<QPair<QString, QString>> attached = attachedFiles();
    if (attached.isEmpty())
        return {m_file};
    // SQLite does not say in which of the handle's files it met the damage:
    // each is checked, which costs a read of the file, only now.
    const auto damaged = [this](const QString& schema) {
        sqlite3_stmt* check = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(schema).toUtf8();
        int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &check, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(check);
        const bool ok = rc == SQLITE_ROW
                        && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        return !ok;
    };
    QStringList files;
    if (damaged(QStringLiteral("main")))
        files << m_file;
    for (const auto& [schema, file] : attached)
        if (damaged(schema))
            files << file;
    // A damage the checks do not see again is the handle's own file's.
    if (files.isEmpty())
        files << m_file;
    return files;
}

void ConnectionImpl::refuseIfDamaged(bool askFolder)
{
    // A write into a damaged file may spread the damage, and a restore will
    // replace what is there anyway.
    if (m_readOnly)
        return;
    // Damage another program found in this file (another workstation) is
    // asked of the folder where a write begins (a transaction, a statement
    // outside one) and at a commit: one stat each, nothing per statement.
    if (askFolder) {
        if (DamagedDatabases::TakeFromFolder(m_damageKey))
            RaiseDamaged(m_file);
        for (const auto& attached : attachedFiles())
            if (DamagedDatabases::TakeFromFolder(DamagedDatabases::Key(attached.second)))
                RaiseDamaged(attached.second);
    }
    // Its file replaced under its name by another workstation's restore:
    // this handle reads the damaged file, which nobody opens again.
    if (DamagedDatabases::AnyReplaced() && DamagedDatabases::Replaced(m_damageKey, m_identity))
        DamagedDatabases::RaiseReplaced(m_file);
    // A handle that met the damage was set to write nothing (query_only);
    // mended in place since (another workstation's restore or repair wrote
    // into the file it reads), it may write again. Only in a process that
    // ever knew a damage, and where a write begins.
    if (askFolder && DamagedDatabases::EverFound() && !DamagedDatabases::Contains(m_damageKey))
        sqlite3_exec(m_db, "PRAGMA query_only=0", nullptr, nullptr, nullptr);
    if (!DamagedDatabases::Any())
        return;
    if (DamagedDatabases::Contains(m_damageKey))
        RaiseDamaged(m_file);
    // A file attached to this connection is written through it (the year
    // closing writes the parish database through the accounting one).
    for (const auto& attached : attachedFiles())
        if (DamagedDatabases::Contains(DamagedDatabases::Key(attached.second)))
            RaiseDamaged(attached.second);
}

void ConnectionImpl::clearCache()
{
    for (auto& [jetSql, kept] : m_cache)
        sqlite3_finalize(kept.stmt);
    m_cache.clear();
    m_recent = {};
}

void ConnectionImpl::close()
{
    if (!m_db)
        return;
    clearCache();
    for (sqlite3_stmt*& st : m_own) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    for (sqlite3_stmt* st : m_savepoints)
        sqlite3_finalize(st);
    m_savepoints.clear();
    // An open transaction is rolled back by the close.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_level = 0;
    m_changes.Reset();
}

ConnectionImpl::KeptStatement* ConnectionImpl::recent(const QString& jetSql) const
{
    for (const Recent& r : m_recent)
        if (r.kept && r.text.constData() == jetSql.constData() && r.text.size() == jetSql.size())
            return r.kept;
    return nullptr;
}

void ConnectionImpl::remember(const QString& jetSql, KeptStatement* kept)
{
    m_recent[m_nextRecent++ % m_recent.size()] = {jetSql, kept};
}

JetTranslation ConnectionImpl::translate(const QString& jetSql, KeptStatement** kept)
{
    KeptStatement* found = recent(jetSql);
    if (!found) {
        const auto it = m_cache.find(jetSql);
        if (it != m_cache.end()) {
            found = &it->second;
            remember(jetSql, found);
        }
    }
    if (kept)
        *kept = found;
    if (!found)
        return TranslateJet(jetSql);
    JetTranslation t;
    t.kind = found->kind;
    return t;
}

sqlite3_stmt* ConnectionImpl::prepareOne(const std::string& sql, unsigned flags, const QString& jetSql)
{
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), flags, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        RaiseSqlite(m_db, rc, jetSql);
    }
    if (!stmt)
        Raise(err::SyntaxError, jetSql);
    if (!onlyBlanks(tail)) {
        sqlite3_finalize(stmt);
        Raise(err::CharactersAfterEnd);
    }
    return stmt;
}

ConnectionImpl::KeptStatement& ConnectionImpl::prepare(const QString& jetSql, const JetTranslation& t,
                                                       KeptStatement* known)
{
    if (known)
        return *known;
    const auto it = m_cache.find(jetSql);
    if (it != m_cache.end())
        return it->second;
    // Only the kind is known when the statement was dropped since `translate`.
    sqlite3_stmt* stmt =
        prepareOne(t.sql.empty() ? TranslateJet(jetSql).sql : t.sql, SQLITE_PREPARE_PERSISTENT, jetSql);
    if (m_cache.size() >= kCacheLimit)
        clearCache();
    KeptStatement& kept = m_cache[jetSql];
    kept.kind = t.kind;
    kept.stmt = stmt;
    return kept;
}

sqlite3_stmt* ConnectionImpl::prepareOwnCommand(const QString& jetSql)
{
    ensureOpen();
    if (m_readOnly)
        Raise(err::ReadOnly);
    const JetTranslation t = TranslateJet(jetSql);
    if (t.kind != JetStatementKind::Command)
        Raise(err::SyntaxError, jetSql);
    return prepareOne(t.sql, SQLITE_PREPARE_PERSISTENT, jetSql);
}

sqlite3_stmt* ConnectionImpl::prepareOwn(const QString& jetSql, const QList<Value>& params)
{
    ensureOpen();
    const JetTranslation t = TranslateJet(jetSql);
    if (t.kind != JetStatementKind::Query)
        Raise(err::SyntaxError, jetSql);
    sqlite3_stmt* stmt = prepareOne(t.sql, 0, jetSql);
    try {
        bindAll(stmt, params, jetSql, nullptr);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

namespace {

// The length to bind a text of `size` bytes at `bytes`, a NUL written
// after them: -1 where no NUL lies inside, so that SQLite counts it and
// knows it ends in one. A text bound with its length is not known to end
// so, and every SQL function that reads it as text (a width's CHECK, Trim,
// Len…) has SQLite copy it into memory of its own first; one with a NUL
// inside keeps its length, all of it stored.
int BoundLength(const char* bytes, qsizetype size)
{
    return std::memchr(bytes, 0, std::size_t(size)) ? int(size) : -1;
}

} // namespace

char* ConnectionImpl::bindText(sqlite3_stmt* stmt, int at, QStringEncoder& utf8, const QString& text, char* start)
{
    char* end = utf8.appendToBuffer(start, text);
    if (utf8.hasError()) {
        // A lone surrogate: written as toUtf8 writes it ('?', not U+FFFD),
        // as the texts stored and searched for were.
        const QByteArray bytes = text.toUtf8();
        end = std::copy(bytes.cbegin(), bytes.cend(), start);
        utf8.resetState();
    }
    *end = '\0';
    sqlite3_bind_text(stmt, at, start, BoundLength(start, end - start), SQLITE_STATIC);
    return end + 1;
}

bool ConnectionImpl::bindUnlessText(sqlite3_stmt* stmt, int at, const Value& v)
{
    switch (v.type()) {
    case Value::Kind::Null: sqlite3_bind_null(stmt, at); return true;
    case Value::Kind::Integer: sqlite3_bind_int64(stmt, at, v.toInt64()); return true;
    case Value::Kind::Double: sqlite3_bind_double(stmt, at, v.toDouble()); return true;
    case Value::Kind::Currency: sqlite3_bind_double(stmt, at, v.toCurrency().toDouble()); return true;
    case Value::Kind::Boolean: sqlite3_bind_int(stmt, at, v.toBool() ? -1 : 0); return true;
    case Value::Kind::Text: return false;
    case Value::Kind::Binary: {
        const QByteArray bytes = v.toBytes();
        sqlite3_bind_blob(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return true;
    }
    }
    return false;
}

void ConnectionImpl::bindAll(sqlite3_stmt* stmt, const QList<Value>& params, const QString& jetSql, BoundTexts* texts)
{
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        Raise(err::TooFewParameters, jetSql);
    // Room for every text's UTF-8 and its NUL at once, so no pointer bound
    // moves. Stateless: each text is encoded alone.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* next = nullptr;
    if (texts) {
        qsizetype room = 0;
        for (const Value& v : params)
            if (const QString* text = v.text())
                room += utf8.requiredSpace(text->size()) + 1;
        texts->resize(room);
        next = texts->data();
    }
    for (int i = 0; i < params.size(); ++i) {
        const Value& v = params.at(i);
        const int at = i + 1;
        if (bindUnlessText(stmt, at, v))
            continue;
        // A text is kept until the statement is reset, so SQLite need not
        // copy it; without a keeper (a stream's statement) SQLite copies it.
        if (!texts) {
            const QByteArray bytes = v.toString().toUtf8();
            sqlite3_bind_text(stmt, at, bytes.constData(), BoundLength(bytes.constData(), bytes.size()),
                              SQLITE_TRANSIENT);
            continue;
        }
        next = bindText(stmt, at, utf8, *v.text(), next);
    }
}

Recordset ConnectionImpl::run(const QString& jetSql, const QList<Value>* params, long long* affected)
{
    ensureOpen();
    if (affected)
        *affected = 0;
    // One look-up of the text: a kept statement is run without another.
    KeptStatement* kept = nullptr;
    const JetTranslation t = translate(jetSql, &kept);
    struct Call {
        const QString& jetSql;
        const JetTranslation& t;
        const QList<Value>* params;
        long long* affected;
        KeptStatement* kept;
        Recordset result;
    } call{jetSql, t, params, affected, kept, {}};
    // Two pointers: std::function keeps the work without an allocation.
    whileBusyAsk(t.kind == JetStatementKind::Query, [this, &call] {
        call.result = runOnce(call.jetSql, call.t, call.params, call.affected, call.kept);
    });
    return call.result;
}

RowBlock ConnectionImpl::rows(const QString& jetSql, const QList<Value>& params)
{
    ensureOpen();
    KeptStatement* known = nullptr;
    const JetTranslation t = translate(jetSql, &known);
    if (t.kind != JetStatementKind::Query)
        return AllRows(run(jetSql, &params, nullptr));
    RowBlock result;
    whileBusyAsk(true, [&] {
        KeptStatement& kept = prepare(jetSql, t, known);
        BoundTexts texts;
        StatementUse use(kept.stmt);
        bindAll(kept.stmt, params, jetSql, &texts);
        std::vector<Value> values;
        const int fields = RecordsetData::readValues(kept.stmt, kept.columns, jetSql, values);
        // As AllRows: an empty result is a block without fields.
        result = values.empty() ? RowBlock() : RowBlock(fields, std::move(values));
    });
    return result;
}

Recordset ConnectionImpl::runOnce(const QString& jetSql, const JetTranslation& t, const QList<Value>* params,
                                  long long* affected, KeptStatement* known)
{
    if (t.kind != JetStatementKind::Query && t.kind != JetStatementKind::Command) {
        if (m_readOnly)
            Raise(err::ReadOnly);
        JetDdl::execute(m_db, jetSql, t.kind);
        return Recordset();
    }

    KeptStatement& kept = prepare(jetSql, t, known);
    sqlite3_stmt* stmt = kept.stmt;
    BoundTexts texts;
    StatementUse use(stmt);
    if (params)
        bindAll(stmt, *params, jetSql, &texts);
    else if (sqlite3_bind_parameter_count(stmt) > 0)
        Raise(err::TooFewParameters, jetSql);

    if (sqlite3_column_count(stmt) > 0) {
        auto data = std::make_shared<RecordsetData>();
        data->source = jetSql;
        if (params)
            data->params = *params;
        data->connection = weak_from_this();
        data->load(stmt, kept.columns);
        return Recordset(std::move(data));
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            RaiseSqlite(m_db, rc, jetSql);
    }
    if (affected)
        *affected = sqlite3_changes64(m_db);
    return Recordset();
}

void ConnectionImpl::requery(RecordsetData& data)
{
    ensureOpen();
    const JetTranslation t = translate(data.source);
    whileBusyAsk(true, [&] {
        KeptStatement& kept = prepare(data.source, t);
        BoundTexts texts;
        StatementUse use(kept.stmt);
        bindAll(kept.stmt, data.params, data.source, &texts);
        data.load(kept.stmt, kept.columns);
    });
}

sqlite3_stmt* ConnectionImpl::own(Own which)
{
    static constexpr const char* kSql[] = {"PRAGMA data_version", "PRAGMA schema_version", "BEGIN", "BEGIN IMMEDIATE",
                                           "COMMIT", "ROLLBACK"};
    sqlite3_stmt*& st = m_own[std::size_t(which)];
    if (!st) {
        const char* sql = kSql[std::size_t(which)];
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK)
            RaiseSqlite(m_db, rc, QString::fromLatin1(sql));
    }
    return st;
}

std::array<qint64, 3> ConnectionImpl::changeStamp()
{
    ensureOpen();
    std::array<qint64, 3> stamp{qint64(sqlite3_total_changes64(m_db)), 0, 0};
    // Plain pragmas, not their table functions, which prepare the pragma
    // anew on every run.
    const auto read = [this](Own which) {
        sqlite3_stmt* st = own(which);
        StatementUse use(st);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            RaiseSqlite(m_db, rc, QString::fromUtf8(sqlite3_sql(st)));
        return qint64(sqlite3_column_int64(st, 0));
    };
    whileBusyAsk(true, [&] {
        stamp[1] = read(Own::DataVersion);
        stamp[2] = read(Own::SchemaVersion);
    });
    return stamp;
}

bool ConnectionImpl::beginRead()
{
    // A deferred BEGIN takes no lock: the first read does, and the failures
    // of reading (a busy file included) stay with the statements, which
    // handle them as before.
    if (!m_db || !sqlite3_get_autocommit(m_db))
        return false;
    sqlite3_stmt* st = own(Own::Begin);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

void ConnectionImpl::endRead()
{
    // A failed statement may have ended it already; it wrote nothing, so
    // ending it only drops the lock.
    if (!m_db || sqlite3_get_autocommit(m_db))
        return;
    sqlite3_stmt* commit = own(Own::Commit);
    const int rc = sqlite3_step(commit);
    sqlite3_reset(commit);
    if (rc != SQLITE_DONE) {
        sqlite3_stmt* rollback = own(Own::Rollback);
        sqlite3_step(rollback);
        sqlite3_reset(rollback);
    }
}

void ConnectionImpl::execTransactionStatement(int level, Step step)
{
    sqlite3_stmt* st = nullptr;
    if (level == 1) {
        switch (step) {
        case Step::Open: st = own(m_readOnly ? Own::Begin : Own::BeginImmediate); break;
        case Step::Release: st = own(Own::Commit); break;
        case Step::RollbackTo: st = own(Own::Rollback); break;
        }
    } else {
        const std::size_t slot = std::size_t(level - 2) * 3 + std::size_t(step);
        if (slot >= m_savepoints.size())
            m_savepoints.resize(slot + 1, nullptr);
        sqlite3_stmt*& kept = m_savepoints[slot];
        if (!kept) {
            static constexpr const char* kVerbs[] = {"SAVEPOINT", "RELEASE", "ROLLBACK TO"};
            const QByteArray sql =
                QByteArray(kVerbs[std::size_t(step)]) + " duz_nivel_" + QByteArray::number(level);
            const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &kept,
                                              nullptr);
            if (rc != SQLITE_OK)
                RaiseSqlite(m_db, rc, QString::fromLatin1(sql));
        }
        st = kept;
    }
    const int rc = sqlite3_step(st);
    // The reset keeps a failure's code and message on the handle.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        RaiseSqlite(m_db, rc);
}

int ConnectionImpl::beginTrans()
{
    ensureOpen();
    if (m_level > 0 && sqlite3_get_autocommit(m_db)) {
        m_level = 0; // the engine ended the transaction itself after a failure
        m_changes.Reset();
    }
    if (m_level == 0)
        whileBusyAsk(m_readOnly, [this] {
            execTransactionStatement(1, Step::Open);
        });
    else
        execTransactionStatement(m_level + 1, Step::Open);
    m_changes.Enter();
    return ++m_level;
}

void ConnectionImpl::commitTrans()
{
    ensureOpen();
    if (m_level == 0)
        Raise(err::NoTransaction);
    if (sqlite3_get_autocommit(m_db)) {
        m_level = 0;
        m_changes.Reset();
        Raise(err::NoTransaction);
    }
    if (m_level == 1)
        whileBusyAsk(m_readOnly, [this] { execTransactionStatement(1, Step::Release); }, true);
    else
        execTransactionStatement(m_level, Step::Release);
    --m_level;
    // Last: a listener told of the outermost commit finds no level left.
    m_changes.Leave(true);
}

void ConnectionImpl::rollbackTrans()
{
    ensureOpen();
    if (m_level == 0)
        Raise(err::NoTransaction);
    if (sqlite3_get_autocommit(m_db)) {
        m_level = 0;
        m_changes.Reset();
        return;
    }
    if (m_level == 1) {
        execTransactionStatement(1, Step::RollbackTo);
    } else {
        execTransactionStatement(m_level, Step::RollbackTo);
        execTransactionStatement(m_level, Step::Release);
    }
    --m_level;
    m_changes.Leave(false);
}

} // namespace db
