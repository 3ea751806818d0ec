/*
 * Removes control characters from text, and hooks a line edit so each edit the user makes is
 * cleaned as it arrives.
 */
#include "core/TextoEscrito.h"

#include <QLineEdit>

QString SinControles(const QString& texto, bool lineas)
{
    QString limpio;
    limpio.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (lineas && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            // "\r\n", "\n" and "\r" alike end one line.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            limpio += QStringLiteral("\r\n");
        } else if (c == QLatin1Char('\t')) {
            limpio += QLatin1Char(' ');
        } else if (c.category() != QChar::Other_Control) {
            limpio += c;
        }
    }
    return limpio;
}

void QuitarControlesAlEscribir(QLineEdit& caja)
{
    QObject::connect(&caja, &QLineEdit::textEdited, &caja, [&caja](const QString& texto) {
        const QString limpio = SinControles(texto);
        if (limpio == texto)
            return;
        // textEdited comes only from user edits, so the setText below does not fire it again. The
        // caret steps back by the number of characters dropped: pasting "a", a bell and "b" leaves
        // "ab" with the caret at 2.
        const int cursor = caja.cursorPosition() - int(texto.size() - limpio.size());
        caja.setText(limpio);
        caja.setCursorPosition(qMax(0, cursor));
    });
}
