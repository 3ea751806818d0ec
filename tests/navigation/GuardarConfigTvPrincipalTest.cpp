/*
 * Checks GuardarConfigTvPrincipal, which writes each node's expansion into the Nodo table's
 * Expandido column and into the user's settings. GuardarArbol starts the main window the way the
 * program does (model, tree pictures, tree), so that a save followed by a second start can be
 * compared. The GuardarArbolPropio tests use a hand-built database and an error reporter to see
 * how a missing parent and a failing query are handled.
 */
#include "navigation/ArbolNodos.h"
#include "navigation/CargaModeloNodos.h"
#include "navigation/GuardarConfigTvPrincipal.h"
#include "navigation/ListaImagenes.h"
#include "navigation/cIPrincipal.h"
#include "navigation/BaseNodosPrueba.h"

#include "fixtures/TempProgramFolder.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ErrorReporting.h"

#include <gtest/gtest.h>

namespace {

class GuardarArbol : public ::testing::Test {
protected:
    // A start of the main window: model, pictures, tree.
    void Arrancar()
    {
        nodos.Clear();
        registros.Clear();
        arbol = std::make_unique<ArbolNodos>();
        imlArbol.Clear();
        imlTitulo.Clear();
        CargaModeloNodos(con, ajustes, false).Cargar(nodos, registros);
        arbol->SetImageList(&imlArbol);
        cIPrincipal principal(&nodos, carpeta.file(QStringLiteral("Imagenes.img")));
        principal.fillImlTreeView(imlArbol);
        principal.fillTvPrincipal(*arbol, imlTitulo);
    }

    bool ExpandidoEnTabla(int id) { return ::ExpandidoEnTabla(con, id); }

    TempProgramFolder carpeta;
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    AjustesUsuario ajustes = AjustesPrueba();
    ColeccionNodos nodos;
    ColeccionRegistros registros;
    ListaImagenes imlArbol;
    ListaImagenes imlTitulo;
    std::unique_ptr<ArbolNodos> arbol;
};

TEST_F(GuardarArbol, AnExpandedNodeIsSavedAndOpensExpandedAtTheNextStart)
{
    Arrancar();
    // Only c6, the tree key of node 6, is expanded before saving.
    arbol->SetExpandido(arbol->PorClave(QStringLiteral("c6")), true);
    GuardarConfigTvPrincipal(*arbol, con, ajustes);

    // The expanded node's section reads "1" and Bancos, left collapsed, reads "0"; the table
    // follows the same values.
    EXPECT_EQ(ajustes.Leer(kRaiz + QStringLiteral("\\Vodidazaz"), QStringLiteral("Expandido")), "1");
    EXPECT_EQ(ajustes.Leer(kRaiz + QStringLiteral("\\Bancos"), QStringLiteral("Expandido")), "0");
    EXPECT_TRUE(ExpandidoEnTabla(6));
    EXPECT_FALSE(ExpandidoEnTabla(2));

    // At the second start c6 must open expanded from what was saved, while c14 stays collapsed.
    Arrancar();
    EXPECT_TRUE(arbol->PorClave(QStringLiteral("c6"))->isExpanded());
    EXPECT_FALSE(arbol->PorClave(QStringLiteral("c14"))->isExpanded());
}

TEST_F(GuardarArbol, RowsOutsideTheTreeSaveTheirColumnValue)
{
    Arrancar();
    // The flag is set directly in the table, and then Contabilidad is removed from the tree.
    // Saving keeps that table value for node 41 and for its section, because the node is no longer
    // in the tree to be read.
    con.Execute(QStringLiteral("UPDATE Nodo SET Expandido = True WHERE IDNodo = 41"));
    cIPrincipal::EliminarNodo(*arbol, QStringLiteral("Contabilidad"));
    GuardarConfigTvPrincipal(*arbol, con, ajustes);
    EXPECT_TRUE(ExpandidoEnTabla(41));
    EXPECT_EQ(ajustes.Leer(kRaiz + QStringLiteral("\\Contabilidad"), QStringLiteral("Expandido")), "1");
    // Grupos is not in the tree either, so it keeps its collapsed value.
    EXPECT_EQ(ajustes.Leer(kRaiz + QStringLiteral("\\Contabilidad\\Grupos"), QStringLiteral("Expandido")), "0");
}

TEST(GuardarArbolPropio, ARowWithAMissingParentDoesNotStopTheRowsAfterIt)
{
    BaseNodosPrueba base;
    // The trailing true stores Expandido in the table. With an empty tree, every row is saved from
    // its column.
    base.Nodo(1, QStringLiteral("Raíz"), 1, 0, 1, 0, QStringLiteral("SELECT 1"), true);
    // Parent 50 does not exist. The row is still saved under its own name, the row after it is
    // still handled, and nothing is reported.
    base.Nodo(2, QStringLiteral("Suelto"), 2, 50, 1);
    base.Nodo(3, QStringLiteral("Último"), 2, 1, 2, 0, QStringLiteral("SELECT 1"), true);
    ArbolNodos vacio;
    QStringList informes;
    ui::SetErrorReporter([&](const QString& p, const QString&, const QString&) { informes << p; });
    GuardarConfigTvPrincipal(vacio, base.con(), AjustesPrueba());
    EXPECT_TRUE(informes.isEmpty());
    EXPECT_EQ(AjustesPrueba().Leer(QStringLiteral("Administrador\\3082\\Nodos\\Suelto"), QStringLiteral("Expandido")),
              "0");
    EXPECT_EQ(AjustesPrueba().Leer(QStringLiteral("Administrador\\3082\\Nodos\\Raíz\\Último"),
                                   QStringLiteral("Expandido")),
              "1");
}

TEST(GuardarArbolPropio, AFailureIsReportedWithItsProcedure)
{
    BaseNodosPrueba base;
    // Without the Nodo table the save fails, and the reporter must receive the procedure, form and
    // project names.
    base.con().Execute(QStringLiteral("DROP TABLE Nodo"));
    ArbolNodos arbol;
    arbol.Anadir({}, QStringLiteral("c1"), QStringLiteral("Raíz"));
    QStringList informes;
    ui::SetErrorReporter([&](const QString& p, const QString& m, const QString& proyecto) {
        informes << (p + QLatin1Char('|') + m + QLatin1Char('|') + proyecto);
    });
    GuardarConfigTvPrincipal(arbol, base.con(), AjustesPrueba());
    EXPECT_EQ(informes, QStringList {QStringLiteral("GuardarConfigTvPrincipal()|frmPrincipal |NorviaParvanta2000.vbp")});
}

} // namespace
