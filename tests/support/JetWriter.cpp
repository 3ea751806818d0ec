/*
 * Builds a Jet 3 or Jet 4 database file in memory from table descriptions, and reads such
 * descriptions out of a SQLite database. Writer fixes page 0 as the header, page 1 as an empty
 * usage map and page 2 as the catalogue's definition, then reserves one definition page per table;
 * every other page is appended as it fills. Data, long-value, overflow and usage-map rows all go
 * through RowPages objects that share one Pages list, so page numbers follow the order of writing.
 * The catalogue is written last, once every table's page and properties are known, then the header
 * is masked and pages optionally RC4-encoded.
 */
#include "support/JetWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/JetTableSchema.h"
#include "platform/db/Recordset.h"
#include "platform/db/DataTypes.h"

#include <QDate>
#include <QFile>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace testsupport {
namespace {

// Flags ORed into a row's 16-bit offset entry. Offsets stay below the page size (at most 4096,
// 0x1000), so these high bits are free.
constexpr quint32 kDeletedRow = 0x8000;
constexpr quint32 kOverflowRow = 0x4000;

// Sizes and offsets of the two versions.
struct Format {
    int version;
    int pageSize;
    int rowCountOffset; // data pages: the row count, then the offsets
    int rowsOffset;     // table definitions: the row count, then the counters...
    // Byte sizes of one column entry, one real-index entry, one real-index definition and one
    // logical-index definition inside a table definition.
    int colEntrySize;
    int realIndexEntrySize;
    int realIndexDefSize;
    int logicalIndexSize;
    int tdefHeaderSize; // to the first real index entry

    bool jet4() const { return version == 4; }
};

// The Writer picks one of these by options.version; both are globals, so the references the
// classes keep to them never dangle.
const Format kJet4{4, 4096, 12, 16, 25, 12, 52, 28, 63};
const Format kJet3{3, 2048, 8, 12, 18, 8, 39, 20, 43};

// Little-endian, written over bytes already there: `b` must already reach at + 1, unlike the
// Append variants, which grow the array.
void Put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void Put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

void Append16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void Append32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// The value's bytes exactly as they lie in memory, for example the 8 bytes of a double.
template <typename T> QByteArray Raw(T v)
{
    QByteArray b(int(sizeof v), '\0');
    std::memcpy(b.data(), &v, sizeof v);
    return b;
}

// Page number in the high bits, row index in the low 8: page 5, row 2 gives 0x502.
quint32 PageRow(int page, int row) { return quint32(page) << 8 | quint32(row); }

// RC4 over `data` with a 4-byte key (little-endian).
void Rc4(quint32 key32, char* data, int size)
{
    const quint8 key[4] = {quint8(key32), quint8(key32 >> 8), quint8(key32 >> 16), quint8(key32 >> 24)};
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    // Key schedule: the 4 key bytes are reused in turn across all 256 steps.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    // Keystream XORed in place, so running this twice with the same key restores the data.
    for (int k = 0, i = 0, j = 0; k < size; ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[k] = char(data[k] ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// Windows-1252 of the characters the tests use (Latin-1 and the euro sign).
QByteArray Cp1252(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        // The euro sign maps to byte 0x80. Other code points below 0x100 keep their value, except
        // 0x80–0x9f, which Windows-1252 spends on other characters, so those throw. For example, é
        // (0xE9) becomes byte 0xE9.
        if (c.unicode() == 0x20AC)
            out.append(char(0x80));
        else if (c.unicode() < 0x100 && (c.unicode() < 0x80 || c.unicode() > 0x9f))
            out.append(char(c.unicode()));
        else
            throw std::invalid_argument("carácter sin representación en Windows-1252");
    }
    return out;
}

// Two little-endian bytes per UTF-16 unit, with no length and no terminator: "A" gives 41 00.
QByteArray Ucs2(const QString& text)
{
    QByteArray out;
    for (QChar c : text)
        Append16(out, c.unicode());
    return out;
}

// The compressed form of Jet 4: "FF FE", then one byte per character, with
// a 0x00 switching to two bytes per character and back. Not possible for a
// text holding a character whose low byte is zero.
std::optional<QByteArray> Compressed(const QString& text)
{
    // Starts in one-byte mode. "aЖb" gives FF FE 61, then 00 16 04 for Ж (0x0416), then 00 62. A
    // character with low byte zero is refused because its zero byte would read as a mode switch.
    QByteArray out("\xff\xfe", 2);
    bool oneByte = true;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u & 0xff) == 0)
            return std::nullopt;
        const bool fits = u < 0x100;
        if (fits != oneByte) {
            out.append('\0');
            oneByte = fits;
        }
        if (fits)
            out.append(char(u));
        else
            Append16(out, u);
    }
    return out;
}

// Only these four types live in the variable part of a row; every other type has a fixed slot,
// Bool included with size 0, since its value is the null-mask bit (see Row).
bool IsFixed(int type)
{
    switch (type) {
    case jettype::Text:
    case jettype::Memo:
    case jettype::Ole:
    case jettype::Binary:
        return false;
    default:
        return true;
    }
}

// Bytes each fixed type takes in a row's fixed area; unknown types take 0.
int FixedSize(const JetColumn& c)
{
    switch (c.type) {
    case jettype::Bool: return 0;
    case jettype::Byte: return 1;
    case jettype::Int: return 2;
    case jettype::Long:
    case jettype::Single: return 4;
    case jettype::Money:
    case jettype::Double:
    case jettype::DateTime: return 8;
    case jettype::Guid: return 16;
    case jettype::Numeric: return 17;
    default: return 0;
    }
}

// The pages of the file as they are built.
class Pages {
public:
    explicit Pages(const Format& f) : m_f(f) {}

    // Appends a zero-filled page and returns its index, which is also its page number: page i
    // starts at byte i × pageSize of the file.
    int Add()
    {
        m_pages.push_back(QByteArray(m_f.pageSize, '\0'));
        return int(m_pages.size()) - 1;
    }
    QByteArray& operator[](int i) { return m_pages[std::size_t(i)]; }
    int Count() const { return int(m_pages.size()); }
    // Pages in index order, so the file's length is always Count() × pageSize.
    QByteArray All() const
    {
        QByteArray out;
        for (const QByteArray& p : m_pages)
            out += p;
        return out;
    }

private:
    const Format& m_f;
    std::vector<QByteArray> m_pages;
};

// Rows of one owner (a table, or the long values) on data pages: each page
// fills from its end, its offsets table grows after the header.
class RowPages {
public:
    // The first 4 bytes of `owner` are copied into every page at offset 4, so it must hold at
    // least 4 bytes.
    RowPages(Pages& pages, const Format& f, QByteArray owner) : m_pages(pages), m_f(f), m_owner(std::move(owner)) {}

    // Where the row went, as a page and row number.
    quint32 Add(const QByteArray& row, quint32 flags = 0)
    {
        if (row.size() + 2 > Room())
            NewPage();
        if (row.size() + 2 > Room())
            throw std::length_error("fila demasiado larga para una página");
        QByteArray& p = m_pages[m_current];
        const int rows = quint8(p[m_f.rowCountOffset]) | quint8(p[m_f.rowCountOffset + 1]) << 8;
        m_end -= int(row.size());
        std::memcpy(p.data() + m_end, row.constData(), std::size_t(row.size()));
        Put16(p, m_f.rowCountOffset + 2 + rows * 2, quint32(m_end) | flags);
        Put16(p, m_f.rowCountOffset, quint32(rows + 1));
        Put16(p, 2, quint32(Room()));
        return PageRow(m_current, rows);
    }

    // Room left on the current page, offset entry included.
    int Room() const
    {
        if (m_current < 0)
            return 0;
        const QByteArray& p = m_pages[m_current];
        const int rows = quint8(p[m_f.rowCountOffset]) | quint8(p[m_f.rowCountOffset + 1]) << 8;
        return m_end - (m_f.rowCountOffset + 2 + rows * 2);
    }
    // The longest row an empty page accepts with its one offset entry. In Jet 4 that is 4096 − 12
    // − 4 = 4080, which matches Room() 4082 minus the 2-byte entry.
    int MaxRow() const { return m_f.pageSize - m_f.rowCountOffset - 4; }
    // Every page this owner was given, in order; WriteTable turns them into the table's usage map.
    const std::vector<int>& PageNumbers() const { return m_numbers; }

private:
    // Earlier pages are never revisited. Once a row does not fit, the rest of the current page
    // stays unused.
    void NewPage()
    {
        m_current = m_pages.Add();
        m_numbers.push_back(m_current);
        QByteArray& p = m_pages[m_current];
        p[0] = 0x01;
        p[1] = 0x01;
        std::memcpy(p.data() + 4, m_owner.constData(), 4);
        m_end = m_f.pageSize;
        Put16(p, 2, quint32(Room()));
    }

    Pages& m_pages;
    const Format& m_f;
    QByteArray m_owner;
    // −1 until the first Add. m_end is the lowest byte used by rows on the current page.
    int m_current = -1;
    int m_end = 0;
    std::vector<int> m_numbers;
};

// Data pages of a table name its definition page as their owner, as a 4-byte little-endian number.
QByteArray OwnerOf(int tdefPage)
{
    QByteArray b(4, '\0');
    Put32(b, 0, quint32(tdefPage));
    return b;
}

// Where a column sits: its position among all columns, its offset in the fixed area (after the
// count bytes), and its index among the variable columns.
struct ColumnLayout {
    int number = 0;
    int fixedOffset = 0;
    int varNumber = 0;
};

class Writer {
public:
    // Members are built in declaration order: m_pages needs m_f, and m_long needs m_pages. The
    // options must outlive the Writer, since only a reference is kept. Any version other than 3
    // selects kJet4 first and is then rejected unless it is 4.
    Writer(const JetFileOptions& o) : m_o(o), m_f(o.version == 3 ? kJet3 : kJet4), m_pages(m_f),
        m_long(m_pages, m_f, QByteArrayLiteral("LVAL"))
    {
        if (o.version != 3 && o.version != 4)
            throw std::invalid_argument("versión de Jet no admitida");
    }

    QByteArray Write(const std::vector<JetTable>& tables)
    {
        m_pages.Add(); // 0: header
        InitDataPage(m_pages.Add(), QByteArray(4, '\0')); // 1: the global usage map, empty
        m_pages.Add(); // 2: MSysObjects
        // Definition pages are reserved before any row is written, so each catalogue row can name
        // its table's page; later continuation pages are appended at the end.
        std::vector<int> tdefs;
        for (std::size_t i = 0; i < tables.size(); ++i)
            tdefs.push_back(m_pages.Add());

        std::vector<JetRow> catalogue;
        const JetTable system = Catalogue();
        // The catalogue's own row: Id 2 is its definition page. The fields follow Catalogue()'s
        // eight columns, LvProp last.
        catalogue.push_back({2, 0, QStringLiteral("MSysObjects"), 1, qint64(0x80000002), 36892.5, 36892.5, nullptr});
        for (std::size_t i = 0; i < tables.size(); ++i) {
            // The table-type byte for user tables, against 0x53 for the catalogue; Tdef only
            // stores it.
            WriteTable(tables[i], tdefs[i], 0x4e);
            const QByteArray props = Properties(tables[i]);
            // Each table's row gets its definition page as Id and its property block as LvProp, or
            // null when no column has a default or is required.
            catalogue.push_back({tdefs[i], 0, tables[i].name, 1, 0, 36892.5, 36892.5,
                                 props.isEmpty() ? db::Value() : db::Value(props)});
        }
        JetTable withRows = system;
        withRows.rows = catalogue;
        // A value of 0 or more replaces the counted rows in the catalogue's definition, as
        // declaredRows does for any table.
        withRows.declaredRows = m_o.catalogueDeclaredRows;
        WriteTable(withRows, 2, 0x53);
        Header();
        // Page 0 stays in clear. Each other page uses the key XORed with its own number: key
        // 0x1000 encodes page 3 with 0x1003.
        if (m_o.encodingKey != 0)
            for (int page = 1; page < m_pages.Count(); ++page)
                Rc4(m_o.encodingKey ^ quint32(page), m_pages[page].data(), m_f.pageSize);
        return m_pages.All();
    }

private:
    static JetTable Catalogue()
    {
        JetTable t;
        t.name = QStringLiteral("MSysObjects");
        t.columns = {{QStringLiteral("Id"), jettype::Long},          {QStringLiteral("ParentId"), jettype::Long},
                     {QStringLiteral("Name"), jettype::Text, 128},   {QStringLiteral("Type"), jettype::Int},
                     {QStringLiteral("Flags"), jettype::Long},       {QStringLiteral("DateCreate"), jettype::DateTime},
                     {QStringLiteral("DateUpdate"), jettype::DateTime}, {QStringLiteral("LvProp"), jettype::Ole}};
        return t;
    }

    // Sets only the type bytes and the owner; the row count and free space stay zero, so the page
    // holds no rows.
    void InitDataPage(int page, const QByteArray& owner)
    {
        QByteArray& p = m_pages[page];
        p[0] = 0x01;
        p[1] = 0x01;
        std::memcpy(p.data() + 4, owner.constData(), 4);
    }

    // Jet 3 always uses Windows-1252. Jet 4 uses the compressed form when the column asks for it
    // and the text allows it, and UCS-2 otherwise.
    QByteArray Text(const QString& s, bool compress) const
    {
        if (!m_f.jet4())
            return Cp1252(s);
        if (compress)
            if (auto c = Compressed(s))
                return *c;
        return Ucs2(s);
    }

    // Length-prefixed by byte count. In Jet 4, "Id" gives 04 00 49 00 64 00; in Jet 3 it gives 02
    // 49 64.
    QByteArray Name(const QString& s) const
    {
        QByteArray b;
        const QByteArray t = m_f.jet4() ? Ucs2(s) : Cp1252(s);
        if (m_f.jet4())
            Append16(b, quint32(t.size()));
        else
            b.append(char(t.size()));
        return b + t;
    }

    // The 12-byte header of a memo or long binary, with its bytes in the
    // row, on one LVAL row, or on a chain of them.
    QByteArray LongValue(const QByteArray& data)
    {
        QByteArray h;
        // The high bits of the first word tell the three forms apart: 0x80000000 means the data
        // follows the header in the row, 0x40000000 means one LVAL row, and no flag means a chain.
        // The second word points to the LVAL row, or to the chain's first piece.
        if (data.size() <= m_o.inlineMemoLimit) {
            Append32(h, quint32(data.size()) | 0x80000000u);
            Append32(h, 0);
            Append32(h, 0);
            return h + data;
        }
        const int room = m_long.MaxRow();
        if (data.size() <= room) {
            const quint32 at = m_long.Add(data);
            Append32(h, quint32(data.size()) | 0x40000000u);
            Append32(h, at);
            Append32(h, 0);
            return h;
        }
        // A chain: each piece starts with the pointer to the next one, so
        // the pieces are written from the last.
        const int piece = room - 4;
        std::vector<QByteArray> pieces;
        for (int at = 0; at < data.size(); at += piece)
            pieces.push_back(data.mid(at, piece));
        quint32 next = 0;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            QByteArray row;
            Append32(row, next);
            next = m_long.Add(row + *it);
        }
        Append32(h, quint32(data.size()));
        Append32(h, next);
        Append32(h, 0);
        return h;
    }

    // Bool never reaches here, because Row skips it. Money stores the currency's raw integer. A
    // Guid's bytes are cut or padded with zeros to 16.
    QByteArray FixedValue(const JetColumn& c, const db::Value& v) const
    {
        switch (c.type) {
        case jettype::Byte: return Raw(quint8(v.toInt64()));
        case jettype::Int: return Raw(qint16(v.toInt64()));
        case jettype::Long: return Raw(qint32(v.toInt64()));
        case jettype::Money: return Raw(qint64(v.toCurrency().raw()));
        case jettype::Single: return Raw(float(v.toDouble()));
        case jettype::Double:
        case jettype::DateTime: return Raw(v.toDouble());
        case jettype::Guid: {
            QByteArray g = v.toBytes();
            g.resize(16, '\0');
            return g;
        }
        case jettype::Numeric: {
            // An unscaled integer; the scale is stored in the column entry.
            const qint64 unscaled = v.toInt64();
            QByteArray n(17, '\0');
            n[0] = unscaled < 0 ? char(0x80) : char(0);
            // Negating through −(x+1)+1 avoids overflow at the minimum: INT64_MIN gives INT64_MAX
            // + 1 = 2^63. Bytes 1–8 stay zero, the high half goes to 9–12 and the low half to
            // 13–16.
            const quint64 magnitude = unscaled < 0 ? quint64(-(unscaled + 1)) + 1 : quint64(unscaled);
            // Four 32-bit words, most significant first, each little-endian.
            Put32(n, 9, quint32(magnitude >> 32));
            Put32(n, 13, quint32(magnitude & 0xffffffffu));
            return n;
        }
        default: return {};
        }
    }

    // Text and Binary bytes sit in the row itself. Memo and Ole go through LongValue, so the row
    // holds the 12-byte header, followed by the data only when it is inline.
    QByteArray VarValue(const JetColumn& c, const db::Value& v)
    {
        switch (c.type) {
        case jettype::Text: return Text(v.toString(), c.compressed);
        case jettype::Binary: return v.toBytes();
        case jettype::Memo: return LongValue(Text(v.toString(), c.compressed));
        case jettype::Ole: return LongValue(v.toBytes());
        default: return {};
        }
    }

    // Row layout, with offsets counted from the row's first byte: the column count (2 bytes in Jet
    // 4, 1 in Jet 3), the fixed area, variable values in column order, then a trailer if any
    // variable columns exist, then the null mask. The trailer holds the end of data, the variable
    // starts in reverse order, and the variable count. Callers must give one value per column.
    QByteArray Row(const JetTable& t, const std::vector<ColumnLayout>& layout, int fixedLength, const JetRow& values)
    {
        if (values.size() != t.columns.size())
            throw std::invalid_argument("fila con un número de valores distinto del de columnas");
        const int n = int(t.columns.size());
        const int countBytes = m_f.jet4() ? 2 : 1;
        QByteArray row(countBytes + fixedLength, '\0');
        if (m_f.jet4())
            Put16(row, 0, quint32(n));
        else
            row[0] = char(n);
        QByteArray mask((n + 7) / 8, '\0');
        std::vector<int> varStarts;
        for (int i = 0; i < n; ++i) {
            const JetColumn& c = t.columns[std::size_t(i)];
            const db::Value& v = values[std::size_t(i)];
            // A Bool's mask bit is its value: true sets it, while false and null both leave it
            // clear. It takes no bytes in the fixed area.
            bool present = !v.isNull();
            if (c.type == jettype::Bool)
                present = present && v.toBool();
            // Column 10 sets bit 2 of mask byte 1.
            if (present)
                mask[layout[i].number / 8] = char(mask[layout[i].number / 8] | (1 << (layout[i].number % 8)));
            if (IsFixed(c.type)) {
                // A null fixed column leaves its slot zero.
                if (!v.isNull() && c.type != jettype::Bool) {
                    const QByteArray b = FixedValue(c, v);
                    std::memcpy(row.data() + countBytes + layout[i].fixedOffset, b.constData(), std::size_t(b.size()));
                }
                continue;
            }
            // The start is recorded even for a null value, so that column ends where the next one
            // starts, with length 0.
            varStarts.push_back(int(row.size()));
            if (!v.isNull())
                row += VarValue(c, v);
        }
        const int eod = int(row.size());
        const int vars = int(varStarts.size());
        // Jet 3 stores offsets and the count in single bytes, so the whole row with its trailer
        // and mask must stay under 255.
        if (!m_f.jet4() && row.size() + 2 + vars + mask.size() >= 255)
            throw std::length_error("una fila de Jet 3 de este escritor debe ocupar menos de 255 bytes");
        // As Access: a table without variable columns keeps no table of
        // their places in its rows, the null mask right after the values.
        if (vars == 0)
            return row + mask;
        // Example, Jet 4, a Long and then a Text "ab" in UCS-2. The row is 02 00, four fixed
        // bytes, then the text at 6–9. The trailer is 0A 00 (end), 06 00 (start), 01 00 (count),
        // and the mask is 03, for 17 bytes in all.
        if (m_f.jet4()) {
            Append16(row, quint32(eod));
            for (int k = vars - 1; k >= 0; --k)
                Append16(row, quint32(varStarts[std::size_t(k)]));
            Append16(row, quint32(vars));
        } else {
            row.append(char(eod));
            for (int k = vars - 1; k >= 0; --k)
                row.append(char(varStarts[std::size_t(k)]));
            row.append(char(vars));
        }
        return row + mask;
    }

    // The usage map row of a set of pages (type 0: first page and bitmap).
    QByteArray UsageMap(const std::vector<int>& pages) const
    {
        const int first = pages.empty() ? 0 : *std::min_element(pages.begin(), pages.end());
        const int last = pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end());
        QByteArray map(std::max(64, 5 + (last - first) / 8 + 1), '\0');
        map[0] = 0;
        Put32(map, 1, quint32(first));
        for (int p : pages)
            map[5 + (p - first) / 8] = char(map[5 + (p - first) / 8] | (1 << ((p - first) % 8)));
        return map;
    }

    // The map rows of all tables share one RowPages, created on first use, whose pages have an
    // all-zero owner. The returned pointer is what the definition stores.
    quint32 AddMapRow(const QByteArray& map)
    {
        static const QByteArray none(4, '\0');
        if (!m_maps)
            m_maps = std::make_unique<RowPages>(m_pages, m_f, none);
        return m_maps->Add(map);
    }

    void WriteTable(const JetTable& t, int tdefPage, int tableType)
    {
        // Fixed columns get consecutive offsets in column order, and variable ones are numbered in
        // order. Long, Text, Double give offsets 0 and 4, a fixed length of 12, and Text as
        // variable 0.
        std::vector<ColumnLayout> layout(t.columns.size());
        int fixed = 0, vars = 0;
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            layout[i].number = int(i);
            if (IsFixed(t.columns[i].type)) {
                layout[i].fixedOffset = fixed;
                fixed += FixedSize(t.columns[i]);
            } else {
                layout[i].varNumber = vars++;
            }
        }

        RowPages data(m_pages, m_f, OwnerOf(tdefPage));
        // The next counter value written is the highest value found in the first counter column,
        // plus 1. With no rows, or only null ids, it is 1.
        qint64 autoNumber = 0;
        const auto autoColumn = std::find_if(t.columns.begin(), t.columns.end(), [](const JetColumn& c) { return c.autoNumber; });
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const QByteArray row = Row(t, layout, fixed, t.rows[r]);
            if (autoColumn != t.columns.end()) {
                const db::Value& id = t.rows[r][std::size_t(autoColumn - t.columns.begin())];
                if (!id.isNull())
                    autoNumber = std::max(autoNumber, id.toInt64());
            }
            // overflowRows holds row indexes. The overflow RowPages is shared by this table's
            // moved rows, and is reset after the table so that the next table gets pages with its
            // own owner.
            if (std::find(t.overflowRows.begin(), t.overflowRows.end(), r) != t.overflowRows.end()) {
                // The row itself on another page of the table, marked
                // deleted as Access marks it so that a scan passes over it;
                // in its place a pointer to it.
                if (!m_overflow)
                    m_overflow = std::make_unique<RowPages>(m_pages, m_f, OwnerOf(tdefPage));
                const quint32 at = m_overflow->Add(row, kDeletedRow);
                QByteArray pointer;
                Append32(pointer, at);
                data.Add(pointer, kOverflowRow);
                continue;
            }
            data.Add(row);
        }
        // Deleted rows follow the live ones and are flagged. They are not counted in the row
        // total, which uses rows.size().
        for (const JetRow& deleted : t.deletedRows)
            data.Add(Row(t, layout, fixed, deleted), kDeletedRow);
        // The usage map covers data pages and overflow pages alike; the free-space map is always
        // empty.
        std::vector<int> pages = data.PageNumbers();
        if (m_overflow)
            pages.insert(pages.end(), m_overflow->PageNumbers().begin(), m_overflow->PageNumbers().end());
        m_overflow.reset();

        const quint32 usage = AddMapRow(UsageMap(pages));
        const quint32 free = AddMapRow(UsageMap({}));
        Tdef(t, layout, tdefPage, tableType, t.declaredRows >= 0 ? t.declaredRows : qint64(t.rows.size()), autoNumber + 1,
             usage, free);
    }

    // Builds the whole definition as one byte block, then spreads it over pages. The header holds
    // the type bytes, the row count and the next counter, the table type, the column counts, the
    // logical and real index counts, and the two map pointers.
    void Tdef(const JetTable& t, const std::vector<ColumnLayout>& layout, int firstPage, int tableType, qint64 rows,
              qint64 nextAuto, quint32 usage, quint32 free)
    {
        const bool j4 = m_f.jet4();
        QByteArray b(m_f.tdefHeaderSize, '\0');
        b[0] = 0x02;
        b[1] = 0x01;
        if (!j4) {
            b[2] = 'V';
            b[3] = 'C';
        }
        int vars = 0;
        for (const JetColumn& c : t.columns)
            vars += IsFixed(c.type) ? 0 : 1;
        Put32(b, m_f.rowsOffset, quint32(rows));
        Put32(b, m_f.rowsOffset + 4, quint32(nextAuto));
        const int typeAt = j4 ? 40 : 20;
        if (j4)
            b[24] = 0x01;
        b[typeAt] = char(tableType);
        Put16(b, typeAt + 1, quint32(t.columns.size()));
        Put16(b, typeAt + 3, quint32(vars));
        Put16(b, typeAt + 5, quint32(t.columns.size()));
        // The real indexes, in the reverse order of the logical ones that
        // first use them, as Access may leave them.
        struct Real {
            QStringList columns;
            QStringList descending;
            bool unique;
        };
        std::vector<Real> reals;
        std::vector<std::size_t> realOf;
        for (const JetIndex& x : t.indexes) {
            const bool unique = x.unique || x.primary;
            const auto same = std::find_if(reals.begin(), reals.end(), [&](const Real& r) {
                return r.columns == x.columns && r.descending == x.descending && (x.relationship || r.unique == unique);
            });
            realOf.push_back(std::size_t(same - reals.begin()));
            if (same == reals.end())
                reals.push_back({x.columns, x.descending, unique && !x.relationship});
        }
        // Example: PK(A, unique), X(A, relationship) and Y(B) give the reals [A unique, B]. After
        // the reverse, [B, A], realOf changes from [0, 0, 1] to [1, 1, 0].
        std::reverse(reals.begin(), reals.end());
        for (std::size_t& r : realOf)
            r = reals.size() - 1 - r;
        Put32(b, typeAt + 7, quint32(t.indexes.size()));
        Put32(b, typeAt + 11, quint32(reals.size()));
        Put32(b, typeAt + 15, usage);
        Put32(b, typeAt + 19, free);

        // Each real-index entry carries the row count at offset 4; the rest stays zero.
        for (std::size_t i = 0; i < reals.size(); ++i) {
            QByteArray e(m_f.realIndexEntrySize, '\0');
            Put32(e, 4, quint32(rows));
            b += e;
        }
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const JetColumn& c = t.columns[i];
            QByteArray e(m_f.colEntrySize, '\0');
            e[0] = char(c.type);
            // Flag bits: 0x01 for fixed, 0x02 for nullable (not required), 0x04 for the counter.
            quint8 flags = IsFixed(c.type) ? 0x01 : 0x00;
            if (!c.required)
                flags |= 0x02;
            if (c.autoNumber)
                flags |= 0x04;
            int size = IsFixed(c.type) ? FixedSize(c) : 0;
            // The size is a byte count, so Jet 4 text counts 2 bytes per character: Text(50) gives
            // 100. A length of 0 means 255 characters. Memo and Ole columns get 0.
            if (c.type == jettype::Text)
                size = (c.length > 0 ? c.length : 255) * (j4 ? 2 : 1);
            if (c.type == jettype::Binary)
                size = c.length > 0 ? c.length : 255;
            const int num = layout[i].number;
            const int var = IsFixed(c.type) ? 0 : layout[i].varNumber;
            if (j4) {
                Put16(e, 5, quint32(num));
                Put16(e, 7, quint32(var));
                Put16(e, 9, quint32(num));
                if (c.type == jettype::Numeric) {
                    e[11] = char(c.precision);
                    e[12] = char(c.scale);
                } else if (c.type == jettype::Text || c.type == jettype::Memo) {
                    Put16(e, 11, 0x409);
                }
                e[15] = char(flags);
                e[16] = c.compressed ? 0x01 : 0x00;
                Put16(e, 21, quint32(layout[i].fixedOffset));
                Put16(e, 23, quint32(size));
            } else {
                Put16(e, 1, quint32(num));
                Put16(e, 3, quint32(var));
                Put16(e, 5, quint32(num));
                if (c.type == jettype::Numeric) {
                    e[9] = char(c.precision);
                    e[10] = char(c.scale);
                } else if (c.type == jettype::Text || c.type == jettype::Memo) {
                    Put16(e, 7, 0x409);
                    Put16(e, 9, quint32(m_o.codePage));
                }
                e[13] = char(flags);
                Put16(e, 14, quint32(layout[i].fixedOffset));
                Put16(e, 16, quint32(size));
            }
            b += e;
        }
        for (const JetColumn& c : t.columns)
            b += Name(c.name);

        // Index columns are matched case-insensitively. A name with no matching column throws, so
        // the table is never written.
        auto columnNumber = [&](const QString& name) {
            for (std::size_t i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    return layout[i].number;
            throw std::invalid_argument("índice sobre una columna que no existe");
        };
        // Ten column slots, each a 2-byte column number and an order byte (0x01 ascending, 0x00
        // descending). Unused slots hold 0xffff and 0. The index's map and first page stay 0, so
        // no index pages exist. The flags byte is 0x80, plus 0x01 when unique.
        for (const Real& x : reals) {
            QByteArray e;
            if (j4)
                Append32(e, 0);
            for (int k = 0; k < 10; ++k) {
                if (k < x.columns.size()) {
                    Append16(e, quint32(columnNumber(x.columns[k])));
                    e.append(char(x.descending.contains(x.columns[k]) ? 0x00 : 0x01));
                } else {
                    Append16(e, 0xffff);
                    e.append(char(0));
                }
            }
            Append32(e, 0); // the index's usage map
            Append32(e, 0); // its first page
            if (j4)
                Append32(e, 0);
            e.append(char(0x80 | (x.unique ? 0x01 : 0)));
            e.resize(m_f.realIndexDefSize, '\0');
            b += e;
        }
        // Each logical index stores its own number, the position of its real index after the
        // reverse, and a kind byte: 2 for a relationship, 1 for a primary key, 0 otherwise.
        for (std::size_t i = 0; i < t.indexes.size(); ++i) {
            const JetIndex& x = t.indexes[i];
            QByteArray e;
            if (j4)
                Append32(e, 0);
            Append32(e, quint32(i));
            Append32(e, quint32(realOf[i]));
            e.append(char(0));
            Append32(e, 0xffffffffu);
            Append32(e, 0);
            e.append(char(0));
            e.append(char(0));
            e.append(char(x.relationship ? 2 : x.primary ? 1 : 0));
            e.resize(m_f.logicalIndexSize, '\0');
            b += e;
        }
        for (const JetIndex& x : t.indexes)
            b += Name(x.name);
        // 0xffff closes the name list. The whole block's length then goes to offset 8, before the
        // block is split.
        Append16(b, 0xffff);
        Put32(b, 8, quint32(b.size()));

        // The definition over as many pages as it needs, each continuation
        // page with a header of its own.
        int page = firstPage;
        int at = 0;
        while (true) {
            QByteArray& p = m_pages[page];
            const int header = at == 0 ? 0 : 8;
            const int take = std::min<int>(int(b.size()) - at, m_f.pageSize - header);
            std::memcpy(p.data() + header, b.constData() + at, std::size_t(take));
            if (at > 0) {
                p[0] = 0x02;
                p[1] = 0x01;
            }
            at += take;
            Put16(p, 2, quint32(m_f.pageSize - header - take));
            if (at >= b.size())
                break;
            const int next = m_pages.Add();
            Put32(m_pages[page], 4, quint32(next));
            page = next;
        }
    }

    // The property block of a table (LvProp): the columns' DefaultValue and
    // Required. Empty when no column has one.
    QByteArray Properties(const JetTable& t) const
    {
        QStringList names;
        std::map<QString, std::vector<std::tuple<int, int, QByteArray>>> byColumn; // name index, type, value
        // Names are indexed in order of first use: if the first column with properties is only
        // Required, "Required" is index 0.
        auto nameIndex = [&](const QString& n) {
            if (!names.contains(n))
                names << n;
            return int(names.indexOf(n));
        };
        for (const JetColumn& c : t.columns) {
            if (c.defaultValue)
                byColumn[c.name].emplace_back(nameIndex(QStringLiteral("DefaultValue")), jettype::Text,
                                              m_f.jet4() ? Ucs2(*c.defaultValue) : Cp1252(*c.defaultValue));
            if (c.required)
                byColumn[c.name].emplace_back(nameIndex(QStringLiteral("Required")), jettype::Bool, QByteArray(1, char(0xff)));
        }
        if (byColumn.empty())
            return {};
        QByteArray out(m_f.jet4() ? QByteArrayLiteral("MR2\0") : QByteArrayLiteral("KKD\0"));
        QByteArray list;
        for (const QString& n : names) {
            const QByteArray t2 = m_f.jet4() ? Ucs2(n) : Cp1252(n);
            Append16(list, quint32(t2.size()));
            list += t2;
        }
        Append32(out, quint32(list.size() + 6));
        Append16(out, 0x80);
        out += list;
        for (const JetColumn& c : t.columns) {
            const auto it = byColumn.find(c.name);
            if (it == byColumn.end())
                continue;
            const QByteArray columnName = m_f.jet4() ? Ucs2(c.name) : Cp1252(c.name);
            QByteArray block;
            Append32(block, 0);
            Append16(block, quint32(columnName.size()));
            block += columnName;
            // Each property is its record length (8 + value), a zero byte, the data type, the name
            // index, the value length and the value. Required is always the single byte 0xff.
            for (const auto& [index, type, value] : it->second) {
                Append16(block, quint32(8 + value.size()));
                block.append(char(0));
                block.append(char(type));
                Append16(block, quint32(index));
                Append16(block, quint32(value.size()));
                block += value;
            }
            // The block's leading 4 bytes are filled with its own length only once all its
            // properties are in.
            Put32(block, 0, quint32(block.size()));
            Append32(out, quint32(block.size() + 6));
            Append16(out, 0x01);
            out += block;
        }
        return out;
    }

    void Header()
    {
        QByteArray& p = m_pages[0];
        p[0] = 0x00;
        p[1] = 0x01;
        std::memcpy(p.data() + 4, "Standard Jet DB", 15);
        // Version byte: 1 for Jet 4, 0 for Jet 3.
        p[0x14] = char(m_f.jet4() ? 1 : 0);
        QByteArray masked(m_f.jet4() ? 128 : 126, '\0');
        // Offsets inside the masked area are taken from 0x18.
        auto at = [](int offset) { return offset - 0x18; };
        Put16(masked, at(0x3c), quint32(m_o.codePage));
        if (m_f.jet4()) {
            QByteArray password = Ucs2(m_o.password);
            password.resize(40, '\0');
            // Only the integer part of the creation date is used, little-endian. For 4660.25,
            // which is 0x1234, bytes cycle through XOR 0x34, 0x12, 0x00, 0x00.
            const qint32 date = qint32(m_o.creationDate);
            for (int i = 0; i < 40; ++i)
                password[i] = char(password[i] ^ char((quint32(date) >> (8 * (i % 4))) & 0xff));
            std::memcpy(masked.data() + at(0x42), password.constData(), 40);
            Put32(masked, at(0x6e), 0x409);
            const QByteArray date8 = Raw(m_o.creationDate);
            std::memcpy(masked.data() + at(0x72), date8.constData(), 8);
        } else {
            // Jet 3 keeps the password unmasked by the date: 20 bytes of Windows-1252, cut or
            // zero-padded.
            QByteArray password = Cp1252(m_o.password);
            password.resize(20, '\0');
            std::memcpy(masked.data() + at(0x42), password.constData(), 20);
            Put16(masked, at(0x3a), 0x409);
        }
        // The page-encoding key sits inside the masked area, so it is stored masked like the
        // password.
        Put32(masked, at(0x3e), m_o.encodingKey);
        // The header's fixed RC4 mask (key 0x6b39dac7).
        Rc4(0x6b39dac7u, masked.data(), int(masked.size()));
        std::memcpy(p.data() + 0x18, masked.constData(), std::size_t(masked.size()));
    }

    const JetFileOptions& m_o;
    const Format& m_f;
    Pages m_pages;
    RowPages m_long;
    std::unique_ptr<RowPages> m_maps;
    std::unique_ptr<RowPages> m_overflow;
};

} // namespace

// The whole file is built before the file is opened, so an exception from the Writer leaves any
// existing file as it was. An open failure or a short write throws.
void WriteJetFile(const QString& path, const std::vector<JetTable>& tables, const JetFileOptions& options)
{
    Writer writer(options);
    const QByteArray bytes = writer.Write(tables);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("no se ha podido escribir el archivo Jet");
}

namespace {

// Maps the layer's type class, refined by its ado subtype, to a Jet type. A counter becomes Long,
// with the counter flag set separately. Any other class throws.
int TypeOf(const db::JetType& t)
{
    switch (t.cls) {
    case db::JetType::Text: return jettype::Text;
    case db::JetType::Memo: return jettype::Memo;
    case db::JetType::Counter: return jettype::Long;
    case db::JetType::Integer:
        return t.ado == db::adSmallInt ? jettype::Int : t.ado == db::adUnsignedTinyInt ? jettype::Byte : jettype::Long;
    case db::JetType::Double: return t.ado == db::adSingle ? jettype::Single : jettype::Double;
    case db::JetType::Currency: return jettype::Money;
    case db::JetType::Boolean: return jettype::Bool;
    case db::JetType::Date: return jettype::DateTime;
    case db::JetType::Binary: return t.ado == db::adBinary ? jettype::Binary : jettype::Ole;
    case db::JetType::Guid: return jettype::Guid;
    default: throw std::invalid_argument("tipo de columna sin equivalente Jet en el escritor");
    }
}

// A default as SQLite keeps it, as Access keeps it in the property.
std::optional<QString> JetDefault(const std::optional<QString>& sql, int type)
{
    if (!sql)
        return std::nullopt;
    QString d = sql->trimmed();
    if (d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // 'it''s' becomes "it's". 'say "hi"' becomes "say ""hi""", with inner double quotes doubled
    // inside the outer ones.
    if (d.size() >= 2 && d.startsWith(u'\'') && d.endsWith(u'\''))
        return u'"' + d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
    // For Bool columns, "0" reads as False and any other text as True.
    if (type == jettype::Bool)
        return d == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True");
    return d;
}

double DateFromIso(const QString& iso)
{
    // The date comes from the first 10 characters. The time comes from characters 11–18 when the
    // text is longer, and is midnight otherwise.
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    const QTime t = iso.size() > 10 ? QTime::fromString(iso.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    return JetDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

} // namespace

// Tables are taken in the rowid order of sqlite_master. Names starting with sqlite_ or __, and
// those leaveOut accepts, are skipped; leaveOut may be empty. Primary-key columns, in schema
// order, become a "PrimaryKey" index. Only indexes created by CREATE INDEX (origin 'c') are kept,
// with their columns in index order. Rows are read in rowid order, with date texts turned into Jet
// day numbers.
std::vector<JetTable> JetTablesOf(db::Connection& connection, const std::function<bool(const QString&)>& leaveOut)
{
    sqlite3* h = connection.handle();
    QStringList names;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    std::vector<JetTable> tables;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("sqlite_")) || name.startsWith(QLatin1String("__")) || (leaveOut && leaveOut(name)))
            continue;
        const db::JetTableSchema schema = db::JetTableSchema::read(h, name);
        JetTable t;
        t.name = name;
        QStringList key;
        for (const db::JetColumnDef& c : schema.columns) {
            JetColumn jc;
            jc.name = c.name;
            jc.type = TypeOf(c.type);
            // Text keeps its width. Binary keeps its size only when it maps to fixed-length
            // Binary, and every other type gets 0.
            jc.length = c.type.cls == db::JetType::Text ? c.type.width : c.type.cls == db::JetType::Binary && jc.type == jettype::Binary ? int(c.type.size) : 0;
            jc.autoNumber = c.type.cls == db::JetType::Counter;
            // Key columns are never marked required, even when NOT NULL.
            jc.required = c.notNull && !c.primaryKey;
            jc.defaultValue = JetDefault(c.defaultSql, jc.type);
            t.columns.push_back(jc);
            if (c.primaryKey)
                key << c.name;
        }
        if (!key.isEmpty())
            t.indexes.push_back({QStringLiteral("PrimaryKey"), key, true, true});
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'", -1, &st, nullptr);
            const QByteArray n = name.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                JetIndex x;
                x.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                x.unique = sqlite3_column_int(st, 1) != 0;
                sqlite3_stmt* cols = nullptr;
                sqlite3_prepare_v2(h, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", -1, &cols, nullptr);
                const QByteArray xn = x.name.toUtf8();
                sqlite3_bind_text(cols, 1, xn.constData(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(cols) == SQLITE_ROW)
                    x.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cols, 0)));
                sqlite3_finalize(cols);
                // The layer names an index after its table.
                if (x.name.startsWith(name + u'_'))
                    x.name = x.name.mid(name.size() + 1);
                t.indexes.push_back(x);
            }
            sqlite3_finalize(st);
        }
        db::Recordset rs = connection.Execute(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(name));
        for (; !rs.isEOF(); rs.MoveNext()) {
            JetRow row;
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                db::Value v = rs.value(int(i));
                if (!v.isNull() && t.columns[i].type == jettype::DateTime)
                    v = DateFromIso(v.toString());
                row.push_back(v);
            }
            t.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

double JetDate(int year, int month, int day, int hour, int minute, int second)
{
    // Days are counted from the zero day fixed here. Before it, the time is subtracted rather than
    // added: two days before at 06:00 gives −2.25, one day after at 06:00 gives 1.25.
    const qint64 days = QDate(1899, 12, 30).daysTo(QDate(year, month, day));
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    return days >= 0 ? double(days) + time : double(days) - time;
}

} // namespace testsupport
