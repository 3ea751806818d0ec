#pragma once

#include "platform/widgets/NvColumnKind.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace widgets {

// The rows of the page a record list shows, and its column captions. Rows
// added during a fill wait in a pending block and reach the views in one
// insertion when the fill ends, so a page of thousands of rows costs one
// notification instead of one per row. Rows cleared stay in the views until
// then: the next page takes their places (a change of their data) and only
// the rows it has more or fewer are inserted or removed, which costs the
// views far less than every row removed and inserted again.
class NvListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Row {
        QStringList cells;
        QString text;  // as given to AddRow; null when given cell by cell
        qint32 id = 0;
        QString key;
        // A key given as a number, written when read (Key).
        std::optional<qint64> numericKey;
        QString Key() const;
        // The text given, or the cells joined as AddRow's text would be.
        QString Text() const;
    };

    explicit NvListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetColumnCount(int count);
    QString Caption(int column) const { return m_captions.value(column); }
    void SetCaption(int column, const QString& caption);
    NvColumnKind Kind(int column) const { return m_kinds.value(column, NvColumnKind::Text); }
    void SetKind(int column, NvColumnKind kind);
    // The longest texts of a column among every row, shown or pending.
    QSet<QString> LongestCells(int column) const;

    void Clear();
    void Append(const QString& text, qint32 id);
    void Append(const QStringList& cells, qint32 id, std::optional<qint64> key = std::nullopt);
    // Hands the pending rows to the views.
    void Flush();

    // Every row, shown or pending, by 0-based index; rows cleared and still
    // shown are none of them.
    int TotalRows() const { return int(Vigentes().size() + m_pending.size()); }
    const Row& RowAt(int row) const
    {
        const QList<Row>& vigentes = Vigentes();
        return row < vigentes.size() ? vigentes.at(row) : m_pending.at(row - vigentes.size());
    }
    Row& RowAt(int row);

private:
    // The rows shown that are still the list's (none once cleared).
    const QList<Row>& Vigentes() const { return m_cleared ? kNinguna : m_rows; }
    static const QList<Row> kNinguna;
    QList<Row> m_rows;
    QList<Row> m_pending;
    // The rows shown were cleared: the next Flush replaces them. A fill
    // abandoned before its Flush (an error) must not leave them shown: they
    // go when control returns to the event loop, unless a Flush came first.
    bool m_cleared = false;
    bool m_removalQueued = false;
    void RemoveCleared();
    QStringList m_captions;
    QList<NvColumnKind> m_kinds;
};

} // namespace widgets
