/*
 * Keeps one line edit for each column of a QHeaderView lined up over that column. The constructor
 * ties Relayout to the header's resize, move and geometry signals. SetCellCount creates or deletes
 * edits and then places them. Relayout puts each edit over its section, or hides it.
 */
#include "platform/widgets/NvListFilterRow.h"

#include <QHeaderView>
#include <QLineEdit>

namespace widgets {

NvListFilterRow::NvListFilterRow(QHeaderView* header, QWidget* parent) : QWidget(parent), m_header(header)
{
    connect(m_header, &QHeaderView::sectionResized, this, &NvListFilterRow::Relayout);
    connect(m_header, &QHeaderView::sectionMoved, this, &NvListFilterRow::Relayout);
    connect(m_header, &QHeaderView::geometriesChanged, this, &NvListFilterRow::Relayout);
}

void NvListFilterRow::SetCellCount(int count)
{
    // Cells are taken from the end, so the edits of the remaining columns keep their text and
    // connections.
    while (m_cells.size() > count)
        delete m_cells.takeLast();
    while (m_cells.size() < count) {
        auto* cell = new QLineEdit(this);
        // Columns are numbered from 1 in the accessible name: the third cell created is "… 3".
        cell->setAccessibleName(tr("Filtro de la columna %1").arg(m_cells.size() + 1));
        connect(cell, &QLineEdit::returnPressed, this, &NvListFilterRow::Entered);
        cell->show();
        m_cells.append(cell);
    }
    // New cells start with no geometry and would pile up at the origin until placed.
    Relayout();
}

QString NvListFilterRow::Text(int column) const
{
    return m_cells.at(column)->text();
}

void NvListFilterRow::SetText(int column, const QString& text)
{
    m_cells.at(column)->setText(text);
}

QSize NvListFilterRow::sizeHint() const
{
    // One line edit tall, whatever the widget's own hint says; the width is left to QWidget.
    return {QWidget::sizeHint().width(), QLineEdit().sizeHint().height()};
}

void NvListFilterRow::Relayout()
{
    // The header sits inside the view's frame: cells follow its offset.
    const int offset = m_header->mapTo(parentWidget(), QPoint(0, 0)).x() - pos().x();
    for (int i = 0; i < m_cells.size(); ++i) {
        QLineEdit* cell = m_cells.at(i);
        // Cells beyond the header's sections, or over a hidden section, are hidden rather than
        // given a zero width.
        if (i >= m_header->count() || m_header->isSectionHidden(i)) {
            cell->hide();
            continue;
        }
        // sectionViewportPosition already subtracts the horizontal scroll and follows moved
        // sections, so cell i tracks logical section i wherever it is shown.
        cell->setGeometry(offset + m_header->sectionViewportPosition(i), 0, m_header->sectionSize(i), height());
        cell->show();
    }
}

void NvListFilterRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Cells take the row's full height, so any resize, not just a change of width, must place them
    // again.
    Relayout();
}

} // namespace widgets
