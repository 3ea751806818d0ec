/*
 * Builds and runs the options dialog: a tab strip over four stacked pages (general, password,
 * documents and Modelo 182 deductions) plus Aceptar, Cancelar and Aplicar. Form_Load fills the
 * boxes from user settings and from Modelo182Store. Each step is guarded, so a failed step leaves
 * its control as it was; Form_Load then shows the current tab's page and disables Aplicar. Edits,
 * arrow clicks and currency clicks enable Aplicar. Aceptar and Aplicar gather every box into
 * ValoresOpciones, GuardarOpciones decides what is saved, and Aplicar writes the returned
 * SalidaOpciones back into the controls. An event filter on the text boxes filters keys, selects
 * the text on focus and normalises it on leaving.
 */
#include "dialogs/frmOpciones.h"

#include "core/AjustesUsuario.h"
#include "core/EstadoPrincipal.h"
#include "core/LimiteCaja.h"
#include "core/SelText.h"
#include "dialogs/ReglasOpciones.h"
#include "dialogs/frmMargenes.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Vb.h"
#include "stores/Modelo182Store.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using PVAPI::cCRegistry;
using namespace ReglasOpciones;

namespace {

const char* const kModulo = "frmOpciones";
const char* const kProyecto = "NorviaParvanta2000.vbp";

// lstDocumentos_Click puts one of these texts in the shared frame's label, chosen by the selected
// document kind.
const QString kTextoEtiquetas = QStringLiteral(
    "El informe de etiquetas lleva ya unos márgenes predeterminados por defecto. Si desea modificarlos pulse en el "
    "siguiente botón. Podrá introducir un valor numérico para cualquiera de los márgenes. Si desea mantener el valor "
    "predeterminado por defecto introduzca un cero en el margen correspondiente.");
const QString kTextoResto = QStringLiteral(
    "El resto de informes y documentos de los módulos de donativos y gestión parroquial llevan ya unos márgenes "
    "predeterminados por defecto. Si desea modificarlos pulse en el siguiente botón. Podrá introducir un valor "
    "numérico para cualquiera de los márgenes. Si desea mantener el valor predeterminado por defecto introduzca un "
    "cero en el margen correspondiente.");
const QString kTextoLibros = QStringLiteral("Cada libro de partidas debe tener un número máximo de hojas.");

// The range of each up-down control: 0 the certificate margin, 1 the pages.
constexpr int kMinimoFlecha[2] = {-9, 1};
constexpr int kMaximoFlecha[2] = {99, 9999};

// Creates a named line edit whose length LimitarCaja caps at longitud characters.
QLineEdit* Caja(QWidget* padre, const QString& nombre, int longitud)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    LimitarCaja(*caja, longitud);
    return caja;
}

// NoFocus lets a click on an arrow leave the focus in its box, so the box gets no FocusOut and is
// not normalised in the middle of stepping.
QToolButton* Flecha(QWidget* padre, const QString& nombre, Qt::ArrowType tipo)
{
    auto* flecha = new QToolButton(padre);
    flecha->setObjectName(nombre);
    flecha->setArrowType(tipo);
    flecha->setFocusPolicy(Qt::NoFocus);
    return flecha;
}

// Packs a box and its two arrows into one margin-free widget; lstDocumentos_Click hides that
// widget through the box's parentWidget.
QWidget* ConFlechas(QWidget* padre, QLineEdit* caja, QToolButton* arriba, QToolButton* abajo)
{
    auto* grupo = new QWidget(padre);
    auto* fila = new QHBoxLayout(grupo);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    caja->setFixedWidth(56);
    fila->addWidget(caja);
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(0);
    flechas->addWidget(arriba);
    flechas->addWidget(abajo);
    fila->addLayout(flechas);
    fila->addStretch();
    return grupo;
}

} // namespace

// Only builds the widgets; Form_Load must run before the dialog is shown, as MostrarOpciones and
// MostrarOpcionesVisor do.
frmOpciones::frmOpciones(ContextoOpciones contexto, ServiciosOpciones servicios, QWidget* parent)
    : QDialog(parent), m_contexto(std::move(contexto)), m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("frmOpciones"));
    setWindowTitle(QStringLiteral(" Opciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CrearControles();
}

void frmOpciones::CrearControles()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbsOptions"));
    m_tabs->setFocusPolicy(Qt::TabFocus);
    // tbsOptions_Click maps a tab to its page by title text, not by index, so these titles must
    // match its list.
    const char* const pestanas[4][2] = {
        {"General", "Propiedades generales"},
        {"Contraseña", "Cambio de contraseña"},
        {"Documentos", "Propiedades de documentos"},
        {"Deducciones Modelo 182", "Opciones de configuración del Modelo 182 de Hacienda"},
    };
    for (const auto& pestana : pestanas) {
        const int i = m_tabs->addTab(QString::fromUtf8(pestana[0]));
        m_tabs->setTabToolTip(i, QString::fromUtf8(pestana[1]));
    }

    // The pages share one place; only the selected tab's page is shown.
    auto* paginas = new QWidget(this);
    auto* pila = new QGridLayout(paginas);
    pila->setContentsMargins(8, 8, 8, 8);
    // The order here is the page index tbsOptions_Click uses. The Crear* calls also fill m_txt,
    // m_modelo182 and m_flechas, which the filter and signal loops later in this method rely on.
    m_paginas = {CrearGeneral(), CrearContrasena(), CrearDocumentos(), CrearModelo182()};
    for (int i = 0; i < 4; ++i) {
        m_paginas[std::size_t(i)]->setParent(paginas);
        m_paginas[std::size_t(i)]->setObjectName(QStringLiteral("picOptions(%1)").arg(i));
        // The window keeps the size of its largest page whichever is shown.
        QSizePolicy politica = m_paginas[std::size_t(i)]->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        m_paginas[std::size_t(i)]->setSizePolicy(politica);
        // Every page sits in cell (0, 0), one on top of another.
        pila->addWidget(m_paginas[std::size_t(i)], 0, 0);
    }
    paginas->setObjectName(QStringLiteral("paginasOpciones"));
    // Lets a style sheet paint the background of this plain QWidget.
    paginas->setAttribute(Qt::WA_StyledBackground);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const QString textos[3] = {QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar"), QStringLiteral("A&plicar")};
    for (int i = 0; i < 3; ++i) {
        auto* boton = new QPushButton(textos[i], this);
        boton->setObjectName(QStringLiteral("cmdBoton(%1)").arg(i));
        m_botones[std::size_t(i)] = boton;
        botones->addWidget(boton);
        connect(boton, &QPushButton::clicked, this,
                [this, i] { Manejar("cmdBoton_Click", [this, i] { cmdBoton_Click(i); }); });
    }
    // Enter triggers Aceptar.
    m_botones[kAceptar]->setDefault(true);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(m_tabs);
    principal->addWidget(paginas);
    principal->addLayout(botones);
    // The window follows the layout's size hint and cannot be resized.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // currentChanged also fires on the setCurrentIndex calls in Form_KeyDown and Aplicar, so those
    // also refresh the page. QuitarPestanasGenerales blocks this signal and refreshes the page
    // itself.
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int) { Manejar("tbsOptions_Click", [this] { tbsOptions_Click(); }); });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int indice) {
        // A press on the selected tab changes nothing, but its page is
        // shown again, as after a release outside the strip.
        if (indice == m_tabs->currentIndex())
            Manejar("tbsOptions_MouseUp", [this] { tbsOptions_Click(); });
    });

    // The filter handles keys, focus-in selection and focus-out normalisation for every box,
    // through eventFilter.
    for (QLineEdit* caja : m_txt)
        caja->installEventFilter(this);
    for (QLineEdit* caja : m_modelo182)
        caja->installEventFilter(this);
    // A password placed with the mouse is a change as much as a typed one.
    for (int i = kClaveAnterior; i <= kClaveConfirmacion; ++i)
        connect(m_txt[std::size_t(i)], &QLineEdit::textEdited, this, [this] {
            // Marks the password as changed; cmdBoton_Click passes this flag to GuardarOpciones.
            mblnCambiarClave = true;
            HabilitarAplicar();
        });
    // A paste reaches the numeric boxes past the key rules: what is no digit goes.
    auto numerica = [this](QLineEdit* caja) {
        // textEdited fires only on user edits, not on setText. Form_Load's values therefore do not
        // enable Aplicar, and the setText below does not re-enter this handler.
        connect(caja, &QLineEdit::textEdited, this, [this, caja](const QString& texto) {
            // e.g. pasting "12a3" leaves "123" and beeps.
            const QString cifras = SoloCifras(texto);
            if (cifras != texto) {
                ui::Beep();
                caja->setText(cifras);
            }
            HabilitarAplicar();
        });
    };
    // Every box from kNRegMax through kMaxPagLibro gets the digit-only paste rule.
    for (int i = kNRegMax; i <= kMaxPagLibro; ++i)
        numerica(m_txt[std::size_t(i)]);
    for (QLineEdit* caja : m_modelo182)
        numerica(caja);
}

QWidget* frmOpciones::CrearGeneral()
{
    // Each page is created under the dialog; CrearControles then moves it into the shared page
    // area.
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);

    auto* moneda = new QGroupBox(QStringLiteral("Tipo de moneda"), pagina);
    moneda->setObjectName(QStringLiteral("fraMoneda"));
    auto* filaMoneda = new QHBoxLayout(moneda);
    // The group makes the two options exclusive; m_moneda[0] checked means pesetas, as
    // cmdBoton_Click reads it.
    auto* grupo = new QButtonGroup(moneda);
    const QString textos[2] = {QStringLiteral("Pesetas"), QStringLiteral("Euros")};
    for (int i = 0; i < 2; ++i) {
        auto* opcion = new QRadioButton(textos[i], moneda);
        opcion->setObjectName(QStringLiteral("optMoneda(%1)").arg(i));
        grupo->addButton(opcion, i);
        filaMoneda->addWidget(opcion);
        m_moneda[std::size_t(i)] = opcion;
        // clicked fires only on user action, so Form_Load's setChecked does not enable Aplicar.
        connect(opcion, &QRadioButton::clicked, this, [this] { HabilitarAplicar(); });
    }
    filaMoneda->addStretch();
    columna->addWidget(moneda);

    auto* baseDatos = new QGroupBox(QStringLiteral("Opciones de base de datos"), pagina);
    baseDatos->setObjectName(QStringLiteral("fraSample1"));
    auto* filaBase = new QHBoxLayout(baseDatos);
    auto* explicacion =
        new QLabel(QStringLiteral("El acceso a los datos corporativos se hace mediante un enlace de datos"), baseDatos);
    explicacion->setObjectName(QStringLiteral("lblOpciones(0)"));
    explicacion->setWordWrap(true);
    m_cmdOpciones = new QPushButton(QStringLiteral("Propiedades"), baseDatos);
    m_cmdOpciones->setObjectName(QStringLiteral("cmdOpciones"));
    filaBase->addWidget(explicacion, 1);
    filaBase->addWidget(m_cmdOpciones);
    connect(m_cmdOpciones, &QPushButton::clicked, this,
            [this] { Manejar("cmdOpciones_Click", [this] { cmdOpciones_Click(); }); });
    columna->addWidget(baseDatos);

    auto* rejilla = new QGroupBox(QStringLiteral("Configuración de rejilla"), pagina);
    rejilla->setObjectName(QStringLiteral("fra"));
    auto* filaRejilla = new QHBoxLayout(rejilla);
    auto* etiqueta = new QLabel(QStringLiteral("Nº de registros a mostrar:"), rejilla);
    etiqueta->setObjectName(QStringLiteral("lblOpciones(4)"));
    m_txt[kNRegMax] = Caja(rejilla, QStringLiteral("txtOpciones(3)"), 4);
    m_txt[kNRegMax]->setFixedWidth(56);
    filaRejilla->addWidget(etiqueta);
    filaRejilla->addWidget(m_txt[kNRegMax]);
    filaRejilla->addStretch();
    columna->addWidget(rejilla);
    columna->addStretch();
    return pagina;
}

QWidget* frmOpciones::CrearContrasena()
{
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    const QString etiquetas[3] = {QStringLiteral("Contraseña anterior:"), QStringLiteral("Nueva contraseña:"),
                                  QStringLiteral("Confirmar contraseña:")};
    for (int i = 0; i < 3; ++i) {
        auto* etiqueta = new QLabel(etiquetas[i], pagina);
        etiqueta->setObjectName(QStringLiteral("lblOpciones(%1)").arg(i + 1));
        // m_txt[0..2] are the three password boxes, up to 20 characters each.
        m_txt[std::size_t(i)] = Caja(pagina, QStringLiteral("txtOpciones(%1)").arg(i), 20);
        m_txt[std::size_t(i)]->setEchoMode(QLineEdit::Password);
        // As in the start-up password box: "*" for each character.
        m_txt[std::size_t(i)]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(m_txt[std::size_t(i)], i, 1);
    }
    // The empty stretching row keeps the three rows at the top.
    rejilla->setRowStretch(3, 1);
    return pagina;
}

QWidget* frmOpciones::CrearDocumentos()
{
    auto* pagina = new QWidget(this);
    auto* fila = new QHBoxLayout(pagina);

    auto* lista = new QVBoxLayout;
    auto* elemento = new QLabel(QStringLiteral("Elemento:"), pagina);
    elemento->setObjectName(QStringLiteral("Label1"));
    m_documentos = new QListWidget(pagina);
    m_documentos->setObjectName(QStringLiteral("lstDocumentos"));
    m_documentos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As wide as its longest item, "Resto de documentos (Donat. y Gest.
    // Parr.)", so that none is cut.
    int ancho = 240;
    // The width is measured over Documentos(true, true) here, before Form_Load fills the list with
    // its own flags.
    for (const QString& documento : Documentos(true, true))
        ancho = qMax(ancho, m_documentos->fontMetrics().horizontalAdvance(documento) + 2 * m_documentos->frameWidth() + 16);
    m_documentos->setFixedWidth(ancho);
    lista->addWidget(elemento);
    lista->addWidget(m_documentos);
    fila->addLayout(lista);
    connect(m_documentos, &QListWidget::currentRowChanged, this,
            [this](int) { Manejar("lstDocumentos_Click", [this] { lstDocumentos_Click(); }); });

    // Both frames take the same place; the selected kind decides which.
    auto* lugar = new QGridLayout;
    m_fraDocumentos = new QGroupBox(QStringLiteral("Libros"), pagina);
    m_fraDocumentos->setObjectName(QStringLiteral("fraDocumentos"));
    // Both frames get the same fixed width, so switching between them never moves the list.
    m_fraDocumentos->setFixedWidth(300);
    auto* documentos = new QGridLayout(m_fraDocumentos);
    m_lblDocumentos = new QLabel(m_fraDocumentos);
    m_lblDocumentos->setObjectName(QStringLiteral("lblDocumentos"));
    m_lblDocumentos->setWordWrap(true);
    m_lblDocumentos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cmdMargenes = new QPushButton(QStringLiteral("Márgenes"), m_fraDocumentos);
    m_cmdMargenes->setObjectName(QStringLiteral("cmdMargenes"));
    connect(m_cmdMargenes, &QPushButton::clicked, this,
            [this] { Manejar("cmdMargenes_Click", [this] { cmdMargenes_Click(); }); });
    m_lblOpcionLibros = new QLabel(QStringLiteral("Nº máx. de Hojas:"), m_fraDocumentos);
    m_lblOpcionLibros->setObjectName(QStringLiteral("lblOpcionLibros"));
    m_txt[kMaxPagLibro] = Caja(m_fraDocumentos, QStringLiteral("txtOpciones(5)"), 4);
    // Arrows 2 and 3 step the page count; updOptions(1, ...) returns them.
    m_flechas[2] = Flecha(m_fraDocumentos, QStringLiteral("updOptions(1)Arriba"), Qt::UpArrow);
    m_flechas[3] = Flecha(m_fraDocumentos, QStringLiteral("updOptions(1)Abajo"), Qt::DownArrow);
    auto* paginasLibro = ConFlechas(m_fraDocumentos, m_txt[kMaxPagLibro], m_flechas[2], m_flechas[3]);
    paginasLibro->setObjectName(QStringLiteral("grpOpcionLibros"));
    documentos->addWidget(m_lblDocumentos, 0, 0, 1, 2);
    documentos->addWidget(m_lblOpcionLibros, 1, 0);
    documentos->addWidget(paginasLibro, 1, 1);
    documentos->addWidget(m_cmdMargenes, 2, 1, Qt::AlignRight);
    documentos->setRowStretch(3, 1);

    m_fraCertificado = new QGroupBox(QStringLiteral("Certificados de recibos"), pagina);
    m_fraCertificado->setObjectName(QStringLiteral("fraCertificado"));
    m_fraCertificado->setFixedWidth(300);
    auto* certificado = new QVBoxLayout(m_fraCertificado);
    auto* explicacion = new QLabel(
        QStringLiteral("Seleccione un margen superior en milímetros, dependiendo del tipo de impresora, para que los "
                       "datos del informe se ajusten adecuadamente a la plantilla del documento."),
        m_fraCertificado);
    explicacion->setObjectName(QStringLiteral("lblOptions"));
    explicacion->setWordWrap(true);
    m_txt[kMargen] = Caja(m_fraCertificado, QStringLiteral("txtOpciones(4)"), 2);
    // Arrows 0 and 1 step the certificate margin; updOptions(0, ...) returns them.
    m_flechas[0] = Flecha(m_fraCertificado, QStringLiteral("updOptions(0)Arriba"), Qt::UpArrow);
    m_flechas[1] = Flecha(m_fraCertificado, QStringLiteral("updOptions(0)Abajo"), Qt::DownArrow);
    certificado->addWidget(explicacion);
    certificado->addWidget(ConFlechas(m_fraCertificado, m_txt[kMargen], m_flechas[0], m_flechas[1]));
    certificado->addStretch();

    // Both frames are hidden after Form_Load until an item is chosen, and keeping their size keeps
    // the page's size unchanged meanwhile.
    for (QGroupBox* marco : {m_fraDocumentos, m_fraCertificado}) {
        QSizePolicy politica = marco->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        marco->setSizePolicy(politica);
    }
    lugar->addWidget(m_fraDocumentos, 0, 0);
    lugar->addWidget(m_fraCertificado, 0, 0);
    fila->addLayout(lugar);

    // Arrow 2i steps up by 1 and arrow 2i+1 steps down by 1, matching updOptions.
    for (int i = 0; i < 2; ++i) {
        connect(m_flechas[std::size_t(2 * i)], &QToolButton::clicked, this,
                [this, i] { Manejar("updOptions_Change", [this, i] { Paso(i, 1); }); });
        connect(m_flechas[std::size_t(2 * i + 1)], &QToolButton::clicked, this,
                [this, i] { Manejar("updOptions_Change", [this, i] { Paso(i, -1); }); });
    }
    return pagina;
}

QWidget* frmOpciones::CrearModelo182()
{
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);
    auto* explicacion = new QLabel(
        QStringLiteral("Para generar el modelo 182 se debe aplicar una determinada deducción a todos los donativos. "
                       "A continuación puede definir esta deducción para cada uno de los tipos de régimen fiscal "
                       "disponibles para las instituciones."),
        pagina);
    explicacion->setObjectName(QStringLiteral("Label2"));
    explicacion->setWordWrap(true);
    columna->addWidget(explicacion);

    auto* titulo3 = new QGroupBox(
        QStringLiteral("Entidad beneficiaria de los incentivos regulados en el Título III de la ..."), pagina);
    titulo3->setObjectName(QStringLiteral("Frame1"));
    auto* rejilla = new QGridLayout(titulo3);
    const char* const nombres[3] = {"txtTipoA", "txtTipoB", "txtDeduccionRegFiscal2"};
    for (int i = 0; i < 3; ++i)
        m_modelo182[std::size_t(i)] = Caja(titulo3, QString::fromLatin1(nombres[i]), 3);
    auto* lblTipoA = new QLabel(QStringLiteral("(*) Tipo A (sin mecenazgo):"), titulo3);
    lblTipoA->setObjectName(QStringLiteral("lblTipoA"));
    auto* lblTipoB = new QLabel(QStringLiteral("(*) Tipo B (con mecenazgo):"), titulo3);
    lblTipoB->setObjectName(QStringLiteral("lblTipoB"));
    rejilla->addWidget(lblTipoA, 0, 0);
    rejilla->addWidget(lblTipoB, 0, 1);
    rejilla->addWidget(m_modelo182[0], 1, 0);
    rejilla->addWidget(m_modelo182[1], 1, 1);
    columna->addWidget(titulo3);

    auto* fundacion = new QGroupBox(
        QStringLiteral("Fundación legalmente reconocida que rinde cuentas al órgano del ..."), pagina);
    fundacion->setObjectName(QStringLiteral("fraRegimenFiscal2"));
    auto* filaFundacion = new QVBoxLayout(fundacion);
    auto* deduccion = new QLabel(QStringLiteral("Deducción:"), fundacion);
    deduccion->setObjectName(QStringLiteral("lblDeduccionRegimenFiscal2"));
    // The third box was created in the first frame and is moved here before it joins this layout.
    m_modelo182[2]->setParent(fundacion);
    filaFundacion->addWidget(deduccion);
    filaFundacion->addWidget(m_modelo182[2]);
    columna->addWidget(fundacion);
    columna->addStretch();
    for (QLineEdit* caja : m_modelo182)
        caja->setFixedWidth(56);
    return pagina;
}

QToolButton* frmOpciones::updOptions(int index, bool arriba) const
{
    // e.g. index 1 with arriba false gives 2*1 + 1 = 3, the page count's down arrow.
    return m_flechas.at(std::size_t(2 * index + (arriba ? 0 : 1)));
}

void frmOpciones::Form_Load()
{
    const PVAPI::cInfoConfiguracion& info = m_contexto.gobjInfoConfig;
    // Settings are read for this application title, user and language.
    const AjustesUsuario ajustes {m_contexto.appTitle, info.Usuario, info.idioma};
    // Only std::runtime_error is caught; any other exception leaves Form_Load.
    const auto paso = [](const std::function<void()>& cuerpo) {
        try {
            cuerpo();
        } catch (const std::runtime_error&) {
            // The load shows what it can: a step that fails leaves its
            // control as it was.
        }
    };
    mblnCambiarClave = false;
    paso([&] {
        // A stored value the list cannot use shows as the default it uses.
        const QString filas =
            ajustes.Leer(ajustes.Seccion(cCRegistry::INTERFACE()), cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("24"));
        // When RegistrosPorPagina gives no value for the stored text, the box shows 24.
        m_txt[kNRegMax]->setText(QString::number(RegistrosPorPagina(filas).value_or(24)));
    });
    paso([&] {
        m_txt[kMargen]->setText(
            ajustes.Leer(ajustes.Seccion(cCRegistry::DOCUMENTOS()), cCRegistry::DOCUMENTOS_MARGEN(), QStringLiteral("0")));
    });
    paso([&] {
        m_txt[kMaxPagLibro]->setText(ajustes.Leer(ajustes.Seccion(cCRegistry::DOCUMENTOS()),
                                                  cCRegistry::DOCUMENTOS_MAXPAGLIBRO(), QStringLiteral("1000")));
    });
    paso([&] {
        // The old-password box is enabled only when a stored password is non-empty.
        EstadoClaveAnterior(
            !ajustes.Leer(ajustes.Seccion(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE()).isEmpty());
    });
    {
        // Blocking stops currentRowChanged from running lstDocumentos_Click while the list is
        // refilled; the frames are hidden just below, and tbsOptions_Click picks one when the
        // documents page is shown.
        const QSignalBlocker bloqueo(m_documentos);
        m_documentos->clear();
        m_documentos->addItems(Documentos(info.VodidazazDLL, info.GestionParroquialDLL));
        m_documentos->setCurrentRow(0);
    }
    m_fraCertificado->hide();
    m_fraDocumentos->hide();
    // Pesetas only when both the configuration and the accounting settings say so; otherwise
    // euros.
    const bool pesetas = info.TrabajarConPesetas && m_contexto.estado.mobjConfigContab.TrabajarConPesetas();
    m_moneda[pesetas ? 0 : 1]->setChecked(true);
    paso([&] {
        const PorcentajesModelo182 porcentajes = Modelo182Store(m_contexto.conLocal).Leer();
        // Box i receives entry i of the stored percentages.
        for (std::size_t i = 0; i < porcentajes.size(); ++i)
            m_modelo182[i]->setText(porcentajes[i]);
    });
    // Every page starts visible, so this hides all but the current tab's page.
    tbsOptions_Click();
    // Nothing has changed yet, so Aplicar starts disabled.
    m_botones[kAplicar]->setEnabled(false);
    // Clears the error object, so steps that failed above leave no error behind.
    vb::Err().Clear();
}

// Removes the first two tabs (General and Contraseña) with signals blocked. Documentos then
// becomes tab 0, and tbsOptions_Click, which maps by title, shows page 2.
void frmOpciones::QuitarPestanasGenerales()
{
    const QSignalBlocker bloqueo(m_tabs);
    m_tabs->removeTab(0);
    m_tabs->removeTab(0);
    m_tabs->setCurrentIndex(0);
    tbsOptions_Click();
}

void frmOpciones::tbsOptions_Click()
{
    // Pages are disabled as well as hidden, so a control on a hidden page is never enabled.
    for (QWidget* pagina : m_paginas) {
        pagina->hide();
        pagina->setEnabled(false);
    }
    const QString pestana = m_tabs->tabText(m_tabs->currentIndex());
    const QStringList titulos = {QStringLiteral("General"), QStringLiteral("Contraseña"), QStringLiteral("Documentos"),
                                 QStringLiteral("Deducciones Modelo 182")};
    const qsizetype pagina = titulos.indexOf(pestana);
    // A title not in the list leaves every page hidden.
    if (pagina < 0)
        return;
    m_paginas[std::size_t(pagina)]->setEnabled(true);
    m_paginas[std::size_t(pagina)]->show();
    m_paginas[std::size_t(pagina)]->raise();
    switch (pagina) {
    case 0:
        MoverFoco(m_txt[kNRegMax]);
        break;
    case 1:
        // When no password is stored, the old-password box is disabled and the focus goes to the
        // new one.
        MoverFoco(m_txt[kClaveAnterior]->isEnabled() ? m_txt[kClaveAnterior] : m_txt[kClaveNueva]);
        break;
    case 2:
        MoverFoco(m_documentos);
        lstDocumentos_Click();
        break;
    default:
        break;
    }
}

void frmOpciones::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode != Qt::Key_Tab)
        return;
    // Bit 1 is Shift and bit 2 is Ctrl, as eventFilter builds them: 2 is Ctrl+Tab and 3 is
    // Ctrl+Shift+Tab, which asks OtraPestana for the other direction.
    const int estado = shift & 3;
    if (estado != 2 && estado != 3)
        return;
    m_tabs->setCurrentIndex(OtraPestana(m_tabs->currentIndex(), m_tabs->count(), estado == 3));
}

void frmOpciones::lstDocumentos_Click()
{
    const QListWidgetItem* elegido = m_documentos->currentItem();
    const QString documento = elegido ? elegido->text() : QString();
    // Certificates use only the margin frame.
    if (documento == kCertificados) {
        m_fraDocumentos->hide();
        m_fraCertificado->show();
        return;
    }
    // Any other item, or no selection, leaves the frames as they are.
    if (documento != kEtiquetas && documento != kLibros && documento != kResto)
        return;
    m_fraCertificado->hide();
    m_fraDocumentos->setTitle(documento);
    const bool libros = documento == kLibros;
    m_lblDocumentos->setText(libros ? kTextoLibros : documento == kEtiquetas ? kTextoEtiquetas : kTextoResto);
    m_lblOpcionLibros->setVisible(libros);
    // Hides the ConFlechas group too, so the arrows disappear together with the box.
    m_txt[kMaxPagLibro]->parentWidget()->setVisible(libros);
    m_txt[kMaxPagLibro]->setVisible(libros);
    m_fraDocumentos->show();
}

void frmOpciones::cmdMargenes_Click()
{
    const QListWidgetItem* elegido = m_documentos->currentItem();
    // With no selected item, MargenesDocumento receives an empty string.
    const auto parametros = MargenesDocumento(elegido ? elegido->text() : QString());
    frmMargenes margenes(m_contexto.gobjInfoConfig, this);
    // The registry keys and limits are set only when the document has margin parameters.
    if (parametros) {
        const PVAPI::cInfoConfiguracion& info = m_contexto.gobjInfoConfig;
        const AjustesUsuario ajustes {m_contexto.appTitle, info.Usuario, info.idioma};
        margenes.mstrREG_AppName = m_contexto.appTitle;
        margenes.mstrREG_Section = ajustes.Seccion(cCRegistry::DOCUMENTOS());
        margenes.mstrREG_Key_MargenSup = parametros->claveSuperior;
        margenes.mstrREG_Key_MargenIzq = parametros->claveIzquierdo;
        // The limits and defaults are passed to frmMargenes as text.
        margenes.mintMAX_MargenSup = QString::number(parametros->maxSuperior);
        margenes.mintMIN_MargenSup = QString::number(parametros->minSuperior);
        margenes.mintMAX_MargenIzq = QString::number(parametros->maxIzquierdo);
        margenes.mintMIN_MargenIzq = QString::number(parametros->minIzquierdo);
        margenes.mintPREDET_MargenSup = QString::number(parametros->predetSuperior);
        margenes.mintPREDET_MargenIzq = QString::number(parametros->predetIzquierdo);
    }
    margenes.Mostrar(m_servicios.ejecutarDialogo);
}

void frmOpciones::cmdOpciones_Click()
{
    // Without a connections callback, the user only gets the not-available notice.
    if (!m_servicios.mostrarConexiones) {
        ui::AvisoNoDisponible();
        return;
    }
    // After the data-link dialog, the user is told to restart, and Aplicar is enabled.
    m_servicios.mostrarConexiones();
    ui::Beep();
    ui::MsgBox(QStringLiteral("Para que los cambios realizados en los enlaces de datos sean efectivos debe cerrar "
                              "primero la aplicación."),
               ui::vbOKOnly + ui::vbInformation, m_contexto.appTitle);
    HabilitarAplicar();
}

void frmOpciones::cmdBoton_Click(int index)
{
    // Cancelar discards everything, with no save.
    if (index == kCancelar) {
        reject();
        return;
    }
    ValoresOpciones valores;
    // Boxes are copied by index, so valores.txtOpciones follows the order of m_txt.
    for (std::size_t i = 0; i < m_txt.size(); ++i)
        valores.txtOpciones[i] = m_txt[i]->text();
    valores.claveAnteriorHabilitada = m_txt[kClaveAnterior]->isEnabled();
    valores.pesetas = m_moneda[0]->isChecked();
    valores.mblnCambiarClave = mblnCambiarClave;
    for (std::size_t i = 0; i < m_modelo182.size(); ++i)
        valores.modelo182[i] = m_modelo182[i]->text();
    // GuardarOpciones decides what to save, and its result tells Aplicar how to update the form.
    const SalidaOpciones salida = GuardarOpciones(valores, m_contexto);
    Aplicar(salida);
    // Aceptar closes only when saving was not cancelled; Aplicar always leaves the dialog open.
    if (index == kAceptar && !salida.blnCancelar)
        accept();
}

// Carries out each instruction that is set in the output, in order, so later focus or tab changes
// see the boxes already updated.
void frmOpciones::Aplicar(const SalidaOpciones& salida)
{
    if (salida.vaciarClaveAnterior)
        m_txt[kClaveAnterior]->clear();
    if (salida.vaciarClaves) {
        for (int i = kClaveAnterior; i <= kClaveConfirmacion; ++i)
            m_txt[std::size_t(i)]->clear();
    }
    if (salida.claveAnteriorHabilitada)
        EstadoClaveAnterior(*salida.claveAnteriorHabilitada);
    if (salida.modelo182) {
        for (std::size_t i = 0; i < m_modelo182.size(); ++i)
            m_modelo182[i]->setText((*salida.modelo182)[i]);
    }
    // A negative foco means no box takes the focus.
    if (salida.foco >= 0)
        MoverFoco(m_txt[std::size_t(salida.foco)]);
    // Applies only when the General tab is still first, which is not the case after
    // QuitarPestanasGenerales.
    if (salida.seleccionarGeneral && m_tabs->tabText(0) == QLatin1String("General"))
        m_tabs->setCurrentIndex(0);
    // More than two tabs means all four are present, so index 2 is Documentos.
    if (salida.seleccionarDocumentos && m_tabs->count() > 2)
        m_tabs->setCurrentIndex(2);
    // After a save nothing is pending, so the password flag resets and Aplicar disables again.
    if (salida.resultado == ResultadoOpciones::Guardado) {
        mblnCambiarClave = false;
        m_botones[kAplicar]->setEnabled(false);
    }
}

// A key that changes the text enables "A&plicar" through the box's edit
// signal; a refused one, or one that changes nothing, leaves it as it was.
bool frmOpciones::txtOpciones_KeyPress(int index, QChar caracter)
{
    // Password boxes accept any character; every other box in m_txt uses the numeric rule.
    if (index <= kClaveConfirmacion)
        return true;
    return Modelo182_KeyPress(caracter);
}

bool frmOpciones::Modelo182_KeyPress(QChar caracter)
{
    if (TeclaNumerica(caracter))
        return true;
    ui::Beep();
    return false;
}

void frmOpciones::txtOpciones_LostFocus(int index)
{
    QLineEdit* caja = m_txt[std::size_t(index)];
    // setText is called only when AlSalir changes the text, so an unchanged box keeps its cursor.
    const QString texto = AlSalir(index, caja->text());
    if (texto != caja->text())
        caja->setText(texto);
}

void frmOpciones::Paso(int index, int incremento)
{
    // The arrows step the box's value within their range.
    QLineEdit* caja = m_txt[std::size_t(index == 0 ? kMargen : kMaxPagLibro)];
    // e.g. pages "0" is clamped to 1, and the down arrow gives 0, clamped again to 1. Margin "120"
    // becomes 99, and the up arrow keeps 99. "5.7" truncates to 5 before stepping.
    const double valor = std::clamp(vb::Val(caja->text()), double(kMinimoFlecha[index]), double(kMaximoFlecha[index]));
    const int nuevo = std::clamp(int(valor) + incremento, kMinimoFlecha[index], kMaximoFlecha[index]);
    caja->setText(QString::number(nuevo));
    HabilitarAplicar();
}

void frmOpciones::HabilitarAplicar() const
{
    m_botones[kAplicar]->setEnabled(true);
}

void frmOpciones::EstadoClaveAnterior(bool habilitada)
{
    QLineEdit* caja = m_txt[kClaveAnterior];
    caja->setEnabled(habilitada);
    QPalette paleta = caja->palette();
    // A disabled box is painted with the window colour, an enabled one with the normal base.
    paleta.setColor(QPalette::Base, palette().color(habilitada ? QPalette::Base : QPalette::Window));
    caja->setPalette(paleta);
}

void frmOpciones::MoverFoco(QWidget* control)
{
    // A control on a hidden page or in a hidden frame cannot take the focus.
    if (control->isEnabled() && control->isVisibleTo(this))
        control->setFocus(Qt::OtherFocusReason);
}

void frmOpciones::Manejar(const char* procedimiento, const std::function<void()>& cuerpo)
{
    // Unlike frmMensaje, no widget is passed to ui::RunHandler here.
    ui::RunHandler(procedimiento, kModulo, kProyecto, cuerpo);
}

// Returns the box's index in m_txt, or -1 when the object is not one of them.
int frmOpciones::IndiceCaja(QObject* objeto) const
{
    const auto it = std::find(m_txt.begin(), m_txt.end(), objeto);
    return it == m_txt.end() ? -1 : int(it - m_txt.begin());
}

int frmOpciones::IndiceModelo182(QObject* objeto) const
{
    const auto it = std::find(m_modelo182.begin(), m_modelo182.end(), objeto);
    return it == m_modelo182.end() ? -1 : int(it - m_modelo182.begin());
}

bool frmOpciones::eventFilter(QObject* objeto, QEvent* evento)
{
    const int caja = IndiceCaja(objeto);
    const int porcentaje = IndiceModelo182(objeto);
    if (caja < 0 && porcentaje < 0)
        return QDialog::eventFilter(objeto, evento);
    // Both arrays hold line edits only, so a matched object is a QLineEdit.
    auto* edicion = static_cast<QLineEdit*>(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // e.g. Ctrl+Shift+Tab gives 2 | 1 = 3 for Form_KeyDown.
        const int mayusculas = (tecla->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        const int control = (tecla->modifiers() & Qt::ControlModifier) ? 2 : 0;
        // Shift+Tab arrives as Key_Backtab, so both keys are checked; Form_KeyDown always receives
        // Key_Tab with the Shift bit.
        if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) && control) {
            Manejar("Form_KeyDown", [&] { Form_KeyDown(Qt::Key_Tab, control | mayusculas); });
            return true;
        }
        // Keys that type nothing (arrows, Delete, the Ctrl shortcuts that
        // select, copy and paste) are the box's own; Enter and Escape belong
        // to the default and cancel buttons.
        const bool atajo = control && !(tecla->modifiers() & Qt::AltModifier);
        // Ctrl together with Alt does not count as a shortcut here, so characters typed with that
        // combination still go through the filter.
        if (atajo || !TeclaFiltrada(tecla->text()) || tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter
            || tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
            return false;
        // Every character of the key's text must pass; if one is refused, the whole event is
        // swallowed.
        bool pasa = true;
        for (const QChar c : tecla->text())
            pasa = pasa && (caja >= 0 ? txtOpciones_KeyPress(caja, c) : Modelo182_KeyPress(c));
        return !pasa;
    }
    case QEvent::FocusIn:
        // Focusing a box selects its text through SelText.
        SelText(*edicion);
        break;
    case QEvent::FocusOut:
        if (caja >= 0)
            Manejar("txtOpciones_LostFocus", [&] { txtOpciones_LostFocus(caja); });
        else
            edicion->setText(Porcentaje(edicion->text()));
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

namespace {

// Uses the injected dialog runner when one is given, otherwise a plain modal exec.
void Mostrar(frmOpciones& forma, const ServiciosOpciones& servicios)
{
    if (servicios.ejecutarDialogo)
        servicios.ejecutarDialogo(forma);
    else
        forma.exec();
}

} // namespace

void MostrarOpciones(ContextoOpciones contexto, ServiciosOpciones servicios, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when the function returns.
    frmOpciones forma(std::move(contexto), servicios, parent);
    forma.Form_Load();
    Mostrar(forma, servicios);
}

void MostrarOpcionesVisor(ContextoOpciones contexto, ServiciosOpciones servicios, QWidget* parent)
{
    frmOpciones forma(std::move(contexto), servicios, parent);
    forma.Form_Load();
    // Runs after Form_Load, so the boxes on the removed tabs' pages are still filled.
    forma.QuitarPestanasGenerales();
    Mostrar(forma, servicios);
}
