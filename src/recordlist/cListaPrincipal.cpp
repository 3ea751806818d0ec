/*
 * Drives the main window's record list: tree clicks, list and toolbar events, paging, filtering
 * and reloads, all kept in step through EstadoPrincipal's selected-node fields, the per-path
 * paging records in gcolRegistroDB, and the active filter held in m_filtro. A node click sets the
 * panels, node fields and menus, then reloads through mnuVerActualizarLista_Click. That reload
 * either reruns the filter or shows the node's page through MostrarPagina and MostrarPaginaEn,
 * which hand the drawing to PaginaLista. A change observer on both databases triggers the same
 * reload when the shown node's query names a changed table. Nodes under "Contabilidad" read
 * through the accounting connection, and all others through the local one.
 */
#include "recordlist/cListaPrincipal.h"

#include "core/CcNodos.h"
#include "core/EstadoPrincipal.h"
#include "core/RegistroComandos.h"
#include "core/denDuzediv.h"
#include "navigation/ClavesNodo.h"
#include "core/IntentarPaso.h"
#include "core/cNodo.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/NvList.h"
#include "stores/ConsultaPaginada.h"
#include "recordlist/FiltroLista.h"
#include "recordlist/GruposNodo.h"
#include "recordlist/MenuContextual.h"
#include "recordlist/PaginacionLista.h"
#include "stores/MensajeStore.h"
#include "stores/ObservadorCambios.h"
#include "stores/SentenciaLista.h"

#include <optional>

namespace {

// This is the second-level parent name that sends a node to conContabilidad in ConexionDe.
const QString kContabilidad = QStringLiteral("Contabilidad");

// There is one text per column, in column order and untrimmed, so that PonerTextosFiltro can put
// each back by the same index.
QStringList TextosFiltro(const widgets::NvList& lista)
{
    QStringList textos;
    for (int i = 0; i < lista.ColumnCount(); ++i)
        textos << lista.FilterText(i);
    return textos;
}

// Laying the columns out again empties the filter cells: the texts go back.
void PonerTextosFiltro(widgets::NvList& lista, const QStringList& textos)
{
    // Bounded by both counts: when the new layout has fewer columns the extra texts are dropped,
    // and with more columns the extra cells stay empty.
    for (int k = 0; k < textos.size() && k < lista.ColumnCount(); ++k)
        lista.SetFilterText(k, textos.at(k));
}

// The node id of a tree key ("c12"), as the 16-bit number the old code held.
qint16 IdDeClave(const QString& clave)
{
    return vb::CInt(double(IdDeClaveArbol(clave)));
}

} // namespace

// The observer gets two callbacks: MuestraTablas decides whether changed tables concern the shown
// list, and the second runs the reload wrapped in ui::RunHandler under the handler's name. With no
// den, nothing is observed.
cListaPrincipal::cListaPrincipal(EstadoPrincipal& datos, IVentanaLista& ventana, RegistroComandos& comandos)
    : m_datos(datos), m_ventana(ventana), m_comandos(comandos), m_pagina(m_datos, ventana)
{
    m_observador = std::make_unique<ObservadorCambios>(
        [this](const db::Connection& con, const QStringList& tablas) { return MuestraTablas(con, tablas); },
        [this] {
            ui::RunHandler("mnuVerActualizarLista_Click()", "frmPrincipal", "NorviaParvanta2000",
                           [this] { mnuVerActualizarLista_Click(); });
        });
    if (m_datos.den) {
        m_observador->Observar(m_datos.den->conLocal);
        m_observador->Observar(m_datos.den->conContabilidad);
    }
}

cListaPrincipal::~cListaPrincipal() = default;

// The shown node's query reads one of the tables, on that node's database.
bool cListaPrincipal::MuestraTablas(const db::Connection& con, const QStringList& tablas) const
{
    const qint32 id = m_datos.mlngIDNodo;
    // An id of 0 means no node is shown. Checking Contiene first keeps NodoPorId from being asked
    // for a key the collection lacks.
    if (id == 0 || !m_datos.gcolNodo.Contiene(ClaveColeccion(id)))
        return false;
    const cNodo& nodo = *NodoPorId(id);
    // The connections are compared by address, so the same table name changing on the other
    // database does not count.
    return &ConexionDe(nodo) == &con && ObservadorCambios::ConsultaNombra(nodo.SQLSelect(), tablas);
}

// --- Record list page ------------------------------------------------------

void cListaPrincipal::configGridPrincipal(widgets::NvList& msgPrincipal, const cNodo& objNodo)
{
    m_pagina.configGridPrincipal(msgPrincipal, objNodo);
}

void cListaPrincipal::fillGrid(widgets::NvList& msgPrincipal, qint32 lngLimInferior, qint32 lngTamano,
                               ConsultaPaginada& recRecordset, const cNodo& objNodo)
{
    m_pagina.fillGrid(msgPrincipal, lngLimInferior, lngTamano, recRecordset, objNodo);
}

// --- Node selection ----------------------------------------------------------

void cListaPrincipal::tvTreeView_NodeClick(const NodoArbol& node)
{
    // Each step below runs in its own IntentarPaso, in this order. Steps that need the node go
    // through conNodo, which throws error 91 when no node was found for the id.
    ui::HourglassGuard espera;
    qint16 id = 0;
    // If the key cannot be read, id stays 0.
    IntentarPaso([&] { id = IdDeClave(node.clave); });
    AplicarPaneles(node.texto);

    std::shared_ptr<cNodo> nodo;
    IntentarPaso([&] { nodo = NodoPorId(id); });
    const auto conNodo = [&](const std::function<void(cNodo&)>& accion) {
        IntentarPaso([&] {
            if (!nodo)
                throw vb::VbError(91, QStringLiteral("Variable de tipo Object o de bloque With no establecida"));
            accion(*nodo);
        });
    };
    // gStrSelItem is the kind key that PaginaLista passes to FormatoCeldas when formatting this
    // node's cells.
    conNodo([&](cNodo& n) { m_datos.gStrSelItem = n.Descripcion(); });
    conNodo([&](cNodo& n) { m_datos.gcolRegistroDB.Item(n.Path())->SetPosInicial(1); });

    IntentarPaso([&] {
        // The widths go to mintNodoAnterior, the node that KeyDown or MouseDown recorded as
        // selected, and this happens before the node fields below switch to the new node.
        if (m_ventana.PanelVisible(PanelPrincipal::msgPrincipal) && m_ventana.msgPrincipal().ColumnCount() > 0)
            GuardarAnchos(*NodoPorId(m_datos.mintNodoAnterior), true);
    });
    IntentarPaso([&] { m_ventana.MostrarTituloNodo(); });

    conNodo([&](cNodo& n) {
        m_datos.mstrNombreNodo = n.Nombre();
        m_datos.mTipoNodo = CcNodos().Tipo(n.Nombre());
    });
    conNodo([&](cNodo& n) { m_datos.mstrPathNodo = n.Path(); });
    // This is set outside conNodo, so mlngIDNodo takes the new id even when the node lookup
    // failed.
    m_datos.mlngIDNodo = id;
    conNodo([&](cNodo& n) { m_datos.mstrDescripcionNodo = n.Descripcion(); });
    // If the node was not found, mstrNombreNodo still holds the previous name, and so does this
    // copy.
    m_datos.gStrTextItem = m_datos.mstrNombreNodo;

    // The menu states depend on the name and id just set.
    ActualizarMenusArchivo(id);
    // The click ends the filter: the texts it ran with go with it, or the
    // cells would show a filter that no longer applies.
    if (m_datos.mblnFiltrado)
        IntentarPaso([&] { VaciarFiltro(); });
    // The flag is cleared even if emptying the cells failed, so the reload below shows the node's
    // own query and not m_filtro.
    m_datos.mblnFiltrado = false;
    // The paging record of the new path is reset again here; a blank path skips this.
    IntentarPaso([&] {
        if (!vb::Trim(m_datos.mstrPathNodo).isEmpty())
            m_datos.gcolRegistroDB.Item(m_datos.mstrPathNodo)->SetPosInicial(1);
    });
    // The reload reads mlngIDNodo, mstrPathNodo and mblnFiltrado, so it must come after all of
    // them are set.
    IntentarPaso([&] { mnuVerActualizarLista_Click(); });

    IntentarPaso([&] { m_ventana.EnfocarArbol(); });
    IntentarPaso([&] { m_ventana.SetTextoPanel(1, m_ventana.NodoSeleccionado().texto); });
}

void cListaPrincipal::QuitarRango()
{
    // This clears the page range that fillGrid writes into panel 2.
    m_ventana.SetTextoPanel(2, QStringLiteral(" "));
}

void cListaPrincipal::VaciarFiltro()
{
    widgets::NvList& lista = m_ventana.msgPrincipal();
    for (int i = 0; i < lista.ColumnCount(); ++i)
        lista.SetFilterText(i, QString());
}

void cListaPrincipal::tvTreeView_Collapse(const NodoArbol& node)
{
    // Collapsing a node acts as a click on it, including the reload.
    tvTreeView_NodeClick(node);
}

void cListaPrincipal::tvTreeView_KeyDown(int, int)
{
    // The id of the node selected now is kept as mintNodoAnterior, and NodeClick saves the list's
    // widths into that node.
    const NodoArbol seleccionado = m_ventana.NodoSeleccionado();
    if (seleccionado.Valido())
        m_datos.mintNodoAnterior = IdDeClave(seleccionado.clave);
}

void cListaPrincipal::tvTreeView_MouseDown(int, int, int, int)
{
    tvTreeView_KeyDown(0, 0);
}

void cListaPrincipal::AplicarPaneles(const QString& caption)
{
    // PanelesTrasClic decides every panel from the caption and from whether a company is selected.
    const PanelesNodo p = PanelesTrasClic(caption, m_datos.mlngCodEmpresaSeleccionada != 0);
    IntentarPaso([&] { m_ventana.SetPanelVisible(PanelPrincipal::msgPrincipal, p.msgPrincipal); });
    IntentarPaso([&] { m_ventana.SetPanelVisible(PanelPrincipal::trvConta, p.trvConta); });
    IntentarPaso([&] {
        // When the message pane is placed, its three info labels are cleared, so no earlier
        // message shows.
        m_ventana.ColocarPanelMensaje(p.picMensaje);
        if (p.picMensaje)
            for (int i = 0; i < 3; ++i)
                m_ventana.SetInfoMensaje(i, QString());
    });
    IntentarPaso([&] { m_ventana.SetPanelVisible(PanelPrincipal::picConta, p.picConta); });
    IntentarPaso([&] {
        if (p.ascrAgenda)
            m_ventana.MostrarAgenda();
        else
            m_ventana.SetPanelVisible(PanelPrincipal::ascrAgenda, false);
    });
}

// The widths the user gave the list's columns go into the node's columns,
// matched by column key. The node click passes over a column it cannot
// match; the mouse-up does not.
void cListaPrincipal::GuardarAnchos(cNodo& nodo, bool pasarFallos)
{
    // A node without columns has nothing to receive widths.
    if (nodo.colCampo().Count() == 0)
        return;
    widgets::NvList& lista = m_ventana.msgPrincipal();
    for (int k = 0; k < lista.ColumnCount(); ++k) {
        const auto guardar = [&] {
            nodo.colCampo().Item(ClaveColeccion(lista.ColumnKey(k).toLongLong()))->SetAncho(lista.ColumnWidth(k));
        };
        // With pasarFallos, each column fails on its own and the rest are still saved. Without it,
        // the first unmatched key throws out of the caller.
        if (pasarFallos)
            IntentarPaso(guardar);
        else
            guardar();
    }
}

void cListaPrincipal::ActualizarMenusArchivo(qint16 idNodo)
{
    IntentarPaso([&] {
        // Nodes without records lose delete and properties, and their range text is cleared.
        if (GruposNodo::EsSinRegistros(m_datos.mstrNombreNodo)) {
            m_ventana.SetMenuEnabled(QStringLiteral("mnuArchivoEliminar"), false);
            m_ventana.SetMenuEnabled(QStringLiteral("mnuArchivoPropiedades"), false);
            QuitarRango();
        } else {
            m_ventana.SetMenuEnabled(QStringLiteral("mnuArchivoEliminar"), true);
            // "Recibos por caja" has no properties dialog.
            m_ventana.SetMenuEnabled(QStringLiteral("mnuArchivoPropiedades"), idNodo != 13);
        }
    });
    // This runs as a separate step from the one above, so a failure there does not stop it.
    IntentarPaso([&] {
        // "Tipos de Vodidazaz" prints instead.
        m_ventana.SetMenuVisible(QStringLiteral("mnuSecundarioImprimir"), idNodo == 9);
        m_ventana.SetMenuVisible(QStringLiteral("mnuSecundarioPropiedades"), idNodo != 9);
    });
}

void cListaPrincipal::MostrarInfoMensaje()
{
    widgets::NvList& lista = m_ventana.msgPrincipal();
    // The row key is the message id. No current row gives an empty key, which leaves the labels as
    // they are.
    const QString clave = lista.RowKey(lista.CurrentRow());
    if (clave.isEmpty())
        return;
    // A message deleted meanwhile shows as empty labels.
    const InfoMensaje info = MensajeStore(m_datos.den->conLocal).Info(clave.toLongLong()).value_or(InfoMensaje());
    m_ventana.SetInfoMensaje(0, info.Remitente);
    m_ventana.SetInfoMensaje(1, info.Destinatario);
    m_ventana.SetInfoMensaje(2, info.Descripcion);
}

// --- List reload -------------------------------------------------------------

// A message list shows the current message in its detail pane; a reload
// empties the list, so the message shown before becomes current again when
// the page still has it, and the pane shows it as stored now (empty labels
// when the page has it no more).
QString cListaPrincipal::MensajeMostrado() const
{
    // Other lists give an empty key.
    if (!GruposNodo::EsBandeja(m_datos.mstrNombreNodo))
        return {};
    const widgets::NvList& lista = m_ventana.msgPrincipal();
    const int fila = lista.CurrentRow();
    return fila < 0 ? QString() : lista.RowKey(fila);
}

void cListaPrincipal::VolverAMensaje(const QString& clave)
{
    if (!GruposNodo::EsBandeja(m_datos.mstrNombreNodo))
        return;
    widgets::NvList& lista = m_ventana.msgPrincipal();
    int fila = -1;
    // The loop stops at the first row whose key matches. An empty key matches nothing.
    for (int i = 0; i < lista.RowCount() && fila < 0 && !clave.isEmpty(); ++i) {
        if (lista.RowKey(i) == clave)
            fila = i;
    }
    // -1 leaves the list with no current row.
    lista.SetCurrentRow(fila);
    if (fila >= 0) {
        MostrarInfoMensaje();
        return;
    }
    for (int i = 0; i < 3; ++i)
        m_ventana.SetInfoMensaje(i, QString());
}

void cListaPrincipal::mnuVerActualizarLista_Click()
{
    m_observador->Hecho();
    ui::HourglassGuard espera;
    // The key is taken before the reload empties the list.
    const QString mensaje = MensajeMostrado();
    // While a filter is in force, the reload reruns it, keeping its page when it is unchanged, and
    // the node's own query is not read.
    if (m_datos.mblnFiltrado) {
        FiltrarInformando(true);
        VolverAMensaje(mensaje);
        return;
    }
    if (m_datos.mlngIDNodo == 0)
        return;
    const std::shared_ptr<cNodo> nodo = NodoPorId(m_datos.mlngIDNodo);
    // The status bar's range is the list's: a node that shows none (a
    // folder such as "Mensajería", a structure tree) leaves none of the
    // list shown before.
    if (!m_ventana.PanelVisible(PanelPrincipal::msgPrincipal) || vb::Trim(nodo->SQLSelect()).isEmpty())
        QuitarRango();
    if (m_ventana.PanelVisible(PanelPrincipal::msgPrincipal)) {
        MostrarPagina(m_ventana.msgPrincipal(), *nodo);
        VolverAMensaje(mensaje);
    } else if (m_ventana.PanelVisible(PanelPrincipal::trvConta)) {
        // The structure tree is loaded by the type of the selected tree text; 0 means there is no
        // tree for it.
        const int tipo = GruposNodo::TipoEstructura(m_ventana.NodoSeleccionado().texto);
        if (tipo != 0)
            m_ventana.CargarArbol(qint16(tipo));
    }
}

void cListaPrincipal::MostrarPagina(widgets::NvList& lista, const cNodo& nodo)
{
    // A node with no query gets its columns and no rows.
    if (vb::Trim(nodo.SQLSelect()).isEmpty()) {
        configGridPrincipal(lista, nodo);
        return;
    }
    // Each ConsultaPaginada built here, in Paginar and in Filtrar, is given the same &m_bordes.
    ConsultaPaginada consulta(ConexionDe(nodo), nodo.SQLSelect(), {}, &m_bordes);
    cPropiedadesNodo& registro = *m_datos.gcolRegistroDB.Item(m_datos.mstrPathNodo);
    // posicion is in-out: MostrarPaginaEn may move it back, and the moved start is stored so that
    // the next page move starts from there.
    qint32 posicion = registro.PosInicial();
    MostrarPaginaEn(lista, nodo, consulta, posicion);
    registro.SetPosInicial(posicion);
}

// The page of `consulta` from `posInicial`, the columns laid out first.
// Rows deleted since the page was shown may leave its start past the end:
// the last page is shown instead of an empty list. The page read here is
// the one fillGrid shows, read once.
void cListaPrincipal::MostrarPaginaEn(widgets::NvList& lista, const cNodo& nodo, ConsultaPaginada& consulta,
                                      qint32& posInicial)
{
    // Only the check below uses tamano. fillGrid receives gintNRegMax itself and applies the same
    // default for 0.
    const qint32 tamano = m_datos.gintNRegMax == 0 ? PaginaLista::kTamanoPorDefecto : m_datos.gintNRegMax;
    if (posInicial > 1 && consulta.LeerPagina(posInicial, tamano).RecordCount() == 0) {
        const long total = consulta.RecordCount();
        // With 95 rows, a page size of 20 and a start of 101 that reads nothing, the start becomes
        // max(1, 95-20+1) = 76, showing 76 to 95. With no rows it becomes 1, and fillGrid shows
        // "No hay registros". A start of 1 is never checked.
        posInicial = total > 0 ? qMax<qint32>(1, qint32(total - tamano + 1)) : 1;
    }
    configGridPrincipal(lista, nodo);
    fillGrid(lista, posInicial, m_datos.gintNRegMax, consulta, nodo);
}

// --- Events of the record list ----------------------------------------------

void cListaPrincipal::msgPrincipal_RowSelected()
{
    // Only message lists have a detail pane to fill.
    if (GruposNodo::EsBandeja(m_datos.mstrNombreNodo))
        MostrarInfoMensaje();
}

void cListaPrincipal::msgPrincipal_DblClick()
{
    const CcNodos n;
    // Receipts print, accounts and subaccounts open the structure properties, and any other node
    // opens the file properties.
    if (m_datos.mstrNombreNodo == n.RECIBOS())
        m_comandos.Ejecutar(QStringLiteral("mnuSecundarioImprimir"));
    else if (m_datos.mstrNombreNodo == n.CUENTAS() || m_datos.mstrNombreNodo == n.SUBCUENTAS())
        m_comandos.Ejecutar(QStringLiteral("mnuEstructuraPropiedades"));
    else
        m_comandos.Ejecutar(QStringLiteral("mnuArchivoPropiedades"));
}

void cListaPrincipal::msgPrincipal_MouseUp(int button, int, int, int)
{
    // Top-level folders and an empty name (no node) get neither a width save nor menu changes.
    static const QStringList sinMenu = {QStringLiteral("Gestión"), QStringLiteral("Duzediv"),
                                        QStringLiteral("Mantenimiento"), QStringLiteral("Contabilidad"), QString()};
    if (sinMenu.contains(m_datos.mstrNombreNodo))
        return;
    // This uses the tree's selected node and not mlngIDNodo. Passing false lets an unmatched
    // column throw before any menu is touched.
    if (const std::shared_ptr<cNodo> nodo = NodoSeleccionadoArbol())
        GuardarAnchos(*nodo, false);
    // This is reset on every mouse-up, whatever the button, and PlanSolicitudes lists its changes
    // against this base.
    m_ventana.SetMenuVisible(QStringLiteral("mnuSolicitudesImprimir"), true);
    m_ventana.SetMenuVisible(QStringLiteral("mnuSolicitudesMatrimonioImprimir"), false);
    if (button == 2)
        MostrarMenuContextual();
}

void cListaPrincipal::MostrarMenuContextual()
{
    // mstrDescripcionNodo is the kind key the plan's builders read.
    const PlanMenu plan = MenuContextual::Plan(m_datos.mstrNombreNodo, m_datos.mstrDescripcionNodo);
    if (plan.menu.isEmpty())
        return;
    // The void caption is set before the plan's changes, which are then applied in their list
    // order.
    if (plan.anulada)
        m_ventana.SetMenuCaption(QStringLiteral("mnuPartidasAnular"),
                                 CaptionAnular(*plan.anulada));
    for (const CambioMenu& c : plan.cambios) {
        switch (c.propiedad) {
        case CambioMenu::Propiedad::Visible: m_ventana.SetMenuVisible(c.nombre, c.activo); break;
        case CambioMenu::Propiedad::Habilitado: m_ventana.SetMenuEnabled(c.nombre, c.activo); break;
        case CambioMenu::Propiedad::Caption: m_ventana.SetMenuCaption(c.nombre, c.caption); break;
        }
    }
    m_ventana.PopupMenu(plan.menu);
    // After PopupMenu returns, New is given back the caption that PlanSecundario replaced.
    if (plan.restaurarNuevo)
        m_ventana.SetMenuCaption(QStringLiteral("mnuSecundarioNuevo"), QStringLiteral("&Nuevo"));
}

QString cListaPrincipal::CaptionAnular(LibroStore::Sacramento sacramento)
{
    widgets::NvList& lista = m_ventana.msgPrincipal();
    // The current row's key is the entry id.
    const QString clave = lista.RowKey(lista.CurrentRow());
    if (clave.isEmpty())
        return MenuContextual::CaptionAnular(false, false);
    // An entry deleted meanwhile has nothing to validate.
    const std::optional<bool> anulada = LibroStore(m_datos.den->conLocal).Anulada(sacramento, clave.toLongLong());
    return MenuContextual::CaptionAnular(anulada.has_value(), anulada.value_or(false));
}

// --- Toolbar -----------------------------------------------------------------

void cListaPrincipal::tbPrincipal_ButtonClick(const QString& key)
{
    // Keys that none of these match, and that are not paging keys, do nothing.
    if (key == u"Nuevo")
        m_comandos.Ejecutar(QStringLiteral("mnuArchivoNuevo"));
    else if (key == u"Propiedades")
        m_comandos.Ejecutar(QStringLiteral("mnuArchivoPropiedades"));
    else if (key == u"Eliminar")
        m_comandos.Ejecutar(QStringLiteral("mnuArchivoEliminar"));
    else if (key == u"Filtro")
        FiltrarNvList();
    else if (PaginacionLista::EsClavePaginacion(key))
        Paginar(key);
}

// Paging moves through the filtered result while a filter is in force, and
// through the node's own query otherwise.
void cListaPrincipal::Paginar(const QString& clave)
{
    // This works on the tree's selected node, and no valid selection means no paging.
    const std::shared_ptr<cNodo> nodo = NodoSeleccionadoArbol();
    if (!nodo || vb::Trim(nodo->SQLSelect()).isEmpty())
        return;
    // A node without columns has no paging record: nothing to move.
    if (!m_datos.gcolRegistroDB.Contiene(nodo->Path()))
        return;
    // An m_filtro left from another node does not count, so paging then follows the node's own
    // query.
    const bool filtrada = m_datos.mblnFiltrado && m_filtro && m_filtro->idNodo == m_datos.mlngIDNodo;
    ConsultaPaginada consulta(ConexionDe(*nodo), filtrada ? m_filtro->sentencia : nodo->SQLSelect(),
                              filtrada ? m_filtro->params : QList<db::Value>(), &m_bordes);
    cPropiedadesNodo& registro = *m_datos.gcolRegistroDB.Item(nodo->Path());
    // The start comes from the filter or from the node's record, and the result is written back to
    // the same place below.
    const qint32 desde = filtrada ? m_filtro->posInicial : registro.PosInicial();
    const qint32 n = m_datos.gintNRegMax;
    // The next page is read to learn whether it exists, and fillGrid shows
    // the rows read.
    const PaginacionLista::Resultado r = PaginacionLista::Mover(
        clave, desde, n, [&] { return consulta.RecordCount(); },
        [&](qint64 posicion) { return consulta.HayFila(long(posicion), n); });
    if (filtrada)
        m_filtro->posInicial = r.posInicial;
    else
        registro.SetPosInicial(r.posInicial);
    // When nothing is to be refilled, the position is still stored and the list stays as it is.
    if (!r.rellenar)
        return;
    widgets::NvList& lista = m_ventana.msgPrincipal();
    // configGridPrincipal lays the columns out again, so the typed texts are saved around it.
    const QStringList textos = TextosFiltro(lista);
    configGridPrincipal(lista, *nodo);
    fillGrid(lista, r.posInicial, n, consulta, *nodo);
    PonerTextosFiltro(lista, textos);
}

// --- Filter ------------------------------------------------------------------

void cListaPrincipal::FiltrarNvList()
{
    FiltrarInformando(false);
}

void cListaPrincipal::FiltrarInformando(bool mantenerPosicion)
{
    // Only std::runtime_error is caught and reported here; anything else leaves the handler.
    try {
        Filtrar(mantenerPosicion);
    } catch (const std::runtime_error&) {
        ui::ReportException(std::current_exception(), QStringLiteral("FiltrarNvList()"), QStringLiteral("frmPrincipal"),
                            m_datos.appTitle);
    }
}

// The filtered result is shown in pages of the node's size, like the node's
// own list, from its first page; the reload after a record command keeps
// the page shown while the filter is the same.
void cListaPrincipal::Filtrar(bool mantenerPosicion)
{
    const std::shared_ptr<cNodo> nodo = NodoPorId(m_datos.mlngIDNodo);
    QString sql = vb::Trim(nodo->SQLSelect());
    widgets::NvList& lista = m_ventana.msgPrincipal();
    if (!m_ventana.PanelVisible(PanelPrincipal::msgPrincipal) || sql.isEmpty())
        return;
    // EndFill runs before the filter texts are read.
    lista.EndFill();

    // The typed texts, as typed, go back into the cells once the columns
    // are laid out again.
    const QStringList textos = TextosFiltro(lista);
    // The fields' types and the first page read one state of the file under
    // one lock; none is held while a message is shown.
    std::optional<db::ReadTransaction> lectura;
    // The lock is held through the optional so that a rejection can release it early. Otherwise it
    // lasts until Filtrar returns, after the page is shown.
    lectura.emplace(ConexionDe(*nodo));

    QString condiciones;
    QList<db::Value> params;
    for (int i = 0; i < textos.size(); ++i) {
        FiltroLista::Columna columna;
        columna.texto = vb::Trim(textos.at(i));
        // A blank cell adds no condition.
        if (columna.texto.isEmpty())
            continue;
        columna.caption = vb::Trim(lista.ColumnCaption(i));
        // Column i is field i+1 of the node, since the collection is counted from 1.
        columna.fuente = vb::Trim(nodo->colCampo().Item(i + 1)->Descripcion());
        columna.tipo = ObtenerTipoCampo(columna.fuente);
        const FiltroLista::Condicion c =
            FiltroLista::CondicionColumna(columna, !m_datos.gobjInfoConfig->TrabajarConPesetas);
        // The first rejected column stops the filter: the lock is released, a beep and message
        // follow, and m_filtro and mblnFiltrado keep their previous values.
        if (c.clase == FiltroLista::Condicion::Clase::Rechazo) {
            lectura.reset();
            ui::Beep();
            ui::MsgBox(c.mensaje, c.estilo, m_datos.appTitle);
            return;
        }
        condiciones += c.texto;
        params += c.params;
    }
    condiciones = vb::Trim(condiciones);
    FiltroActivo filtro;
    filtro.idNodo = m_datos.mlngIDNodo;
    filtro.sentencia = TratarSentenciaSQL(sql, condiciones);
    filtro.params = params;
    // The page is kept only when the node, statement and parameters are all the same. Otherwise
    // the start is FiltroActivo's own.
    if (mantenerPosicion && m_filtro && m_filtro->idNodo == filtro.idNodo && m_filtro->sentencia == filtro.sentencia
        && m_filtro->params == filtro.params)
        filtro.posInicial = m_filtro->posInicial;
    ConsultaPaginada consulta(ConexionDe(*nodo), filtro.sentencia, filtro.params, &m_bordes);
    MostrarPaginaEn(lista, *nodo, consulta, filtro.posInicial);
    PonerTextosFiltro(lista, textos);
    // The filter is recorded only after its page is shown, so an exception before this keeps the
    // previous one.
    m_filtro = filtro;
    m_datos.mblnFiltrado = true;
}

qint16 cListaPrincipal::ObtenerTipoCampo(const QString& strCampo)
{
    db::Connection* con = nullptr;
    try {
        // A node whose connection cannot be found gives type 0.
        con = &ConexionDe(*NodoPorId(m_datos.mlngIDNodo));
    } catch (const vb::VbError&) {
        return 0;
    }
    return SentenciaLista::ObtenerTipoCampo(*con, strCampo);
}

QString cListaPrincipal::CondicionBooleana(const QString& strCampo, const QString& strTexto,
                                           const QString& strVerdadero, const QString& strFalso)
{
    return FiltroLista::CondicionBooleana(strCampo, strTexto, strVerdadero, strFalso);
}

QString cListaPrincipal::TratarSentenciaSQL(QString& strSQL, QString& strCondiciones)
{
    try {
        return SentenciaLista::MezclarSentencia(strSQL, strCondiciones);
    } catch (const SentenciaLista::ErrorSentencia& e) {
        ui::Beep();
        vb::Err().Set(vb::Err().Number, e.descripcion());
        ui::ReportError(QStringLiteral("TratarSentenciaSQL"), QStringLiteral("frmPrincipal"),
                        QStringLiteral("NorviaParvanta2000.exe"));
        return {};
    }
}

// --- Lookups -----------------------------------------------------------------

std::shared_ptr<cNodo> cListaPrincipal::NodoPorId(qint64 id) const
{
    return m_datos.gcolNodo.Item(ClaveColeccion(id));
}

std::shared_ptr<cNodo> cListaPrincipal::NodoSeleccionadoArbol() const
{
    // With no valid selection the result is null, and callers check for it.
    const NodoArbol seleccionado = m_ventana.NodoSeleccionado();
    if (!seleccionado.Valido())
        return {};
    return NodoPorId(IdDeClave(seleccionado.clave));
}

db::Connection& cListaPrincipal::ConexionDe(const cNodo& nodo) const
{
    // A second-level parent named "Contabilidad" selects conContabilidad; every other node uses
    // conLocal.
    return nodo.PadreDeNivel2() == kContabilidad ? m_datos.den->conContabilidad : m_datos.den->conLocal;
}
