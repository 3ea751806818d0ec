/*
 * Tests the start-up password check and its dialog. ComprobacionPassword reads the stored value
 * from the settings section made of the user name, the language code and cCRegistry::PRINCIPAL,
 * and compares the typed text with it; frmPassword wraps that check in a dialog. The fixture sets
 * user Administrador and language 3082, so the check reads the same section Guardar writes. Values
 * are stored encoded with cCodificadorPassword::Codificado, except where a test stores a raw value
 * on purpose. The tests show that blanks around a password count on neither side while case and
 * inner blanks count, that a value in the older stored form is replaced by a hash on the first
 * correct entry, and how the dialog limits, masks, warns and handles the mouse pointer.
 */
#include "TempProgramFolder.h"

#include "core/EstadoPrincipal.h"
#include "dialogs/GuardarOpciones.h"
#include "dialogs/ReglasOpciones.h"
#include "platform/pvapi/cCRegistry.h"
#include "support/CosteClaveBajo.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "startup/ComprobacionPassword.h"
#include "startup/frmPassword.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using PVAPI::cCRegistry;

namespace {

class PasswordTest : public ::testing::Test {
    // Declared before the protected members, so it is built before info and destroyed after it,
    // spanning every check of the test.
    testsupport::CosteClaveBajo coste;
protected:
    // User and language must match the "Administrador\3082\" prefix Guardar uses, or the check
    // would read another section.
    PasswordTest()
    {
        info.Usuario = QStringLiteral("Administrador");
        info.idioma = 3082;
    }

    // Stores the value exactly as given; callers that want an encoded password encode it first.
    void Guardar(const QString& valor)
    {
        settings::SaveSetting(ui::AppTitle(), QStringLiteral("Administrador\\3082\\") + cCRegistry::PRINCIPAL(),
                              cCRegistry::PRINCIPAL_CLAVE(), valor);
    }

    PVAPI::cInfoConfiguracion info;
};

} // namespace

TEST_F(PasswordTest, Comprobacion)
{
    struct Caso {
        QString guardado;  // clear text, encoded before it is stored ("" stays "")
        QString tecleado;
        bool acepta;
    };
    // In order: exact match accepted; different case refused; blanks around accepted; a doubled
    // inner blank refused; empty or blank input refused against a set password; empty input
    // against an empty stored value accepted.
    const Caso casos[] = {
        {QStringLiteral("secreto"), QStringLiteral("secreto"), true},
        {QStringLiteral("secreto"), QStringLiteral("Secreto"), false},
        {QStringLiteral("secreto"), QStringLiteral(" secreto "), true},
        {QStringLiteral("mi clave"), QStringLiteral("mi  clave"), false},
        {QStringLiteral("secreto"), QString(), false},
        {QStringLiteral("secreto"), QStringLiteral("   "), false},
        {QString(), QString(), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE((caso.guardado + QLatin1Char('|') + caso.tecleado).toStdString());
        Guardar(PVAPI::cCodificadorPassword::Codificado(caso.guardado));
        // Set again for each case so every check reads the Administrador section that Guardar has
        // just written.
        info.Usuario = QStringLiteral("Administrador");
        EXPECT_EQ(ComprobacionPassword(info, ui::AppTitle()).Comprobar(caso.tecleado), caso.acepta);
    }
}

// A password kept as earlier versions kept it is accepted once and kept as a
// hash from then on; a wrong one is refused and changes nothing.
TEST_F(PasswordTest, LaFormaAntiguaSeSustituyeAlEntrar)
{
    // Stored as is, not through the encoder, so the check meets this value in the older form.
    const QString antigua = QStringLiteral("0d787952509552361be2424da02024dbe5aa95e28e6ec725e62134342b67ca76");
    const auto guardado = [] {
        return settings::GetSetting(ui::AppTitle(), QStringLiteral("Administrador\\3082\\") + cCRegistry::PRINCIPAL(),
                                    cCRegistry::PRINCIPAL_CLAVE());
    };
    Guardar(antigua);
    const ComprobacionPassword comprobacion(info, ui::AppTitle());

    // A wrong case is refused and leaves the stored value untouched.
    EXPECT_FALSE(comprobacion.Comprobar(QStringLiteral("Parroquia")));
    EXPECT_EQ(guardado(), antigua);

    // The right password is accepted and the stored value rewritten: the new one is no longer in
    // the older form and Coincide matches it against the clear text.
    EXPECT_TRUE(comprobacion.Comprobar(QStringLiteral("parroquia")));
    const QString nueva = guardado();
    EXPECT_FALSE(PVAPI::cCodificadorPassword::FormaAntigua(nueva)) << nueva.toStdString();
    EXPECT_TRUE(PVAPI::cCodificadorPassword::Coincide(QStringLiteral("parroquia"), nueva));

    // Later checks use the new hash: a wrong password is refused, the right one accepted, and no
    // further rewrite happens.
    EXPECT_FALSE(comprobacion.Comprobar(QStringLiteral("otra")));
    EXPECT_TRUE(comprobacion.Comprobar(QStringLiteral("parroquia")));
    EXPECT_EQ(guardado(), nueva);
}

// What the options store, the login accepts: blanks around the password
// count on neither side, blanks inside it on both.
TEST_F(PasswordTest, LaClaveDeLasOpcionesAbreElPrograma)
{
    // GuardarOpciones needs an open database and the other option fields filled so it returns
    // Guardado; only the password fields matter to this test.
    TempProgramFolder carpeta;
    db::Connection conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    EstadoPrincipal estado;
    ContextoOpciones contexto{estado, info, conLocal, ui::AppTitle()};
    ValoresOpciones valores;
    valores.txtOpciones[ReglasOpciones::kNRegMax] = QStringLiteral("24");
    valores.txtOpciones[ReglasOpciones::kMargen] = QStringLiteral("0");
    valores.txtOpciones[ReglasOpciones::kMaxPagLibro] = QStringLiteral("1000");
    valores.mblnCambiarClave = true;
    // The new password has blanks both around it and inside it.
    valores.txtOpciones[ReglasOpciones::kClaveNueva] = QStringLiteral(" misa 2 ");
    valores.txtOpciones[ReglasOpciones::kClaveConfirmacion] = QStringLiteral(" misa 2 ");
    ASSERT_EQ(GuardarOpciones(valores, contexto).resultado, ResultadoOpciones::Guardado);

    const ComprobacionPassword comprobacion(info, ui::AppTitle());
    // A non-empty stored value shows the options wrote to the very section this check reads.
    ASSERT_FALSE(comprobacion.PasswordGuardado().isEmpty());
    // Blanks around are ignored, so " misa 2 " and "misa 2" are both accepted; the inner blank
    // counts, so "misa2" is refused, and blanks alone are refused.
    EXPECT_TRUE(comprobacion.Comprobar(QStringLiteral(" misa 2 ")));
    EXPECT_TRUE(comprobacion.Comprobar(QStringLiteral("misa 2")));
    EXPECT_FALSE(comprobacion.Comprobar(QStringLiteral("misa2")));
    EXPECT_FALSE(comprobacion.Comprobar(QStringLiteral("   ")));

    // The old password is checked the same way when it is changed again.
    valores.claveAnteriorHabilitada = true;
    // The old password is given with only a trailing blank and still matches " misa 2 ", so the
    // change goes through.
    valores.txtOpciones[ReglasOpciones::kClaveAnterior] = QStringLiteral("misa 2 ");
    valores.txtOpciones[ReglasOpciones::kClaveNueva] = QStringLiteral("otra");
    valores.txtOpciones[ReglasOpciones::kClaveConfirmacion] = QStringLiteral("otra");
    EXPECT_EQ(GuardarOpciones(valores, contexto).resultado, ResultadoOpciones::Guardado);
    EXPECT_TRUE(comprobacion.Comprobar(QStringLiteral("otra ")));
}

TEST_F(PasswordTest, BlancosNoPasanPorElCodificador)
{
    // A stored value of blanks can only be matched by the same blanks.
    Guardar(QStringLiteral("  "));
    EXPECT_TRUE(ComprobacionPassword(info, ui::AppTitle()).Comprobar(QStringLiteral("  ")));
}

TEST_F(PasswordTest, DialogoAlCargar)
{
    frmPassword dialogo(info, ui::AppTitle());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Contraseña"));
    EXPECT_FALSE(dialogo.mblnOK);
    EXPECT_EQ(dialogo.txtPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialogo.cmdBotonera(frmPassword::kAceptar)->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(dialogo.cmdBotonera(frmPassword::kCancelar)->text(), QStringLiteral("&Cancelar"));
}

TEST_F(PasswordTest, NoAdmiteMasDeVeinteCaracteres)
{
    frmPassword dialogo(info, ui::AppTitle());
    dialogo.show();
    // Twenty-four keystrokes; the box keeps only the first twenty.
    QTest::keyClicks(dialogo.txtPassword(), QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(dialogo.txtPassword()->text(), QStringLiteral("12345678901234567890"));
    // What the box shows: one "*" per character.
    EXPECT_EQ(dialogo.txtPassword()->displayText(), QString(20, QLatin1Char('*')));
}

TEST_F(PasswordTest, IncorrectoAvisaYVaciaLaCaja)
{
    Guardar(PVAPI::cCodificadorPassword::Codificado(QStringLiteral("secreto")));
    // The OK for the wrong-password warning.
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    frmPassword dialogo(info, ui::AppTitle());
    dialogo.show();

    dialogo.txtPassword()->setText(QStringLiteral("malo"));
    // A wrong password keeps the dialog open, clears the box, warns once with an exclamation icon
    // and one beep, and leaves mblnOK false.
    dialogo.cmdBotonera(frmPassword::kAceptar)->click();

    EXPECT_FALSE(dialogo.mblnOK);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(dialogo.txtPassword()->text().isEmpty());
    const auto mensaje = testsupport::scriptedUi().lastMessage();
    EXPECT_EQ(mensaje.text, QStringLiteral("¡La contraseña no es valida!"));
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
    EXPECT_EQ(testsupport::scriptedUi().beepCount(), 1);
}

TEST_F(PasswordTest, CorrectoAceptaYCierra)
{
    Guardar(PVAPI::cCodificadorPassword::Codificado(QStringLiteral("secreto")));
    // The user is changed to Otro and the same password is also stored under Otro's section.
    info.Usuario = QStringLiteral("Otro");
    // The section is read with the user current at the check.
    settings::SaveSetting(ui::AppTitle(), QStringLiteral("Otro\\3082\\") + cCRegistry::PRINCIPAL(),
                          cCRegistry::PRINCIPAL_CLAVE(), PVAPI::cCodificadorPassword::Codificado(QStringLiteral("secreto")));
    frmPassword dialogo(info, ui::AppTitle());
    dialogo.show();

    dialogo.txtPassword()->setText(QStringLiteral("secreto"));
    dialogo.cmdBotonera(frmPassword::kAceptar)->click();

    // Accepting sets mblnOK, hides the dialog and leaves info.Usuario as Administrador.
    EXPECT_TRUE(dialogo.mblnOK);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(info.Usuario, QStringLiteral("Administrador"));
}

TEST_F(PasswordTest, PunteroAlMostrarYAlDescargar)
{
    // The pointer is an hourglass before showing; showing sets it to default and Form_Unload puts
    // the hourglass back.
    ui::Current().setMousePointer(ui::vbHourglass);
    frmPassword dialogo(info, ui::AppTitle());
    dialogo.show();
    EXPECT_EQ(ui::Current().mousePointer(), ui::vbDefault);
    dialogo.Form_Unload();
    EXPECT_EQ(ui::Current().mousePointer(), ui::vbHourglass);
}
