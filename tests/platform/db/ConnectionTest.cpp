/*
 * Tests db::Connection on a temporary database with the password "clave", whose fixture creates
 * table T for each test. The cases cover the connection string it reports and reopens from, the
 * password check at open, and the stored salt and hash. They also cover read-only opening, the
 * error numbers that open and engine failures become, the refusal of a second statement, bound
 * texts with NULs or lone surrogates, and the statements the connection keeps. The rest cover
 * nested transactions, the change stamp and the per-table count of written rows. An expected
 * number of 0 marks a call that must not throw.
 */
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/ResultStream.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <functional>
#include <sqlite3.h>

namespace {

using testsupport::ErrorNumberOf;

class ConnectionTest : public testsupport::TempDatabaseTest {
protected:
    ConnectionTest() : TempDatabaseTest(QStringLiteral("Duzediv.mdb"), QStringLiteral("clave")) {}

    void SetUp() override
    {
        exec({"CREATE TABLE T (ID COUNTER PRIMARY KEY, Nombre NVARCHAR(50))"});
    }
};

TEST_F(ConnectionTest, ReportsStateConnectionStringAndDataSource)
{
    EXPECT_EQ(con.State(), db::ObjectState::Open);
    EXPECT_EQ(con.Property(QStringLiteral("data source")), path());
    const QString cs = con.ConnectionString();
    EXPECT_TRUE(cs.startsWith(QLatin1String("Provider=Microsoft.Jet.OLEDB.4.0;"))) << cs.toStdString();
    EXPECT_TRUE(cs.contains(QStringLiteral("Data Source=%1;").arg(path()))) << cs.toStdString();
    EXPECT_TRUE(cs.contains(QLatin1String("Jet OLEDB:Database Password=clave"))) << cs.toStdString();
    EXPECT_TRUE(con.PropertyNames().contains(QStringLiteral("Data Source")));
    con.Close();
    EXPECT_EQ(con.State(), db::ObjectState::Closed);
    // After Close, any statement gives 3709.
    EXPECT_EQ(ErrorNumberOf([&] { con.Execute(QStringLiteral("SELECT 1")); }), 3709);
}

TEST_F(ConnectionTest, ReportedStringReopensTheSameDatabase)
{
    // The reported string carries both the data source and the password, so a new connection opens
    // from it alone.
    const QString cs = con.ConnectionString();
    con.Close();
    db::Connection again;
    again.Open(cs);
    EXPECT_EQ(again.State(), db::ObjectState::Open);
}

TEST_F(ConnectionTest, PasswordIsCheckedAtOpen)
{
    con.Close();
    // The check is exact: a change of case ("CLAVE") and an empty password are refused like a
    // wrong one, all with 3031.
    const std::pair<QString, long> cases[] = {
        {QStringLiteral("clave"), 0},
        {QStringLiteral("otra"), 3031},
        {QString(), 3031},
        {QStringLiteral("CLAVE"), 3031},
    };
    for (const auto& [pw, expected] : cases) {
        db::Connection c;
        EXPECT_EQ(ErrorNumberOf([&] { c.Open(connectionString(pw)); }), expected) << pw.toStdString();
    }
}

// Files already written keep opening, and files written now open in earlier
// builds: the stored hash is SHA-256 of salt and UTF-8 text, then 4,096
// rounds over the previous hash and the salt.
TEST_F(ConnectionTest, TheStoredHashKeepsItsForm)
{
    // Builds the expected hash in the test itself. It takes one SHA-256 of the salt followed by
    // the UTF-8 password, then 4096 rounds, each over the 32-byte previous digest followed by the
    // salt. With a 16-byte salt, each round hashes 48 bytes.
    const auto referencia = [](const QByteArray& sal, const QString& clave) {
        QByteArray h = QCryptographicHash::hash(sal + clave.toUtf8(), QCryptographicHash::Sha256);
        for (int i = 0; i < 4096; ++i)
            h = QCryptographicHash::hash(h + sal, QCryptographicHash::Sha256);
        return h;
    };
    // The second password has ñ and €, so the password must be hashed as UTF-8, with multi-byte
    // characters.
    for (const QString& clave : {QStringLiteral("clave"), QStringLiteral("Contraseña con ñ y €")}) {
        db::SetDatabasePassword(con, clave);
        sqlite3_stmt* st = nullptr;
        // The row is read straight from SQLite, so the check is on what the file holds.
        ASSERT_EQ(sqlite3_prepare_v2(con.handle(), "SELECT sal, huella FROM __duz_clave", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto columna = [st](int i) {
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        };
        const QByteArray sal = columna(0);
        EXPECT_EQ(sal.size(), 16);
        EXPECT_EQ(columna(1), referencia(sal, clave)) << clave.toStdString();
        sqlite3_finalize(st);
    }
}

// A password once found right is not hashed again while the file keeps
// it; changing the file's password (a new salt and hash) makes it be
// checked afresh, with the old one refused.
TEST_F(ConnectionTest, APasswordFoundRightIsCheckedAgainOnceTheFileChangesIt)
{
    con.Close();
    // Traced through the steps: "clave" opens twice and "otra" fails. After the change to "nueva",
    // "clave" fails and "nueva" opens. After the change back, "nueva" fails and "clave" opens.
    const struct {
        const char* nueva; // the file's password set before the openings, or nullptr
        const char* abre;
        long esperado;
    } pasos[] = {
        {nullptr, "clave", 0}, {nullptr, "clave", 0}, {nullptr, "otra", 3031},
        {"nueva", "clave", 3031}, {nullptr, "nueva", 0}, {"clave", "nueva", 3031}, {nullptr, "clave", 0},
    };
    QString actual = QStringLiteral("clave");
    for (const auto& p : pasos) {
        if (p.nueva) {
            // The path overload takes the current password and the new one, so actual follows what
            // the file holds.
            db::SetDatabasePassword(path(), actual, QString::fromUtf8(p.nueva));
            actual = QString::fromUtf8(p.nueva);
        }
        db::Connection c;
        EXPECT_EQ(ErrorNumberOf([&] { c.Open(connectionString(QString::fromUtf8(p.abre))); }), p.esperado)
            << p.abre << " con la contraseña " << actual.toStdString();
    }
}

TEST_F(ConnectionTest, DatabaseWithoutPasswordOpensWithOrWithoutOne)
{
    const QString plain = filePath(QStringLiteral("Informes.mdb"));
    // The file is created without a password, so both an empty password and any other one are
    // accepted. The string also names no provider.
    db::CreateDatabase(plain);
    for (const char* pw : {"", "cualquiera"}) {
        db::Connection c;
        EXPECT_EQ(ErrorNumberOf([&] { c.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2").arg(plain, QString::fromUtf8(pw))); }), 0);
    }
}

TEST_F(ConnectionTest, OpensFromPropertiesReadOnly)
{
    db::Connection c;
    c.setProperty(QStringLiteral("Data Source"), path());
    c.setProperty(QStringLiteral("Jet OLEDB:Database Password"), QStringLiteral("clave"));
    // An empty string opens from the properties set before, and true opens read-only. Reads work,
    // while inserts and schema changes give 3027.
    c.Open(QString(), true);
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM T")).Fields()[0].Value().toInt64(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { c.Execute(QStringLiteral("INSERT INTO T (Nombre) VALUES ('x')")); }), 3027);
    EXPECT_EQ(ErrorNumberOf([&] { c.Execute(QStringLiteral("DROP TABLE T")); }), 3027);

    db::Connection m;
    // Adding ";Mode=Read" to the string gives the same refusal.
    m.Open(connectionString() + QStringLiteral(";Mode=Read"));
    EXPECT_EQ(ErrorNumberOf([&] { m.Execute(QStringLiteral("DELETE FROM T")); }), 3027);
}

TEST_F(ConnectionTest, OpenFailuresCarryJetNumbers)
{
    db::Connection c;
    EXPECT_EQ(ErrorNumberOf([&] { c.Open(QStringLiteral("Data Source=%1").arg(filePath(QStringLiteral("No.mdb")))); }), 3024);
    const QString junk = filePath(QStringLiteral("Basura.mdb"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make the file exist, so the open must fail on its content (3343) rather
    // than on its absence (3024). The connection stays Closed after the failure.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(ErrorNumberOf([&] { c.Open(QStringLiteral("Data Source=%1").arg(junk)); }), 3343);
    EXPECT_EQ(c.State(), db::ObjectState::Closed);
}

TEST_F(ConnectionTest, FileNameMatchesWithoutRegardToCase)
{
    db::Connection c;
    // The file was created as Duzediv.mdb, and it must open under the upper-case name too.
    c.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=clave").arg(filePath(QStringLiteral("DUZEDIV.MDB"))));
    EXPECT_EQ(c.State(), db::ObjectState::Open);
}

TEST_F(ConnectionTest, JournalStaysRollbackMode)
{
    EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
}

TEST_F(ConnectionTest, RefusesASecondStatement)
{
    exec({"INSERT INTO T (Nombre) VALUES ('a')"});
    // The last text also ends in a semicolon. Each is refused with 3142, and a count of 1
    // afterwards shows that neither part of any text ran.
    const char* texts[] = {"DELETE FROM T; DROP TABLE T", "SELECT 1; SELECT 2", "DELETE FROM T;DELETE FROM T;"};
    for (const char* sql : texts)
        EXPECT_EQ(ErrorNumberOf([&] { con.Execute(QString::fromUtf8(sql)); }), 3142) << sql;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T").toInt64(), 1);
}

TEST_F(ConnectionTest, CommandsReturnClosedRecordsetAndRowsAffected)
{
    exec({"INSERT INTO T (Nombre) VALUES ('a')", "INSERT INTO T (Nombre) VALUES ('b')"});
    long long affected = -1;
    // The out-parameter gets the 2 updated rows. The returned Recordset is closed, so EOF_ on it
    // gives 3704.
    db::Recordset rs = con.Execute(QStringLiteral("UPDATE T SET Nombre = 'c'"), &affected);
    EXPECT_EQ(rs.State(), db::ObjectState::Closed);
    EXPECT_EQ(affected, 2);
    EXPECT_EQ(ErrorNumberOf([&] { rs.EOF_(); }), 3704);
}

TEST_F(ConnectionTest, BoundParametersCarryUserTextUnchanged)
{
    // The text has quotes, brackets, & and the wildcards % and _. Because it is bound rather than
    // spliced into the SQL, it matches itself in the WHERE clause.
    const QString nasty = QStringLiteral("O'Neil \"el [raro]\" & %_ ñ");
    EXPECT_EQ(con.Exec(QStringLiteral("INSERT INTO T (Nombre) VALUES (?)"), {nasty}), 1);
    const long long id = con.LastInsertId();
    EXPECT_EQ(id, 1);
    db::Recordset rs = con.Query(QStringLiteral("SELECT Nombre FROM T WHERE ID = ? AND Nombre = ?"), {id, nasty});
    ASSERT_FALSE(rs.EOF_());
    // The field is looked up as "nombre" for the column Nombre, so field names match without
    // regard to case.
    EXPECT_EQ(rs[QStringLiteral("nombre")].Value().toString(), nasty);
    // Too few parameters, or none at all through Execute, gives 3061.
    EXPECT_EQ(ErrorNumberOf([&] { con.Query(QStringLiteral("SELECT * FROM T WHERE ID = ?"), {}); }), 3061);
    EXPECT_EQ(ErrorNumberOf([&] { con.Execute(QStringLiteral("SELECT * FROM T WHERE ID = ?")); }), 3061);
}

// Texts bound together share one buffer: each comes back whole, one past
// the buffer's room on the stack too. A statement is found again by the
// address of its text only while it is kept.
TEST_F(ConnectionTest, BoundTextsAndKeptStatementsStayApart)
{
    // Each ñ takes two UTF-8 bytes, so this value is bound as 6000 bytes.
    const QString largo = QString(3000, QChar(u'ñ'));
    // A lone surrogate is bound as toUtf8 writes it, a '?'.
    const QString suelto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QList<db::Value> valores = {QStringLiteral("ábc"), largo, db::Value(), 7, QString(), suelto,
                                      QStringLiteral("z")};
    const QString sql = QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ? FROM T");
    db::Recordset rs = con.Query(sql, valores);
    // T is still empty, so the first run only prepares and binds. The insert then gives one row to
    // read the values back from.
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(con.Exec(QStringLiteral("INSERT INTO T (Nombre) VALUES (?)"), {QStringLiteral("uno")}), 1);
    rs = con.Query(sql, valores);
    ASSERT_FALSE(rs.EOF_());
    for (int i = 0; i < valores.size(); ++i)
        EXPECT_EQ(rs.value(i).toString(), QString::fromUtf8(valores[i].toString().toUtf8())) << i;
    EXPECT_EQ(rs.value(5).toString(), QStringLiteral("a?b"));

    // The caller's text outlives its kept statement: run again once every
    // kept statement was dropped, it is prepared anew.
    const QString concatenar = QStringLiteral("SELECT Nombre & ? FROM T");
    // The same text object runs in each round, both while a statement is kept for it and after
    // every kept statement was dropped.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(con.Query(concatenar, {QString::number(vuelta)}).value(0).toString(),
                      QStringLiteral("uno%1").arg(vuelta));
        // More texts than the connection keeps: every kept one is dropped.
        for (int otro = 0; otro < 130; ++otro)
            con.Query(QStringLiteral("SELECT Nombre & '-%1' FROM T").arg(otro), {});
    }
}

// A statement's text built anew for every run (a fill made again) is run
// by the statement kept for it; texts of one length built and freed in
// turn, each perhaps where the last one was, each run their own.
TEST_F(ConnectionTest, TextsBuiltAnewRunTheirOwnStatements)
{
    EXPECT_EQ(con.Exec(QStringLiteral("INSERT INTO T (Nombre) VALUES (?)"), {QStringLiteral("uno")}), 1);
    for (int vez = 0; vez < 40; ++vez) {
        // sql and otra are built anew with equal contents on each pass, and their storage may be
        // reused on the next pass. vez % 10 changes the digit, so vez 11 must give "1uno" even
        // where the text of vez 10 once lay.
        const QString sql = QStringLiteral("SELECT '%1' & Nombre FROM T").arg(vez % 10);
        EXPECT_EQ(con.QueryRows(sql, {})(0, 0).toString(), QStringLiteral("%1uno").arg(vez % 10)) << vez;
        const QString otra = QStringLiteral("SELECT '%1' & Nombre FROM T").arg(vez % 10);
        EXPECT_EQ(con.Query(otra, {}).value(0).toString(), QStringLiteral("%1uno").arg(vez % 10)) << vez;
    }
}

// A bound text is stored whole, a NUL inside it too, and so Jet's
// functions take it; SQLite's length() and the column's width count it up
// to its first NUL. In a statement and in a stream alike.
TEST_F(ConnectionTest, BoundTextsWithANulInsideStayWhole)
{
    exec({"CREATE TABLE C (ID COUNTER PRIMARY KEY, Corto NVARCHAR(5), Largo MEMO)"});
    const QString nul(QChar(0));
    struct Caso {
        QString texto;
        bool cabe; // in Corto (5 letters)
        qint64 letras; // Len(), and SQLite's length()
    };
    // "ab", NUL, "cdefgh" fits the 5-wide column and counts 2 letters, because both stop at the
    // first NUL. "abcdef" followed by NUL counts 6 and is refused. A lone NUL counts 0.
    const Caso casos[] = {
        {QString(), true, 0},
        {QStringLiteral("ñandú"), true, 5},
        {QStringLiteral("ñandús"), false, 6},
        {QStringLiteral("ab") + nul + QStringLiteral("cdefgh"), true, 2},
        {QStringLiteral("abcdef") + nul, false, 6},
        {nul, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const qint64 antes = con.RowsChanged();
        EXPECT_EQ(ErrorNumberOf([&] {
                      con.Exec(QStringLiteral("INSERT INTO C (Corto, Largo) VALUES (?, ?)"), {c.texto, c.texto});
                  }),
                  c.cabe ? 0 : 3163);
        // The change in the count shows that a refused insert stores no row.
        EXPECT_EQ(con.RowsChanged() - antes, c.cabe ? 1 : 0);
        con.Exec(QStringLiteral("DELETE FROM C"));
        con.Exec(QStringLiteral("INSERT INTO C (Largo) VALUES (?)"), {c.texto});
        const db::RowBlock leido = con.QueryRows(
            QStringLiteral("SELECT Largo, Largo = ?, length(?), Trim(?) & '|' FROM C"), {c.texto, c.texto, c.texto});
        ASSERT_EQ(leido.RecordCount(), 1);
        EXPECT_EQ(leido(0, 0).toString(), c.texto);
        EXPECT_TRUE(leido(1, 0).toBool());
        EXPECT_EQ(leido(2, 0).toInt64(), c.letras);
        EXPECT_EQ(leido(3, 0).toString(), c.texto + u'|');
        // Repeats the equality through a ResultStream, whose next(1) returns the one row holding
        // the count.
        db::ResultStream flujo(con, QStringLiteral("SELECT COUNT(*) FROM C WHERE Largo = ?"), {c.texto});
        EXPECT_EQ(flujo.next(1)(0, 0).toInt64(), 1);
        con.Exec(QStringLiteral("DELETE FROM C"));
    }
}

TEST_F(ConnectionTest, EngineFailuresCarryJetNumbers)
{
    // The row with ID 1 is what makes the third case a repeated key.
    exec({"INSERT INTO T (ID, Nombre) VALUES (1, 'a')"});
    // Missing table 3078, missing column 3061, repeated key 3022, bad syntax 3075, unknown
    // function 3085.
    const std::pair<const char*, long> cases[] = {
        {"SELECT * FROM NoExiste", 3078},
        {"SELECT NoExiste FROM T", 3061},
        {"INSERT INTO T (ID, Nombre) VALUES (1, 'b')", 3022},
        {"SELECT FROM WHERE", 3075},
        {"SELECT NoExiste(1) FROM T", 3085},
    };
    for (const auto& [sql, number] : cases)
        EXPECT_EQ(ErrorNumberOf([&] { con.Execute(QString::fromUtf8(sql)); }), number) << sql;
}

TEST_F(ConnectionTest, TransactionsNestAsInAdo)
{
    EXPECT_FALSE(con.InTransaction());
    // BeginTrans returns the new level. Rolling back level 2 discards only "interior", and the
    // commit at level 1 keeps "exterior".
    EXPECT_EQ(con.BeginTrans(), 1);
    exec({"INSERT INTO T (Nombre) VALUES ('exterior')"});
    EXPECT_EQ(con.BeginTrans(), 2);
    exec({"INSERT INTO T (Nombre) VALUES ('interior')"});
    con.RollbackTrans();
    EXPECT_EQ(con.TransactionLevel(), 1);
    con.CommitTrans();
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM T")), QStringList{QStringLiteral("exterior")});
    // With no transaction open, both commit and rollback give 3034.
    EXPECT_EQ(ErrorNumberOf([&] { con.CommitTrans(); }), 3034);
    EXPECT_EQ(ErrorNumberOf([&] { con.RollbackTrans(); }), 3034);
}

TEST_F(ConnectionTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        // Leaving the scope without Commit rolls the insert back.
        db::Transaction t(con);
        exec({"INSERT INTO T (Nombre) VALUES ('perdido')"});
    }
    {
        db::Transaction t(con);
        exec({"INSERT INTO T (Nombre) VALUES ('guardado')"});
        t.Commit();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM T")), QStringList{QStringLiteral("guardado")});
    EXPECT_FALSE(con.InTransaction());
}

TEST_F(ConnectionTest, SecondConnectionSeesCommittedChanges)
{
    db::Connection other;
    other.Open(connectionString());
    exec({"INSERT INTO T (Nombre) VALUES ('a')"});
    // The other connection was opened before the insert and still sees it, because the insert
    // outside a transaction is committed at once.
    EXPECT_EQ(other.Execute(QStringLiteral("SELECT COUNT(*) FROM T")).Fields()[0].Value().toInt64(), 1);
}

// The stamp stays while nothing changes, and moves with this connection's
// writes, another connection's commits and a change of the schema.
TEST_F(ConnectionTest, ChangeStampMovesWithEveryKindOfChange)
{
    db::Connection other;
    other.Open(connectionString());
    const auto stamp = con.ChangeStamp();
    con.Execute(QStringLiteral("SELECT COUNT(*) FROM T"));
    // A read does not move the stamp.
    EXPECT_EQ(con.ChangeStamp(), stamp);
    struct Caso {
        const char* que;
        std::function<void()> cambio;
    };
    const Caso casos[] = {
        {"own write", [&] { exec({"INSERT INTO T (Nombre) VALUES ('a')"}); }},
        {"other's commit", [&] { other.Execute(QStringLiteral("INSERT INTO T (Nombre) VALUES ('b')")); }},
        {"schema", [&] { other.Execute(QStringLiteral("CREATE INDEX IX_Nombre ON T (Nombre)")); }},
    };
    for (const Caso& c : casos) {
        const auto antes = con.ChangeStamp();
        c.cambio();
        EXPECT_NE(con.ChangeStamp(), antes) << c.que;
    }
    const auto antes = con.ChangeStamp();
    other.Execute(QStringLiteral("CREATE INDEX IX_ID ON T (ID)"));
    // The stamp is indexable. For a second index created by the other connection, only its element
    // 2 must move.
    EXPECT_NE(con.ChangeStamp()[2], antes[2]);
    con.Close();
    // Asking a closed connection throws.
    EXPECT_ANY_THROW(con.ChangeStamp());
}

// The rows a connection writes to the tables asked about are counted, however
// they are written; writes elsewhere are not.
TEST_F(ConnectionTest, OwnRowChangesCountEveryWriteToTheTablesAskedAbout)
{
    // Runs text directly on the SQLite handle, for SQL written in SQLite's own syntax: a trigger
    // and a table without rowid.
    const auto sql = [&](const char* s) { db::SqliteStatement::exec(con.handle(), QString::fromUtf8(s)); };
    sql("CREATE TABLE U (ID INTEGER PRIMARY KEY, Nombre TEXT UNIQUE)");
    sql("CREATE TABLE Registro (Texto TEXT)");
    sql("CREATE TRIGGER U_Alta AFTER INSERT ON Registro BEGIN INSERT INTO U (Nombre) VALUES (NEW.Texto); END");
    sql("CREATE TABLE Clave (K TEXT PRIMARY KEY) WITHOUT ROWID");
    // The table is asked about as "u", so names match U without regard to case.
    const QStringList tablas{QStringLiteral("u")};
    qint64 antes = con.OwnRowChanges(tablas);
    struct Caso {
        const char* sql;
        bool cuenta;
    };
    // An UPDATE that matches no row and a SELECT do not count. The trigger's insert into U counts,
    // though the statement names Registro. INSERT OR REPLACE of the existing 'b' counts as a
    // write.
    const Caso casos[] = {
        {"INSERT INTO U (Nombre) VALUES ('a')", true},
        {"UPDATE U SET Nombre = 'b'", true},
        {"INSERT INTO T (Nombre) VALUES ('otra tabla')", false},
        {"UPDATE U SET Nombre = 'c' WHERE ID = -1", false},
        {"INSERT INTO Registro VALUES ('por un trigger')", true},
        {"INSERT OR REPLACE INTO U (Nombre) VALUES ('b')", true},
        {"DELETE FROM U", true}, // no WHERE: the table emptied at once otherwise
        {"SELECT COUNT(*) FROM U", false},
    };
    for (const Caso& c : casos) {
        sql(c.sql);
        const qint64 ahora = con.OwnRowChanges(tablas);
        EXPECT_EQ(ahora != antes, c.cuenta) << c.sql;
        antes = ahora;
    }
    // A table without row ids is counted the same way.
    const QStringList clave{QStringLiteral("Clave")};
    const qint64 sinEscribir = con.OwnRowChanges(clave);
    sql("SELECT COUNT(*) FROM Clave");
    // Reading the table without row ids leaves its count alone, and the insert moves it.
    EXPECT_EQ(con.OwnRowChanges(clave), sinEscribir);
    sql("INSERT INTO Clave VALUES ('k')");
    EXPECT_NE(con.OwnRowChanges(clave), sinEscribir);
}

} // namespace
