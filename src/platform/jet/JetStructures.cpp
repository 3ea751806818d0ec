#include "platform/jet/JetStructures.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace jet::structures {
namespace {

constexpr int kOffsetMask = 0x1fff;
constexpr int kMaxIndexColumns = 10;
// The byte after an index column's number: its order.
constexpr quint8 kAscending = 0x01;
constexpr quint8 kTypeBool = 0x01;
constexpr quint8 kTypeText = 0x0a;
constexpr quint8 kTypeMemo = 0x0c;
constexpr quint8 kTypeBinary = 0x09;
constexpr quint8 kCalculated = 0xc0;

// Offsets of a table definition: libmdb's, but for the real index a logical
// one uses, which Jet 4 keeps in the field after the logical one's own number.
struct DefinitionLayout {
    int numRows, nextAutoNumber, numColumns, numIndexes, numRealIndexes, usageMap, columnsStart;
    int realIndexEntry, columnEntry, columnNumber, columnVar, columnFlags, columnFixed, columnSize, columnPrecision;
    int columnScale, realIndexDefinition, realIndexFlags, logicalIndex, logicalIndexReal, logicalIndexType;
    int nameLengthBytes, maxColumns;
};
constexpr DefinitionLayout kJet4{16, 20, 45, 47, 51, 55, 63, 12, 25, 5, 7, 15, 21, 23, 11, 12, 52, 46, 28, 8, 23, 2, 41};
constexpr DefinitionLayout kJet3{12, 16, 25, 27, 31, 35, 43, 8, 18, 1, 3, 13, 14, 16, 9, 10, 39, 38, 20, 4, 19, 1, 21};

[[noreturn]] void Fail(const QString& why) { throw Damaged{why}; }

// Reads from a buffer, every read checked against its end.
class Bytes {
public:
    Bytes(const unsigned char* data, qint64 size, QString cut) : m_data(data), m_size(size), m_cut(std::move(cut)) {}

    void need(qint64 at, qint64 n) const
    {
        if (at < 0 || n < 0 || at + n > m_size)
            Fail(m_cut);
    }
    quint8 u8(qint64 at) const { need(at, 1); return m_data[at]; }
    quint16 u16(qint64 at) const { need(at, 2); return Le16(m_data + at); }
    quint32 u32(qint64 at) const { need(at, 4); return Le32(m_data + at); }
    const unsigned char* at(qint64 at, qint64 n) const { need(at, n); return m_data + at; }
    qint64 size() const { return m_size; }

private:
    const unsigned char* m_data;
    qint64 m_size;
    QString m_cut;
};

// A name: its length (one byte in Jet 3, two in Jet 4), then its bytes.
QString Name(const Bytes& b, qint64& pos, int lengthBytes, const TextDecoder& decode)
{
    const int length = lengthBytes == 1 ? b.u8(pos) : b.u16(pos);
    pos += lengthBytes;
    const QString name = decode(b.at(pos, length), length);
    pos += length;
    return name;
}

// Each value has a place of its own in a row: two variable columns of one
// number, or two fixed ones over the same bytes, would read one value twice
// (a column's flag or offset changed).
void CheckPlaces(const std::vector<ColumnDefinition>& columns)
{
    auto fail = [](const ColumnDefinition& a, const ColumnDefinition& b) {
        Fail(QStringLiteral("tiene en su definición las columnas '%1' y '%2' en el mismo lugar de sus filas").arg(a.name, b.name));
    };
    std::map<int, const ColumnDefinition*> variable;
    std::vector<const ColumnDefinition*> fixed;
    for (const ColumnDefinition& c : columns) {
        if (!c.fixed && !variable.emplace(c.varNumber, &c).second)
            fail(*variable[c.varNumber], c);
        if (c.fixed && c.type != kTypeBool && c.size > 0)
            fixed.push_back(&c);
    }
    std::sort(fixed.begin(), fixed.end(), [](const ColumnDefinition* a, const ColumnDefinition* b) {
        return a->fixedOffset < b->fixedOffset || (a->fixedOffset == b->fixedOffset && a->size < b->size);
    });
    for (std::size_t i = 1; i < fixed.size(); ++i)
        if (fixed[i]->fixedOffset < fixed[i - 1]->fixedOffset + fixed[i - 1]->size)
            fail(*fixed[i - 1], *fixed[i]);
}

std::vector<ColumnDefinition> Columns(const Bytes& b, const DefinitionLayout& l, qint64& pos, int count,
                                      const TextDecoder& name, bool jet3)
{
    b.need(pos, qint64(count) * l.columnEntry);
    std::vector<ColumnDefinition> columns(std::size_t(count), ColumnDefinition{});
    for (ColumnDefinition& c : columns) {
        c.type = b.u8(pos);
        c.number = b.u8(pos + l.columnNumber);
        c.varNumber = b.u16(pos + l.columnVar);
        const quint8 flags = b.u8(pos + l.columnFlags);
        c.fixed = (flags & 0x01) != 0;
        c.autoNumber = (flags & 0x04) != 0;
        // Jet 4 and later: the byte after the flags marks a calculated column.
        c.calculated = !jet3 && (b.u8(pos + l.columnFlags + 1) & kCalculated) == kCalculated;
        c.compressed = !jet3 && (b.u8(pos + l.columnFlags + 1) & 0x01) != 0;
        c.fixedOffset = b.u16(pos + l.columnFixed);
        c.declaredSize = b.u16(pos + l.columnSize);
        c.size = c.type == kTypeBool ? 0 : c.declaredSize;
        c.precision = b.u8(pos + l.columnPrecision);
        c.scale = b.u8(pos + l.columnScale);
        pos += l.columnEntry;
    }
    FoldedNames names;
    for (ColumnDefinition& c : columns) {
        c.name = Name(b, pos, l.nameLengthBytes, name);
        if (!IsValidName(c.name))
            Fail(QStringLiteral("tiene en su definición una columna sin un nombre válido"));
        if (!names.insert(c.name))
            Fail(QStringLiteral("nombra dos veces la columna '%1' en su definición").arg(c.name));
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ColumnDefinition& a, const ColumnDefinition& c) { return a.number < c.number; });
    for (std::size_t i = 1; i < columns.size(); ++i)
        if (columns[i].number == columns[i - 1].number)
            Fail(QStringLiteral("tiene en su definición las columnas '%1' y '%2' con el mismo número")
                     .arg(columns[i - 1].name, columns[i].name));
    CheckPlaces(columns);
    return columns;
}

// The indexes: the real ones (their columns and flags) after the column
// names, then the logical ones (their own number, the real index they use,
// their kind), then the names of the logical ones. Several logical indexes
// may use one real index (a key and a relationship on the same columns),
// and real indexes used only by relationships sit among the others.
std::vector<IndexDefinition> Indexes(const Bytes& b, const DefinitionLayout& l, qint64 indexStart, quint32 realCount,
                                     quint32 logicalCount, const std::vector<ColumnDefinition>& columns,
                                     const TextDecoder& name, bool jet3)
{
    struct Real {
        std::vector<int> columns;
        std::vector<bool> descending;
        bool unique = false;
    };
    std::vector<Real> real;
    qint64 pos = indexStart;
    b.need(pos, qint64(realCount) * l.realIndexDefinition);
    for (quint32 r = 0; r < realCount; ++r, pos += l.realIndexDefinition) {
        Real x;
        const qint64 keys = pos + (jet3 ? 0 : 4);
        for (int k = 0; k < kMaxIndexColumns; ++k) {
            const int number = b.u16(keys + 3 * k);
            if (number == 0xffff)
                continue;
            const auto column = std::find_if(columns.begin(), columns.end(),
                                             [&](const ColumnDefinition& c) { return c.number == number; });
            if (column == columns.end())
                Fail(QStringLiteral("tiene un índice sobre una columna que no existe"));
            x.columns.push_back(int(column - columns.begin()));
            x.descending.push_back(b.u8(keys + 3 * k + 2) != kAscending);
        }
        x.unique = (b.u8(pos + l.realIndexFlags) & 0x01) != 0;
        real.push_back(std::move(x));
    }
    b.need(pos, qint64(logicalCount) * l.logicalIndex);
    std::vector<IndexDefinition> indexes(logicalCount);
    std::vector<quint32> realOf(logicalCount);
    for (quint32 i = 0; i < logicalCount; ++i, pos += l.logicalIndex) {
        realOf[i] = b.u32(pos + l.logicalIndexReal);
        indexes[i].type = b.u8(pos + l.logicalIndexType);
    }
    for (IndexDefinition& x : indexes)
        x.name = Name(b, pos, l.nameLengthBytes, name);
    FoldedNames names;
    for (quint32 i = 0; i < logicalCount; ++i) {
        IndexDefinition& x = indexes[i];
        if (x.type == 2)
            continue;
        if (!IsValidName(x.name))
            Fail(QStringLiteral("tiene en su definición un índice sin un nombre válido"));
        if (!names.insert(x.name))
            Fail(QStringLiteral("nombra dos veces el índice '%1' en su definición").arg(x.name));
        if (realOf[i] >= realCount)
            Fail(QStringLiteral("tiene el índice '%1' sin su definición").arg(x.name));
        x.columns = real[realOf[i]].columns;
        x.descending = real[realOf[i]].descending;
        x.unique = real[realOf[i]].unique;
    }
    return indexes;
}

// The type's name as Access shows it, for messages.
QString TypeName(int type)
{
    switch (type) {
    case 0x01: return QStringLiteral("Sí/No");
    case 0x02: return QStringLiteral("Byte");
    case 0x03: return QStringLiteral("Entero");
    case 0x04: return QStringLiteral("Entero largo");
    case 0x05: return QStringLiteral("Moneda");
    case 0x06: return QStringLiteral("Simple");
    case 0x07: return QStringLiteral("Doble");
    case 0x08: return QStringLiteral("Fecha/Hora");
    case 0x09: return QStringLiteral("Binario");
    case 0x0a: return QStringLiteral("Texto");
    case 0x0b: return QStringLiteral("Objeto OLE");
    case 0x0c: return QStringLiteral("Memo");
    case 0x0f: return QStringLiteral("Id. de réplica");
    case 0x10: return QStringLiteral("Decimal");
    default: return QStringLiteral("%1").arg(type);
    }
}

// The bytes a value of a type of fixed size takes in a row; 0 for others.
int TypeSize(int type)
{
    switch (type) {
    case 0x01: return 1; // a Yes/No's definition says 1; its value is its bit
    case 0x02: return 1;
    case 0x03: return 2;
    case 0x04: case 0x06: return 4;
    case 0x05: case 0x07: case 0x08: return 8;
    case 0x0f: return 16;
    case 0x10: return 17;
    default: return 0;
    }
}

} // namespace

void CheckColumns(const TableDefinition& table, bool jet3)
{
    constexpr quint8 kTypeOle = 0x0b;
    for (const ColumnDefinition& c : table.columns) {
        auto fail = [&](const QString& what) {
            Fail(QStringLiteral("tiene en su definición la columna '%1', de tipo %2, %3").arg(c.name, TypeName(c.type), what));
        };
        if (c.number >= table.maxColumns)
            Fail(QStringLiteral("tiene en su definición la columna '%1' con el número %2, que la tabla no ha dado a "
                                "ninguna de sus %3 columnas")
                     .arg(c.name)
                     .arg(c.number)
                     .arg(table.maxColumns));
        if (c.calculated)
            continue;
        // Access numbers only a Long Integer by itself (a replication id
        // has a flag of its own; Access 2007's attachments and multi-valued
        // columns carry this one too).
        constexpr quint8 kTypeLong = 0x04;
        constexpr quint8 kTypeDecimal = 0x10;
        if (c.autoNumber && c.type != kTypeLong && c.type <= kTypeDecimal)
            fail(QStringLiteral("marcada como autonumérica, que sólo puede serlo una de tipo Entero largo"));
        const QString length = QStringLiteral("con una longitud de %1 bytes, que no es la de ese tipo").arg(c.declaredSize);
        if (c.type == kTypeBool) {
            // Access writes a Yes/No one byte long at the start of the row,
            // though its value is its bit; other writers give it no length.
            if (!c.fixed)
                fail(QStringLiteral("marcada de longitud variable"));
            if (c.declaredSize > TypeSize(c.type))
                fail(length);
            if (c.declaredSize == TypeSize(c.type) && c.fixedOffset != 0)
                fail(QStringLiteral("con un lugar en sus filas que no es el de ese tipo"));
        } else if (const int size = TypeSize(c.type); size > 0) {
            // Access's own tables keep some numbers as variable columns.
            if (c.fixed && c.declaredSize != size)
                fail(length);
        } else if (c.type == kTypeMemo || c.type == kTypeOle) {
            if (c.fixed)
                fail(QStringLiteral("marcada de longitud fija"));
            if (c.declaredSize != 0)
                fail(length);
        } else if (c.type == kTypeBinary) {
            if (c.declaredSize == 0)
                fail(length);
        } else if (c.type == kTypeText) {
            if (c.declaredSize == 0 || c.declaredSize > (jet3 ? 255 : 510) || (!jet3 && c.declaredSize % 2 != 0))
                fail(length);
        }
    }
}

bool FixedTextHoldsOtherBytes(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar x) {
        return x.unicode() < 0x20 && x != u'\t' && x != u'\r' && x != u'\n';
    });
}

bool FoldedNames::insert(const QString& name)
{
    const qsizetype before = m_folded.size();
    m_folded.insert(name.toCaseFolded());
    return m_folded.size() != before;
}

bool IsValidName(const QString& name)
{
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'[' || c == u']';
    });
}

quint32 Le32(const unsigned char* p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint16 Le16(const unsigned char* p) { return quint16(p[0] | p[1] << 8); }

Format Format::Of(bool jet3)
{
    Format f;
    f.jet3 = jet3;
    f.pageSize = jet3 ? 2048 : 4096;
    f.rowCountOffset = jet3 ? 8 : 12;
    return f;
}

TableDefinition ReadTableDefinition(const QByteArray& bytes, const Format& format, const TextDecoder& name)
{
    const DefinitionLayout& l = format.jet3 ? kJet3 : kJet4;
    const Bytes b(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                  QStringLiteral("tiene la definición cortada"));
    TableDefinition t;
    t.numRows = b.u32(l.numRows);
    t.nextAutoNumber = b.u32(l.nextAutoNumber);
    t.varColumns = b.u16(l.numColumns - 2);
    t.maxColumns = b.u16(l.maxColumns);
    const int columnCount = b.u16(l.numColumns);
    const quint32 logicalIndexes = b.u32(l.numIndexes);
    const quint32 realIndexes = b.u32(l.numRealIndexes);
    t.usageMap = b.u32(l.usageMap);
    if (columnCount == 0)
        Fail(QStringLiteral("no tiene columnas en su definición"));
    qint64 pos = l.columnsStart;
    b.need(pos, qint64(realIndexes) * l.realIndexEntry);
    pos += qint64(realIndexes) * l.realIndexEntry;
    t.columns = Columns(b, l, pos, columnCount, name, format.jet3);
    t.indexes = Indexes(b, l, pos, realIndexes, logicalIndexes, t.columns, name, format.jet3);
    return t;
}

std::map<QString, ColumnProperties> ReadProperties(const QByteArray& block, const TextDecoder& text)
{
    const Bytes b(reinterpret_cast<const unsigned char*>(block.constData()), block.size(),
                  QStringLiteral("tiene un bloque de propiedades cortado"));
    const QByteArray signature = block.left(4);
    if (signature != QByteArrayView("KKD\0", 4) && signature != QByteArrayView("MR2\0", 4))
        Fail(QStringLiteral("tiene un bloque de propiedades sin su firma"));
    std::map<QString, ColumnProperties> out;
    QStringList names;
    bool haveNames = false;
    for (qint64 pos = 4; pos < b.size();) {
        const quint32 length = b.u32(pos);
        const int type = b.u16(pos + 4);
        if (length < 6 || length > quint32(b.size() - pos))
            Fail(QStringLiteral("tiene un bloque de propiedades con un trozo de longitud %1 que no cabe en él").arg(length));
        const qint64 end = pos + qint64(length);
        const Bytes chunk(b.at(0, end), end, QStringLiteral("tiene un bloque de propiedades cortado"));
        qint64 p = pos + 6;
        if (type == 0x80) {
            names.clear();
            while (p < end)
                names << Name(chunk, p, 2, text);
            haveNames = true;
        } else if (type <= 0x02) {
            if (!haveNames)
                Fail(QStringLiteral("tiene un bloque de propiedades sin la lista de nombres"));
            p += 4;
            const QString owner = Name(chunk, p, 2, text);
            // Whose property, in a message: a damaged name is left out.
            const QString of = IsValidName(owner) ? QStringLiteral(" de '%1'").arg(owner) : QString();
            ColumnProperties props;
            while (p < end) {
                const int entry = chunk.u16(p);
                const quint8 dataType = chunk.u8(p + 3);
                const int nameIndex = chunk.u16(p + 4);
                const int size = chunk.u16(p + 6);
                if (entry < 8 || p + entry > end || 8 + size > entry)
                    Fail(QStringLiteral("tiene una propiedad%1 que no cabe en su bloque").arg(of));
                if (nameIndex >= names.size())
                    Fail(QStringLiteral("tiene una propiedad%1 sin nombre").arg(of));
                const unsigned char* value = chunk.at(p + 8, size);
                const QString& property = names[nameIndex];
                if (property == QLatin1String("Required") && dataType == kTypeBool)
                    props.required = size > 0 && value[0] != 0;
                else if (property == QLatin1String("DefaultValue") && (dataType == kTypeText || dataType == kTypeMemo))
                    props.defaultValue = text(value, size);
                else if (property == QLatin1String("ResultType") && size >= 1 && size <= 4) {
                    quint32 code = 0;
                    for (int i = 0; i < size; ++i)
                        code |= quint32(value[i]) << (8 * i);
                    props.resultType = int(code);
                }
                p += entry;
            }
            if (!owner.isEmpty())
                out[owner] = props;
        }
        // Other kinds of chunk hold nothing this reader uses.
        pos = end;
    }
    return out;
}

int RowCount(const unsigned char* page, const Format& format) { return Le16(page + format.rowCountOffset); }

std::optional<RowEntry> FindRow(const unsigned char* page, const Format& format, int row)
{
    const int rows = RowCount(page, format);
    const int tableEnd = format.rowCountOffset + 2 + 2 * rows;
    if (row < 0 || row >= rows || tableEnd > format.pageSize)
        return std::nullopt;
    const int word = Le16(page + format.rowCountOffset + 2 + 2 * row);
    const int start = word & kOffsetMask;
    const int end = row == 0 ? format.pageSize : Le16(page + format.rowCountOffset + 2 * row) & kOffsetMask;
    if (start < tableEnd || start > end || end > format.pageSize)
        return std::nullopt;
    return RowEntry{word & ~kOffsetMask, start, end - start};
}

void CheckDataPage(const unsigned char* page, const Format& format)
{
    const int rows = RowCount(page, format);
    const int tableEnd = format.rowCountOffset + 2 + 2 * rows;
    if (tableEnd > format.pageSize)
        Fail(QStringLiteral("tiene una página con más filas de las que caben en ella"));
    int previous = format.pageSize;
    for (int r = 0; r < rows; ++r) {
        const int start = Le16(page + format.rowCountOffset + 2 + 2 * r) & kOffsetMask;
        if (start < tableEnd || start > previous)
            Fail(QStringLiteral("tiene una página cuya tabla de filas apunta fuera de sus filas"));
        previous = start;
    }
    if (Le16(page + 2) != previous - tableEnd)
        Fail(QStringLiteral("tiene una página cuyo espacio libre no cuadra con sus filas"));
}

namespace {

// Each page a usage map marks, in order, to `page`; `clip` leaves out those
// past the end of the file instead of failing.
void ForEachMapPage(const QByteArray& map, const Format& format, qint64 pages, bool clip,
                    const std::function<QByteArray(quint32)>& bitmapPage, const std::function<void(quint32)>& page)
{
    const auto* m = reinterpret_cast<const unsigned char*>(map.constData());
    auto bits = [&](const unsigned char* bitmap, qint64 bytes, qint64 first, qint64 from) {
        for (qint64 i = from; i < bytes * 8; ++i)
            if (bitmap[i / 8] & (1 << (i % 8))) {
                if (first + i >= pages) {
                    if (clip)
                        return;
                    Fail(QStringLiteral("tiene páginas fuera del archivo"));
                }
                page(quint32(first + i));
            }
    };
    if (map.size() < 5)
        Fail(QStringLiteral("tiene un mapa de páginas ilegible"));
    if (m[0] == 0) {
        const quint32 first = Le32(m + 1);
        // Page 0 is the file's header, never a page of a table.
        bits(m + 5, map.size() - 5, first, first == 0 ? 1 : 0);
        return;
    }
    if (m[0] != 1)
        Fail(QStringLiteral("tiene un mapa de páginas ilegible"));
    const qint64 perPage = qint64(format.pageSize - 4) * 8;
    for (qint64 k = 0; 1 + 4 * k + 4 <= map.size(); ++k) {
        const quint32 number = Le32(m + 1 + 4 * k);
        if (number == 0 || (clip && k * perPage >= pages))
            continue;
        if (number >= pages)
            Fail(QStringLiteral("tiene páginas fuera del archivo"));
        const QByteArray bitmap = bitmapPage(number);
        if (bitmap.size() != format.pageSize)
            Fail(QStringLiteral("tiene un mapa de páginas ilegible"));
        bits(reinterpret_cast<const unsigned char*>(bitmap.constData()) + 4, format.pageSize - 4, k * perPage,
             k == 0 ? 1 : 0);
    }
}

} // namespace

std::vector<quint32> UsageMapPages(const QByteArray& map, const Format& format, qint64 pages,
                                   const std::function<QByteArray(quint32)>& bitmapPage)
{
    std::vector<quint32> out;
    ForEachMapPage(map, format, pages, false, bitmapPage, [&](quint32 page) { out.push_back(page); });
    return out;
}

std::vector<bool> FreePages(const QByteArray& map, const Format& format, qint64 pages,
                            const std::function<QByteArray(quint32)>& bitmapPage)
{
    std::vector<bool> free(std::size_t(std::max<qint64>(pages, 0)), false);
    ForEachMapPage(map, format, pages, true, bitmapPage, [&](quint32 page) { free[page] = true; });
    return free;
}

namespace {

// The variable column at place `varNumber` of the rows, quoted, for a
// message ("borrada" when no column has that place now).
QString VariableColumn(const TableDefinition& table, int varNumber)
{
    for (const ColumnDefinition& c : table.columns)
        if (!c.fixed && c.varNumber == varNumber)
            return QStringLiteral("'%1'").arg(c.name);
    return QStringLiteral("borrada");
}

} // namespace

void CrackRow(const unsigned char* page, const Format& format, const RowEntry& row, const TableDefinition& table,
              std::vector<Field>& fields)
{
    const QString unreadable = QStringLiteral("tiene una fila ilegible");
    const int countBytes = format.jet3 ? 1 : 2;
    const int rowStart = row.start;
    const int rowEnd = row.start + row.size - 1; // its last byte
    if (row.size < countBytes + 1 || rowStart + row.size > format.pageSize)
        Fail(unreadable);
    const int rowColumns = format.jet3 ? page[rowStart] : Le16(page + rowStart);
    if (rowColumns > table.maxColumns)
        Fail(QStringLiteral("tiene una fila con más columnas de las que la tabla ha tenido"));
    // Access writes every row with the columns the table has then, one at
    // least.
    if (rowColumns == 0 && !table.columns.empty())
        Fail(QStringLiteral("tiene una fila que no cuenta ninguna columna"));
    const int maskBytes = (rowColumns + 7) / 8;
    if (countBytes + maskBytes > row.size)
        Fail(unreadable);
    const unsigned char* nullMask = page + rowEnd - maskBytes + 1;

    int rowVarColumns = 0;
    std::vector<int> offsets;
    if (table.varColumns > 0) {
        const int varCountAt = rowEnd - maskBytes - (format.jet3 ? 0 : 1);
        if (varCountAt < rowStart + countBytes)
            Fail(unreadable);
        rowVarColumns = format.jet3 ? page[varCountAt] : Le16(page + varCountAt);
        offsets.resize(std::size_t(rowVarColumns) + 1);
        if (!format.jet3) {
            // The end of the data, then each variable column's start, from
            // the last one backwards.
            if (rowEnd - maskBytes - 3 - 2 * rowVarColumns < rowStart + countBytes)
                Fail(unreadable);
            for (int i = 0; i <= rowVarColumns; ++i)
                offsets[std::size_t(i)] = Le16(page + rowEnd - maskBytes - 3 - 2 * i);
        } else {
            // One byte per offset; a jump table tells where each further
            // 256 bytes begin.
            int jumps = (row.size - 1) / 256;
            const int columnPointer = rowEnd - maskBytes - jumps - 1;
            if (columnPointer - rowVarColumns < rowStart + countBytes)
                Fail(unreadable);
            if ((columnPointer - rowStart - rowVarColumns) / 256 < jumps)
                --jumps;
            int used = 0;
            for (int i = 0; i <= rowVarColumns; ++i) {
                while (used < jumps && i == page[rowEnd - maskBytes - used - 1])
                    ++used;
                offsets[std::size_t(i)] = page[columnPointer - i] + used * 256;
            }
        }
        // The values follow each other from the end of the fixed ones up to
        // where the table of their offsets begins: an offset out of that
        // order moves bytes from one value into another (a compressed text
        // one byte off reads as other characters).
        const int tableStart = (format.jet3 ? rowEnd - maskBytes - (row.size - 1) / 256 - 1 - rowVarColumns
                                            : rowEnd - maskBytes - 3 - 2 * rowVarColumns)
                               - rowStart;
        // Access may leave zeros between them (a value made shorter).
        const int dataEnd = offsets[std::size_t(rowVarColumns)];
        if (dataEnd > tableStart || std::any_of(page + rowStart + std::max(dataEnd, 0), page + rowStart + tableStart,
                                                [](unsigned char x) { return x != 0; }))
            Fail(QStringLiteral("tiene una fila cuyo valor de la columna %1 no acaba donde empieza la tabla de los "
                                "lugares de sus valores")
                     .arg(VariableColumn(table, rowVarColumns - 1)));
        for (int i = 0; i < rowVarColumns; ++i)
            if (offsets[std::size_t(i)] > offsets[std::size_t(i) + 1])
                Fail(QStringLiteral("tiene una fila cuyo valor de la columna %1 acaba antes de empezar")
                         .arg(VariableColumn(table, i)));
    }

    // A column the row counts no place for was added after the row was
    // written, and so is numbered past its columns: a variable one with a
    // place in the row under a number past its count is a count made lower.
    for (const ColumnDefinition& c : table.columns)
        if (!c.fixed && c.number >= rowColumns && c.varNumber < rowVarColumns)
            Fail(QStringLiteral("tiene una fila que cuenta menos columnas de las que guarda (la columna '%1' queda "
                                "fuera de su cuenta)")
                     .arg(c.name));

    fields.assign(table.columns.size(), Field{});
    int fixedFound = 0;
    int fixedBytes = 0;
    const int rowFixedColumns = rowColumns - rowVarColumns;
    // Fixed values lie before the first variable one (where the data end
    // when the row has none), and never over the null mask.
    const int fixedEnd = table.varColumns > 0 ? rowStart + offsets[0] : rowStart + row.size - maskBytes;
    std::vector<std::pair<int, int>> fixedPlaces; // offset and size of each fixed value the row holds
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDefinition& c = table.columns[i];
        Field& f = fields[i];
        // A column added after the row was written is numbered past the
        // columns the row counts: no bit, no place, Null.
        if (c.number >= rowColumns)
            continue;
        f.isNull = !(nullMask[c.number / 8] & (1 << (c.number % 8)));
        // A Yes/No column is its bit alone; a calculated one keeps a value.
        const bool bitAlone = c.type == kTypeBool && !c.calculated;
        int end = rowStart + row.size;
        if (c.fixed && fixedFound < rowFixedColumns) {
            f.start = rowStart + countBytes + c.fixedOffset;
            f.size = c.size;
            end = fixedEnd;
            fixedBytes = std::max(fixedBytes, c.fixedOffset + c.size);
            if (c.size > 0)
                fixedPlaces.emplace_back(c.fixedOffset, c.size);
            ++fixedFound;
        } else if (!c.fixed && c.varNumber < rowVarColumns) {
            f.start = rowStart + offsets[std::size_t(c.varNumber)];
            f.size = offsets[std::size_t(c.varNumber) + 1] - offsets[std::size_t(c.varNumber)];
            // Access gives a variable value it marks Null no bytes: bytes
            // there are a value whose bit was lost, never a Null to read.
            // (A fixed column marked Null keeps whatever its bytes held.)
            if (f.isNull && f.size != 0)
                Fail(QStringLiteral("tiene una fila cuya columna '%1' está marcada sin valor pero guarda uno").arg(c.name));
        } else {
            // The row was written with this column: a value marked present
            // with no place for it is a damaged row or definition, never Null.
            if (!f.isNull && !bitAlone)
                Fail(QStringLiteral("tiene una fila sin sitio para el valor de su columna '%1'").arg(c.name));
            f.start = f.size = 0;
            continue;
        }
        if (!f.isNull && !bitAlone && (f.size < 0 || f.start < rowStart || f.start + f.size > end))
            Fail(QStringLiteral("tiene una fila cuyo valor de la columna '%1' se sale de la fila").arg(c.name));
    }
    // The variable values start where the fixed ones end. A fixed column
    // deleted leaves its bytes in the rows written before, and the row still
    // counts it: only such a row may hold more, and never more than such
    // columns take (17 bytes the largest, a decimal), nor fewer than its
    // live columns take.
    const int fixedDeleted = rowFixedColumns - fixedFound;
    const int fixedArea = (table.varColumns > 0 ? offsets[0] : row.size - maskBytes) - countBytes;
    // A fixed column added after the row was written takes its place past
    // the row's fixed values: one whose bytes lie among them is a column the
    // row holds, out of a count made lower.
    for (const ColumnDefinition& c : table.columns)
        if (c.fixed && c.number >= rowColumns && c.size > 0 && c.fixedOffset + c.size <= fixedArea)
            Fail(QStringLiteral("tiene una fila que cuenta menos columnas de las que guarda (la columna '%1' queda "
                                "fuera de su cuenta)")
                     .arg(c.name));
    constexpr int kLargestFixed = 17;
    if (fixedArea < fixedBytes || fixedArea > fixedBytes + kLargestFixed * std::max(fixedDeleted, 0))
        Fail(table.varColumns > 0
                 ? QStringLiteral("tiene una fila cuyo valor de la columna %1 no empieza donde acaban los de longitud "
                                  "fija")
                       .arg(VariableColumn(table, 0))
                 : QStringLiteral("tiene una fila cuyos valores de longitud fija no acaban donde empieza su máscara de "
                                  "nulos"));
    const bool noneDeleted = table.maxColumns == int(table.columns.size());
    if (!noneDeleted)
        return;
    // With no column deleted, the fixed values follow each other with no
    // byte between them (a column's place moved leaves one, and reads its
    // neighbour's).
    std::sort(fixedPlaces.begin(), fixedPlaces.end());
    for (std::size_t i = 1; i < fixedPlaces.size(); ++i)
        if (fixedPlaces[i].first > fixedPlaces[i - 1].first + fixedPlaces[i - 1].second)
            Fail(QStringLiteral("tiene en su definición un hueco entre los lugares de sus columnas de longitud fija"));
}

} // namespace jet::structures
