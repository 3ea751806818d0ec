/*
 * Tests the agenda pane against the fixture database. Each test inserts task rows, then calls
 * Mostrar or the calendar and list handlers, and checks four things: the planner blocks, the month
 * list lines, the labels and the stored rows. The month list is rebuilt only when the month or
 * year shown changes, or when mstrMes holds "00". Edits made through the double-click dialog are
 * driven by the guion callback, and read failures land in reportes. Changes written through a
 * second TareaStore reach the pane only after the event loop runs.
 */
#include "AgendaFixture.h"

#include "agenda/ListaTareasMes.h"
#include "agenda/TextosAgenda.h"
#include "platform/widgets/fpPlanifica.h"
#include "stores/ObservadorCambios.h"
#include "stores/TareaStore.h"
#include "support/TestEnvironment.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

namespace {

// A parish with tasks in March 2024 (two of them on Friday the 15th), one
// in April and one in March of another year.
class PanelAgendaTest : public AgendaFixture {
protected:
    // Five rows are spread out on purpose. The 15 March day gets two blocks inserted out of time
    // order, March gets three list lines, and the April and 2025 rows must never show in the March
    // 2024 list. Insertar returns each row's id, which the checks compare with the "#id" suffix of
    // each block.
    void SetUp() override
    {
        boda = Insertar(QStringLiteral("20240315"), QStringLiteral("1800"), QStringLiteral("1900"), QStringLiteral("Boda"));
        misa = Insertar(QStringLiteral("20240315"), QStringLiteral("0930"), QStringLiteral("1100"), QStringLiteral("Misa"));
        catequesis = Insertar(QStringLiteral("20240302"), QStringLiteral("1700"), QStringLiteral("1800"),
                              QStringLiteral("Catequesis"));
        Insertar(QStringLiteral("20240401"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("Abril"));
        Insertar(QStringLiteral("20250310"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("Otro año"));
    }

    // Ids of the rows inserted in SetUp; they stay zero until SetUp runs.
    qint32 boda = 0;
    qint32 misa = 0;
    qint32 catequesis = 0;
};

TEST_F(PanelAgendaTest, ShowingTheAgendaLoadsTheDayItsMonthAndTheCalendar)
{
    // The row count is taken before showing, so the test can prove later that loading a day writes
    // nothing.
    const long long antes = ContarTareas();
    panel->Mostrar(QDate(2024, 3, 15));

    // Blocks come out sorted by start time even though Boda was inserted first. Each block text
    // ends in "#" and the row id.
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0930-1100 Misa #%1").arg(misa),
                                      QStringLiteral("1800-1900 Boda #%1").arg(boda)}));
    // Month lines are the day, a padded start time and the title. They are sorted by day and then
    // time, so the 02 line comes before both 15 lines.
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    09:30      Misa"),
                                     QStringLiteral(" 15    18:00      Boda")}));
    // Each list line carries its row id as item data; the Delete and double-click handlers use it
    // to find the task.
    EXPECT_EQ(panel->lstTareas->ItemData(1), misa);
    EXPECT_EQ(panel->lblFecha->text(), QStringLiteral("viernes, 15 de marzo de 2024"));
    EXPECT_EQ(panel->lblTareas->text(), QStringLiteral("Tareas de marzo de 2024"));
    ASSERT_EQ(panel->lstTitulos->count(), 1);
    EXPECT_EQ(panel->lstTitulos->item(0)->text(), QStringLiteral("Día  Hora    Título de la tarea"));
    EXPECT_EQ(panel->lstTitulos->selectionMode(), QAbstractItemView::NoSelection);
    // mstrMes holds the two-digit month now loaded into the list, "03" for March.
    EXPECT_EQ(mstrMes, QStringLiteral("03"));
    EXPECT_EQ(panel->mvwCalendar->selectedDate(), QDate(2024, 3, 15));
    EXPECT_EQ(panel->fpPlanifica->PlanDate(), QStringLiteral("20240315"));
    EXPECT_EQ(panel->fpPlanifica->ViewMode(), 2);
    EXPECT_EQ(panel->fpPlanifica->MousePointer(), 1);
    // Loading adds and removes blocks, never rows.
    panel->mvwCalendar_DateClick(QDate(2024, 3, 2));
    // Moving to 2 March reloads the planner's blocks but leaves the row count as it was.
    EXPECT_EQ(ContarTareas(), antes);
    EXPECT_TRUE(reportes.isEmpty());
}

TEST_F(PanelAgendaTest, TextsStaySpanishWhateverTheSystemLanguage)
{
    // The default locale is saved and restored straight after Mostrar, so no failing check can
    // leave English as the default for later tests.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    panel->Mostrar(QDate(2024, 4, 1));
    QLocale::setDefault(antes);
    // The labels come out in Spanish even though English was the default locale while Mostrar ran.
    EXPECT_EQ(panel->lblFecha->text(), QStringLiteral("lunes, 1 de abril de 2024"));
    EXPECT_EQ(panel->lblTareas->text(), QStringLiteral("Tareas de abril de 2024"));
    EXPECT_EQ(panel->mvwCalendar->locale().language(), QLocale::Spanish);
}

TEST_F(PanelAgendaTest, TheMonthListIsRebuiltOnlyWhenItsMonthIsNotTheOneShown)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // This selection is checked after the same-month click, to prove that the click keeps it.
    panel->lstTareas->SetListIndex(2);
    // Inserted after the list was built, so its line appears only if the list is read again.
    const qint32 nueva = Insertar(QStringLiteral("20240320"), QStringLiteral("1000"), QStringLiteral("1100"),
                                  QStringLiteral("Nueva"));

    // Another day of the month: the planner changes, the list keeps its lines
    // and its selection.
    panel->mvwCalendar_DateClick(QDate(2024, 3, 2));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1700-1800 Catequesis #%1").arg(catequesis)}));
    EXPECT_EQ(panel->lblFecha->text(), QStringLiteral("sábado, 2 de marzo de 2024"));
    // LineaDe gives -1 when no line carries the id: the list was not rebuilt for a day of the same
    // month.
    EXPECT_EQ(LineaDe(nueva), -1);
    EXPECT_EQ(panel->lstTareas->ListIndex(), 2);

    // "00" asks for a rebuild.
    mstrMes = QStringLiteral("00");
    // The same date is clicked again; only the "00" marker makes the list reread the month.
    panel->mvwCalendar_DateClick(QDate(2024, 3, 2));
    EXPECT_NE(LineaDe(nueva), -1);

    // March of another year is another month, though its number is the same.
    panel->mvwCalendar_DateClick(QDate(2025, 3, 10));
    // The 2025 month replaces every 2024 line, even though mstrMes was already "03".
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 10    10:00      Otro año")}));
    EXPECT_EQ(panel->lblTareas->text(), QStringLiteral("Tareas de marzo de 2025"));

    // A day without tasks in a month without tasks.
    panel->mvwCalendar_DateClick(QDate(2024, 7, 7));
    // An empty month leaves both the planner and the list empty, while the label still names the
    // month.
    EXPECT_TRUE(Bloques().isEmpty());
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(panel->lblTareas->text(), QStringLiteral("Tareas de julio de 2024"));
}

TEST_F(PanelAgendaTest, MovingTheCalendarAwayFromThePlannerDateAsksForARebuild)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // Selecting the planner's own date keeps mstrMes. Selecting any other date sets it to "00", so
    // the next load rebuilds the list.
    panel->mvwCalendar->setSelectedDate(QDate(2024, 3, 15));
    EXPECT_EQ(mstrMes, QStringLiteral("03"));
    panel->mvwCalendar->setSelectedDate(QDate(2024, 3, 16));
    EXPECT_EQ(mstrMes, QStringLiteral("00"));
}

TEST_F(PanelAgendaTest, AClickOnADateLoadsItAndTheArrowKeysDoNotMoveTheSelection)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // Keys go to the calendar's inner QTableView, the widget that handles arrow-key navigation.
    auto* vista = panel->mvwCalendar->findChild<QTableView*>();
    ASSERT_NE(vista, nullptr);
    for (Qt::Key tecla : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(vista, tecla);
    // None of the four arrow keys moved the selected date.
    EXPECT_EQ(panel->mvwCalendar->selectedDate(), QDate(2024, 3, 15));

    // Emitting clicked stands for a mouse click on that date; the pane then loads the date as the
    // day shown.
    emit panel->mvwCalendar->clicked(QDate(2024, 3, 2));
    EXPECT_EQ(panel->Dia(), QDate(2024, 3, 2));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1700-1800 Catequesis #%1").arg(catequesis)}));
}

TEST_F(PanelAgendaTest, EveryStoredEndOfTheDayShowsAsMidnightAndOddTimesAreShownButNotRewritten)
{
    // The first three rows end at "0000", "2359" and "2400". The others have empty times, a
    // three-digit start with an impossible end, and an end before the start.
    const qint32 a = Insertar(QStringLiteral("20240310"), QStringLiteral("2200"), QStringLiteral("0000"), QStringLiteral("a"));
    const qint32 b = Insertar(QStringLiteral("20240310"), QStringLiteral("2200"), QStringLiteral("2359"), QStringLiteral("b"));
    const qint32 c = Insertar(QStringLiteral("20240310"), QStringLiteral("2200"), QStringLiteral("2400"), QStringLiteral("c"));
    const qint32 d = Insertar(QStringLiteral("20240310"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("d"));
    const qint32 e = Insertar(QStringLiteral("20240310"), QStringLiteral("930"), QStringLiteral("2560"), QStringLiteral("e"));
    const qint32 f = Insertar(QStringLiteral("20240310"), QStringLiteral("1200"), QStringLiteral("1100"), QStringLiteral("f"));
    panel->Mostrar(QDate(2024, 3, 10));
    // Empty times become 0000-0100, and an end before the start gives a one-hour block, 1200-1300.
    // Every end-of-day form shows as 2400, and "930" with "2560" shows as 0930-2400. The e block
    // comes last, after the 2200 blocks.
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0000-0100 d #%1").arg(d), QStringLiteral("1200-1300 f #%1").arg(f),
                                      QStringLiteral("2200-2400 a #%1").arg(a), QStringLiteral("2200-2400 b #%1").arg(b),
                                      QStringLiteral("2200-2400 c #%1").arg(c), QStringLiteral("0930-2400 e #%1").arg(e)}));
    // Fila shows the row as stored. Showing the normalised times wrote nothing back: "0000" and
    // "930-2560" remain.
    EXPECT_EQ(Fila(a), QStringLiteral("20240310 2200-0000 a|"));
    EXPECT_EQ(Fila(e), QStringLiteral("20240310 930-2560 e|"));
    // Empty start and end read back as a bare "-".
    EXPECT_EQ(Fila(d), QStringLiteral("20240310 - d|"));
    EXPECT_NE(LineaDe(e), -1);
    EXPECT_EQ(panel->lstTareas->List(LineaDe(e)), QStringLiteral(" 10    09:30      e"));
    // The database orders "930" after "2200": the list still shows it in its place.
    const QStringList lineas = Lineas();
    // The list keeps the order given by LineaAntes rather than the order the database returns.
    EXPECT_TRUE(std::is_sorted(lineas.begin(), lineas.end(), TextosAgenda::LineaAntes));
    // With that order, e at 09:30 lands before f at 12:00.
    EXPECT_LT(LineaDe(e), LineaDe(f));
}

TEST_F(PanelAgendaTest, ADayThatCannotBeReadIsReportedAndLeavesTheDayShown)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // With the table gone, the next read of a day fails.
    con.Execute(QStringLiteral("DROP TABLE Tareas"));
    panel->mvwCalendar_DateClick(QDate(2024, 3, 2));
    ASSERT_EQ(reportes.size(), 1);
    // The report starts with the handler name and the form name, with the fields joined by "|".
    EXPECT_TRUE(reportes.first().startsWith(QStringLiteral("mvwCalendar_DateClick()|frmPrincipal|")));
    // The day, the blocks, the date label and mstrMes all stay on 15 March: the failed load
    // changed nothing shown.
    EXPECT_EQ(panel->Dia(), QDate(2024, 3, 15));
    EXPECT_EQ(Bloques().size(), 2);
    EXPECT_EQ(panel->lblFecha->text(), QStringLiteral("viernes, 15 de marzo de 2024"));
    EXPECT_EQ(mstrMes, QStringLiteral("03"));
}

// ---------------------------------------------------------------- month list

TEST_F(PanelAgendaTest, DeleteOnAMonthLineDeletesThatTaskAtOnceAndReloadsTheDay)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // Delete removes the current line's task at once, with no question asked. The line leaves the
    // list, and the list is left with no current line.
    panel->lstTareas->SetListIndex(LineaDe(misa));
    QTest::keyClick(panel->lstTareas, Qt::Key_Delete);
    // Fila gives an empty string once the row no longer exists.
    EXPECT_EQ(Fila(misa), QString());
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    18:00      Boda")}));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1800-1900 Boda #%1").arg(boda)}));
    EXPECT_EQ(panel->lstTareas->ListIndex(), -1);

    // Nothing current: the key does nothing.
    QTest::keyClick(panel->lstTareas, Qt::Key_Delete);
    // With no current line, the key removed nothing.
    EXPECT_EQ(Lineas().size(), 2);

    // A task of another day leaves the planner as it was.
    panel->lstTareas->SetListIndex(LineaDe(catequesis));
    QTest::keyClick(panel->lstTareas, Qt::Key_Delete);
    EXPECT_EQ(Fila(catequesis), QString());
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1800-1900 Boda #%1").arg(boda)}));
    // None of the deletes raised a message.
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_F(PanelAgendaTest, DoubleClickOnAMonthLineEditsThatTaskAndShowsItsDay)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // "Misa" is taken on the 15th, not on the 2nd where Catequesis is.
    guion = [](frmTareas& d) {
        EXPECT_EQ(d.txtTarea0()->text(), QStringLiteral("Catequesis"));
        d.txtTarea0()->setText(QStringLiteral("Misa"));
        d.txtTarea1()->setPlainText(QStringLiteral("Con los niños"));
        d.cmdTarea_Click(frmTareas::kAceptar);
    };
    panel->lstTareas->SetListIndex(LineaDe(catequesis));
    emit panel->lstTareas->DblClick();
    // dialogos records the window title of each dialog opened.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("Propiedades de la tarea")}));
    EXPECT_EQ(Fila(catequesis), QStringLiteral("20240302 1700-1800 Misa|Con los niños"));
    // After the edit, the pane moves to the edited task's day and the calendar selection follows
    // it.
    EXPECT_EQ(panel->Dia(), QDate(2024, 3, 2));
    EXPECT_EQ(panel->mvwCalendar->selectedDate(), QDate(2024, 3, 2));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1700-1800 Misa #%1").arg(catequesis)}));
    EXPECT_EQ(panel->lstTareas->List(0), QStringLiteral(" 02    17:00      Misa"));
    // The dialog sets mblnRefresh when it closes.
    EXPECT_TRUE(mblnRefresh);

    // No current line: nothing opens.
    panel->lstTareas->SetListIndex(-1);
    emit panel->lstTareas->DblClick();
    // With no current line, the count stays at one: no second dialog opened.
    EXPECT_EQ(dialogos.size(), 1);
}

} // namespace

namespace {

// Another part of the program writes tasks through the task store: once its
// command has ended, the day and the month list show what it wrote. The
// pane's own edits are not read again: the planner keeps its blocks.
TEST_F(PanelAgendaTest, ATaskChangedElsewhereInTheProgramShowsOnceTheCommandHasEnded)
{
    panel->Mostrar(QDate(2024, 3, 15));
    // A second store on the same connection stands for another part of the program writing tasks.
    TareaStore otro(con);
    otro.ActualizarTexto(*otro.Leer(boda), QStringLiteral("Boda de Ana"), {});
    otro.Borrar(catequesis);
    // The list still shows the deleted task, because the change notice has not been delivered yet.
    EXPECT_EQ(Lineas().first(), QStringLiteral(" 02    17:00      Catequesis"));
    // Running the queued events lets the pane reread the day and the month.
    QCoreApplication::processEvents();
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0930-1100 Misa #%1").arg(misa),
                                      QStringLiteral("1800-1900 Boda de Ana #%1").arg(boda)}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 15    09:30      Misa"), QStringLiteral(" 15    18:00      Boda de Ana")}));
    EXPECT_TRUE(reportes.isEmpty());

    panel->lstTareas->SetListIndex(0);
    QTest::keyClick(panel->lstTareas, Qt::Key_Delete);
    EXPECT_EQ(Lineas().size(), 1);
    // The pane's own delete leaves no notice pending in its observer.
    EXPECT_FALSE(panel->Observador().Pendiente());
}

} // namespace
