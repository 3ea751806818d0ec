// Backup copies before a step, and the in-place compaction after it.

#include "CarpetaPrueba.h"

#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "schema/upgrade/CompactacionEnSitio.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "schema/upgrade/PreparacionPaso.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"
#include "support/ScopedEnv.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Password of the parish database in the fixture; every connection string the tests build carries
// it, so copies are expected to open with it too.
const QString kClave = QStringLiteral("Np2000");

// Each test starts from a temporary folder holding a password-protected Duzediv.mdb whose
// Informacion table reads 2.1.0; tests change that version so each copy can be told apart by the
// version it holds.
class CopiaSeguridad : public testsupport::TempDatabaseTest {
protected:
    CopiaSeguridad() : TempDatabaseTest(QStringLiteral("Duzediv.mdb"), kClave) {}

    void SetUp() override
    {
        con.Execute(QStringLiteral("CREATE TABLE Informacion (Version NVARCHAR(50))"));
        con.Execute(QStringLiteral("INSERT INTO Informacion (Version) VALUES ('2.1.0')"));
    }

    // Path of a file in the temporary folder, relative names such as "CopiasBD/V210/Duzediv.mdb"
    // included.
    QString Ruta(const QString& nombre) const { return filePath(nombre); }
    // Full connection string with provider and password, for a file of the folder that need not
    // exist.
    QString Cadena(const QString& fichero) const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=%2")
            .arg(Ruta(fichero), kClave);
    }
    // Reads Version from the copy under CopiasBD/<etiqueta>, opened with the same password, to
    // compare with what the live database held when the copy was made.
    QString VersionCopia(const QString& etiqueta)
    {
        db::Connection copia;
        copia.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                       .arg(Ruta(QStringLiteral("CopiasBD/%1/Duzediv.mdb").arg(etiqueta)), kClave));
        return copia.Execute(QStringLiteral("SELECT Version FROM Informacion")).value(0).toString();
    }

    // Names the temporary folder as the program folder for the fixture's lifetime; the
    // relative-source test resolves "duzediv.MDB" against it.
    testsupport::ScopedEnv appPath{"DUZEDIV_APP_PATH", folder().toUtf8()};
};

// Backslashes are removed anywhere and blanks only at the ends, so " Cont\\V2\\12" becomes
// "ContV212".
TEST(EtiquetaCopia, SinBarrasInvertidasNiBlancosAlrededor)
{
    EXPECT_EQ(NormalizarEtiqueta(QStringLiteral("\\V212 ")), QStringLiteral("V212"));
    EXPECT_EQ(NormalizarEtiqueta(QStringLiteral(" Cont\\V2\\12")), QStringLiteral("ContV212"));
    EXPECT_EQ(NormalizarEtiqueta(QStringLiteral("V200")), QStringLiteral("V200"));
}

// The label "\\V210 " lands in CopiasBD/V210; the copy must refuse a connection without password,
// and leave the live connection open, the current directory unchanged and no file but the copy in
// its folder.
TEST_F(CopiaSeguridad, CreaLaCarpetaYCopiaConLaMismaClave)
{
    const QString directorio = QDir::currentPath();
    CopiarBDAntesDeActualizar(con, QStringLiteral("\\V210 "));

    const QString copia = Ruta(QStringLiteral("CopiasBD/V210/Duzediv.mdb"));
    ASSERT_TRUE(QFileInfo(copia).isFile());
    EXPECT_EQ(VersionCopia(QStringLiteral("V210")), QStringLiteral("2.1.0"));
    EXPECT_TRUE(db::HasDatabasePassword(copia));
    db::Connection sinClave;
    EXPECT_THROW(sinClave.Open(QStringLiteral("Data Source=") + copia), vb::VbError);
    // The live connection goes on as it was, and so does the process.
    EXPECT_TRUE(con.isOpen());
    EXPECT_EQ(QDir::currentPath(), directorio);
    EXPECT_EQ(QDir(Ruta(QStringLiteral("CopiasBD/V210"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Duzediv.mdb")});
}

// The second copy under the same label must hold the 2.1.2 written between the calls, not the
// first copy's 2.1.0.
TEST_F(CopiaSeguridad, UnaCopiaConLaMismaEtiquetaSeSustituye)
{
    CopiarBDAntesDeActualizar(con, QStringLiteral("V210"));
    con.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.1.2'"));
    CopiarBDAntesDeActualizar(con, QStringLiteral("V210"));
    EXPECT_EQ(VersionCopia(QStringLiteral("V210")), QStringLiteral("2.1.2"));
}

// The copy replaced had been opened by a program that ended in the middle
// of a commit into it: its journal is undone into it before the new copy
// takes the name, never played into the new copy.
TEST_F(CopiaSeguridad, ElDiarioDeLaCopiaSustituidaNoPasaALaNueva)
{
    CopiarBDAntesDeActualizar(con, QStringLiteral("V210"));
    const QString copia = Ruta(QStringLiteral("CopiasBD/V210/Duzediv.mdb"));
    // The child opens the copy, arms a kill on commit and writes a large transaction; the 300 rows
    // of 500 characters give that commit many pages, and the child must end by SIGKILL with a
    // committed journal left beside the copy.
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            testsupport::muerte_al_escribir::Instalar();
            db::Connection abierta;
            abierta.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2").arg(copia, kClave));
            testsupport::muerte_al_escribir::ArmarAlConfirmar(abierta.handle(), 3);
            db::Transaction t(abierta);
            abierta.Execute(QStringLiteral("UPDATE Informacion SET Version = '9.9.9'"));
            abierta.Execute(QStringLiteral("CREATE TABLE Relleno (Texto TEXT)"));
            for (int n = 0; n < 300; ++n)
                abierta.Exec(QStringLiteral("INSERT INTO Relleno (Texto) VALUES (?)"), {QString(500, QLatin1Char('r'))});
            t.Commit();
        },
        60);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    ASSERT_TRUE(db::JournalHoldsCommit(copia));

    // Only the live database changes to 2.1.2, so a copy reading 9.9.9 or failing its integrity
    // check would show that the old journal reached the new file.
    con.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.1.2'"));
    CopiarBDAntesDeActualizar(con, QStringLiteral("V210"));

    EXPECT_FALSE(QFile::exists(db::JournalOf(copia)));
    EXPECT_EQ(VersionCopia(QStringLiteral("V210")), QStringLiteral("2.1.2"));
    EXPECT_EQ(db::FileIntegrityProblem(copia), QString());
}

// The live connection is reopened through another spelling of the file name, and a source without
// folder must resolve, compared by canonical path, to the same file in the program folder.
TEST_F(CopiaSeguridad, OrigenSinCarpetaSeBuscaEnLaCarpetaDelPrograma)
{
    con.Close();
    con.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2").arg(Ruta(QStringLiteral("duzediv.MDB")), kClave));
    db::Connection relativa;
    relativa.setConnectionString(QStringLiteral("Data Source=duzediv.MDB;Jet OLEDB:Database Password=%1").arg(kClave));
    EXPECT_EQ(QFileInfo(FicheroDeConexion(relativa)).canonicalFilePath(), QFileInfo(Ruta(QStringLiteral("Duzediv.mdb"))).canonicalFilePath());

    CopiarBDAntesDeActualizar(con, QStringLiteral("V212"));
    EXPECT_EQ(VersionCopia(QStringLiteral("V212")), QStringLiteral("2.1.0"));
}

// A missing source file, and a plain file named CopiasBD where the folder must go, each make the
// copy throw VbError.
TEST_F(CopiaSeguridad, SinFicheroOSinCarpetaNoHayCopiaYSeDiceAsi)
{
    db::Connection inexistente;
    inexistente.setConnectionString(Cadena(QStringLiteral("Otra.mdb")));
    EXPECT_THROW(CopiarBDAntesDeActualizar(inexistente, QStringLiteral("V210")), vb::VbError);

    QFile estorbo(Ruta(QStringLiteral("CopiasBD")));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    EXPECT_THROW(CopiarBDAntesDeActualizar(con, QStringLiteral("V210")), vb::VbError);
}

// A copy failing on a wrong password must leave the earlier V210 copy at 2.1.0 and no stray file
// beside it.
TEST_F(CopiaSeguridad, UnaCopiaQueFallaNoBorraLaAnterior)
{
    CopiarBDAntesDeActualizar(con, QStringLiteral("V210"));
    con.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.1.2'"));
    db::Connection otraClave;
    otraClave.setConnectionString(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=mala").arg(Ruta(QStringLiteral("Duzediv.mdb"))));
    EXPECT_THROW(CopiarBDAntesDeActualizar(otraClave, QStringLiteral("V210")), vb::VbError);
    EXPECT_EQ(VersionCopia(QStringLiteral("V210")), QStringLiteral("2.1.0"));
    EXPECT_EQ(QDir(Ruta(QStringLiteral("CopiasBD/V210"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Duzediv.mdb")});
}

// CopiarCopiaPreparada builds ContSinDatPredetV212 from the ContV212 copy and runs the callback on
// the new copy only: Predet is empty there and keeps its row in the live base.
TEST_F(CopiaSeguridad, CopiaPreparadaParteDeOtraCopiaSinTocarLaBaseViva)
{
    con.Execute(QStringLiteral("CREATE TABLE Predet (ID INT)"));
    con.Execute(QStringLiteral("INSERT INTO Predet (ID) VALUES (1)"));
    CopiarBDAntesDeActualizar(con, QStringLiteral("ContV212"));
    CopiarCopiaPreparada(con, QStringLiteral("ContV212"), QStringLiteral("ContSinDatPredetV212"),
                         [](db::Connection& copia) { copia.Execute(QStringLiteral("DELETE * FROM Predet")); });

    db::Connection preparada;
    preparada.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                       .arg(Ruta(QStringLiteral("CopiasBD/ContSinDatPredetV212/Duzediv.mdb")), kClave));
    EXPECT_EQ(preparada.Execute(QStringLiteral("SELECT COUNT(*) FROM Predet")).value(0).toInt64(), 0);
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT COUNT(*) FROM Predet")).value(0).toInt64(), 1);
    EXPECT_EQ(QDir(Ruta(QStringLiteral("CopiasBD/ContSinDatPredetV212"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Duzediv.mdb")});
}

// 200 rows inserted then deleted leave free space, so compaction must shrink the file; the counter
// restarting at 1 and a folder with only Duzediv.mdb show the compacted file replaced the original
// under the open connection.
TEST_F(CopiaSeguridad, CompactarEnSitioDejaLaConexionAbierta)
{
    con.Execute(QStringLiteral("CREATE TABLE Nodo (IDNodo COUNTER PRIMARY KEY, Nombre NVARCHAR(50))"));
    for (int i = 0; i < 200; ++i)
        con.Exec(QStringLiteral("INSERT INTO Nodo (Nombre) VALUES (?)"), {QString(40, QLatin1Char('n'))});
    con.Execute(QStringLiteral("DELETE * FROM Nodo"));
    const qint64 antes = QFileInfo(Ruta(QStringLiteral("Duzediv.mdb"))).size();

    EXPECT_TRUE(CompactarEnSitio(con));

    EXPECT_TRUE(con.isOpen());
    EXPECT_LT(QFileInfo(Ruta(QStringLiteral("Duzediv.mdb"))).size(), antes);
    con.Execute(QStringLiteral("INSERT INTO Nodo (Nombre) VALUES ('Raíz')"));
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT IDNodo FROM Nodo")).value(0).toInt64(), 1);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Duzediv.mdb")});
}

// PrepararPaso gets tables to drop (Misa) and tables to empty with counters reset (Nodo), each
// list with a name absent from the database; a new Nodo row then gets id 1, and the rollback must
// restore everything, so the next id is 4.
TEST_F(CopiaSeguridad, PrepararPasoVaciaYReiniciaElContadorDentroDeLaTransaccion)
{
    con.Execute(QStringLiteral("CREATE TABLE Nodo (IDNodo COUNTER PRIMARY KEY, Nombre NVARCHAR(50))"));
    con.Execute(QStringLiteral("CREATE TABLE Misa (IDMisa COUNTER PRIMARY KEY)"));
    for (int i = 0; i < 3; ++i)
        con.Execute(QStringLiteral("INSERT INTO Nodo (Nombre) VALUES ('x')"));

    con.BeginTrans();
    PrepararPaso(con, {QStringLiteral("Misa"), QStringLiteral("Visita")}, {QStringLiteral("Nodo"), QStringLiteral("Tipo_Via")});
    con.Execute(QStringLiteral("INSERT INTO Nodo (Nombre) VALUES ('Raíz')"));
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT IDNodo FROM Nodo")).value(0).toInt64(), 1);
    con.RollbackTrans();

    // Undone with the step: rows, counter and dropped table are back.
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT COUNT(*) FROM Nodo")).value(0).toInt64(), 3);
    EXPECT_NO_THROW(con.Execute(QStringLiteral("SELECT * FROM Misa")));
    con.Execute(QStringLiteral("INSERT INTO Nodo (Nombre) VALUES ('y')"));
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT MAX(IDNodo) FROM Nodo")).value(0).toInt64(), 4);
}

} // namespace
