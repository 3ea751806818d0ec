/*
 * Checks file-level operations of the database layer against a temporary password-protected
 * database: counters kept past deleted rows and their reset, compaction to a copy or in place,
 * copying an open database, and setting, changing and removing the password. SetUp leaves both
 * tables' counters at 5, Nodo empty and Campo holding keys 1 to 3, so each test can tell a kept
 * counter from a restarted one. Failures are checked by the error number thrown, and refused
 * operations by comparing each file's Huella before and after and by listing the folder.
 */
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/db/Counters.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/Transaction.h"
#include "support/Huella.h"

#include <QDir>

namespace {

using testsupport::ErrorNumberOf;

class FilesTest : public testsupport::TempDatabaseTest {
protected:
    // Every test here works on the fixture's file Duzediv.mdb, which is protected by the password
    // clave.
    FilesTest() : TempDatabaseTest(QStringLiteral("Duzediv.mdb"), QStringLiteral("clave")) {}

    void SetUp() override
    {
        // The index on Nodo lets CompactInPlaceKeepsDataIndexesAndPassword check that indexes
        // survive compaction.
        exec({"CREATE TABLE Nodo (IDNodo COUNTER PRIMARY KEY, Nombre NVARCHAR(30))",
              "CREATE TABLE Campo (IDCampo COUNTER PRIMARY KEY, Nombre NVARCHAR(30))", "CREATE INDEX iNombre ON Nodo (Nombre)"});
        // The inserts and deletes run inside one transaction, and nothing is kept until the Commit
        // at the end.
        db::Transaction batch(con);
        // Five rows in each table move both COUNTER columns up to 5.
        for (int i = 0; i < 5; ++i)
            exec({"INSERT INTO Nodo (Nombre) VALUES ('n')", "INSERT INTO Campo (Nombre) VALUES ('c')"});
        // Both DELETE spellings are accepted. Nodo ends empty, and Campo keeps IDCampo 1 to 3, so
        // the highest kept key is 3 while the counter stays at 5.
        exec({"DELETE * FROM Nodo", "DELETE FROM Campo WHERE IDCampo > 3"});
        batch.Commit();
    }

    // QString::arg with two arguments fills %1 and %2 in one pass. The password goes in unquoted,
    // so a password holding ';' or quotes needs the quoted form built in
    // CompactionKeepsAPasswordHoldingSeparators.
    QString cs(const QString& file, const QString& pw) const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=%2").arg(file, pw);
    }

    // Each call adds a row and moves the table's counter, so a second call on the same table gives
    // the next number.
    qint64 nextId(db::Connection& c, const char* table)
    {
        c.Execute(QStringLiteral("INSERT INTO %1 (Nombre) VALUES ('nuevo')").arg(QString::fromUtf8(table)));
        return c.LastInsertId();
    }

    // Hidden files are listed too, so any leftover file beside the database shows up. QDir sorts
    // by name by default, which fixes the order the tests expect.
    QStringList folderEntries() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(FilesTest, CountersGoOnUntilTheDatabaseIsCompacted)
{
    // The counters stay at 5 after the rows were deleted, so both tables give 6.
    EXPECT_EQ(nextId(con, "Nodo"), 6);
    EXPECT_EQ(nextId(con, "Campo"), 6);
}

TEST_F(FilesTest, StoredCounterAndItsResetForOneTable)
{
    // Table names match without regard to case, as "nodo" and "NODO" show.
    EXPECT_EQ(db::StoredCounter(con, QStringLiteral("nodo")), 5); // kept past the emptied rows
    EXPECT_EQ(db::StoredCounter(con, QStringLiteral("Campo")), 5);
    // An unknown table gives 0 rather than an error.
    EXPECT_EQ(db::StoredCounter(con, QStringLiteral("NoExiste")), 0);

    db::ResetCounter(con, QStringLiteral("NODO"));
    EXPECT_EQ(db::StoredCounter(con, QStringLiteral("Nodo")), 0);
    EXPECT_EQ(nextId(con, "Nodo"), 1);
    // ResetCounter touches only the named table's counter.
    EXPECT_EQ(nextId(con, "Campo"), 6) << "other tables keep theirs";

    // A file that never had a counter has nothing to read or reset.
    db::Connection plain;
    const QString other = filePath(QStringLiteral("Otra.mdb"));
    // A newly created file opened with an empty password. Its table has no COUNTER column.
    db::CreateDatabase(other);
    plain.Open(cs(other, QString()));
    plain.Execute(QStringLiteral("CREATE TABLE T (Nombre NVARCHAR(10))"));
    EXPECT_EQ(db::StoredCounter(plain, QStringLiteral("T")), 0);
    EXPECT_NO_THROW(db::ResetCounter(plain, QStringLiteral("T")));
}

TEST_F(FilesTest, CompactDatabaseCopiesWithPasswordAndRestartsCounters)
{
    // Each compaction test closes the fixture's connection first, so the source is opened only
    // through the given connection string.
    con.Close();
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    db::CompactDatabase(cs(path(), password()), cs(dest, password()));
    db::Connection copy;
    // With the same password in both strings, the copy is protected by it, and opening it without
    // one fails with the same number as a wrong password.
    EXPECT_EQ(ErrorNumberOf([&] { copy.Open(cs(dest, QString())); }), 3031);
    copy.Open(cs(dest, password()));
    EXPECT_EQ(nextId(copy, "Nodo"), 1);  // emptied table starts again
    // Compaction sets each counter one above the highest key still present: Nodo has none, so 1;
    // Campo's highest is 3, so 4.
    EXPECT_EQ(nextId(copy, "Campo"), 4); // one above the highest key kept
    // The 3 rows kept plus the one nextId just added give 4.
    EXPECT_EQ(copy.Execute(QStringLiteral("SELECT COUNT(*) FROM Campo")).Fields()[0].Value().toInt64(), 4);
}

TEST_F(FilesTest, CompactDatabaseRefusesAnExistingDestinationAndTouchesNeither)
{
    con.Close();
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    db::CreateDatabase(dest);
    // Huella of the source and of the existing destination are taken before the call, so the
    // comparisons below show the refusal wrote to neither file.
    const QByteArray sourceBefore = testsupport::Huella(path());
    const QByteArray destBefore = testsupport::Huella(dest);
    EXPECT_EQ(ErrorNumberOf([&] { db::CompactDatabase(cs(path(), password()), cs(dest, password())); }), 3204);
    EXPECT_EQ(testsupport::Huella(path()), sourceBefore);
    EXPECT_EQ(testsupport::Huella(dest), destBefore);
    // No temporary or partial file is left beside the two.
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("Copia.mdb"), QStringLiteral("Duzediv.mdb")}));
}

TEST_F(FilesTest, CompactDatabaseWithWrongPasswordMakesNoFile)
{
    con.Close();
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    EXPECT_EQ(ErrorNumberOf([&] { db::CompactDatabase(cs(path(), QStringLiteral("mala")), cs(dest, QStringLiteral("mala"))); }), 3031);
    // Falta.mdb was never created, so the source is missing. The number differs from the
    // wrong-password case.
    EXPECT_EQ(ErrorNumberOf([&] { db::CompactDatabase(cs(filePath(QStringLiteral("Falta.mdb")), password()), cs(dest, password())); }), 3024);
    // Neither failure leaves a Copia.mdb behind.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Duzediv.mdb")});
}

TEST_F(FilesTest, CompactDatabaseTakesTheDestinationPassword)
{
    con.Close();
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    // The copy takes the password from the destination string, not the source's.
    db::CompactDatabase(cs(path(), password()), cs(dest, QStringLiteral("nueva")));
    db::Connection copy;
    copy.Open(cs(dest, QStringLiteral("nueva")));
    EXPECT_EQ(copy.State(), db::ObjectState::Open);

    // An empty destination password leaves the copy unprotected.
    const QString open = filePath(QStringLiteral("Abierta.mdb"));
    db::CompactDatabase(cs(path(), password()), cs(open, QString()));
    EXPECT_FALSE(db::HasDatabasePassword(open));
}

TEST_F(FilesTest, CompactInPlaceKeepsDataIndexesAndPassword)
{
    con.Close();
    // Compacting in place leaves only the one file in the folder.
    db::CompactInPlace(cs(path(), password()));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Duzediv.mdb")});
    db::Connection again;
    EXPECT_EQ(ErrorNumberOf([&] { again.Open(cs(path(), QString())); }), 3031);
    again.Open(cs(path(), password()));
    // The counter restarts in the compacted file just as it does in a copy.
    EXPECT_EQ(nextId(again, "Nodo"), 1);
    // The index created as iNombre on Nodo is stored under the name Nodo_iNombre, and it is still
    // there after compaction.
    EXPECT_EQ(again.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Nodo_iNombre'")).Fields()[0].Value().toInt64(), 1);
}

TEST_F(FilesTest, CompactionKeepsAPasswordHoldingSeparators)
{
    // A password may hold ";" or quotes: the copy must reopen the source with it intact.
    const QString odd = QStringLiteral("a;b\"c'd");
    // The password is set through the live connection before it is closed.
    db::SetDatabasePassword(con, odd);
    con.Close();
    // Quoted form of the password: wrapped in double quotes, with its inner double quote doubled,
    // so a;b"c'd becomes "a;b""c'd".
    const QString quoted = QStringLiteral("\"a;b\"\"c'd\"");
    const auto oddCs = [&](const QString& file) {
        return QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2").arg(file, quoted);
    };
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    // The source and the copy are both opened from strings without a Provider part.
    db::CompactDatabase(oddCs(path()), oddCs(dest));
    db::CompactInPlace(oddCs(path()));
    for (const QString& file : {path(), dest}) {
        db::Connection again;
        again.Open(oddCs(file));
        EXPECT_EQ(again.State(), db::ObjectState::Open) << file.toStdString();
    }
    // And a closed file protected by it can still have it changed.
    db::SetDatabasePassword(path(), odd, QString());
    EXPECT_FALSE(db::HasDatabasePassword(path()));
}

TEST_F(FilesTest, CompactInPlaceWithWrongPasswordLeavesTheFile)
{
    con.Close();
    const QByteArray before = testsupport::Huella(path());
    // Nothing is written and no file is added when the source cannot be opened.
    EXPECT_EQ(ErrorNumberOf([&] { db::CompactInPlace(cs(path(), QStringLiteral("mala"))); }), 3031);
    EXPECT_EQ(testsupport::Huella(path()), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Duzediv.mdb")});
}

TEST_F(FilesTest, CopyOfAnOpenDatabase)
{
    const QString dest = filePath(QStringLiteral("Copia.mdb"));
    // The copy is made while con stays open and keeps the source's password.
    db::CopyOpenDatabase(con, dest);
    db::Connection copy;
    copy.Open(cs(dest, password()));
    EXPECT_EQ(copy.Execute(QStringLiteral("SELECT COUNT(*) FROM Campo")).Fields()[0].Value().toInt64(), 3);
    // A second copy to the same path is refused with the same number as an existing destination or
    // an existing file in CreateDatabase.
    EXPECT_EQ(ErrorNumberOf([&] { db::CopyOpenDatabase(con, dest); }), 3204);
}

TEST_F(FilesTest, PasswordCanBeChangedAndRemoved)
{
    db::SetDatabasePassword(con, QStringLiteral("otra"));
    con.Close();
    EXPECT_TRUE(db::HasDatabasePassword(path()));
    db::Connection c;
    // After the change, the old password fails both when opening and when changing the password of
    // the closed file.
    EXPECT_EQ(ErrorNumberOf([&] { c.Open(cs(path(), password())); }), 3031);
    EXPECT_EQ(ErrorNumberOf([&] { db::SetDatabasePassword(path(), password(), QString()); }), 3031);
    db::SetDatabasePassword(path(), QStringLiteral("otra"), QString());
    EXPECT_FALSE(db::HasDatabasePassword(path()));
    c.Open(cs(path(), QString()));
    EXPECT_EQ(c.State(), db::ObjectState::Open);
}

TEST_F(FilesTest, CreateDatabaseRefusesAnExistingFile)
{
    EXPECT_EQ(ErrorNumberOf([&] { db::CreateDatabase(path()); }), 3204);
}

} // namespace
