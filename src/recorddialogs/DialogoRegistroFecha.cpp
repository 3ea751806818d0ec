/*
 * A date editor: a line edit with a calendar button beside it. Text in and out goes straight
 * through the line edit, which is also the focus proxy. The button pops a calendar inside a menu,
 * and the calendar writes the chosen date back as text.
 */
#include "recorddialogs/DialogoRegistroFecha.h"

#include "platform/vb/Fechas.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace widgets {

DialogoRegistroFecha::DialogoRegistroFecha(QWidget* parent)
    : QWidget(parent), m_linea(new QLineEdit(this)), m_calendario(new QToolButton(this))
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    m_linea->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    // Sized from the sample text plus 16 pixels, and allowed to grow at most 24 pixels beyond
    // that.
    m_linea->setMinimumWidth(m_linea->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    m_linea->setMaximumWidth(m_linea->minimumWidth() + 24);
    m_calendario->setText(QStringLiteral("…"));
    m_calendario->setToolTip(QStringLiteral("Elegir la fecha en el calendario"));
    // The calendar is for the mouse; the keyboard goes from date to date.
    m_calendario->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(m_linea);
    fila->addWidget(m_calendario);
    fila->addStretch();
    setFocusProxy(m_linea);
    connect(m_calendario, &QToolButton::clicked, this, &DialogoRegistroFecha::MostrarCalendario);
}

QString DialogoRegistroFecha::text() const
{
    return m_linea->text();
}

void DialogoRegistroFecha::setText(const QString& texto)
{
    m_linea->setText(texto);
}

void DialogoRegistroFecha::setReadOnly(bool soloLectura)
{
    m_linea->setReadOnly(soloLectura);
    // Disabling the button keeps the calendar from changing a read-only date.
    m_calendario->setEnabled(!soloLectura);
}

void DialogoRegistroFecha::MostrarCalendario()
{
    QMenu menu(this);
    auto* calendario = new QCalendarWidget(&menu);
    // Spanish and Monday first, whatever the desktop's language.
    calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    calendario->setFirstDayOfWeek(Qt::Monday);
    // An empty or unreadable text opens the calendar on today.
    const QDate actual = vb::FechaADate(m_linea->text());
    calendario->setSelectedDate(actual.isValid() ? actual : QDate::currentDate());
    auto* accion = new QWidgetAction(&menu);
    accion->setDefaultWidget(calendario);
    menu.addAction(accion);
    // Both activated (keyboard or double click) and clicked write the date and close the menu, so
    // a single click is enough. Capturing the local menu by reference is valid because exec blocks
    // until it closes.
    connect(calendario, &QCalendarWidget::activated, &menu, [this, &menu](const QDate& fecha) {
        m_linea->setText(vb::DateAFecha(fecha));
        menu.close();
    });
    connect(calendario, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& fecha) {
        m_linea->setText(vb::DateAFecha(fecha));
        menu.close();
    });
    // Blocks until the menu closes, opened just below the button. The calendar and the action are
    // children of the menu and are deleted with it.
    menu.exec(m_calendario->mapToGlobal(QPoint(0, m_calendario->height())));
    // Focus goes back to the line, since the button never takes it.
    m_linea->setFocus();
}

} // namespace widgets
