#include "platform/ui/QtUi.h"
#include "platform/ui/RuedaConFoco.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(QtUi, HourglassIsOneOverrideCursorLevel)
{
    QtUi qt;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    qt.setMousePointer(vbHourglass);
    qt.setMousePointer(vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(qt.mousePointer(), vbHourglass);
    qt.setMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a second hourglass must not leave a level behind";
    qt.setMousePointer(vbDefault);
    EXPECT_EQ(qt.mousePointer(), vbDefault);
}

// The wheel over a drop-down or a date box the user has not clicked
// scrolls the form around it and changes nothing; once the box has the
// focus, the wheel changes its value. The wheel never gives it the focus.
TEST(QtUi, TheWheelChangesOnlyABoxThatHasTheFocus)
{
    RuedaSoloConFoco();
    RuedaSoloConFoco(); // once only: a second filter would change nothing either
    QScrollArea area;
    auto* formulario = new QWidget;
    auto* capas = new QVBoxLayout(formulario);
    auto* tipo = new QComboBox;
    tipo->addItems({QStringLiteral("Persona física"), QStringLiteral("Persona jurídica")});
    auto* fecha = new QDateEdit(QDate(2026, 12, 6));
    capas->addWidget(tipo);
    capas->addWidget(fecha);
    capas->addSpacing(2000);
    area.setWidget(formulario);
    area.resize(300, 200);
    area.show();
    const auto rueda = [](QWidget* w) {
        const QPointF dentro(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent giro(dentro, w->mapToGlobal(dentro), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // As the mouse sends it (sendEvent would make it a program's own,
        // which never goes on to the parents).
        QSpontaneKeyEvent::setSpontaneous(&giro);
        qApp->notify(w, &giro);
    };
    for (QWidget* caja : std::initializer_list<QWidget*>{tipo, fecha}) {
        EXPECT_FALSE(caja->focusPolicy() & Qt::WheelFocus & ~Qt::StrongFocus) << caja->metaObject()->className();
        const int antes = area.verticalScrollBar()->value();
        rueda(caja);
        EXPECT_FALSE(caja->hasFocus());
        EXPECT_GT(area.verticalScrollBar()->value(), antes) << "the form scrolls";
    }
    EXPECT_EQ(tipo->currentIndex(), 0);
    EXPECT_EQ(fecha->date(), QDate(2026, 12, 6));

    area.verticalScrollBar()->setValue(0);
    area.activateWindow();
    QApplication::setActiveWindow(&area);
    tipo->setFocus();
    ASSERT_TRUE(tipo->hasFocus());
    rueda(tipo);
    EXPECT_EQ(tipo->currentIndex(), 1);
}

TEST(QtUi, DoEventsRunsPendingEvents)
{
    QtUi qt;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    qt.DoEvents();
    EXPECT_TRUE(ran);
}

TEST(QtUi, IsTheUiWhenNoneIsInstalled)
{
    SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<QtUi*>(&Current()), nullptr);
    SetCurrent(&testsupport::scriptedUi());
    EXPECT_EQ(&Current(), &testsupport::scriptedUi());
}

} // namespace
