/*
 * Reads the report tree from InformeStore and saves the nodes' expanded state, on the parish
 * fixture.
 */
#include "BaseParroquia.h"

#include "stores/InformeStore.h"

namespace {

using InformeStoreTest = BaseParroquia;

// The tree comes by level and id; expansions are written in one announced
// write, and an empty list writes nothing.
TEST_F(InformeStoreTest, TheTreeComesByLevelAndItsExpansionIsSaved)
{
    // Rows go in out of order so EnArbol's level-then-id order shows: 1 at level 1, then 2 and 3.
    exec({"INSERT INTO Informe (IDInforme, CodPadre, Nombre, Nivel, CodImagen, Expandido) "
          "VALUES (3, 1, 'Donantes', 2, 7, False)",
          "INSERT INTO Informe (IDInforme, CodPadre, Nombre, Nivel, CodImagen, Expandido) "
          "VALUES (2, 1, 'Agenda', 2, 8, True)",
          "INSERT INTO Informe (IDInforme, CodPadre, Nombre, Nivel, CodImagen, Expandido) "
          "VALUES (1, 0, 'Informes', 1, 5, True)"});
    InformeStore informes(con);
    const QList<InformeArbol> arbol = informes.EnArbol();
    ASSERT_EQ(arbol.size(), 3);
    EXPECT_EQ(arbol[0].Nombre, QStringLiteral("Informes"));
    EXPECT_EQ(arbol[1].IDInforme, 2);
    EXPECT_EQ(arbol[1].CodPadre, 1);
    EXPECT_EQ(arbol[1].CodImagen, 8);
    EXPECT_TRUE(arbol[1].Expandido);
    EXPECT_FALSE(arbol[2].Expandido);

    // The empty list writes nothing, so only the second call is announced; report 1, not in that
    // list, keeps True.
    informes.GuardarExpansion({});
    informes.GuardarExpansion({{2, false}, {3, true}});
    // Booleans read back as the database's Spanish texts.
    EXPECT_EQ(column(QStringLiteral("SELECT Expandido FROM Informe ORDER BY IDInforme")),
              (QStringList{"Verdadero", "Falso", "Verdadero"}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Informe")});
}

} // namespace
