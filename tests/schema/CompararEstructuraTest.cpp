// Comparing an open database with a layout description.

#include "BasesVacias.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/Connection.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "schema/EstructuraReal.h"

#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each pair is a declared spelling and the canonical Jet type it must map to. Case is ignored
// ("varchar", "yesno"), spaces inside the width are dropped ("CHAR ( 5 )" gives "TEXT(5)"), a text
// type keeps its width while bare TEXT becomes MEMO, and a name not in the table passes through
// unchanged ("RARO").
TEST(TipoJetCanonico, UneLasGrafiasDeCadaTipo)
{
    const std::pair<const char*, const char*> casos[] = {
        {"NVARCHAR(40)", "TEXT(40)"}, {"varchar(40)", "TEXT(40)"}, {"TEXT(40)", "TEXT(40)"},
        {"CHAR ( 5 )", "TEXT(5)"},    {"TEXT", "MEMO"},            {"LONGTEXT", "MEMO"},
        {"INT", "LONG"},              {"INTEGER", "LONG"},         {"LONG", "LONG"},
        {"SMALLINT", "SHORT"},        {"BYTE", "BYTE"},            {"FLOAT", "DOUBLE"},
        {"DOUBLE", "DOUBLE"},         {"REAL", "SINGLE"},          {"CURRENCY", "CURRENCY"},
        {"BIT", "YESNO"},             {"yesno", "YESNO"},          {"COUNTER", "COUNTER"},
        {"AUTOINCREMENT", "COUNTER"}, {"LONGBINARY", "LONGBINARY"}, {"DATETIME", "DATETIME"},
        {"RARO", "RARO"},
    };
    for (const auto& [declarado, canonico] : casos)
        EXPECT_EQ(TipoJetCanonico(declarado), canonico) << declarado;
}

// Builds a column that is neither key nor defaulted unless told, so each case in Base only spells
// out what differs.
ColumnaDef Columna(const char* nombre, const char* tipo, bool clave = false, const char* defecto = "")
{
    ColumnaDef c;
    c.nombre = nombre;
    c.tipo = tipo;
    c.claveprimaria = clave;
    c.porDefecto = defecto;
    return c;
}

// The reference layout that every comparison test starts from: one table with a COUNTER key, a
// width-limited code, a name defaulting to an empty text written in double quotes, and one index
// on the code.
EsquemaDef Base()
{
    EsquemaDef e;
    TablaDef t;
    t.nombre = "Banco";
    t.columnas = {Columna("IDBanco", "COUNTER", true), Columna("Codigo", "NVARCHAR(4)"),
                 Columna("Nombre", "NVARCHAR(100)", false, "\"\"")};
    e.tablas = {t};
    // The entry is {name, table, columns}, and unico keeps its default. The "índice único" case
    // below sets it to true and expects a difference, so the base index compares as not unique.
    e.indices = {{"IX_Banco_Codigo", "Banco", {"Codigo"}}};
    return e;
}

TEST(CompararEstructura, IgualesNoTienenDiferencias)
{
    EXPECT_TRUE(CompararEstructura(Base(), Base()).isEmpty());
}

// Each case changes one thing in the real layout and expects exactly one message. So one change
// must not cascade. For example, with table Banco gone, its index is not reported as well.
// Messages give the real value before the described one ("TEXT(5) en lugar de TEXT(4)"), show a
// default with single quotes even when it was written with double ones, and name an index by
// lowercase table(columns), not by its name.
TEST(CompararEstructura, CadaDiferenciaSeNombra)
{
    struct Caso {
        const char* descripcion;
        std::function<void(EsquemaDef&)> cambio;
        const char* diferencia;
    };
    const Caso casos[] = {
        {"tabla de menos", [](EsquemaDef& e) { e.tablas.clear(); }, "falta la tabla Banco"},
        {"tabla de más", [](EsquemaDef& e) { e.tablas << TablaDef{"Sucursal", {}}; }, "sobra la tabla Sucursal"},
        {"columna de menos", [](EsquemaDef& e) { e.tablas[0].columnas.removeLast(); }, "falta la columna Banco.Nombre"},
        {"columna de más", [](EsquemaDef& e) { e.tablas[0].columnas << Columna("Web", "TEXT"); },
         "sobra la columna Banco.Web"},
        {"otro ancho", [](EsquemaDef& e) { e.tablas[0].columnas[1].tipo = "NVARCHAR(5)"; },
         "Banco.Codigo: tipo TEXT(5) en lugar de TEXT(4)"},
        {"sin clave", [](EsquemaDef& e) { e.tablas[0].columnas[0].claveprimaria = false; },
         "Banco.IDBanco: no es clave principal"},
        {"otro defecto", [](EsquemaDef& e) { e.tablas[0].columnas[2].porDefecto = "'x'"; },
         "Banco.Nombre: valor por defecto <'x'> en lugar de <''>"},
        {"índice de menos", [](EsquemaDef& e) { e.indices.clear(); }, "falta el índice banco(codigo)"},
        {"índice único", [](EsquemaDef& e) { e.indices[0].unico = true; }, "el índice banco(codigo) sí es único"},
    };
    for (const Caso& c : casos) {
        // A fresh copy per case keeps changes from piling up. The description always goes first
        // and the changed layout second.
        EsquemaDef real = Base();
        c.cambio(real);
        const QStringList diferencias = CompararEstructura(Base(), real);
        EXPECT_EQ(diferencias, QStringList{c.diferencia}) << c.descripcion;
    }
}

// The names differ only in case, the default differs only in its quotes, and the index has another
// name. None of these counts, so an index is matched by its table and columns.
TEST(CompararEstructura, LasMayusculasYLasComillasNoCuentan)
{
    EsquemaDef real = Base();
    real.tablas[0].nombre = "BANCO";
    real.tablas[0].columnas[1].nombre = "codigo";
    real.tablas[0].columnas[2].porDefecto = "''";
    real.indices[0].nombre = "otro_nombre";
    EXPECT_TRUE(CompararEstructura(Base(), real).isEmpty());
}

TEST(CompararEstructura, SePuedenDejarFueraDefectosEIndices)
{
    EsquemaDef real = Base();
    real.tablas[0].columnas[2].porDefecto.clear();
    real.indices.clear();
    // Without these options the same pair would yield two differences: the dropped default and the
    // missing index.
    EXPECT_TRUE(CompararEstructura(Base(), real, {.compararPorDefecto = false, .compararIndices = false}).isEmpty());
}

TEST(CrearIndicesQueFalten, DevuelveLosIndicesQueFaltanYNadaMas)
{
    BasesVacias bases;
    db::Connection& con = bases.con(BaseDatosPrograma::Duzediv);
    // Both indexes are dropped from a freshly made database. The comparison must then find exactly
    // two differences, and creating them must return the count made.
    con.Execute("DROP INDEX [IX_Nombre] ON [Institucion]");
    con.Execute("DROP INDEX [IX_PrimerApellido_SegundoApellido_Nombre] ON [Padron]");
    EXPECT_EQ(CompararEstructura(EsquemaDuzediv(), LeerEstructura(con)).size(), 2);

    EXPECT_EQ(CrearIndicesQueFalten(con, EsquemaDuzediv()), 2);
    EXPECT_TRUE(CompararEstructura(EsquemaDuzediv(), LeerEstructura(con)).isEmpty());
    // A second run finds nothing missing and returns 0.
    EXPECT_EQ(CrearIndicesQueFalten(con, EsquemaDuzediv()), 0);
}

// A report database made by an earlier build: a work table it lacks and
// columns a later document prints or groups on are added; a second run adds
// nothing.
TEST(CompletarTablasInformes, AnadeLasTablasYColumnasQueFaltan)
{
    BasesVacias bases;
    db::Connection& con = bases.con(BaseDatosPrograma::Informes);
    con.Execute("DROP TABLE [Recibos]");
    con.Execute("ALTER TABLE [Documentos_Bautismo] DROP COLUMN [ParroquiaBautismo]");
    con.Execute("ALTER TABLE [Informe_Remesa] DROP COLUMN [CodRemesa]");
    ASSERT_FALSE(CompararEstructura(EsquemaInformes(), LeerEstructura(con)).isEmpty());

    // One table plus two columns gives 3. The check afterwards leaves indexes out, so only tables
    // and columns must match.
    EXPECT_EQ(CompletarTablasInformes(con), 3);
    EXPECT_TRUE(CompararEstructura(EsquemaInformes(), LeerEstructura(con), {.compararIndices = false}).isEmpty());
    EXPECT_EQ(CompletarTablasInformes(con), 0);
}

// Two workstations start at once on a report database that lacks a column.
// The other one holds the write lock with the column added; this one, which
// read the layout before, waits, and once the other has committed adds
// nothing instead of failing on the column now there.
TEST(CompletarTablasInformes, OtroPuestoQueLaCompletaALaVezNoLaHaceFallar)
{
    BasesVacias bases;
    db::Connection& con = bases.con(BaseDatosPrograma::Informes);
    con.Execute("ALTER TABLE [Informe_Remesa] DROP COLUMN [CodRemesa]");
    // A second connection to the same file completes the layout inside an open transaction, so the
    // write lock stays held and its column is not yet committed.
    db::Connection otro;
    otro.Open(con.ConnectionString());
    otro.BeginTrans();
    ASSERT_EQ(CompletarTablasInformes(otro), 1);

    // With a short busy timeout the wait soon reaches the retry prompt. The scripted Retry answer
    // commits the other connection first, so the retried run sees the column and adds nothing.
    db::BusyRetry::SetTimeoutMs(50);
    testsupport::scriptedUi().queueAnswer(ui::vbRetry, [&] { otro.CommitTrans(); });
    EXPECT_EQ(CompletarTablasInformes(con), 0);
    // Reset so the short timeout does not carry into later tests.
    db::BusyRetry::SetTimeoutMs(0);
    EXPECT_TRUE(CompararEstructura(EsquemaInformes(), LeerEstructura(con), {.compararIndices = false}).isEmpty());
}

TEST(CrearIndicesQueFalten, PasaPorAltoLosDeTablasQueNoEstan)
{
    BasesVacias bases;
    // An older file with only table Nodo. Of the Duzediv indexes, only the one on Nodo can be
    // made, and the others are passed over without an error.
    db::Connection con = bases.nueva("Antigua.mdb");
    con.Execute("CREATE TABLE [Nodo] ([IDNodo] COUNTER PRIMARY KEY, [Nivel] SMALLINT, [CodPadre] INT, [Orden] SMALLINT)");
    EXPECT_EQ(CrearIndicesQueFalten(con, EsquemaDuzediv()), 1);
    ASSERT_EQ(LeerEstructura(con).indices.size(), 1);
}

} // namespace
