// The handle an examination judged a file on opens the connection that
// follows, so that a start reads each database's schema once; only a sound
// file opened for writing is kept, and only for the file it is open on.

#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"

#include <QFile>

#include <sqlite3.h>

namespace {

using testsupport::ErrorNumberOf;

class ExaminedDatabaseTest : public testsupport::TempDatabaseTest {
protected:
    ExaminedDatabaseTest() : TempDatabaseTest(QStringLiteral("Duzediv.mdb"), QStringLiteral("clave")) {}

    void SetUp() override
    {
        exec({"CREATE TABLE Nota (IDNota COUNTER PRIMARY KEY, Texto NVARCHAR(200))",
              "INSERT INTO Nota (Texto) VALUES ('guardada')"});
        con.Close();
    }

    void Escribir(const QString& nombre, const QByteArray& bytes)
    {
        QFile archivo(filePath(nombre));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
    }
};

TEST_F(ExaminedDatabaseTest, TheConnectionTakesTheHandleASoundFileWasJudgedOn)
{
    std::optional<bool> conPassword;
    db::ExaminedDatabase examinada;
    ASSERT_EQ(db::ExamineDatabaseFile(path(), &conPassword, &examinada), db::DatabaseFileProblem::None);
    EXPECT_EQ(conPassword, true);
    EXPECT_EQ(examinada.file(), path());
    sqlite3* const handle = examinada.handle();
    ASSERT_NE(handle, nullptr);

    db::Connection conexion;
    conexion.Open(connectionString(), std::move(examinada));
    EXPECT_EQ(conexion.handle(), handle);
    EXPECT_EQ(conexion.Query(QStringLiteral("SELECT Texto FROM Nota"), {}).value(QStringLiteral("Texto")).toString(),
              "guardada");
    conexion.Exec(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('nueva')"));
    EXPECT_EQ(conexion.Query(QStringLiteral("SELECT COUNT(*) AS n FROM Nota"), {}).value(QStringLiteral("n")).toInt64(),
              2);
}

// A kept handle spares no check of the opening: a wrong password is still
// refused, and the handle closed.
TEST_F(ExaminedDatabaseTest, TheOpeningStillChecksThePassword)
{
    db::ExaminedDatabase examinada;
    ASSERT_EQ(db::ExamineDatabaseFile(path(), nullptr, &examinada), db::DatabaseFileProblem::None);
    db::Connection conexion;
    EXPECT_EQ(ErrorNumberOf([&] { conexion.Open(connectionString(QStringLiteral("otra")), std::move(examinada)); }),
              db::err::InvalidPassword);
    EXPECT_FALSE(conexion.isOpen());
}

// Opened read-only, or on another file, the connection opens its own
// handle; the kept one is closed.
TEST_F(ExaminedDatabaseTest, AHandleOfAnotherFileOrForReadingIsNotTaken)
{
    testsupport::TempDatabase otra(QStringLiteral("Contabilidad.mdb"), QStringLiteral("clave"));
    otra.con.Close();
    const struct {
        const char* caso;
        QString cadena;
    } casos[] = {
        {"otro archivo", otra.connectionString()},
        {"solo lectura", connectionString() + QStringLiteral(";Mode=Read")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::ExaminedDatabase examinada;
        ASSERT_EQ(db::ExamineDatabaseFile(path(), nullptr, &examinada), db::DatabaseFileProblem::None);
        sqlite3* const handle = examinada.handle();
        db::Connection conexion;
        conexion.Open(c.cadena, std::move(examinada));
        EXPECT_NE(conexion.handle(), handle);
        EXPECT_TRUE(conexion.isOpen());
    }
}

// Nothing is kept of a file that is not sound, and a handle kept before is
// closed by the next examination.
TEST_F(ExaminedDatabaseTest, NothingIsKeptOfAFileThatIsNotSound)
{
    Escribir(QStringLiteral("vacia.mdb"), {});
    Escribir(QStringLiteral("danada.mdb"), QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x'));
    Escribir(QStringLiteral("access.mdb"), QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2028, '\0'));
    {
        sqlite3* ajena = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(filePath(QStringLiteral("ajena.db"))).constData(), &ajena),
                  SQLITE_OK);
        sqlite3_exec(ajena, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
        sqlite3_close(ajena);
    }
    const struct {
        const char* archivo;
        db::DatabaseFileProblem problema;
    } casos[] = {
        {"vacia.mdb", db::DatabaseFileProblem::Empty},
        {"danada.mdb", db::DatabaseFileProblem::Damaged},
        {"access.mdb", db::DatabaseFileProblem::Jet},
        {"ajena.db", db::DatabaseFileProblem::Foreign},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        db::ExaminedDatabase examinada;
        ASSERT_EQ(db::ExamineDatabaseFile(path(), nullptr, &examinada), db::DatabaseFileProblem::None);
        EXPECT_EQ(db::ExamineDatabaseFile(filePath(QString::fromLatin1(c.archivo)), nullptr, &examinada), c.problema);
        EXPECT_EQ(examinada.handle(), nullptr);
        EXPECT_TRUE(examinada.file().isEmpty());
    }
}

} // namespace
