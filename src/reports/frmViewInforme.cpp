/*
 * Report viewer dialog: a tree of report nodes with four buttons beside it (all records,
 * selection, close, margins), laid out in twips and converted to pixels. Form_Load builds the tree
 * through ArbolInformes and removes the branches of add-ins that the configuration lacks. Each
 * change of node updates button 0's caption and the enabled state of both print buttons from
 * m_tabla. Each print click builds fresh report objects and an EntornoInforme, then calls
 * EjecutarTodos or EjecutarSeleccionar. done calls Form_Unload, which saves the tree's state only
 * once; Esc opens the margins options instead of closing the window.
 */
#include "reports/frmViewInforme.h"

#include "core/AjustesUsuario.h"
#include "core/CcNodos.h"
#include "core/EstadoPrincipal.h"
#include "core/cConstante.h"
#include "core/denDuzediv.h"
#include "dialogs/frmOpciones.h"
#include "navigation/ArbolNodos.h"
#include "navigation/cIPrincipal.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/EnabledStateGuard.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Twips.h"
#include "reports/ArbolInformes.h"
#include "reports/BotoneraInformes.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include <stdexcept>

namespace {

constexpr const char* kModulo = "frmViewInforme";
constexpr const char* kProyecto = "NorviaParvanta2000.vbp";

// Horizontal values go through the X conversion and vertical values through the Y conversion,
// because the two scales may differ.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(vb::TwipsToPixelsX(left), vb::TwipsToPixelsY(top), vb::TwipsToPixelsX(width),
                 vb::TwipsToPixelsY(height));
}

} // namespace

frmViewInforme::frmViewInforme(ContextoInformes ctx, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(ctx)), m_tabla(informes::TablaInformes(cConstante(m_ctx.edicion).nodo()))
{
    setObjectName(QStringLiteral("frmViewInforme"));
    setWindowModality(Qt::ApplicationModal);
    resize(vb::TwipsToPixelsX(6495), vb::TwipsToPixelsY(4620));

    m_trvCliente = new ArbolNodos(this);
    m_trvCliente->setObjectName(QStringLiteral("trvCliente"));
    // The tree stops 165 twips short of the button column at x 5190: 5190 − 165 − 240 gives a
    // width of 4785 twips.
    m_trvCliente->setGeometry(Twips(240, 255, 5190 - 165 - 240, 4100));

    // Each button's index is the one cmdBotonera_Click acts on: 0 prints all records, 1 prints a
    // selection, 2 closes.
    const char* captions[] = {"&Todos", "&Seleccionar", "&Cerrar"};
    const int tops[] = {255, 780, 1980};
    for (int i = 0; i < 3; ++i) {
        auto* boton = new QPushButton(QString::fromUtf8(captions[i]), this);
        boton->setObjectName(QStringLiteral("cmdBotonera%1").arg(i));
        boton->setGeometry(Twips(5190, tops[i], 1095, 375));
        connect(boton, &QPushButton::clicked, this, [this, i] { cmdBotonera_Click(i); });
        m_cmdBotonera << boton;
    }
    m_cmdBotonera[0]->setDefault(true);
    // With auto-default off, moving the focus onto another button does not make that button the
    // default, so Enter still reaches button 0.
    for (QPushButton* boton : std::as_const(m_cmdBotonera))
        boton->setAutoDefault(false);
    m_cmdBotonera[0]->setDefault(true);

    m_nvbpInformes = new QProgressBar(this);
    m_nvbpInformes->setObjectName(QStringLiteral("nvbpInformes"));
    m_nvbpInformes->setGeometry(Twips(5550, 3360, 450, 465));
    m_nvbpInformes->setOrientation(Qt::Vertical);
    m_nvbpInformes->setTextVisible(false);
    // Hidden at the start. After an all-records pass, OcultarBarra in PasadaLista hides it again.
    m_nvbpInformes->setVisible(false);

    m_cmdMargenes = new QPushButton(QStringLiteral("&Márgenes"), this);
    m_cmdMargenes->setObjectName(QStringLiteral("cmdMargenes"));
    m_cmdMargenes->setGeometry(Twips(5190, 1320, 1095, 375));
    m_cmdMargenes->setAutoDefault(false);
    connect(m_cmdMargenes, &QPushButton::clicked, this, &frmViewInforme::cmdMargenes_Click);

    // The buttons keep their places; they widen (and the window with them)
    // where their captions need more than the old width in this font.
    int ancho = vb::TwipsToPixelsX(1095);
    // Example: if the widest caption needs 90 pixels, all four buttons become 90 pixels wide, and
    // the window widens to the margins button's x plus 90 plus 240 twips if that is larger than
    // its current width.
    for (QPushButton* boton : {m_cmdBotonera[0], m_cmdBotonera[1], m_cmdBotonera[2], m_cmdMargenes})
        ancho = qMax(ancho, boton->sizeHint().width());
    for (QPushButton* boton : {m_cmdBotonera[0], m_cmdBotonera[1], m_cmdBotonera[2], m_cmdMargenes})
        boton->resize(ancho, boton->height());
    resize(qMax(width(), m_cmdMargenes->x() + ancho + vb::TwipsToPixelsX(240)), height());

    setTabOrder(m_trvCliente, m_cmdBotonera[0]);
    setTabOrder(m_cmdBotonera[0], m_cmdBotonera[1]);
    setTabOrder(m_cmdBotonera[1], m_cmdBotonera[2]);
    setTabOrder(m_cmdBotonera[2], m_cmdMargenes);

    // currentItemChanged fires for keyboard moves as well as clicks, so button states follow both.
    connect(m_trvCliente, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* actual) { trvCliente_NodeClick(actual); });
    connect(m_trvCliente, &QTreeWidget::itemDoubleClicked, this, [this] { trvCliente_DblClick(); });

    Form_Load();
}

frmViewInforme::~frmViewInforme() = default;

void frmViewInforme::Form_Load()
{
    // Whatever fails, the window opens with what could be built, and the
    // pointer the menu command set goes back to the arrow.
    try {
        // m_ctx.estado is dereferenced without a check here and in the handlers below, so it must
        // be set before the dialog is built.
        EstadoPrincipal& estado = *m_ctx.estado;
        const AjustesUsuario ajustes{estado.appTitle, estado.gobjInfoConfig->Usuario, estado.gobjInfoConfig->idioma};
        m_arbol = std::make_unique<ArbolInformes>(estado.den->conLocal, ajustes, m_ctx.rutaImagenes);
        m_arbol->Cargar(*m_trvCliente, m_imlCliente);
        const cConstante constantes(m_ctx.edicion);
        const CcNodos& n = constantes.nodo();
        // The branches of add-ins that are not installed are removed, so their reports cannot be
        // chosen.
        if (!estado.gobjInfoConfig->VodidazazDLL)
            cIPrincipal::EliminarNodo(*m_trvCliente, n.VODIDAZAZ());
        if (!estado.gobjInfoConfig->GestionParroquialDLL)
            cIPrincipal::EliminarNodo(*m_trvCliente, n.GESTIONPARROQUIAL());
        if (!estado.gobjInfoConfig->ContabilidadDLL)
            cIPrincipal::EliminarNodo(*m_trvCliente, n.CONTABILIDAD());
    } catch (const std::runtime_error&) {
        // Only std::runtime_error is caught. The window title and the pointer reset below are
        // still reached after such a failure.
        ui::ReportException(std::current_exception(), QStringLiteral("Form_Load()"), QStringLiteral("frmViewInforme "),
                            QString::fromLatin1(kProyecto));
        vb::Err().Clear();
    }
    setWindowTitle(QStringLiteral("Ver Informes"));
    ui::Current().setMousePointer(ui::vbDefault);
}

void frmViewInforme::Form_Unload()
{
    // done can run more than once, for example through accept and then reject, but the tree
    // configuration is saved only the first time.
    if (m_descargado)
        return;
    m_descargado = true;
    ui::RunHandler("GuardaConfigTvInformes", kModulo, kProyecto, [this] {
        if (m_arbol)
            m_arbol->GuardaConfigTvInformes(*m_trvCliente);
    });
}

void frmViewInforme::done(int resultado)
{
    // accept, reject and closing all pass through done, so the tree is saved before the dialog
    // closes.
    Form_Unload();
    QDialog::done(resultado);
}

void frmViewInforme::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tree gets the focus when the dialog is shown, so the arrow keys and Enter work on it
    // straight away.
    m_trvCliente->setFocus();
}

void frmViewInforme::keyPressEvent(QKeyEvent* event)
{
    // Esc is the margins button's, not a way to close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdMargenes->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmViewInforme::trvCliente_NodeClick(QTreeWidgetItem* nodo)
{
    // A null item, which happens when the tree loses its current item, changes nothing.
    if (!nodo)
        return;
    // The caption of index 0 and the states of both print buttons follow
    // every change of the selected node, by mouse or by keyboard, so Enter
    // never presses a button that does not fit the node shown.
    m_mstrNodo = ArbolNodos::Texto(nodo);
    m_cmdBotonera[0]->setText(informes::CaptionBoton0(m_tabla, m_mstrNodo));
    // A node with no row in m_tabla keeps whatever enabled states the buttons had before.
    if (const informes::FilaInforme* fila = informes::BuscarFila(m_tabla, m_mstrNodo)) {
        m_cmdBotonera[0]->setEnabled(fila->habilitaTodos);
        m_cmdBotonera[1]->setEnabled(fila->habilitaSeleccionar);
    }
}

void frmViewInforme::trvCliente_DblClick()
{
    const informes::FilaInforme* fila = informes::BuscarFila(m_tabla, m_mstrNodo);
    // A double-click acts as button 0 only for a node whose row has a non-zero lugarTodos. A node
    // with no row does nothing.
    if (fila && fila->lugarTodos != 0)
        cmdBotonera_Click(0);
}

void frmViewInforme::cmdBotonera_Click(int indice)
{
    if (indice == 2) {
        // Close is handled before any report objects are built.
        reject();
        return;
    }
    if (indice != 0 && indice != 1)
        return;
    // The handler's name includes the index, for example "cmdBotonera_Click(1)", so error reports
    // show which button failed.
    ui::RunHandler(QStringLiteral("cmdBotonera_Click(%1)").arg(indice).toUtf8().constData(), kModulo, kProyecto,
                   [this, indice] {
                       ObjetosBotonera objetos(m_ctx.estado->appTitle);
                       denDuzediv& den = *m_ctx.estado->den;
                       CrearObjetosBotonera({den.conLocal, den.conInformes, den.conContabilidad,
                                             *m_ctx.estado->gobjInfoConfig},
                                            objetos);
                       // e receives the text of the tree's current item, while the dispatch below
                       // uses m_mstrNodo, the text recorded by the last node change.
                       QTreeWidgetItem* seleccionado = m_trvCliente->currentItem();
                       const EntornoInforme e(m_ctx, objetos, m_nvbpInformes,
                                              seleccionado ? ArbolNodos::Texto(seleccionado) : QString(), indice);
                       const QString nodo = m_mstrNodo;
                       bool hecho = false;
                       if (indice == 0) {
                           // The window is disabled only during an all-records pass, and the guard
                           // enables it again when this scope ends.
                           const ui::EnabledStateGuard deshabilitada(this);
                           hecho = EjecutarTodos(e, nodo);
                       } else {
                           hecho = EjecutarSeleccionar(e, nodo);
                       }
                       // A false result means the node matched no report, so the user is asked to
                       // choose one in the tree.
                       if (!hecho)
                           ui::MsgBox(QStringLiteral("¡Seleccione en el árbol el informe que desea imprimir!"),
                                      ui::vbOKOnly + ui::vbExclamation, m_ctx.estado->appTitle);
                   },
                   this);
    // Disabling the window during the print took the focus from the tree;
    // left elsewhere, the next Enter would press the same report again.
    m_trvCliente->setFocus();
}

void frmViewInforme::cmdMargenes_Click()
{
    // The options window on its documents page, without the general and
    // password pages; it has no owner, as the viewer itself.
    ui::RunHandler("cmdMargenes_Click", kModulo, kProyecto, [this] {
        EstadoPrincipal& estado = *m_ctx.estado;
        ServiciosOpciones servicios;
        servicios.ejecutarDialogo = m_ctx.ejecutarDialogo;
        MostrarOpcionesVisor(ContextoOpciones{estado, *estado.gobjInfoConfig, estado.den->conLocal, estado.appTitle},
                             std::move(servicios));
    });
}
