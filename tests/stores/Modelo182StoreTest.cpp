/*
 * Checks that Modelo182Store reads defaults from an empty table and keeps exactly one row across
 * saves. A column that is NULL falls back to its own default. A malformed percentage throws and
 * neither writes nor announces anything; avisos gains one "Modelo182" entry per successful save.
 */
#include "BaseParroquia.h"

#include "platform/vb/VbError.h"
#include "stores/Modelo182Store.h"

namespace {

using Modelo182StoreTest = BaseParroquia;

// The table is made empty here: the defaults show, the first save inserts
// the one row, the next updates it; each save is announced.
TEST_F(Modelo182StoreTest, AnEmptyTableReadsTheDefaultsAndTheFirstSaveMakesItsOneRow)
{
    Modelo182Store store(con);
    EXPECT_EQ(store.Leer(), (PorcentajesModelo182{"25", "30", "10"}));
    store.Guardar({"35", "40", "0"});
    store.Guardar({"100", "7", "0"});
    EXPECT_EQ(store.Leer(), (PorcentajesModelo182{"100", "7", "0"}));
    // The three columns are joined with '|' into one string per row, so a single-element result
    // shows that the second save updated the row rather than adding another.
    EXPECT_EQ(column(QStringLiteral("SELECT TipoA & '|' & TipoB & '|' & DeduccionRegFiscal2 FROM Modelo182")),
              QStringList{QStringLiteral("100|7|0")});
    EXPECT_EQ(avisos, QStringList(2, QStringLiteral("Modelo182")));

    exec({"UPDATE Modelo182 SET TipoB = NULL"});
    // Only the NULL column reverts to its default of "30"; the other two keep their stored "100"
    // and "0".
    EXPECT_EQ(store.Leer(), (PorcentajesModelo182{"100", "30", "0"}));
}

TEST_F(Modelo182StoreTest, APercentageThatIsNoWholeNumberUpTo100WritesNothing)
{
    Modelo182Store store(con);
    store.Guardar({"25", "30", "10"});
    // Clears the announcement from the setup save so the final check sees only the failed saves.
    avisos.clear();
    for (const char* malo : {"101", "-1", "1.5", "", "1e2", "0x10"}) {
        // The bad value sits in the middle field between valid ones, so each throw comes from that
        // field alone.
        EXPECT_THROW(store.Guardar({"20", QString::fromUtf8(malo), "20"}), vb::VbError) << malo;
    }
    EXPECT_EQ(store.Leer(), (PorcentajesModelo182{"25", "30", "10"}));
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
