/*
 * Tests how the main window saves its state when it unloads. Each test loads a window through the
 * VentanaPrueba fixture, changes some window or tree state, and calls Form_Unload or close. It
 * then reads back the settings rows for interface placement, grid widths, accounting and tree
 * expansion, and checks the connections and counters the fixture exposes. Interfaz reads placement
 * keys with the default "<ninguno>", so a key that was never written can be told apart from one
 * holding any real value. Further cases cover a minimised window, a missing company node, a closed
 * local connection, a failed settings write that is retried, a double close, and the order in
 * which other windows and the connections close.
 */
#include "mainwindow/Controles.h"
#include "mainwindow/VentanaPrueba.h"

#include "navigation/ArbolNodos.h"
#include "navigation/ClavesNodo.h"

#include "platform/db/Recordset.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using PVAPI::cCRegistry;

// The settings section that holds the Expandido flag. In these tests it reads "1" only when node
// "c6" was expanded and the local connection was still open at unload.
const QString kVodidazaz = QStringLiteral("Nodos\\Norvia Parvanta 2000\\Vodidazaz");

// Fixture for the unload tests. It adds only a helper that reads the interface section of the
// settings.
class DescargaPrincipal : public VentanaPrueba {
protected:
    // A placement key, "<ninguno>" when it was never written.
    QString Interfaz(const QString& clave) const
    {
        return Leer(cCRegistry::INTERFACE(), clave, QStringLiteral("<ninguno>"));
    }
};

TEST_F(DescargaPrincipal, WritesEverySavedStateRow)
{
    const QString interfaz = Ajustes().Seccion(cCRegistry::INTERFACE());
    // A saved size is written before loading, so the width and height checks below compare against
    // known numbers rather than first-run defaults.
    Ajustes().Guardar(interfaz, cCRegistry::INTERFACE_WIDTH(), QStringLiteral("12120"));
    Ajustes().Guardar(interfaz, cCRegistry::INTERFACE_HEIGHT(), QStringLiteral("8700"));
    frmPrincipal& v = Cargada();
    v.Estado().gintNRegMax = 30;
    // The accounting configuration says pesetas while info says not. The two rows checked below
    // therefore show that each section follows its own source: the CONTABILIDAD row comes out "1"
    // and the VODIDAZAZ row "0".
    v.Estado().mobjConfigContab.SetTrabajarConPesetas(true);
    info.TrabajarConPesetas = false;
    // Field 143 of node 43 is widened to 1234, which must come back under the key "143" of the
    // grids section.
    v.Estado().gcolNodo.Item(ClaveColeccion(43))->colCampo().Item(ClaveColeccion(143))->SetAncho(1234);
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c6")), true);
    v.Form_Unload();

    EXPECT_TRUE(informes.isEmpty()) << informes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ajustes().Leer(Ajustes().SeccionGrids(), QStringLiteral("143")), "1234");
    EXPECT_EQ(Interfaz(cCRegistry::INTERFACE_NREGMAX()), "30");
    // The splitter was not moved, so the row holds the loaded splitter position of 1965.
    EXPECT_EQ(Interfaz(cCRegistry::INTERFACE_SPLITTER_LEFT()), "1965");
    EXPECT_NEAR(Interfaz(cCRegistry::INTERFACE_WIDTH()).toInt(), 12120, 15);
    EXPECT_NEAR(Interfaz(cCRegistry::INTERFACE_HEIGHT()).toInt(), 8700, 15);
    EXPECT_NE(Interfaz(cCRegistry::INTERFACE_LEFT()), "<ninguno>");
    EXPECT_NE(Interfaz(cCRegistry::INTERFACE_TOP()), "<ninguno>");
    EXPECT_EQ(Leer(cCRegistry::CONTABILIDAD(), cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA()), "0")
        << "the tree holds the company node \"<>\"";
    EXPECT_EQ(Leer(cCRegistry::CONTABILIDAD(), cCRegistry::CONTABILIDAD_TRABAJARENPESETAS()), "1");
    EXPECT_EQ(Leer(cCRegistry::VODIDAZAZ(), cCRegistry::VODIDAZAZ_TRABAJARENPESETAS()), "0");
    EXPECT_EQ(Leer(kVodidazaz, QStringLiteral("Expandido")), "1");

    // Unload must close all three connections, count exactly one release in liberaciones, and
    // leave mobjBloqueos empty.
    EXPECT_FALSE(den.conLocal.isOpen());
    EXPECT_FALSE(den.conInformes.isOpen());
    EXPECT_FALSE(den.conContabilidad.isOpen());
    EXPECT_EQ(liberaciones, 1);
    EXPECT_FALSE(v.mobjBloqueos());
}

// A minimised window writes none of its placement, width, splitter or NREGMAX rows. Grid widths
// (990 for field 143 when untouched) and tree expansion are still saved.
TEST_F(DescargaPrincipal, AMinimisedWindowKeepsItsPlacementButSavesWidthsAndTree)
{
    frmPrincipal& v = Cargada();
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c6")), true);
    v.setWindowState(Qt::WindowMinimized);
    v.Form_Unload();
    for (const QString& clave : {cCRegistry::INTERFACE_LEFT(), cCRegistry::INTERFACE_WIDTH(),
                                 cCRegistry::INTERFACE_SPLITTER_LEFT(), cCRegistry::INTERFACE_NREGMAX()})
        EXPECT_EQ(Interfaz(clave), "<ninguno>") << clave.toStdString();
    EXPECT_EQ(Leer(cCRegistry::VODIDAZAZ(), cCRegistry::VODIDAZAZ_TRABAJARENPESETAS()), "");
    EXPECT_EQ(Ajustes().Leer(Ajustes().SeccionGrids(), QStringLiteral("143")), "990");
    EXPECT_EQ(Leer(kVodidazaz, QStringLiteral("Expandido")), "1");
}

TEST_F(DescargaPrincipal, WithoutACompanyNodeTheSelectedCompanyIsLeftAlone)
{
    // With ContabilidadDLL off the tree has no company node, so the selected company row must keep
    // the 7 written beforehand.
    info.ContabilidadDLL = false;
    Ajustes().Guardar(Ajustes().Seccion(cCRegistry::CONTABILIDAD()), cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(),
                      QStringLiteral("7"));
    Cargada().Form_Unload();
    EXPECT_EQ(Leer(cCRegistry::CONTABILIDAD(), cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA()), "7");
}

// Closing conLocal before unload leaves Expandido at "0" even though "c6" was expanded. NREGMAX is
// still written with its loaded value of 24, and no error is reported.
TEST_F(DescargaPrincipal, AClosedParishConnectionSkipsOnlyTheTreeState)
{
    frmPrincipal& v = Cargada();
    Arbol().SetExpandido(Arbol().PorClave(QStringLiteral("c6")), true);
    den.conLocal.Close();
    v.Form_Unload();
    EXPECT_EQ(Leer(kVodidazaz, QStringLiteral("Expandido")), "0");
    EXPECT_EQ(Interfaz(cCRegistry::INTERFACE_NREGMAX()), "24");
    EXPECT_TRUE(informes.isEmpty());
}

// A settings file that cannot be written at close (a full disk, a folder
// gone) is told, and "Reintentar" saves everything once it can be written.
TEST_F(DescargaPrincipal, ASettingsSaveThatFailsAtCloseIsToldAndRetried)
{
    // The user frees the folder while the question is shown.
    class Usuario : public testsupport::ScriptedUi {
    public:
        // Runs once, at the first message shown. std::exchange empties the function before calling
        // it, so a later message does not remove the file again.
        std::function<void()> alPreguntar;

    protected:
        int showMessage(const ui::Message& message) override
        {
            if (alPreguntar)
                std::exchange(alPreguntar, {})();
            return ScriptedUi::showMessage(message);
        }
    };
    frmPrincipal& v = Cargada();
    const QString carpeta = settings::Folder();
    // The settings folder lies below a file until the user retries.
    const QString bloqueo = QDir(carpeta).filePath(QStringLiteral("bloqueo"));
    // An ordinary file named "bloqueo" is created and the settings folder is pointed below it, so
    // the folder path cannot be created while the file exists. Removing the file when the question
    // appears lets Retry succeed.
    QFile archivo(bloqueo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    settings::SetFolder(QDir(bloqueo).filePath(QStringLiteral("ajustes")));
    Usuario usuario;
    usuario.alPreguntar = [&] { QFile::remove(bloqueo); };
    usuario.queueAnswer(ui::vbRetry);
    ui::SetCurrent(&usuario);

    v.Form_Unload();

    // The shared scripted UI is restored before any ASSERT, because an early return would
    // otherwise leave the global UI pointing at the local usuario after it is destroyed.
    ui::SetCurrent(&testsupport::scriptedUi());
    // Exactly one question is expected. It must offer Retry and Cancel and name the ini file, and
    // after the retry the splitter row must exist.
    ASSERT_EQ(usuario.messages().size(), 1) << usuario.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(usuario.messages().at(0).buttons, ui::vbRetryCancel);
    EXPECT_TRUE(usuario.messages().at(0).text.contains(QStringLiteral("Norvia Parvanta 2000.ini")))
        << usuario.messages().at(0).text.toStdString();
    EXPECT_NE(Interfaz(cCRegistry::INTERFACE_SPLITTER_LEFT()), QStringLiteral("<ninguno>"));
    settings::SetFolder(carpeta);
}

// A second close must not unload again, so liberaciones stays at 1. The close request also
// maximises the window, and the width row is written.
TEST_F(DescargaPrincipal, ClosingTheWindowUnloadsItOnce)
{
    frmPrincipal& v = Cargada();
    v.close();
    v.close();
    EXPECT_EQ(liberaciones, 1);
    EXPECT_TRUE(v.windowState() & Qt::WindowMaximized) << "the close request maximises first";
    EXPECT_NE(Interfaz(cCRegistry::INTERFACE_WIDTH()), "<ninguno>");
}

// The filter records whether conLocal was still open when the other window received its Close
// event. A true value proves the other windows close before the connections do.
TEST_F(DescargaPrincipal, OtherWindowsCloseBeforeTheConnections)
{
    frmPrincipal& v = Cargada();
    QWidget otra;
    bool conexionAbierta = false;
    struct Vigia : QObject {
        std::function<void()> alCerrar;
        // Returning false lets the close event go on to the widget, so the window really hides.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                alCerrar();
            return false;
        }
    } vigia;
    vigia.alCerrar = [&] { conexionAbierta = den.conLocal.isOpen(); };
    otra.installEventFilter(&vigia);
    otra.show();
    v.Form_Unload();
    EXPECT_FALSE(otra.isVisible());
    EXPECT_TRUE(conexionAbierta);
}

} // namespace
