/*
 * Holds a page of table rows in two lists: m_rows, which the attached views know about, and
 * m_pending, filled by Append and invisible to the views until Flush. Clear does not remove the
 * shown rows at once; it marks them cleared and queues RemoveCleared. A Flush that runs first
 * reuses their places with dataChanged, and only the difference in count is removed or inserted.
 * TotalRows, RowAt and LongestCells see the rows still valid plus the pending ones, never the
 * cleared ones. Column captions and kinds are parallel lists sized together by SetColumnCount.
 */
#include "platform/widgets/NvListModel.h"

namespace widgets {
namespace {

// The row text holds the cells separated by tabs and ends in one blank that
// is no part of the last cell.
QStringList SplitCells(const QString& text)
{
    // Example: "a\tb " gives ["a", "b"]. Only one trailing blank is dropped, so "a\tb  " gives
    // ["a", "b "].
    QString body = text;
    if (body.endsWith(u' '))
        body.chop(1);
    return body.split(u'\t');
}

bool RightAligned(NvColumnKind kind)
{
    return kind == NvColumnKind::Number || kind == NvColumnKind::Amount;
}

QVariant Alignment(NvColumnKind kind)
{
    if (RightAligned(kind))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // An empty QVariant leaves the alignment to the view's default.
    return {};
}

} // namespace

NvListModel::NvListModel(QObject* parent) : QAbstractTableModel(parent) {}

int NvListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int NvListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant NvListModel::data(const QModelIndex& index, int role) const
{
    // Pending rows are beyond m_rows and never reach the views. cells.value gives an empty string
    // for a column the row has no cell for.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows.at(index.row()).cells.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return Alignment(Kind(index.column()));
    return {};
}

QVariant NvListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    // A header stands over its values.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && RightAligned(Kind(section)))
        return Alignment(Kind(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

void NvListModel::SetColumnCount(int count)
{
    const int old = int(m_captions.size());
    if (count == old)
        return;
    if (count > old) {
        // Example: going from 3 to 5 columns announces columns 3 and 4, whose kind starts as Text
        // and whose caption starts as an empty string.
        beginInsertColumns({}, old, count - 1);
        m_captions.resize(count);
        m_kinds.resize(count, NvColumnKind::Text);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, count, old - 1);
        m_captions.resize(count);
        m_kinds.resize(count);
        endRemoveColumns();
    }
}

void NvListModel::SetCaption(int column, const QString& caption)
{
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void NvListModel::SetKind(int column, NvColumnKind kind)
{
    // An unchanged kind emits nothing, so views are not asked to restyle the column.
    if (m_kinds.at(column) == kind)
        return;
    m_kinds[column] = kind;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // With no rows, index(-1, column) would be invalid, so the notice is skipped. Only the
    // alignment role is named, since only it depends on the kind.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
}

QString NvListModel::Row::Key() const
{
    return numericKey ? QString::number(*numericKey) : key;
}

QString NvListModel::Row::Text() const
{
    // Rebuilt in the form SplitCells reads: ["a", "b"] gives "a\tb ".
    return text.isNull() ? cells.join(u'\t') + u' ' : text;
}

QSet<QString> NvListModel::LongestCells(int column) const
{
    // A longer cell discards the ties found so far, and empty cells are never collected. Example:
    // "ab", "x", "cd" gives {"ab", "cd"}.
    qsizetype longest = 0;
    QSet<QString> found;
    const auto consider = [&](const Row& row) {
        const QString cell = row.cells.value(column);
        if (cell.size() > longest) {
            longest = cell.size();
            found.clear();
        }
        if (cell.size() == longest && !cell.isEmpty())
            found.insert(cell);
    };
    for (const Row& row : Vigentes())
        consider(row);
    for (const Row& row : m_pending)
        consider(row);
    return found;
}

void NvListModel::Clear()
{
    // Unflushed rows are dropped outright. The flag is set only when the views show rows, so
    // clearing an empty model queues nothing.
    m_pending.clear();
    m_cleared = !m_rows.isEmpty();
    // At most one removal is queued; later Clears before it runs reuse it.
    if (m_cleared && !m_removalQueued) {
        m_removalQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_removalQueued = false;
                RemoveCleared();
            },
            Qt::QueuedConnection);
    }
}

void NvListModel::RemoveCleared()
{
    // A Flush since the Clear already took the cleared rows' places and reset the flag, so nothing
    // is left to remove.
    if (!m_cleared)
        return;
    m_cleared = false;
    // m_cleared is set only while m_rows holds rows, and only Flush changes m_rows, resetting the
    // flag, so this range is never empty.
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

void NvListModel::Append(const QString& text, qint32 id)
{
    // The text is kept as given, so Row::Text returns it without joining.
    m_pending.append({SplitCells(text), text, id, QString(), std::nullopt});
}

void NvListModel::Append(const QStringList& cells, qint32 id, std::optional<qint64> key)
{
    // The row text is seldom read: it is joined when asked for (RowText).
    m_pending.append({cells, QString(), id, QString(), key});
}

void NvListModel::Flush()
{
    // Example: 100 rows shown and 60 pending. Rows 60 to 99 are removed, rows 0 to 59 are
    // overwritten and reported by one dataChanged, and nothing is left to insert. With 150
    // pending, rows 0 to 99 are overwritten and 50 rows are inserted at 100.
    if (m_cleared) {
        m_cleared = false;
        // Not a reset: a reset also rebuilds the header's sections, whose
        // widths every page would then lay out again.
        const int antes = int(m_rows.size());
        const int ahora = int(m_pending.size());
        if (antes > ahora) {
            beginRemoveRows({}, ahora, antes - 1);
            m_rows.remove(ahora, antes - ahora);
            endRemoveRows();
        }
        const int comunes = qMin(antes, ahora);
        for (int r = 0; r < comunes; ++r)
            m_rows[r] = std::move(m_pending[r]);
        m_pending.remove(0, comunes);
        if (comunes > 0)
            emit dataChanged(index(0, 0), index(comunes - 1, qMax(0, columnCount() - 1)));
    }
    if (m_pending.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(m_pending.size()) - 1);
    // The pending rows are moved, not copied, into the shown list.
    m_rows.append(std::move(m_pending));
    m_pending.clear();
    endInsertRows();
}

// Empty list that Vigentes returns while the shown rows are cleared.
const QList<NvListModel::Row> NvListModel::kNinguna;

NvListModel::Row& NvListModel::RowAt(int row)
{
    // While cleared, index 0 is the first pending row, as in the const RowAt.
    if (m_cleared)
        return m_pending[row];
    return row < m_rows.size() ? m_rows[row] : m_pending[row - m_rows.size()];
}

} // namespace widgets
