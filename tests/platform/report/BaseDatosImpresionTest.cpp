// The work tables of one print in a database of its own: two workstations
// (two connections to one "Informes.mdb") fill, read and empty the same
// tables at once and never see each other's rows.

#include "fixtures/TempProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/BaseDatosImpresion.h"

#include <QFileInfo>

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

} // namespace
