#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Draws a month-list line (" 05    09:30      Misa") or the list's header
// ("Día  Hora    Título de la tarea") as three aligned columns, so the
// header stands over its columns in any font. The line's text is not
// changed: only its drawing.
class DelegadoLineasAgenda : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A title cut to fit its column shows whole in a tooltip.
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The width a list drawn so needs for the header's title column whole,
    // in the list's font (frame and scroll bar apart).
    static int AnchoMinimo(const QFont& fuente);

    // Day, time and title of a line: the first two words and the rest.
    static QStringList Campos(const QString& linea);
};
