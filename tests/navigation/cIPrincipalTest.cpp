/*
 * Checks cIPrincipal, which fills picture lists from the picture database file and builds the tree
 * widget from the node model. It also checks EliminarNodo and the deferred pictures of
 * ListaImagenes. Pictures sends error reports into a list so each test can check what was
 * reported. The order is: load the model from a database, fill the tree pictures, then fill the
 * tree and its title pictures. The hand-built trees cover nodes with no picture, a picture past
 * the end of the list, and a missing parent.
 */
#include "navigation/ArbolNodos.h"
#include "navigation/BarraBotones.h"
#include "navigation/CargaModeloNodos.h"
#include "navigation/ListaImagenes.h"
#include "navigation/cIPrincipal.h"
#include "navigation/BaseNodosPrueba.h"

#include "fixtures/TempProgramFolder.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The picture database of a fresh program folder and the node model of its
// seeded parish database.
class Pictures : public ::testing::Test {
protected:
    // Set before each test so that reports from the fillers are recorded as procedure|module text
    // instead of being shown.
    void SetUp() override
    {
        ui::SetErrorReporter([this](const QString& p, const QString& m, const QString&) {
            informes << (p + QLatin1Char('|') + m);
        });
    }

    void CargarNodos(db::Connection& con)
    {
        CargaModeloNodos(con, AjustesPrueba(), false).Cargar(nodos, registros);
    }

    // The tree gets its image list before the pictures are loaded and the nodes added, so node
    // pictures are indexes into imlArbol.
    void LlenarArbol()
    {
        arbol.SetImageList(&imlArbol);
        principal.fillImlTreeView(imlArbol);
        principal.fillTvPrincipal(arbol, imlTitulo);
    }

    TempProgramFolder carpeta;
    ColeccionNodos nodos;
    ColeccionRegistros registros;
    // Declared after carpeta and nodos, which it uses, so both are built before it.
    cIPrincipal principal {&nodos, carpeta.file(QStringLiteral("Imagenes.img"))};
    ListaImagenes imlArbol;
    ListaImagenes imlTitulo;
    ArbolNodos arbol;
    QStringList informes;
};

TEST_F(Pictures, TreePicturesAreKeyedByTheirId)
{
    principal.fillImlTreeView(imlArbol);
    // A fresh folder's picture database gives 56 tree pictures, keyed c1 to c56, none of them
    // tagged.
    ASSERT_EQ(imlArbol.Count(), 56);
    for (int i = 1; i <= imlArbol.Count(); ++i) {
        EXPECT_EQ(imlArbol.Clave(i), QStringLiteral("c%1").arg(i));
        EXPECT_EQ(imlArbol.Tag(i), "");
        EXPECT_FALSE(imlArbol.Picture(i).isNull());
    }
    EXPECT_TRUE(informes.isEmpty());
}

TEST_F(Pictures, ToolbarTakesPictures11And25To32)
{
    BarraBotones barra;
    // Empty keys become separators.
    for (const char* clave : {"Nuevo", "", "Eliminar", "Propiedades", "", "firstReg", "prevReg", "nextReg",
                              "lastReg", "", "Filtro"}) {
        barra.AnadirBoton(QString::fromUtf8(clave), {},
                          *clave ? BarraBotones::Estilo::Normal : BarraBotones::Estilo::Separador);
    }
    ListaImagenes iml;
    principal.FillImlBotonera(iml, barra);
    EXPECT_EQ(iml.Count(), 9);
    // Expected picture index per button position. Separators stay 0, and the eight named buttons
    // take their pictures' indexes in a list that holds 9.
    const int esperadas[] = {7, 0, 1, 8, 0, 2, 3, 4, 5, 0, 9};
    for (int posicion = 1; posicion <= 11; ++posicion)
        EXPECT_EQ(barra.Imagen(posicion), esperadas[posicion - 1]) << posicion;
    EXPECT_TRUE(informes.isEmpty());
}

TEST_F(Pictures, AMissingPictureDatabaseIsReportedByThePictureFillers)
{
    // The file does not exist. Each filler reports under its own procedure name, no picture is
    // added, and the button is left without one.
    cIPrincipal sinImagenes(&nodos, carpeta.file(QStringLiteral("NoExiste.img")));
    BarraBotones barra;
    barra.AnadirBoton(QStringLiteral("Nuevo"));
    ListaImagenes iml;
    sinImagenes.fillImlTreeView(iml);
    sinImagenes.FillImlBotonera(iml, barra);
    EXPECT_EQ(iml.Count(), 0);
    EXPECT_EQ(barra.Imagen(1), 0);
    EXPECT_EQ(informes, (QStringList {QStringLiteral("fillImlTreeView()|cIPrincipal"),
                                      QStringLiteral("FillImlBotonera|cIPrincipal")}));
}

TEST_F(Pictures, TheSeededTreeHasEveryNodeWithItsPictureAndTitlePicture)
{
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    CargarNodos(con);
    LlenarArbol();
    // The tree has one item for each of the 55 model nodes without consolidation, and the root is
    // selected once filling ends.
    ASSERT_EQ(arbol.Count(), 55);
    QTreeWidgetItem* raiz = arbol.Nodo(1);
    EXPECT_EQ(ArbolNodos::Clave(raiz), "c1");
    EXPECT_EQ(ArbolNodos::Texto(raiz), "Norvia Parvanta 2000");
    EXPECT_EQ(ArbolNodos::Imagen(raiz), 9);
    EXPECT_EQ(arbol.Seleccionado(), raiz);

    QTreeWidgetItem* libros = arbol.PorClave(QStringLiteral("c22"));
    ASSERT_TRUE(libros);
    EXPECT_EQ(ArbolNodos::Clave(libros->parent()), "c21");
    EXPECT_EQ(ArbolNodos::Imagen(libros), 15);

    EXPECT_EQ(imlTitulo.Count(), 55);
    // Title pictures use the same keys as the tree items and are tagged with the node name, except
    // the root, whose tag is empty.
    EXPECT_EQ(imlTitulo.Tag(imlTitulo.Indice(QStringLiteral("c22"))), "Libros");
    EXPECT_EQ(imlTitulo.Tag(imlTitulo.Indice(QStringLiteral("c1"))), "");
    EXPECT_TRUE(imlTitulo.UseMaskColor());
    EXPECT_EQ(imlTitulo.MaskColor(), QColor(255, 255, 255));
    // Decoded only when asked for, every one of them a picture, masked.
    for (int i = 1; i <= imlTitulo.Count(); ++i) {
        const QPixmap titulo = imlTitulo.Picture(i);
        EXPECT_FALSE(titulo.isNull()) << imlTitulo.Clave(i).toStdString();
        EXPECT_FALSE(titulo.mask().isNull()) << imlTitulo.Clave(i).toStdString();
    }
    EXPECT_TRUE(informes.isEmpty());
}

TEST_F(Pictures, NodesWithoutPictureOrParentAreHandledOneByOne)
{
    BaseNodosPrueba base;
    base.Nodo(1, QStringLiteral("Primera"), 1, 0, 1, 9);
    base.Nodo(2, QStringLiteral("Segunda"), 1, 0, 2, 0);
    // Picture 0 gives no tree picture and no title picture, but the node is still added.
    base.Nodo(3, QStringLiteral("Sin imagen"), 2, 1, 1, 0);
    // 999 is past the end of the picture list, so this node is left out of the tree, and its child
    // 5 goes with it.
    base.Nodo(4, QStringLiteral("Imagen de más"), 2, 1, 2, 999);
    base.Nodo(5, QStringLiteral("Nieto perdido"), 3, 4, 1, 5);
    base.Nodo(6, QStringLiteral("Abierto"), 2, 2, 1, 3, QStringLiteral("SELECT 1"), true);
    base.Nodo(7, QStringLiteral("Hoja"), 3, 6, 1, 4);
    // Node 6's section is saved as expanded before loading, so the model marks it expanded.
    AjustesPrueba().Guardar(QStringLiteral("Administrador\\3082\\Nodos\\Segunda\\Abierto"),
                            QStringLiteral("Expandido"), QStringLiteral("1"));
    CargarNodos(base.con());
    LlenarArbol();

    EXPECT_EQ(arbol.Count(), 5);
    EXPECT_FALSE(arbol.PorClave(QStringLiteral("c4"))) << "picture beyond the list";
    EXPECT_FALSE(arbol.PorClave(QStringLiteral("c5"))) << "its parent is missing";
    EXPECT_EQ(ArbolNodos::Imagen(arbol.PorClave(QStringLiteral("c3"))), 0);
    EXPECT_EQ(imlTitulo.Indice(QStringLiteral("c3")), 0);
    EXPECT_EQ(imlTitulo.Indice(QStringLiteral("c2")), 0);
    EXPECT_NE(imlTitulo.Indice(QStringLiteral("c7")), 0);
    EXPECT_EQ(arbol.Seleccionado(), arbol.PorClave(QStringLiteral("c2"))) << "the last top-level node";
    QTreeWidgetItem* abierto = arbol.PorClave(QStringLiteral("c6"));
    EXPECT_TRUE(abierto->isExpanded()) << "expanded before its child came and still after";
    // The tree keeps its own expansion state next to the item's isExpanded, and the two must
    // agree.
    EXPECT_TRUE(arbol.Expandido(abierto));
    EXPECT_FALSE(arbol.Expandido(arbol.PorClave(QStringLiteral("c1"))));
}

TEST_F(Pictures, AMissingPictureDatabaseLeavesTheTreeEmpty)
{
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    CargarNodos(con);
    cIPrincipal sinImagenes(&nodos, carpeta.file(QStringLiteral("NoExiste.img")));
    // fillTvPrincipal throws a VbError instead of reporting, and it leaves the tree empty.
    EXPECT_THROW(sinImagenes.fillTvPrincipal(arbol, imlTitulo), vb::VbError);
    EXPECT_EQ(arbol.Count(), 0);
}

TEST(ListaImagenes, BytesKeptForLaterThatAreNoPictureGiveAnEmptyOne)
{
    ListaImagenes lista;
    // AddDiferida keeps the bytes and decodes them only when Picture is called, so bad bytes give
    // a null pixmap. A second add with the same key throws.
    lista.AddDiferida(QByteArray("no es una imagen"), QStringLiteral("c1"));
    ASSERT_EQ(lista.Indice(QStringLiteral("c1")), 1);
    EXPECT_TRUE(lista.Picture(1).isNull());
    EXPECT_THROW(lista.AddDiferida(QByteArray("x"), QStringLiteral("c1")), vb::VbError);
}

TEST(LeerIml, BytesThatAreNoPictureAddNothing)
{
    ListaImagenes lista;
    try {
        // LeerIml decodes at once, so bytes that are no picture throw error 481 and nothing is
        // added to the list.
        cIPrincipal::LeerIml(QByteArray("no es una imagen"), lista, QStringLiteral("c1"), QString());
        FAIL() << "expected error 481";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 481);
    }
    EXPECT_EQ(lista.Count(), 0);
}

class EliminarNodo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two items named Vodidazaz sit in different branches, c2 before c5, to show which one is
        // removed.
        arbol.Anadir({}, QStringLiteral("c1"), QStringLiteral("Raíz"));
        arbol.Anadir(QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("Vodidazaz"));
        arbol.Anadir(QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("Donantes"));
        arbol.Anadir(QStringLiteral("c1"), QStringLiteral("c4"), QStringLiteral("Otro"));
        arbol.Anadir(QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("Vodidazaz"));
    }
    ArbolNodos arbol;
};

TEST_F(EliminarNodo, RemovesTheFirstMatchWithItsBranchOnly)
{
    cIPrincipal::EliminarNodo(arbol, QStringLiteral("Vodidazaz"));
    // Removing c2 takes its child c3 with it, leaving 3 of the 5 items.
    EXPECT_EQ(arbol.Count(), 3);
    EXPECT_FALSE(arbol.PorClave(QStringLiteral("c2")));
    EXPECT_FALSE(arbol.PorClave(QStringLiteral("c3")));
    EXPECT_TRUE(arbol.PorClave(QStringLiteral("c5")));
    EXPECT_EQ(ArbolNodos::Clave(arbol.Nodo(3)), "c5") << "index order closes up";
}

TEST_F(EliminarNodo, ComparesExactly)
{
    // A lower-case name and a name that is not in the tree each remove nothing.
    cIPrincipal::EliminarNodo(arbol, QStringLiteral("vodidazaz"));
    cIPrincipal::EliminarNodo(arbol, QStringLiteral("Contabilidad"));
    EXPECT_EQ(arbol.Count(), 5);
}

} // namespace
