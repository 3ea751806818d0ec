#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The structures of a Jet file that the reader decodes itself rather than
// hand them to libmdb: table definitions (columns, indexes, the usage map's
// place), property blocks, usage maps, a data page's row table and the
// layout of a row. Every count, length and offset is checked against the
// bytes at hand before it is used, so a damaged file is refused (Damaged)
// and never read outside its bytes, looped over or read as fewer rows.
// The field offsets are those libmdb uses but where it misreads Jet 4's
// indexes.
namespace jet::structures {

// Why the bytes cannot be read, as the end of a Spanish sentence whose
// subject is the table ("tiene la definición cortada").
struct Damaged {
    QString why;
};

// Sizes and offsets of one version of the format.
struct Format {
    bool jet3 = false;
    int pageSize = 4096;
    int rowCountOffset = 12;

    static Format Of(bool jet3);
};

// Page types of the first byte.
inline constexpr quint8 kDataPage = 0x01;
inline constexpr quint8 kDefinitionPage = 0x02;

// A name or text as the file keeps it, decoded.
using TextDecoder = std::function<QString(const unsigned char*, int)>;

struct ColumnDefinition {
    QString name;
    int type = 0;
    int number = 0;     // its bit in the null mask
    int varNumber = 0;  // its place among the variable columns
    bool fixed = false;
    bool autoNumber = false;
    bool calculated = false; // Access 2010's: its value wrapped in a header
    bool compressed = false; // Jet 4 texts: kept in the compressed form
    int fixedOffset = 0;
    int size = 0;       // 0 for a Yes/No, which takes no bytes
    int declaredSize = 0; // as the definition gives it (a Yes/No's 1)
    int precision = 0;  // decimals only
    int scale = 0;
};

struct IndexDefinition {
    QString name;
    int type = 0;               // 1 the primary key, 2 a relationship's own
    bool unique = false;
    std::vector<int> columns;   // positions in TableDefinition::columns
    std::vector<bool> descending; // of each of those columns
};

struct TableDefinition {
    std::vector<ColumnDefinition> columns; // in the order of their numbers
    std::vector<IndexDefinition> indexes;
    int varColumns = 0;
    // One more than the highest number a column was ever given (deleted
    // columns keep theirs): no column, and no row, counts more.
    int maxColumns = 0;
    qint64 numRows = 0;         // the rows the table has, 0 when not kept
    quint32 usageMap = 0;       // page << 8 | row of the usage map
    qint64 nextAutoNumber = 0;
};

// `bytes`: the definition page and its continuation pages after their
// 8-byte headers, as one buffer.
TableDefinition ReadTableDefinition(const QByteArray& bytes, const Format& format, const TextDecoder& name);

// Throws Damaged unless each column's definition agrees with itself and
// with the table's: a number the table gave, the fixed flag and length
// Access gives the column's type (a Yes/No fixed, one byte at the start; a
// number, date or decimal of its type's size when fixed; a memo or OLE
// object variable and of no length; a text of some length, whole
// characters). One changed byte there reads every row wrong: a price as
// Yes/No, a key as text, a memo's pointer as its value. Calculated columns
// keep their values otherwise and are left to their own checks.
void CheckColumns(const TableDefinition& table, bool jet3);

struct ColumnProperties {
    bool required = false;
    std::optional<QString> defaultValue; // as Access keeps it ("\"\"", "=Date()")
    // A calculated column's: the type code its values are kept in, which
    // may differ from the one of its definition (a Double kept as Currency).
    std::optional<int> resultType;
};

// A property block ("KKD" in Jet 3, "MR2" in Jet 4): the properties of the
// columns by column name.
std::map<QString, ColumnProperties> ReadProperties(const QByteArray& block, const TextDecoder& text);

// The rows of a data page: the place and flags of row `row`, none when the
// page's row table does not hold it.
struct RowEntry {
    int flags = 0; // 0x8000 deleted, 0x4000 moved to another page
    int start = 0;
    int size = 0;
};
std::optional<RowEntry> FindRow(const unsigned char* page, const Format& format, int row);
int RowCount(const unsigned char* page, const Format& format);

// Throws Damaged unless the data page's row table and free space add up as
// Access keeps them: every row (deleted ones too) inside the page, each
// after the one before it towards the page's start, no two overlapping, and
// the free space the header gives exactly the room between the row table
// and the rows.
void CheckDataPage(const unsigned char* page, const Format& format);

// Every page a usage map lists, in order. A map of the second kind names
// bitmap pages, which `bitmapPage` reads (it checks the page number).
std::vector<quint32> UsageMapPages(const QByteArray& map, const Format& format, qint64 pages,
                                   const std::function<QByteArray(quint32)>& bitmapPage);
// The same for the file's map of free pages, which also marks pages past
// the end of the file: those are left out. One flag per page of the file.
std::vector<bool> FreePages(const QByteArray& map, const Format& format, qint64 pages,
                            const std::function<QByteArray(quint32)>& bitmapPage);

// Where each column's value lies in a row (as page offsets), or that it is
// Null; throws Damaged when the row's layout does not fit its bytes, or when
// a column the row was written with is marked present and the row has no
// place for its value, or a variable one is marked Null and has bytes. A
// column numbered past the row's own count of columns was added after the
// row was written: Null.
struct Field {
    bool isNull = true;
    int start = 0;
    int size = 0;
};
void CrackRow(const unsigned char* page, const Format& format, const RowEntry& row, const TableDefinition& table,
              std::vector<Field>& fields);

// Whether a text of fixed length holds control characters no text has: a
// tab or a line break a user may type; any other is a byte of a number or
// date whose column was made a text.
bool FixedTextHoldsOtherBytes(const QString& text);

// Names already met, told apart as Access tells them: case aside.
class FoldedNames {
public:
    // False when the name, in any case, was met before.
    bool insert(const QString& name);

private:
    QSet<QString> m_folded;
};

// A name Access could have given a table, column or index: not empty, no
// control character, no square bracket.
bool IsValidName(const QString& name);

quint32 Le32(const unsigned char* p);
quint16 Le16(const unsigned char* p);

} // namespace jet::structures
