#include "AsistenteFixture.h"

#include "import/frmImportar.h"
#include "platform/pvapi/cInstitucion.h"
#include "platform/ui/Cancelacion.h"
#include "support/LimitesCajas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>
#include <QFocusEvent>
#include <QStackedWidget>

#include <functional>

// The window shows the wizard's state and hands it the user's actions.

using ::testing::_;
using ::testing::Invoke;

class frmImportarTest : public AsistenteTest {
public:
    template <class W>
    W* Control(const QString& nombre)
    {
        auto* widget = ventana->findChild<W*>(nombre);
        EXPECT_NE(widget, nullptr) << nombre.toStdString();
        return widget;
    }
    void Pulsar(int boton) { Control<QPushButton>(QStringLiteral("cmdImportar(%1)").arg(boton))->click(); }
    int Pagina() { return ventana->findChild<QStackedWidget*>()->currentIndex(); }
    // A click as the user's mouse makes it, through the application's event
    // filters.
    static void Clic(QWidget* widget)
    {
        const QPointF centro = QRectF(widget->rect()).center();
        QMouseEvent pulsa(QEvent::MouseButtonPress, centro, widget->mapToGlobal(centro), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &pulsa);
        QMouseEvent suelta(QEvent::MouseButtonRelease, centro, widget->mapToGlobal(centro), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &suelta);
    }

    std::unique_ptr<frmImportar> ventana;
};

TEST_F(frmImportarTest, LaVentanaLlevaAlAsistentePorSusPaginas)
{
    CrearArchivo(QStringLiteral("Defu.dbf"));
    ventana = std::make_unique<frmImportar>(contexto);
    ventana->show();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Asistente para importar datos"));
    EXPECT_EQ(Pagina(), 0);
    EXPECT_FALSE(Control<QPushButton>(QStringLiteral("cmdImportar(2)"))->isEnabled());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("fraUbicacion"))->isVisible());

    auto* fuente = Control<QComboBox>(QStringLiteral("cboImportar"));
    fuente->setCurrentIndex(0);
    emit fuente->activated(0);
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("fraUbicacion"))->isVisible());
    // The frame says what its box takes: a folder.
    EXPECT_EQ(Control<QGroupBox>(QStringLiteral("fraUbicacion"))->title(), QStringLiteral("Carpeta de los datos"));
    auto* ruta = Control<QLineEdit>(QStringLiteral("txtPath"));
    ruta->setText(origen.path());
    emit ruta->textEdited(origen.path());
    Pulsar(3);
    ASSERT_EQ(Pagina(), 1);
    auto* modulos = Control<QListWidget>(QStringLiteral("lstImportar(0)"));
    ASSERT_EQ(modulos->count(), 2);
    modulos->item(1)->setSelected(true);
    Pulsar(3);
    ASSERT_EQ(Pagina(), 10);
    Control<QListWidget>(QStringLiteral("lstImportar(2)"))->item(Defuncion)->setSelected(true);
    Pulsar(3);
    ASSERT_EQ(Pagina(), 2);
    const auto caritas = Control<QListWidget>(QStringLiteral("lstImportar(1)"))->findItems(QStringLiteral("Cáritas"), Qt::MatchExactly);
    ASSERT_EQ(caritas.size(), 1);
    caritas.first()->setSelected(true);
    Pulsar(3);
    ASSERT_EQ(Pagina(), 15);
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtDatosDefuncion(0)"))->text(), QStringLiteral("Cáritas"));
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cboFolio(3)"))->currentText(),
              QStringLiteral("Dos partidas por folio"));
    Pulsar(3);
    Pulsar(3);
    ASSERT_EQ(Pagina(), 3);
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("lblImportar(13)"))->isVisible());

    // While the add-in works the close box and Cancelar do not close the
    // window. With an import that may be cancelled, the user's input comes
    // in: Cancelar, Escape and the close box ask it to stop, and no other
    // control acts (Finalizar would start the import again under itself).
    EXPECT_CALL(gestPar, ImportarKaldexGP(_)).WillOnce(Invoke([&](const dobles::LlamadaImportarKaldexGP& llamada) {
        EXPECT_EQ(Pagina(), 11);
        EXPECT_EQ(llamada.strPathDefuncion, origen.path());
        EXPECT_EQ(llamada.lngIDInstitucion, idCaritas);
        ventana->close();
        ventana->reject();
        EXPECT_TRUE(ventana->isVisible());

        auto* finalizar = Control<QPushButton>(QStringLiteral("cmdImportar(4)"));
        finalizar->setEnabled(true);
        const auto pedidaTras = [&](const std::function<void()>& accion) {
            ui::TareaCancelable tarea;
            accion();
            return ui::CancelacionPedida();
        };
        EXPECT_FALSE(pedidaTras([&] { Clic(finalizar); }));
        EXPECT_FALSE(pedidaTras([&] { Clic(Control<QPushButton>(QStringLiteral("cmdImportar(0)"))); }));
        EXPECT_TRUE(pedidaTras([&] { Clic(Control<QPushButton>(QStringLiteral("cmdImportar(1)"))); }));
        EXPECT_TRUE(pedidaTras([&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(ventana.get(), &escape);
        }));
        EXPECT_TRUE(pedidaTras([&] { ventana->close(); }));
        EXPECT_TRUE(ventana->isVisible());
    }));
    Pulsar(4);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
}

// The folder box and the institution's data boxes select their whole text
// when entered; other boxes leave it as it is.
TEST_F(frmImportarTest, LasCajasDeRutaYDatosSeleccionanSuTextoAlEntrar)
{
    ventana = std::make_unique<frmImportar>(contexto);
    ventana->show();
    for (const auto& [nombre, selecciona] : {std::pair{"txtPath", true}, std::pair{"txtDatos(2)", true},
                                             std::pair{"txtDatosBautismo(0)", false}}) {
        SCOPED_TRACE(nombre);
        auto* caja = Control<QLineEdit>(QString::fromLatin1(nombre));
        caja->setText(QStringLiteral("Parroquia de San Juan"));
        caja->setCursorPosition(3);
        QFocusEvent entrada(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(caja, &entrada);
        QCoreApplication::processEvents();
        EXPECT_EQ(caja->selectedText(), selecciona ? caja->text() : QString());
    }
}

// The folder box is checked when the focus goes to another control of the
// wizard, not when it goes to another window (the folder button's Open
// dialog opened over it).
TEST_F(frmImportarTest, LaCarpetaNoSeCompruebaAlAbrirseOtraVentana)
{
    ventana = std::make_unique<frmImportar>(contexto);
    ventana->show();
    auto* ruta = Control<QLineEdit>(QStringLiteral("txtPath"));
    ruta->setText(origen.filePath(QStringLiteral("no-existe")));
    emit ruta->textEdited(ruta->text());
    for (const Qt::FocusReason razon : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent salida(QEvent::FocusOut, razon);
        QApplication::sendEvent(ruta, &salida);
    }
    EXPECT_TRUE(pantalla().messages().isEmpty());
    pantalla().queueAnswer(ui::vbOK);
    QFocusEvent salida(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(ruta, &salida);
    EXPECT_EQ(pantalla().lastMessage().text, QStringLiteral("¡El directorio especificado no es válido!"));
}

// Every box of the wizard shows its limit, and the institution's data
// boxes take no more than its columns hold.
TEST_F(frmImportarTest, CadaCajaMuestraSuLimiteYCabeEnSuColumna)
{
    ventana = std::make_unique<frmImportar>(contexto);
    EXPECT_EQ(testsupport::ProblemasDeCajas(*ventana, {QStringLiteral("txtPath")}), QStringList{});
}

TEST_F(frmImportarTest, CancelarCierraLaVentana)
{
    ventana = std::make_unique<frmImportar>(contexto);
    ventana->show();
    // Clicked as the user does, outside an add-in call.
    Clic(Control<QPushButton>(QStringLiteral("cmdImportar(1)")));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(ventana->Asistente().Descargado());
}

// On page 7 Tab out of the regime list goes to the next institution's first
// box, as the wizard asks, not on to the button that comes next in the
// window; Shift+Tab out of that box comes back.
TEST_F(frmImportarTest, TabDesdeElRegimenPasaALaSiguienteInstitucion)
{
    config.GestionParroquialDLL = true;
    config.VodidazazDLL = true;
    CrearArchivo(QStringLiteral("DUZEDIV.MDB"));
    ventana = std::make_unique<frmImportar>(contexto);
    ventana->show();
    auto* fuente = Control<QComboBox>(QStringLiteral("cboImportar"));
    fuente->setCurrentIndex(1);
    emit fuente->activated(1);
    auto* ruta = Control<QLineEdit>(QStringLiteral("txtPath"));
    ruta->setText(origen.path());
    emit ruta->textEdited(origen.path());
    Pulsar(3);
    Control<QListWidget>(QStringLiteral("lstImportar(0)"))->item(0)->setSelected(true);
    Pulsar(3);
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce(Invoke([](const dobles::LlamadaImportarDuzediv1& llamada) {
        for (qint32 id : {1, 2}) {
            auto institucion = std::make_shared<PVAPI::cInstitucion>();
            institucion->IDInstitucion = id;
            institucion->Nombre = QStringLiteral("Institución %1").arg(id);
            institucion->RegimenFiscal = 1;
            llamada.colInstituciones->append(institucion);
        }
        return QString();
    }));
    Pulsar(3);
    ASSERT_EQ(Pagina(), 7);
    ventana->activateWindow();
    QApplication::setActiveWindow(ventana.get());
    QCoreApplication::processEvents(); // the page's own first focus
    auto* regimen = Control<QComboBox>(QStringLiteral("cboDeduccion"));
    regimen->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), regimen);

    const auto tecla = [](QWidget* destino, Qt::KeyboardModifiers modificadores) {
        QKeyEvent pulsa(QEvent::KeyPress, modificadores ? Qt::Key_Backtab : Qt::Key_Tab, modificadores);
        QApplication::sendEvent(destino, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, modificadores ? Qt::Key_Backtab : Qt::Key_Tab, modificadores);
        QApplication::sendEvent(QApplication::focusWidget(), &suelta);
        QCoreApplication::processEvents();
    };
    auto* lista = Control<QListWidget>(QStringLiteral("lstDatos"));
    tecla(regimen, Qt::NoModifier);
    EXPECT_EQ(lista->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(QStringLiteral("txtDatos(0)")));
    tecla(QApplication::focusWidget(), Qt::ShiftModifier);
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), regimen);
}
