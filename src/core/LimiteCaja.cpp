#include "core/LimiteCaja.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

const char kColumna[] = "columnaGuardada";

// The width of `caracteres` average characters in the box's font, with its
// frame and margins.
int AnchoPara(const QLineEdit& caja, int caracteres)
{
    const QFontMetrics fm(caja.font());
    const int texto = fm.horizontalAdvance(QLatin1Char('x')) * caracteres;
    const QMargins margenes = caja.textMargins();
    return texto + margenes.left() + margenes.right() + 2 * caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
           + 8;
}

} // namespace

QString TextoLimite(int maximo)
{
    return QStringLiteral("Hasta %1 caracteres").arg(maximo);
}

void LimitarCaja(QLineEdit& caja, int maximo, const QString& columna, int anchoMaximo)
{
    caja.setMaxLength(maximo);
    caja.setToolTip(TextoLimite(maximo));
    caja.setMaximumWidth(qMax(AnchoPara(caja, qMin(maximo, anchoMaximo) + 1), caja.minimumWidth()));
    if (!columna.isEmpty())
        caja.setProperty(kColumna, columna);
    // Typing that reaches the limit is told at the box: the next letter
    // would go nowhere.
    QObject::connect(&caja, &QLineEdit::textEdited, &caja, [&caja, maximo](const QString& texto) {
        if (texto.size() >= maximo && caja.isVisible())
            QToolTip::showText(caja.mapToGlobal(QPoint(0, caja.height())),
                               TextoLimite(maximo) + QStringLiteral(": no caben más."), &caja);
    });
}

QString ColumnaDeCaja(const QWidget& caja)
{
    return caja.property(kColumna).toString();
}
