#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace testsupport {

// Writes Microsoft Jet database files for the tests: enough of the format
// (the header page, the catalogue MSysObjects with the tables' property
// blocks, table definitions with their columns and index definitions, usage
// maps, rows on data pages, long values on LVAL pages) for a reader to find
// every table, column and value. Index trees are not written: the index
// definitions point at no page, which readers that scan tables never follow.
// As in Access's files, logical indexes name the real index they use, real
// indexes come in another order than the logical ones, and moved rows are
// marked deleted on their new page.
// Jet 4 (Access 2000) files by default; Jet 3 (Access 97) files with rows
// shorter than 255 bytes.
namespace jettype {
// Column type codes of the format.
enum : int {
    Bool = 0x01,
    Byte = 0x02,
    Int = 0x03,
    Long = 0x04,
    Money = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
    Guid = 0x0f,
    Numeric = 0x10,
};
} // namespace jettype

struct JetColumn {
    JetColumn() = default;
    JetColumn(QString columnName, int columnType, int columnLength = 0)
        : name(std::move(columnName)), type(columnType), length(columnLength)
    {
    }
    // The same as an autonumber, compressed or required column.
    JetColumn autoNumbered() const { JetColumn c = *this; c.autoNumber = true; return c; }
    JetColumn inCompressedForm() const { JetColumn c = *this; c.compressed = true; return c; }

    QString name;
    int type = jettype::Text;
    int length = 0;            // text: characters (255 when 0); binary: bytes
    bool autoNumber = false;
    bool compressed = false;   // Jet 4 texts and memos in the compressed form
    bool required = false;     // the "Required" property
    std::optional<QString> defaultValue; // the "DefaultValue" property, as Access keeps it
    int precision = 18;        // numeric only
    int scale = 0;
};

struct JetIndex {
    QString name;
    QStringList columns;
    bool primary = false;
    bool unique = false;
    // The index Access adds for a relationship on each of its tables: it
    // shares the real index of an index on the same columns, if any.
    bool relationship = false;
    // Those of `columns` kept in descending order.
    QStringList descending = {};
};

// Values by column type: texts and memos QString; Bool bool; Byte, Int, Long
// integers; Money vb::Currency; Single and Double double; DateTime the
// stored number (days since 30/12/1899, the fraction the time) as a double;
// Numeric the unscaled integer (value × 10^scale) as an integer; Binary,
// Ole and Guid QByteArray (16 bytes for a Guid). Null anywhere.
using JetRow = std::vector<db::Value>;

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::vector<JetIndex> indexes;
    std::vector<JetRow> rows;
    // Rows the file keeps with the deleted flag, as Access leaves them after
    // a DELETE until the file is compacted; a reader must pass over them.
    std::vector<JetRow> deletedRows;
    // Positions in `rows` written on another page and reached through an
    // overflow pointer, as Access does when an edited row no longer fits.
    std::vector<std::size_t> overflowRows;
    // The row count the definition gives; -1: the rows'.
    qint64 declaredRows = -1;
};

struct JetFileOptions {
    int version = 4;          // 4 or 3
    QString password;         // the database password, "" for none
    double creationDate = 36892.5; // 01/01/2001 12:00, the mask of a Jet 4 password
    int codePage = 1252;      // of Jet 3 texts (also written in the header)
    // Long values of more than this many bytes go to LVAL pages (one page,
    // or a chain of pages beyond one page's room); shorter ones stay in the row.
    int inlineMemoLimit = 64;
    // Non-zero: the pages are encoded ("Codificar base de datos"): each page
    // but the first through RC4 with this key mixed with the page number.
    quint32 encodingKey = 0;
    // The row count the catalogue's own definition gives; -1: its rows'.
    qint64 catalogueDeclaredRows = -1;
};

void WriteJetFile(const QString& path, const std::vector<JetTable>& tables, const JetFileOptions& options = {});

// The tables of a database of the program (every table, rows in key order)
// as Jet tables: column types spelled back from the layer's declared types,
// primary keys and indexes, defaults and required flags as their properties.
// Tables `leaveOut` names are not taken.
std::vector<JetTable> JetTablesOf(db::Connection& connection,
                                  const std::function<bool(const QString&)>& leaveOut = {});

// The number Jet stores for a date: days since 30/12/1899, negative before
// it with the time still counted forward from midnight.
double JetDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace testsupport
