/*
 * Checks that CargaModeloNodos turns the Nodo and Campo rows into a node collection and a
 * collection of paging records, taking expansion flags, column widths and the page size from the
 * user's settings. CargaSembrada loads the seeded database of a fresh program folder, and
 * CargaPropia loads small trees built by hand through BaseNodosPrueba, counting reported errors
 * through the load callback. Each test saves settings first, then calls Cargar, then reads back
 * the collections, the settings and the Nodo table, so a stored value only has an effect if it is
 * written before loading.
 */
#include "navigation/CargaModeloNodos.h"
#include "navigation/ClavesNodo.h"
#include "navigation/BaseNodosPrueba.h"

#include "fixtures/TempProgramFolder.h"
#include "platform/db/Recordset.h"
#include "platform/vb/ErrObject.h"

#include <gtest/gtest.h>

namespace {

// The seeded parish database of a fresh program folder.
class CargaSembrada : public ::testing::Test {
protected:
    // Both collections are emptied first so that a second load in one test starts from an empty
    // model instead of adding to the last one; the flag chooses whether the group node and its
    // column are kept.
    void Cargar(bool consolidacion = false)
    {
        nodos.Clear();
        registros.Clear();
        CargaModeloNodos(con, ajustes, consolidacion).Cargar(nodos, registros);
    }

    // Looks a node up by its collection key, built from the row id by ClaveColeccion, not by its
    // position in the collection.
    std::shared_ptr<cNodo> Nodo(int id) const { return nodos.Item(ClaveColeccion(id)); }

    bool ExpandidoEnTabla(int id) { return ::ExpandidoEnTabla(con, id); }

    // The connection is opened from this temporary folder, so the folder must stay declared before
    // the connection for it to be built first.
    TempProgramFolder carpeta;
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    AjustesUsuario ajustes = AjustesPrueba();
    ColeccionNodos nodos;
    ColeccionRegistros registros;
};

TEST_F(CargaSembrada, FirstRunSeedsCollapsedStateAndColumnWidths)
{
    Cargar();

    // Both the root section and a deep section read "0" after a first run, so loading writes a
    // collapsed value into sections that had none stored.
    EXPECT_EQ(ajustes.Leer(kRaiz, QStringLiteral("Expandido")), "0");
    EXPECT_EQ(ajustes.Leer(kRaiz + QStringLiteral("\\Gestión Parroquial\\Gestión\\Bautismo\\Libros"),
                           QStringLiteral("Expandido")),
              "0");
    EXPECT_FALSE(ExpandidoEnTabla(1)) << "the seeded root was expanded; a new user starts collapsed";
    // The model holds the flag as the text "Falso" or "Verdadero", not as a bool.
    for (const auto& nodo : nodos)
        EXPECT_EQ(nodo->Expandido(), "Falso") << nodo->Nombre().toStdString();

    // Every width comes from Campo and is stored for the next start.
    db::Recordset campos = con.Execute(QStringLiteral("SELECT IDCampo, Ancho FROM Campo"));
    // Counts the Campo rows so that the total checked below proves that every seeded width was
    // written, not only the ones that were looked at.
    int vistos = 0;
    for (; !campos.isEOF(); campos.MoveNext(), ++vistos) {
        const QString clave = campos.value(QStringLiteral("IDCampo")).toString();
        EXPECT_EQ(ajustes.Leer(ajustes.SeccionGrids(), clave), campos.value(QStringLiteral("Ancho")).toString());
    }
    // 160 is the number of Campo rows in the seeded database.
    EXPECT_EQ(vistos, 160);
    // Reading through the model checks that the table width of 990 also reaches the column object.
    EXPECT_EQ(Nodo(43)->colCampo().Item(ClaveColeccion(143))->Ancho(), 990);
}

TEST_F(CargaSembrada, AStoredOneExpandsItsNodeAfterRestart)
{
    const QString bancos = kRaiz + QStringLiteral("\\Bancos");
    // The setting is saved before loading, so the load reads "1" for Bancos. Node 2 becomes
    // expanded both in the table and in the model, its sibling 3 stays collapsed, and the stored
    // setting is left as it was.
    ajustes.Guardar(bancos, QStringLiteral("Expandido"), QStringLiteral("1"));
    Cargar();
    EXPECT_TRUE(ExpandidoEnTabla(2));
    EXPECT_EQ(Nodo(2)->Expandido(), "Verdadero");
    EXPECT_EQ(Nodo(3)->Expandido(), "Falso");
    EXPECT_EQ(ajustes.Leer(bancos, QStringLiteral("Expandido")), "1");
}

TEST_F(CargaSembrada, StoredExpansionValuesOtherThanOneCollapseAndAreNeverRunAsSql)
{
    // None of these values is "1", and some would change a query if pasted into SQL text. The node
    // must stay collapsed and the table must keep its 56 rows.
    for (const char* valor : {"-1", "True", "1 OR 1=1", "0; DELETE FROM Nodo"}) {
        ajustes.Guardar(kRaiz + QStringLiteral("\\Bancos"), QStringLiteral("Expandido"), QString::fromUtf8(valor));
        Cargar();
        EXPECT_FALSE(ExpandidoEnTabla(2)) << valor;
        EXPECT_EQ(con.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM Nodo")).value(0).toInt64(), 56) << valor;
    }
}

TEST_F(CargaSembrada, AStoredWidthWinsOverTheTable)
{
    // A stored 2500 replaces the table width of column 143. The text "ancho" for 144 is not a
    // number, and it gives 0 rather than falling back to the table value.
    ajustes.Guardar(ajustes.SeccionGrids(), QStringLiteral("143"), QStringLiteral("2500"));
    ajustes.Guardar(ajustes.SeccionGrids(), QStringLiteral("144"), QStringLiteral("ancho"));
    Cargar();
    EXPECT_EQ(Nodo(43)->colCampo().Item(ClaveColeccion(143))->Ancho(), 2500);
    EXPECT_EQ(Nodo(43)->colCampo().Item(ClaveColeccion(144))->Ancho(), 0) << "a width that is no number";
}

TEST_F(CargaSembrada, NodesComeInLevelParentOrderWithTheirColumnsInOrder)
{
    Cargar();
    // 55 nodes come from 56 rows because the group node 42 is dropped when consolidation is off.
    EXPECT_EQ(nodos.Count(), 55);
    EXPECT_EQ(nodos.Item(1)->IDNodo(), 1);
    // Nivel must never drop while walking the collection, because nodes come ordered by level
    // first.
    int nivel = 0;
    for (const auto& nodo : nodos) {
        EXPECT_GE(nodo->Nivel(), nivel);
        nivel = nodo->Nivel();
    }
    const auto& remesas = Nodo(12);
    EXPECT_EQ(remesas->Nombre(), "Remesas");
    EXPECT_EQ(remesas->Descripcion(), "Remesa");
    EXPECT_EQ(remesas->CodPadre(), 11);
    EXPECT_EQ(remesas->CodImagen(), 8);
    EXPECT_TRUE(remesas->SQLSelect().startsWith(QStringLiteral("SELECT Remesa.Fecha")));
    // The stored query reaches the model trimmed at its end.
    EXPECT_FALSE(remesas->SQLSelect().endsWith(QLatin1Char(' ')));
    int orden = 0;
    // Columns must come with strictly rising Orden, each one tied to node 12 and each with a
    // description.
    for (const auto& campo : remesas->colCampo()) {
        EXPECT_GT(campo->Orden(), orden);
        orden = campo->Orden();
        EXPECT_EQ(campo->IDNodo(), 12);
        EXPECT_FALSE(campo->Descripcion().isEmpty());
    }
    EXPECT_EQ(Nodo(6)->SQLSelect(), "") << "a blank query is no list";
}

TEST_F(CargaSembrada, OnlyNodesWithColumnsGetAPathAndTheAccountingBranchItsLevel2Caption)
{
    Cargar();
    // The root has no columns, so its Path is empty. Nodes with columns get the settings prefix
    // followed by their chain of node names, joined with backslashes.
    EXPECT_EQ(Nodo(1)->Path(), "");
    EXPECT_EQ(Nodo(2)->Path(), kRaiz + QStringLiteral("\\Bancos"));
    EXPECT_EQ(Nodo(22)->Path(), kRaiz + QStringLiteral("\\Gestión Parroquial\\Gestión\\Bautismo\\Libros"));
    EXPECT_EQ(Nodo(26)->Path(), kRaiz + QStringLiteral("\\Gestión Parroquial\\Gestión\\Confirmación\\Libros"));
    // PadreDeNivel2 is empty for the root and for node 41 itself. It gives "Contabilidad" for
    // nodes below that branch and the level 2 ancestor's name for node 22.
    EXPECT_EQ(Nodo(1)->PadreDeNivel2(), "");
    EXPECT_EQ(Nodo(41)->PadreDeNivel2(), "");
    EXPECT_EQ(Nodo(46)->PadreDeNivel2(), "Contabilidad");
    EXPECT_EQ(Nodo(51)->PadreDeNivel2(), "Contabilidad");
    EXPECT_EQ(Nodo(22)->PadreDeNivel2(), "Gestión Parroquial");
}

TEST_F(CargaSembrada, WithoutConsolidationTheGroupNodeAndColumnGo)
{
    Cargar(false);
    EXPECT_FALSE(nodos.Contiene(ClaveColeccion(42)));
    const auto& empresas = Nodo(43);
    EXPECT_FALSE(empresas->colCampo().Contiene(ClaveColeccion(142)));
    EXPECT_EQ(empresas->colCampo().Count(), 4);
    // Only the model's query is swapped for ConsultaEmpresasSinGrupo; the Nodo row keeps its group
    // query, as the next check shows.
    EXPECT_EQ(empresas->SQLSelect(), CargaModeloNodos::ConsultaEmpresasSinGrupo());
    EXPECT_TRUE(con.Query(QStringLiteral("SELECT SQLSelect FROM Nodo WHERE IDNodo = 43"), {})
                    .value(0)
                    .toString()
                    .startsWith(QStringLiteral("SELECT Grupo.Nombre")))
        << "only the model changes";
    // The paging record of the dropped group section is still built, so paging records follow the
    // rows and not only the nodes that are kept.
    EXPECT_TRUE(registros.Contiene(kRaiz + QStringLiteral("\\Contabilidad\\Grupos")));
}

TEST_F(CargaSembrada, WithConsolidationTheGroupsStay)
{
    Cargar(true);
    EXPECT_EQ(nodos.Count(), 56);
    EXPECT_EQ(Nodo(43)->colCampo().Count(), 5);
    EXPECT_TRUE(Nodo(43)->SQLSelect().startsWith(QStringLiteral("SELECT Grupo.Nombre")));
}

TEST_F(CargaSembrada, OnePagingRecordPerRowKeyedBySection)
{
    Cargar();
    // There are 56 records, one per Nodo row, even though the model without consolidation holds 55
    // nodes.
    EXPECT_EQ(registros.Count(), 56);
    const auto& libros = registros.Item(kRaiz + QStringLiteral("\\Gestión Parroquial\\Gestión\\Bautismo\\Libros"));
    // With no valid NRegMax under PRINCIPAL the page size is 24, and paging starts at position 1.
    EXPECT_EQ(libros->NRegMax(), 24);
    EXPECT_EQ(libros->PosInicial(), 1);
    EXPECT_EQ(libros->Path(), kRaiz + QStringLiteral("\\Gestión Parroquial\\Gestión\\Bautismo\\Libros"));
    EXPECT_TRUE(registros.Contiene(kRaiz)) << "a node without columns has a paging record too";
}

// One case: the text saved under PRINCIPAL\NRegMax and the NRegMax expected on the first paging
// record.
struct CasoNRegMax {
    const char* guardado;
    int esperado;
};

class NRegMaxRaiz : public CargaSembrada, public ::testing::WithParamInterface<CasoNRegMax> {};

TEST_P(NRegMaxRaiz, ComesFromTheRootSettingOr24)
{
    ajustes.Guardar(QStringLiteral("PRINCIPAL"), QStringLiteral("NRegMax"), QString::fromUtf8(GetParam().guardado));
    Cargar();
    EXPECT_EQ(registros.Item(1)->NRegMax(), GetParam().esperado);
}

// Only a positive number is taken; empty, non-numeric, zero and negative text each give 24.
INSTANTIATE_TEST_SUITE_P(Valores, NRegMaxRaiz,
                         ::testing::Values(CasoNRegMax {"30", 30}, CasoNRegMax {"", 24}, CasoNRegMax {"abc", 24},
                                           CasoNRegMax {"0", 24}, CasoNRegMax {"-5", 24}));

// Hand-made trees for the edge cases the seed does not have.
class CargaPropia : public ::testing::Test {
protected:
    // Loads with consolidation on. The callback counts each pending VB error and clears it, so a
    // failure during loading is tallied in errores while the load carries on.
    void Cargar()
    {
        CargaModeloNodos(base.con(), AjustesPrueba(), true, [this] {
            if (vb::Err().Number != 0)
                ++errores;
            vb::Err().Clear();
        }).Cargar(nodos, registros);
    }

    BaseNodosPrueba base;
    ColeccionNodos nodos;
    ColeccionRegistros registros;
    int errores = 0;
};

TEST_F(CargaPropia, NullQueryGivesEmptyTextAndTwinSiblingsShareOnePagingRecord)
{
    // std::nullopt stores Null in the query column, and the node must still load with empty query
    // text.
    base.Nodo(1, QStringLiteral("Raíz"), 1, 0, 1, 0, std::nullopt);
    base.Nodo(2, QStringLiteral("Gemelo"), 2, 1, 1);
    base.Nodo(3, QStringLiteral("Gemelo"), 2, 1, 2);
    Cargar();
    EXPECT_EQ(nodos.Item(1)->SQLSelect(), "");
    // The two siblings share a name and so map to one section, which leaves one paging record for
    // them plus the root's, with no error raised.
    EXPECT_EQ(registros.Count(), 2);
    EXPECT_EQ(errores, 0);
}

TEST_F(CargaPropia, AMissingParentOrACycleStillEndsTheWalk)
{
    base.Nodo(1, QStringLiteral("Raíz"), 1, 0, 1);
    // Parent 50 does not exist, so the walk up stops and the section is the owner prefix plus the
    // node's own name.
    base.Nodo(2, QStringLiteral("Huérfano"), 3, 50, 1);
    // Nodes 3 and 4 are each other's parent. The walk still ends, and node 3 gets the section B\A.
    base.Nodo(3, QStringLiteral("A"), 4, 4, 1);
    base.Nodo(4, QStringLiteral("B"), 4, 3, 2);
    base.Campo(1, 2, QStringLiteral("Col"), 1, 1000);
    Cargar();
    EXPECT_EQ(nodos.Count(), 4);
    EXPECT_EQ(nodos.Item(ClaveColeccion(2))->Path(), QStringLiteral("Administrador\\3082\\Nodos\\Huérfano"));
    EXPECT_TRUE(registros.Contiene(QStringLiteral("Administrador\\3082\\Nodos\\B\\A")));
}

TEST_F(CargaPropia, AFailingColumnQueryIsReportedAndTheNodeKeptWithoutColumns)
{
    base.Nodo(1, QStringLiteral("Raíz"), 1, 0, 1);
    base.Nodo(2, QStringLiteral("Hijo"), 2, 1, 1);
    // Dropping Campo makes the column query fail for every node while the Nodo rows can still be
    // read.
    base.con().Execute(QStringLiteral("DROP TABLE Campo"));
    Cargar();
    EXPECT_EQ(errores, 2) << "checkpoint 4, once per node";
    EXPECT_EQ(nodos.Count(), 2);
    // The child is kept with an empty column collection, and both paging records still exist.
    EXPECT_EQ(nodos.Item(2)->colCampo().Count(), 0);
    EXPECT_EQ(registros.Count(), 2);
}

} // namespace
