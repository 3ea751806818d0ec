/*
 * Checks that RellenoListas fills a ListaControl with provinces and towns read through
 * MunicipioStore, in name order and with ids as item data. It also checks that an id the list does
 * not hold leaves nothing selected.
 */
#include "TempProgramFolder.h"

#include "platform/pvapi/ListaControl.h"
#include "platform/pvapi/RellenoListas.h"
#include "platform/vb/VbError.h"
#include "stores/MunicipioStore.h"

#include <gtest/gtest.h>

// Provinces and towns by name as the store reads them, ids as item data,
// the given one current.
TEST(RellenoListas, ProvinciasYMunicipios)
{
    TempProgramFolder carpeta;
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    // The ids are deliberately out of name order (Zamora has the lowest), so ordering by name and
    // ordering by id give different first items.
    con.Exec(QStringLiteral("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (4, 'Ávila'), (9, 'Burgos'), "
                            "(2, 'Zamora')"));
    con.Exec(QStringLiteral("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (30, 'Miranda', 9), "
                            "(31, 'Aranda', 9), (32, 'Toro', 2)"));
    const MunicipioStore lugares(con);
    PVAPI::RellenoListas listas;
    PVAPI::ListaControl lista;
    listas.fillProvincias(lugares.Provincias(), lista, 9, false);
    ASSERT_EQ(lista.ListCount(), 3);
    EXPECT_EQ(lista.List(0), QStringLiteral("Ávila"));
    EXPECT_EQ(lista.ItemData(0), 4);
    EXPECT_EQ(lista.Text(), QStringLiteral("Burgos"));

    // Only the towns of province 9 are read: Aranda and Miranda. By name, Miranda (id 30) is at
    // index 1.
    const PVAPI::RellenoListas::Filas deBurgos = lugares.MunicipiosDeProvincia(9);
    listas.fillMunicipios(deBurgos, lista, 30, false);
    ASSERT_EQ(lista.ListCount(), 2);
    EXPECT_EQ(lista.List(0), QStringLiteral("Aranda"));
    EXPECT_EQ(lista.ItemData(1), 30);
    EXPECT_EQ(lista.ListIndex(), 1);
    // Id 0 matches no item, so the index is -1. Id 32 (Toro) belongs to Zamora, is absent from
    // this list, and also gives -1.
    listas.fillMunicipios(deBurgos, lista, 0, false);
    EXPECT_EQ(lista.ListIndex(), -1);
    listas.fillMunicipios(deBurgos, lista, 32, false);
    EXPECT_EQ(lista.ListIndex(), -1) << "una población de otra provincia";

    try {
        // Index 2 is past the two items. The control throws VbError 380 and does not clamp the
        // index.
        lista.setListIndex(2);
        FAIL();
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), 380);
    }
}
