#include "platform/ui/RuedaConFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace ui {

namespace {

// A drop-down or spin box that has not the focus lets a wheel pass to the
// widgets around it: the application hands a wheel event that a widget
// leaves unaccepted on to its parent (a scroll area scrolls). Such boxes
// take the focus on a click or Tab only, never on the wheel, which would
// give it to them before they read the turn.
class FiltroRueda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        QWidget* caja = evento->type() == QEvent::Polish || evento->type() == QEvent::Wheel ? Caja(objeto) : nullptr;
        if (!caja)
            return false;
        if ((caja->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            caja->setFocusPolicy(Qt::StrongFocus);
        if (evento->type() != QEvent::Wheel || caja->hasFocus())
            return false;
        evento->ignore();
        return true;
    }

private:
    static QWidget* Caja(QObject* objeto)
    {
        if (auto* combo = qobject_cast<QComboBox*>(objeto))
            return combo;
        if (auto* numero = qobject_cast<QAbstractSpinBox*>(objeto))
            return numero;
        return nullptr;
    }
};

} // namespace

void RuedaSoloConFoco()
{
    static FiltroRueda* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new FiltroRueda(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace ui
