#include "BaseParroquia.h"

#include "stores/LibroStore.h"

namespace {

using LibroStoreTest = BaseParroquia;

// Our formats go only into an empty table, in their order, and only that
// write is announced.
TEST_F(LibroStoreTest, OurFormatsGoOnlyIntoAnEmptyTable)
{
    LibroStore libros(con);
    EXPECT_EQ(libros.SembrarFormatos(), 4);
    EXPECT_EQ(libros.SembrarFormatos(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT Descripcion FROM Libros_Formato ORDER BY IDFormato")),
              LibroStore::Formatos());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Libros_Formato")});
}

} // namespace
