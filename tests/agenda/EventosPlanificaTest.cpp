/*
 * Tests how the agenda panel adds, edits, moves and deletes tasks through its day planner, its
 * month list and its toolbar, using the AgendaFixture helpers. SetUp inserts three tasks, shows 15
 * March 2024, then clears mblnRefresh so each test can see whether its action set it. Each test
 * drives the planner with the mouse and keys, and scripts the task dialog through guion and the
 * message answers through scriptedUi. It then checks the stored row (Fila), the planner's blocks
 * (Bloques), the month lines (Lineas), the dialog titles opened and the error reports. FallarAl is
 * used to make a kind of statement fail, to see what a failed write leaves behind.
 */
#include "AgendaFixture.h"

#include "agenda/ListaTareasMes.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/fpPlanifica.h"
#include "support/TestEnvironment.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

namespace {

// The day shown is Friday 15 March 2024, with Misa (09:30-11:00) and Boda
// (18:00-19:00); Catequesis is on the 2nd.
class EventosPlanificaTest : public AgendaFixture {
protected:
    void SetUp() override
    {
        // The ids are kept so later checks can address each row; Misa is the only task with a
        // description.
        misa = Insertar(QStringLiteral("20240315"), QStringLiteral("0930"), QStringLiteral("1100"), QStringLiteral("Misa"),
                        QStringLiteral("Misa de difuntos"));
        boda = Insertar(QStringLiteral("20240315"), QStringLiteral("1800"), QStringLiteral("1900"), QStringLiteral("Boda"));
        catequesis = Insertar(QStringLiteral("20240302"), QStringLiteral("1700"), QStringLiteral("1800"),
                              QStringLiteral("Catequesis"));
        // Catequesis is on another day, so it has a month line but no block on the day shown.
        panel->Mostrar(QDate(2024, 3, 15));
        // Cleared after the display in SetUp, so a later true comes from the action under test.
        mblnRefresh = false;
    }

    // Draws a task over the empty hours from `desde` to `hasta` (minutes).
    void Dibujar(int desde, int hasta) { Arrastrar(Hueco(desde), Hueco(hasta)); }

    // The dialog's answer: a title and a description, then Accept.
    static std::function<void(frmTareas&)> Aceptar(const QString& titulo, const QString& descripcion = {})
    {
        // Captures by value, because the function runs later, once the dialog opens.
        return [=](frmTareas& d) {
            d.txtTarea0()->setText(titulo);
            d.txtTarea1()->setPlainText(descripcion);
            d.cmdTarea_Click(frmTareas::kAceptar);
        };
    }

    // Row ids of the tasks inserted in SetUp.
    qint32 misa = 0;
    qint32 boda = 0;
    qint32 catequesis = 0;
};

// ---------------------------------------------------------------- drawing a task

TEST_F(EventosPlanificaTest, ADrawnTaskBecomesARowOfTheDayWithItsTitleBlockAndMonthLine)
{
    guion = Aceptar(QStringLiteral("Bautizo"), QStringLiteral("Tres niños"));
    // 12:10 to 13:50 is drawn, and the row is stored with the whole hours 1200-1400 that the drag
    // touches.
    Dibujar(12 * 60 + 10, 13 * 60 + 50);
    ASSERT_EQ(dialogos, (QStringList{QStringLiteral("Agregar tarea")}));
    // Three rows from SetUp plus the new one.
    ASSERT_EQ(ContarTareas(), 4);
    const auto id = qint32(con.LastInsertId());
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 1200-1400 Bautizo|Tres niños"));
    EXPECT_EQ(Bloques().last(), QStringLiteral("1200-1400 Bautizo #%1").arg(id));
    // Month lines follow date and time, so the 12:00 task falls between Misa and Boda.
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    09:30      Misa"),
                                     QStringLiteral(" 15    12:00      Bautizo"), QStringLiteral(" 15    18:00      Boda")}));
    // The new month line carries the task's row id as its item data.
    EXPECT_EQ(panel->lstTareas->ItemData(LineaDe(id)), id);
    EXPECT_TRUE(mblnRefresh);
    EXPECT_TRUE(reportes.isEmpty());
}

// The toolbar's "Nuevo" adds a task at the hour clicked last, as a
// double-click there does; a pasted tab in its title never reaches the row.
TEST_F(EventosPlanificaTest, NuevoAddsATaskAtTheHourChosenInThePlanner)
{
    // A click at 14:20 selects hour 14, where Nuevo then adds a 1400-1500 task.
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, Hueco(14 * 60 + 20));
    EXPECT_EQ(panel->fpPlanifica->SelectedHour(), 14);
    // The tab becomes a space in the stored title, and the trailing control character is dropped.
    guion = Aceptar(QStringLiteral("Reunión\tde catequistas\x07"));
    panel->NuevaTarea();
    ASSERT_EQ(dialogos, (QStringList{QStringLiteral("Agregar tarea")}));
    const auto id = qint32(con.LastInsertId());
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 1400-1500 Reunión de catequistas|"));
    EXPECT_EQ(Bloques().last(), QStringLiteral("1400-1500 Reunión de catequistas #%1").arg(id));

    // With a task selected, its hour.
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(1, 10 * 60));
    // A click inside Misa, which starts at 09:30, selects hour 9.
    EXPECT_EQ(panel->fpPlanifica->SelectedHour(), 9);
}

TEST_F(EventosPlanificaTest, ATaskDrawnToMidnightIsStoredWith2359)
{
    guion = Aceptar(QStringLiteral("Vigilia"));
    Dibujar(22 * 60 + 30, 23 * 60 + 30);
    // A drag ending at midnight stores the end as 2359, while the block still shows 2400.
    EXPECT_EQ(Fila(qint32(con.LastInsertId())), QStringLiteral("20240315 2200-2359 Vigilia|"));
    EXPECT_EQ(Bloques().last(), QStringLiteral("2200-2400 Vigilia #%1").arg(con.LastInsertId()));
}

TEST_F(EventosPlanificaTest, CancellingOrClosingTheDialogTakesAwayTheRowAndTheBlock)
{
    const QStringList bloques = Bloques();
    const QStringList lineas = Lineas();
    // Pass false presses Cancel; pass true returns from the script without pressing a button. Both
    // leave three rows and unchanged blocks and lines, yet both set mblnRefresh.
    for (const bool cerrar : {false, true}) {
        mblnRefresh = false;
        guion = [cerrar](frmTareas& d) {
            d.txtTarea0()->setText(QStringLiteral("A medias"));
            if (!cerrar)
                d.cmdTarea_Click(frmTareas::kCancelar);
        };
        Dibujar(14 * 60 + 10, 14 * 60 + 50);
        EXPECT_EQ(ContarTareas(), 3);
        EXPECT_EQ(Bloques(), bloques);
        EXPECT_EQ(Lineas(), lineas);
        EXPECT_TRUE(mblnRefresh);
    }
    // One dialog per pass.
    EXPECT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(reportes.isEmpty());
}

TEST_F(EventosPlanificaTest, ARefusedTitleKeepsTheDialogOpenUntilTheUserDecides)
{
    auto& ui = testsupport::scriptedUi();
    // One OK for each of the two warnings the script provokes.
    ui.queueAnswers({ui::vbOK, ui::vbOK});
    guion = [](frmTareas& d) {
        d.cmdTarea_Click(frmTareas::kAceptar);  // blank
        d.txtTarea0()->setText(QStringLiteral("misa"));
        // The title check ignores case: "misa" clashes with Misa on the same day.
        d.cmdTarea_Click(frmTareas::kAceptar);  // Misa is on this day already
        EXPECT_FALSE(d.Terminado());
        d.txtTarea0()->setText(QStringLiteral("Catequesis"));  // only on another day
        d.cmdTarea_Click(frmTareas::kAceptar);
    };
    Dibujar(14 * 60 + 10, 14 * 60 + 50);
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("¡Debe asignar un título para la tarea!"),
                                              QStringLiteral("¡Ya existe una tarea con este título!")}));
    EXPECT_EQ(Fila(qint32(con.LastInsertId())), QStringLiteral("20240315 1400-1500 Catequesis|"));
}

TEST_F(EventosPlanificaTest, AFailureAfterTheInsertTakesAwayTheRowAndTheBlock)
{
    // An error thrown while the dialog is open is reported under the TaskAdd handler with its
    // number, 7. The inserted row and its block are removed.
    guion = [](frmTareas&) { throw vb::VbError(7, QStringLiteral("Memoria insuficiente")); };
    const QStringList bloques = Bloques();
    Dibujar(14 * 60 + 10, 14 * 60 + 50);
    EXPECT_EQ(reportes, (QStringList{QStringLiteral("fpPlanifica_TaskAdd()|frmPrincipal|7")}));
    EXPECT_EQ(ContarTareas(), 3);
    EXPECT_EQ(Bloques(), bloques);
}

TEST_F(EventosPlanificaTest, AWriteThatFailsKeepsTheDialogAndLeavesThePlannerUnchanged)
{
    // Every UPDATE fails, so the first Accept cannot store the title and the dialog stays open.
    FallarAl("UPDATE");
    QStringList bloquesEnElDialogo;
    guion = [&](frmTareas& d) {
        d.txtTarea0()->setText(QStringLiteral("Bautizo"));
        d.cmdTarea_Click(frmTareas::kAceptar);
        EXPECT_FALSE(d.Terminado());
        bloquesEnElDialogo = Bloques();
        d.cmdTarea_Click(frmTareas::kCancelar);
    };
    Dibujar(14 * 60 + 10, 14 * 60 + 50);
    ASSERT_EQ(reportes.size(), 1);
    EXPECT_TRUE(reportes.first().startsWith(QStringLiteral("cmdTarea_Click(1)|frmTareas|")));
    // While the dialog is open, the new block is already there with an empty title. After Cancel
    // it is gone, and the table keeps three rows.
    ASSERT_EQ(bloquesEnElDialogo.size(), 3);
    EXPECT_TRUE(bloquesEnElDialogo.last().startsWith(QStringLiteral("1400-1500  #")));
    EXPECT_EQ(ContarTareas(), 3);
    EXPECT_EQ(Bloques().size(), 2);
}

// ---------------------------------------------------------------- editing, removing

TEST_F(EventosPlanificaTest, DoubleClickOnABlockEditsItsTaskByItsRowId)
{
    // Another task of the same title on another day must stay as it is.
    const qint32 otraMisa = Insertar(QStringLiteral("20240316"), QStringLiteral("0930"), QStringLiteral("1100"),
                                     QStringLiteral("Misa"));
    guion = [](frmTareas& d) {
        EXPECT_EQ(d.txtTarea1()->toPlainText(), QStringLiteral("Misa de difuntos"));
        d.txtTarea0()->setText(QStringLiteral("Misa mayor"));
        d.cmdTarea_Click(frmTareas::kAceptar);
    };
    // A point inside Misa's block, at 10:00.
    DobleClic(EnTarea(1, 10 * 60));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("Propiedades de la tarea")}));
    EXPECT_EQ(Fila(misa), QStringLiteral("20240315 0930-1100 Misa mayor|Misa de difuntos"));
    EXPECT_EQ(Fila(otraMisa), QStringLiteral("20240316 0930-1100 Misa|"));
    EXPECT_EQ(Bloques().first(), QStringLiteral("0930-1100 Misa mayor #%1").arg(misa));
    EXPECT_NE(Lineas().indexOf(QStringLiteral(" 15    09:30      Misa mayor")), -1);

    // Cancel changes nothing; a double-click on an empty hour edits nothing.
    guion = [](frmTareas& d) { d.cmdTarea_Click(frmTareas::kCancelar); };
    // Cancel on the same block leaves the edited row as it was and still counts as a second
    // dialog.
    DobleClic(EnTarea(1, 10 * 60));
    EXPECT_EQ(Fila(misa), QStringLiteral("20240315 0930-1100 Misa mayor|Misa de difuntos"));
    EXPECT_EQ(dialogos.size(), 2);
}

TEST_F(EventosPlanificaTest, EditingATaskDeletedElsewhereSaysSoAndDropsItsBlock)
{
    auto& ui = testsupport::scriptedUi();
    ui.queueAnswer(ui::vbOK);
    // The row is deleted behind the panel, so its block is still shown until the double-click
    // finds it missing.
    con.Exec(QStringLiteral("DELETE FROM Tareas WHERE IDTarea = ?"), {misa});
    DobleClic(EnTarea(1, 10 * 60));
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("¡La tarea ya no existe!")}));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("1800-1900 Boda #%1").arg(boda)}));
    // LineaDe gives -1 when no month line carries that id.
    EXPECT_EQ(LineaDe(misa), -1);
}

TEST_F(EventosPlanificaTest, TheDeleteKeyOnABlockDeletesItsRowAndItsLineOnly)
{
    // The click at 18:30 selects Boda; the Delete key removes it without asking.
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(2, 18 * 60 + 30));
    QTest::keyClick(panel->fpPlanifica, Qt::Key_Delete);
    EXPECT_EQ(Fila(boda), QString());
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0930-1100 Misa #%1").arg(misa)}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    09:30      Misa")}));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// The toolbar's Eliminar on the block selected asks first; "No" keeps the
// task, "Sí" deletes its row, its block and its line.
TEST_F(EventosPlanificaTest, EliminarDeletesTheSelectedBlocksTaskOnceConfirmed)
{
    auto& ui = testsupport::scriptedUi();
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(2, 18 * 60 + 30));
    // No first: the question's default answer is also No.
    ui.queueAnswer(ui::vbNo);
    panel->EliminarTarea();
    EXPECT_EQ(Bloques().size(), 2);
    EXPECT_NE(Fila(boda), QString());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("¿Desea eliminar la tarea «Boda» del día 15/03/2024 a las 18:00?"));
    EXPECT_EQ(ui.messages().at(0).defaultAnswer(), ui::vbNo);

    ui.queueAnswer(ui::vbYes);
    panel->EliminarTarea();
    EXPECT_EQ(Fila(boda), QString());
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0930-1100 Misa #%1").arg(misa)}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    09:30      Misa")}));
    EXPECT_TRUE(reportes.isEmpty());
}

// Eliminar and Propiedades act on the task chosen last, a block or a month
// line; with none chosen they say so.
TEST_F(EventosPlanificaTest, TheToolbarActsOnTheTaskChosenLastOrSaysThereIsNone)
{
    auto& ui = testsupport::scriptedUi();
    ui.queueAnswers({ui::vbOK, ui::vbOK});
    panel->EliminarTarea();
    panel->PropiedadesTarea();
    EXPECT_EQ(ui.messageTexts(),
              (QStringList{QStringLiteral("¡Elija antes la tarea que desea eliminar, en el planificador del día o en "
                                          "la lista del mes!"),
                           QStringLiteral("¡Elija antes la tarea, en el planificador del día o en la lista del mes!")}));
    EXPECT_EQ(ContarTareas(), 3);

    // A block, then a month line: the line's task.
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(1, 10 * 60));
    // The month line chosen after the block wins, so Catequesis, not Misa, is deleted.
    panel->lstTareas->SetListIndex(LineaDe(catequesis));
    ui.queueAnswer(ui::vbYes);
    panel->EliminarTarea();
    EXPECT_EQ(ui.lastMessage().text, QStringLiteral("¿Desea eliminar la tarea «Catequesis» del día 02/03/2024 a las 17:00?"));
    EXPECT_EQ(Fila(catequesis), QString());
    EXPECT_EQ(Bloques().size(), 2);

    // A block again: Propiedades opens it.
    guion = [](frmTareas& d) {
        EXPECT_EQ(d.txtTarea0()->text(), QStringLiteral("Boda"));
        d.cmdTarea_Click(frmTareas::kCancelar);
    };
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(2, 18 * 60 + 30));
    panel->PropiedadesTarea();
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("Propiedades de la tarea")}));

    // Deleted on another workstation meanwhile: told, and shown without it.
    con.Exec(QStringLiteral("DELETE FROM Tareas WHERE IDTarea = ?"), {boda});
    ui.queueAnswer(ui::vbOK);
    panel->EliminarTarea();
    EXPECT_EQ(ui.lastMessage().text, QStringLiteral("¡La tarea ya no existe!"));
    EXPECT_EQ(Bloques(), (QStringList{QStringLiteral("0930-1100 Misa #%1").arg(misa)}));
    EXPECT_TRUE(reportes.isEmpty());
}

TEST_F(EventosPlanificaTest, AFailedDeleteIsReportedAndTheBlockComesBack)
{
    // The DELETE fails: the error is reported under the TaskDelete handler, and Boda's block and
    // month line stay.
    FallarAl("DELETE");
    QTest::mouseClick(panel->fpPlanifica->viewport(), Qt::LeftButton, {}, EnTarea(2, 18 * 60 + 30));
    QTest::keyClick(panel->fpPlanifica, Qt::Key_Delete);
    ASSERT_EQ(reportes.size(), 1);
    EXPECT_TRUE(reportes.first().startsWith(QStringLiteral("fpPlanifica_TaskDelete()|frmPrincipal|")));
    EXPECT_EQ(Bloques().size(), 2);
    EXPECT_NE(LineaDe(boda), -1);
}

// ---------------------------------------------------------------- hours

TEST_F(EventosPlanificaTest, MovingAndResizingStoreWholeHoursAndKeepTheMonthLineInPlace)
{
    // The height of one hour's row, so a drag of three rows moves the task three hours.
    const int alto = panel->fpPlanifica->RowHeight();
    // Misa (09:30-11:00, slots 10-11) three hours down: 12:00-14:00.
    const QPoint desde = EnTarea(1, 10 * 60);
    Arrastrar(desde, desde + QPoint(0, 3 * alto));
    EXPECT_EQ(Fila(misa), QStringLiteral("20240315 1200-1400 Misa|Misa de difuntos"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral(" 02    17:00      Catequesis"), QStringLiteral(" 15    12:00      Misa"),
                                     QStringLiteral(" 15    18:00      Boda")}));

    // Boda's end dragged to midnight.
    const QRect r = panel->fpPlanifica->TaskRect(2);
    // The bottom edge is dragged from just inside the block to one pixel above the midnight line,
    // which stores 2359.
    Arrastrar({r.center().x(), r.bottom() - 1}, {r.center().x(), panel->fpPlanifica->YOfTime(24 * 60) - 1});
    EXPECT_EQ(Fila(boda), QStringLiteral("20240315 1800-2359 Boda|"));
    EXPECT_TRUE(reportes.isEmpty());
}

TEST_F(EventosPlanificaTest, AResizeThatDropsTheStartMinutesShowsTheNewStartInTheMonthList)
{
    const QRect r = panel->fpPlanifica->TaskRect(1);
    // Dragging Misa's end to 13:00 also drops its start minutes, to 0900, and the month line shows
    // the new start.
    Arrastrar({r.center().x(), r.bottom() - 1}, {r.center().x(), panel->fpPlanifica->YOfTime(13 * 60)});
    EXPECT_EQ(Fila(misa), QStringLiteral("20240315 0900-1300 Misa|Misa de difuntos"));
    EXPECT_NE(Lineas().indexOf(QStringLiteral(" 15    09:00      Misa")), -1);
}

TEST_F(EventosPlanificaTest, AMoveThatCannotBeStoredIsReportedAndTheStoredHoursComeBack)
{
    FallarAl("UPDATE");
    const QPoint desde = EnTarea(1, 10 * 60);
    Arrastrar(desde, desde + QPoint(0, 3 * panel->fpPlanifica->RowHeight()));
    ASSERT_EQ(reportes.size(), 1);
    EXPECT_TRUE(reportes.first().startsWith(QStringLiteral("fpPlanifica_TaskMove()|frmPrincipal|")));
    // The failed write leaves no transaction open, and the row, the block and the month line are
    // back at 09:30.
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(Fila(misa), QStringLiteral("20240315 0930-1100 Misa|Misa de difuntos"));
    EXPECT_EQ(Bloques().first(), QStringLiteral("0930-1100 Misa #%1").arg(misa));
    EXPECT_NE(Lineas().indexOf(QStringLiteral(" 15    09:30      Misa")), -1);
}

// ---------------------------------------------------------------- tooltip

TEST_F(EventosPlanificaTest, TheTooltipIsTheDescriptionOfTheBlocksOwnRow)
{
    widgets::fpPlanifica& plan = *panel->fpPlanifica;
    QString texto;
    qint16 mostrar = 1;
    // The signal is emitted directly with block 1, Misa; the handler fills in the description and
    // leaves the show flag at 1.
    emit plan.TextTipFetch(1, texto, mostrar);
    EXPECT_EQ(texto, QStringLiteral("Misa de difuntos"));
    EXPECT_EQ(mostrar, 1);

    con.Exec(QStringLiteral("DELETE FROM Tareas WHERE IDTarea = ?"), {boda});
    texto.clear();
    // For Boda, whose row is gone, the flag is set to 0 and the text stays empty.
    emit plan.TextTipFetch(2, texto, mostrar);
    EXPECT_EQ(mostrar, 0);
    EXPECT_TRUE(texto.isEmpty());
}

} // namespace
