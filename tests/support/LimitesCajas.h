#pragma once

#include "core/LimiteCaja.h"
#include "schema/Estructura.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace testsupport {

// The characters the parish database's column "Tabla.Columna" holds: its
// NVARCHAR width, no limit for a long text, -1 when there is no such column.
inline int AnchoColumnaDuzediv(const QString& columna)
{
    const QStringList partes = columna.split(QLatin1Char('.'));
    const TablaDef* tabla = partes.size() == 2 ? EsquemaDuzediv().tabla(partes[0]) : nullptr;
    const ColumnaDef* col = tabla ? tabla->columna(partes[1]) : nullptr;
    if (!col)
        return -1;
    if (col->tipo == QLatin1String("TEXT"))
        return std::numeric_limits<int>::max();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^NVARCHAR\\((\\d+)\\)$")).match(col->tipo);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What is wrong with the text boxes of a window, one line per box: a box
// that takes text without a limit, one whose tooltip does not tell its
// limit, one that takes more than the column it is saved in holds (so a
// save would cut it). `sinLimite` names boxes that hold a path, which has
// none. A list's own edit box is the list's.
inline QStringList ProblemasDeCajas(const QWidget& ventana, const QStringList& sinLimite = {})
{
    QStringList problemas;
    const auto revisar = [&problemas](const QWidget& caja, int limite) {
        const QString nombre = caja.objectName();
        if (limite <= 0 || limite >= 32767) {
            problemas << nombre + QStringLiteral(": no limit");
            return;
        }
        if (!caja.toolTip().contains(QString::number(limite)))
            problemas << nombre + QStringLiteral(": the limit is not shown");
        const QString columna = ColumnaDeCaja(caja);
        if (columna.isEmpty())
            return;
        const int ancho = AnchoColumnaDuzediv(columna);
        if (ancho < 0)
            problemas << nombre + QStringLiteral(": no column ") + columna;
        else if (limite > ancho)
            problemas << QStringLiteral("%1: takes %2, %3 holds %4").arg(nombre).arg(limite).arg(columna).arg(ancho);
    };
    for (const QLineEdit* caja : ventana.findChildren<QLineEdit*>()) {
        if (caja->isReadOnly() || qobject_cast<QComboBox*>(caja->parentWidget())
            || sinLimite.contains(caja->objectName()))
            continue;
        revisar(*caja, caja->maxLength());
    }
    static const QRegularExpression hasta(QStringLiteral("Hasta (\\d+) caracteres"));
    for (const QPlainTextEdit* caja : ventana.findChildren<QPlainTextEdit*>()) {
        if (caja->isReadOnly() || sinLimite.contains(caja->objectName()))
            continue;
        const QRegularExpressionMatch m = hasta.match(caja->toolTip());
        revisar(*caja, m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    return problemas;
}

} // namespace testsupport
