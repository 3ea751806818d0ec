/*
 * These tests check the report viewer frmViewInforme, which is built from the fixture's Contexto()
 * and fills a tree, trvCliente, that is looked up by caption. Three buttons, cmdBotonera(0) to
 * (2), change their caption and state with the selected node. The scripted UI records the mouse
 * pointer and answers queued message boxes, and Mensajes() collects every message shown. Add-in
 * doubles count the report calls. Closing the viewer saves each node's expanded state in
 * AjustesUsuario, and a registered menu command opens the viewer.
 */
#include "addin_doubles/MockGestPar.h"
#include "addin_doubles/MockInformesContabilidad.h"
#include "addin_doubles/MockVodidazaz.h"
#include "addin_doubles/RegistroMock.h"
#include "core/AjustesUsuario.h"
#include "core/RegistroComandos.h"
#include "dialogs/frmOpciones.h"
#include "navigation/ArbolNodos.h"
#include "reports/ComandosInformes.h"
#include "reports/FixtureInformes.h"
#include "reports/frmViewInforme.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using ::testing::_;
using ::testing::NiceMock;

namespace {

// Each test of this fixture has the three add-in doubles registered for its whole length.
class frmViewInformeTest : public FixtureInformes {
protected:
    // A failed ASSERT here returns only from this helper, and the test then goes on. Setting the
    // current item is what fires the viewer's selection handling that the tests check afterwards.
    static void Seleccionar(frmViewInforme& frm, const QString& caption)
    {
        QTreeWidgetItem* nodo = frm.trvCliente()->PorClave(caption);
        ASSERT_NE(nodo, nullptr) << caption.toStdString();
        frm.trvCliente()->setCurrentItem(nodo);
    }

    dobles::RegistroMock<dobles::DobleVodidazaz<>> m_vodidazaz;
    dobles::RegistroMock<dobles::DobleGestPar<>> m_gestPar;
    dobles::RegistroMock<dobles::DobleInformesContabilidad<>> m_contabilidad;
};

TEST_F(frmViewInformeTest, OpensWithItsCaptionTheDesignButtonsAndTheArrowPointer)
{
    // The hourglass is set before construction, so the later check proves that the constructor
    // itself restores the arrow.
    testsupport::scriptedUi().setMousePointer(ui::vbHourglass);
    frmViewInforme frm(Contexto());
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Ver Informes"));
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
    // The '&' marks the mnemonic letter of each design-time caption.
    EXPECT_EQ(frm.cmdBotonera(0)->text(), QStringLiteral("&Todos"));
    EXPECT_EQ(frm.cmdBotonera(1)->text(), QStringLiteral("&Seleccionar"));
    EXPECT_EQ(frm.cmdBotonera(2)->text(), QStringLiteral("&Cerrar"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frm.cmdBotonera(i)->isEnabled());
    EXPECT_TRUE(frm.cmdBotonera(0)->isDefault());
    EXPECT_TRUE(frm.mstrNodo().isEmpty());
    // isVisibleTo(&frm) reports the widget as hidden relative to the form even while the form
    // itself is not shown.
    EXPECT_FALSE(frm.nvbpInformes()->isVisibleTo(&frm));
    // Every caption fits its button, inside the window.
    for (int i = 0; i < 3; ++i) {
        QPushButton* boton = frm.cmdBotonera(i);
        EXPECT_GE(boton->width(), boton->sizeHint().width()) << i;
        EXPECT_LE(boton->geometry().right(), frm.width()) << i;
    }
}

TEST_F(frmViewInformeTest, AFailedLoadIsReportedAndTheWindowStillOpensWithTheArrow)
{
    // With the Informe table gone the load fails, and one vbOK answer is queued for the error box
    // it raises.
    m_den.conLocal.Execute(QStringLiteral("DROP TABLE Informe"));
    testsupport::scriptedUi().setMousePointer(ui::vbHourglass);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    frmViewInforme frm(Contexto());
    ASSERT_EQ(Mensajes().size(), 1);
    // The message names both the procedure and the form where the failure happened.
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("Form_Load()")));
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("frmViewInforme ")));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Ver Informes"));
    EXPECT_EQ(frm.trvCliente()->Count(), 0);
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

TEST_F(frmViewInformeTest, TheBranchOfEveryAbsentAddInIsLeftOut)
{
    m_config.VodidazazDLL = false;
    m_config.ContabilidadDLL = false;
    frmViewInforme frm(Contexto());
    EXPECT_EQ(frm.trvCliente()->PorClave(QStringLiteral("Vodidazaz")), nullptr);
    EXPECT_EQ(frm.trvCliente()->PorClave(QStringLiteral("Remesas")), nullptr);
    EXPECT_EQ(frm.trvCliente()->PorClave(QStringLiteral("Libro diario")), nullptr);
    // The parish branch does not depend on either flag, so it stays.
    EXPECT_NE(frm.trvCliente()->PorClave(QStringLiteral("Gestión Parroquial")), nullptr);
}

TEST_F(frmViewInformeTest, SelectingANodeSetsTheFirstCaptionAndBothStates)
{
    frmViewInforme frm(Contexto());
    Seleccionar(frm, QStringLiteral("Libro diario"));
    EXPECT_EQ(frm.mstrNodo(), QStringLiteral("Libro diario"));
    EXPECT_EQ(frm.cmdBotonera(0)->text(), QStringLiteral("Aceptar"));
    EXPECT_TRUE(frm.cmdBotonera(0)->isEnabled());
    EXPECT_FALSE(frm.cmdBotonera(1)->isEnabled());

    Seleccionar(frm, QStringLiteral("Remesas"));
    EXPECT_EQ(frm.cmdBotonera(0)->text(), QStringLiteral("Todos"));
    EXPECT_TRUE(frm.cmdBotonera(0)->isEnabled());
    EXPECT_TRUE(frm.cmdBotonera(1)->isEnabled());

    Seleccionar(frm, QStringLiteral("Plantillas"));
    EXPECT_EQ(frm.cmdBotonera(0)->text(), QStringLiteral("Aceptar"));
    EXPECT_FALSE(frm.cmdBotonera(0)->isEnabled());
    EXPECT_FALSE(frm.cmdBotonera(1)->isEnabled());

    Seleccionar(frm, QStringLiteral("Contabilidad"));
    EXPECT_EQ(frm.cmdBotonera(0)->text(), QStringLiteral("Todos"));
    EXPECT_FALSE(frm.cmdBotonera(1)->isEnabled());
}

TEST_F(frmViewInformeTest, APrintPressBeforeAnyReportWasChosenSaysSoAndLeavesTheWindowEnabled)
{
    frmViewInforme frm(Contexto());
    // One answer is queued for each of the two presses, and both presses give the same message.
    testsupport::scriptedUi().queueAnswers({ui::vbOK, ui::vbOK});
    frm.cmdBotonera_Click(0);
    frm.cmdBotonera_Click(1);
    EXPECT_EQ(Mensajes(), QStringList(2, QStringLiteral("¡Seleccione en el árbol el informe que desea imprimir!")));
    EXPECT_TRUE(frm.isEnabled());
    // The fixture's recording control shows that nothing was printed.
    EXPECT_TRUE(m_control.impresiones().isEmpty());
}

TEST_F(frmViewInformeTest, EscOpensTheOptionsOnTheDocumentsPageWithTwoTabs)
{
    QStringList pestanas;
    int seleccionada = -1;
    ContextoInformes ctx = Contexto();
    // ejecutarDialogo replaces the modal run of the dialog. It records the tab captions and the
    // tab that is current, then closes the dialog as Rejected.
    ctx.ejecutarDialogo = [&](QDialog& dialogo) {
        auto& opciones = static_cast<frmOpciones&>(dialogo);
        for (int i = 0; i < opciones.tbsOptions()->count(); ++i)
            pestanas << opciones.tbsOptions()->tabText(i);
        seleccionada = opciones.tbsOptions()->currentIndex();
        return int(QDialog::Rejected);
    };
    frmViewInforme frm(ctx);
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_EQ(pestanas, (QStringList{QStringLiteral("Documentos"), QStringLiteral("Deducciones Modelo 182")}));
    EXPECT_EQ(seleccionada, 0);
    // The viewer's own result stays 0 after the options dialog is dismissed.
    EXPECT_EQ(frm.result(), 0);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

TEST_F(frmViewInformeTest, EnterOnTheTreePrintsTheReportUnderItsCaptionAndTheTreeKeepsTheFocus)
{
    int remesas = 0;
    dobles::RegistroMock<dobles::DobleVodidazaz<>> vodidazaz([&](auto& m) {
        // Each call to InformeRemesas increments the local counter, which counts the prints.
        ON_CALL(m, InformeRemesas).WillByDefault([&] { ++remesas; });
    });
    frmViewInforme frm(Contexto());
    frm.show();
    Seleccionar(frm, QStringLiteral("Remesas"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);  // the empty table
    QTest::keyClick(frm.trvCliente(), Qt::Key_Return);
    EXPECT_EQ(remesas, 1);
    EXPECT_TRUE(frm.isVisible());

    // The focus is back on the tree: Down moves to the next report and Enter
    // prints that one, not the one printed before.
    ASSERT_EQ(frm.focusWidget(), frm.trvCliente());
    QTreeWidgetItem* antes = frm.trvCliente()->currentItem();
    // Down moves the selection to the next item. The Enter that follows runs that report: the
    // count stays at 1 and a second empty-table message appears.
    QTest::keyClick(frm.focusWidget(), Qt::Key_Down);
    EXPECT_NE(frm.trvCliente()->currentItem(), antes);
    testsupport::scriptedUi().queueAnswer(ui::vbOK); // the next report's empty table
    QTest::keyClick(frm.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(remesas, 1);
    EXPECT_EQ(Mensajes().size(), 2);
    frm.hide();
}

TEST_F(frmViewInformeTest, DoubleClickRunsTheTodosBranchOfAReportOnly)
{
    int etiquetas = 0;
    dobles::RegistroMock<dobles::DobleVodidazaz<>> vodidazaz([&](auto& m) {
        ON_CALL(m, InformeEtiquetas).WillByDefault([&] { ++etiquetas; });
    });
    frmViewInforme frm(Contexto());
    // "Informes" is a branch, so a double click there makes no call and shows no message.
    Seleccionar(frm, QStringLiteral("Informes"));
    frm.trvCliente_DblClick();
    EXPECT_EQ(etiquetas, 0);
    EXPECT_TRUE(Mensajes().isEmpty());

    Seleccionar(frm, QStringLiteral("Etiquetas"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);  // the empty table
    frm.trvCliente_DblClick();
    EXPECT_EQ(etiquetas, 1);
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("¡No se ha encontrado ningún registro!")});
    EXPECT_TRUE(frm.isEnabled());
}

TEST_F(frmViewInformeTest, CerrarSavesTheStateOfEveryNode)
{
    {
        frmViewInforme frm(Contexto());
        // The node is expanded and Cerrar is pressed inside a scope, so the form is destroyed
        // before the settings are read.
        frm.trvCliente()->SetExpandido(frm.trvCliente()->PorClave(QStringLiteral("Informes y documentos")), true);
        frm.cmdBotonera_Click(2);
    }
    // The settings are read back under the same application title, user and language that the
    // viewer wrote them with.
    const AjustesUsuario a{m_estado.appTitle, m_config.Usuario, m_config.idioma};
    EXPECT_EQ(a.Leer(a.SeccionNodo(QStringLiteral("Informes y documentos")), QStringLiteral("Expandido")),
              QStringLiteral("1"));
    // Child sections are named by the path of captions joined with a backslash. The collapsed
    // child is still saved as "0", which shows that every node is written, not only the ones that
    // changed.
    EXPECT_EQ(a.Leer(a.SeccionNodo(QStringLiteral("Informes y documentos\\Vodidazaz")), QStringLiteral("Expandido")),
              QStringLiteral("0"));
}

TEST_F(frmViewInformeTest, TheMenuCommandOpensTheViewerUnderTheHourglass)
{
    RegistroComandos comandos;
    QString titulo;
    ui::MousePointer puntero = ui::vbHourglass;
    // The callback receives the viewer once it is open and records its title and the pointer at
    // that moment.
    RegistrarComandosInformes(comandos, Contexto(), [&](frmViewInforme& frm) {
        titulo = frm.windowTitle();
        puntero = testsupport::scriptedUi().mousePointer();
    });
    comandos.Ejecutar(QStringLiteral("mnuVerInformes"));
    EXPECT_EQ(titulo, QStringLiteral("Ver Informes"));
    EXPECT_EQ(puntero, ui::vbDefault);
    // The first pointer in the history is the hourglass, set before the viewer opens, and the
    // arrow is back by the time the callback runs.
    EXPECT_EQ(testsupport::scriptedUi().pointerHistory().first(), ui::vbHourglass);
}

} // namespace
