// A commit cut short while SQLite wrote its pages into the file (a process
// killed, a computer without power): the journal lies whole beside a file
// that may be shorter than its header says. Every way the layer reads or
// judges a file has SQLite undo that commit first, and only then judges it:
// the file is sound and holds the data of before. A journal is never played
// into a file it does not belong to.

#include "support/ErrorNumber.h"
#include "support/Huella.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"
#include "support/TempDatabase.h"

#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

namespace muerte = testsupport::muerte_al_escribir;
using testsupport::Huella;

class InterruptedCommitTest : public testsupport::TempDatabaseTest {
protected:
    InterruptedCommitTest() : TempDatabaseTest(QStringLiteral("Duzediv.mdb"), QStringLiteral("clave")) {}

    void SetUp() override
    {
        exec({"CREATE TABLE Nota (IDNota COUNTER PRIMARY KEY, Texto NVARCHAR(200))",
              "INSERT INTO Nota (Texto) VALUES ('antes')"});
    }

    // A child writes 2,000 notes in one commit and is killed at its
    // `matarEn`-th write into the file (0: it commits); answers how many
    // writes the commit made.
    int Escribir(int matarEn)
    {
        const QString cadena = connectionString();
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                muerte::Instalar();
                db::Connection propia;
                propia.Open(cadena);
                muerte::ArmarAlConfirmar(propia.handle(), matarEn);
                db::Transaction t(propia);
                for (int n = 0; n < 2000; ++n)
                    propia.Exec(QStringLiteral("INSERT INTO Nota (Texto) VALUES (?)"),
                                {QStringLiteral("Una nota escrita en el cambio cortado, número %1").arg(n)});
                t.Commit();
                enviar(QByteArray::number(muerte::Escrituras()));
            },
            60);
        EXPECT_EQ(hijo.senal, matarEn == 0 ? 0 : SIGKILL) << hijo.errores.toStdString();
        return hijo.salida.toInt();
    }

    qint64 Notas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Nota")).toInt64(); }
};

// Killed at the first, second, middle and last write of the commit: the
// file is judged sound once SQLite has undone the commit, and holds the one
// note of before.
TEST_F(InterruptedCommitTest, TheFileIsJudgedOnlyOnceSQLiteHasUndoneTheCommit)
{
    const QByteArray antes = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const int total = Escribir(0);
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antes) == antes.size());
    }
    ASSERT_GT(total, 20);
    int cortadas = 0;
    for (const int punto : muerte::Puntos(total)) {
        SCOPED_TRACE(punto);
        Escribir(punto);
        ASSERT_TRUE(QFile::exists(db::JournalOf(path())));
        cortadas += muerte::CabeceraPasaDelArchivo(path()) ? 1 : 0;

        EXPECT_EQ(db::ExamineDatabaseFile(path()), db::DatabaseFileProblem::None);
        EXPECT_FALSE(QFile::exists(db::JournalOf(path())));
        EXPECT_EQ(Notas(), 1);
    }
    EXPECT_GE(cortadas, 3);
}

// Every way in that reads a closed file undoes the commit first: a
// connection opened to read only, the checks of a closed file, the copy of
// a backup (SQLite cannot undo a commit on a read-only handle, and used to
// say the file was damaged or read-only).
TEST_F(InterruptedCommitTest, EveryWayOfReadingAFileUndoesTheCommitFirst)
{
    const QString copia = filePath(QStringLiteral("copia.mdb"));
    const std::pair<const char*, std::function<void()>> lecturas[] = {
        {"read-only connection",
         [&] {
             db::Connection lectura;
             lectura.Open(connectionString(), true);
             EXPECT_EQ(lectura.Execute(QStringLiteral("SELECT COUNT(*) FROM Nota")).value(0).toInt64(), 1);
         }},
        {"integrity check", [&] { EXPECT_EQ(db::FileIntegrityProblem(path()), QString()); }},
        {"quick check", [&] { EXPECT_EQ(db::QuickCheckProblem(path()), QString()); }},
        {"snapshot",
         [&] {
             QFile::remove(copia);
             db::SnapshotDatabase(path(), copia);
             EXPECT_EQ(db::QuickCheckProblem(copia), QString());
         }},
        {"backup",
         [&] {
             QFile::remove(copia);
             db::BackupDatabase(connectionString(), copia);
         }},
    };
    for (const auto& [nombre, leer] : lecturas) {
        SCOPED_TRACE(nombre);
        Escribir(10);
        ASSERT_TRUE(QFile::exists(db::JournalOf(path())));
        leer();
        EXPECT_FALSE(QFile::exists(db::JournalOf(path())));
        EXPECT_EQ(Notas(), 1);
    }
}

// A program killed before its commit reached the file leaves a journal it
// never synced (header zeroed): it holds nothing, SQLite never plays it nor
// removes it, and it goes at the next look, the start's examination (which
// keeps its handle for writing) too. A live program's journal, zeroed too
// until its first sync, stays: that program holds the write lock.
TEST_F(InterruptedCommitTest, AJournalNeverFinishedGoesAndALiveOneStays)
{
    const QString cadena = connectionString();
    const std::pair<const char*, std::function<void(const QString&)>> miradas[] = {
        {"SettleInterruptedCommit", [](const QString& ruta) { db::SettleInterruptedCommit(ruta); }},
        {"ExamineDatabaseFile",
         [](const QString& ruta) {
             db::ExaminedDatabase abierta;
             EXPECT_EQ(db::ExamineDatabaseFile(ruta, nullptr, &abierta), db::DatabaseFileProblem::None);
         }},
    };
    for (const auto& [nombre, mirar] : miradas) {
        SCOPED_TRACE(nombre);
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre&) {
                db::Connection propia;
                propia.Open(cadena);
                propia.BeginTrans();
                for (int n = 0; n < 200; ++n)
                    propia.Exec(QStringLiteral("INSERT INTO Nota (Texto) VALUES (?)"), {QString(150, QLatin1Char('n'))});
                ::raise(SIGKILL);
            },
            60);
        ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
        const QByteArray antes = Huella(path());
        ASSERT_TRUE(QFile::exists(db::JournalOf(path())));
        ASSERT_FALSE(db::JournalHoldsCommit(path()));

        mirar(path());

        EXPECT_FALSE(QFile::exists(db::JournalOf(path())));
        EXPECT_EQ(Huella(path()), antes);
        EXPECT_EQ(Notas(), 1);
    }

    db::Connection viva;
    viva.Open(cadena);
    viva.BeginTrans();
    viva.Exec(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('viva')"));
    ASSERT_TRUE(QFile::exists(db::JournalOf(path())));
    db::SettleInterruptedCommit(path());
    EXPECT_TRUE(QFile::exists(db::JournalOf(path()))) << "the live program's";
    viva.CommitTrans();
    EXPECT_EQ(Notas(), 2);
}

// A journal that needs undoing in a folder that may not be written: the file
// is not called damaged, and reading it says why it cannot be read and what
// to do; nothing is written.
TEST_F(InterruptedCommitTest, ACommitThatCannotBeUndoneIsNoDamage)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any folder";
    Escribir(10);
    const QByteArray archivo = Huella(path());
    const QByteArray diario = Huella(db::JournalOf(path()));
    ASSERT_TRUE(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(db::ExamineDatabaseFile(path()), db::DatabaseFileProblem::None);
    db::Connection lectura;
    try {
        lectura.Open(connectionString(), true);
        ADD_FAILURE() << "opened";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), db::err::NoWriteAccess);
        EXPECT_TRUE(error.description().contains(QStringLiteral("tienen a medias un cambio que no se terminó de guardar")))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(folder())) << error.description().toStdString();
    }
    EXPECT_EQ(Huella(path()), archivo);
    EXPECT_EQ(Huella(db::JournalOf(path())), diario);

    ASSERT_TRUE(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(Notas(), 1);
}

// A journal beside a file of Microsoft Access (the data link's name reused
// after a database of this program was there): the file is told as Access's
// without SQLite opening it, and nothing is played into it.
TEST_F(InterruptedCommitTest, AJournalIsNeverPlayedIntoAnAccessFile)
{
    Escribir(10);
    const QString access = filePath(QStringLiteral("Access.mdb"));
    {
        QFile f(access);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\x01\0\0Standard Jet DB\0", 20) + QByteArray(4076, '\x11'));
    }
    ASSERT_TRUE(QFile::copy(db::JournalOf(path()), db::JournalOf(access)));
    const QByteArray antes = Huella(access);

    EXPECT_EQ(db::ExamineDatabaseFile(access), db::DatabaseFileProblem::Jet);
    db::SettleInterruptedCommit(access);

    EXPECT_EQ(Huella(access), antes);
    EXPECT_TRUE(QFile::exists(db::JournalOf(access)));
}

} // namespace
