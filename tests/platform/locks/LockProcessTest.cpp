// Locks between separate programs: each helper process is another
// workstation using the same data folder.
#include "LockTestFolder.h"
#include "LocksHelperProcess.h"

#include "platform/db/Connection.h"
#include "platform/locks/LockSession.h"
#include "platform/locks/cUtilidadesBD.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSysInfo>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The helper answers "resultado N" with what lngEfectuarBloqueos returned; these tests read 0 as
// granted and 1 as refused.
const QString Granted = QStringLiteral("resultado 0");
const QString Refused = QStringLiteral("resultado 1");

class LockProcessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Closes every lock session this process opened, such as the one
    // LiveProcessesAreTheRunningWorkstations opens, so none is left open for the next test.
    void TearDown() override { PVAPI::LockSession::CloseAll(); }

    // A helper that has opened the folder and the data file.
    std::unique_ptr<LocksHelperProcess> workstation()
    {
        // Each helper gets "iniciar" before "datos", so the lock folder is set up before the data
        // connection opens. Declarations such as "claves" and "registro" need that connection.
        // EXPECT rather than ASSERT still returns the helper when a step fails, and the failing
        // answer is reported.
        auto helper = std::make_unique<LocksHelperProcess>();
        EXPECT_EQ(helper->send("iniciar " + folder.path()), Ok);
        EXPECT_EQ(helper->send("datos " + folder.dataFile()), Ok);
        return helper;
    }

    // Sends each declaration in order and stops at the first answer that is not "ok", returning
    // it, so an error text shows up in the comparison instead of a "resultado". With no failure it
    // returns the answer to "tomar".
    QString take(LocksHelperProcess& helper, const QStringList& declarations)
    {
        for (const QString& declaration : declarations) {
            const QString answer = helper.send(declaration);
            if (answer != Ok)
                return answer;
        }
        return helper.send("tomar");
    }

    bool exclusiveHere()
    {
        // The connection is never opened; only the data file's path is checked for exclusive
        // access.
        db::Connection none;
        return PVAPI::cUtilidadesBD().blnComprobarAccesoExclusivo(folder.dataFile(), none);
    }

    // Only for a folder this process holds no session in: closing a file
    // descriptor drops every POSIX lock SQLite holds on that file here.
    QByteArray lockDatabaseDigest() const
    {
        QFile file(folder.lockDatabase());
        // An unreadable or missing lock file gives an empty digest. TestOnlyTakeChangesNothing
        // asserts that the digest is not empty, so two missing files cannot compare equal.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    LockTestFolder folder;
};

// The "registro" fields are table, key, partial flag (1 is partial) and the SELECT that checks the
// record exists. The two strings differ only in that flag.
const QString Company1Partial =
    QStringLiteral("registro Empresa 1 1 SELECT IDEmpresa FROM Empresa WHERE IDEmpresa=1");
const QString Company1 =
    QStringLiteral("registro Empresa 1 0 SELECT IDEmpresa FROM Empresa WHERE IDEmpresa=1");

// A whole-table lock on Padron blocks a key lock on one of its records. After the holder releases,
// the roles reverse.
TEST_F(LockProcessTest, ConflictingTakeIsRefusedUntilTheHolderReleases)
{
    auto a = workstation();
    auto b = workstation();
    ASSERT_EQ(take(*a, {"tabla Padron"}), Granted);
    EXPECT_EQ(take(*b, {"claves Padron SELECT IDPadron FROM Padron WHERE IDPadron=2"}), Refused);
    EXPECT_EQ(a->send("liberar"), Ok);
    EXPECT_EQ(take(*b, {"claves Padron SELECT IDPadron FROM Padron WHERE IDPadron=2"}), Granted);
    EXPECT_EQ(take(*a, {"tabla Padron"}), Refused);
    EXPECT_TRUE(a->quit());
    EXPECT_TRUE(b->quit());
}

// Two partial locks on the same record are both granted, while a total lock on that record or on
// its whole table is refused until every partial holder has released.
TEST_F(LockProcessTest, PartialLocksCoexistAndExcludeTotalOnes)
{
    auto a = workstation();
    auto b = workstation();
    auto c = workstation();
    ASSERT_EQ(take(*a, {Company1Partial}), Granted);
    EXPECT_EQ(take(*b, {Company1Partial}), Granted);
    EXPECT_EQ(take(*c, {Company1}), Refused);
    EXPECT_EQ(take(*c, {"tabla Empresa"}), Refused);
    EXPECT_EQ(a->send("liberar"), Ok);
    EXPECT_EQ(take(*c, {Company1}), Refused) << "b still holds its partial lock";
    EXPECT_EQ(b->send("liberar"), Ok);
    EXPECT_EQ(take(*c, {Company1}), Granted);
    EXPECT_EQ(take(*a, {Company1Partial}), Refused);
}

// After a kill with no release, the entry lock and the table and record locks are gone for the
// other workstation, which then also finds the data file exclusive.
TEST_F(LockProcessTest, KilledHolderLeavesNothingBehind)
{
    auto a = workstation();
    auto b = workstation();
    ASSERT_EQ(take(*a, {"tabla Padron", Company1}), Granted);
    ASSERT_EQ(a->send("entrada"), Ok);
    ASSERT_EQ(b->send("hayentrada"), "si");
    ASSERT_EQ(take(*b, {"tabla Padron"}), Refused);

    a->kill();
    EXPECT_EQ(b->send("hayentrada"), "no");
    EXPECT_EQ(take(*b, {"tabla Padron", Company1}), Granted);
    EXPECT_EQ(b->send("exclusivo " + folder.dataFile()), "si");
}

// "hayentrada" answers "no" for the holder's own entry lock, so it only reports other
// workstations.
TEST_F(LockProcessTest, EntryLockIsSeenElsewhereUntilReleased)
{
    auto importer = workstation();
    auto starter = workstation();
    ASSERT_EQ(starter->send("hayentrada"), "no");
    ASSERT_EQ(importer->send("entrada"), Ok);
    EXPECT_EQ(starter->send("hayentrada"), "si");
    EXPECT_EQ(importer->send("hayentrada"), "no") << "the holder is not another workstation";
    EXPECT_EQ(importer->send("liberar"), Ok);
    EXPECT_EQ(starter->send("hayentrada"), "no");
    EXPECT_EQ(importer->send("entrada"), Ok);
    EXPECT_TRUE(importer->quit());
    EXPECT_EQ(starter->send("hayentrada"), "no") << "a program that ended keeps no entry lock";
}

TEST_F(LockProcessTest, ExclusiveAccessOnlyWhileNoOtherProgramLives)
{
    // No helper runs yet, so this process alone has the folder and the data file open.
    EXPECT_TRUE(exclusiveHere());
    auto other = workstation();
    EXPECT_FALSE(exclusiveHere());
    EXPECT_TRUE(other->quit());
    EXPECT_TRUE(exclusiveHere());

    auto crashed = workstation();
    EXPECT_FALSE(exclusiveHere());
    crashed->kill();
    EXPECT_TRUE(exclusiveHere());
}

// Each running program on the folder is named by its computer and process,
// this one too; a killed one is no longer among them.
TEST_F(LockProcessTest, LiveProcessesAreTheRunningWorkstations)
{
    // ForFolder opens a session in this process, which is why this process is always listed. Each
    // entry pairs a host name with a process id.
    const auto session = PVAPI::LockSession::ForFolder(folder.path());
    const QPair<QString, qint64> here{QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
    EXPECT_EQ(session->liveProcesses(), (QList<QPair<QString, qint64>>{here}));
    auto other = workstation();
    const auto both = session->liveProcesses();
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both.contains(here));
    other->kill();
    EXPECT_EQ(session->liveProcesses(), (QList<QPair<QString, qint64>>{here}));
}

TEST_F(LockProcessTest, TestOnlyTakeChangesNothing)
{
    // This process opens no session on the folder here, as lockDatabaseDigest requires.
    auto tester = workstation();
    auto holder = workstation();
    ASSERT_EQ(tester->send("tabla Padron"), Ok);
    const QByteArray before = lockDatabaseDigest();
    ASSERT_FALSE(before.isEmpty());
    // "probar" reports what "tomar" would give but leaves the lock file byte for byte unchanged.
    EXPECT_EQ(tester->send("probar"), Granted);
    EXPECT_EQ(lockDatabaseDigest(), before);
    EXPECT_EQ(take(*holder, {"tabla Padron"}), Granted) << "the test took the lock";

    const QByteArray held = lockDatabaseDigest();
    // A refused test also leaves the file unchanged. The declared table lock stays with the
    // tester, so its later "tomar" is granted.
    EXPECT_EQ(tester->send("probar"), Refused);
    EXPECT_EQ(lockDatabaseDigest(), held);
    EXPECT_EQ(holder->send("liberar"), Ok);
    EXPECT_EQ(tester->send("tomar"), Granted) << "the declaration did not survive the test";
}

} // namespace
