#include "platform/db/ChangeNotifier.h"
#include "stores/InformeContabilidadStore.h"
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

namespace {

using InformeContabilidadStoreTest = testsupport::TempDatabaseTest;

// A report's lines go into the table of its own database in their order,
// headings as kind 1 and missing amounts as Null, in one announced write;
// a database that already holds the table is refused and keeps its rows.
TEST_F(InformeContabilidadStoreTest, TheLinesAreWrittenInOrderInOneWrite)
{
    QStringList avisos;
    const auto oyente = con.Changes().Subscribe([&avisos](const QStringList& tablas) { avisos << tablas; });
    std::vector<LineaInformeContabilidad> lineas{
        {true, {}, QStringLiteral("Asiento nº 1"), {}, {}},
        {false, QStringLiteral("5700001"), QStringLiteral("Colecta"), QStringLiteral("20240105"), {1000, 0, {}}},
    };
    InformeContabilidadStore(con).Escribir(lineas);
    EXPECT_EQ(column(QStringLiteral("SELECT Orden & '|' & Tipo & '|' & Codigo & '|' & Descripcion & '|' & Fecha & '|' "
                                    "& Importe1 & '|' & Importe2 & '|' & IIf(IsNull(Importe3), 'Nulo', Importe3) "
                                    "FROM InformeContabilidad ORDER BY IDInformeContabilidad")),
              QStringList({QString::fromUtf8("1|1||Asiento nº 1||||Nulo"),
                           QStringLiteral("2|0|5700001|Colecta|20240105|1000|0|Nulo")}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("InformeContabilidad")});

    avisos.clear();
    EXPECT_NE(testsupport::ErrorNumberOf([&] { InformeContabilidadStore(con).Escribir(lineas); }), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM InformeContabilidad")), QStringList{"2"});
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
