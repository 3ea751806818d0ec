/*
 * Drives the program's start-up through the ArranqueTest fixture and checks what each situation
 * leads to. The situations are a normal start, a second instance, wrong regional separators, a
 * missing image file, stored passwords, an update that throws, and restores left half-done in the
 * program folder. Each test first prepares the folder, the settings, the fixture's queued message
 * answers or its dialog responders. It then calls Arrancar() (or ModMain::Main directly) and reads
 * back the Resultado, the fake screen's messages, the recorded terminations and the window
 * counters. Looping tests clear app.den, gobjInfoConfig or modMain between rounds, so no round
 * inherits the previous start's open connections or objects.
 */
#include "ArranqueFixture.h"
#include "LocksHelperProcess.h"

#include "BasesDatosPrograma.h"
#include "platform/db/TemporaryFile.h"
#include "platform/os/Files.h"
#include "platform/os/Locale.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "startup/IActualizacionBD.h"
#include "core/IEmpresaPrincipal.h"
#include "startup/frmPassword.h"
#include "startup/frmSplash.h"
#include "support/CerrojoAjeno.h"
#include "support/PidTerminado.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>

using PVAPI::cCRegistry;
using ui::vbNo;
using ui::vbOK;
using ui::vbYes;

namespace {

// Types into the password box and presses Accept, as a user would. Whether the dialog closes or
// stays open with the field cleared is decided by the dialog's own handler, as
// PasswordIncorrectoYLuegoCorrecto shows.
void Teclear(frmPassword& dialogo, const QString& texto)
{
    dialogo.txtPassword()->setText(texto);
    dialogo.cmdBotonera(frmPassword::kAceptar)->click();
}

} // namespace

TEST_F(ArranqueTest, ConTodoEnOrdenMuestraLaVentanaPrincipal)
{
    // What a print killed half-way left in the temporary folder: its own
    // database, with the names it printed.
    const QString impresionMuerta = QDir::temp().filePath(
        QStringLiteral(".Impresion.tmp0badf00d.%1").arg(db::TemporaryFile::OwnerTag(testsupport::PidTerminado())));
    // The folder name carries the owner tag of a process that has ended, so start-up must treat it
    // as abandoned and not as a print still running.
    ASSERT_TRUE(QDir().mkpath(impresionMuerta));
    QFile informes(QDir(impresionMuerta).filePath(QStringLiteral("Informes.mdb")));
    ASSERT_TRUE(informes.open(QIODevice::WriteOnly));
    informes.close();

    // Nothing is queued on the screen, so any question or message start-up raises here would be
    // unexpected and show up in the checks below.
    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    // Start-up swept the dead print's folder, Informes.mdb included.
    EXPECT_FALSE(QFileInfo::exists(impresionMuerta));

    EXPECT_EQ(ventana.mostrada, 1);
    EXPECT_TRUE(terminaciones.isEmpty());
    // On failure the streamed text lists every message shown, joined by '|'.
    EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogos.Mostrados().isEmpty());
    // The working directory was changed exactly once, and to the program folder.
    EXPECT_EQ(directoriosActuales, QStringList{carpeta.path()});

    const PVAPI::cInfoConfiguracion& info = *app.gobjInfoConfig;
    // With every library in the fixture's folder, all five add-in flags are set and all five
    // objects exist.
    EXPECT_TRUE(info.VodidazazDLL && info.GestionParroquialDLL && info.MensajeriaDLL && info.ContabilidadDLL
                && info.BancosDLL);
    EXPECT_TRUE(app.gobjVodidazaz && app.gobjGestPar && app.gobjMensajeria && app.gobjContabilidad && app.gobjBancos);
    // Every add-in object works on the program's own connections and
    // configuration, given once when it was made.
    for (const addins::Complemento* objeto : {static_cast<addins::Complemento*>(app.gobjVodidazaz.get()),
                                              static_cast<addins::Complemento*>(app.gobjGestPar.get()),
                                              static_cast<addins::Complemento*>(app.gobjMensajeria.get()),
                                              static_cast<addins::Complemento*>(app.gobjContabilidad.get()),
                                              static_cast<addins::Complemento*>(app.gobjBancos.get())}) {
        ASSERT_TRUE(objeto && objeto->Conectado());
        // Addresses, not values, are compared: each add-in must hold the App's own connections and
        // configuration object, not copies of them.
        EXPECT_EQ(&objeto->Contexto().conLocal, &app.den.conLocal);
        EXPECT_EQ(&objeto->Contexto().conInformes, &app.den.conInformes);
        EXPECT_EQ(&objeto->Contexto().conContabilidad, &app.den.conContabilidad);
        EXPECT_EQ(&objeto->Contexto().objInfoConfig, app.gobjInfoConfig.get());
    }
    EXPECT_TRUE(app.den.conLocal.isOpen());
    EXPECT_TRUE(app.den.conInformes.isOpen());
    EXPECT_TRUE(app.den.conContabilidad.isOpen());
    EXPECT_EQ(info.Usuario, QStringLiteral("Administrador"));
    EXPECT_EQ(info.idioma, 3082);
    // The help file is looked up in the program folder.
    EXPECT_EQ(app.HelpFile, carpeta.file(QStringLiteral("Duzediv.html")));
    // Start-up registers this App as the current one; VentanaConEmpresa below reads the user
    // through App::Actual().
    EXPECT_EQ(App::Actual(), &app);
}

TEST_F(ArranqueTest, RegistraElTipoDeAplicacionYElPathDelPrograma)
{
    // A foreign value is stored first so that the rewrite by start-up can be seen.
    EjecutarEnDuzediv(QStringLiteral("UPDATE Informacion SET TipoAplicacion = 'OTRA'"));

    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    EXPECT_EQ(ValorDuzediv(QStringLiteral("SELECT TipoAplicacion FROM Informacion")).toString(),
              QStringLiteral("NPV2000-SARDEL"));
    // The program path goes into the shared PRINCIPAL section, while the margins go into the
    // user's DOCUMENTOS section with defaults 20 (top) and 25 (left).
    EXPECT_EQ(Ajuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH()), carpeta.path());
    const QString documentos = SeccionUsuario(cCRegistry::DOCUMENTOS());
    EXPECT_EQ(Ajuste(documentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), QStringLiteral("20"));
    EXPECT_EQ(Ajuste(documentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), QStringLiteral("25"));
}

TEST_F(ArranqueTest, TipoDeAplicacionGuardado)
{
    struct Caso {
        db::Value guardado;
        bool reescrito;
    };
    // A stored value that matches once trimmed is kept as it stands, spaces included. One that
    // differs only in letter case is rewritten, and so is Null, so the match is case-sensitive.
    const Caso casos[] = {
        {QStringLiteral("  NPV2000-SARDEL  "), false},
        {QStringLiteral("npv2000-sardel"), true},
        {db::Value(), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado.toString().toStdString());
        EjecutarEnDuzediv(QStringLiteral("UPDATE Informacion SET TipoAplicacion = ?"), {caso.guardado});
        // The connections are closed so that this round's start opens them anew rather than
        // finding them open from the round before.
        app.den.conLocal.Close();
        app.den.conInformes.Close();
        app.den.conContabilidad.Close();

        ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

        const db::Value ahora = ValorDuzediv(QStringLiteral("SELECT TipoAplicacion FROM Informacion"));
        EXPECT_EQ(ahora.toString(), caso.reescrito ? QStringLiteral("NPV2000-SARDEL") : caso.guardado.toString());
        // Drops the ModMain of this round before the next one builds its own.
        modMain.reset();
    }
}

TEST_F(ArranqueTest, OtraCarpetaGuardadaRestableceLosAjustes)
{
    struct Caso {
        QString guardada;
        bool restablece;
    };
    // Any stored path other than exactly this folder counts as another folder: empty, different,
    // or the same text in upper case.
    const Caso casos[] = {
        {QString(), true},
        {QStringLiteral("/otra/carpeta"), true},
        {carpeta.path().toUpper(), true},  // differs only in letter case
        {carpeta.path(), false},
    };
    const QString interfaz = SeccionUsuario(cCRegistry::INTERFACE());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardada.toStdString());
        GuardarAjuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), caso.guardada);
        // Both values are set before each round so that the round can show which settings are
        // reset and which survive.
        GuardarAjuste(interfaz, cCRegistry::INTERFACE_WIDTH(), QStringLiteral("9999"));
        GuardarAjuste(interfaz, cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("30"));
        // Connections and configuration are cleared so that start-up rebuilds them in every round.
        app.den = {};
        app.gobjInfoConfig.reset();

        ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

        // The window's placement is the user's: a new folder keeps it.
        EXPECT_EQ(Ajuste(interfaz, cCRegistry::INTERFACE_WIDTH()), QStringLiteral("9999"));
        // Restoring puts NREGMAX back to its default 24; without a restore the stored 30 survives.
        EXPECT_EQ(Ajuste(interfaz, cCRegistry::INTERFACE_NREGMAX()),
                  caso.restablece ? QStringLiteral("24") : QStringLiteral("30"));
        // Whatever was stored, the path ends up as the current folder.
        EXPECT_EQ(Ajuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH()), carpeta.path());
        // Permiso comes back as "Administrador" only when the defaults were restored; otherwise it
        // stays empty.
        EXPECT_EQ(app.gobjInfoConfig->Permiso, caso.restablece ? QStringLiteral("Administrador") : QString());
        modMain.reset();
    }
}

TEST_F(ArranqueTest, MargenesPredeterminadosSoloDondeEstanVacios)
{
    const QString documentos = SeccionUsuario(cCRegistry::DOCUMENTOS());
    // The stored path is this folder, so no defaults are restored and only the empty-key rule is
    // at work.
    GuardarAjuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), carpeta.path());
    GuardarAjuste(documentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("0"));

    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    // "0" counts as a value and is kept; only the empty left margin receives its default 25.
    EXPECT_EQ(Ajuste(documentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), QStringLiteral("0"));
    EXPECT_EQ(Ajuste(documentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), QStringLiteral("25"));
}

TEST_F(ArranqueTest, OtraInstanciaEnMarchaTerminaEnSeguida)
{
    // Takes the single-instance lock under the program's name in the fixture's instance folder, so
    // the start under test finds it already held.
    os::SingleInstanceGuard primera(QStringLiteral("NorviaParvanta2000"), carpetaInstancia.path());
    ASSERT_EQ(primera.acquire(), os::SingleInstanceGuard::Result::Acquired);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::Terminado);

    // The second instance ends at once with exit code 0 and a single beep, shows no message,
    // builds no configuration and opens no database.
    EXPECT_EQ(terminaciones, QList<int>{0});
    EXPECT_EQ(pantalla().beepCount(), 1);
    EXPECT_TRUE(pantalla().messages().isEmpty());
    EXPECT_FALSE(app.gobjInfoConfig);
    EXPECT_FALSE(app.den.conLocal.isOpen());
    EXPECT_EQ(ventana.mostrada, 0);
}

TEST_F(ArranqueTest, QuitaElAtributoDeSoloLecturaDeLosArchivosDeDatos)
{
    const QStringList archivos{QStringLiteral("Duzediv.mdb"), QStringLiteral("Informes.udl"),
                               QStringLiteral("Imagenes.img")};
    for (const QString& archivo : archivos)
        QFile::setPermissions(carpeta.file(archivo), QFile::ReadOwner | QFile::ReadGroup);

    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    for (const QString& archivo : archivos)
        EXPECT_FALSE(os::IsReadOnly(carpeta.file(archivo))) << archivo.toStdString();
}

TEST_F(ArranqueTest, ConfiguracionRegionalIncorrecta)
{
    struct Caso {
        int respuesta;
        ModMain::Resultado resultado;
    };
    // Answering Yes lets the start go on to the main window; answering No ends it.
    for (const Caso caso : {Caso{vbYes, ModMain::Resultado::VentanaPrincipal}, Caso{vbNo, ModMain::Resultado::Terminado}}) {
        SCOPED_TRACE(caso.respuesta);
        // Numbers and currency both use '.' for decimals and ',' for thousands, which the table in
        // SeparadoresDeNumerosYMonedas rejects.
        os::SetLocaleSeparatorsOverride(
            os::LocaleSeparators{QStringLiteral("."), QStringLiteral(","), QStringLiteral(","), QStringLiteral(".")});
        // The screen is cleared so each round counts only its own question.
        pantalla().reset();
        app.den = {};
        pantalla().queueAnswer(caso.respuesta);

        EXPECT_EQ(Arrancar(), caso.resultado);

        ASSERT_EQ(pantalla().messages().size(), 1);
        const auto pregunta = pantalla().lastMessage();
        EXPECT_EQ(pregunta.text, ModMain::TextoConfiguracionRegional());
        EXPECT_EQ(pregunta.buttons, ui::vbYesNo);
        EXPECT_EQ(pregunta.icon, ui::vbExclamation);
        EXPECT_EQ(pregunta.defaultButton, ui::vbDefaultButton2);
        EXPECT_EQ(pregunta.caption, ui::AppTitle());
        // The databases are already open when the question comes.
        EXPECT_TRUE(app.den.conLocal.isOpen());
        modMain.reset();
    }
    // Only the No round ended with code 0, and only the Yes round showed the window.
    EXPECT_EQ(terminaciones, QList<int>{0});
    EXPECT_EQ(ventana.mostrada, 1);
}

TEST(ConfiguracionRegional, SeparadoresDeNumerosYMonedas)
{
    struct Caso {
        const char* decimal;
        const char* miles;
        const char* decimalMoneda;
        const char* milesMoneda;
        bool correcta;
    };
    // Only the first row passes: ',' for decimals and '.' for thousands, in numbers and in
    // currency alike. Each other row fails on a single change: equal number separators, a space
    // for thousands, '.' for currency decimals, or an empty currency thousands separator. The last
    // row fails with every separator swapped.
    const Caso casos[] = {
        {",", ".", ",", ".", true},
        {".", ".", ",", ".", false},
        {",", " ", ",", ".", false},
        {",", ".", ".", ".", false},
        {",", ".", ",", "", false},
        {".", ",", ".", ",", false},
    };
    for (const Caso& caso : casos) {
        os::SetLocaleSeparatorsOverride(os::LocaleSeparators{QString::fromLatin1(caso.decimal),
                                                             QString::fromLatin1(caso.miles),
                                                             QString::fromLatin1(caso.decimalMoneda),
                                                             QString::fromLatin1(caso.milesMoneda)});
        EXPECT_EQ(ModMain::ComprobarConfiguracionRegional(), caso.correcta)
            << caso.decimal << caso.miles << caso.decimalMoneda << caso.milesMoneda;
    }
}

TEST_F(ArranqueTest, TextoDeLaPreguntaRegional)
{
    const QString texto = ModMain::TextoConfiguracionRegional();
    // The question uses \r\n line breaks, with a blank line between paragraphs.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("¡La configuración regional de su equipo no es correcta!\r\n\r\n"
                                                "Ejecute la opción 'Panel de control' de su sistema operativo y revise")));
    EXPECT_TRUE(texto.contains(QStringLiteral("para números como para monedas.\r\n\r\nSi continua con la ejecución")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("algún error en tiempo de ejecución.\r\n\r\n¿Desea continuar?")));
}

TEST_F(ArranqueTest, ElSplashMuestraElAvisoDeLaEdicion)
{
    // The splash is built on its own here, outside a full start, with a fresh configuration object
    // in the App.
    app.gobjInfoConfig = std::make_unique<PVAPI::cInfoConfiguracion>();
    // Modal dialogs that the splash opens go through the fixture's runner, which records them and
    // can answer them.
    frmSplash splash(app, [this](QDialog& d) { return dialogos(d); });
    splash.show();
    EXPECT_EQ(splash.lblCopyright()->text(), cConstante().SPLASH_CaptionLabelCopyright());
    EXPECT_FALSE(splash.lblCopyright()->text().isEmpty());
}

// Its size is taken when it is shown, after the loading: whole, and in the
// middle of the screen.
TEST_F(ArranqueTest, ElSplashSeMuestraEnteroYCentrado)
{
    app.gobjInfoConfig = std::make_unique<PVAPI::cInfoConfiguracion>();
    frmSplash splash(app, [this](QDialog& d) { return dialogos(d); });
    splash.show();
    // The width is fixed at 480, and the height is at least what the layout needs at that width,
    // so nothing is cut off.
    EXPECT_EQ(splash.width(), 480);
    EXPECT_GE(splash.height(), splash.heightForWidth(480));
    const QRect pantalla = splash.screen()->availableGeometry();
    // The frame's centre lies within 2 pixels (x plus y distance) of the centre of the screen's
    // free area.
    EXPECT_LE((splash.frameGeometry().center() - pantalla.center()).manhattanLength(), 2);
}

TEST_F(ArranqueTest, FaltaImagenesImg)
{
    QuitarArchivo(QStringLiteral("Imagenes.img"));
    // OK is queued for the exclamation message about the missing file.
    pantalla().queueAnswer(vbOK);

    // SinVentana, not Terminado: no termination is recorded, so the start simply returns without
    // the main window.
    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La aplicación no ha encontrado el archivo 'Imagenes.img' y no podrá continuar!"));
    EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
    EXPECT_EQ(ventana.mostrada, 0);
    EXPECT_TRUE(terminaciones.isEmpty());
    // The failure comes before any database is opened.
    EXPECT_FALSE(app.den.conLocal.isOpen());
    // Nothing after the splash's failure touches the settings.
    EXPECT_TRUE(Ajuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH()).isEmpty());
}

class PasswordArranqueTest : public ArranqueTest {
protected:
    // Stores the encoded password under CLAVE in the user's own PRINCIPAL section, which is where
    // start-up reads it when deciding to ask.
    void GuardarPassword(const QString& password)
    {
        GuardarAjuste(SeccionUsuario(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE(),
                      PVAPI::cCodificadorPassword::Codificado(password));
    }
};

TEST_F(PasswordArranqueTest, SinPasswordGuardadoNoPreguntaNada)
{
    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
    // With no stored password, no dialog of any kind is opened.
    EXPECT_TRUE(dialogos.Mostrados().isEmpty());
    EXPECT_EQ(ventana.mostrada, 1);
}

TEST_F(PasswordArranqueTest, PasswordCorrecto)
{
    GuardarPassword(QStringLiteral("secreto"));
    // The responder runs when the password dialog is shown and types the right password at the
    // first try.
    dialogos.Responder<frmPassword>([](frmPassword& d) { Teclear(d, QStringLiteral("secreto")); });

    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    EXPECT_EQ(dialogos.Mostrados(), QList<QString>{QStringLiteral("frmPassword")});
    EXPECT_TRUE(pantalla().messages().isEmpty());
    EXPECT_EQ(ventana.mostrada, 1);
}

TEST_F(PasswordArranqueTest, PasswordIncorrectoYLuegoCorrecto)
{
    GuardarPassword(QStringLiteral("secreto"));
    // OK is queued for the single "invalid password" message that the wrong try raises.
    pantalla().queueAnswer(vbOK);
    dialogos.Responder<frmPassword>([](frmPassword& d) {
        Teclear(d, QStringLiteral("otro"));
        // After a wrong password the dialog stays open, mblnOK stays false and the field is
        // emptied for the next try.
        EXPECT_FALSE(d.mblnOK);
        EXPECT_TRUE(d.txtPassword()->text().isEmpty());
        Teclear(d, QStringLiteral("secreto"));
    });

    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    ASSERT_EQ(pantalla().messages().size(), 1);
    EXPECT_EQ(pantalla().lastMessage().text, QStringLiteral("¡La contraseña no es valida!"));
    EXPECT_EQ(ventana.mostrada, 1);
}

TEST_F(PasswordArranqueTest, LoginRechazadoTerminaSinTocarNada)
{
    GuardarPassword(QStringLiteral("secreto"));
    // The stored path equals the folder, so no defaults would be written for that reason.
    GuardarAjuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), carpeta.path());
    // With the flag False and an institution lacking its data, any set-up reached after the login
    // would create objects and change the flag.
    EjecutarEnDuzediv(QStringLiteral("UPDATE Informacion SET Vodidazaz = False"));
    EjecutarEnDuzediv(QStringLiteral("DELETE FROM Institucion"));
    EjecutarEnDuzediv(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    dialogos.Responder<frmPassword>([](frmPassword& d) { d.cmdBotonera(frmPassword::kCancelar)->click(); });

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(ventana.mostrada, 0);
    EXPECT_TRUE(terminaciones.isEmpty());
    // No set-up objects were made, the flag is still False and the default margins were not
    // written, so the rejected login stops the start before any of that work.
    EXPECT_EQ(setup.objetosCreados, 0);
    EXPECT_FALSE(ValorDuzediv(QStringLiteral("SELECT Vodidazaz FROM Informacion")).toBool());
    EXPECT_TRUE(Ajuste(SeccionUsuario(cCRegistry::DOCUMENTOS()), cCRegistry::DOCUMENTOS_MARGENSUPERIOR()).isEmpty());
}

namespace {

// A main window with one company node: notes when start-up reached it and
// what the user and the stored program folder were then.
class VentanaConEmpresa : public IVentanaPrincipal, public IEmpresaPrincipal {
public:
    void Mostrar() override {}
    // Each call counts as reaching the window and records the configured user and the stored
    // program folder at that instant.
    IEmpresaPrincipal* Empresa() override
    {
        ++alcanzada;
        usuario = App::Actual()->gobjInfoConfig->Usuario;
        carpeta = settings::GetSetting(ui::AppTitle(), cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH());
        return this;
    }
    int ContarNodos() override { return 1; }
    QString TextoNodo(int) override { return texto; }
    void CambiarTextoNodo(int, const QString& nuevo) override { texto = nuevo; }
    // Keeps the company code that start-up selects.
    void EstablecerEmpresaSeleccionada(qint32 cod, bool) override { codEmpresa = cod; }

    int alcanzada = 0;
    QString usuario;
    QString carpeta;
    QString texto = QStringLiteral("<Ninguna empresa>");
    qint32 codEmpresa = 0;
};

} // namespace

// Reaching the main window loads it, with the user and settings of that
// moment: only showing an existing company after the login may do it.
TEST_F(PasswordArranqueTest, LaVentanaPrincipalSeAlcanzaSoloParaMostrarLaEmpresaTrasElLogin)
{
    // Company 5 exists in the accounting database with abbreviation 'pq' and year 2005.
    db::Connection contabilidad = carpeta.abrir(BaseDatosPrograma::Contabilidad);
    contabilidad.Exec(QStringLiteral("INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio) "
                                     "VALUES (5, 'Parroquia', 'pq', 2005)"));
    contabilidad.Close();
    struct Caso {
        const char* empresa;
        bool rechazaLogin;
        bool alcanzada;
    };
    // A stored company that exists reaches the window. An unknown one (9) never does, and neither
    // does an existing one when the login is rejected.
    const Caso casos[] = {{"5", false, true}, {"9", false, false}, {"5", true, false}};
    VentanaConEmpresa principal;
    app.principal = &principal;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.empresa) + (caso.rechazaLogin ? " rechazado" : " aceptado"));
        // Fresh counters for each round, while app.principal keeps pointing at the same object.
        principal = VentanaConEmpresa();
        app.den = {};
        app.gobjInfoConfig.reset();
        // A first run: the default settings are written at start-up.
        settings::DeleteSetting(ui::AppTitle(), cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH());
        settings::DeleteSetting(ui::AppTitle(), SeccionUsuario(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE());
        GuardarAjuste(SeccionUsuario(cCRegistry::CONTABILIDAD()), cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(),
                      QString::fromLatin1(caso.empresa));
        if (caso.rechazaLogin) {
            GuardarPassword(QStringLiteral("secreto"));
            dialogos.Responder<frmPassword>([](frmPassword& d) { d.cmdBotonera(frmPassword::kCancelar)->click(); });
        }

        Arrancar();

        EXPECT_EQ(principal.alcanzada, caso.alcanzada ? 1 : 0);
        if (caso.alcanzada) {
            EXPECT_EQ(principal.usuario, QStringLiteral("Administrador"));
            // The folder was already stored when the window was reached, so the defaults are
            // written before the company is shown.
            EXPECT_EQ(principal.carpeta, carpeta.path());
            // The node text is built from the upper-cased abbreviation and the year: 'pq' and 2005
            // give "<PQ - 2005>".
            EXPECT_EQ(principal.texto, QStringLiteral("<PQ - 2005>"));
            EXPECT_EQ(principal.codEmpresa, 5);
        }
        modMain.reset();
    }
}

TEST_F(PasswordArranqueTest, CerrarElDialogoRechazaElLogin)
{
    GuardarPassword(QStringLiteral("secreto"));
    // Closing the window without pressing either button is taken as Cancel.
    dialogos.Responder<frmPassword>([](frmPassword& d) { d.close(); });

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);
    EXPECT_EQ(ventana.mostrada, 0);
}

namespace {

class ActualizacionQueFalla : public IActualizacionBD {
public:
    // The parish database update fails with error 3078 and a message; the accounting update does
    // nothing.
    void ActualizarDuzediv() override { throw vb::VbError(3078, QStringLiteral("No se encuentra la tabla")); }
    void ActualizarContabilidad() override {}
};

} // namespace

TEST_F(ArranqueTest, UnErrorNoTratadoSeNotificaYTermina)
{
    ServiciosArranque servicios = Servicios();
    servicios.crearActualizacion = [](App&) -> std::unique_ptr<IActualizacionBD> {
        return std::make_unique<ActualizacionQueFalla>();
    };
    pantalla().queueAnswer(vbOK);
    // ModMain is built directly so that it uses the services with the failing update instead of
    // those Arrancar would pass.
    modMain = std::make_unique<ModMain>(app, std::move(servicios));

    EXPECT_EQ(modMain->Main(), ModMain::Resultado::Terminado);

    // An unhandled error ends the program with exit code 1 after one OK message.
    EXPECT_EQ(terminaciones, QList<int>{1});
    const QString texto = pantalla().lastMessage().text;
    // The message carries the error number and names Sub Main(), modMain and
    // NorviaParvanta2000.vbp as where the error arose.
    EXPECT_TRUE(texto.contains(QStringLiteral("3078")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sub Main()")));
    EXPECT_TRUE(texto.contains(QStringLiteral("modMain")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NorviaParvanta2000.vbp")));
    EXPECT_EQ(ventana.mostrada, 0);
}

TEST_F(ArranqueTest, LaVentanaPrincipalSeCreaSoloCuandoSeNecesita)
{
    struct Caso {
        bool faltaImagenes;
        int creadas;
    };
    for (const Caso caso : {Caso{false, 1}, Caso{true, 0}}) {
        SCOPED_TRACE(caso.faltaImagenes);
        // Each round uses its own App so that the creation factory, and nothing else, makes the
        // main window.
        App propia;
        int creadas = 0;
        int mostradas = 0;
        propia.crearPrincipal = [&](App&) -> std::unique_ptr<IVentanaPrincipal> {
            ++creadas;
            // A test double that only counts the calls to Mostrar.
            struct Contadora : VentanaPrincipalDoble {
                int* mostradas;
                void Mostrar() override { ++*mostradas; }
            };
            auto contadora = std::make_unique<Contadora>();
            contadora->mostradas = &mostradas;
            return contadora;
        };
        if (caso.faltaImagenes) {
            QuitarArchivo(QStringLiteral("Imagenes.img"));
            pantalla().queueAnswer(vbOK);
        }
        ModMain modMainPropio(propia, Servicios());

        modMainPropio.Main();

        // On success the window is created and shown once; when Imagenes.img is missing it is
        // never even created.
        EXPECT_EQ(creadas, caso.creadas);
        EXPECT_EQ(mostradas, caso.creadas);
    }
}

namespace {

// What a restore killed after its record left: its working folder, named
// after a program that has ended, with the parish database's image (a town
// "Restaurado" more than the live data) and previous copy when `conCopias`.
void DejarRecuperacionInterrumpida(const TempProgramFolder& carpeta, bool conCopias)
{
    // The live parish database in the program folder.
    const QString parroquia = carpeta.file(QStringLiteral("Duzediv.mdb"));
    QString trabajo;
    {
        PVAPI::RecuperacionConjunta unidad(carpeta.path());
        // The image is the copy that finishing the restore puts in place; the previous copy is
        // what undoing it would bring back.
        ASSERT_TRUE(QFile::copy(parroquia, unidad.Imagen(QStringLiteral("Duzediv.mdb"))));
        ASSERT_TRUE(QFile::copy(parroquia, unidad.Anterior(QStringLiteral("Duzediv.mdb"))));
        {
            // The image connection is scoped so that it is closed before the unit records and
            // keeps its folder.
            db::Connection imagen;
            imagen.Open(CadenaConexionConPassword(unidad.Imagen(QStringLiteral("Duzediv.mdb")),
                                                  Descripcion(BaseDatosPrograma::Duzediv).password));
            // The extra town marks the image, so a finished restore shows up as one 'Restaurado'
            // row in the live data.
            imagen.Exec(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Restaurado', 0)"));
        }
        // Records the backup's path and maps its Duzediv.mdb to the live parish database.
        unidad.Registrar(QStringLiteral("/copias/copia.copiabd"),
                         {{QStringLiteral("Datos de DUZEDIV"), parroquia, QStringLiteral("Duzediv.mdb")}});
        // Keeps the working folder after the unit is destroyed, so it can be renamed below.
        unidad.Conservar();
        trabajo = unidad.Carpeta();
    }
    // Without the image and the previous copy the restore can be neither finished nor undone.
    if (!conCopias) {
        QFile::remove(QDir(trabajo).filePath(QStringLiteral("Duzediv.mdb")));
        QFile::remove(QDir(trabajo).filePath(QStringLiteral("Duzediv.mdb.anterior")));
    }
    // Renaming the folder with an ended process's owner tag makes start-up take the restore as
    // abandoned.
    ASSERT_TRUE(QDir().rename(trabajo, QDir(carpeta.path()).filePath(
                                           QStringLiteral(".restauracion.tmp0123abcd.")
                                           + db::TemporaryFile::OwnerTag(testsupport::PidTerminado()))));
}

} // namespace

// A restore that a killed program left half-done is finished before anything
// reads the data, and the user is told; the start goes on.
TEST_F(ArranqueTest, UnaRecuperacionInterrumpidaSeTerminaAlIniciar)
{
    DejarRecuperacionInterrumpida(carpeta, true);
    // OK is queued for the message telling the user the restore was finished.
    pantalla().queueAnswer(vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    ASSERT_EQ(pantalla().messages().size(), 1);
    EXPECT_TRUE(pantalla().messages().first().text.contains(QStringLiteral(
        "Se ha terminado ahora: la base de datos (Datos de DUZEDIV) tiene los datos de la copia de seguridad.")));
    // The image is now the live database, and its working folder is gone.
    EXPECT_EQ(ValorDuzediv(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Restaurado'")).toInt64(), 1);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

// While another workstation works, the start may not settle it: it ends
// without the main window, naming the restore and the computer it ran on,
// and says that the others must close. Nothing is written.
TEST_F(ArranqueTest, UnaRecuperacionInterrumpidaConOtroEquipoTrabajandoImpideIniciar)
{
    DejarRecuperacionInterrumpida(carpeta, true);
    LocksHelperProcess otroEquipo;
    // The helper process starts work on the program folder, as another workstation would, and
    // holds it until quit.
    ASSERT_EQ(otroEquipo.send(QStringLiteral("iniciar ") + carpeta.path() + QLatin1Char('/')), Ok);
    pantalla().queueAnswer(vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(ventana.mostrada, 0);
    const QString texto = pantalla().lastMessage().text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("¡La recuperación de la copia de seguridad '/copias/copia.copiabd' en "
                                                "el equipo '%1' no llegó a terminar!")
                                     .arg(QSysInfo::machineHostName())))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("el programa tiene que estar cerrado en los demás equipos")));
    // The live data is untouched and the working folder is kept for a later start.
    EXPECT_EQ(ValorDuzediv(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Restaurado'")).toInt64(), 0);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden).size(), 1);
    EXPECT_TRUE(otroEquipo.quit());
}

// Another program holds the unit's lock (it is restoring or settling it):
// the start ends without the main window and says so, writing nothing.
TEST_F(ArranqueTest, UnaRecuperacionEnCursoEnOtroProgramaImpideIniciar)
{
    DejarRecuperacionInterrumpida(carpeta, true);
    // The single working folder that DejarRecuperacionInterrumpida left behind.
    const QString unidad = QDir(carpeta.path())
                               .filePath(QDir(carpeta.path())
                                             .entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden)
                                             .value(0));
    // Takes the unit's lock from another holder, as a program still restoring or settling it
    // would.
    testsupport::CerrojoAjeno otro(unidad);
    ASSERT_TRUE(otro.tomado);
    pantalla().queueAnswer(vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(ventana.mostrada, 0);
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("¡Otro programa está recuperando la copia de seguridad '/copias/copia.copiabd' en el equipo '")))
        << pantalla().lastMessage().text.toStdString();
    // Nothing from the image reached the live data.
    EXPECT_EQ(ValorDuzediv(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Restaurado'")).toInt64(), 0);
}

// One that can be neither finished nor undone ends the start: the databases
// may disagree. Its folder stays for the next start.
TEST_F(ArranqueTest, UnaRecuperacionQueNoSePuedeSaldarImpideIniciar)
{
    // No copies, so the restore can be settled neither way.
    DejarRecuperacionInterrumpida(carpeta, false);
    pantalla().queueAnswer(vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(ventana.mostrada, 0);
    EXPECT_TRUE(pantalla().lastMessage().text.contains(QStringLiteral("no se ha podido terminar ni deshacer")));
    // The working folder stays for the next start.
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden).size(), 1);
}
