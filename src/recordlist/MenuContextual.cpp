/*
 * Builds, from the selected node's caption and kind key, a plan of pop-up menu changes, and
 * touches no widget itself. Plan first looks the caption up in a table of secondary-menu rows,
 * each turned by PlanSecundario into an optional New caption plus nine visibility changes. Books,
 * Entries, Requests, the message folders and the account structure each have their own builder.
 * The caller applies the changes in list order, shows plan.menu, sets the void caption first when
 * anulada is set, and restores New afterwards when restaurarNuevo asks for it.
 */
#include "recordlist/MenuContextual.h"

#include "core/CcNodos.h"
#include "platform/addins/ClaseLibros.h"

#include <QStringList>

namespace {

using P = CambioMenu::Propiedad;

// Only activo matters for a Visible change; the caption field is left empty.
CambioMenu Visible(const char* nombre, bool visible)
{
    return {QString::fromLatin1(nombre), P::Visible, visible, {}};
}

CambioMenu Habilitado(const char* nombre, bool habilitado)
{
    return {QString::fromLatin1(nombre), P::Habilitado, habilitado, {}};
}

// activo is false here because a Caption change is applied from its caption field alone.
CambioMenu Caption(const char* nombre, const QString& caption)
{
    return {QString::fromLatin1(nombre), P::Caption, false, caption};
}

// One row of the secondary-actions table: the caption of New (empty:
// unchanged) and whether each of the nine items after it is shown, in the
// table's column order. Rows that list only Propiedades show that alone.
struct FilaSecundario {
    const char* nuevo;
    bool items[9];
};

// The order must match the items of FilaSecundario: items[i] decides the visibility of
// kItemsSecundario[i].
const char* const kItemsSecundario[9] = {
    "mnuSecundarioPropiedades", "mnuAydaSeparador5",      "mnuSecundarioImprimir",
    "mnuAydaSeparador6",        "mnuSecundarioGenerarDisco", "mnuSecundarioSeparador",
    "mnuSecundarioSeleccionar", "mnuSecundarioRenumerar", "mnuSecundarioSustituirSubcta",
};

// Traced for the REMESA row: New becomes "&Nueva", Propiedades, Separador6 and GenerarDisco are
// shown, and the other six are hidden. A row written as {true} has its last eight items
// value-initialised to false. Only the exact caption "&Nueva" sets restaurarNuevo, because
// "&Nuevo" is the caption the caller puts back.
PlanMenu PlanSecundario(const FilaSecundario& fila)
{
    PlanMenu plan;
    const QString nuevo = QString::fromUtf8(fila.nuevo);
    if (!nuevo.isEmpty())
        plan.cambios << Caption("mnuSecundarioNuevo", nuevo);
    for (int i = 0; i < 9; ++i)
        plan.cambios << Visible(kItemsSecundario[i], fila.items[i]);
    plan.menu = QStringLiteral("mnuSecundario");
    plan.restaurarNuevo = nuevo == u"&Nueva";
    return plan;
}

// Captions change only when the kind key reads as a book register (RegistroLibros::Libros) of one
// of the four sacraments. Any other key leaves the print captions as they were and only names the
// menu.
PlanMenu PlanLibros(const QString& tipo)
{
    using S = addins::Sacramento;
    struct Textos {
        S sacramento;
        const char* libro;
        const char* indices;
    };
    static const Textos kTextos[] = {
        {S::Bautismo, "Libro de &bautismo", "Listado de &índices del libro de bautismo"},
        {S::Confirmacion, "Libro de &confirmación", "Listado de &índices del libro de confirmación"},
        {S::Matrimonio, "Libro de &matrimonio", "Listado de &índices del libro de matrimonio"},
        {S::Defuncion, "Libro de &defunción", "Listado de &índices del libro de defunción"},
    };
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(tipo);
    PlanMenu plan;
    // Since clase holds a single sacrament, at most one row of kTextos adds its two captions.
    for (const Textos& t : kTextos)
        if (clase && clase->registro == addins::RegistroLibros::Libros && clase->sacramento == t.sacramento)
            plan.cambios << Caption("mnuLibrosImprimirLibros", QString::fromUtf8(t.libro))
                         << Caption("mnuLibrosImprimirIndices", QString::fromUtf8(t.indices));
    plan.menu = QStringLiteral("mnuLibros");
    return plan;
}

// The three base changes come first, and each sacrament then overrides some of them. Because the
// caller applies changes in order, the later value wins. For example, Bautismo shows Volante but
// finally hides Notificacion. A key that is not a sacrament entry register sets no anulada and
// leaves NotificacionSinLibro as it was.
PlanMenu PlanPartidas(const QString& tipo)
{
    PlanMenu plan;
    plan.cambios << Visible("mnuPartidasImprimirVolante", true) << Visible("mnuPartidasImprimirNotificacion", true)
                 << Visible("mnuPartidasImprimirComunicacion", false);
    using S = addins::Sacramento;
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(tipo);
    // A key of the book register, or one ClaseLibros cannot read, gives nullopt, so none of the
    // branches below match.
    const std::optional<S> sacramento = clase && clase->registro == addins::RegistroLibros::Partidas
                                            ? std::optional<S>(clase->sacramento)
                                            : std::nullopt;
    if (sacramento == S::Bautismo) {
        plan.anulada = S::Bautismo;
        plan.cambios << Visible("mnuPartidasImprimirNotificacionSinLibro", false)
                     << Visible("mnuPartidasImprimirNotificacion", false);
    } else if (sacramento == S::Confirmacion) {
        plan.anulada = S::Confirmacion;
        plan.cambios << Visible("mnuPartidasImprimirVolante", false)
                     << Visible("mnuPartidasImprimirNotificacionSinLibro", true);
    } else if (sacramento == S::Matrimonio) {
        plan.anulada = S::Matrimonio;
        plan.cambios << Visible("mnuPartidasImprimirComunicacion", true)
                     << Visible("mnuPartidasImprimirNotificacionSinLibro", false);
    } else if (sacramento == S::Defuncion) {
        plan.anulada = S::Defuncion;
        plan.cambios << Visible("mnuPartidasImprimirVolante", false) << Visible("mnuPartidasImprimirNotificacion", false)
                     << Visible("mnuPartidasImprimirNotificacionSinLibro", false);
    }
    plan.menu = QStringLiteral("mnuPartidas");
    return plan;
}

PlanMenu PlanSolicitudes(const QString& tipo)
{
    PlanMenu plan;
    // The mouse-up has already shown mnuSolicitudesImprimir and hidden the marriage item, so only
    // the differences from that base are listed here.
    if (tipo == u"SolicitudesMatrimonio")
        plan.cambios << Visible("mnuSolicitudesImprimir", false) << Visible("mnuSolicitudesMatrimonioImprimir", true);
    else if (tipo == u"SolicitudesConfirmacion")
        plan.cambios << Visible("mnuSolicitudesImprimir", false);
    plan.menu = QStringLiteral("mnuSolicitudes");
    return plan;
}

PlanMenu PlanEstructura()
{
    PlanMenu plan;
    // Enable, New caption and hiding are separate entries and are applied in this order.
    plan.cambios << Habilitado("mnuEstructuraNuevo", true) << Habilitado("mnuEstructuraEliminar", true)
                 << Habilitado("mnuEstructuraPropiedades", true) << Caption("mnuEstructuraNuevo", QStringLiteral("&Nueva"))
                 << Visible("mnuEstructuraSeparador1", false) << Visible("mnuEstructuraAsignar", false)
                 << Visible("mnuEstructuraDesasignar", false);
    plan.menu = QStringLiteral("mnuEstructura");
    return plan;
}

} // namespace

PlanMenu MenuContextual::Plan(const QString& caption, const QString& tipo)
{
    const CcNodos n;
    // Missing trailing booleans in a row are zero-initialised, so these short rows hide every item
    // but Propiedades.
    const QList<std::pair<QString, FilaSecundario>> secundario = {
        {n.REMESA(), {"&Nueva", {true, false, false, true, true, false, false, false, false}}},
        {n.RECIBOS(), {"", {false, false, true, false, false, false, false, false, false}}},
        {n.TIPODONATIVO(), {"", {true}}},
        {n.CARITATIVO(), {"", {true}}},
        {n.BANCO(), {"", {true}}},
        {n.PRESENTADOR(), {"", {true}}},
        {n.INSTITUCION(), {"&Nueva", {true}}},
        {n.MUNICIPIO(), {"", {true}}},
        {n.PROVINCIA(), {"&Nueva", {true}}},
        {n.PADRON(), {"", {true}}},
        {n.COLABORADOR(), {"", {true}}},
        {n.CARGO(), {"", {true}}},
        {n.ACTIVIDAD(), {"&Nueva", {true}}},
        {n.EMPRESAS(), {"&Nueva", {true, false, false, false, false, true, true, false, false}}},
        {n.ASIENTOS(), {"&Nuevo", {true, false, false, false, false, true, false, true, true}}},
        {n.ASIENTOPREDEFINIDO(), {"&Nuevo", {true}}},
        {n.PRESUPUESTO(), {"&Nuevo", {true}}},
        {n.GRUPOS(), {"&Nuevo", {true}}},
    };
    // The table is checked before the other captions, and the first matching row decides.
    for (const auto& [nombre, fila] : secundario)
        if (caption == nombre)
            return PlanSecundario(fila);
    if (caption == n.LIBROS())
        return PlanLibros(tipo);
    if (caption == n.PARTIDAS())
        return PlanPartidas(tipo);
    if (caption == n.SOLICITUDES())
        return PlanSolicitudes(tipo);
    // The three message folders get their menu with no item changes.
    if (caption == n.BANDEJAENTRADA() || caption == n.BANDEJASALIDA() || caption == n.ELEMENTOSENVIADOS()) {
        PlanMenu plan;
        plan.menu = QStringLiteral("mnuMensajeria");
        return plan;
    }
    if (caption == n.CUENTAS() || caption == n.SUBCUENTAS())
        return PlanEstructura();
    // An empty plan has an empty menu, so the caller shows nothing.
    return {};
}

QString MenuContextual::CaptionAnular(bool hayFila, bool anulada)
{
    // hayFila=true and anulada=true give "Va&lidar". Any other pair, including anulada=true
    // without a row, gives "Inva&lidar".
    return hayFila && anulada ? QStringLiteral("Va&lidar") : QStringLiteral("Inva&lidar");
}
