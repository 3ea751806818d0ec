// A database SQLite finds damaged while in use, on any statement: the
// connection says so naming the file, writes nothing more into it (nor does
// any other connection on it), and the listener hears of it once; a restore
// that writes a sound image into the file makes it writable again.

#include "platform/db/AttachedDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "support/ErrorNumber.h"
#include "support/Huella.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using testsupport::Huella;

class Oyente : public db::DamageListener {
public:
    void DatabaseDamaged(const QString& file) override { archivos << file; }
    QStringList archivos;
};

using testsupport::FailureOf;

class DamagedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::DamagedDatabases::ForgetAll();
        db::DamagedDatabases::SetListener(&oyente);
        base.exec({"CREATE TABLE Relleno (ID INT, Texto NVARCHAR(255))", "CREATE TABLE Escrito (n INT)"});
        base.con.BeginTrans();
        for (int i = 0; i < 300; ++i)
            base.con.Exec(QStringLiteral("INSERT INTO Relleno VALUES (?, ?)"), {i, QString(200, QLatin1Char('x'))});
        base.con.CommitTrans();
        ASSERT_TRUE(QFile::copy(base.path(), base.filePath(QStringLiteral("sana.mdb"))));
        // A leaf of the table past its root, in the middle of the file,
        // written over with garbage while nobody has it open.
        const qint64 raiz =
            base.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Relleno'")).toInt64();
        const qint64 pagina = base.scalar(QStringLiteral("PRAGMA page_size")).toInt64();
        base.con.Close();
        QFile f(base.path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((raiz + 5 - 1) * pagina));
        f.write(QByteArray(int(pagina), char(0x5A)));
        f.close();
        base.reopen();
    }
    void TearDown() override
    {
        db::DamagedDatabases::RemoveListener(&oyente);
        db::DamagedDatabases::ForgetAll();
    }

    Oyente oyente;
    testsupport::TempDatabase base;
};

TEST_F(DamagedDatabaseTest, LoDanadoSeDiceUnaVezYNadaSeEscribeDespues)
{
    const QByteArray antes = Huella(base.path());
    // The schema and the other table read as before: nothing is known yet.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Escrito")).toInt64(), 0);
    EXPECT_TRUE(oyente.archivos.isEmpty());

    const testsupport::Failure danado = FailureOf([&] { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); });
    EXPECT_EQ(danado.number, 3343);
    EXPECT_TRUE(danado.description.startsWith(QStringLiteral("¡El archivo de datos '%1' está dañado!").arg(base.path())))
        << danado.description.toStdString();
    EXPECT_EQ(oyente.archivos, QStringList{db::DamagedDatabases::Key(base.path())});
    EXPECT_TRUE(db::DamagedDatabases::NoticePending());

    // Every way of writing is refused with the same words, on this
    // connection and on another opened afterwards; reading what is sound goes on.
    db::Connection otra;
    otra.Open(base.connectionString());
    const QList<std::function<void()>> escrituras = {
        [&] { base.con.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (1)")); },
        [&] { base.con.Exec(QStringLiteral("UPDATE Relleno SET ID = ? WHERE ID = 1"), {2}); },
        [&] { base.con.Execute(QStringLiteral("CREATE TABLE Nueva (n INT)")); },
        [&] { base.con.BeginTrans(); },
        [&] { otra.Execute(QStringLiteral("DELETE FROM Escrito")); },
    };
    for (qsizetype i = 0; i < escrituras.size(); ++i)
        EXPECT_EQ(FailureOf(escrituras.at(i)), danado) << i;
    // The layer's own work on the open handle is refused by SQLite itself.
    EXPECT_NE(FailureOf([&] { db::SetDatabasePassword(base.con, QStringLiteral("otra")); }).number, 0);
    EXPECT_EQ(otra.Execute(QStringLiteral("SELECT COUNT(*) FROM Escrito")).value(0).toInt64(), 0);
    EXPECT_EQ(FailureOf([&] { otra.Execute(QStringLiteral("SELECT * FROM Relleno")); }), danado);
    EXPECT_EQ(oyente.archivos.size(), 1);
    otra.Close();
    base.con.Close();
    EXPECT_EQ(Huella(base.path()), antes);

    // A sound image written into the file: it takes writes again.
    db::ReplaceDatabaseContents(base.filePath(QStringLiteral("sana.mdb")), base.path());
    base.reopen();
    base.exec({"INSERT INTO Escrito (n) VALUES (1)"});
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Relleno")).toInt64(), 300);
}

// A listener that comes after the damage was found hears of it at once.
TEST_F(DamagedDatabaseTest, UnOyenteQueLlegaDespuesSabeLoYaEncontrado)
{
    db::DamagedDatabases::RemoveListener(&oyente);
    EXPECT_NE(FailureOf([&] { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); }).number, 0);
    EXPECT_FALSE(db::DamagedDatabases::NoticePending());

    db::DamagedDatabases::SetListener(&oyente);

    EXPECT_EQ(oyente.archivos, QStringList{db::DamagedDatabases::Key(base.path())});
    EXPECT_TRUE(db::DamagedDatabases::NoticePending());
    db::DamagedDatabases::Acknowledge();
    EXPECT_FALSE(db::DamagedDatabases::NoticePending());
}

// Wherever the damage is found (a statement, a statement of another file's
// connection that has it attached, the backup's check of its copy, the
// upgrade's backup, the repair's integrity check), it is noted against the
// damaged file itself, the listener hears of it once, and then no write
// reaches that file on any connection: its own, another one on it, nor one
// that has it attached.
TEST_F(DamagedDatabaseTest, DondeSeEncuentreElDanoNadaEscribeDespuesEnEseArchivo)
{
    const QString contab = base.filePath(QStringLiteral("Contabilidad.mdb"));
    struct Caso {
        const char* donde;
        std::function<void(db::Connection& otra)> encontrar;
    };
    const Caso casos[] = {
        {"una consulta", [&](db::Connection&) { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); }},
        {"una consulta a través de ATTACH",
         [&](db::Connection& otra) {
             const db::AttachedDatabase parroquia(otra, base.con, QStringLiteral("parroquia"));
             otra.Execute(QStringLiteral("SELECT * FROM parroquia.Relleno"));
         }},
        {"la comprobación de la copia de seguridad",
         [&](db::Connection&) { db::SnapshotDatabase(base.path(), base.filePath(QStringLiteral("copia.mdb"))); }},
        {"la copia de la actualización",
         [&](db::Connection&) {
             db::BackupDatabase(base.connectionString(), base.filePath(QStringLiteral("copia2.mdb")));
         }},
        {"la comprobación de integridad",
         [&](db::Connection&) {
             if (!db::ConnectionIntegrityProblem(base.con).isEmpty())
                 db::RaiseDamaged(base.path());
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.donde);
        db::DamagedDatabases::ForgetAll();
        oyente.archivos.clear();
        base.con.Close();
        base.reopen();
        QFile::remove(contab);
        db::CreateDatabase(contab);
        db::Connection otra;
        otra.Open(db::ConnectionString::forFile(contab, {}));
        otra.Execute(QStringLiteral("CREATE TABLE Enlace (n INT)"));
        const QByteArray antes = Huella(base.path());

        const testsupport::Failure hallado = FailureOf([&] { caso.encontrar(otra); });
        EXPECT_EQ(hallado.number, db::err::NotRecognizedFormat);
        EXPECT_TRUE(hallado.description.contains(base.path())) << hallado.description.toStdString();
        EXPECT_EQ(oyente.archivos, QStringList{db::DamagedDatabases::Key(base.path())});

        db::Connection segunda;
        segunda.Open(base.connectionString());
        const QList<std::function<void()>> escrituras = {
            [&] { base.con.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (1)")); },
            [&] { segunda.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (1)")); },
            [&] { segunda.BeginTrans(); },
            [&] {
                const db::AttachedDatabase parroquia(otra, segunda, QStringLiteral("parroquia"));
                otra.BeginTrans();
                otra.Execute(QStringLiteral("INSERT INTO Enlace (n) VALUES (1)"));
                otra.Execute(QStringLiteral("INSERT INTO parroquia.Escrito (n) VALUES (1)"));
                otra.CommitTrans();
            },
        };
        for (qsizetype i = 0; i < escrituras.size(); ++i) {
            const testsupport::Failure negada = FailureOf(escrituras.at(i));
            EXPECT_EQ(negada.number, db::err::NotRecognizedFormat) << i;
            EXPECT_TRUE(negada.description.startsWith(
                QStringLiteral("¡El archivo de datos '%1' está dañado!").arg(base.path())))
                << i << negada.description.toStdString();
        }
        if (otra.TransactionLevel() > 0)
            otra.RollbackTrans();
        // The other file, no longer attached, takes writes as before.
        otra.Execute(QStringLiteral("INSERT INTO Enlace (n) VALUES (2)"));
        EXPECT_EQ(otra.Execute(QStringLiteral("SELECT COUNT(*) FROM Enlace")).value(0).toInt64(), 1);
        EXPECT_EQ(oyente.archivos.size(), 1);
        segunda.Close();
        otra.Close();
        base.con.Close();
        EXPECT_EQ(Huella(base.path()), antes);
    }
    base.reopen();
}

// Damage found by one program is known to every program on the folder: a
// record beside the file, which a program that knows nothing yet (here:
// this process after ForgetAll, as a second workstation would be) finds at
// a write outside a transaction, at a transaction's begin and at its
// commit, and refuses it, telling its listener. A restore written into the
// file removes the record; a record of a file someone replaced by another
// (another inode) is stale and goes.
TEST_F(DamagedDatabaseTest, ElDanoLoSabenTodosLosPuestosDeLaCarpeta)
{
    const QString clave = db::DamagedDatabases::Key(base.path());
    const QString registro = db::DamagedDatabases::RecordPath(clave);
    db::Connection segunda;
    segunda.Open(base.connectionString());
    // The second workstation's write under way when the first finds the damage.
    segunda.BeginTrans();
    segunda.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (1)"));

    EXPECT_NE(FailureOf([&] { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); }).number, 0);
    ASSERT_TRUE(QFileInfo::exists(registro));
    db::DamagedDatabases::ForgetAll();
    oyente.archivos.clear();
    const QByteArray antes = Huella(base.path());

    const QList<std::pair<const char*, std::function<void()>>> escrituras = {
        {"el fin de una transacción", [&] { segunda.CommitTrans(); }},
        {"una escritura suelta", [&] { segunda.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (2)")); }},
        {"el comienzo de una transacción", [&] { segunda.BeginTrans(); }},
    };
    for (const auto& [donde, escribir] : escrituras) {
        SCOPED_TRACE(donde);
        db::DamagedDatabases::ForgetAll();
        const testsupport::Failure negada = FailureOf(escribir);
        EXPECT_EQ(negada.number, db::err::NotRecognizedFormat);
        EXPECT_TRUE(negada.description.startsWith(QStringLiteral("¡El archivo de datos '%1' está dañado!").arg(base.path())));
        EXPECT_EQ(oyente.archivos.value(0), clave);
        EXPECT_TRUE(negada.description.contains(
            QStringLiteral("El daño lo encontró %1.").arg(db::DamagedDatabases::RecordedBy(clave))));
        EXPECT_FALSE(db::DamagedDatabases::RecordedBy(clave).isEmpty());
        oyente.archivos.clear();
        if (segunda.TransactionLevel() > 0)
            segunda.RollbackTrans();
    }
    segunda.Close();
    base.con.Close();
    EXPECT_EQ(Huella(base.path()), antes);

    // The restore writes a sound image into the file: the record goes, and
    // every workstation writes again.
    db::ReplaceDatabaseContents(base.filePath(QStringLiteral("sana.mdb")), base.path());
    EXPECT_FALSE(QFileInfo::exists(registro));
    segunda.Open(base.connectionString());
    segunda.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (3)"));

    // Found again, then the file replaced by hand with a copy: another
    // file, whose writes are not refused, and the stale record goes.
    db::DamagedDatabases::FoundIn(base.path());
    ASSERT_TRUE(QFileInfo::exists(registro));
    segunda.Close();
    db::DamagedDatabases::ForgetAll();
    const QString copia = base.filePath(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(QFile::copy(base.filePath(QStringLiteral("sana.mdb")), copia));
    ASSERT_TRUE(QFile::remove(base.path()));
    ASSERT_TRUE(QFile::rename(copia, base.path()));
    segunda.Open(base.connectionString());
    segunda.Execute(QStringLiteral("INSERT INTO Escrito (n) VALUES (4)"));
    EXPECT_FALSE(QFileInfo::exists(registro));
    segunda.Close();
    base.reopen();
}

// Another workstation restores the damaged file while this one runs (here:
// the file work its restore does, seen from this process). The workstation
// that knew the damage, having met it itself or learnt it from the record,
// writes again once the restore wrote into the very file its handle reads
// (the record gone, the file the same); when the restore set the damaged
// file aside and put the backup under its name, its handle still reads the
// damaged file: every write is refused, saying so and what to do, and
// nothing goes into that file; a connection opened again writes into the
// restored one.
TEST_F(DamagedDatabaseTest, TrasRecuperarOtroPuestoSoloSeEscribeEnElArchivoRecuperado)
{
    const QString clave = db::DamagedDatabases::Key(base.path());
    const QString registro = db::DamagedDatabases::RecordPath(clave);
    const QString sana = base.filePath(QStringLiteral("sana.mdb"));
    const QString danada = base.filePath(QStringLiteral("danada.mdb"));
    base.con.Close();
    ASSERT_TRUE(QFile::copy(base.path(), danada));
    const QString insertar = QStringLiteral("INSERT INTO Escrito (n) VALUES (7)");
    struct Caso {
        const char* nombre;
        bool propio; // this workstation met the damage (else: the record told it)
        bool aparte; // the restore set the damaged file aside
    };
    const Caso casos[] = {
        {"encontrado aquí, escrito en el archivo", true, false},
        {"encontrado aquí, archivo apartado", true, true},
        {"anotado por otro, escrito en el archivo", false, false},
        {"anotado por otro, archivo apartado", false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db::DamagedDatabases::ForgetAll();
        QFile::remove(registro);
        QFile::remove(base.path());
        ASSERT_TRUE(QFile::copy(danada, base.path()));
        base.reopen();
        db::Connection otra;
        otra.Open(base.connectionString());
        db::Connection& este = caso.propio ? base.con : otra;
        EXPECT_EQ(FailureOf([&] { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); }).number,
                  db::err::NotRecognizedFormat);
        ASSERT_TRUE(QFileInfo::exists(registro));
        if (!caso.propio)
            db::DamagedDatabases::ForgetAll();
        EXPECT_EQ(FailureOf([&] { este.Execute(insertar); }).number, db::err::NotRecognizedFormat);

        const QString apartada = base.filePath(QStringLiteral("Apartada.mdb"));
        QFile::remove(apartada);
        if (caso.aparte) {
            // The damaged file kept under another name, the backup's image
            // under the file's name.
            const QString nueva = base.filePath(QStringLiteral("nueva.mdb"));
            ASSERT_TRUE(QFile::copy(sana, nueva));
            ASSERT_TRUE(QFile::rename(base.path(), apartada));
            ASSERT_TRUE(QFile::rename(nueva, base.path()));
        } else {
            // The image written into the file, through the engine.
            sqlite3* origen = nullptr;
            sqlite3* destino = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(sana).constData(), &origen, SQLITE_OPEN_READONLY, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(base.path()).constData(), &destino, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            sqlite3_backup* copia = sqlite3_backup_init(destino, "main", origen, "main");
            ASSERT_TRUE(copia);
            EXPECT_EQ(sqlite3_backup_step(copia, -1), SQLITE_DONE);
            EXPECT_EQ(sqlite3_backup_finish(copia), SQLITE_OK);
            sqlite3_close(destino);
            sqlite3_close(origen);
        }
        QFile::remove(registro);
        const QByteArray apartadaAntes = caso.aparte ? Huella(apartada) : QByteArray();

        if (caso.aparte) {
            for (int vez = 0; vez < 2; ++vez) {
                const testsupport::Failure negada = FailureOf([&] { este.Execute(insertar); });
                EXPECT_EQ(negada.number, db::err::NotRecognizedFormat);
                EXPECT_TRUE(negada.description.startsWith(
                    QStringLiteral("¡El archivo de datos '%1', que estaba dañado, ha sido sustituido por otro")
                        .arg(base.path())))
                    << negada.description.toStdString();
                EXPECT_TRUE(negada.description.contains(QStringLiteral("Cierre el programa y vuelva a abrirlo")));
            }
            // A read that meets the damage again records nothing beside
            // the restored file.
            FailureOf([&] { este.Execute(QStringLiteral("SELECT * FROM Relleno")); });
            EXPECT_FALSE(QFileInfo::exists(registro));
            este.Close();
            EXPECT_EQ(Huella(apartada), apartadaAntes);
            este.Open(base.connectionString());
        }
        EXPECT_NO_THROW(este.Execute(insertar));
        EXPECT_EQ(este.Execute(QStringLiteral("SELECT COUNT(*) FROM Escrito WHERE n = 7")).value(0).toInt64(), 1);
        EXPECT_FALSE(QFileInfo::exists(registro));
        otra.Close();
        base.con.Close();
    }
    base.reopen();
}


// The check every restore, backup and start calls judges by reading the
// file: a page of garbage in the middle and a first page SQLite does not
// recognise are damage (noted, and the listener told once), a sound file
// is sound, and a file it cannot read says nothing either way.
TEST_F(DamagedDatabaseTest, LaComprobacionJuzgaLeyendoElArchivo)
{
    base.con.Close();
    const QString sana = base.filePath(QStringLiteral("sana.mdb"));
    const QString cabecera = base.filePath(QStringLiteral("cabecera.mdb"));
    ASSERT_TRUE(QFile::copy(sana, cabecera));
    {
        QFile f(cabecera);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(4096, char(0x5A)));
    }
    struct Caso {
        QString archivo;
        db::DatabaseCondition esperado;
    };
    const Caso casos[] = {
        {base.path(), db::DatabaseCondition::Damaged},
        {cabecera, db::DatabaseCondition::Damaged},
        {sana, db::DatabaseCondition::Sound},
        {base.filePath(QStringLiteral("no-existe.mdb")), db::DatabaseCondition::Unknown},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.archivo.toStdString());
        oyente.archivos.clear();
        const QByteArray antes = Huella(caso.archivo);
        EXPECT_EQ(db::CheckDatabaseDamage(caso.archivo), caso.esperado);
        const bool danado = caso.esperado == db::DatabaseCondition::Damaged;
        EXPECT_EQ(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(caso.archivo)), danado);
        EXPECT_EQ(oyente.archivos, danado ? QStringList{db::DamagedDatabases::Key(caso.archivo)} : QStringList());
        EXPECT_EQ(Huella(caso.archivo), antes);
    }
    base.reopen();
}

// The damage record stands for the file only as long as a check of the
// file agrees. A sound copy put over the damaged file by hand (cp writes
// into it: the file keeps its identity) is sound again at the next
// program's first write, and its record goes; a record removed (or edited)
// by hand is no mend: the workstation that found the damage still refuses
// writes, checks the file and writes the record again, and a program that
// never knew it finds it again.
TEST_F(DamagedDatabaseTest, SoloUnaComprobacionDelArchivoDiceQueEstaSano)
{
    const QString clave = db::DamagedDatabases::Key(base.path());
    const QString registro = db::DamagedDatabases::RecordPath(clave);
    const QString insertar = QStringLiteral("INSERT INTO Escrito (n) VALUES (1)");
    EXPECT_EQ(FailureOf([&] { base.con.Execute(QStringLiteral("SELECT * FROM Relleno")); }).number,
              db::err::NotRecognizedFormat);
    ASSERT_TRUE(QFileInfo::exists(registro));

    // The record removed, then edited, by hand: refused all the same.
    for (const bool editado : {false, true}) {
        SCOPED_TRACE(editado ? "editado" : "borrado");
        if (editado) {
            QFile f(registro);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("archivo=1.2.3\n");
        } else {
            ASSERT_TRUE(QFile::remove(registro));
        }
        EXPECT_EQ(FailureOf([&] { base.con.Execute(insertar); }).number, db::err::NotRecognizedFormat);
        EXPECT_TRUE(db::DamagedDatabases::Contains(clave));
        EXPECT_TRUE(QFileInfo::exists(registro));
        EXPECT_EQ(db::DamagedDatabases::Identity(base.path()),
                  [&] {
                      QFile f(registro);
                      f.open(QIODevice::ReadOnly);
                      return QString::fromUtf8(f.readAll()).section(u'\n', 0, 0).section(u'=', 1);
                  }());
    }
    // Another program that never met the damage: the record is checked, and
    // holds.
    db::DamagedDatabases::ForgetAll();
    QFile::remove(registro);
    db::Connection otra;
    otra.Open(base.connectionString());
    {
        QFile f(registro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("archivo=otro\n");
    }
    EXPECT_EQ(FailureOf([&] { otra.Execute(insertar); }).number, db::err::NotRecognizedFormat);
    otra.Close();

    // A good copy written over the file, the program closed (the others
    // start afresh): the file keeps its identity, the record names it, and
    // the check finds it sound.
    base.con.Close();
    db::DamagedDatabases::ForgetAll();
    const QString identidad = db::DamagedDatabases::Identity(base.path());
    {
        QFile sana(base.filePath(QStringLiteral("sana.mdb")));
        QFile viva(base.path());
        ASSERT_TRUE(sana.open(QIODevice::ReadOnly));
        ASSERT_TRUE(viva.open(QIODevice::WriteOnly | QIODevice::Truncate));
        viva.write(sana.readAll());
    }
    ASSERT_EQ(db::DamagedDatabases::Identity(base.path()), identidad);
    ASSERT_TRUE(QFileInfo::exists(registro));
    otra.Open(base.connectionString());
    EXPECT_NO_THROW(otra.Execute(insertar));
    EXPECT_FALSE(QFileInfo::exists(registro));
    EXPECT_FALSE(db::DamagedDatabases::Contains(clave));
    otra.Close();
    base.reopen();
}

} // namespace
