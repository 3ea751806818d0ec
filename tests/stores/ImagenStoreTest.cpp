/*
 * Checks ImagenStore on a temporary database. The fixture writes six pictures in a shuffled id
 * order, each holding one and two copies of its id's byte. The test reads all of them, the
 * toolbar's three in id order, and one by id.
 */
#include "stores/ImagenStore.h"
#include "support/TempDatabase.h"

namespace {

class ImagenStoreTest : public testsupport::TempDatabaseTest {
protected:
    // Made as the program-folder tool makes it.
    ImagenStoreTest()
    {
        QList<FilaImagen> filas;
        for (const int id : {33, 11, 24, 25, 32, 9})
            filas.append({id, QByteArray(1, char(id)), QByteArray(2, char(id))});
        ImagenStore(con).Crear(filas);
    }

    static QList<qint32> Ids(const QList<FilaImagen>& filas)
    {
        QList<qint32> ids;
        for (const FilaImagen& f : filas)
            ids << f.IDImagen;
        return ids;
    }
};

TEST_F(ImagenStoreTest, ThePicturesOfTheTreeTheToolbarAndOneById)
{
    const ImagenStore imagenes(con);
    EXPECT_EQ(imagenes.Todas().size(), 6);
    EXPECT_EQ(Ids(imagenes.DeBotonera()), (QList<qint32>{11, 25, 32}));
    const std::optional<FilaImagen> nueve = imagenes.Leer(9);
    ASSERT_TRUE(nueve);
    EXPECT_EQ(nueve->TrvImagen, QByteArray(1, char(9)));
    EXPECT_EQ(nueve->LblImagen, QByteArray(2, char(9)));
    // Id 10 has no row.
    EXPECT_FALSE(imagenes.Leer(10));
}

} // namespace
