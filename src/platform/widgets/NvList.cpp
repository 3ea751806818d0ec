#include "platform/widgets/NvList.h"

#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/AnchoLibre.h"
#include "platform/widgets/EventosVb.h"
#include "platform/widgets/NvListFilterRow.h"
#include "platform/widgets/NvListModel.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace widgets {
namespace {

[[noreturn]] void ThrowBadIndex()
{
    throw vb::VbError(NvList::ErrIndicePropiedad, QStringLiteral("Índice de matriz de propiedades no válido"));
}

} // namespace

// What cells need in one font and style. A page is shown many times a
// minute, and a new QFontMetricsF, a call into the style and the shaping of
// each cell cost more than reading the page: the metrics and the margins are
// made once per font and style, the widths measured are kept, and a text of
// Latin-1 letters is shaped only when a bound on its width, the sum of its
// letters' own widths, says that the answer could matter.
struct NvList::AnchosCelda {
    AnchosCelda(const QFont& f, const QStyle* s, bool grid, int extra)
        : font(f), style(s), rejilla(grid), metricas(f), margenes(extra)
    {
        for (char16_t c = 0x20; c <= 0xFF; ++c)
            avance[c] = qint64(std::ceil(metricas.horizontalAdvance(QChar(c)) * kUnidad)) + kUnidad;
    }

    // The style keeps a margin on either side of a cell's text, and the grid
    // line takes the last pixel of the column. Advances are fractional: the
    // text is cut as soon as it needs part of one more pixel.
    int Ancho(const QString& texto)
    {
        const auto it = medidos.constFind(texto);
        if (it != medidos.cend())
            return *it;
        // Pages of new names come and go: the kept widths stay few.
        if (medidos.size() >= 4096)
            medidos.clear();
        const int ancho = int(std::ceil(metricas.horizontalAdvance(texto))) + margenes;
        medidos.insert(texto, ancho);
        return ancho;
    }

    // A width, in 1/kUnidad pixel, that Ancho(texto) never passes, without
    // shaping the text: its letters' advances plus the margins, and one pixel
    // a letter for kerning, which may widen a pair by a fraction of a pixel.
    // kSinCota for a text with other letters (control characters have no
    // width of their own to add up).
    qint64 Cota(const QString& texto) const
    {
        qint64 total = qint64(margenes) * kUnidad;
        for (const QChar c : texto) {
            if (c.unicode() < 0x20 || c.unicode() > 0xFF)
                return kSinCota;
            total += avance[c.unicode()];
        }
        return qMin(total, kSinCota);
    }

    static constexpr qint64 kUnidad = 64;
    static constexpr qint64 kSinCota = std::numeric_limits<qint32>::max() * kUnidad;
    QFont font;
    const QStyle* style;
    bool rejilla;
    QFontMetricsF metricas;
    int margenes;
    std::array<qint64, 0x100> avance{};
    QHash<QString, int> medidos;
};

NvList::NvList(QWidget* parent)
    : QWidget(parent), m_model(new NvListModel(this)), m_view(new QTableView(this))
{
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(true);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->viewport()->installEventFilter(this);

    m_filtros = new NvListFilterRow(m_view->horizontalHeader(), this);
    connect(m_filtros, &NvListFilterRow::Entered, this, &NvList::FilterEntered);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filtros);
    layout->addWidget(m_view);

    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_filtros, &NvListFilterRow::Relayout);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &NvList::OnSectionResized);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current.row()); });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit DblClick();
    });
}

NvList::~NvList() = default;

void NvList::ClearRows()
{
    const QScopedValueRollback filling(m_filling, true);
    // The rows stay shown until the next page takes their places; no row
    // is current or selected from now on, and that page shows from its top,
    // as when the rows went at once.
    QItemSelectionModel* seleccion = m_view->selectionModel();
    if (seleccion->currentIndex().isValid() || seleccion->hasSelection())
        seleccion->clear();
    if (m_view->verticalScrollBar()->value() != 0)
        m_view->verticalScrollBar()->setValue(0);
    m_model->Clear();
    m_anchosTexto.clear();
    m_disposicionAlDia = false;
}

void NvList::AddRow(const QString& text, qint32 id)
{
    m_model->Append(text, id);
    m_disposicionAlDia = false;
}

void NvList::AddRow(const QStringList& cells, qint32 id)
{
    m_model->Append(cells, id);
    m_disposicionAlDia = false;
}

void NvList::AddRow(const QStringList& cells, qint32 id, qint64 key)
{
    m_model->Append(cells, id, key);
    m_disposicionAlDia = false;
}

void NvList::EndFill()
{
    if (m_disposicionAlDia)
        return;
    const QScopedValueRollback filling(m_filling, true);
    m_model->Flush();
    // The values a column must show whole are known only now; the least
    // widths are worked out once for the measure and the sharing.
    const QList<int> anchos = AnchosMinimos();
    MedirTextos(anchos);
    Repartir(anchos);
    m_disposicionAlDia = true;
}

int NvList::ColumnCount() const
{
    return m_model->columnCount();
}

void NvList::SetColumnCount(int count)
{
    m_disposicionAlDia = false;
    if (count < 0 || count > 255)
        vb::ThrowOverflow();
    // Every page sets its columns again: the same count changes nothing.
    if (count == ColumnCount())
        return;
    m_model->SetColumnCount(count);
    m_widths.resize(count);
    m_keys.resize(count);
    m_filtros->SetCellCount(count);
    for (int i = 0; i < count; ++i)
        ApplyWidth(i);
}

qint16 NvList::ColumnWidth(int column) const
{
    CheckColumn(column);
    return m_widths.at(column);
}

void NvList::SetColumnWidth(int column, qint16 twips)
{
    m_disposicionAlDia = false;
    CheckColumn(column);
    if (m_widths.at(column) == twips)
        return;
    m_widths[column] = twips;
    ApplyWidth(column);
    Repartir();
}

QString NvList::ColumnCaption(int column) const
{
    CheckColumn(column);
    return m_model->Caption(column);
}

void NvList::SetColumnCaption(int column, const QString& caption)
{
    m_disposicionAlDia = false;
    CheckColumn(column);
    if (m_model->Caption(column) == caption)
        return;
    m_model->SetCaption(column, caption);
    ApplyWidth(column);
    Repartir();
}

QString NvList::ColumnKey(int column) const
{
    CheckColumn(column);
    return m_keys.at(column);
}

void NvList::SetColumnKey(int column, const QString& key)
{
    CheckColumn(column);
    if (m_keys.at(column) == key)
        return;
    m_keys[column] = key;
    // A text typed for another node's column would filter this one.
    m_filtros->SetText(column, QString());
    SetColumnKind(column, NvColumnKind::Text);
}

NvColumnKind NvList::ColumnKind(int column) const
{
    CheckColumn(column);
    return m_model->Kind(column);
}

void NvList::SetColumnKind(int column, NvColumnKind kind)
{
    m_disposicionAlDia = false;
    CheckColumn(column);
    if (m_model->Kind(column) == kind)
        return;
    m_model->SetKind(column, kind);
    ApplyWidth(column);
    Repartir();
}

int NvList::RowCount() const
{
    return m_model->TotalRows();
}

QString NvList::RowKey(int row) const
{
    // No row selected reads as no record, which the menus rely on.
    if (row == -1)
        return {};
    CheckRow(row);
    return m_model->RowAt(row).Key();
}

void NvList::SetRowKey(int row, const QString& key)
{
    CheckRow(row);
    NvListModel::Row& fila = m_model->RowAt(row);
    fila.key = key;
    fila.numericKey.reset();
}

qint32 NvList::RowId(int row) const
{
    CheckRow(row);
    return m_model->RowAt(row).id;
}

QString NvList::RowText(int row) const
{
    CheckRow(row);
    return m_model->RowAt(row).Text();
}

QString NvList::CellText(int row, int column) const
{
    CheckRow(row);
    return m_model->RowAt(row).cells.value(column);
}

int NvList::CurrentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void NvList::SetCurrentRow(int row)
{
    m_model->Flush();
    if (row != -1)
        CheckRow(row);
    // Only the user's selection raises RowSelected.
    const QScopedValueRollback filling(m_filling, true);
    m_view->setCurrentIndex(row == -1 ? QModelIndex() : m_model->index(row, 0));
}

QString NvList::FilterText(int column) const
{
    CheckColumn(column);
    return m_filtros->Text(column);
}

void NvList::SetFilterText(int column, const QString& text)
{
    CheckColumn(column);
    // Put back after every page: the same text leaves the cell (and its
    // cursor) alone.
    if (m_filtros->Text(column) == text)
        return;
    m_filtros->SetText(column, text);
}

bool NvList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        Repartir();
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        emit MouseUp(VbButton(mouse->button()), VbShift(mouse->modifiers()), vb::PixelsToTwipsX(p.x()),
                     vb::PixelsToTwipsY(p.y()));
    }
    return QWidget::eventFilter(watched, event);
}

void NvList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The view and its header may take the new font after this widget.
    if (event->type() == QEvent::FontChange) {
        m_disposicionAlDia = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ApplyWidths();
                MedirTextos(AnchosMinimos());
                Repartir();
            },
            Qt::QueuedConnection);
    }
}

void NvList::CheckColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        ThrowBadIndex();
}

void NvList::CheckRow(int row) const
{
    if (row < 0 || row >= RowCount())
        ThrowBadIndex();
}

// The stored widths were chosen for another font: a column is drawn wider
// than its width when its header or its values would be cut.
void NvList::ApplyWidth(int column)
{
    const QScopedValueRollback settingWidth(m_settingWidth, true);
    const int stored = qMax(0, vb::TwipsToPixelsX(m_widths.at(column)));
    m_view->horizontalHeader()->resizeSection(column, qMax(stored, MinimumWidth(column)));
}

void NvList::ApplyWidths()
{
    for (int i = 0; i < ColumnCount(); ++i)
        ApplyWidth(i);
}

// What each free text column needs to show its values on this page whole,
// as far as it is more than the column's least width `minimos`.
void NvList::MedirTextos(const QList<int>& minimos)
{
    m_anchosTexto.fill(0, ColumnCount());
    m_umbralesTexto.fill(0, ColumnCount());
    AnchosCelda& medida = MedidaCeldas();
    for (int column = 0; column < ColumnCount(); ++column) {
        if (m_model->Kind(column) != NvColumnKind::Text)
            continue;
        const int umbral = minimos.at(column);
        // The widest value cut: a value whose bound is within the column, or
        // within the widest found so far, need not be shaped.
        int ancho = 0;
        for (int row = 0; row < m_model->TotalRows(); ++row) {
            const QStringList& celdas = std::as_const(*m_model).RowAt(row).cells;
            if (column >= celdas.size())
                continue;
            const QString& celda = celdas.at(column);
            const qint64 cota = medida.Cota(celda);
            if (cota > qMax(umbral, ancho) * AnchosCelda::kUnidad) {
                const int necesario = medida.Ancho(celda);
                if (necesario > umbral)
                    ancho = qMax(ancho, necesario);
            }
        }
        m_anchosTexto[column] = ancho;
        m_umbralesTexto[column] = umbral;
    }
}

// The least width of each column: the stored one, or what its header and
// (for the kinds never cut) its values need.
QList<int> NvList::AnchosMinimos() const
{
    QList<int> anchos(ColumnCount());
    for (int i = 0; i < ColumnCount(); ++i)
        anchos[i] = qMax(qMax(0, vb::TwipsToPixelsX(m_widths.at(i))), MinimumWidth(i));
    return anchos;
}

// The stored widths were chosen for a narrower window: the width the
// columns leave free goes to the free text columns whose values are cut.
// The widths kept (and read back) stay the stored ones.
void NvList::Repartir()
{
    if (m_anchosTexto.size() == ColumnCount())
        Repartir(AnchosMinimos());
}

void NvList::Repartir(const QList<int>& anchos)
{
    // A column narrowed since the page was measured may cut values that
    // fitted it then.
    for (int i = 0; i < ColumnCount(); ++i) {
        if (anchos.at(i) < m_umbralesTexto.at(i)) {
            MedirTextos(anchos);
            break;
        }
    }
    const QList<int> repartidos = RepartirAnchoLibre(anchos, m_anchosTexto, m_view->viewport()->width());
    QHeaderView* cabecera = m_view->horizontalHeader();
    const QScopedValueRollback settingWidth(m_settingWidth, true);
    for (int i = 0; i < ColumnCount(); ++i) {
        if (cabecera->sectionSize(i) != repartidos.at(i))
            cabecera->resizeSection(i, repartidos.at(i));
    }
}

int NvList::HeaderWidth(int column) const
{
    const QHeaderView* cabecera = m_view->horizontalHeader();
    AnchosCabecera& anchos = m_anchosCabecera;
    if (anchos.style != cabecera->style() || anchos.font != cabecera->font())
        anchos = {cabecera->font(), cabecera->style(), {}};
    const QString titulo = m_model->Caption(column);
    const auto it = anchos.porTitulo.constFind(titulo);
    if (it != anchos.porTitulo.cend())
        return *it;
    const int ancho = cabecera->sectionSizeHint(column);
    anchos.porTitulo.insert(titulo, ancho);
    return ancho;
}

int NvList::MinimumWidth(int column) const
{
    int minimum = HeaderWidth(column);
    const NvColumnKind kind = m_model->Kind(column);
    if (kind == NvColumnKind::Text)
        return minimum;
    AnchosCelda& medida = MedidaCeldas();
    if (kind == NvColumnKind::Date)
        minimum = qMax(minimum, medida.Ancho(QStringLiteral("00/00/0000")));
    // Numbers, amounts, dates and words are digits and a few short words:
    // the longest texts are the widest.
    for (const QString& cell : m_model->LongestCells(column))
        minimum = qMax(minimum, medida.Ancho(cell));
    return minimum;
}

NvList::AnchosCelda& NvList::MedidaCeldas() const
{
    const QFont& font = m_view->font();
    const QStyle* style = m_view->style();
    const bool rejilla = m_view->showGrid();
    if (!m_anchosCelda || m_anchosCelda->style != style || m_anchosCelda->rejilla != rejilla
        || m_anchosCelda->font != font) {
        const int margen = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
        m_anchosCelda = std::make_unique<AnchosCelda>(font, style, rejilla, 2 * margen + (rejilla ? 1 : 0));
    }
    return *m_anchosCelda;
}

// Widths are kept in twips as given, so that a width read back unchanged is
// the one that was set: only a resize by the user converts from pixels. The
// user may narrow a column down to what it needs, no further.
void NvList::OnSectionResized(int column, int, int newSize)
{
    if (m_settingWidth || column >= m_widths.size())
        return;
    const int minimum = MinimumWidth(column);
    if (newSize < minimum) {
        const QScopedValueRollback settingWidth(m_settingWidth, true);
        m_view->horizontalHeader()->resizeSection(column, minimum);
        newSize = minimum;
    }
    m_widths[column] = qint16(qBound(0, vb::PixelsToTwipsX(newSize), 32767));
    m_disposicionAlDia = false;
}

void NvList::OnCurrentChanged(int row)
{
    if (!m_filling && row >= 0)
        emit RowSelected();
}

} // namespace widgets
