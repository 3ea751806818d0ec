/*
 * Checks the margins dialog for one document, set up as the books: top margin 20..30 and left
 * margin 25..35, defaults 20 and 25, stored under the documents section of the user's settings.
 * The tests cover Mostrar with an injected runner, clamping when a box is left, the arrow buttons,
 * the preview shape offsets, what Accept and Cancel store, and refusing to open without usable
 * keys or limits. Escribir sets a box's text and then calls the leave handler directly, which
 * stands in for focus leaving the box.
 */
#include "dialogs/frmMargenes.h"

#include "TituloPrueba.h"

#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/UiConstants.h"
#include "support/LimitesCajas.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using PVAPI::cCRegistry;
using testsupport::scriptedUi;

class frmMargenesTest : public ::testing::Test {
protected:
    frmMargenesTest()
    {
        // The user name and locale id, together with the AjustesUsuario below, pick the same
        // settings section, so the dialog and the test read and write in one place.
        info.Usuario = QStringLiteral("Administrador");
        info.idioma = 3082;
        // The books: top 20 to 30, left 25 to 35.
        forma.mstrREG_AppName = kTitulo;
        forma.mstrREG_Section = ajustes.Seccion(cCRegistry::DOCUMENTOS());
        forma.mstrREG_Key_MargenSup = cCRegistry::DOCUMENTOS_MARGENSUPERIOR();
        forma.mstrREG_Key_MargenIzq = cCRegistry::DOCUMENTOS_MARGENIZQUIERDO();
        forma.mintMAX_MargenSup = QStringLiteral("30");
        forma.mintMIN_MargenSup = QStringLiteral("20");
        forma.mintMAX_MargenIzq = QStringLiteral("35");
        forma.mintMIN_MargenIzq = QStringLiteral("25");
        forma.mintPREDET_MargenSup = QStringLiteral("20");
        forma.mintPREDET_MargenIzq = QStringLiteral("25");
    }

    QString Guardado(const QString& clave) const
    {
        // "<nada>" comes back when the key was never written, which lets tests tell an absent key
        // from a stored value.
        return ajustes.Leer(ajustes.Seccion(cCRegistry::DOCUMENTOS()), clave, QStringLiteral("<nada>"));
    }
    void Guardar(const QString& clave, const QString& valor) const
    {
        ajustes.Guardar(ajustes.Seccion(cCRegistry::DOCUMENTOS()), clave, valor);
    }
    QString Caja(int i) const { return forma.txtMargenes(i)->text(); }
    void Escribir(int i, const char* texto)
    {
        forma.txtMargenes(i)->setText(QString::fromUtf8(texto));
        // setText does not run the leave rules, so the handler is called here by hand.
        forma.txtMargenes_LostFocus(i);
    }

    PVAPI::cInfoConfiguracion info;
    AjustesUsuario ajustes {kTitulo, QStringLiteral("Administrador"), 3082};
    // Members are built in declaration order, so info already exists when the dialog takes it.
    frmMargenes forma {info};
};

TEST_F(frmMargenesTest, LosPredeterminadosSeGuardanAlCargarAunqueSeCancele)
{
    int mostrado = 0;
    // The defaults are loaded and saved when the dialog is shown, so pressing Cancel inside the
    // runner still leaves 20 and 25 stored.
    EXPECT_TRUE(forma.Mostrar([&](QDialog&) {
        ++mostrado;
        EXPECT_EQ(Caja(0), "20");
        EXPECT_EQ(Caja(1), "25");
        forma.cmdMargenes(frmMargenes::kCancelar)->click();
        return 0;
    }));
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "20");
    EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), "25");
}

TEST_F(frmMargenesTest, CadaCajaMuestraSuLimite)
{
    forma.Form_Load();
    // The shared box-limit check must find no problems.
    EXPECT_EQ(testsupport::ProblemasDeCajas(forma), QStringList{});
}

TEST_F(frmMargenesTest, AlSalirLasCajasQuedanEntreLosLimites)
{
    forma.Form_Load();
    // Text outside the range, empty or not numeric, is snapped to a limit: "5", "" and "abc"
    // become 20, while "40" and "9e99" become 30.
    const std::pair<const char*, const char*> superior[] = {
        {"40", "30"}, {"5", "20"}, {"", "20"}, {"abc", "20"}, {"30", "30"}, {"20", "20"}, {"25", "25"}, {"9e99", "30"}};
    for (const auto& [texto, queda] : superior) {
        Escribir(0, texto);
        EXPECT_EQ(Caja(0), QString::fromUtf8(queda)) << texto;
    }
    // Text inside the limits is left as typed.
    Escribir(1, "27ab");
    // Only the value is checked: "27ab" reads as 27, which is inside 25..35, so the text is kept
    // as typed.
    EXPECT_EQ(Caja(1), "27ab");
}

TEST_F(frmMargenesTest, LasFlechasNoPasanDeLosLimites)
{
    forma.Form_Load();
    struct Caso {
        const char* texto;
        bool arriba;
        const char* queda;
    };
    // The arrows step by 1 and stop at the limits. A value past a limit comes back to it, so
    // "9e99" down gives 30 and "-9e99" up gives 20, and "24.5" up gives 26.
    const Caso casos[] = {{"30", true, "30"}, {"20", false, "20"}, {"22", true, "23"}, {"22", false, "21"},
                          {"9e99", false, "30"}, {"-9e99", true, "20"}, {"24.5", true, "26"}};
    for (const Caso& caso : casos) {
        forma.txtMargenes(0)->setText(QString::fromUtf8(caso.texto));
        (caso.arriba ? forma.updMargenesArriba(0) : forma.updMargenesAbajo(0))->click();
        EXPECT_EQ(Caja(0), QString::fromUtf8(caso.queda)) << caso.texto << (caso.arriba ? " +" : " -");
    }
}

TEST_F(frmMargenesTest, LaVistaPreviaVaDelBordeA300Twips)
{
    Guardar(cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("20"));
    Guardar(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("35"));
    forma.Form_Load();
    // The offset scales linearly over 300 twips: top 20 at its minimum gives 0, left 35 at its
    // maximum gives 300, and top 25, halfway through 20..30, gives 150.
    EXPECT_DOUBLE_EQ(forma.shpMargenesTop(), 0);
    EXPECT_DOUBLE_EQ(forma.shpMargenesLeft(), 300);
    Escribir(0, "25");
    EXPECT_DOUBLE_EQ(forma.shpMargenesTop(), 150);

    // A stored value beyond the limits is shown as stored.
    Guardar(cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("40"));
    // Form_Load shows the stored 40 without clamping it; only leaving the box clamps.
    forma.Form_Load();
    EXPECT_EQ(Caja(0), "40");
}

TEST_F(frmMargenesTest, AceptarGuardaMilimetrosEnteros)
{
    forma.Form_Load();
    // Only whole millimetres are stored: "025" gives 25, "25.5" gives 26 and "26.5" gives 26,
    // which matches rounding half to even, and trailing letters are ignored.
    const std::pair<const char*, const char*> casos[] = {{"025", "25"}, {"25.5", "26"}, {"26.5", "26"}, {"27ab", "27"}};
    for (const auto& [texto, guardado] : casos) {
        forma.txtMargenes(0)->setText(QStringLiteral("22"));
        forma.txtMargenes(1)->setText(QString::fromUtf8(texto));
        forma.cmdMargenes(frmMargenes::kAceptar)->click();
        EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), QString::fromUtf8(guardado)) << texto;
        EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "22");
    }
}

TEST_F(frmMargenesTest, CancelarNoGuardaLoEscrito)
{
    forma.Form_Load();
    forma.txtMargenes(0)->setText(QStringLiteral("28"));
    forma.cmdMargenes(frmMargenes::kCancelar)->click();
    // The default 20 saved on load remains and the typed 28 is dropped.
    EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "20");
}

// Without keys, or with limits that leave no range, the dialog cannot work:
// it says so and is not shown.
TEST_F(frmMargenesTest, SinParametrosValidosNoSeAbre)
{
    const auto intentar = [this] {
        scriptedUi().queueAnswer(ui::vbOK);
        bool mostrado = false;
        EXPECT_FALSE(forma.Mostrar([&](QDialog&) {
            mostrado = true;
            return 0;
        }));
        EXPECT_FALSE(mostrado);
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("¡Este documento no tiene márgenes que se puedan configurar!"));
    };
    // A minimum equal to the maximum leaves no range, so the dialog refuses to open.
    forma.mintMIN_MargenSup = QStringLiteral("30");
    intentar();
    forma.mintMIN_MargenSup = QStringLiteral("20");
    // A missing key is refused too; nothing was loaded, so no default was saved.
    forma.mstrREG_Key_MargenIzq.clear();
    intentar();
    EXPECT_EQ(Guardado(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "<nada>");

    // A dialog with no parameters set at all is refused as well.
    frmMargenes vacio(info);
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_FALSE(vacio.Mostrar([](QDialog&) { return 0; }));
}

} // namespace
