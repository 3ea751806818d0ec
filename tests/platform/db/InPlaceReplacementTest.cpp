// Compaction in place and the replacement of a live database's contents go
// through SQLite into the live file: another program that has the file open
// keeps writing into the data everyone sees, a program holding a write
// transaction makes the work wait and ask, and the file keeps what makes it
// shared (inode, mode, group, owner). A file marked read-only is refused.

#include "DbLockHelper.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "support/ErrorNumber.h"
#include "support/OtroGrupo.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using db::BusyRetry;
using testsupport::AtributosDe;
using testsupport::scriptedUi;

// What the other program writes: plain numbers, so that it needs none of the
// layer's functions or collation.
constexpr const char* kInsercionAjena = "INSERT INTO Escrito (n) VALUES (7)";

class InPlaceReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BusyRetry::SetTimeoutMs(kShortTimeoutMs);
        // Connections take the wait when they open.
        base.con.Close();
        base.reopen();
        base.exec({"CREATE TABLE Relleno (ID INT, Texto NVARCHAR(255))", "CREATE TABLE Escrito (n INT)"});
        base.con.BeginTrans();
        for (int i = 0; i < 500; ++i)
            base.con.Exec(QStringLiteral("INSERT INTO Relleno VALUES (?, ?)"), {i, QString(200, QLatin1Char('x'))});
        base.con.CommitTrans();
        base.exec({"DELETE FROM Relleno WHERE ID >= 100"});
    }
    void TearDown() override { BusyRetry::SetTimeoutMs(0); }

    qint64 Escritos() { return base.scalar(QStringLiteral("SELECT Count(*) FROM Escrito")).toInt64(); }
    qint64 Tamano() const { return QFileInfo(base.path()).size(); }

    testsupport::TempDatabase base{QStringLiteral("Duzediv.mdb"), QStringLiteral("clave")};
    DbLockHelper otro;
};

TEST_F(InPlaceReplacementTest, CompactionKeepsTheFileAndAnotherProgramsLaterWrite)
{
    const bool compartido = testsupport::CompartirPorGrupo(base.path());
    const testsupport::Atributos antes = AtributosDe(base.path());
    const qint64 tamano = Tamano();
    // The other program has the file open and has read it.
    ASSERT_TRUE(otro.open(base.path()));
    ASSERT_EQ(otro.query(QStringLiteral("SELECT Count(*) FROM Escrito")), QStringLiteral("0"));

    db::CompactInPlace(base.con);

    EXPECT_LT(Tamano(), tamano);
    EXPECT_EQ(AtributosDe(base.path()), antes);
    EXPECT_EQ(AtributosDe(base.path()).nodo, antes.nodo);
    // What it writes afterwards goes into the file everyone opens.
    ASSERT_TRUE(otro.execute(QString::fromLatin1(kInsercionAjena)));
    EXPECT_EQ(Escritos(), 1);
    db::Connection otraVez;
    otraVez.Open(base.connectionString());
    EXPECT_EQ(otraVez.Execute(QStringLiteral("SELECT Count(*) FROM Escrito")).value(0).toInt64(), 1);
    EXPECT_EQ(otraVez.Execute(QStringLiteral("SELECT Count(*) FROM Relleno")).value(0).toInt64(), 100);
    if (!compartido)
        GTEST_SKIP() << "mode and group checked only as this file's own (no second group on this machine)";
}

// The other program holds its write transaction until the question is
// shown; it commits while the user reads it, and "Reintentar" compacts the
// file with its row in it. "Cancelar" compacts nothing, and the row the other
// program commits later is kept too.
TEST_F(InPlaceReplacementTest, AWriterHoldingItsTransactionMakesTheCompactionWaitAndAsk)
{
    for (const int respuesta : {ui::vbRetry, ui::vbCancel}) {
        ASSERT_TRUE(otro.open(base.path()));
        ASSERT_TRUE(otro.execute(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(otro.execute(QString::fromLatin1(kInsercionAjena)));
        const qint64 escritos = Escritos();
        const qint64 tamano = Tamano();
        scriptedUi().queueAnswer(respuesta, [&] {
            if (respuesta == ui::vbRetry) {
                EXPECT_TRUE(otro.execute(QStringLiteral("COMMIT")));
            }
        });

        const long error = testsupport::ErrorNumberOf([&] { db::CompactInPlace(base.con); });

        EXPECT_EQ(scriptedUi().lastMessage().text, BusyRetry::QuestionText(base.path(), BusyRetry::Operation::Write));
        if (respuesta == ui::vbRetry) {
            EXPECT_EQ(error, 0);
            EXPECT_LT(Tamano(), tamano);
        } else {
            EXPECT_EQ(error, db::err::Busy);
            EXPECT_EQ(Tamano(), tamano);
            ASSERT_TRUE(otro.execute(QStringLiteral("COMMIT")));
        }
        EXPECT_EQ(Escritos(), escritos + 1);
        ASSERT_TRUE(otro.release());
        base.exec({"INSERT INTO Relleno VALUES (1, 'x')", "DELETE FROM Relleno WHERE ID = 1 AND Texto = 'x'"});
    }
}

TEST_F(InPlaceReplacementTest, ReplacingTheContentsKeepsTheFileForEveryoneWhoHasItOpen)
{
    testsupport::TempDatabase imagen{QStringLiteral("Imagen.mdb"), QStringLiteral("clave")};
    imagen.exec({"CREATE TABLE Escrito (n INT)", "INSERT INTO Escrito VALUES (1)", "INSERT INTO Escrito VALUES (2)"});
    imagen.con.Close();
    const bool compartido = testsupport::CompartirPorGrupo(base.path());
    const testsupport::Atributos antes = AtributosDe(base.path());
    ASSERT_TRUE(otro.open(base.path()));
    ASSERT_EQ(otro.query(QStringLiteral("SELECT Count(*) FROM Escrito")), QStringLiteral("0"));

    db::ReplaceDatabaseContents(imagen.path(), base.path());

    EXPECT_EQ(AtributosDe(base.path()), antes);
    EXPECT_EQ(AtributosDe(base.path()).nodo, antes.nodo);
    // Both the program's own connection and the other program see the new
    // data, and what the other writes now is in it.
    EXPECT_EQ(Escritos(), 2);
    EXPECT_EQ(otro.query(QStringLiteral("SELECT Count(*) FROM Escrito")), QStringLiteral("2"));
    ASSERT_TRUE(otro.execute(QString::fromLatin1(kInsercionAjena)));
    EXPECT_EQ(Escritos(), 3);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name = 'Relleno'")).toInt64(), 0);
    if (!compartido)
        GTEST_SKIP() << "mode and group checked only as this file's own (no second group on this machine)";
}

// The other program's commit comes before the replacement (the user waited
// for it), or the replacement is given up and the live data stays whole.
TEST_F(InPlaceReplacementTest, AWriterHoldingItsTransactionMakesTheReplacementWaitAndAsk)
{
    testsupport::TempDatabase imagen{QStringLiteral("Imagen.mdb"), QStringLiteral("clave")};
    imagen.exec({"CREATE TABLE Escrito (n INT)", "INSERT INTO Escrito VALUES (1)"});
    imagen.con.Close();
    ASSERT_TRUE(otro.open(base.path()));
    ASSERT_TRUE(otro.execute(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(otro.execute(QString::fromLatin1(kInsercionAjena)));

    scriptedUi().queueAnswer(ui::vbCancel);
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { db::ReplaceDatabaseContents(imagen.path(), base.path()); }),
              db::err::Busy);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Count(*) FROM Relleno")).toInt64(), 100);

    scriptedUi().queueAnswer(ui::vbRetry, [&] { EXPECT_TRUE(otro.execute(QStringLiteral("COMMIT"))); });
    db::ReplaceDatabaseContents(imagen.path(), base.path());
    EXPECT_EQ(scriptedUi().lastMessage().text, BusyRetry::QuestionText(base.path(), BusyRetry::Operation::Write));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Sum(n) FROM Escrito")).toInt64(), 1);
}

// A file nobody may write (the read-only attribute) is refused before
// anything is done, root included; the file stays as it was.
TEST_F(InPlaceReplacementTest, AReadOnlyFileIsRefusedWithTheReadOnlyMessage)
{
    testsupport::TempDatabase imagen{QStringLiteral("Imagen.mdb"), QStringLiteral("clave")};
    imagen.con.Close();
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0444), 0);
    const qint64 tamano = Tamano();
    for (const auto& trabajo : std::initializer_list<std::function<void()>>{
             [&] { db::CompactInPlace(base.con); },
             [&] { db::CompactInPlace(base.connectionString()); },
             [&] { db::ReplaceDatabaseContents(imagen.path(), base.path()); }}) {
        try {
            trabajo();
            ADD_FAILURE() << "a read-only file was written";
        } catch (const vb::VbError& error) {
            EXPECT_EQ(error.number(), db::err::NoWriteAccess);
            EXPECT_TRUE(error.description().contains(QStringLiteral("es de sólo lectura"))) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(base.path()));
        }
    }
    EXPECT_EQ(Tamano(), tamano);
    EXPECT_EQ(AtributosDe(base.path()).modo, mode_t(0444));
    ::chmod(QFile::encodeName(base.path()).constData(), 0644);
}

} // namespace
