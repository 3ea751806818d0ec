/*
 * Checks the options dialog end to end on a temporary program folder: loading settings and
 * deductions, the tab pages and Ctrl+Tab, the reduced report-viewer mode, the document list and
 * frames for each add-on flag, digit-only boxes and their leave rules, what Apply and Accept
 * store, the password change, and the margins and connections buttons. Abrir builds a new dialog
 * from the shared state, configuration info, local connection and injected services and then runs
 * Form_Load, so changes to info or servicios only take effect if made before it. Settings are read
 * back through AjustesUsuario, where "<nada>" means the key was never written.
 */
#include "dialogs/frmMargenes.h"
#include "support/CosteClaveBajo.h"
#include "dialogs/frmOpciones.h"

#include "TituloPrueba.h"

#include "core/AjustesUsuario.h"
#include "core/EstadoPrincipal.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiConstants.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

using PVAPI::cCRegistry;
using testsupport::scriptedUi;

class frmOpcionesTest : public ::testing::Test {
    testsupport::CosteClaveBajo coste;
protected:
    frmOpcionesTest()
    {
        info.Usuario = QStringLiteral("Administrador");
        info.idioma = 3082;
        // Both add-on flags start on, so the document list starts with all four entries.
        info.VodidazazDLL = true;
        info.GestionParroquialDLL = true;
    }

    frmOpciones& Abrir()
    {
        // Replacing the unique_ptr destroys the previous dialog, so a test can call Abrir again
        // after changing info or servicios.
        forma = std::make_unique<frmOpciones>(ContextoOpciones {estado, info, conLocal, kTitulo}, servicios);
        forma->Form_Load();
        return *forma;
    }
    QString Ajuste(const QString& seccion, const QString& clave) const
    {
        return ajustes.Leer(ajustes.Seccion(seccion), clave, QStringLiteral("<nada>"));
    }
    void Guardar(const QString& seccion, const QString& clave, const QString& valor) const
    {
        ajustes.Guardar(ajustes.Seccion(seccion), clave, valor);
    }
    // The page shown, by its number; -1 when none or more than one.
    int Pagina() const
    {
        int mostrada = -1;
        for (int i = 0; i < 4; ++i) {
            // isVisibleTo checks whether the page would show inside the dialog without the dialog
            // being on screen; a second visible page turns the result into -2.
            if (forma->picOptions(i)->isVisibleTo(forma.get()))
                mostrada = mostrada == -1 ? i : -2;
        }
        return mostrada < 0 ? -1 : mostrada;
    }
    QString Pestana() const { return forma->tbsOptions()->tabText(forma->tbsOptions()->currentIndex()); }
    void CtrlTab(bool atras = false)
    {
        // The keys go to the rows-per-page box, so the tab still has to change while focus is in a
        // box; Ctrl+Shift+Backtab is the backward form.
        QTest::keyClick(forma->txtOpciones(3), atras ? Qt::Key_Backtab : Qt::Key_Tab,
                        atras ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    }
    void Salir(QWidget* caja)
    {
        // Sends a focus-out event directly, so the leave rules run without moving real focus.
        QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(caja, &salida);
    }
    void Elegir(const QString& documento)
    {
        const auto encontrados = forma->lstDocumentos()->findItems(documento, Qt::MatchExactly);
        // An ASSERT inside a void helper only returns from the helper; the calling test keeps
        // running.
        ASSERT_EQ(encontrados.size(), 1);
        forma->lstDocumentos()->setCurrentItem(encontrados.first());
    }

    TempProgramFolder carpeta;
    // carpeta is declared before conLocal, so the folder exists before the database inside it is
    // opened.
    db::Connection conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    EstadoPrincipal estado;
    PVAPI::cInfoConfiguracion info;
    ServiciosOpciones servicios;
    AjustesUsuario ajustes {kTitulo, QStringLiteral("Administrador"), 3082};
    std::unique_ptr<frmOpciones> forma;
};

TEST_F(frmOpcionesTest, CargaLosAjustesYLasDeducciones)
{
    // Stored values take precedence over defaults: 40 rows and margin 7, while the pages box, with
    // nothing stored, shows 1000.
    Guardar(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("40"));
    Guardar(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MARGEN(), QStringLiteral("7"));
    frmOpciones& f = Abrir();

    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Opciones"));
    EXPECT_EQ(f.txtOpciones(3)->text(), "40");
    EXPECT_EQ(f.txtOpciones(4)->text(), "7");
    EXPECT_EQ(f.txtOpciones(5)->text(), "1000");
    // The old-password box stays disabled here; it is enabled once a password has been saved, as a
    // later test shows.
    EXPECT_FALSE(f.txtOpciones(0)->isEnabled());
    EXPECT_EQ(f.txtTipoA()->text(), "25");
    EXPECT_EQ(f.txtTipoB()->text(), "30");
    EXPECT_EQ(f.txtDeduccionRegFiscal2()->text(), "10");
    EXPECT_FALSE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());
    EXPECT_TRUE(f.cmdBoton(frmOpciones::kAceptar)->isDefault());
    EXPECT_FALSE(f.mblnCambiarClave);
    EXPECT_EQ(f.tbsOptions()->count(), 4);
    EXPECT_EQ(Pagina(), 0);
    EXPECT_EQ(f.focusWidget(), f.txtOpciones(3));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

TEST_F(frmOpcionesTest, PesetasSoloConLasDosMonedasEnPesetas)
{
    // Option 0 is chosen only when both the donation settings and the accounting settings work in
    // pesetas; every other pair selects option 1.
    const std::tuple<bool, bool, int> casos[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}, {false, false, 1}};
    for (const auto& [donativos, contabilidad, opcion] : casos) {
        info.TrabajarConPesetas = donativos;
        estado.mobjConfigContab.SetTrabajarConPesetas(contabilidad);
        EXPECT_TRUE(Abrir().optMoneda(opcion)->isChecked()) << donativos << contabilidad;
    }
}

TEST_F(frmOpcionesTest, CtrlTabRecorreLasPestanas)
{
    Abrir();
    // Starting on General, Ctrl+Tab visits the tabs in order and wraps back to General, and the
    // page shown follows the tab.
    const QStringList orden = {"Contraseña", "Documentos", "Deducciones Modelo 182", "General"};
    const int paginas[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        CtrlTab();
        EXPECT_EQ(Pestana(), orden[i]);
        EXPECT_EQ(Pagina(), paginas[i]);
    }
    CtrlTab(true);
    EXPECT_EQ(Pestana(), "Deducciones Modelo 182");
    EXPECT_EQ(Pagina(), 3);
}

// Opened from the report viewer: two tabs, opening on "Documentos".
TEST_F(frmOpcionesTest, ModoDelVisorDeInformes)
{
    frmOpciones& f = Abrir();
    // Only Documentos and Deducciones remain, so pages 2 and 3 are kept and Ctrl+Tab alternates
    // between them.
    f.QuitarPestanasGenerales();
    ASSERT_EQ(f.tbsOptions()->count(), 2);
    EXPECT_EQ(f.tbsOptions()->tabText(0), "Documentos");
    EXPECT_EQ(f.tbsOptions()->tabText(1), "Deducciones Modelo 182");
    EXPECT_EQ(Pagina(), 2);
    EXPECT_TRUE(f.fraCertificado()->isVisibleTo(&f));
    CtrlTab();
    EXPECT_EQ(Pagina(), 3);
    CtrlTab();
    EXPECT_EQ(Pagina(), 2);
    CtrlTab(true);
    EXPECT_EQ(Pagina(), 3);

    // A refused value selects no third tab; the hidden values go back as read.
    Guardar(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("40"));
    // The 40 is stored after loading, and Apply writes back the hidden General value as read at
    // load (24), overwriting it.
    f.tbsOptions()->setCurrentIndex(0);
    Elegir(QStringLiteral("Libros"));
    f.txtOpciones(5)->clear();
    // Typing "0" turns Apply on; the save refuses zero pages with one message and stays on tab 0,
    // since there is no General tab to switch to.
    QTest::keyClicks(f.txtOpciones(5), QStringLiteral("0"));
    scriptedUi().queueAnswer(ui::vbOK);
    f.cmdBoton(frmOpciones::kAplicar)->click();
    EXPECT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(f.tbsOptions()->currentIndex(), 0);
    f.txtOpciones(5)->setText(QStringLiteral("200"));
    f.cmdBoton(frmOpciones::kAplicar)->click();
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "200");
    EXPECT_EQ(Ajuste(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX()), "24");
}

// The window keeps one size whichever page or document is shown.
TEST_F(frmOpcionesTest, ElTamanoNoCambiaConLaPagina)
{
    frmOpciones& f = Abrir();
    // activate makes the layout settle now, so size() reflects the page being shown.
    f.layout()->activate();
    const QSize tamano = f.size();
    for (int i = 0; i < 4; ++i) {
        f.tbsOptions()->setCurrentIndex(i);
        f.layout()->activate();
        EXPECT_EQ(f.size(), tamano) << i;
    }
    Elegir(QStringLiteral("Libros"));
    f.layout()->activate();
    EXPECT_EQ(f.size(), tamano);
}

TEST_F(frmOpcionesTest, CadaDocumentoMuestraSuMarco)
{
    frmOpciones& f = Abrir();
    f.tbsOptions()->setCurrentIndex(2);
    // Tab 2 is Documentos; its list starts on certificates, which use their own frame instead of
    // the documents frame.
    EXPECT_EQ(f.lstDocumentos()->currentItem()->text(), "Certificados de recibos");
    EXPECT_TRUE(f.fraCertificado()->isVisibleTo(&f));
    EXPECT_FALSE(f.fraDocumentos()->isVisibleTo(&f));

    Elegir(QStringLiteral("Libros"));
    EXPECT_FALSE(f.fraCertificado()->isVisibleTo(&f));
    EXPECT_EQ(f.fraDocumentos()->title(), "Libros");
    EXPECT_EQ(f.lblDocumentos()->text(), "Cada libro de partidas debe tener un número máximo de hojas.");
    EXPECT_TRUE(f.txtOpciones(5)->isVisibleTo(&f));
    EXPECT_TRUE(f.lblOpcionLibros()->isVisibleTo(&f));

    Elegir(QStringLiteral("Etiquetas"));
    EXPECT_EQ(f.fraDocumentos()->title(), "Etiquetas");
    EXPECT_TRUE(f.lblDocumentos()->text().startsWith("El informe de etiquetas"));
    EXPECT_FALSE(f.txtOpciones(5)->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdMargenes()->isVisibleTo(&f));
}

TEST_F(frmOpcionesTest, LaListaDeDocumentosSigueALosComplementos)
{
    struct Caso {
        bool vodidazaz;
        bool gestion;
        int cuenta;
        const char* primero;
    };
    const Caso casos[] = {{true, true, 4, "Certificados de recibos"},
                          {true, false, 3, "Certificados de recibos"},
                          {false, true, 2, "Libros"},
                          {false, false, 1, "Resto de documentos (Donat. y Gest. Parr.)"}};
    for (const Caso& caso : casos) {
        info.VodidazazDLL = caso.vodidazaz;
        info.GestionParroquialDLL = caso.gestion;
        frmOpciones& f = Abrir();
        EXPECT_EQ(f.lstDocumentos()->count(), caso.cuenta);
        EXPECT_EQ(f.lstDocumentos()->currentItem()->text(), QString::fromUtf8(caso.primero));
    }
    // Both absent: the frame with the margins button, without the pages box.
    forma->tbsOptions()->setCurrentIndex(2);
    // forma is the last dialog opened, with both flags off, so only the rest entry is listed and
    // tab 2 shows its frame.
    EXPECT_TRUE(forma->fraDocumentos()->isVisibleTo(forma.get()));
    EXPECT_TRUE(forma->cmdMargenes()->isVisibleTo(forma.get()));
    EXPECT_FALSE(forma->txtOpciones(5)->isVisibleTo(forma.get()));
}

TEST_F(frmOpcionesTest, LasCajasNumericasSoloTomanDigitos)
{
    frmOpciones& f = Abrir();
    f.txtOpciones(3)->clear();
    // 'a' and '-' are dropped with one beep each, leaving "12".
    QTest::keyClicks(f.txtOpciones(3), QStringLiteral("1a-2"));
    EXPECT_EQ(f.txtOpciones(3)->text(), "12");
    EXPECT_EQ(scriptedUi().beepCount(), 2);
    EXPECT_TRUE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());

    // A key dropped, or one that changes nothing, leaves "A&plicar" off:
    // nothing is there to apply.
    Abrir();
    // An X in a deduction box and letters in the rows box are refused, and Backspace in an empty
    // password box changes nothing. None of these turns Apply on or marks a password change, but
    // the 'a' typed afterwards does both.
    QTest::keyClick(forma->txtTipoA(), Qt::Key_X);
    QTest::keyClicks(forma->txtOpciones(3), QStringLiteral("ab"));
    forma->tbsOptions()->setCurrentIndex(1);
    QTest::keyClick(forma->txtOpciones(1), Qt::Key_Backspace);
    EXPECT_EQ(forma->txtTipoA()->text(), "25");
    EXPECT_EQ(forma->txtOpciones(3)->text(), "24");
    EXPECT_FALSE(forma->cmdBoton(frmOpciones::kAplicar)->isEnabled());
    EXPECT_FALSE(forma->mblnCambiarClave);
    QTest::keyClick(forma->txtOpciones(1), Qt::Key_A);
    EXPECT_TRUE(forma->cmdBoton(frmOpciones::kAplicar)->isEnabled());
    EXPECT_TRUE(forma->mblnCambiarClave);
}

// Rows per page "0" stays in its box and is refused by the save, on the
// page "General", with nothing saved.
TEST_F(frmOpcionesTest, CeroRegistrosPorPaginaSeRechaza)
{
    frmOpciones& f = Abrir();
    f.tbsOptions()->setCurrentIndex(2);
    // Leaving the box with "0" keeps it as typed. Accept then refuses it, shows the message on the
    // General tab, and leaves both the stored setting and the shared state unchanged.
    f.txtOpciones(3)->setText(QStringLiteral("0"));
    Salir(f.txtOpciones(3));
    EXPECT_EQ(f.txtOpciones(3)->text(), "0");
    scriptedUi().queueAnswer(ui::vbOK);
    f.cmdBoton(frmOpciones::kAceptar)->click();
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡El número de registros a mostrar debe estar entre 1 y 9999!"));
    EXPECT_EQ(Pestana(), QStringLiteral("General"));
    EXPECT_EQ(Ajuste(cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX()), "<nada>");
    EXPECT_EQ(estado.gintNRegMax, 0);
}

// Ctrl+A, Ctrl+C and Ctrl+V type control characters (as the window system
// sends them): they are the box's own, not refused digits.
TEST_F(frmOpcionesTest, LosAtajosDeSeleccionarCopiarYPegarFuncionan)
{
    frmOpciones& f = Abrir();
    QLineEdit* caja = f.txtOpciones(3);
    caja->setText(QStringLiteral("24"));
    caja->setFocus();
    auto atajo = [caja](Qt::Key tecla, char caracter) {
        // sendEvent delivers exactly this text, a control character, with the Ctrl modifier.
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::ControlModifier, QString(QChar(caracter)));
        QCoreApplication::sendEvent(caja, &pulsada);
    };
    atajo(Qt::Key_A, 0x01);
    EXPECT_EQ(caja->selectedText(), "24");
    atajo(Qt::Key_C, 0x03);
    // Typing 1 replaces the selected "24", and pasting the copied "24" after it gives "124".
    QTest::keyClicks(caja, QStringLiteral("1"));
    EXPECT_EQ(caja->text(), "1");
    atajo(Qt::Key_V, 0x16);
    EXPECT_EQ(caja->text(), "124");
    EXPECT_EQ(scriptedUi().beepCount(), 0);

    // What a paste brings that is no digit goes, with a beep.
    caja->selectAll();
    caja->insert(QStringLiteral("3a\t4"));
    // textEdited is emitted by hand so the digit filter runs as it does after a user paste; the
    // tab and the 'a' go with a single beep for the whole paste.
    emit caja->textEdited(caja->text());
    EXPECT_EQ(caja->text(), "34");
    EXPECT_EQ(scriptedUi().beepCount(), 1);
}

TEST_F(frmOpcionesTest, ReglasAlSalirDeLasCajas)
{
    frmOpciones& f = Abrir();
    // Box 3 is rows per page, box 4 the margin and box 5 pages per book, each following the same
    // leave rules checked in ReglasOpciones, here through real focus-out events.
    const std::tuple<int, const char*, const char*> casos[] = {
        {3, "0", "0"}, {3, "", "24"}, {3, "12", "12"}, {4, "", "0"}, {5, "0000", "1000"}, {5, "0", "0"}};
    for (const auto& [caja, texto, queda] : casos) {
        f.txtOpciones(caja)->setText(QString::fromUtf8(texto));
        Salir(f.txtOpciones(caja));
        EXPECT_EQ(f.txtOpciones(caja)->text(), QString::fromUtf8(queda)) << caja << " '" << texto << "'";
    }
    f.txtTipoB()->setText(QStringLiteral("150"));
    Salir(f.txtTipoB());
    // A percentage above 100 is clamped to 100 when the box is left.
    EXPECT_EQ(f.txtTipoB()->text(), "100");
}

TEST_F(frmOpcionesTest, AplicarEscribeElArchivoDeAjustesYSigueAbierto)
{
    frmOpciones& f = Abrir();
    f.txtOpciones(3)->clear();
    QTest::keyClicks(f.txtOpciones(3), QStringLiteral("77"));
    f.cmdBoton(frmOpciones::kAplicar)->click();

    // Finding "=77" in the file that settings::FilePath names shows that Apply wrote to disk, not
    // only to memory.
    QFile archivo(settings::FilePath(kTitulo));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.readAll().contains("=77"));
    EXPECT_EQ(estado.gintNRegMax, 77);
    EXPECT_FALSE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());
    // A result of 0 means the dialog was neither accepted nor rejected, so it stays open.
    EXPECT_EQ(f.result(), 0);
}

TEST_F(frmOpcionesTest, AceptarCierraSoloSiTodoSeGuardo)
{
    frmOpciones& f = Abrir();
    f.txtOpciones(5)->setText(QStringLiteral("0"));
    scriptedUi().queueAnswer(ui::vbOK);
    f.cmdBoton(frmOpciones::kAceptar)->click();
    // The refused pages value keeps the dialog open, switches to the Documentos tab where that box
    // is, and stores nothing.
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(Pestana(), "Documentos");
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "<nada>");

    f.txtOpciones(5)->setText(QStringLiteral("300"));
    f.cmdBoton(frmOpciones::kAceptar)->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(Ajuste(cCRegistry::DOCUMENTOS(), cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "300");
}

TEST_F(frmOpcionesTest, UnaContrasenaNuevaHabilitaLaAnterior)
{
    frmOpciones& f = Abrir();
    f.tbsOptions()->setCurrentIndex(1);
    // Opening the password tab puts focus in the new-password box.
    EXPECT_EQ(f.focusWidget(), f.txtOpciones(1));
    QTest::keyClicks(f.txtOpciones(1), QStringLiteral("abc"));
    QTest::keyClicks(f.txtOpciones(2), QStringLiteral("abc"));
    EXPECT_TRUE(f.mblnCambiarClave);
    f.cmdBoton(frmOpciones::kAplicar)->click();

    // Coincide compares the plain text with the stored coded value, so the test does not depend on
    // how it is coded.
    EXPECT_TRUE(PVAPI::cCodificadorPassword::Coincide(QStringLiteral("abc"),
                                                      Ajuste(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_CLAVE())));
    EXPECT_TRUE(f.txtOpciones(0)->isEnabled());
    // After the save all three password boxes are cleared and the change flag resets.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.txtOpciones(i)->text().isEmpty());
    EXPECT_FALSE(f.mblnCambiarClave);
}

// Text pasted into a password box is a change, though no key was typed.
TEST_F(frmOpcionesTest, UnaContrasenaPegadaCuenta)
{
    frmOpciones& f = Abrir();
    f.txtOpciones(1)->setText(QStringLiteral("abc"));
    EXPECT_FALSE(f.mblnCambiarClave);
    // setText alone does not count; only textEdited, as a user edit or paste sends it, sets the
    // flag and turns Apply on.
    emit f.txtOpciones(1)->textEdited(QStringLiteral("abc"));
    EXPECT_TRUE(f.mblnCambiarClave);
    EXPECT_TRUE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());
}

TEST_F(frmOpcionesTest, ElBotonMargenesAbreLosDelDocumento)
{
    frmMargenes* abierto = nullptr;
    // The injected runner inspects the margins dialog before it would be shown: the books' keys,
    // the user's section, the limits, and the stored default 20 loaded into the top box.
    servicios.ejecutarDialogo = [&](QDialog& dialogo) {
        abierto = qobject_cast<frmMargenes*>(&dialogo);
        if (abierto) {
            EXPECT_EQ(abierto->mstrREG_Key_MargenSup, cCRegistry::DOCUMENTOS_MARGENSUPERIOR());
            EXPECT_EQ(abierto->mstrREG_Section, QStringLiteral("Administrador\\3082\\") + cCRegistry::DOCUMENTOS());
            EXPECT_EQ(abierto->mintMIN_MargenIzq, "25");
            EXPECT_EQ(abierto->mintMAX_MargenSup, "30");
            EXPECT_EQ(abierto->txtMargenes(0)->text(), "20");
        }
        return 0;
    };
    frmOpciones& f = Abrir();
    f.tbsOptions()->setCurrentIndex(2);
    Elegir(QStringLiteral("Libros"));
    f.cmdMargenes()->click();
    EXPECT_NE(abierto, nullptr);
    // Opening the margins dialog leaves Apply off.
    EXPECT_FALSE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());
}

TEST_F(frmOpcionesTest, PropiedadesTerminaConElAvisoDeReiniciar)
{
    int conexiones = 0;
    // Counts calls to the injected connection dialog.
    servicios.mostrarConexiones = [&] { ++conexiones; };
    frmOpciones& f = Abrir();
    scriptedUi().queueAnswer(ui::vbOK);
    f.cmdOpciones()->click();
    EXPECT_EQ(conexiones, 1);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("Para que los cambios realizados en los enlaces de datos sean efectivos debe cerrar "
                             "primero la aplicación."));
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbInformation);
    EXPECT_EQ(scriptedUi().beepCount(), 1);
    // After the connection dialog, Apply is turned on.
    EXPECT_TRUE(f.cmdBoton(frmOpciones::kAplicar)->isEnabled());

    // Without the connection dialog the button says why it does nothing.
    servicios.mostrarConexiones = {};
    // With an empty function there is no connection dialog, so the button only shows a "not
    // available" message.
    Abrir();
    scriptedUi().queueAnswer(ui::vbOK);
    forma->cmdOpciones()->click();
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("no está disponible")));
}

} // namespace
