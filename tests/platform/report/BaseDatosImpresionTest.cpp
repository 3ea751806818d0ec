// The work tables of one print in a database of its own: two workstations
// (two connections to one "Informes.mdb") fill, read and empty the same
// tables at once and never see each other's rows. What a killed print left
// goes at the next start, never what a running one uses; a full temporary
// disk is told as what it is.

#include "fixtures/TempProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/report/BaseDatosImpresion.h"
#include "support/ErrorNumber.h"
#include "support/PidTerminado.h"
#include "support/ScopedEnv.h"
#include "platform/os/SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

long long Filas(db::Connection& con, const QString& tabla)
{
    return con.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).value(0).toInt64();
}

QStringList Numeros(db::Connection& con)
{
    QStringList numeros;
    for (db::Recordset rs = con.Execute(QStringLiteral("SELECT NumeroRecibo FROM Recibos ORDER BY NumeroRecibo"));
         !rs.EOF_(); rs.MoveNext())
        numeros << rs.value(0).toString();
    return numeros;
}

TEST(TablasPropias, TwoWorkstationsFillAndEmptyTheSameTableApartAndTheReportDatabaseIsLeftAlone)
{
    TempProgramFolder carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString compartida = carpeta.file(QStringLiteral("Informes.mdb"));
    db::Connection puestoA = carpeta.abrir(BaseDatosPrograma::Informes);
    db::Connection puestoB = carpeta.abrir(BaseDatosPrograma::Informes);
    db::Connection testigo = carpeta.abrir(BaseDatosPrograma::Informes);

    QString archivoA;
    {
        const report::TablasPropias propiasA(puestoA);
        archivoA = report::ArchivoDatos(puestoA);
        EXPECT_NE(QFileInfo(archivoA).canonicalFilePath(), QFileInfo(compartida).canonicalFilePath());
        puestoA.Execute(QStringLiteral("INSERT INTO Recibos (NumeroRecibo) VALUES ('2026/000003')"));
        {
            // B fills, reads and empties while A's rows wait for their print.
            const report::TablasPropias propiasB(puestoB);
            EXPECT_NE(report::ArchivoDatos(puestoB), archivoA);
            EXPECT_EQ(Numeros(puestoB), QStringList());
            puestoB.Execute(QStringLiteral("INSERT INTO Recibos (NumeroRecibo) VALUES ('2026/000002')"));
            EXPECT_EQ(Numeros(puestoB), QStringList({QStringLiteral("2026/000002")}));
            puestoB.Execute(QStringLiteral("DELETE * FROM Recibos"));
        }
        EXPECT_EQ(Numeros(puestoA), QStringList({QStringLiteral("2026/000003")}));
        EXPECT_EQ(Filas(testigo, QStringLiteral("Recibos")), 0);

        // The print's database has the work tables as the report database
        // has them: defaults and yes/no columns included.
        puestoA.Execute(QStringLiteral("INSERT INTO Documentos_Bautismo (Orden, Anulada) VALUES (1, True)"));
        db::Recordset rs = puestoA.Execute(QStringLiteral("SELECT Anulada, LibroConNombre FROM Documentos_Bautismo"));
        EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Verdadero"));
        EXPECT_EQ(rs.value(1).toString(), QStringLiteral("Falso"));
        rs.Close();

        // The engine opens it as the report database, with its password.
        db::Connection lector;
        lector.Open(db::ConnectionString::forFile(archivoA, PVAPI::cCPassword::PASSWORD_INFORMES()), true);
        EXPECT_EQ(Filas(lector, QStringLiteral("Recibos")), 1);
    }
    // Afterwards each connection is the report database's again, and the
    // print's own file is gone.
    EXPECT_EQ(report::ArchivoDatos(puestoA), report::ArchivoDatos(testigo));
    EXPECT_FALSE(QFileInfo::exists(archivoA));
    EXPECT_EQ(Filas(puestoA, QStringLiteral("Recibos")), 0);
    EXPECT_EQ(Filas(puestoA, QStringLiteral("Documentos_Bautismo")), 0);
}

// A print's own database keeps its rollback journal in memory: a fill
// undone leaves nothing, one kept is what the engine reads, and no journal
// file is ever made beside it.
TEST(TablasPropias, AFillUndoneLeavesNothingWithoutAJournalFile)
{
    TempProgramFolder carpeta;
    ASSERT_TRUE(carpeta.isValid());
    db::Connection puesto = carpeta.abrir(BaseDatosPrograma::Informes);
    const report::TablasPropias propias(puesto);
    const QString archivo = report::ArchivoDatos(puesto);
    const QString diario = archivo + QStringLiteral("-journal");
    for (const bool deshacer : {true, false}) {
        puesto.BeginTrans();
        puesto.Execute(QStringLiteral("INSERT INTO Recibos (NumeroRecibo) VALUES ('2026/000001')"));
        puesto.Execute(QStringLiteral("INSERT INTO Recibos (NumeroRecibo) VALUES ('2026/000002')"));
        EXPECT_FALSE(QFileInfo::exists(diario));
        if (deshacer)
            puesto.RollbackTrans();
        else
            puesto.CommitTrans();
        db::Connection lector;
        lector.Open(db::ConnectionString::forFile(archivo, PVAPI::cCPassword::PASSWORD_INFORMES()), true);
        EXPECT_EQ(Numeros(lector), deshacer ? QStringList()
                                            : QStringList({QStringLiteral("2026/000001"), QStringLiteral("2026/000002")}));
    }
}

// A folder in the temporary folder with a file in it, written `horas` ago.
QString Carpeta(const QString& nombre, int horas = 0)
{
    const QString ruta = QDir::temp().filePath(nombre);
    QDir().mkpath(ruta);
    const QString archivo = QDir(ruta).filePath(QStringLiteral("Informes.mdb"));
    QFile f(archivo);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    if (horas > 0) {
        const struct timeval antes[2] = {{::time(nullptr) - horas * 3600, 0}, {::time(nullptr) - horas * 3600, 0}};
        ::utimes(QFile::encodeName(archivo).constData(), antes);
        ::utimes(QFile::encodeName(ruta).constData(), antes);
    }
    return ruta;
}

TEST(BaseDatosImpresion, WhatAKilledPrintLeftGoesAndNothingARunningOneUses)
{
    const qint64 muerto = testsupport::PidTerminado();
    ASSERT_GT(muerto, 0);
    const QString equipo = db::TemporaryFile::OwnerTag(0).section(QLatin1Char('@'), 1);
    const QString propio = QString::number(QCoreApplication::applicationPid());

    const QString deMuerto = Carpeta(QStringLiteral(".Impresion.tmp0badf00d.%1@%2").arg(muerto).arg(equipo));
    const QString deVivo = Carpeta(QStringLiteral(".Impresion.tmp0badf00e.%1@%2").arg(propio, equipo));
    const QString deOtroEquipo = Carpeta(QStringLiteral(".Impresion.tmp0badf00f.%1@otroequipo").arg(muerto));
    const QString antiguaVieja = Carpeta(QStringLiteral("Impresion-zz9Qx1"), 2);
    const QString antiguaReciente = Carpeta(QStringLiteral("Impresion-zz9Qx2"));
    const QString ajena = Carpeta(QStringLiteral(".Otra.tmp0badf00d.%1@%2").arg(muerto).arg(equipo), 2);
    {
        // A print under way in this process.
        const report::BaseDatosImpresion enCurso(QStringLiteral("Informes.mdb"));
        report::BaseDatosImpresion::LimpiarImpresionesAbandonadas();
        EXPECT_TRUE(QFileInfo::exists(enCurso.Archivo()));
        EXPECT_TRUE(QFileInfo(enCurso.Archivo()).absolutePath().contains(QStringLiteral(".Impresion.tmp")));
    }
    EXPECT_FALSE(QFileInfo::exists(deMuerto));
    EXPECT_FALSE(QFileInfo::exists(antiguaVieja));
    for (const QString& queda : {deVivo, deOtroEquipo, antiguaReciente, ajena}) {
        EXPECT_TRUE(QFileInfo::exists(queda)) << queda.toStdString();
        QDir(queda).removeRecursively();
    }
}

TEST(BaseDatosImpresion, AFullOrUnwritableTemporaryFolderIsToldAsWhatItIs)
{
    report::BaseDatosImpresion impresion(QStringLiteral("Informes.mdb"));
    db::Connection& con = impresion.Conexion();
    con.Execute(QStringLiteral("CREATE TABLE Donantes (Nombre NVARCHAR(255))"));
    ASSERT_EQ(sqlite3_exec(con.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    const testsupport::Failure fallo = testsupport::FailureOf([&] {
        con.BeginTrans();
        for (int i = 0; i < 200; ++i)
            con.Exec(QStringLiteral("INSERT INTO Donantes VALUES (?)"), {QString(200, QLatin1Char('x'))});
        con.CommitTrans();
    });
    if (con.isOpen() && !sqlite3_get_autocommit(con.handle()))
        con.RollbackTrans();
    EXPECT_EQ(fallo.number, db::err::DiskFull);
    EXPECT_EQ(fallo.description,
              QStringLiteral("¡No se ha podido preparar la impresión porque no queda espacio en el disco de la "
                             "carpeta temporal '%1'! La aplicación prepara en esa carpeta los datos de cada impresión; "
                             "no se ha modificado ningún dato. Libere espacio en ese disco (borre los archivos que ya "
                             "no necesite) y vuelva a intentarlo.")
                  .arg(QDir::toNativeSeparators(QDir::tempPath())));

    // A temporary "folder" that is a file: the print's folder cannot be
    // made in it, told in the same words with the system's reason.
    const QTemporaryDir dir;
    const QString sinCarpeta = dir.filePath(QStringLiteral("temporal"));
    QFile archivo(sinCarpeta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const testsupport::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(sinCarpeta));
    const testsupport::Failure sinHacer =
        testsupport::FailureOf([] { report::BaseDatosImpresion otra(QStringLiteral("Informes.mdb")); });
    EXPECT_EQ(sinHacer.number, db::err::DiskError);
    EXPECT_EQ(sinHacer.description,
              QStringLiteral("¡No se ha podido preparar la impresión porque ha fallado la escritura en la carpeta "
                             "temporal '%1'! La aplicación prepara en esa carpeta los datos de cada impresión; no se "
                             "ha modificado ningún dato.\nDescripción: %2")
                  .arg(sinCarpeta, os::ErrorText(ENOTDIR)));
}

} // namespace
