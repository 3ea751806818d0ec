/*
 * Turns the day planner's signals into changes on the owning PanelAgenda's task store and month
 * list. The constructor connects each planner signal to a handler, with the panel as context.
 * Handlers make a block current through IdDeTarea, then read or write its row through the panel's
 * store. The delete and hour handlers reload the day on failure, so the planner shows what is
 * stored. Opening a task takes two signals in order: TaskEditMode records the id and MouseUp opens
 * the dialog. The panel's current operation, ANADIR or BORRAR, makes the add and delete handlers
 * ignore blocks that the code itself adds or removes.
 */
#include "agenda/EventosPlanifica.h"

#include "agenda/ListaTareasMes.h"
#include "agenda/OperacionAgendaEnCurso.h"
#include "agenda/PanelAgenda.h"
#include "agenda/TextosAgenda.h"
#include "agenda/cAgenda.h"
#include "agenda/cCAgenda.h"
#include "platform/ui/RunHandler.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/fpPlanifica.h"
#include "stores/ObservadorCambios.h"

namespace {

constexpr char kModulo[] = "frmPrincipal";
constexpr char kProyecto[] = "NorviaParvanta2000";

} // namespace

EventosPlanifica::EventosPlanifica(PanelAgenda& panel) : m_panel(panel)
{
    widgets::fpPlanifica* plan = panel.fpPlanifica;
    // With the panel as context object, each connection ends when the panel is destroyed.
    // TextTipFetch passes its text and show flag by reference, so the handler answers through
    // them.
    QObject::connect(plan, &widgets::fpPlanifica::TaskEditMode, &panel,
                     [this](int index) { fpPlanifica_TaskEditMode(index); });
    QObject::connect(plan, &widgets::fpPlanifica::MouseUp, &panel, [this] { fpPlanifica_MouseUp(); });
    QObject::connect(plan, &widgets::fpPlanifica::TaskAdd, &panel, [this](int index) { fpPlanifica_TaskAdd(index); });
    QObject::connect(plan, &widgets::fpPlanifica::TaskDelete, &panel,
                     [this](int index) { fpPlanifica_TaskDelete(index); });
    QObject::connect(plan, &widgets::fpPlanifica::TaskMove, &panel,
                     [this](int index, qint16 inicio, qint16 fin) { fpPlanifica_TaskMove(index, inicio, fin); });
    QObject::connect(plan, &widgets::fpPlanifica::TaskResize, &panel,
                     [this](int index, qint16 inicio, qint16 fin) { fpPlanifica_TaskResize(index, inicio, fin); });
    QObject::connect(plan, &widgets::fpPlanifica::TextTipFetch, &panel,
                     [this](int index, QString& texto, qint16& mostrar) {
                         fpPlanifica_TextTipFetch(index, texto, mostrar);
                     });
}

QByteArray EventosPlanifica::Proyecto() const
{
    // The project name given to RunHandler here is the panel's title.
    return m_panel.AppTitle().toUtf8();
}

qint32 EventosPlanifica::IdDeTarea(int index)
{
    // SetTaskIndex makes the block current, so TaskId and the later Task* calls read that block.
    // The block stays current after IdDeTarea returns.
    m_panel.fpPlanifica->SetTaskIndex(index);
    return m_panel.fpPlanifica->TaskId();
}

// ---------------------------------------------------------------- editing

void EventosPlanifica::fpPlanifica_TaskEditMode(int index)
{
    ui::RunHandler("fpPlanifica_TaskEditMode()", kModulo, Proyecto().constData(), [&] {
        // The id is only remembered here; the dialog opens on the next MouseUp, after the button
        // is released.
        m_tareaAbrir = IdDeTarea(index);
        mblnAbrirTarea = true;
    });
}

void EventosPlanifica::fpPlanifica_MouseUp()
{
    if (!mblnAbrirTarea)
        return;
    // Cleared before the handler runs, so a failed open is not retried on the next release.
    mblnAbrirTarea = false;
    ui::RunHandler("fpPlanifica_MouseUp", kModulo, kProyecto, [&] {
        // A block whose id is 0 has no row and opens nothing.
        if (m_tareaAbrir > 0)
            m_panel.MostrarResultadoEdicion(m_panel.AbrirTarea(OperacionAgenda::Editar, m_tareaAbrir));
    });
}

// ---------------------------------------------------------------- adding and removing

// A task the user drew: a row with no title yet, then the dialog. Only an
// accepted dialog keeps both; a cancelled or closed dialog, or any failure
// after the block appeared, takes away the row and the block.
void EventosPlanifica::fpPlanifica_TaskAdd(int index)
{
    // CargarDia adds the stored tasks under ANADIR, and those AddTask calls must not turn into new
    // rows.
    if (m_panel.mbytOperacionAgenda() == OperacionAgenda::ANADIR)
        return;
    const ObservadorCambios::Silencio propio(m_panel.Observador());
    qint32 id = 0;
    bool guardada = false;
    // If the failure comes before the insert, id stays 0; DescartarTarea then finds the block by
    // index instead of by id.
    const bool sinFallos = ui::RunHandler("fpPlanifica_TaskAdd()", kModulo, kProyecto,
                                          [&] { guardada = AnadirTarea(index, id); });
    if (!sinFallos || !guardada)
        ui::RunHandler("fpPlanifica_TaskAdd()", kModulo, kProyecto, [&] { DescartarTarea(index, id); });
    m_panel.fpPlanifica->SetRedraw(true);
}

bool EventosPlanifica::AnadirTarea(int index, qint32& id)
{
    widgets::fpPlanifica& plan = *m_panel.fpPlanifica;
    // Without a shown day there is no date for the new row.
    if (!m_panel.Dia().isValid())
        vb::ThrowInvalidCall();
    plan.SetTaskIndex(index);
    const QString inicio = plan.TaskStart().mid(9, 4);
    const QString fin = cAgenda::HoraParaGuardar(plan.TaskEnd().mid(9, 4));
    id = m_panel.Tareas().InsertarProvisional(m_panel.Dia(), inicio, fin);
    // Once the block carries the new id, FindTask and the other handlers can find it.
    plan.SetTaskId(id);
    plan.SetRedraw(true);

    const PanelAgenda::TareaAbierta abierta = m_panel.AbrirTarea(OperacionAgenda::ANADIR, id);
    if (abierta.resultado != frmTareas::Resultado::Aceptado)
        return false;
    // The block's index can change while the dialog is open, so the block is looked up again by
    // id. FindTask gives 0 when the block is gone; then only the month line is added.
    if (const int ahora = plan.FindTask(id)) {
        plan.SetTaskIndex(ahora);
        plan.SetTaskText(abierta.tarea.Nombre);
    }
    // The dialog may move the task to another date, so a line is added only when that date falls
    // in the month shown.
    if (m_panel.MesMostrado(abierta.tarea.Fecha))
        m_panel.lstTareas->AddItem(
            TextosAgenda::LineaTareaMes(abierta.tarea.Fecha, abierta.tarea.HoraInicio, abierta.tarea.Nombre), id);
    return true;
}

void EventosPlanifica::DescartarTarea(int index, qint32 id)
{
    widgets::fpPlanifica& plan = *m_panel.fpPlanifica;
    // Before the insert the block is still at its index with no id.
    int bloque = id ? plan.FindTask(id) : 0;
    // With id 0, the block at index is removed only if it still has no id. For example, index 3
    // out of 5 blocks with TaskId 0 removes block 3. The check treats TaskCount as the last valid
    // index.
    if (!id && index <= plan.TaskCount()) {
        plan.SetTaskIndex(index);
        bloque = plan.TaskId() == 0 ? index : 0;
    }
    if (bloque) {
        // Removing the block under BORRAR makes fpPlanifica_TaskDelete return at once, so the row
        // is deleted only here.
        const OperacionAgendaEnCurso quitando(m_panel.mbytOperacionAgenda(), OperacionAgenda::BORRAR);
        plan.RemoveTask(bloque);
    }
    if (id)
        m_panel.Tareas().Borrar(id);
}

// A block the user removes (the Delete key) deletes its row and its line.
void EventosPlanifica::fpPlanifica_TaskDelete(int index)
{
    // Removals made under BORRAR, as in DescartarTarea, are skipped. EliminarTarea removes blocks
    // without BORRAR, so this handler deletes their rows.
    if (m_panel.mbytOperacionAgenda() == OperacionAgenda::BORRAR)
        return;
    const ObservadorCambios::Silencio propio(m_panel.Observador());
    qint32 id = 0;
    const bool borrada = ui::RunHandler("fpPlanifica_TaskDelete()", kModulo, Proyecto().constData(), [&] {
        id = IdDeTarea(index);
        // A block with no id has no row to delete.
        if (!id)
            return;
        m_panel.Tareas().Borrar(id);
        // A negative result means the month shown has no line for this id.
        const int linea = m_panel.lstTareas->Buscar(id);
        if (linea >= 0)
            m_panel.lstTareas->RemoveItem(linea);
    });
    // The block cannot stay once its removal was announced: a reload brings
    // back a task whose row is still there.
    if (!borrada)
        m_panel.mvwCalendar_DateClick(m_panel.Dia());
}

// ---------------------------------------------------------------- hours

void EventosPlanifica::fpPlanifica_TaskMove(int index, qint16 inicio, qint16 fin)
{
    GuardarHoras("fpPlanifica_TaskMove()", index, inicio, fin, cCAgenda().EventoMOVE);
}

void EventosPlanifica::fpPlanifica_TaskResize(int index, qint16 inicio, qint16 fin)
{
    GuardarHoras("fpPlanifica_TaskResize()", index, inicio, fin, cCAgenda().EventoRESIZE);
}

// The month line follows the start after a resize too: both times are
// stored from whole hours, so a start of 09:30 becomes 09:00 either way.
void EventosPlanifica::GuardarHoras(const char* procedimiento, int index, qint16 inicio, qint16 fin,
                                    const QString& origen)
{
    const ObservadorCambios::Silencio propio(m_panel.Observador());
    const bool guardada = ui::RunHandler(procedimiento, kModulo, Proyecto().constData(), [&] {
        const qint32 id = IdDeTarea(index);
        // The row is read back so the month line is built from the stored values, not from the
        // block's. If the row is gone, the line stays as it was.
        cAgenda(m_panel.ConexionLocal()).ActualizaTarea(id, inicio, fin, origen);
        if (const std::optional<TareaAgenda> fila = m_panel.Tareas().Leer(id))
            m_panel.lstTareas->CambiarLinea(id, TextosAgenda::LineaTareaMes(fila->Fecha, fila->HoraInicio, fila->Nombre));
    });
    // The block shows hours that were not stored: show the stored ones.
    if (!guardada)
        m_panel.mvwCalendar_DateClick(m_panel.Dia());
    // Redraw is switched back on whether or not the store took the change.
    m_panel.fpPlanifica->SetRedraw(true);
}

// ---------------------------------------------------------------- tooltip

void EventosPlanifica::fpPlanifica_TextTipFetch(int index, QString& texto, qint16& mostrar)
{
    // CR LF pairs in the description become LF for the tip. A missing row or a failed read sets
    // mostrar to 0, so no tip shows.
    const bool leida = ui::RunHandler("fpPlanifica_TextTipFetch()", kModulo, Proyecto().constData(), [&] {
        const std::optional<TareaAgenda> fila = m_panel.Tareas().Leer(IdDeTarea(index));
        if (fila)
            texto = QString(fila->Descripcion).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        else
            mostrar = 0;
    });
    if (!leida)
        mostrar = 0;
}
