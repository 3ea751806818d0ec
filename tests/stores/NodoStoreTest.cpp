/*
 * Tests NodoStore against a fixture of Nodo rows and their Campo columns. It checks tree listing,
 * field lookup, the level-2 ancestor of a node, and saving expansion flags and stored queries. The
 * fixture inserts rows out of id order and adds an orphan and a two-node cycle, so ordering and
 * ancestor walks are checked on data that is not a clean tree.
 */
#include "BaseParroquia.h"

#include "platform/vb/VbError.h"
#include "stores/NodoStore.h"

namespace {

// Root 1 > "Contabilidad" 2 (level 2) > "Cuentas" 3 > 4; 5 names a parent
// without a row; 6 and 7 are each other's parent.
class NodoStoreTest : public BaseParroquia {
protected:
    // Node 3 is inserted before its parent 2, and Campo 11 before 10, so any order the store
    // returns comes from its sorting and not from insertion order.
    NodoStoreTest()
    {
        exec({"INSERT INTO Nodo (IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden, Expandido) "
              "VALUES (1, 'Raíz', 'Raíz', 1, 0, 1, True)",
              "INSERT INTO Nodo (IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden, SQLSelect) "
              "VALUES (3, 'Cuentas', 'Cuentas', 3, 2, 1, 'SELECT Codigo FROM Cuenta')",
              "INSERT INTO Nodo (IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden) "
              "VALUES (2, 'Contabilidad', 'Contabilidad', 2, 1, 2)",
              "INSERT INTO Nodo (IDNodo, Nombre, Nivel, CodPadre, Orden) VALUES (4, 'Hoja', 4, 3, 1)",
              "INSERT INTO Nodo (IDNodo, Nombre, Nivel, CodPadre, Orden) VALUES (5, 'Huérfano', 3, 50, 1)",
              "INSERT INTO Nodo (IDNodo, Nombre, Nivel, CodPadre, Orden) VALUES (6, 'A', 4, 7, 1)",
              "INSERT INTO Nodo (IDNodo, Nombre, Nivel, CodPadre, Orden) VALUES (7, 'B', 4, 6, 2)",
              "INSERT INTO Campo (IDCampo, CodNodo, Nombre, Orden, Ancho) VALUES (11, 3, 'Descripción', 2, 900)",
              "INSERT INTO Campo (IDCampo, CodNodo, Nombre, Orden, Ancho) VALUES (10, 3, 'Código', 1, 500)"});
    }

    // Reduces rows to their IDNodo strings so a whole ordering can be compared as one list.
    static QStringList Ids(const QList<FilaNodo>& filas)
    {
        QStringList ids;
        for (const FilaNodo& f : filas)
            ids << f.IDNodo.toString();
        return ids;
    }
};

TEST_F(NodoStoreTest, TheTreeComesByLevelParentAndOrderAndTheBranchByItsLevel2Ancestor)
{
    const NodoStore nodos(con);
    // Rows are ordered by level, then parent, then Orden: level 4 gives 4 (parent 3), then 7
    // (parent 6), then 6 (parent 7). The parent decides before Orden.
    EXPECT_EQ(Ids(nodos.NodosEnArbol()), (QStringList{"1", "2", "3", "5", "4", "7", "6"}));
    EXPECT_EQ(nodos.Nodos().size(), 7);
    const FilaNodo raiz = nodos.NodosEnArbol().first();
    // The True flag reads back as the text "Verdadero".
    EXPECT_EQ(raiz.Expandido.toString(), QStringLiteral("Verdadero"));
    EXPECT_TRUE(raiz.SQLSelect.isNull());

    const QList<FilaCampo> campos = nodos.Campos(3);
    ASSERT_EQ(campos.size(), 2);
    EXPECT_EQ(campos[0].Nombre.toString(), QStringLiteral("Código"));
    // Campos come in Orden order, so "Código" (Orden 1) is first even though it was inserted
    // second.
    EXPECT_EQ(campos[1].Ancho.toInt64(), 900);
    EXPECT_TRUE(nodos.Campos(4).isEmpty());

    const struct {
        qint32 id;
        const char* padre;
    } casos[] = {{1, ""}, {2, ""}, {3, "Contabilidad"}, {4, "Contabilidad"}, {5, ""}, {6, ""}};
    for (const auto& caso : casos)
        EXPECT_EQ(nodos.PadreDeNivel2(caso.id), QString::fromUtf8(caso.padre)) << caso.id;
    // An id with no row throws instead of returning empty.
    EXPECT_THROW(nodos.PadreDeNivel2(99), vb::VbError);
}

// A stored query is a value like any other: quotes and all, never run. A
// save is one announcement; nothing to save announces nothing.
TEST_F(NodoStoreTest, ExpansionAndQueriesAreSavedBoundAndAnnouncedOncePerSave)
{
    NodoStore nodos(con);
    // Quotes and a second statement test that the text is bound as a value; the later select from
    // Nodo works, so nothing in it ran.
    const QString consulta = QStringLiteral("SELECT Nombre FROM Padron WHERE Nombre = \"O'Hara\"; DROP TABLE Nodo");
    // A lone space is stored as is, not trimmed or turned into NULL.
    nodos.GuardarConsultas({{3, consulta}, {4, QStringLiteral(" ")}});
    nodos.GuardarExpansion({{1, false}, {2, true}});
    // Empty saves add no announcement, which is why avisos ends with exactly two entries.
    nodos.GuardarConsultas({});
    nodos.GuardarExpansion({});

    EXPECT_EQ(column(QStringLiteral("SELECT SQLSelect FROM Nodo WHERE IDNodo IN (3, 4) ORDER BY IDNodo")),
              (QStringList{consulta, QStringLiteral(" ")}));
    EXPECT_EQ(column(QStringLiteral("SELECT Expandido FROM Nodo WHERE IDNodo IN (1, 2) ORDER BY IDNodo")),
              (QStringList{QStringLiteral("Falso"), QStringLiteral("Verdadero")}));
    EXPECT_EQ(avisos, QStringList(2, QStringLiteral("Nodo")));
}

} // namespace
