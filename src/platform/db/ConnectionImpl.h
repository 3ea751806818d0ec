#pragma once

#include "platform/db/ChangeNotifier.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringEncoder>
#include <QStringList>
#include <QVarLengthArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class ExaminedDatabase;

// The state behind a Connection. Recordsets hold a weak reference to it for
// Requery, so it lives in a shared_ptr.
class ConnectionImpl : public std::enable_shared_from_this<ConnectionImpl> {
public:
    ~ConnectionImpl();

    // `examined`, when it holds a handle open on the file to open for
    // writing, is used instead of opening the file again.
    void open(const QString& connectionString, bool readOnly, ExaminedDatabase* examined = nullptr);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* db() const { return m_db; }

    // Runs Jet SQL; params == nullptr means nothing is bound.
    Recordset run(const QString& jetSql, const QList<Value>* params, long long* affected);
    // A query's rows as values, read at once (Connection::QueryRows).
    RowBlock rows(const QString& jetSql, const QList<Value>& params);
    void requery(RecordsetData& data);

    int beginTrans();
    void commitTrans();
    void rollbackTrans();
    int level() const { return m_level; }
    std::array<qint64, 3> changeStamp();
    qint64 ownRowChanges(const QStringList& tables);
    // A read transaction over several statements (ReadTransaction): begun
    // only outside any transaction, then true; its statements kept prepared.
    bool beginRead();
    void endRead();
    ChangeNotifier& changes() { return m_changes; }

    // A query on a statement of its own, never kept, translated and bound:
    // the statement of a ResultStream.
    sqlite3_stmt* prepareOwn(const QString& jetSql, const QList<Value>& params);
    // A command on a statement of its own, translated, nothing bound: the
    // statement of a BulkInsert, which keeps its bindings from row to row.
    sqlite3_stmt* prepareOwnCommand(const QString& jetSql);
    // Writes `text` from `start` as every bound text is written (its UTF-8,
    // a lone surrogate as '?' as toUtf8 writes it, then a NUL; room for
    // QStringEncoder::requiredSpace(size) + 1) and binds it at `at` without
    // a copy: the caller keeps those bytes until the statement is reset or
    // the parameter bound again. Returns where the next text may start.
    static char* bindText(sqlite3_stmt* stmt, int at, QStringEncoder& utf8, const QString& text, char* start);
    // Binds `v` at `at` as every bound value is bound, unless it is a text,
    // which each caller writes its own way (bindText); whether it bound it.
    static bool bindUnlessText(sqlite3_stmt* stmt, int at, const Value& v);
    // Runs work that may find the file locked by another workstation; see
    // BusyRetry. Work that writes (`reading` false) is refused on a file
    // found damaged, and a failure in which SQLite finds the file damaged
    // goes through raiseIfDamageFound.
    void whileBusyAsk(bool reading, const std::function<void()>& work, bool committing = false);
    // Called where a failure of this connection's statements is caught: when
    // SQLite found the file damaged, the file is noted as damaged
    // (DamagedDatabases), this handle writes nothing more, and the damage is
    // raised (RaiseDamaged); otherwise nothing, and the caller rethrows.
    void raiseIfDamageFound();

    ConnectionString properties; // what was set or given last
    QString reportedString;      // while open

private:
    void ensureOpen() const;
    void checkOpened(sqlite3* db, const QString& path);
    // A statement kept prepared for its Jet text, with what its runs share.
    struct KeptStatement {
        JetStatementKind kind = JetStatementKind::Query;
        sqlite3_stmt* stmt = nullptr;
        RecordsetData::KeptColumns columns;
    };

    // The translation of a text, or only its kind when its statement is
    // kept (then given in *kept when asked for).
    JetTranslation translate(const QString& jetSql, KeptStatement** kept = nullptr);
    Recordset runOnce(const QString& jetSql, const JetTranslation& t, const QList<Value>* params, long long* affected,
                      KeptStatement* known);
    KeptStatement& prepare(const QString& jetSql, const JetTranslation& t, KeptStatement* known = nullptr);
    // One statement of SQLite SQL; errors name `jetSql`.
    sqlite3_stmt* prepareOne(const std::string& sql, unsigned flags, const QString& jetSql);
    // The UTF-8 of the texts bound, one after another, alive until the
    // statement is reset (none: SQLite copies them). On the stack for the
    // usual row: no allocation per text.
    using BoundTexts = QVarLengthArray<char, 2048>;
    void bindAll(sqlite3_stmt* stmt, const QList<Value>& params, const QString& jetSql, BoundTexts* texts);
    void clearCache();

    sqlite3* m_db = nullptr;
    QString m_file;
    // The file as DamagedDatabases knows it.
    QString m_damageKey;
    // The file the handle opened (DamagedDatabases::Identity): another may
    // take its name while it is open.
    QString m_identity;
    void refuseIfDamaged(bool askFolder);
    // The files attached to this handle, by schema name.
    QList<QPair<QString, QString>> attachedFiles() const;
    // The handle's files in which SQLite found the damage just met.
    QStringList damagedFiles();
    bool m_readOnly = false;
    int m_level = 0;
    // Kept statements last run, by the address of their text's characters:
    // a caller that passes the very string it passed before (a text kept in
    // a static or a member) finds it without hashing the text again. The
    // entry holds a copy of that string, which keeps its characters alive
    // and unchanged, so while the entry lives the address stands for that
    // text alone. The caller's string, not the cache's key: a fill made
    // again builds its statement's text anew, equal to the key but
    // elsewhere, and was hashed at every row.
    struct Recent {
        QString text;
        KeptStatement* kept = nullptr;
    };
    // Any entry may hold any text (a page runs a handful of statements, which
    // must not push each other out by the chance of their addresses); the
    // oldest one makes room.
    std::array<Recent, 8> m_recent{};
    std::size_t m_nextRecent = 0;
    KeptStatement* recent(const QString& jetSql) const;
    void remember(const QString& jetSql, KeptStatement* kept);
    // By Jet text, so that running a kept statement needs no translation.
    std::unordered_map<QString, KeptStatement> m_cache;
    // Statements of the layer's own, prepared once: a short read runs them
    // every time, and preparing costs about as much as running them.
    enum class Own { DataVersion, SchemaVersion, Begin, BeginImmediate, Commit, Rollback, Count };
    sqlite3_stmt* own(Own which);
    std::array<sqlite3_stmt*, std::size_t(Own::Count)> m_own{};
    // Runs a transaction statement, prepared once per connection: a store
    // opens and releases a savepoint for every row it writes, and preparing
    // one cost more than the row's insert. Level 1 is the transaction
    // itself (the statements above); a deeper level is a savepoint, whose
    // SAVEPOINT, RELEASE and ROLLBACK TO are kept by level.
    enum class Step { Open, Release, RollbackTo };
    void execTransactionStatement(int level, Step step);
    std::vector<sqlite3_stmt*> m_savepoints;
    // Follows m_level: announcements wait for the outermost commit.
    ChangeNotifier m_changes;
    // The tables whose rows are counted as this connection writes them
    // (ownRowChanges), by SQLite's pre-update hook, set once the first is
    // watched. Unlike the update hook it sees every row of a DELETE without
    // WHERE: while it is set, SQLite deletes such rows one by one instead
    // of emptying the table at once.
    struct Watched {
        std::string name;
        qint64 rows = 0;
    };
    std::vector<Watched> m_watched;
    void watchHooks();
    static void onRowChange(void* self, sqlite3* db, int op, const char* database, const char* table,
                            long long key1, long long key2);
};

} // namespace db
