// Every event handler of the start-up dialogs runs through the one wrapper:
// a failure is reported by VerError with the form's names and the dialog
// stays usable.

#include "platform/pvapi/cCRegistry.h"
#include "support/CosteClaveBajo.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "dialogs/frmEnlaceDatos.h"
#include "dialogs/frmMensaje.h"
#include "startup/frmPassword.h"
#include "support/QtPrinters.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PVAPI::cCRegistry;

namespace {

// A screen whose beep fails while `fallar` is set: the first statement of
// the dialogs' refusal paths.
class PantallaQueFalla : public testsupport::ScriptedUi {
public:
    // The constructor installs itself as the current Ui. The destructor reinstalls the shared
    // scripted Ui, so later code is not left pointing at this destroyed object.
    PantallaQueFalla() { ui::SetCurrent(this); }
    ~PantallaQueFalla() override { ui::SetCurrent(&testsupport::scriptedUi()); }

    void Beep() override
    {
        // The dialogs' refusal paths beep first, so a refused input makes the handler throw
        // VbError 5.
        if (fallar)
            throw vb::VbError(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
        ScriptedUi::Beep();
    }

    // This starts true, so the first refusal in each test fails.
    bool fallar = true;
};

class ManejadoresTest : public ::testing::Test {
    testsupport::CosteClaveBajo coste;
protected:
    ManejadoresTest() { informador.RegistrarComoInformador(); }

    // The report VerError gave for one handler of one form.
    static void EsperarInforme(const testsupport::ScriptedUi& pantalla, const char* procedimiento, const char* modulo)
    {
        // As a fatal assertion inside a helper, a failure here returns only from EsperarInforme,
        // and the calling test carries on.
        ASSERT_FALSE(pantalla.messages().isEmpty());
        // The report is taken to be the first message; the callers' size checks confirm there is
        // no other.
        const auto informe = pantalla.messages().first();
        EXPECT_EQ(informe.icon, ui::vbCritical);
        EXPECT_TRUE(informe.text.startsWith(QStringLiteral("Se ha producido un error inesperado."))) << informe.text.toStdString();
        EXPECT_TRUE(informe.text.contains(QStringLiteral("Procedimiento: ") + QLatin1String(procedimiento)));
        EXPECT_TRUE(informe.text.contains(QStringLiteral("Módulo: ") + QLatin1String(modulo)));
        EXPECT_TRUE(informe.text.contains(QStringLiteral("Proyecto: NorviaParvanta2000.vbp")));
    }

    PVAPI::cDuzediv informador{ui::AppTitle()};
    PVAPI::cInfoConfiguracion info;
};

} // namespace

// The stored password under Administrador\3082 matches info.Usuario and info.idioma, so
// frmPassword has a password to compare against.
TEST_F(ManejadoresTest, FrmPasswordInformaYSigueAceptandoContrasenas)
{
    info.Usuario = QStringLiteral("Administrador");
    info.idioma = 3082;
    settings::SaveSetting(ui::AppTitle(), QStringLiteral("Administrador\\3082\\") + cCRegistry::PRINCIPAL(),
                          cCRegistry::PRINCIPAL_CLAVE(), PVAPI::cCodificadorPassword::Codificado(QStringLiteral("secreto")));
    PantallaQueFalla pantalla;
    // The single vbOK answers the error report. The pendingAnswers check at the end confirms
    // exactly that one message asked for it.
    pantalla.queueAnswer(ui::vbOK);
    frmPassword dialogo(info, ui::AppTitle());
    dialogo.show();

    // A wrong password takes the refusal path, whose Beep throws.
    dialogo.txtPassword()->setText(QStringLiteral("malo"));
    dialogo.cmdBotonera(frmPassword::kAceptar)->click();

    EsperarInforme(pantalla, "cmdBotonera_Click()", "frmPassword");
    EXPECT_EQ(pantalla.messages().size(), 1);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(dialogo.isEnabled());
    EXPECT_FALSE(dialogo.mblnOK);

    // With the beep working again, the correct password is accepted and hides the dialog, so the
    // dialog survived the failed handler.
    pantalla.fallar = false;
    dialogo.txtPassword()->setText(QStringLiteral("secreto"));
    dialogo.cmdBotonera(frmPassword::kAceptar)->click();
    EXPECT_TRUE(dialogo.mblnOK);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(pantalla.pendingAnswers(), 0);
}

TEST_F(ManejadoresTest, FrmMensajeInformaYSePuedeCerrar)
{
    QTemporaryDir carpeta;
    // The program folder points at an empty temporary folder, so no data-link file exists there.
    const testsupport::ScopedEnv programa("DUZEDIV_APP_PATH", carpeta.path().toUtf8());
    PantallaQueFalla pantalla;
    pantalla.queueAnswer(ui::vbOK);
    // Any dialog frmMensaje opens is answered Rejected without being shown.
    frmMensaje mensaje(info, [](QDialog&) { return int(QDialog::Rejected); });
    mensaje.show();

    // No data-link file: the refusal beeps first, and the beep fails.
    mensaje.cmdMensaje(frmMensaje::kDuzediv)->click();

    EsperarInforme(pantalla, "cmdMensaje_Click()", "frmMensaje");
    EXPECT_EQ(pantalla.messages().size(), 1);
    EXPECT_TRUE(mensaje.isVisible());
    EXPECT_TRUE(mensaje.isEnabled());
    // Cancel still works after the failure and sets mblnSalir.
    mensaje.cmdCancelar()->click();
    EXPECT_TRUE(mensaje.mblnSalir);
    EXPECT_FALSE(mensaje.isVisible());
    EXPECT_EQ(pantalla.pendingAnswers(), 0);
}

TEST_F(ManejadoresTest, FrmEnlaceDatosInformaYConservaLoEscrito)
{
    // Here the shared scripted Ui is used, and the failure comes instead from the dialog runner,
    // which throws VbError 7 as soon as Examinar opens a dialog.
    auto& pantalla = testsupport::scriptedUi();
    pantalla.queueAnswer(ui::vbOK);
    frmEnlaceDatos editor(QStringLiteral("duzediv.udl"), QStringLiteral("/datos/Duzediv.mdb"), [](QDialog&) -> int {
        throw vb::VbError(7, QStringLiteral("Memoria insuficiente"));
    });
    editor.show();

    editor.cmdExaminar()->click();

    EsperarInforme(pantalla, "cmdExaminar_Click()", "frmEnlaceDatos");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.isEnabled());
    // The failed handler left the data source as given to the constructor, and text typed
    // afterwards is still accepted.
    EXPECT_EQ(editor.OrigenDatos(), QStringLiteral("/datos/Duzediv.mdb"));
    editor.txtOrigenDatos()->setText(QStringLiteral("/otros/Duzediv.mdb"));
    editor.cmdAceptar()->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.OrigenDatos(), QStringLiteral("/otros/Duzediv.mdb"));
}
