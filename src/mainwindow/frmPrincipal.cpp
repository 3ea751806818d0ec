/*
 * Main window of the program: it builds its menus, toolbar, navigation tree, record list, message,
 * agenda and accounting panes in code, and places them by hand in twips through
 * DisposicionPrincipal. Every menu item, toolbar button and drop-down entry runs through a
 * registry of commands keyed by control name, and each call is wrapped in the window's error
 * handler. Construction only creates controls and commands. The data load (Form_Load) runs once,
 * on the first call of Mostrar, Empresa, ContarNodos, TextoNodo or CambiarTextoNodo; it fills the
 * node model and tree, and only then creates the list controller and connects the tree and list
 * signals to it. Closing runs the unload once: it saves the layout and settings, closes other
 * windows and the connections, and releases the App's shared objects.
 */
#include "mainwindow/frmPrincipal.h"

#include "mainwindow/AvisoBaseDanada.h"

#include "agenda/PanelAgenda.h"
#include "core/IntentarPaso.h"
#include "core/cConstante.h"
#include "core/denDuzediv.h"
#include "mainwindow/ComandosVentana.h"
#include "dialogs/ComandosOpciones.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "reports/ComandosInformes.h"
#include "reports/frmViewInforme.h"
#include "dialogs/frmMensaje.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "mainwindow/HerramientasContabilidad.h"
#include "mainwindow/MenuEstructura.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/cIActionMenus.h"
#include "mainwindow/BandaSeparador.h"
#include "mainwindow/CargaConfiguracion.h"
#include "mainwindow/EstadoVentana.h"
#include "mainwindow/MenusPrincipal.h"
#include "mainwindow/ReglasCargaPrincipal.h"
#include "mainwindow/VentanaListaPrincipal.h"
#include "navigation/ArbolNodos.h"
#include "navigation/BarraBotones.h"
#include "navigation/CargaModeloNodos.h"
#include "navigation/ConsultasNodo.h"
#include "navigation/ClavesNodo.h"
#include "navigation/GuardarConfigTvPrincipal.h"
#include "navigation/cIPrincipal.h"

#include "platform/db/Connection.h"
#include "platform/db/DamagedDatabases.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/report/ControlInforme.h"
#include "platform/locks/cProcesarBloqueos.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/NvList.h"
#include "recordlist/ComandosLista.h"
#include "recordlist/cListaPrincipal.h"
#include "stores/EmpresaStore.h"
#include "stores/ImagenStore.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <algorithm>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// The texts every error report of the window carries.
const char kModulo[] = "frmPrincipal";
// Passed with kModulo to every RunHandler and ReportError call of this window.
const char kProyecto[] = "NorviaParvanta2000";

// Design-time sizes of the panes, twips.
constexpr int kAltoTitulo = 540;
constexpr int kAnchoSeparador = 60;
constexpr int kAltoMensaje = 1100;
// Used as the side of both the envelope picture and the title picture, and given to the layout as
// the envelope picture's width.
constexpr int kLadoImagenCorreo = 480;
// The message preview's rows: fixed caption, then the value.
constexpr int kIzquierdaMensaje = 120;
constexpr int kTopMensaje = 90;
// Rows sit kPasoMensaje apart from kTopMensaje, so the captions De:, Para: and Mensaje: have their
// tops at 90, 390 and 690 twips.
constexpr int kPasoMensaje = 300;
constexpr int kAltoFilaMensaje = 285;
constexpr int kHuecoMensaje = 60;
constexpr int kTopImagenTitulo = 30;
// Top of the accounting tree inside picConta, also passed to the layout as topArbolConta.
constexpr int kTopArbolConta = 0;

// The double overloads truncate toward zero before converting, so 60.9 twips converts as 60.
int PxX(double twips) { return vb::TwipsToPixelsX(int(twips)); }
int PxY(double twips) { return vb::TwipsToPixelsY(int(twips)); }
int TwX(int pixels) { return vb::PixelsToTwipsX(pixels); }
int TwY(int pixels) { return vb::PixelsToTwipsY(pixels); }

// Each of the four fields is converted separately, so width and height round independently of the
// position.
void Colocar(QWidget* control, const RectTwips& r)
{
    control->setGeometry(PxX(r.left), PxY(r.top), PxX(r.width), PxY(r.height));
}

// Pictures of the picture database the window shows itself.
constexpr int kImagenPrograma = 9;
constexpr int kImagenCorreo = 35;  // the envelope of "Mensajería"

// Picture `id` of the picture database at both sizes (16 and 32 pixels);
// none when the database cannot be read: a missing picture never stops
// the window.
QIcon ImagenDeBase(const cIPrincipal& principal, int id)
{
    // Stays empty when the row is missing or neither blob decodes; a blob that fails to decode is
    // skipped, so one valid size is enough for an icon.
    QIcon icono;
    IntentarPaso([&] {
        const std::optional<FilaImagen> fila = ImagenStore(principal.Imagenes()).Leer(id);
        if (!fila)
            return;
        for (const QByteArray& bytes : {fila->TrvImagen, fila->LblImagen}) {
            QPixmap imagen;
            if (imagen.loadFromData(bytes))
                icono.addPixmap(imagen);
        }
    });
    // Clears any error the read left in the shared VB-style error object, so a missing picture is
    // not reported later at a load checkpoint.
    vb::Err().Clear();
    return icono;
}

} // namespace

// Copies the configuration, data environment and title into m_estado, the state shared with the
// list controller and the command helpers.
frmPrincipal::frmPrincipal(ContextoPrincipal contexto, QWidget* parent)
    : QMainWindow(parent)
    , m_ctx(std::move(contexto))
{
    m_estado.gobjInfoConfig = m_ctx.gobjInfoConfig;
    m_estado.den = m_ctx.den;
    m_estado.appTitle = m_ctx.appTitle;
    m_estado.consolidacionVisible = cConstante(m_ctx.edicion).ConsolidacionVisible();

    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Norvia Vodidazaz 2000 (ONG)"));
    // Reading the icon creates the cIPrincipal through mobjPrincipal, before any load, because the
    // picture comes from its picture database.
    setWindowIcon(ImagenDeBase(mobjPrincipal(), kImagenPrograma));
    setMinimumSize(PxX(DisposicionPrincipal::kAnchoMinimo), PxY(DisposicionPrincipal::kAltoMinimo));
    m_menus.Construir(MenusPrincipal(), menuBar(), this);
    // Controls come before the commands: RegistrarComandos enumerates the toolbar's buttons, and
    // ConectarComandos connects tbPrincipal's signals.
    CrearControles();
    RegistrarComandos();
    ConectarComandos();
    // The notice queries m_cargando, which is true only while Form_Load runs, to tell whether a
    // load is in progress.
    m_avisoDanada = std::make_unique<AvisoBaseDanada>(*this, this, [this] { return m_cargando; });
}

frmPrincipal::~frmPrincipal()
{
    // The notice is destroyed first, while everything it was given is still intact.
    m_avisoDanada.reset();
    // The child controls outlive the members while the window goes: their
    // last signals must not reach the list's controller.
    for (QObject* emisor : std::initializer_list<QObject*>{tvTreeView, msgPrincipal, tbPrincipal})
        emisor->disconnect(this);
}

// Created on first use and kept until Form_Unload resets it. It holds a pointer to
// m_estado.gcolNodo. The action factory is installed only when the context supplies crearAcciones,
// and it hands the window over as the actions' target.
cIPrincipal& frmPrincipal::mobjPrincipal()
{
    if (!m_principal) {
        m_principal = std::make_unique<cIPrincipal>(&m_estado.gcolNodo, m_ctx.rutaImagenes);
        if (m_ctx.crearAcciones)
            m_principal->EstablecerFabricaAcciones([this] { return m_ctx.crearAcciones(*this); });
    }
    return *m_principal;
}

// ------------------------------------------------------- record commands

void frmPrincipal::Habilitar(bool blnHabilitada) { setEnabled(blnHabilitada); }

void frmPrincipal::TraerAlFrente()
{
    raise();
    activateWindow();
}

// Does nothing when there is no lock processor; one is created only when ContabilidadDLL was set
// at load.
void frmPrincipal::LiberarBloqueoEmpresa()
{
    if (m_bloqueos)
        m_bloqueos->LiberarBloqueos();
}

// isHidden follows the pane's own state, so the answer holds even while the window itself is
// hidden or minimized.
bool frmPrincipal::ListaVisible() const { return !msgPrincipal->isHidden(); }

bool frmPrincipal::EstructuraVisible() const { return !trvConta->isHidden(); }

// False until Agenda() has created the panel; this query never creates it.
bool frmPrincipal::AgendaVisible() const { return m_agenda && !ascrAgenda->isHidden(); }

void frmPrincipal::TareaAgenda(OrdenAgenda orden)
{
    // Agenda() may build the panel here; before the load it returns null and the order is ignored.
    PanelAgenda* agenda = Agenda();
    if (!agenda)
        return;
    switch (orden) {
    case OrdenAgenda::Nueva:
        agenda->NuevaTarea();
        break;
    case OrdenAgenda::Propiedades:
        agenda->PropiedadesTarea();
        break;
    case OrdenAgenda::Eliminar:
        agenda->EliminarTarea();
        break;
    }
}

int frmPrincipal::FilaActual() const { return msgPrincipal->CurrentRow(); }

QString frmPrincipal::ClaveFila(int fila) const
{
    // Out-of-range rows, including -1 for no current row, give an empty key without reaching the
    // list.
    return fila >= 0 && fila < msgPrincipal->RowCount() ? msgPrincipal->RowKey(fila) : QString();
}

int frmPrincipal::NumeroFilas() const { return msgPrincipal->RowCount(); }

void frmPrincipal::ActualizarLista()
{
    if (m_lista)
        m_lista->mnuVerActualizarLista_Click();
}

bool frmPrincipal::HayNodoEstructura() const { return !trvConta->selectedItems().isEmpty(); }

QString frmPrincipal::ClaveNodoEstructura() const
{
    const QList<QTreeWidgetItem*> seleccion = trvConta->selectedItems();
    // Only the first selected item counts; its key is read from column 0's UserRole and trimmed of
    // blanks.
    return seleccion.isEmpty() ? QString() : seleccion.first()->data(0, Qt::UserRole).toString().trimmed();
}

QString frmPrincipal::TextoNodoNavegacion() const
{
    const QTreeWidgetItem* nodo = tvTreeView->Seleccionado();
    return nodo ? ArbolNodos::Texto(nodo) : QString();
}

bool frmPrincipal::ExisteEmpresa(qint32 lngID) const
{
    // Queries the accounting connection on every call; nothing is cached.
    return EmpresaStore(m_ctx.den->conContabilidad).Existe(lngID);
}

void frmPrincipal::ActualizarNodosEmpresa()
{
    EmpresaSeleccionada::ActualizarNodos(*this, m_ctx.den->conLocal, m_ctx.den->conContabilidad);
}

void frmPrincipal::trvConta_MouseUp()
{
    // On a right-button release, MenuEstructura turns the tree's state into a plan. Its menu
    // changes are applied by control name, and then the named popup opens at the cursor. An empty
    // plan.menu shows no popup.
    const PlanMenu plan = MenuEstructura::Plan(MenuEstructura::Arbol::De(*trvConta));
    for (const CambioMenu& c : plan.cambios) {
        switch (c.propiedad) {
        case CambioMenu::Propiedad::Visible: m_menus.SetVisible(c.nombre, c.activo); break;
        case CambioMenu::Propiedad::Habilitado: m_menus.SetEnabled(c.nombre, c.activo); break;
        case CambioMenu::Propiedad::Caption: m_menus.SetCaption(c.nombre, c.caption); break;
        }
    }
    if (!plan.menu.isEmpty())
        m_menus.Menu(plan.menu)->exec(QCursor::pos());
}

void frmPrincipal::trvConta_DblClick()
{
    // Runs the same registered command as the structure's Properties menu, and only when
    // MenuEstructura allows editing the current node.
    if (MenuEstructura::DobleClicEdita(MenuEstructura::Arbol::De(*trvConta)))
        m_comandos.Ejecutar(QStringLiteral("mnuEstructuraPropiedades"));
}

void frmPrincipal::RegistrarHerramientasContabilidad()
{
    using H = HerramientasContabilidad;
    // Each tool builds a fresh HerramientasContabilidad at click time, so it sees the current
    // state. The callbacks passed in refresh the list, refresh the company nodes or drop the
    // selected company. The member-function pointer chooses which tool runs.
    const auto herramienta = [this](void (H::*comando)()) {
        return [this, comando] {
            // Dereferences m_ctx.den and m_ctx.gobjInfoConfig, so these commands need a context
            // that has both.
            H herramientas({m_estado, *m_ctx.den, *m_ctx.gobjInfoConfig, m_ctx.gobjContabilidad,
                            m_ctx.gobjVodidazaz, [this] { ActualizarLista(); }, [this] { ActualizarNodosEmpresa(); },
                            [this] {
                                EmpresaSeleccionada::Quitar(*this, m_ctx.den->conLocal,
                                                            m_estado.mlngCodEmpresaSeleccionada);
                            }});
            (herramientas.*comando)();
        };
    };
    // Menu control name mapped to tool method; registering these replaces the not-available answer
    // set earlier in RegistrarComandos.
    const std::pair<const char*, void (H::*)()> kHerramientas[] = {
        {"mnuHerramientasCambiarEnlace", &H::CambiarEnlace},
        {"mnuHerramientasCerrarEjercicio", &H::CerrarAbrirEjercicio},
        {"mnuHerramientasRecalcularTotales", &H::RecalcularTotales},
        {"mnuHerramientasConsolidar", &H::Consolidar},
        {"mnuHerramientasCopiardatos", &H::CopiarDatos},
        {"mnuHerramientasExportar", &H::Exportar},
        {"mnuHerramientasImportar", &H::Importar},
        {"mnuSecundarioRenumerar", &H::Renumerar},
        {"mnuSecundarioSustituirSubcta", &H::SustituirSubcuenta},
    };
    for (const auto& [control, comando] : kHerramientas)
        m_comandos.Registrar(QString::fromLatin1(control), herramienta(comando));
}

IAccionesRegistro& frmPrincipal::Acciones()
{
    // Record actions supplied by the context take precedence; otherwise the cIPrincipal's action
    // menus are used, which may create the cIPrincipal.
    if (m_ctx.accionesRegistro)
        return *m_ctx.accionesRegistro;
    return mobjPrincipal().objActionMenus();
}

// ---------------------------------------------------------------- commands

void frmPrincipal::Manejar(const char* procedimiento, const std::function<void()>& cuerpo)
{
    // Runs the body under the window's error reporting, with the procedure name the report will
    // carry.
    ui::RunHandler(procedimiento, kModulo, kProyecto, cuerpo, this);
}

// Every control has its entry from the start, so no click is ever silent:
// the commands this window carries out itself replace the answer that the
// function is not available, and the features replace theirs as they come.
void frmPrincipal::RegistrarComandos()
{
    // The order matters: a later Registrar for the same name replaces the earlier entry. So the
    // generic entries go first, and every specific handler is registered after them.
    const RegistroComandos::Manejador noDisponible = [] { ui::AvisoNoDisponible(); };
    for (const QString& nombre : m_menus.Comandos())
        m_comandos.Registrar(nombre, noDisponible);
    // Toolbar buttons are numbered from 1; separators have empty keys and get no entry.
    for (int i = 1; i <= tbPrincipal->Count(); ++i) {
        if (!tbPrincipal->Clave(i).isEmpty())
            m_comandos.Registrar(tbPrincipal->Clave(i), noDisponible);
    }
    m_comandos.Registrar(QStringLiteral("mnuVerBarraEstado"), [this] { mnuVerBarraEstado_Click(); });
    m_comandos.Registrar(QStringLiteral("mnuVerBarraHerramientas"), [this] { mnuVerBarraHerramientas_Click(); });
    m_comandos.Registrar(QStringLiteral("mnuArchivoSalir"), [this] { mnuArchivoSalir_Click(); });
    m_comandos.Registrar(QStringLiteral("mnuArchivoConfigurarImpresora"),
                         [] { ComandosVentana::ConfigurarImpresora(); });
    m_comandos.Registrar(QStringLiteral("mnuAyudaWebPrincipal"),
                         [] { ComandosVentana::AbrirPaginaWeb(ComandosVentana::PaginaPrincipal()); });
    m_comandos.Registrar(QStringLiteral("mnuAyudaORBE"),
                         [] { ComandosVentana::AbrirPaginaWeb(ComandosVentana::PaginaOrbe()); });
    m_comandos.Registrar(QStringLiteral("mnuHerrMod182CambiarDeduciones"), [this] {
        ComandosVentana::CambiarDeduccionComAut(
            {m_ctx.den->conLocal, m_ctx.den->conInformes, m_ctx.den->conContabilidad, *m_ctx.gobjInfoConfig});
    });
    RegistrarComandosRegistro(m_comandos, *this);
    RegistrarHerramientasContabilidad();
    // The viewer, the options and the about box run their modal dialogs
    // through the one dialog runner, which tests answer.
    const auto ejecutarDialogo = [](QDialog& dialogo) { return widgets::DialogoRegistroEjecutor::Ejecutar(dialogo); };
    // The report control is passed as a getter, so crptInformes creates it only when a report
    // first needs it.
    RegistrarComandosInformes(
        m_comandos,
        ContextoInformes{&m_estado, m_ctx.appPath, m_ctx.edicion, m_ctx.rutaImagenes,
                         [this]() -> PVAPI::IControlInforme& { return crptInformes(); }, ejecutarDialogo},
        [](frmViewInforme& visor) { widgets::DialogoRegistroEjecutor::Ejecutar(visor); });
    // "Propiedades" of the options' connection frame: the start-up's
    // connection dialog, over the data links of the program folder.
    const auto mostrarConexiones = [this, ejecutarDialogo] {
        // The dialog lives on the stack for one modal run per click.
        frmMensaje conexiones(*m_ctx.gobjInfoConfig, ejecutarDialogo, this);
        ejecutarDialogo(conexiones);
    };
    RegistrarComandosOpciones(m_comandos, m_estado, ServiciosOpciones{ejecutarDialogo, mostrarConexiones}, this);
    RegistrarComandosMantenimiento(m_comandos, *this);
}

void frmPrincipal::ConectarComandos()
{
    for (const QString& nombre : m_menus.Comandos()) {
        // Procedure name for error reports, e.g. "mnuArchivoSalir" gives "mnuArchivoSalir_Click".
        // It is captured as a QByteArray, so the char pointer passed on each trigger stays valid
        // as long as the connection exists.
        const QByteArray procedimiento = (nombre + QStringLiteral("_Click")).toUtf8();
        connect(Menu(nombre), &QAction::triggered, this,
                [this, nombre, procedimiento] { EjecutarComando(procedimiento.constData(), nombre); });
    }
    connect(tbPrincipal, &BarraBotones::ButtonClick, this,
            [this](const QString& clave) { EjecutarComando("tbPrincipal_ButtonClick", clave); });
    // The platform's help key (HelpContents) opens the help file under the window's error handler.
    auto* ayuda = new QShortcut(QKeySequence::HelpContents, this);
    connect(ayuda, &QShortcut::activated, this, [this] { Manejar("MostrarAyuda", [this] { MostrarAyuda(); }); });
    // Each entry of the New button's list runs the File > New item of its
    // kind, named in the entry itself.
    connect(tbPrincipal, &BarraBotones::ButtonMenuClick, this, [this](int posicion, int indice) {
        // The entry's data holds the command name set in CrearBarraHerramientas, e.g. entry 2,
        // "Remesa", runs mnuArchivoNuevoRemesa.
        EjecutarComando("tbPrincipal_ButtonMenuClick", tbPrincipal->Entrada(posicion, indice)->data().toString());
    });
}

void frmPrincipal::MostrarAyuda() { ui::ShowHelpOrSayWhy(m_ctx.helpPath); }

void frmPrincipal::FinalizarTransacciones(db::Connection& conConexion)
{
    // Commits until a commit throws: with N open levels, N commits succeed and the next one ends
    // the loop. The thrown error is swallowed and the error object cleared, so the caller sees no
    // error either way.
    try {
        while (true)
            conConexion.CommitTrans();
    } catch (const vb::VbError&) {
        // The commit that found no level left (or failed) ends the loop.
    }
    vb::Err().Clear();
}

namespace {

// Without the shared service object (a window made without the program's
// objects) the maintenance commands say that they are not available.
class MantenimientoNoDisponible : public IServicioMantenimiento {
public:
    void RealizarCopiaSeg(ColeccionConexiones&, const FicherosDatos&, std::shared_ptr<compression::ZlibTool>&,
                          PVAPI::cInfoConfiguracion&) override
    {
        // Each operation only shows the not-available notice; RestaurarCopiaSeg also reports that
        // nothing was restored.
        ui::AvisoNoDisponible();
    }
    bool RestaurarCopiaSeg(ColeccionConexiones&, std::shared_ptr<compression::ZlibTool>&, PVAPI::cInfoConfiguracion&,
                           const std::function<void()>&) override
    {
        ui::AvisoNoDisponible();
        return false;
    }
    void CompactarRepararBD(ColeccionConexiones&, PVAPI::cInfoConfiguracion&) override { ui::AvisoNoDisponible(); }
    void CambiarMunicipios(db::Connection&) override { ui::AvisoNoDisponible(); }
};

} // namespace

IServicioMantenimiento& frmPrincipal::ServicioMantenimiento()
{
    // Chosen once and cached: the context's service if it has one, else a cMantenimientoBD over
    // the shared Duzediv object, else the not-available stub.
    if (!m_mantenimiento) {
        if (m_ctx.servicioMantenimiento)
            m_mantenimiento = m_ctx.servicioMantenimiento;
        else if (m_ctx.gobjDuzediv)
            m_mantenimiento = std::make_shared<cMantenimientoBD>(*m_ctx.gobjDuzediv);
        else
            m_mantenimiento = std::make_shared<MantenimientoNoDisponible>();
    }
    return *m_mantenimiento;
}

void frmPrincipal::RecargarTrasRestaurar()
{
    // A failure met before the restore (a read of the damaged file while its
    // notice was pending, told by that notice) is no failure of this load.
    vb::Err().Clear();
    // The key is read before the tree is emptied, so that VolverANodo can find the same node in
    // the rebuilt tree.
    const QString seleccionado = tvTreeView->Seleccionado() ? ArbolNodos::Clave(tvTreeView->Seleccionado()) : QString();
    // The branches opened or closed in this session reach the settings only
    // at closing: the tree comes back as the user left it.
    QHash<QString, bool> expandidos;
    for (int i = 1; i <= tvTreeView->Count(); ++i) {
        QTreeWidgetItem* nodo = tvTreeView->Nodo(i);
        expandidos.insert(ArbolNodos::Clave(nodo), tvTreeView->Expandido(nodo));
    }
    // Both collections are cleared first, so that CargarModelo does not add the restored nodes to
    // the old ones.
    m_estado.gcolNodo.Clear();
    m_estado.gcolRegistroDB.Clear();
    CargarModelo();
    tvTreeView->Vaciar();
    LlenarNodosArbol();
    // Nodes whose keys were not in the map keep the state the fill gave them.
    for (int i = 1; i <= tvTreeView->Count(); ++i) {
        QTreeWidgetItem* nodo = tvTreeView->Nodo(i);
        const auto antes = expandidos.constFind(ArbolNodos::Clave(nodo));
        if (antes != expandidos.constEnd())
            tvTreeView->SetExpandido(nodo, *antes);
    }
    // Hides the list and accounting panes and clears panel 2, as they stand right after Form_Load.
    msgPrincipal->hide();
    picConta->hide();
    SetTextoPanel(2, QString());
    qint32& empresa = m_estado.mlngCodEmpresaSeleccionada;
    // The selected company is checked against the restored data. If it still exists, its nodes are
    // refreshed; otherwise it is dropped from the selection.
    if (m_ctx.gobjInfoConfig->ContabilidadDLL && empresa != 0) {
        if (ExisteEmpresa(empresa))
            ActualizarNodosEmpresa();
        else
            EmpresaSeleccionada::Quitar(*this, m_ctx.den->conLocal, empresa);
    }
    // The agenda keeps statements on the parish connection: a new one is
    // made when next asked for.
    if (m_agenda) {
        // takeWidget hands ownership back to the caller, so the panel is deleted explicitly;
        // Agenda() builds a new one on the next request.
        delete ascrAgenda->takeWidget();
        m_agenda = nullptr;
    }
    VolverANodo(seleccionado);
}

// The node the user was on, when the restored data still has it, is shown
// again as a click shows it: its branch open, its list read afresh with its
// count. Otherwise the root stays selected with nothing listed, as after
// the load, and no list reload looks for the node that is gone.
void frmPrincipal::VolverANodo(const QString& clave)
{
    // An empty key or a key missing from the rebuilt tree takes the fallback branch.
    QTreeWidgetItem* nodo = clave.isEmpty() ? nullptr : tvTreeView->PorClave(clave);
    if (!nodo) {
        QTreeWidgetItem* raiz = tvTreeView->Seleccionado();
        if (raiz)
            SetTextoPanel(1, ArbolNodos::Texto(raiz));
        // The list's node id comes from the root's key, and is 0 when the tree has no selection.
        m_estado.mlngIDNodo = raiz ? IdDeClaveArbol(ArbolNodos::Clave(raiz)) : 0;
        m_estado.mblnFiltrado = false;
        return;
    }
    // Ancestors are expanded from the node upward, so the node is reachable for the selection and
    // the scroll.
    for (QTreeWidgetItem* padre = nodo->parent(); padre; padre = padre->parent())
        tvTreeView->SetExpandido(padre, true);
    tvTreeView->Seleccionar(nodo);
    tvTreeView->scrollToItem(nodo);
    // Uses the click handler itself, so the list and its count reload exactly as after a user
    // click.
    m_lista->tvTreeView_NodeClick(NodoArbol{ArbolNodos::Clave(nodo), ArbolNodos::Texto(nodo)});
}

void frmPrincipal::EjecutarComando(const char* procedimiento, const QString& nombre)
{
    // The reference capture is enough because Manejar runs the body at once, while nombre is still
    // alive.
    Manejar(procedimiento, [&] { m_comandos.Ejecutar(nombre); });
}

// ---------------------------------------------------------------- controls

void frmPrincipal::CrearControles()
{
    // All panes are children of this widget and are placed by hand, with no Qt layout. The event
    // filter turns its resizes into Form_Resize.
    m_cliente = new QWidget(this);
    m_cliente->setObjectName(QStringLiteral("cliente"));
    setCentralWidget(m_cliente);
    m_cliente->installEventFilter(this);

    // The toolbar is built first because RegistrarComandos reads its buttons later.
    CrearBarraHerramientas();

    picTitles = new QFrame(m_cliente);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    picTitles->setFrameShape(QFrame::StyledPanel);
    picTitles->setAutoFillBackground(true);
    picTitles->setBackgroundRole(QPalette::Base);
    lblTitle = new QLabel(picTitles);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont fuente = lblTitle->font();
    fuente.setBold(true);
    // Bold at 1.3 times the default size, e.g. 9 pt becomes 11.7 pt.
    fuente.setPointSizeF(fuente.pointSizeF() * 1.3);
    lblTitle->setFont(fuente);
    imgTitle = new QLabel(picTitles);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setGeometry(0, PxY(kTopImagenTitulo), PxX(kLadoImagenCorreo), PxY(kLadoImagenCorreo));

    tvTreeView = new ArbolNodos(m_cliente);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    // The image lists are members of the window and the tree keeps only a pointer to them;
    // LlenarArbol fills them later.
    tvTreeView->SetImageList(&imlTvTreeView);

    imgSplitter = new BandaSeparador(m_cliente);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    connect(imgSplitter, &BandaSeparador::MouseDown, this, &frmPrincipal::imgSplitter_MouseDown);
    connect(imgSplitter, &BandaSeparador::MouseMove, this, &frmPrincipal::imgSplitter_MouseMove);
    connect(imgSplitter, &BandaSeparador::MouseUp, this, &frmPrincipal::imgSplitter_MouseUp);
    // Dark bar shown only while the splitter is dragged; MouseDown shows it and MouseUp hides it.
    picSplitter = new QFrame(m_cliente);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    picSplitter->setBackgroundRole(QPalette::Dark);
    picSplitter->hide();

    msgPrincipal = new widgets::NvList(m_cliente);
    msgPrincipal->setObjectName(QStringLiteral("msgPrincipal"));
    CrearPanelMensaje();
    ascrAgenda = new QScrollArea(m_cliente);
    ascrAgenda->setObjectName(QStringLiteral("ascrAgenda"));
    ascrAgenda->hide();
    CrearPanelConta();

    sbStatusBar = new QStatusBar(m_cliente);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    m_panel1 = new QLabel(sbStatusBar);
    m_panel2 = new QLabel(sbStatusBar);
    // Panel 2 is at least 1500 twips wide and stays at the right as a permanent widget; panel 1
    // stretches over the rest.
    m_panel2->setMinimumWidth(PxX(1500));
    sbStatusBar->addWidget(m_panel1, 1);
    sbStatusBar->addPermanentWidget(m_panel2);
}

void frmPrincipal::CrearBarraHerramientas()
{
    cbPrincipal = new QWidget(m_cliente);
    cbPrincipal->setObjectName(QStringLiteral("cbPrincipal"));
    tbPrincipal = new BarraBotones(cbPrincipal);
    tbPrincipal->setObjectName(QStringLiteral("tbPrincipal"));
    using E = BarraBotones::Estilo;
    // Button 1 is the drop-down; the New entries below are added at position 1.
    tbPrincipal->AnadirBoton(QStringLiteral("Nuevo"), QStringLiteral("Nuevo"), E::Desplegable);
    tbPrincipal->AnadirBoton({}, {}, E::Separador);
    tbPrincipal->AnadirBoton(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"));
    tbPrincipal->AnadirBoton(QStringLiteral("Propiedades"), QStringLiteral("Propiedades"));
    tbPrincipal->AnadirBoton({}, {}, E::Separador);
    tbPrincipal->AnadirBoton(QStringLiteral("firstReg"), QStringLiteral("Página primera"));
    tbPrincipal->AnadirBoton(QStringLiteral("prevReg"), QStringLiteral("Página anterior"));
    tbPrincipal->AnadirBoton(QStringLiteral("nextReg"), QStringLiteral("Página siguiente"));
    tbPrincipal->AnadirBoton(QStringLiteral("lastReg"), QStringLiteral("Página última"));
    tbPrincipal->AnadirBoton({}, {}, E::Separador);
    tbPrincipal->AnadirBoton(QStringLiteral("Filtro"), QStringLiteral("Buscar en los registros"));
    // Caption and command of each New entry. "-" is a separator entry with an empty command.
    static const std::pair<const char*, const char*> kEntradasNuevo[] = {
        {"Recibo por Caja", "mnuArchivoNuevoRecibosCaja"},
        {"Remesa", "mnuArchivoNuevoRemesa"},
        {"-", ""},
        {"Donante", "mnuArchivoNuevoCaritativo"},
        {"Tipo de Donativo", "mnuArchivoNuevoTiposDonativo"},
        {"Banco", "mnuArchivoNuevoBanco"},
        {"Presentador", "mnuArchivoNuevoPresentador"},
        {"Institución", "mnuArchivoNuevoInstitucion"},
    };
    // Entries are numbered from 1: the pre-increment gives entry 1 to "Recibo por Caja" and entry
    // 3 to the separator.
    int indice = 0;
    for (const auto& [texto, comando] : kEntradasNuevo) {
        tbPrincipal->AnadirEntrada(1, QString::fromUtf8(texto));
        tbPrincipal->Entrada(1, ++indice)->setData(QString::fromLatin1(comando));
    }
    // Set after the buttons are added; LlenarArbol fills this list later through cIPrincipal.
    tbPrincipal->SetImageList(&imlBotonera);
}

void frmPrincipal::CrearPanelMensaje()
{
    picMensaje = new QFrame(m_cliente);
    picMensaje->setObjectName(QStringLiteral("picMensaje"));
    picMensaje->setFrameShape(QFrame::StyledPanel);
    picMensaje->hide();
    // Fixed captions in bold beside the values of sender, recipient and
    // message; the values start where the widest caption ends.
    const QStringList captions = {QStringLiteral("De:"), QStringLiteral("Para:"), QStringLiteral("Mensaje:")};
    QFont negrita = picMensaje->font();
    negrita.setBold(true);
    int anchoCaption = 0;
    for (const QString& caption : captions)
        anchoCaption = qMax(anchoCaption, QFontMetrics(negrita).horizontalAdvance(caption));
    // Example: if "Mensaje:" is the widest caption at 60 px, the values start at PxX(120) + 60 +
    // PxX(60) pixels.
    const int izquierdaValor = PxX(kIzquierdaMensaje) + anchoCaption + PxX(kHuecoMensaje);
    for (int i = 0; i < 3; ++i) {
        // Row tops in twips: 90, 390 and 690 for i = 0, 1 and 2.
        const int arriba = PxY(kTopMensaje + kPasoMensaje * i);
        auto* caption = new QLabel(captions.at(i), picMensaje);
        caption->setObjectName(QStringLiteral("lblEtiquetaMsg%1").arg(i));
        caption->setFont(negrita);
        caption->setGeometry(PxX(kIzquierdaMensaje), arriba, anchoCaption, PxY(kAltoFilaMensaje));
        lblInfoMsg[i] = new QLabel(picMensaje);
        lblInfoMsg[i]->setObjectName(QStringLiteral("lblInfoMsg%1").arg(i));
        lblInfoMsg[i]->setTextFormat(Qt::PlainText); // a message's text, never markup
        // Starts 6000 twips wide; AplicarDisposicion later narrows each value so that it ends
        // before the envelope picture.
        lblInfoMsg[i]->setGeometry(izquierdaValor, arriba, PxX(6000), PxY(kAltoFilaMensaje));
    }
    imgCorreo = new QLabel(picMensaje);
    imgCorreo->setObjectName(QStringLiteral("imgCorreo"));
    imgCorreo->setGeometry(0, PxY(kTopMensaje), PxX(kLadoImagenCorreo), PxY(kLadoImagenCorreo));
    imgCorreo->setAlignment(Qt::AlignCenter);
    // Reads the picture database during construction, through mobjPrincipal.
    imgCorreo->setPixmap(ImagenDeBase(mobjPrincipal(), kImagenCorreo)
                             .pixmap(PxX(kLadoImagenCorreo), PxY(kLadoImagenCorreo)));
}

void frmPrincipal::CrearPanelConta()
{
    picConta = new QFrame(m_cliente);
    picConta->setObjectName(QStringLiteral("picConta"));
    picConta->hide();
    trvConta = new QTreeWidget(picConta);
    trvConta->setObjectName(QStringLiteral("trvConta"));
    trvConta->setHeaderHidden(true);
    trvConta->move(0, PxY(kTopArbolConta));
    // The filter sits on the viewport, where the mouse events arrive, so eventFilter sees the
    // right-button release and the double click.
    trvConta->viewport()->installEventFilter(this);
}

QString frmPrincipal::TextoPanel(int panel) const
{
    // Any panel number other than 1 addresses panel 2.
    return (panel == 1 ? m_panel1 : m_panel2)->text();
}

void frmPrincipal::SetTextoPanel(int panel, const QString& texto)
{
    (panel == 1 ? m_panel1 : m_panel2)->setText(texto);
}

// ---------------------------------------------------------------- layout

void frmPrincipal::AjustarControles(double& x)
{
    // Gathers the current sizes in twips, lets DisposicionPrincipal compute each pane's rectangle
    // and a possibly corrected splitter position, and applies the result.
    EntradaDisposicion e;
    e.x = x;
    e.anchoVentana = TwX(frameGeometry().width());
    e.anchoInterior = TwX(m_cliente->width());
    e.altoInterior = TwY(m_cliente->height());
    e.barraHerramientasVisible = !cbPrincipal->isHidden();
    e.altoBarraHerramientas = TwY(tbPrincipal->sizeHint().height());
    e.barraEstadoVisible = !sbStatusBar->isHidden();
    e.altoBarraEstado = TwY(sbStatusBar->sizeHint().height());
    e.altoTitulo = kAltoTitulo;
    e.anchoSeparador = kAnchoSeparador;
    e.mensajeVisible = !picMensaje->isHidden();
    e.altoMensaje = kAltoMensaje;
    e.anchoImagenCorreo = kLadoImagenCorreo;
    e.topArbolConta = kTopArbolConta;
    const Disposicion d = DisposicionPrincipal::AjustarControles(e);
    AplicarDisposicion(d);
    // Hands the corrected splitter position back through the reference; only some callers store it
    // in m_splitterLeft.
    x = d.x;
    // Before the load completes, mblnCargado keeps the title from being refreshed from a tree that
    // is still being filled.
    if (mblnCargado && tvTreeView->Seleccionado())
        IntentarPaso([&] { MostrarTituloNodo(tvTreeView->Seleccionado(), true); });
}

void frmPrincipal::AplicarDisposicion(const Disposicion& d)
{
    const int anchoCliente = m_cliente->width();
    const int altoEstado = sbStatusBar->sizeHint().height();
    // The toolbar and the status bar are placed directly in pixels at the top and bottom of the
    // client area; the other panes follow the layout's twips rectangles.
    cbPrincipal->setGeometry(0, 0, anchoCliente, tbPrincipal->sizeHint().height());
    tbPrincipal->setGeometry(0, 0, anchoCliente, tbPrincipal->sizeHint().height());
    sbStatusBar->setGeometry(0, m_cliente->height() - altoEstado, anchoCliente, altoEstado);
    Colocar(picTitles, d.titulo);
    Colocar(tvTreeView, d.arbol);
    Colocar(imgSplitter, d.separador);
    Colocar(msgPrincipal, d.lista);
    Colocar(picMensaje, d.mensaje);
    imgCorreo->move(PxX(d.izquierdaImagenCorreo), imgCorreo->y());
    // The values reach up to the picture.
    for (QLabel* valor : lblInfoMsg)
        valor->resize(qMax(0, imgCorreo->x() - valor->x() - PxX(kIzquierdaMensaje)), valor->height());
    Colocar(ascrAgenda, d.agenda);
    Colocar(picConta, d.conta);
    Colocar(trvConta, d.arbolConta);
}

void frmPrincipal::Form_Resize()
{
    // Lays out at the remembered splitter position. The corrected x stays local, so m_splitterLeft
    // is not changed here.
    double x = m_splitterLeft;
    IntentarPaso([&] { AjustarControles(x); });
    const Qt::WindowStates estado = windowState();
    if (!(estado & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const int ancho = TwX(width());
        const int alto = TwY(height());
        // AnchoMinimo and AltoMinimo raise a value to the minimum, so any difference means the
        // window is too small. The resize that follows fires this method again.
        if (DisposicionPrincipal::AnchoMinimo(ancho) != ancho || DisposicionPrincipal::AltoMinimo(alto) != alto)
            resize(PxX(DisposicionPrincipal::AnchoMinimo(ancho)), PxY(DisposicionPrincipal::AltoMinimo(alto)));
    }
    // When maximized, the layout is computed a second time.
    if (estado & Qt::WindowMaximized) {
        x = m_splitterLeft;
        IntentarPaso([&] { AjustarControles(x); });
    }
}

void frmPrincipal::MostrarTituloNodo(QTreeWidgetItem* nodo, bool blnImagen)
{
    QString titulo = ArbolNodos::Texto(nodo);
    static const QStringList kDeSacramento = {QStringLiteral("Libros"), QStringLiteral("Partidas"),
                                              QStringLiteral("Solicitudes")};
    // Book, entry and request nodes get their parent's text added, e.g. "Libros" under a parent
    // "X" shows "Libros de X".
    if (kDeSacramento.contains(titulo) && nodo->parent())
        titulo += QStringLiteral(" de ") + ArbolNodos::Texto(nodo->parent());
    lblTitle->setText(titulo);
    lblTitle->adjustSize();
    lblTitle->move(PxX(200), PxY(70));
    if (!blnImagen)
        return;
    // The picture sits 600 twips in from the title pane's right edge.
    imgTitle->move(picTitles->width() - PxX(600), imgTitle->y());
    // Index 0 means the key has no picture, and the previous picture stays.
    if (const int indice = imlTitle.Indice(ArbolNodos::Clave(nodo)))
        imgTitle->setPixmap(imlTitle.Picture(indice));
}

void frmPrincipal::imgSplitter_MouseDown(int)
{
    Manejar("imgSplitter_MouseDown", [&] {
        // The drag bar covers the splitter, shortened at the bottom by kAcortarBarraArrastre.
        picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), imgSplitter->width(),
                                 imgSplitter->height() - PxY(DisposicionPrincipal::kAcortarBarraArrastre));
        picSplitter->show();
        picSplitter->raise();
        mblnMoviendo = true;
    });
}

void frmPrincipal::imgSplitter_MouseMove(int x)
{
    if (!mblnMoviendo)
        return;
    Manejar("imgSplitter_MouseMove", [&] {
        // Takes the splitter's left, the signal's x and the window's width, all in twips, and
        // returns the left edge for the drag bar.
        const int posicion = DisposicionPrincipal::PosicionArrastre(TwX(imgSplitter->x()), TwX(x),
                                                                    TwX(frameGeometry().width()));
        picSplitter->move(PxX(posicion), picSplitter->y());
    });
}

void frmPrincipal::imgSplitter_MouseUp(int)
{
    if (!mblnMoviendo)
        return;
    Manejar("imgSplitter_MouseUp", [&] {
        // The drop position goes through the layout, which may correct it; the corrected value
        // becomes the remembered splitter.
        double x = TwX(picSplitter->x());
        AjustarControles(x);
        m_splitterLeft = x;
        picSplitter->hide();
        mblnMoviendo = false;
    });
}

void frmPrincipal::mnuVerBarraEstado_Click()
{
    // The status bar follows the menu item's check state, and the panes are laid out again around
    // it.
    sbStatusBar->setVisible(Menu(QStringLiteral("mnuVerBarraEstado"))->isChecked());
    double x = m_splitterLeft;
    AjustarControles(x);
}

void frmPrincipal::mnuVerBarraHerramientas_Click()
{
    cbPrincipal->setVisible(Menu(QStringLiteral("mnuVerBarraHerramientas"))->isChecked());
    double x = m_splitterLeft;
    AjustarControles(x);
}

void frmPrincipal::mnuArchivoSalir_Click()
{
    // close() leads to closeEvent, which runs the unload.
    close();
}

// ---------------------------------------------------------------- events

bool frmPrincipal::event(QEvent* evento)
{
    // Form_Activate runs on each activation from the start of the load until the unload.
    if (evento->type() == QEvent::WindowActivate && mblnCargaIniciada && !m_descargado)
        Form_Activate();
    return QMainWindow::event(evento);
}

void frmPrincipal::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // Minimizing, maximizing and restoring also run Form_Resize, whose minimum-size check depends
    // on the window state.
    if (evento->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool frmPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    // Resizes of the client area drive the layout.
    if (objeto == m_cliente && evento->type() == QEvent::Resize)
        Form_Resize();
    // Key and mouse presses reach the tree's handlers after these, while the
    // node selected before them is still the tree's selection.
    if (m_lista && objeto == tvTreeView && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        Manejar("tvTreeView_KeyDown",
                       [&] { m_lista->tvTreeView_KeyDown(tecla->key(), int(tecla->modifiers())); });
        // Marks the next current-item change as coming from the keyboard, so the
        // currentItemChanged connection treats it as a node click. A mouse press clears the mark,
        // so a click is handled only once, by itemClicked.
        m_teclaEnArbol = true;
    } else if (m_lista && objeto == tvTreeView && evento->type() == QEvent::KeyRelease) {
        m_teclaEnArbol = false;
    } else if (m_lista && objeto == tvTreeView->viewport() && evento->type() == QEvent::MouseButtonPress) {
        m_teclaEnArbol = false;
        const auto* raton = static_cast<QMouseEvent*>(evento);
        Manejar("tvTreeView_MouseDown", [&] {
            // The press position is passed in twips.
            m_lista->tvTreeView_MouseDown(int(raton->button()), int(raton->modifiers()), TwX(int(raton->position().x())),
                                          TwY(int(raton->position().y())));
        });
    }
    if (trvConta && objeto == trvConta->viewport()) {
        // A right-button release opens the structure popup; a double click opens the node's
        // properties.
        if (evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton)
            Manejar("trvConta_MouseUp", [&] { trvConta_MouseUp(); });
        else if (evento->type() == QEvent::MouseButtonDblClick)
            Manejar("trvConta_DblClick", [&] { trvConta_DblClick(); });
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void frmPrincipal::closeEvent(QCloseEvent* evento)
{
    if (!m_descargado) {
        // Runs only while the unload has not happened.
        Manejar("Form_Unload", [this] {
            Form_QueryUnload();
            Form_Unload();
        });
    }
    // The close is always accepted, so an error raised in the unload never keeps the window open.
    evento->accept();
}

// ---------------------------------------------------------------- start-up interfaces

void frmPrincipal::Mostrar()
{
    // Loads on the first call, shows the window, and then lays it out with the size it has once
    // shown.
    Cargar();
    show();
    Form_Resize();
}

// Start-up may call this and the node accessors below before Mostrar; each one runs the load
// first, so the tree exists.
IEmpresaPrincipal* frmPrincipal::Empresa()
{
    Cargar();
    return this;
}

int frmPrincipal::ContarNodos()
{
    Cargar();
    return tvTreeView->Count();
}

QString frmPrincipal::TextoNodo(int indice)
{
    Cargar();
    return ArbolNodos::Texto(tvTreeView->Nodo(indice));
}

void frmPrincipal::CambiarTextoNodo(int indice, const QString& texto)
{
    Cargar();
    ArbolNodos::SetTexto(tvTreeView->Nodo(indice), texto);
}

void frmPrincipal::EstablecerEmpresaSeleccionada(qint32 codEmpresa, bool ejercicioCerrado)
{
    // Only stores the selection and adjusts the node queries; it neither locks the company nor
    // refreshes the tree.
    m_estado.mlngCodEmpresaSeleccionada = codEmpresa;
    m_estado.mblnEjercicioCerrado = ejercicioCerrado;
    AjustarConsultasAlPuesto();
}

void frmPrincipal::Cargar()
{
    // The flag is set before Form_Load runs, so a call made during the load returns at once and
    // the load never runs twice.
    if (mblnCargaIniciada)
        return;
    mblnCargaIniciada = true;
    Form_Load();
}

// ---------------------------------------------------------------- load

// Reports the current error once: clearing it keeps one failure from being
// shown again at every later checkpoint.
void frmPrincipal::PuntoControlCarga()
{
    // Number 0 means there is no pending error.
    if (vb::Err().Number == 0)
        return;
    // The load's checkpoints name the module with a trailing blank.
    ui::ReportError(QStringLiteral("Form_Load()"), QString::fromUtf8(kModulo) + u' ', QString::fromUtf8(kProyecto));
    vb::Err().Clear();
}

void frmPrincipal::Form_Load()
{
    m_cargando = true;
    // Scope guard: m_cargando falls back to false on every exit from the load, including an
    // exception.
    const struct Fin {
        bool& cargando;
        ~Fin() { cargando = false; }
    } fin{m_cargando};
    PVAPI::cInfoConfiguracion& info = *m_ctx.gobjInfoConfig;
    const cConstante constante(m_ctx.edicion);

    // The configuration steps run under IntentarPaso; a failure is reported at the checkpoint
    // after the menu setup.
    IntentarPaso([&] { CargarConfigContabilidad(m_estado.mobjConfigContab, m_ctx, windowIcon()); });
    IntentarPaso([&] { CargarConfigVodidazaz(info, m_ctx); });
    if (info.ContabilidadDLL) {
        IntentarPaso([&] {
            m_bloqueos = std::make_unique<PVAPI::cProcesarBloqueos>();
            // The locks live in the folder of the accounting connection's Data Source.
            m_bloqueos->Inicializar(os::FolderOf(m_ctx.den->conContabilidad.Property(QStringLiteral("Data Source"))));
        });
    }
    // The settings key built from title, user and language is used by every later read and write
    // of settings.
    m_ajustes = AjustesUsuario {m_ctx.appTitle, info.Usuario, info.idioma};
    for (const QString& nombre : ReglasCargaPrincipal::MenusDeConsolidacion())
        m_menus.SetVisible(nombre, constante.ConsolidacionVisible());
    m_menus.SetEnabled(QStringLiteral("mnuArchivoEliminar"), false);
    m_menus.SetEnabled(QStringLiteral("mnuArchivoPropiedades"), false);
    mblnCargado = false;
    // Each edition rule sets a caption and a visibility, and each only when the rule carries that
    // value.
    for (const ReglasCargaPrincipal::CambioMenu& cambio : ReglasCargaPrincipal::MenusDeEdicion(constante.Aplicacion())) {
        if (cambio.caption)
            m_menus.SetCaption(cambio.nombre, *cambio.caption);
        if (cambio.visible)
            m_menus.SetVisible(cambio.nombre, *cambio.visible);
    }
    IntentarPaso([&] { msgPrincipal->SetColumnCount(0); });
    PuntoControlCarga();

    // The model comes before the placement, and the placement before the tree: LlenarArbol fills
    // from the model, and AjustarAnchoArbol uses the first-run flag set by RestaurarColocacion.
    CargarModelo();
    RestaurarColocacion();
    LlenarArbol();
    mblnCargado = true;
    msgPrincipal->hide();
    picConta->hide();
    if (QTreeWidgetItem* raiz = tvTreeView->Seleccionado())
        SetTextoPanel(1, ArbolNodos::Texto(raiz));
    // Runs after the tree fill, so the absent add-ins' menus and New entries are hidden as well as
    // their branches.
    QuitarComplementosAusentes();

    m_estado.mblnFiltrado = false;
    m_estado.mlngIDNodo = 1;
    // The list comes last, so the tree built above raises no node click.
    CrearLista();
    ui::Current().setMousePointer(ui::vbDefault);
}

// The agenda works on the parish connection, so it exists once the load has
// the data environment. It is made when first asked for: most sessions
// never show it, and its calendar is one of the window's dearest controls.
PanelAgenda* frmPrincipal::Agenda()
{
    // Null before the load has started or without a data environment; otherwise the existing
    // panel.
    if (m_agenda || !mblnCargaIniciada || !m_ctx.den)
        return m_agenda;
    m_agenda = new PanelAgenda(m_ctx.den->conLocal, EstadoAgenda {m_estado.mstrMes, m_estado.mblnRefresh},
                               m_ctx.appTitle);
    ascrAgenda->setWidgetResizable(true);
    ascrAgenda->setWidget(m_agenda);
    return m_agenda;
}

PVAPI::IControlInforme& frmPrincipal::crptInformes()
{
    // Created on first use with the window as its parent, and kept for the window's life.
    if (!m_crptInformes)
        m_crptInformes = std::make_unique<report::ControlInforme>(this);
    return *m_crptInformes;
}

// The list works on the window's members and connections, so it exists once
// the load has made them; its events are connected only then, so that the
// tree built by the load raises no node click.
void frmPrincipal::CrearLista()
{
    // Without a data environment or configuration no list is created, and m_lista stays null.
    if (!m_ctx.den || !m_ctx.gobjInfoConfig)
        return;
    m_ventanaLista = std::make_unique<VentanaListaPrincipal>(*this, m_ctx.gobjContabilidad);
    m_lista = std::make_unique<cListaPrincipal>(m_estado, *m_ventanaLista, m_comandos);
    // Registered after RegistrarComandos, so the list's commands replace the earlier entries of
    // the same names.
    RegistrarComandosLista(m_comandos, *m_lista);
    ConectarArbol();
    ConectarLista();
}

void frmPrincipal::ConectarArbol()
{
    const auto nodoDe = [](QTreeWidgetItem* item) {
        return NodoArbol{ArbolNodos::Clave(item), ArbolNodos::Texto(item)};
    };
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this, nodoDe](QTreeWidgetItem* item) {
        Manejar("tvTreeView_NodeClick", [&] { m_lista->tvTreeView_NodeClick(nodoDe(item)); });
    });
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this, [this, nodoDe](QTreeWidgetItem* item) {
        // A click also changes the current item; only changes made by a key press are forwarded,
        // so a click is not handled twice.
        if (!m_teclaEnArbol || !item)
            return;
        Manejar("tvTreeView_NodeClick", [&] { m_lista->tvTreeView_NodeClick(nodoDe(item)); });
    });
    // The heading follows the tree's selection: a collapse that hides the
    // selected node selects the collapsed one, whose list then shows under
    // its heading. Collapsing another branch leaves the list and its
    // heading as they are.
    connect(tvTreeView, &QTreeWidget::itemCollapsed, this, [this, nodoDe](QTreeWidgetItem* item) {
        QTreeWidgetItem* seleccionado = tvTreeView->currentItem();
        QTreeWidgetItem* ancestro = seleccionado;
        // Walks up from the selection to find whether the collapsed item contains it.
        while (ancestro && ancestro != item)
            ancestro = ancestro->parent();
        // A branch that does not contain the selection collapses without touching the list.
        if (!ancestro)
            return;
        if (seleccionado != item)
            tvTreeView->setCurrentItem(item);
        Manejar("tvTreeView_Collapse", [&] { m_lista->tvTreeView_Collapse(nodoDe(item)); });
    });
    // The tree itself receives the keys and its viewport the mouse presses, so both need the
    // filter.
    tvTreeView->installEventFilter(this);
    tvTreeView->viewport()->installEventFilter(this);
}

void frmPrincipal::ConectarLista()
{
    // Each list event goes to the controller under its own procedure name for error reports.
    connect(msgPrincipal, &widgets::NvList::RowSelected, this, [this] {
        Manejar("msgPrincipal_RowSelected", [&] { m_lista->msgPrincipal_RowSelected(); });
    });
    connect(msgPrincipal, &widgets::NvList::DblClick, this, [this] {
        Manejar("msgPrincipal_DblClick", [&] { m_lista->msgPrincipal_DblClick(); });
    });
    // Enter in a filter cell filters, as the toolbar's button does.
    connect(msgPrincipal, &widgets::NvList::FilterEntered, this,
            [this] { EjecutarComando("tbPrincipal_ButtonClick", QStringLiteral("Filtro")); });
    connect(msgPrincipal, &widgets::NvList::MouseUp, this, [this](int boton, int shift, int x, int y) {
        Manejar("msgPrincipal_MouseUp",
                       [&] { m_lista->msgPrincipal_MouseUp(boton, shift, x, y); });
    });
}

void frmPrincipal::CargarModelo()
{
    if (!m_ctx.den) {
        // Without a data environment, error 91 is raised and reported at once through the
        // checkpoint, and nothing is loaded.
        IntentarPaso([] { throw vb::VbError(91, QStringLiteral("Variable de objeto no establecida")); });
        PuntoControlCarga();
        return;
    }
    CargaModeloNodos carga(m_ctx.den->conLocal, m_ajustes, m_estado.consolidacionVisible,
                           [this] { PuntoControlCarga(); });
    carga.Cargar(m_estado.gcolNodo, m_estado.gcolRegistroDB);
    // The queries are adjusted to this workstation after every model load, including the reload
    // after a restore.
    AjustarConsultasAlPuesto();
}

// `Nodo` holds what the last workstation to change company or currency
// stored; the lists here follow this user's own.
void frmPrincipal::AjustarConsultasAlPuesto()
{
    // Uses the selected company and two currency flags, one from the accounting configuration and
    // one from the program's configuration.
    ConsultasNodo::AjustarAlPuesto(m_estado.gcolNodo, m_estado.mlngCodEmpresaSeleccionada,
                                   m_estado.mobjConfigContab.TrabajarConPesetas(),
                                   m_ctx.gobjInfoConfig->TrabajarConPesetas);
}

void frmPrincipal::RestaurarColocacion()
{
    const ColocacionVentana c = LeerColocacion(m_ajustes);
    m_estado.gintNRegMax = c.nRegMax;
    // SeparadorElegido derives the splitter position from the saved value.
    m_splitterLeft = DisposicionPrincipal::SeparadorElegido(c.splitter);
    // On the first run AjustarAnchoArbol widens the tree pane once.
    m_ajustarArbol = c.primeraVez;
    // The saved size and position are in twips and are converted before being applied.
    resize(PxX(c.ancho), PxY(c.alto));
    move(PxX(c.izquierda), PxY(c.arriba));
}

void frmPrincipal::LlenarArbol()
{
    cIPrincipal& principal = mobjPrincipal();
    // The image lists are filled before the nodes, since the nodes and the toolbar buttons draw
    // their pictures from them.
    principal.FillImlBotonera(imlBotonera, *tbPrincipal);
    principal.fillImlTreeView(imlTvTreeView);
    LlenarNodosArbol();
    AjustarAnchoArbol();
}

// At the first start the tree pane shows whole the captions down to the
// record lists (root, add-in, section, list: level 3), within half the
// window; the old default stays the least width.
void frmPrincipal::AjustarAnchoArbol()
{
    if (!m_ajustarArbol)
        return;
    m_ajustarArbol = false;
    // Example: the captions need 260 px in an 800 px window, so min(260, 400) = 260 px is
    // converted to twips. max only ever widens the pane.
    const int ancho = std::min(tvTreeView->AnchoHastaNivel(3), width() / 2);
    m_splitterLeft = std::max(m_splitterLeft, double(TwX(ancho)));
}

// The tree's nodes from the node model, without the branches of absent
// add-ins. Every picture the window shows is read then (at its load and
// after a restore): the picture database is closed.
void frmPrincipal::LlenarNodosArbol()
{
    IntentarPaso([&] { mobjPrincipal().fillTvPrincipal(*tvTreeView, imlTitle); });
    mobjPrincipal().CerrarImagenes();
    // Branches of add-ins the configuration marks as absent are removed by key after the fill.
    for (const QString& rama : ReglasCargaPrincipal::RamasAusentes(*m_ctx.gobjInfoConfig))
        cIPrincipal::EliminarNodo(*tvTreeView, rama);
}

void frmPrincipal::QuitarComplementosAusentes()
{
    const ReglasCargaPrincipal::EntradasAusentes ausentes =
        ReglasCargaPrincipal::EntradasDeAusentes(*m_ctx.gobjInfoConfig);
    for (const QString& nombre : ausentes.menus)
        m_menus.SetVisible(nombre, false);
    // Entries of the New drop-down are hidden by index; a failure for one index is contained by
    // IntentarPaso.
    for (int entrada : ausentes.desplegable)
        IntentarPaso([&] { tbPrincipal->Entrada(1, entrada)->setVisible(false); });
}

// ---------------------------------------------------------------- activation and unload

void frmPrincipal::Form_Activate()
{
    // A pending refresh flag skips this resize once and is consumed.
    if (m_estado.mblnRefresh)
        m_estado.mblnRefresh = false;
    else
        Form_Resize();
    // Each activation renews the lock on the selected company when accounting is present.
    if (m_ctx.gobjInfoConfig->ContabilidadDLL && m_estado.mlngCodEmpresaSeleccionada != 0)
        IntentarPaso([&] { BloquearEmpresa(); });
    ui::Current().setMousePointer(ui::vbDefault);
    tvTreeView->setFocus();
    vb::Err().Clear();
}

// The selection stands whether the lock is granted or not: the lock only
// tells other workstations that the company is in use.
void frmPrincipal::BloquearEmpresa()
{
    if (!m_bloqueos)
        return;
    // Earlier locks are released first, so that only the current company stays locked.
    m_bloqueos->LiberarBloqueos();
    const QString id = QString::number(m_estado.mlngCodEmpresaSeleccionada);
    PVAPI::cProcesarBloqueos::Argumentos bloqueo;
    bloqueo.strTabla = QStringLiteral("Empresa");
    bloqueo.conBD = &m_ctx.den->conContabilidad;
    bloqueo.strRegistro = id;
    bloqueo.blnBloqueoParcialRegistro = true;
    // The lock is made only when the existence query finds the company's row.
    bloqueo.blnComprobarExisteRegistro = true;
    bloqueo.strSQLExisteRegistro = EmpresaStore::ConsultaExiste(m_estado.mlngCodEmpresaSeleccionada);
    m_bloqueos->DefinirBloqueo(bloqueo);
    m_bloqueos->lngEfectuarBloqueos();
}

void frmPrincipal::Form_QueryUnload()
{
    // Clears the minimized flag and sets maximized ahead of the unload, which saves the window
    // state only when it is not minimized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QList<QPair<QString, int>> frmPrincipal::AnchosColumnasLista() const
{
    // Keys and widths follow column order, with the widths as the list reports them.
    QList<QPair<QString, int>> anchos;
    for (int i = 0; i < msgPrincipal->ColumnCount(); ++i)
        anchos.append({msgPrincipal->ColumnKey(i), msgPrincipal->ColumnWidth(i)});
    return anchos;
}

void frmPrincipal::Form_Unload()
{
    // Guards against a second unload; m_descargado also stops Form_Activate and closeEvent from
    // acting afterwards.
    if (m_descargado)
        return;
    m_descargado = true;
    PVAPI::cInfoConfiguracion& info = *m_ctx.gobjInfoConfig;

    vb::Err().Clear();
    // The widths are saved only while the list is on screen, into the field collection of the
    // selected node.
    if (msgPrincipal->isVisible()) {
        IntentarPaso([&] {
            const QTreeWidgetItem* seleccionado = tvTreeView->Seleccionado();
            // With no selected node, error 91 is raised and then reported below under Form_Unload.
            if (!seleccionado)
                throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
            const auto& nodo =
                m_estado.gcolNodo.Item(ClaveColeccion(IdDeClaveArbol(ArbolNodos::Clave(seleccionado))));
            // Fields are keyed by a blank plus the column key, e.g. column "Nombre" updates field
            // " Nombre"; each width is narrowed to qint16.
            for (const auto& [clave, ancho] : AnchosColumnasLista())
                nodo->colCampo().Item(QLatin1Char(' ') + clave)->SetAncho(qint16(ancho));
        });
    }
    if (vb::Err().Number != 0) {
        ui::ReportError(QStringLiteral("Form_Unload"), QString::fromUtf8(kModulo), QString::fromUtf8(kProyecto));
        vb::Err().Clear();
    }

    {
        // The widths, the placement and the tree state reach the settings
        // file in one write; a write that fails asks "Reintentar"/"Cancelar"
        // naming the file, instead of losing the user's layout unsaid.
        const LoteAjustes lote;
        IntentarPaso([&] { GuardarAnchos(m_ajustes, m_estado.gcolNodo); });
        if (!(windowState() & Qt::WindowMinimized))
            IntentarPaso([&] { GuardarEstadoVentana(); });
        // A file found damaged takes nothing more (the user was told so):
        // the refusal would only tell it again on the way out.
        if (m_ctx.den && m_ctx.den->conLocal.isOpen()
            && !db::DamagedDatabases::Contains(db::DamagedDatabases::Key(FicheroDeConexion(m_ctx.den->conLocal))))
            GuardarConfigTvPrincipal(*tvTreeView, m_ctx.den->conLocal, m_ajustes);
    }

    // The other windows go first: they may still use the connections.
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana != this && ventana->isWindow() && ventana->isVisible() && ventana->windowType() != Qt::Popup)
            ventana->close();
    }
    if (m_ctx.den) {
        // Only open connections are closed, each under its own IntentarPaso, so one failure does
        // not skip the rest.
        for (db::Connection* con : {&m_ctx.den->conLocal, &m_ctx.den->conInformes, &m_ctx.den->conContabilidad}) {
            if (con->isOpen())
                IntentarPaso([&] { con->Close(); });
        }
    }

    // The cIPrincipal goes before the App's shared objects are released.
    m_principal.reset();
    if (m_ctx.liberarObjetos)
        IntentarPaso([&] { m_ctx.liberarObjetos(); });
    // Remaining locks are released and the processor is destroyed last.
    if (info.ContabilidadDLL && m_bloqueos) {
        IntentarPaso([&] { m_bloqueos->LiberarBloqueos(); });
        m_bloqueos.reset();
    }
    vb::Err().Clear();
}

void frmPrincipal::GuardarEstadoVentana()
{
    EstadoGuardado estado;
    estado.izquierda = TwX(x());
    estado.arriba = TwY(y());
    estado.ancho = TwX(width());
    estado.alto = TwY(height());
    // The splitter is saved truncated to whole twips.
    estado.splitter = int(m_splitterLeft);
    estado.nRegMax = m_estado.gintNRegMax;
    for (int i = 1; i <= tvTreeView->Count(); ++i) {
        // Stops at the first node whose text marks a company.
        if (NodoEmpresa::Es(ArbolNodos::Texto(tvTreeView->Nodo(i)))) {
            estado.hayNodoEmpresa = true;
            break;
        }
    }
    estado.empresaSeleccionada = m_estado.mlngCodEmpresaSeleccionada;
    estado.vodidazazEnPesetas = m_ctx.gobjInfoConfig->TrabajarConPesetas;
    estado.contabilidadEnPesetas = m_estado.mobjConfigContab.TrabajarConPesetas();
    // Written with the same settings key built at load.
    GuardarEstado(m_ajustes, estado);
}
