/*
 * Tests frmTareas on its own. SetUp inserts one task with a two-line description and builds the
 * dialog over a TareaStore on the fixture connection. Abrir then sets the row id and the operation
 * before Form_Load, which must succeed before the dialog is shown. Tests drive the boxes with keys
 * and cmdTarea_Click, then check resultado, Terminado, the scripted messages and the stored row
 * through Fila. Answers must be queued on the scripted UI before any message box is raised.
 * mblnRefresh is shared with every dialog built here, and the dialog sets it.
 */
#include "AgendaFixture.h"

#include "stores/TareaStore.h"
#include "support/LimitesCajas.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The dialog on its own, as the agenda opens it, over a row of the day.
class frmTareasTest : public AgendaFixture {
protected:
    void SetUp() override
    {
        // The description is stored with "\r\n", so the tests can check that the box shows "\n"
        // and that saving writes "\r\n" back.
        id = Insertar(QStringLiteral("20240315"), QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("Misa"),
                      QStringLiteral("Primera línea\r\nSegunda"));
        // The third argument is the caption that the dialog's message boxes carry.
        dialogo = std::make_unique<frmTareas>(tareas, mblnRefresh, QStringLiteral("Norvia Parvanta 2000"));
    }

    // Form_Load reads the row named by mlngIDTareaBD. mbytOperacion must be set before it, because
    // it decides the window title and whether the boxes are filled.
    void Abrir(OperacionAgenda operacion)
    {
        dialogo->mlngIDTareaBD = id;
        dialogo->mbytOperacion = operacion;
        ASSERT_TRUE(dialogo->Form_Load());
        dialogo->show();
    }

    // Declared before dialogo, so the store is built before the dialog that is given it and is
    // destroyed after it.
    TareaStore tareas{con};
    qint32 id = 0;
    std::unique_ptr<frmTareas> dialogo;
};

TEST_F(frmTareasTest, TheDialogCarriesItsTextsAndLimits)
{
    Abrir(OperacionAgenda::Editar);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Propiedades de la tarea"));
    EXPECT_EQ(dialogo->lblTarea(0)->text(), QStringLiteral("(*) Título:"));
    EXPECT_EQ(dialogo->lblTarea(1)->text(), QStringLiteral("Descripción:"));
    EXPECT_EQ(dialogo->cmdTarea(frmTareas::kAceptar)->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(dialogo->cmdTarea(frmTareas::kCancelar)->text(), QStringLiteral("&Cancelar"));
    EXPECT_TRUE(dialogo->cmdTarea(frmTareas::kAceptar)->isDefault());
    EXPECT_EQ(dialogo->txtTarea0()->maxLength(), 30);
    EXPECT_EQ(dialogo->txtTarea0()->text(), QStringLiteral("Misa"));
    // The stored "\r\n" appears in the box as a single "\n".
    EXPECT_EQ(dialogo->txtTarea1()->toPlainText(), QStringLiteral("Primera línea\nSegunda"));

    dialogo->txtTarea1()->setPlainText(QString(140, u'x'));
    dialogo->txtTarea1()->moveCursor(QTextCursor::End);
    dialogo->txtTarea1()->insertPlainText(QStringLiteral("0123456789abcdef"));
    // 140 letters plus 16 typed characters: only 10 fit, since the description holds at most 150.
    EXPECT_EQ(dialogo->txtTarea1()->toPlainText(), QString(140, u'x') + QStringLiteral("0123456789"));
    // Each box shows its limit where the user types, and takes no more
    // than its column holds; the counters follow what the boxes hold.
    EXPECT_EQ(testsupport::ProblemasDeCajas(*dialogo), QStringList{});
    EXPECT_EQ(dialogo->lblContador(0)->text(), QStringLiteral("4 de 30"));
    // The counter reads 140 + 10 = 150 of 150, matching what the box kept.
    EXPECT_EQ(dialogo->lblContador(1)->text(), QStringLiteral("150 de 150"));
    EXPECT_LT(dialogo->txtTarea0()->maximumWidth(), dialogo->txtTarea1()->width()) << "no wider than 30 letters";

    // With ANADIR, the dialog leaves the title empty and shows "Agregar tarea", even though a row
    // id is set.
    frmTareas nuevo(tareas, mblnRefresh, {});
    nuevo.mlngIDTareaBD = id;
    nuevo.mbytOperacion = OperacionAgenda::ANADIR;
    ASSERT_TRUE(nuevo.Form_Load());
    EXPECT_EQ(nuevo.windowTitle(), QStringLiteral("Agregar tarea"));
    EXPECT_TRUE(nuevo.txtTarea0()->text().isEmpty());
}

TEST_F(frmTareasTest, ATypedDoubleQuoteBecomesTwoApostrophesAtTheCaret)
{
    Abrir(OperacionAgenda::Editar);
    QLineEdit* titulo = dialogo->txtTarea0();
    // With the caret after "Misa", a typed '"' inserts two apostrophes and the caret moves past
    // both, from 4 to 6.
    titulo->setCursorPosition(4);
    QTest::keyClick(titulo, '"');
    EXPECT_EQ(titulo->text(), QStringLiteral("Misa''"));
    EXPECT_EQ(titulo->cursorPosition(), 6);
    titulo->setText(QStringLiteral("Misa"));
    // At position 0 the pair goes in front and the caret ends at 2.
    titulo->setCursorPosition(0);
    QTest::keyClick(titulo, '"');
    EXPECT_EQ(titulo->text(), QStringLiteral("''Misa"));
    EXPECT_EQ(titulo->cursorPosition(), 2);

    dialogo->txtTarea1()->setPlainText(QStringLiteral("Dijo "));
    dialogo->txtTarea1()->moveCursor(QTextCursor::End);
    // The description box follows the same rule.
    QTest::keyClick(dialogo->txtTarea1(), '"');
    EXPECT_EQ(dialogo->txtTarea1()->toPlainText(), QStringLiteral("Dijo ''"));
}

TEST_F(frmTareasTest, TakingTheFocusSelectsTheWholeText)
{
    Abrir(OperacionAgenda::Editar);
    // FocusIn is sent straight to each box, as a mouse click would give it.
    for (QWidget* caja : {static_cast<QWidget*>(dialogo->txtTarea0()), static_cast<QWidget*>(dialogo->txtTarea1())}) {
        QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(caja, &foco);
    }
    EXPECT_EQ(dialogo->txtTarea0()->selectedText(), QStringLiteral("Misa"));
    // QTextCursor::selectedText reports the line break as U+2029, the paragraph separator.
    EXPECT_EQ(dialogo->txtTarea1()->textCursor().selectedText(), QStringLiteral("Primera línea\u2029Segunda"));
    // The description has the focus: Enter belongs to it.
    EXPECT_FALSE(dialogo->cmdTarea(frmTareas::kAceptar)->isDefault());
    QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialogo->txtTarea1(), &fuera);
    EXPECT_TRUE(dialogo->cmdTarea(frmTareas::kAceptar)->isDefault());
}

TEST_F(frmTareasTest, EnterAcceptsFromTheTitleAndStartsALineInTheDescription)
{
    Abrir(OperacionAgenda::Editar);
    dialogo->txtTarea1()->setPlainText(QStringLiteral("Una"));
    dialogo->txtTarea1()->moveCursor(QTextCursor::End);
    // Return in the description adds a line and leaves the dialog open.
    QTest::keyClick(dialogo->txtTarea1(), Qt::Key_Return);
    EXPECT_FALSE(dialogo->Terminado());
    EXPECT_EQ(dialogo->txtTarea1()->toPlainText(), QStringLiteral("Una\n"));
    // Return in the title accepts, and saving writes the new line back as "\r\n".
    QTest::keyClick(dialogo->txtTarea0(), Qt::Key_Return);
    EXPECT_EQ(dialogo->resultado(), frmTareas::Resultado::Aceptado);
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000 Misa|Una\r\n"));
    EXPECT_TRUE(mblnRefresh);
}

TEST_F(frmTareasTest, EscapeCancelsWithoutWriting)
{
    Abrir(OperacionAgenda::Editar);
    dialogo->txtTarea0()->setText(QStringLiteral("Otra"));
    // Escape cancels and finishes the dialog. mblnRefresh is still set, and the row keeps its old
    // title.
    QTest::keyClick(dialogo->txtTarea0(), Qt::Key_Escape);
    EXPECT_EQ(dialogo->resultado(), frmTareas::Resultado::Cancelado);
    EXPECT_TRUE(dialogo->Terminado());
    EXPECT_TRUE(mblnRefresh);
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000 Misa|Primera línea\r\nSegunda"));
}

TEST_F(frmTareasTest, BlankAndRepeatedTitlesAreRefusedAndTheDialogStaysOpen)
{
    // "Boda" on the same day makes "BODA" a repetition, since the comparison ignores letter case.
    // "Bautizo" is on another day.
    Insertar(QStringLiteral("20240315"), QStringLiteral("1100"), QStringLiteral("1200"), QStringLiteral("Boda"));
    Insertar(QStringLiteral("20240316"), QStringLiteral("1100"), QStringLiteral("1200"), QStringLiteral("Bautizo"));
    Abrir(OperacionAgenda::Editar);
    auto& ui = testsupport::scriptedUi();
    // One OK answer is queued for each of the two warnings.
    ui.queueAnswers({ui::vbOK, ui::vbOK});
    // A title of blanks only counts as no title.
    dialogo->txtTarea0()->setText(QStringLiteral("   "));
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    dialogo->txtTarea0()->setText(QStringLiteral("BODA"));
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("¡Debe asignar un título para la tarea!"),
                                              QStringLiteral("¡Ya existe una tarea con este título!")}));
    EXPECT_EQ(ui.lastMessage().icon, ui::vbExclamation);
    EXPECT_EQ(ui.lastMessage().caption, QStringLiteral("Norvia Parvanta 2000"));
    // Each refusal beeps once, and the dialog stays open.
    EXPECT_EQ(ui.beepCount(), 2);
    EXPECT_FALSE(dialogo->Terminado());
    EXPECT_TRUE(mblnRefresh);

    // Its own title, and a title of another day, are no repetition; a
    // leading blank is kept as typed.
    dialogo->txtTarea0()->setText(QStringLiteral("Misa"));
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    EXPECT_EQ(dialogo->resultado(), frmTareas::Resultado::Aceptado);
    // A second dialog over the same row, loaded after the first one saved.
    frmTareas otra(tareas, mblnRefresh, {});
    otra.mlngIDTareaBD = id;
    otra.mbytOperacion = OperacionAgenda::Editar;
    ASSERT_TRUE(otra.Form_Load());
    otra.txtTarea0()->setText(QStringLiteral(" Bautizo"));
    otra.cmdTarea_Click(frmTareas::kAceptar);
    EXPECT_EQ(otra.resultado(), frmTareas::Resultado::Aceptado);
    // The leading blank is stored as typed, and the description is unchanged.
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000  Bautizo|Primera línea\r\nSegunda"));
}

TEST_F(frmTareasTest, AFailedWriteIsReportedAndKeepsTheDialogOpen)
{
    Abrir(OperacionAgenda::Editar);
    // FallarAl makes the next statement containing "UPDATE" fail.
    FallarAl("UPDATE");
    dialogo->txtTarea0()->setText(QStringLiteral("Otra"));
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    ASSERT_EQ(reportes.size(), 1);
    // The report starts with the handler, its button argument and the form name.
    EXPECT_TRUE(reportes.first().startsWith(QStringLiteral("cmdTarea_Click(1)|frmTareas|")));
    // After a failed write the dialog stays open and the row keeps its old title.
    EXPECT_FALSE(dialogo->Terminado());
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000 Misa|Primera línea\r\nSegunda"));
}

TEST_F(frmTareasTest, ATaskGoneBeforeOrWhileEditingIsSaidAndNothingIsWritten)
{
    auto& ui = testsupport::scriptedUi();
    ui.queueAnswers({ui::vbOK, ui::vbOK});
    frmTareas perdido(tareas, mblnRefresh, {});
    // No row has id 999, so Form_Load tells the user and returns false.
    perdido.mlngIDTareaBD = 999;
    perdido.mbytOperacion = OperacionAgenda::Editar;
    EXPECT_FALSE(perdido.Form_Load());

    Abrir(OperacionAgenda::Editar);
    // The row is deleted after the dialog has loaded it. Accepting then gives NoExiste and the
    // second message.
    tareas.Borrar(id);
    dialogo->txtTarea0()->setText(QStringLiteral("Otra"));
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    EXPECT_EQ(dialogo->resultado(), frmTareas::Resultado::NoExiste);
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("¡La tarea ya no existe!"),
                                              QStringLiteral("¡La tarea ya no existe!")}));
    // No rows remain: accepting did not create the task again.
    EXPECT_EQ(ContarTareas(), 0);
}

// Two workstations edit one task: the second to accept is told, its dialog
// stays open with what the user typed, and what the first saved stays.
TEST_F(frmTareasTest, TheSecondWorkstationToSaveATaskIsToldAndOverwritesNothing)
{
    // A separate connection to the same database stands for another workstation.
    db::Connection otraConexion = carpeta.abrir(BaseDatosPrograma::Duzediv);
    TareaStore otrasTareas(otraConexion);
    frmTareas otroPuesto(otrasTareas, mblnRefresh, {});
    otroPuesto.mlngIDTareaBD = id;
    otroPuesto.mbytOperacion = OperacionAgenda::Editar;
    ASSERT_TRUE(otroPuesto.Form_Load());
    // Both dialogs load the row before either saves.
    Abrir(OperacionAgenda::Editar);

    otroPuesto.txtTarea0()->setText(QStringLiteral("Misa mayor"));
    otroPuesto.cmdTarea_Click(frmTareas::kAceptar);
    ASSERT_EQ(otroPuesto.resultado(), frmTareas::Resultado::Aceptado);

    auto& ui = testsupport::scriptedUi();
    ui.queueAnswer(ui::vbOK);
    dialogo->txtTarea1()->setPlainText(QStringLiteral("Con coro"));
    // This accept finds the row changed since its own load. It refuses with the message and writes
    // nothing.
    dialogo->cmdTarea_Click(frmTareas::kAceptar);
    EXPECT_FALSE(dialogo->Terminado());
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("¡Otro puesto ha cambiado la tarea mientras la editaba! No se ha guardado "
                                         "ningún cambio: cierre la ventana sin guardar y vuelva a abrirla para ver los "
                                         "datos actuales.")});
    // What the user typed stays in the box, and the row keeps what the other workstation saved.
    EXPECT_EQ(dialogo->txtTarea1()->toPlainText(), QStringLiteral("Con coro"));
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000 Misa mayor|Primera línea\r\nSegunda"));
}

} // namespace
