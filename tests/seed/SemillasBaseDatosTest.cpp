/*
 * Checks the seed data written into new databases against the row tables in DatosSemilla. It
 * covers the parish database (nodes, list columns, reports for each edition, communities,
 * deductions, street types and book formats) and the accounting defaults. Each fixture builds an
 * empty schema in a temporary database before every test. The seeds are then run whole, or step by
 * step inside a caller's transaction, to show which counters, duplicate keys or non-empty tables
 * make them fail. The tests also check that a failure leaves no partial rows behind.
 */
#include "seed/ArbolesSemilla.h"
#include "seed/DatosSemilla.h"
#include "stores/LibroStore.h"
#include "seed/EscrituraSemilla_p.h"
#include "seed/SemillasContabilidad.h"
#include "seed/SemillasDuzediv.h"
#include "seed/SemillasNuevas.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/vb/VbError.h"
#include "schema/Estructura.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace {

using PVAPI::cCAplicacion;

// Runs f, expecting it to fail with the error number `numero`.
template <class F>
void EsperarError(long numero, F f)
{
    // Only a vb::VbError counts as the expected failure; any other exception leaves this helper
    // and fails the test through gtest.
    try {
        f();
        ADD_FAILURE() << "no error raised";
    } catch (const vb::VbError& e) {
        // The description is printed only when the number differs, to show what actually went
        // wrong.
        EXPECT_EQ(e.number(), numero) << e.description().toStdString();
    }
}

class SemillasDuzedivTest : public ::testing::Test {
protected:
    // Only the schema is created here, so every test starts from empty tables whose counters have
    // never been used.
    SemillasDuzedivTest() { CrearEstructuraDuzediv(duzediv.con); }

    // The table name is pasted into the SQL text, so pass only fixed table names.
    qint64 Cuenta(const QString& tabla) { return duzediv.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt64(); }

    testsupport::TempDatabase duzediv;
};

TEST_F(SemillasDuzedivTest, FreshDatabaseCarriesTheCurrentRows)
{
    // Every table is seeded in one call; the edition decides which report tree goes into Informe.
    SembrarDuzedivNueva(duzediv.con, cCAplicacion::APP_PARVANTA_TUREL);
    EXPECT_EQ(Cuenta("Nodo"), 56);
    EXPECT_EQ(Cuenta("Campo"), 160);
    EXPECT_EQ(Cuenta("Informe"), 40);
    EXPECT_EQ(Cuenta("ComunidadAutonoma"), 17);
    EXPECT_EQ(Cuenta("Tipo_Via"), 31);
    EXPECT_EQ(Cuenta("TipoPersonaModelo182"), 3);
    EXPECT_EQ(Cuenta("Modelo182"), 1);
    // Each of the 17 communities carries 101 deductions, which gives 1717 rows.
    EXPECT_EQ(Cuenta("Deduccion"), 17 * 101);
    // A distinct count equal to the row count means no (community, deduction) pair is repeated.
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM (SELECT DISTINCT codComunidad, Deduccion FROM Deduccion)").toInt64(),
              17 * 101);
    // All 17 communities start with 0 as their default deduction.
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM ComunidadAutonoma WHERE DeduccionDefecto = 0").toInt64(), 17);
    EXPECT_EQ(duzediv.scalar("SELECT Descripcion FROM Libros_Formato WHERE IDFormato = 2").toString(),
              QStringLiteral("Dos partidas por folio"));
    EXPECT_EQ(Cuenta("Libros_Formato"), 4);
}

// The book formats go only into an empty table: a second run, or a table
// holding the user's own formats, gets nothing more.
TEST_F(SemillasDuzedivTest, BookFormatsAreWrittenOnlyIntoAnEmptyTable)
{
    // The first call on the empty table writes the 4 formats and returns how many it wrote; the
    // second finds rows and returns 0.
    EXPECT_EQ(LibroStore(duzediv.con).SembrarFormatos(), 4);
    EXPECT_EQ(LibroStore(duzediv.con).SembrarFormatos(), 0);
    EXPECT_EQ(Cuenta("Libros_Formato"), 4);

    duzediv.con.Execute("DELETE FROM Libros_Formato");
    // A single format of the user's makes the table non-empty, so seeding adds nothing and the
    // count stays at 1.
    duzediv.con.Exec("INSERT INTO Libros_Formato (Descripcion) VALUES (?)", {QStringLiteral("Seis partidas")});
    EXPECT_EQ(LibroStore(duzediv.con).SembrarFormatos(), 0);
    EXPECT_EQ(Cuenta("Libros_Formato"), 1);
}

TEST_F(SemillasDuzedivTest, NodesReadBackExactly)
{
    SembrarDuzedivNueva(duzediv.con, cCAplicacion::APP_PARVANTA_TUREL);
    db::Recordset rs = duzediv.con.Execute(
        "SELECT IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden, NombreInterno, CodImagen, SQLSelect, Expandido "
        "FROM Nodo ORDER BY IDNodo");
    // Rows are read in IDNodo order next to the seed list, so position n of the list must match
    // the n-th stored node; the ASSERT stops before reading past the end.
    for (const FilaNodo& n : DatosSemilla::NodosV212()) {
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.value(0).toInt64(), n.IDNodo);
        EXPECT_EQ(rs.value(1).toString(), S(n.Nombre));
        EXPECT_EQ(rs.value(2).toString(), S(n.Descripcion));
        EXPECT_EQ(rs.value(3).toInt64(), n.Nivel);
        EXPECT_EQ(rs.value(4).toInt64(), n.CodPadre);
        EXPECT_EQ(rs.value(5).toInt64(), n.Orden);
        EXPECT_EQ(rs.value(6).toString(), S(n.NombreInterno));
        EXPECT_EQ(rs.value(7).toInt64(), n.CodImagen);
        EXPECT_EQ(rs.value(8).toString(), S(n.SQLSelect)) << "node " << n.IDNodo;
        // Only node 1 is stored expanded.
        EXPECT_EQ(rs.value(9).toBool(), n.IDNodo == 1);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.isEOF());
    // Len checks that the long query text of node 4 (193 characters) is stored whole.
    EXPECT_EQ(duzediv.scalar("SELECT Len(SQLSelect) FROM Nodo WHERE IDNodo = 4").toInt64(), 193);
    // Node 1 holds a one-character SQLSelect; ComprobarConsultas treats a lone space as "no
    // query".
    EXPECT_EQ(duzediv.scalar("SELECT Len(SQLSelect) FROM Nodo WHERE IDNodo = 1").toInt64(), 1);
}

TEST_F(SemillasDuzedivTest, ColumnsReadBackExactly)
{
    SembrarDuzedivNueva(duzediv.con, cCAplicacion::APP_PARVANTA_TUREL);
    db::Recordset rs =
        duzediv.con.Execute("SELECT IDCampo, CodNodo, Nombre, Descripcion, Tipo, Orden, Ancho FROM Campo ORDER BY IDCampo");
    for (const FilaCampo& c : DatosSemilla::CamposV212()) {
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.value(0).toInt64(), c.IDCampo);
        EXPECT_EQ(rs.value(1).toInt64(), c.CodNodo);
        EXPECT_EQ(rs.value(2).toString(), S(c.Nombre));
        EXPECT_EQ(rs.value(3).toString(), S(c.Descripcion));
        EXPECT_EQ(rs.value(4).toInt64(), c.Tipo);
        EXPECT_EQ(rs.value(5).toInt64(), c.Orden);
        EXPECT_EQ(rs.value(6).toInt64(), c.Ancho);
        rs.MoveNext();
    }
}

TEST_F(SemillasDuzedivTest, CommunitiesKeepTheirCodesAsTextInWritingOrder)
{
    SembrarDuzedivNueva(duzediv.con, cCAplicacion::APP_PARVANTA_TUREL);
    // Ordering by IdComunidad gives the order in which the rows were written.
    db::Recordset rs = duzediv.con.Execute("SELECT IdComunidad, Nombre, Codigo FROM ComunidadAutonoma ORDER BY IdComunidad");
    for (const FilaComunidadAutonoma& c : DatosSemilla::ComunidadesAutonomas()) {
        EXPECT_EQ(rs.value(1).toString(), S(c.Nombre));
        // Codes compare as strings, so a code such as "01" keeps its leading zero.
        EXPECT_EQ(rs.value(2).toString(), S(c.Codigo));
        rs.MoveNext();
    }
    // After the loop the recordset stands on the first community written after the seeded list.
    EXPECT_EQ(rs.value(2).toString(), QLatin1String("01")) << "the 2.2.0 communities follow the seeded four";
    // Community 4, the last of the seeded four, gets its own 101 deductions.
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM Deduccion WHERE codComunidad = 4").toInt64(), 101);
}

// One edition under test: a readable name for the test suffix, the application value handed to the
// seed, and the function that returns its expected report rows.
struct EdicionInformes {
    const char* nombre;
    long aplicacion;
    std::span<const FilaInforme> (*arbol)();
};

class ArbolInformesTest : public ::testing::TestWithParam<EdicionInformes> {};

TEST_P(ArbolInformesTest, EachEditionGetsItsReportTree)
{
    testsupport::TempDatabase duzediv;
    CrearEstructuraDuzediv(duzediv.con);
    SembrarDuzedivNueva(duzediv.con, GetParam().aplicacion);
    const auto filas = GetParam().arbol();
    db::Recordset rs =
        duzediv.con.Execute("SELECT IDInforme, Nombre, Nivel, CodPadre, CodImagen, Expandido FROM Informe ORDER BY IDInforme");
    // Comparing the row count catches extra stored reports, which the loop alone would not notice.
    EXPECT_EQ(rs.RecordCount(), long(filas.size()));
    for (const FilaInforme& f : filas) {
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.value(0).toInt64(), f.IDInforme);
        EXPECT_EQ(rs.value(1).toString(), S(f.Nombre));
        EXPECT_EQ(rs.value(2).toInt64(), f.Nivel);
        EXPECT_EQ(rs.value(3).toInt64(), f.CodPadre);
        EXPECT_EQ(rs.value(4).toInt64(), f.CodImagen);
        // The seed stores Expandido as a number; any non-zero value reads back as true.
        EXPECT_EQ(rs.value(5).toBool(), f.Expandido != 0);
        rs.MoveNext();
    }
}

// Several editions share one tree: Losara and Corbela expect InformesGeneral, and Turel expects
// InformesMirante.
INSTANTIATE_TEST_SUITE_P(
    Ediciones, ArbolInformesTest,
    ::testing::Values(EdicionInformes{"Valdena", cCAplicacion::APP_PARVANTA_VALDENA, &DatosSemilla::InformesValdena},
                      EdicionInformes{"General", cCAplicacion::APP_PARVANTA_GENERAL, &DatosSemilla::InformesGeneral},
                      EdicionInformes{"Losara", cCAplicacion::APP_PARVANTA_LOSARA, &DatosSemilla::InformesGeneral},
                      EdicionInformes{"Corbela", cCAplicacion::APP_PARVANTA_CORBELA, &DatosSemilla::InformesGeneral},
                      EdicionInformes{"Mirante", cCAplicacion::APP_PARVANTA_MIRANTE, &DatosSemilla::InformesMirante},
                      EdicionInformes{"Turel", cCAplicacion::APP_PARVANTA_TUREL, &DatosSemilla::InformesMirante}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The 2.1.0 seeds on emptied tables: the ids the counter gives are the ones
// the later rows refer to.
TEST_F(SemillasDuzedivTest, KeylessSeedsGetIdsOneToN)
{
    {
        // All keyless inserts run in one transaction. Communities come before deductions and nodes
        // before columns, because the later rows refer to ids the counter gave the earlier ones.
        db::Transaction t(duzediv.con);
        InsertarComunidadesAutonomas(duzediv.con);
        InsertarDeducciones(duzediv.con);
        InsertarNodos(duzediv.con);
        InsertarCampos(duzediv.con);
        InsertarInformesValdena(duzediv.con);
        InsertarTiposVia(duzediv.con);
        t.Commit();
    }
    // On fresh counters the ids run from 1 to the row count, for example 55 nodes give a maximum
    // IDNodo of 55.
    EXPECT_EQ(duzediv.scalar("SELECT MAX(IDNodo) FROM Nodo").toInt64(), 55);
    EXPECT_EQ(duzediv.scalar("SELECT MAX(IDCampo) FROM Campo").toInt64(), 158);
    EXPECT_EQ(duzediv.scalar("SELECT MAX(IDInforme) FROM Informe").toInt64(), 43);
    EXPECT_EQ(duzediv.scalar("SELECT MAX(IdComunidad) FROM ComunidadAutonoma").toInt64(), 4);
    // A LEFT JOIN that finds no Campo without its node shows that every CodNodo hit an id the
    // counter actually assigned.
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM Campo LEFT JOIN Nodo ON Campo.CodNodo = Nodo.IDNodo "
                             "WHERE Nodo.IDNodo IS NULL").toInt64(),
              0);
    // The parent id 43 is only right if the earlier nodes took ids 1 to 42 in order.
    EXPECT_EQ(duzediv.scalar("SELECT CodPadre FROM Nodo WHERE Nombre = \"Plan General Contable\"").toInt64(), 43);
    db::Recordset rs = duzediv.con.Execute("SELECT Descripcion FROM Tipo_Via");
    EXPECT_EQ(rs.RecordCount(), 31);
}

TEST_F(SemillasDuzedivTest, KeylessSeedRefusesATableThatIsNotEmpty)
{
    // A single existing row is enough for the keyless seed to refuse the table.
    duzediv.con.Execute("INSERT INTO Tipo_Via(Descripcion) VALUES (\"XX - OTRA\")");
    db::Transaction t(duzediv.con);
    EsperarError(EscrituraSemilla::ErrTablaNoPreparada, [&] { InsertarTiposVia(duzediv.con); });
    // The refusal leaves the caller's transaction open; rolling it back keeps the user's row, so
    // the count stays at 1.
    t.Rollback();
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM Tipo_Via").toInt64(), 1);
}

TEST_F(SemillasDuzedivTest, KeylessSeedRefusesACounterThatDoesNotStartAtOne)
{
    // Inserting and then deleting leaves Informe empty while its counter has already moved past 1.
    duzediv.con.Execute("INSERT INTO Informe(Nombre, Nivel, CodPadre, CodImagen, Expandido) VALUES (\"x\", 1, 0, 0, 0)");
    duzediv.con.Execute("DELETE * FROM Informe");
    {
        // The transaction ends without Commit, so its destructor undoes whatever the refused seed
        // might have written.
        db::Transaction t(duzediv.con);
        EsperarError(EscrituraSemilla::ErrTablaNoPreparada, [&] { InsertarInformes(duzediv.con); });
    }
    EXPECT_EQ(duzediv.scalar("SELECT COUNT(*) FROM Informe").toInt64(), 0) << "the caller's rollback leaves nothing behind";

    // Compaction restarts the counter of the emptied table, and the seed runs.
    duzediv.con.Close();
    // The connection must be closed before the file can be compacted in place; reopen afterwards.
    db::CompactInPlace(duzediv.path());
    duzediv.reopen();
    InsertarInformes(duzediv.con);
    // With the counter back at 1, report 31 gets report 30 as its parent, as the seed data
    // expects.
    EXPECT_EQ(duzediv.scalar("SELECT CodPadre FROM Informe WHERE IDInforme = 31").toInt64(), 30);
}

TEST_F(SemillasDuzedivTest, KeyedSeedFailsOnAnIdAlreadyPresent)
{
    // IDCampo 3 is taken before the keyed seed runs, so its insert of id 3 hits the key.
    duzediv.con.Execute("INSERT INTO Campo(IDCampo, CodNodo, Nombre, Descripcion, Tipo, Orden, Ancho) "
                        "VALUES (3, 1, \"x\", \"x\", 0, 1, 100)");
    EsperarError(db::err::DuplicateKey, [&] { InsertarCamposConClave(duzediv.con); });
}

TEST_F(SemillasDuzedivTest, AFailedFreshSeedLeavesEveryTableEmpty)
{
    // Node 30 is put in place before the fresh seed runs, so the seed's own node 30 collides
    // partway through.
    duzediv.con.Execute("INSERT INTO Nodo(IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden, NombreInterno, "
                        "CodImagen, SQLSelect, Expandido) VALUES (30, \"x\", \"x\", 1, 0, 1, \"x\", 1, \" \", 0)");
    EXPECT_THROW(SembrarDuzedivNueva(duzediv.con, cCAplicacion::APP_PARVANTA_TUREL), vb::VbError);
    // Tables seeded before or after the failing node all end empty, which shows the fresh seed is
    // all-or-nothing.
    for (const char* tabla : {"ComunidadAutonoma", "Deduccion", "Tipo_Via", "Campo", "Informe", "TipoPersonaModelo182",
                              "Libros_Formato"})
        EXPECT_EQ(Cuenta(tabla), 0) << tabla;
    // Only the node inserted before the seed is left.
    EXPECT_EQ(Cuenta("Nodo"), 1);
}

// Every stored list query runs on an empty database of its branch and returns
// one field per list column plus the record id.
class ConsultasListaTest : public ::testing::Test {
protected:
    // Both schemas are needed because a list query runs on the database of its branch.
    ConsultasListaTest()
    {
        CrearEstructuraDuzediv(duzediv.con);
        CrearEstructuraContabilidad(contabilidad.con);
    }

    testsupport::TempDatabase duzediv;
    // The accounting database is created under the file name Contabilidad.mdb.
    testsupport::TempDatabase contabilidad{QStringLiteral("Contabilidad.mdb")};

    // Counts the Campo rows of each node, for example 3 rows give 3 columns, and then expects that
    // node's query to return 3 + 1 fields. Nodes whose SQLSelect is a lone space are skipped. Each
    // remaining node climbs CodPadre to its level-2 ancestor to choose the database. The lookup
    // nodos[CodPadre - 1] needs node ids to be 1 to N in list order. Finally the number of queries
    // that ran must equal esperadas.
    void ComprobarConsultas(std::span<const FilaNodo> nodos, std::span<const FilaCampo> campos, int esperadas)
    {
        QMap<int, int> columnas;
        for (const FilaCampo& c : campos)
            ++columnas[c.CodNodo];
        int ejecutadas = 0;
        for (const FilaNodo& n : nodos) {
            const QString sql = S(n.SQLSelect);
            if (sql == QLatin1String(" "))
                continue;
            const FilaNodo* rama = &n;
            while (rama->Nivel > 2)
                rama = &nodos[std::size_t(rama->CodPadre) - 1];
            // Only a branch named "Contabilidad" runs on the accounting database; every other
            // branch runs on the parish one.
            db::Connection& con = S(rama->Nombre) == QLatin1String("Contabilidad") ? contabilidad.con : duzediv.con;
            try {
                db::Recordset rs = con.Execute(sql);
                const int campos = rs.Fields().Count();
                EXPECT_EQ(campos, columnas.value(n.IDNodo) + 1) << "node " << n.IDNodo;
                // The last column is the record id, the key of the listed table.
                if (campos >= 2)
                    EXPECT_TRUE(rs.Fields()[campos - 1].name().startsWith(QLatin1String("ID"), Qt::CaseInsensitive))
                        << "node " << n.IDNodo;
                else
                    ADD_FAILURE() << "node " << n.IDNodo << " lists no column besides the id";
                ++ejecutadas;
            } catch (const vb::VbError& e) {
                // A failing query is reported and the loop goes on, so one run lists every broken
                // node.
                ADD_FAILURE() << "node " << n.IDNodo << ": " << e.description().toStdString();
            }
        }
        EXPECT_EQ(ejecutadas, esperadas);
    }
};

TEST_F(ConsultasListaTest, QueriesOf212RunOnTheFreshDatabases)
{
    // 29 of the 2.1.2 nodes carry a query.
    ComprobarConsultas(DatosSemilla::NodosV212(), DatosSemilla::CamposV212(), 29);
}

TEST_F(ConsultasListaTest, QueriesOf210RunOnTheFreshDatabases)
{
    // The 2.1.0 amount columns are the peseta ones, which the current layout keeps.
    ComprobarConsultas(DatosSemilla::NodosV210(), DatosSemilla::CamposV210(), 28);
}

class SemillasContabilidadTest : public ::testing::Test {
protected:
    // The accounting schema alone, with its default tables empty.
    SemillasContabilidadTest() { CrearEstructuraContabilidad(contabilidad.con); }

    qint64 Cuenta(const char* tabla) { return contabilidad.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt64(); }

    testsupport::TempDatabase contabilidad{QStringLiteral("Contabilidad.mdb")};
};

TEST_F(SemillasContabilidadTest, FreshDefaultsAreComplete)
{
    SembrarContabilidadNueva(contabilidad.con);
    // Expected sizes of the three default tables after a fresh seed.
    EXPECT_EQ(Cuenta("Predet_Cuenta"), 289);
    EXPECT_EQ(Cuenta("Predet_Estructura"), 68);
    EXPECT_EQ(Cuenta("Predet_Rel_Estructura_Cuenta"), 156);
    // 66 of the 68 structure rows have an empty formula, and none is NULL.
    EXPECT_EQ(contabilidad.scalar("SELECT COUNT(*) FROM Predet_Estructura WHERE Formula = \"\"").toInt64(), 66);
    EXPECT_EQ(contabilidad.scalar("SELECT COUNT(*) FROM Predet_Estructura WHERE Formula IS NULL").toInt64(), 0);
    db::Recordset rs = contabilidad.con.Execute("SELECT Codigo, Descripcion FROM Predet_Cuenta WHERE IDCuenta = 1");
    EXPECT_EQ(rs.value(0).toString(), QLatin1String("1"));
    EXPECT_EQ(rs.value(1).toString(), QString::fromUtf8("FINANCIACIÓN BÁSICA"));
    // Every link names a level-4 account.
    EXPECT_EQ(contabilidad.scalar("SELECT COUNT(*) FROM Predet_Rel_Estructura_Cuenta, Predet_Cuenta "
                                  "WHERE codCuenta = IDCuenta AND Nivel = 4").toInt64(),
              156);
}

// A second renewal gives the same counts, so renewing replaces the default rows instead of adding
// to them.
TEST_F(SemillasContabilidadTest, RenewingTwiceLeavesTheSameRows)
{
    RenovarTablasPredeterminadas(contabilidad.con);
    RenovarTablasPredeterminadas(contabilidad.con);
    EXPECT_EQ(Cuenta("Predet_Cuenta"), 289);
    EXPECT_EQ(Cuenta("Predet_Estructura"), 68);
    EXPECT_EQ(Cuenta("Predet_Rel_Estructura_Cuenta"), 156);
}

TEST_F(SemillasContabilidadTest, AFailureRollsEveryDefaultTableBack)
{
    RenovarTablasPredeterminadas(contabilidad.con);
    // Leaving 100 accounts and dropping the link table makes the next renewal fail partway
    // through.
    contabilidad.con.Execute("DELETE * FROM Predet_Cuenta WHERE IDCuenta > 100");
    contabilidad.con.Execute("DROP TABLE Predet_Rel_Estructura_Cuenta");
    EXPECT_THROW(RenovarTablasPredeterminadas(contabilidad.con), vb::VbError);
    EXPECT_FALSE(contabilidad.con.InTransaction());
    // The failed renewal is rolled back whole: the 100 accounts left before the call are still
    // there and no transaction stays open.
    EXPECT_EQ(Cuenta("Predet_Cuenta"), 100);
    EXPECT_EQ(Cuenta("Predet_Estructura"), 68);
}

TEST_F(SemillasContabilidadTest, KeyedDefaultsStopAtTheFirstDuplicate)
{
    db::Transaction t(contabilidad.con);
    InsertarCuentasPredeterminadas(contabilidad.con);
    // The second pass fails with a duplicate key in the same transaction, and no row of it stays,
    // so the count is still 289.
    EsperarError(db::err::DuplicateKey, [&] { InsertarCuentasPredeterminadas(contabilidad.con); });
    EXPECT_EQ(Cuenta("Predet_Cuenta"), 289);
}

} // namespace
