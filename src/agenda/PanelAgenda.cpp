/*
 * Builds the agenda pane: a calendar, a header list and a month task list, both drawn by
 * DelegadoLineasAgenda, and the day planner, whose signals EventosPlanifica handles. Picking a day
 * runs CargarDia, which fills the planner from the store. CargarDia calls CargarMes to rebuild the
 * month list only when the month or year shown differs. Setting m_estado.mstrMes to "00" forces
 * that rebuild, because DosCifras never gives "00" for a month. Edits go through AbrirTarea and
 * are shown again by MostrarResultadoEdicion. A change to the task table seen by the observer
 * calls Recargar.
 */
#include "agenda/PanelAgenda.h"

#include "agenda/DelegadoLineasAgenda.h"
#include "agenda/EventosPlanifica.h"
#include "agenda/ListaTareasMes.h"
#include "agenda/OperacionAgendaEnCurso.h"
#include "agenda/TextosAgenda.h"
#include "core/IntentarPaso.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/fpPlanifica.h"
#include "platform/widgets/fpPlanificaHoras.h"
#include "stores/ObservadorCambios.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kModulo[] = "frmPrincipal";
// Where the planner opens on a day without tasks.
constexpr int kPrimeraHoraVisible = 8 * 60;

QString DosCifras(int n)
{
    // Zero-padded to two digits: 3 gives "03", 12 gives "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QFont Negrita(QFont fuente)
{
    fuente.setBold(true);
    return fuente;
}

} // namespace

PanelAgenda::PanelAgenda(db::Connection& conLocal, EstadoAgenda estado, const QString& appTitle, QWidget* parent)
    : QWidget(parent),
      m_con(conLocal),
      m_tareas(conLocal),
      m_estado(estado),
      m_appTitle(appTitle),
      m_ejecutarDialogo([](QDialog& dialogo) { return dialogo.exec(); })
{
    // The order matters. EventosPlanifica reads fpPlanifica in its constructor, so the controls
    // must exist first. The observer comes last, so Recargar cannot run before the panel is built.
    setObjectName(QStringLiteral("PanelAgenda"));
    CrearControles();
    Conectar();
    m_eventos = std::make_unique<EventosPlanifica>(*this);
    m_observador = new ObservadorCambios(
        [](const db::Connection&, const QStringList& tablas) {
            // Only a change that lists the task table, matched without regard to case, reloads the
            // pane.
            return tablas.contains(TareaStore::kTabla, Qt::CaseInsensitive);
        },
        [this] { Recargar(); }, this);
    m_observador->Observar(conLocal);
}

PanelAgenda::~PanelAgenda() = default;

void PanelAgenda::CrearControles()
{
    lblFecha = new QLabel(this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    lblFecha->setFont(Negrita(font()));
    lblTareas = new QLabel(this);
    lblTareas->setObjectName(QStringLiteral("lblTareas"));
    lblTareas->setFont(Negrita(font()));

    mvwCalendar = new QCalendarWidget(this);
    mvwCalendar->setObjectName(QStringLiteral("mvwCalendar"));
    // Month and day names in Spanish whatever the system's language.
    mvwCalendar->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    mvwCalendar->setFirstDayOfWeek(Qt::Monday);
    mvwCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvwCalendar->setMinimumWidth(vb::TwipsToPixelsX(5460));
    mvwCalendar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The calendar's day grid is its inner QTableView, and eventFilter blocks arrow keys there. If
    // no such view is found, no filter is installed.
    if (auto* vista = mvwCalendar->findChild<QTableView*>())
        vista->installEventFilter(this);

    // Both lists share one delegate, so the header and the lines get the same columns.
    auto* delegado = new DelegadoLineasAgenda(this);
    lstTitulos = new QListWidget(this);
    lstTitulos->setObjectName(QStringLiteral("lstTitulos"));
    lstTitulos->setFont(Negrita(font()));
    lstTitulos->setItemDelegate(delegado);
    lstTitulos->setSelectionMode(QAbstractItemView::NoSelection);
    lstTitulos->setFocusPolicy(Qt::NoFocus);
    lstTitulos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstTitulos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for one bold line, the frame on both sides and a small margin; the header list never
    // scrolls.
    lstTitulos->setFixedHeight(QFontMetrics(lstTitulos->font()).height() + 2 * lstTitulos->frameWidth() + 6);

    lstTareas = new ListaTareasMes(this);
    lstTareas->setObjectName(QStringLiteral("lstTareas"));
    lstTareas->setItemDelegate(delegado);
    // Wide enough for the header's "Título de la tarea" whole and a title.
    const int ancho = DelegadoLineasAgenda::AnchoMinimo(font()) + 2 * lstTareas->frameWidth()
                      + lstTareas->verticalScrollBar()->sizeHint().width();
    lstTitulos->setMinimumWidth(ancho);
    lstTareas->setMinimumWidth(ancho);

    fpPlanifica = new widgets::fpPlanifica(this);
    fpPlanifica->setObjectName(QStringLiteral("fpPlanifica"));

    // The calendar and the two lists fill the first rows. The planner spans both columns below and
    // takes the spare height, and column 1 takes the spare width.
    auto* listas = new QVBoxLayout;
    listas->setSpacing(0);
    listas->addWidget(lstTitulos);
    listas->addWidget(lstTareas, 1);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->addWidget(lblFecha, 0, 0);
    rejilla->addWidget(lblTareas, 0, 1);
    rejilla->addWidget(mvwCalendar, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    rejilla->addLayout(listas, 1, 1);
    rejilla->addWidget(fpPlanifica, 2, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(2, 1);
}

void PanelAgenda::Conectar()
{
    connect(mvwCalendar, &QCalendarWidget::clicked, this, &PanelAgenda::mvwCalendar_DateClick);
    connect(mvwCalendar, &QCalendarWidget::selectionChanged, this, &PanelAgenda::mvwCalendar_SelChange);
    connect(lstTareas, &ListaTareasMes::DblClick, this, &PanelAgenda::lstTareas_DblClick);
    connect(lstTareas, &ListaTareasMes::Suprimir, this, &PanelAgenda::lstTareas_Suprimir);
    connect(lstTareas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) { m_eligioEnMes = m_eligioEnMes || actual.isValid(); });
    connect(fpPlanifica, &widgets::fpPlanifica::Select, this, [this] { m_eligioEnMes = false; });
}

// ---------------------------------------------------------------- showing and loading

void PanelAgenda::Mostrar(const QDate& hoy)
{
    // Each step runs through IntentarPaso on its own; the day load has its own handler.
    IntentarPaso([&] {
        lstTitulos->clear();
        lstTitulos->addItem(TextosAgenda::TitulosMes());
    });
    IntentarPaso([&] { fpPlanifica->SetPlanDate(vb::DateAFechaTexto(hoy)); });
    // "00" matches no month, so the day load below builds the month list.
    m_estado.mstrMes = QStringLiteral("00");
    mvwCalendar_DateClick(hoy);
    // The calendar is selected again here because a day load that fails on its read never reaches
    // its own selection.
    IntentarPaso([&] { SeleccionarEnCalendario(hoy); });
    IntentarPaso([&] {
        ui::Current().setMousePointer(ui::vbDefault);
        fpPlanifica->SetMousePointer(1);
        fpPlanifica->SetViewMode(2);
    });
    // The day load reports its own failures; the other steps cannot fail in
    // a way worth a message.
    vb::Err().Clear();
}

void PanelAgenda::mvwCalendar_DateClick(const QDate& DateClicked)
{
    ui::RunHandler("mvwCalendar_DateClick()", kModulo, m_appTitle.toUtf8().constData(),
                   [&] { CargarDia(DateClicked); });
}

void PanelAgenda::CargarDia(const QDate& dia)
{
    // An invalid date throws before anything is read or changed.
    if (!dia.isValid())
        vb::ThrowInvalidCall();
    // Read first: a day that cannot be read leaves the one shown.
    CursorTareas tareas = m_tareas.DelDia(dia);
    // otroDia must be decided before m_dia is overwritten.
    const bool otroDia = dia != m_dia;
    m_dia = dia;
    SeleccionarEnCalendario(dia);
    fpPlanifica->Clear();
    // The scroll target is the earlier of 480 and the earliest start. For example, an earliest
    // start of 450 minutes scrolls to 450; a day with no tasks, or with all tasks starting later,
    // scrolls to 480.
    int primera = kPrimeraHoraVisible;
    {
        // While the operation is ANADIR, the planner's add handler returns at once, so these
        // blocks create no rows.
        const OperacionAgendaEnCurso anadiendo(m_operacion, OperacionAgenda::ANADIR);
        while (tareas.Siguiente()) {
            const QString& inicio = tareas.Texto(&TareaAgenda::HoraInicio);
            fpPlanifica->AddTask(tareas.IDTarea(), inicio, tareas.Texto(&TareaAgenda::HoraFin),
                                 tareas.Texto(&TareaAgenda::Nombre));
            // Only a new day scrolls to its first task.
            if (otroDia)
                primera = std::min(primera, widgets::HorasPlanifica::MinutosInicio(inicio));
        }
    }
    fpPlanifica->SetRedraw(true);
    // Reloading the same day keeps the planner's scroll position.
    if (otroDia)
        fpPlanifica->ScrollToTime(primera);
    lblFecha->setText(vb::FechaLarga(dia));
    // The month list is rebuilt when the month or year changed, or after mstrMes was reset.
    if (DosCifras(dia.month()) != m_estado.mstrMes || dia.year() != m_anioMes)
        CargarMes(dia);
}

void PanelAgenda::CargarMes(const QDate& dia)
{
    // The month is read before any control changes. A failed read leaves the list and the stored
    // month as they were, so the next day load tries again.
    CursorTareas tareas = m_tareas.DelMes(dia.year(), dia.month());
    QList<ModeloTareasMes::Linea> lineas;
    lineas.reserve(tareas.Cuenta());
    // The query's order is the list's as long as every date and start is
    // well formed.
    bool ordenadas = true;
    while (tareas.Siguiente()) {
        const QString& fecha = tareas.Texto(&TareaAgenda::Fecha);
        const QString& inicio = tareas.Texto(&TareaAgenda::HoraInicio);
        lineas.append(
            {TextosAgenda::LineaTareaMes(fecha, inicio, tareas.Texto(&TareaAgenda::Nombre)), tareas.IDTarea()});
        // One malformed date or start marks the whole list as not in order.
        ordenadas = ordenadas && fecha.size() == 8 && TextosAgenda::HoraBienFormada(inicio);
    }
    lblTareas->setText(TextosAgenda::TituloMes(dia.year(), dia.month()));
    lstTareas->Llenar(std::move(lineas), ordenadas);
    // The month and year are recorded only after the list is filled.
    m_estado.mstrMes = DosCifras(dia.month());
    m_anioMes = dia.year();
}

// Until the pane is first shown there is no day to read again.
void PanelAgenda::Recargar()
{
    if (!m_dia.isValid())
        return;
    // Resetting mstrMes makes the reload rebuild the month list as well.
    m_estado.mstrMes = QStringLiteral("00");
    mvwCalendar_DateClick(m_dia);
}

bool PanelAgenda::MesMostrado(const QString& fecha) const
{
    // The year is the first four characters and the month the next two. A date of the wrong length
    // never matches.
    return fecha.size() == 8 && fecha.mid(4, 2) == m_estado.mstrMes && fecha.left(4).toInt() == m_anioMes;
}

// Programmatic: the selection handler is for the user's moves.
void PanelAgenda::SeleccionarEnCalendario(const QDate& dia)
{
    const QSignalBlocker bloqueo(mvwCalendar);
    mvwCalendar->setSelectedDate(dia);
}

// ---------------------------------------------------------------- calendar

// A selection away from the planner's date makes the next day load rebuild
// the month list.
void PanelAgenda::mvwCalendar_SelChange()
{
    // The two dates are compared as texts in the format vb::DateAFechaTexto gives.
    if (fpPlanifica->PlanDate() != vb::DateAFechaTexto(mvwCalendar->selectedDate()))
        m_estado.mstrMes = QStringLiteral("00");
}

// The arrow keys would move the calendar's selection away from the day the
// planner shows without loading it.
bool PanelAgenda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Returning true swallows the key; all other keys reach the calendar.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- month list

void PanelAgenda::NuevaTarea()
{
    if (!m_dia.isValid()) {
        ui::MsgBox(QStringLiteral("¡Elija antes un día en el calendario!"), ui::vbOKOnly + ui::vbExclamation, m_appTitle);
        return;
    }
    fpPlanifica->AddTaskAtSelectedHour();
}

void PanelAgenda::lstTareas_DblClick()
{
    ui::RunHandler("lstTareas_DblClick()", kModulo, m_appTitle.toUtf8().constData(), [&] {
        const int linea = lstTareas->ListIndex();
        // A line whose ItemData is 0 or negative opens nothing.
        if (linea < 0 || lstTareas->ItemData(linea) <= 0)
            return;
        MostrarResultadoEdicion(AbrirTarea(OperacionAgenda::Editar, lstTareas->ItemData(linea)));
    });
}

// The Delete key deletes at once, without asking, as the planner's does.
void PanelAgenda::lstTareas_Suprimir()
{
    ui::RunHandler("lstTareas_KeyDown()", kModulo, m_appTitle.toUtf8().constData(), [&] {
        const int linea = lstTareas->ListIndex();
        if (linea >= 0)
            SuprimirLinea(linea);
    });
}

// The line goes even when another workstation removed the row first.
void PanelAgenda::SuprimirLinea(int linea)
{
    const ObservadorCambios::Silencio propio(*m_observador);
    // The row and the line go first. Reloading the day then takes the task's block off the
    // planner.
    m_tareas.Borrar(lstTareas->ItemData(linea));
    lstTareas->RemoveItem(linea);
    // A second press must not delete the next task.
    lstTareas->SetListIndex(-1);
    mvwCalendar_DateClick(m_dia);
}

// ---------------------------------------------------------------- the toolbar on a task

PanelAgenda::TareaElegida PanelAgenda::Elegida()
{
    const int bloque = fpPlanifica->SelectedTask();
    const int linea = lstTareas->ListIndex();
    // The month line is used when the user chose in the month list last, or when no block is
    // selected. With neither a line nor a block, the result is empty and its id is 0. Otherwise
    // the block is made current so TaskId reads it.
    if (linea >= 0 && (m_eligioEnMes || !bloque))
        return {lstTareas->ItemData(linea), 0, linea};
    if (!bloque)
        return {};
    fpPlanifica->SetTaskIndex(bloque);
    return {fpPlanifica->TaskId(), bloque, -1};
}

void PanelAgenda::PropiedadesTarea()
{
    ui::RunHandler("PropiedadesTarea()", kModulo, m_appTitle.toUtf8().constData(), [&] {
        const TareaElegida elegida = Elegida();
        if (!elegida.id) {
            ui::MsgBox(QStringLiteral("¡Elija antes la tarea, en el planificador del día o en la lista del mes!"),
                       ui::vbOKOnly + ui::vbExclamation, m_appTitle);
            return;
        }
        MostrarResultadoEdicion(AbrirTarea(OperacionAgenda::Editar, elegida.id));
    });
}

// A task deleted on another workstation meanwhile is told, and the day and
// month shown again without it.
void PanelAgenda::EliminarTarea()
{
    ui::RunHandler("EliminarTarea()", kModulo, m_appTitle.toUtf8().constData(), [&] {
        const TareaElegida elegida = Elegida();
        if (!elegida.id) {
            ui::MsgBox(QStringLiteral("¡Elija antes la tarea que desea eliminar, en el planificador del día o en "
                                      "la lista del mes!"),
                       ui::vbOKOnly + ui::vbExclamation, m_appTitle);
            return;
        }
        // The row is read again to name it in the question and to catch a task removed meanwhile.
        const std::optional<TareaAgenda> tarea = m_tareas.Leer(elegida.id);
        if (!tarea) {
            ui::MsgBox(QStringLiteral("¡La tarea ya no existe!"), ui::vbOKOnly + ui::vbExclamation, m_appTitle);
            Recargar();
            return;
        }
        const QString pregunta =
            QStringLiteral("¿Desea eliminar la tarea «%1» del día %2 a las %3?")
                .arg(tarea->Nombre, vb::FechaTextoAFecha(tarea->Fecha),
                     widgets::HorasPlanifica::HoraMostrada(widgets::HorasPlanifica::MinutosInicio(tarea->HoraInicio)));
        // No is the default button, so Enter does not delete.
        if (ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, m_appTitle) != ui::vbYes)
            return;
        // The planner's removal deletes the row and its line (EventosPlanifica).
        if (elegida.bloque)
            fpPlanifica->RemoveTask(elegida.bloque);
        else
            SuprimirLinea(elegida.linea);
    });
}

// ---------------------------------------------------------------- task dialog

PanelAgenda::TareaAbierta PanelAgenda::AbrirTarea(OperacionAgenda operacion, qint32 id)
{
    // The caller shows what the dialog stored (MostrarResultadoEdicion).
    const ObservadorCambios::Silencio propio(*m_observador);
    // The dialog shares the panel's store and m_estado.mblnRefresh.
    frmTareas dialogo(m_tareas, m_estado.mblnRefresh, m_appTitle, window());
    dialogo.mlngIDTareaBD = id;
    dialogo.mbytOperacion = operacion;
    // When Form_Load fails, the result is NoExiste and the dialog never shows.
    if (!dialogo.Form_Load())
        return {frmTareas::Resultado::NoExiste, {}};
    // m_ejecutarDialogo runs exec by default. Its return value is not used; the outcome is read
    // from the dialog itself.
    m_ejecutarDialogo(dialogo);
    // However the window went, a dialog that did not end itself was closed.
    if (!dialogo.Terminado())
        dialogo.reject();
    return {dialogo.resultado(), dialogo.Tarea()};
}

void PanelAgenda::MostrarResultadoEdicion(const TareaAbierta& abierta)
{
    // A cancelled dialog stored nothing, so nothing is shown again.
    if (abierta.resultado == frmTareas::Resultado::Cancelado)
        return;
    // The reset makes the reload below rebuild the month list too.
    m_estado.mstrMes = QStringLiteral("00");
    const QDate dia = vb::FechaTextoADate(abierta.tarea.Fecha);
    // An accepted task goes to its own day, which the dialog may have changed. Any other outcome,
    // such as NoExiste or an accepted task with an unreadable date, reloads the current day.
    if (abierta.resultado == frmTareas::Resultado::Aceptado && dia.isValid())
        mvwCalendar_DateClick(dia);
    else
        mvwCalendar_DateClick(m_dia);
}
