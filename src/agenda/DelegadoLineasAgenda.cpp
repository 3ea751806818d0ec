/*
 * Splits each list line into day, time and title, and draws the three parts in columns whose x
 * positions come from the bold header font. The header list and the month list line up because
 * both use this delegate. Campos does the splitting for painting, for the tooltip width test and
 * for the minimum width. Columnas gives all three of them the same positions.
 */
#include "agenda/DelegadoLineasAgenda.h"

#include "agenda/TextosAgenda.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// Where each column starts, measured in the bold font of the header so that
// both lists place them alike.
std::array<int, 3> Columnas(const QFont& fuente, int izquierda)
{
    QFont negrita = fuente;
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    const int dia = std::max(fm.horizontalAdvance(QStringLiteral("Día")), fm.horizontalAdvance(QStringLiteral("00")));
    const int hora = std::max(fm.horizontalAdvance(QStringLiteral("Hora")), fm.horizontalAdvance(QStringLiteral("00:00")));
    // Example: with a left edge of 0, a day width of 20 and an hour width of 30, the columns start
    // at 4, 38 and 86. Each column is as wide as its header word or its widest value, whichever is
    // larger.
    const int x0 = izquierda + 4;
    const int x1 = x0 + dia + 14;
    return {x0, x1, x1 + hora + 18};
}

} // namespace

QStringList DelegadoLineasAgenda::Campos(const QString& linea)
{
    // Words are split on spaces only. " 05    09:30      Misa" gives "05", "09:30" and "Misa", and
    // the title keeps its inner and trailing spaces. A line with fewer words gives empty fields,
    // so the result always has three entries.
    QStringList campos;
    qsizetype i = 0;
    const auto saltarBlancos = [&] {
        while (i < linea.size() && linea.at(i) == u' ')
            ++i;
    };
    for (int n = 0; n < 2; ++n) {
        saltarBlancos();
        const qsizetype inicio = i;
        while (i < linea.size() && linea.at(i) != u' ')
            ++i;
        campos << linea.mid(inicio, i - inicio);
    }
    saltarBlancos();
    campos << linea.mid(i);
    return campos;
}

int DelegadoLineasAgenda::AnchoMinimo(const QFont& fuente)
{
    QFont negrita = fuente;
    negrita.setBold(true);
    const QString titulo = Campos(TextosAgenda::TitulosMes()).value(2);
    return Columnas(fuente, 0)[2] + QFontMetrics(negrita).horizontalAdvance(titulo) * 2 + 8;
}

bool DelegadoLineasAgenda::helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (evento->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(evento, vista, option, index);
    const QString titulo = Campos(index.data(Qt::DisplayRole).toString()).value(2);
    // This is the same right edge as the third cell in paint, so the tip shows exactly when paint
    // elides the title. Returning true, even after hiding, keeps the base class from handling the
    // tooltip.
    const int ancho = option.rect.right() - 2 - Columnas(option.font, option.rect.left())[2];
    if (option.fontMetrics.horizontalAdvance(titulo) > ancho) {
        QToolTip::showText(evento->globalPos(), titulo, vista, option.rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}

void DelegadoLineasAgenda::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList campos = Campos(opt.text);
    // With the text cleared, the style draws the background, selection and focus but not the line
    // itself; the loop below draws it column by column.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* estilo = widget ? widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const std::array<int, 3> x = Columnas(opt.font, opt.rect.left());
    const bool seleccionada = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(seleccionada ? QPalette::HighlightedText : QPalette::Text));
    for (int c = 0; c < 3; ++c) {
        // Each cell ends 6 pixels before the next column. max(0, …) keeps a very narrow row from
        // giving a negative width.
        const int derecha = c < 2 ? x[c + 1] - 6 : opt.rect.right() - 2;
        const QRect celda(x[c], opt.rect.top(), std::max(0, derecha - x[c]), opt.rect.height());
        painter->drawText(celda, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(campos.value(c), Qt::ElideRight, celda.width()));
    }
    painter->restore();
}
