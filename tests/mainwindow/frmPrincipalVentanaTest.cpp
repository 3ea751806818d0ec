/*
 * Tests the layout and behaviour of the shown main window. Geometry is measured in pixels and
 * converted to twips with vb::Twips. The VentanaMostrada fixture seeds a saved 12120 by 8700
 * placement, while PrimerArranque starts with no saved placement. Mostrada shows a loaded window
 * and processes events so the layout has settled before any measurement. The tests cover the pane
 * positions around the splitter, first-run size and readable tree captions, toggling the status
 * bar and toolbar, the drag limits of the splitter, shrinking and regrowing the window, the
 * minimum size, the title strip and its pictures, and the message preview panel. They also cover
 * activation, the company interface used at start-up, committing pending transactions, and
 * reloading after a restore.
 */
#include "mainwindow/BandaSeparador.h"
#include "mainwindow/Controles.h"
#include "mainwindow/VentanaPrueba.h"
#include "mainwindow/EstadoVentana.h"
#include "platform/pvapi/cCRegistry.h"

#include "navigation/ArbolNodos.h"

#include "platform/db/Connection.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Twips.h"
#include "platform/widgets/NvList.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window whose placement a former run saved (the old defaults' size).
class VentanaMostrada : public VentanaPrueba {
protected:
    // The placement rows are written before any window is loaded, because Cargada reads them while
    // loading.
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        const AjustesUsuario a = Ajustes();
        const QString s = a.Seccion(PVAPI::cCRegistry::INTERFACE());
        a.Guardar(s, PVAPI::cCRegistry::INTERFACE_WIDTH(), QStringLiteral("12120"));
        a.Guardar(s, PVAPI::cCRegistry::INTERFACE_HEIGHT(), QStringLiteral("8700"));
    }
};

using PrimerArranque = VentanaPrueba;

// Several passes of the event loop, so that events posted while handling earlier ones also run
// before a test measures anything.
void Procesar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

frmPrincipal& Mostrada(frmPrincipal& v)
{
    v.Mostrar();
    Procesar();
    return v;
}

TEST_F(VentanaMostrada, PanesFollowTheSplitter)
{
    // The expected layout runs left to right: the tree at x 0 with the 1965-twip splitter width,
    // then the splitter band, then the list. The tree sits 45 twips below the title strip, and the
    // strip sits 30 twips from the left edge.
    frmPrincipal& v = Mostrada(Cargada());
    const auto& separador = Control<BandaSeparador>(v, "imgSplitter");
    const auto& titulos = Control<QFrame>(v, "picTitles");
    EXPECT_EQ(Arbol().x(), 0);
    EXPECT_EQ(Arbol().width(), vb::TwipsToPixelsX(1965));
    EXPECT_EQ(separador.x(), Arbol().width());
    EXPECT_EQ(Control<widgets::NvList>(v, "msgPrincipal").x(), separador.x() + separador.width());
    EXPECT_EQ(Arbol().y(), titulos.y() + titulos.height() + vb::TwipsToPixelsY(45));
    EXPECT_EQ(titulos.x(), vb::TwipsToPixelsX(30));
    EXPECT_GT(Arbol().height(), 200);
    EXPECT_EQ(Control<QLabel>(v, "lblTitle").text(), "Norvia Parvanta 2000");
}

// Without a saved placement the window takes two thirds of the screen,
// centred, and the tree pane shows the root's and its children's captions
// whole once the root is opened; the next run keeps what this one saved.
TEST_F(PrimerArranque, TheFirstWindowShowsTheTreeCaptionsWhole)
{
    // PrimeraColocacion gives the size expected for the first screen area when no placement is
    // saved. The window must match it within 15 twips.
    const QRectF area = AreasPantallas().value(0);
    ASSERT_FALSE(area.isEmpty());
    const ColocacionVentana primera = PrimeraColocacion(area);
    frmPrincipal& v = Mostrada(Cargada());
    EXPECT_NEAR(vb::PixelsToTwipsX(v.width()), primera.ancho, 15);
    EXPECT_NEAR(vb::PixelsToTwipsY(v.height()), primera.alto, 15);
    // On a first run the splitter starts wider than 1965, so the captions fit.
    EXPECT_GT(v.SplitterLeft(), 1965);

    QTreeWidgetItem* raiz = Arbol().Nodo(1);
    ASSERT_GE(raiz->childCount(), 7);
    Arbol().expandToDepth(2);
    Procesar();
    const int visible = Arbol().viewport()->width();
    EXPECT_LE(Arbol().visualItemRect(raiz).right(), visible) << "Norvia Parvanta 2000";
    // Every caption down to the record lists (Vodidazaz > Mantenimiento >
    // Tipos de Vodidazaz) is read whole.
    const std::function<void(QTreeWidgetItem*, int)> comprobar = [&](QTreeWidgetItem* nodo, int nivel) {
        const QRect rect = Arbol().visualItemRect(nodo);
        const int texto = Arbol().fontMetrics().horizontalAdvance(nodo->text(0));
        EXPECT_LE(rect.left() + Arbol().iconSize().width() + texto, visible) << nodo->text(0).toStdString();
        if (nivel < 3) {
            for (int i = 0; i < nodo->childCount(); ++i)
                comprobar(nodo->child(i), nivel + 1);
        }
    };
    // Counts the nodes at level 3, so the test fails if the tree is too shallow for the check to
    // reach the record lists.
    int hondos = 0;
    for (int i = 0; i < raiz->childCount(); ++i) {
        comprobar(raiz->child(i), 1);
        for (int j = 0; j < raiz->child(i)->childCount(); ++j)
            hondos += raiz->child(i)->child(j)->childCount();
    }
    EXPECT_GT(hondos, 0) << "the tree has nodes at level 3";
    // The tree may take at most half the window, with 2 pixels of slack for rounding.
    EXPECT_LE(Arbol().width(), v.width() / 2 + 2);

    // The window is widened by 40 pixels and closed. A second window must then reload the same
    // splitter position and the new width within 15 twips.
    const double splitter = v.SplitterLeft();
    v.resize(v.width() + 40, v.height());
    Procesar();
    const int ancho = vb::PixelsToTwipsX(v.width());
    v.close();
    frmPrincipal& otra = Mostrada(Cargada());
    EXPECT_EQ(otra.SplitterLeft(), splitter);
    EXPECT_NEAR(vb::PixelsToTwipsX(otra.width()), ancho, 15);
}

TEST_F(VentanaMostrada, HidingTheStatusBarGrowsTheTree)
{
    frmPrincipal& v = Mostrada(Cargada());
    const auto& barraEstado = Control<QStatusBar>(v, "sbStatusBar");
    const int alto = Arbol().height();
    v.Menu(QStringLiteral("mnuVerBarraEstado"))->trigger();
    EXPECT_FALSE(v.Menu(QStringLiteral("mnuVerBarraEstado"))->isChecked());
    EXPECT_TRUE(barraEstado.isHidden());
    // Hiding the status bar lets the tree grow by the bar's size hint height, within 2 pixels.
    // Showing the bar again restores the exact height.
    EXPECT_NEAR(Arbol().height(), alto + barraEstado.sizeHint().height(), 2);
    v.Menu(QStringLiteral("mnuVerBarraEstado"))->trigger();
    EXPECT_FALSE(barraEstado.isHidden());
    EXPECT_EQ(Arbol().height(), alto);
}

TEST_F(VentanaMostrada, HidingTheToolbarMovesTheTitleStripUp)
{
    frmPrincipal& v = Mostrada(Cargada());
    const int arriba = Arbol().y();
    v.Menu(QStringLiteral("mnuVerBarraHerramientas"))->trigger();
    EXPECT_TRUE(Control<QWidget>(v, "cbPrincipal").isHidden());
    // With the toolbar hidden, the title strip moves up to 30 twips and the tree follows it.
    EXPECT_EQ(Control<QFrame>(v, "picTitles").y(), vb::TwipsToPixelsY(30));
    EXPECT_LT(Arbol().y(), arriba);
}

TEST_F(VentanaMostrada, DraggingTheSplitterTooFarLeftSnapsTheTreeTo3000)
{
    frmPrincipal& v = Mostrada(Cargada());
    auto& separador = Control<BandaSeparador>(v, "imgSplitter");
    const auto& barraArrastre = Control<QFrame>(v, "picSplitter");
    // MouseDown shows the drag bar picSplitter. While dragging, only the bar moves, clamped at 500
    // twips, and the panes keep 1965. On release past the left bound the splitter snaps to 3000.
    emit separador.MouseDown(0);
    EXPECT_TRUE(barraArrastre.isVisible());
    emit separador.MouseMove(-1000);
    EXPECT_EQ(barraArrastre.x(), vb::TwipsToPixelsX(500));
    EXPECT_EQ(Arbol().width(), vb::TwipsToPixelsX(1965)) << "panes stay during the drag";
    emit separador.MouseUp(-1000);
    EXPECT_FALSE(barraArrastre.isVisible());
    EXPECT_EQ(v.SplitterLeft(), 3000);
    EXPECT_EQ(Arbol().width(), vb::TwipsToPixelsX(3000));
}

TEST_F(VentanaMostrada, DraggingWithinBoundsMovesTheSplitter)
{
    frmPrincipal& v = Mostrada(Cargada());
    auto& separador = Control<BandaSeparador>(v, "imgSplitter");
    emit separador.MouseDown(0);
    emit separador.MouseMove(60);
    emit separador.MouseUp(60);
    // A 60-pixel drag to the right adds its twips equivalent to the 1965 start, within 15 twips.
    EXPECT_NEAR(v.SplitterLeft(), 1965 + vb::PixelsToTwipsX(60), 15);
}

// Made narrower, the window shows the tree narrower; widened again, the tree
// has the width the user gave it, and so has it at the next start.
TEST_F(VentanaMostrada, ShrinkingTheWindowNarrowsTheTreeOnlyWhileItIsNarrow)
{
    frmPrincipal& v = Mostrada(Cargada());
    auto& separador = Control<BandaSeparador>(v, "imgSplitter");
    // The offset is measured from the band's current x, so the release lands the splitter at 5000
    // twips.
    const int elegido = vb::TwipsToPixelsX(5000) - separador.x();
    emit separador.MouseDown(0);
    emit separador.MouseMove(elegido);
    emit separador.MouseUp(elegido);
    const double splitter = v.SplitterLeft();
    const int ancho = Arbol().width();
    EXPECT_NEAR(splitter, 5000, 15);
    const QSize grande = v.size();

    // At 6000 twips wide, the tree is drawn narrower while SplitterLeft keeps the chosen 5000.
    // Widening the window again restores the tree's width.
    v.resize(vb::TwipsToPixelsX(6000), grande.height());
    Procesar();
    EXPECT_LT(Arbol().width(), ancho);
    EXPECT_EQ(separador.x(), Arbol().width());
    EXPECT_EQ(v.SplitterLeft(), splitter);

    v.resize(grande);
    Procesar();
    EXPECT_EQ(Arbol().width(), ancho);

    // The window is closed while still narrow. The next window must still load the chosen 5000
    // rather than the narrowed width.
    v.resize(vb::TwipsToPixelsX(6000), grande.height());
    Procesar();
    v.close();
    frmPrincipal& otra = Mostrada(Cargada());
    EXPECT_EQ(otra.SplitterLeft(), splitter);
    otra.resize(grande);
    Procesar();
    EXPECT_EQ(Arbol().width(), ancho);
}

TEST_F(VentanaMostrada, ANormalWindowKeepsItsMinimumSize)
{
    frmPrincipal& v = Mostrada(Cargada());
    // Resizing to 100 by 100 pixels is held at the minimum of 6000 by 5000 twips, within 15 twips.
    v.resize(100, 100);
    Procesar();
    EXPECT_GE(vb::PixelsToTwipsX(v.width()), 6000 - 15);
    EXPECT_GE(vb::PixelsToTwipsY(v.height()), 5000 - 15);
}

TEST_F(VentanaMostrada, TheTitleStripNamesTheSacramentOfBookNodes)
{
    frmPrincipal& v = Mostrada(Cargada());
    const auto& titulo = Control<QLabel>(v, "lblTitle");
    const auto& imagen = Control<QLabel>(v, "imgTitle");
    // The title picture is placed 600 twips to the left of the right edge of picTitles.
    v.MostrarTituloNodo(Arbol().PorClave(QStringLiteral("c22")), true);
    EXPECT_EQ(titulo.text(), "Libros de Bautismo");
    EXPECT_FALSE(imagen.pixmap().isNull());
    EXPECT_EQ(imagen.x(), Control<QFrame>(v, "picTitles").width() - vb::TwipsToPixelsX(600));
    v.MostrarTituloNodo(Arbol().PorClave(QStringLiteral("c2")), false);
    EXPECT_EQ(titulo.text(), "Bancos");
}

TEST_F(VentanaMostrada, EveryNodeHasItsTitlePicture)
{
    frmPrincipal& v = Mostrada(Cargada());
    auto& imagen = Control<QLabel>(v, "imgTitle");
    // The tree holds 55 nodes, numbered from 1.
    ASSERT_EQ(Arbol().Count(), 55);
    for (int i = 1; i <= Arbol().Count(); ++i) {
        // The picture is cleared before each node, so a pixmap left over from the previous node
        // cannot make the check pass.
        imagen.clear();
        v.MostrarTituloNodo(Arbol().Nodo(i), true);
        EXPECT_FALSE(imagen.pixmap().isNull()) << ArbolNodos::Texto(Arbol().Nodo(i)).toStdString();
    }
}

// The trays show a preview under the list: fixed captions beside the
// sender, recipient and message, and the envelope at the right.
TEST_F(VentanaMostrada, TheMessagePreviewHasItsCaptionsAndPicture)
{
    frmPrincipal& v = Mostrada(Cargada());
    const auto& panel = Control<QFrame>(v, "picMensaje");
    const QStringList esperados = {QStringLiteral("De:"), QStringLiteral("Para:"), QStringLiteral("Mensaje:")};
    for (int i = 0; i < 3; ++i) {
        const QString nombre = QStringLiteral("lblInfoMsg%1").arg(i);
        const auto* valor = panel.findChild<QLabel*>(nombre);
        ASSERT_TRUE(valor) << nombre.toStdString();
        const QLabel* caption = nullptr;
        // Each caption is found by its text. It must share its value's row, end at or before the
        // value's left edge, and be at least as wide as its size hint.
        for (const QLabel* etiqueta : panel.findChildren<QLabel*>()) {
            if (etiqueta->text() == esperados.at(i))
                caption = etiqueta;
        }
        ASSERT_TRUE(caption) << esperados.at(i).toStdString();
        EXPECT_EQ(caption->y(), valor->y()) << "on the row of its value";
        EXPECT_LE(caption->x() + caption->width(), valor->x()) << "left of its value";
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << "shown whole";
    }
    const auto& imagen = Control<QLabel>(panel, "imgCorreo");
    EXPECT_FALSE(imagen.pixmap().isNull());
}

TEST_F(VentanaMostrada, ActivationAfterTheTaskDialogSkipsTheLayoutOnce)
{
    frmPrincipal& v = Mostrada(Cargada());
    // mblnRefresh is set as it would be after the task dialog. One Form_Activate must clear it
    // without reporting any error.
    v.Estado().mblnRefresh = true;
    v.Form_Activate();
    EXPECT_FALSE(v.Estado().mblnRefresh);
    EXPECT_TRUE(informes.isEmpty());
}

TEST_F(VentanaMostrada, TheStartUpReachesTheTreeThroughTheCompanyInterface)
{
    // Ventana is used rather than Cargada. Calling Empresa is enough to load the window, and the
    // window stays hidden.
    frmPrincipal& v = Ventana();
    IEmpresaPrincipal* empresa = v.Empresa();
    EXPECT_TRUE(v.Cargado()) << "reaching the tree loads the window";
    EXPECT_FALSE(v.isVisible());
    int indice = 0;
    for (int i = 1; i <= empresa->ContarNodos(); ++i) {
        // The company node is found by its text "<>", keeping the last match. Its index must be at
        // least 1.
        if (empresa->TextoNodo(i) == QLatin1String("<>"))
            indice = i;
    }
    ASSERT_GT(indice, 0);
    empresa->CambiarTextoNodo(indice, QStringLiteral("<PQ - 2005>"));
    // Selecting company 4 with true stores code 4 and sets mblnEjercicioCerrado.
    empresa->EstablecerEmpresaSeleccionada(4, true);
    EXPECT_EQ(empresa->TextoNodo(indice), "<PQ - 2005>");
    EXPECT_EQ(v.Estado().mlngCodEmpresaSeleccionada, 4);
    EXPECT_TRUE(v.Estado().mblnEjercicioCerrado);
}

// Writes a picture of the loaded window when DUZ_CAPTURA_PRINCIPAL names a
// file (run under xvfb-run with QT_QPA_PLATFORM=xcb to see real fonts).
TEST_F(VentanaMostrada, Screenshot)
{
    // The test is skipped unless the environment variable names a file to write.
    const QString destino = qEnvironmentVariable("DUZ_CAPTURA_PRINCIPAL");
    if (destino.isEmpty())
        GTEST_SKIP() << "DUZ_CAPTURA_PRINCIPAL not set";
    frmPrincipal& v = Mostrada(Cargada());
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c1")), true);
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c14")), true);
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c20")), true);
    // The wait gives time for the three expanded branches to be drawn before the grab.
    QTest::qWait(300);
    Procesar();
    EXPECT_TRUE(v.grab().save(destino));
}

} // namespace

namespace {

// Pending transactions of a connection are committed, level by level; with
// none open nothing happens and no error is left behind.
TEST_F(PrimerArranque, FinalizarTransaccionesCommitsEveryOpenLevel)
{
    frmPrincipal& v = Ventana();
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    con.Exec(QStringLiteral("CREATE TABLE Pendiente (Nivel LONG)"));

    // With no transaction open, the call leaves the level at 0 and Err().Number at 0.
    v.FinalizarTransacciones(con);
    EXPECT_EQ(con.TransactionLevel(), 0);
    EXPECT_EQ(vb::Err().Number, 0);

    // BeginTrans returns the new nesting level, 1 to 3, and each level inserts one row.
    for (int nivel = 1; nivel <= 3; ++nivel) {
        ASSERT_EQ(con.BeginTrans(), nivel);
        con.Exec(QStringLiteral("INSERT INTO Pendiente (Nivel) VALUES (?)"), {nivel});
    }
    v.FinalizarTransacciones(con);
    EXPECT_EQ(con.TransactionLevel(), 0);
    EXPECT_EQ(vb::Err().Number, 0);
    // A second connection reads the three rows, which shows the commit reached the database.
    db::Connection otra = carpeta.abrir(BaseDatosPrograma::Duzediv);
    EXPECT_EQ(otra.Query(QStringLiteral("SELECT COUNT(*) FROM Pendiente"), {}).value(0).toInt64(), 3);
    EXPECT_TRUE(informes.isEmpty());
}

} // namespace

namespace {

// After a restore the window reads the data again: the tree comes back as
// the user left it (the branches opened this session, which reach the
// settings only at closing, and the node selected), and a click on a node
// shows that node.
TEST_F(VentanaMostrada, TrasRecuperarElArbolVuelveComoEstabaYUnClicFunciona)
{
    frmPrincipal& v = Mostrada(Cargada());
    ArbolNodos& arbol = Arbol();
    // The tree is expanded fully, then the last node is selected and clicked. The expanded state
    // of every node is then recorded under its key.
    arbol.expandAll();
    QTreeWidgetItem* ultimo = arbol.Nodo(arbol.Count());
    arbol.Seleccionar(ultimo);
    emit arbol.itemClicked(ultimo, 0);
    Procesar();
    QMap<QString, bool> antes;
    for (int i = 1; i <= arbol.Count(); ++i)
        antes.insert(ArbolNodos::Clave(arbol.Nodo(i)), arbol.Expandido(arbol.Nodo(i)));
    const QString seleccionado = ArbolNodos::Clave(ultimo);

    // After the reload, every key must show the same expanded state and the same node must be
    // selected.
    v.RecargarTrasRestaurar();
    Procesar();

    QMap<QString, bool> despues;
    for (int i = 1; i <= arbol.Count(); ++i)
        despues.insert(ArbolNodos::Clave(arbol.Nodo(i)), arbol.Expandido(arbol.Nodo(i)));
    EXPECT_EQ(despues, antes);
    ASSERT_TRUE(arbol.Seleccionado());
    EXPECT_EQ(ArbolNodos::Clave(arbol.Seleccionado()), seleccionado);

    // A click on node 2 after the reload must select it and show its caption in panel 1.
    QTreeWidgetItem* otro = arbol.Nodo(2);
    arbol.Seleccionar(otro);
    emit arbol.itemClicked(otro, 0);
    Procesar();
    EXPECT_EQ(arbol.Seleccionado(), otro);
    EXPECT_EQ(v.TextoPanel(1), ArbolNodos::Texto(otro));
}

} // namespace
