#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

// A column as the Jet file defines it, with the type our layouts would
// declare for it.
struct Column {
    QString name;
    int type = 0;        // the format's type code
    // "NVARCHAR(40)", "TEXT" (memo), "INT", "SMALLINT", "BYTE", "COUNTER",
    // "FLOAT", "REAL", "CURRENCY", "BIT", "DATETIME", "LONGBINARY",
    // "BINARY(n)", "GUID", "DECIMAL(p,s)".
    QString declaredType;
    bool autoNumber = false;
    bool required = false;
    // The default as a Jet DDL literal ("\"\"", "0", "False"); none when the
    // file has none or only one that computes its value (=Date()).
    std::optional<QString> defaultValue;
};

struct Index {
    QString name;
    QStringList columns;
    QList<bool> descending; // of each column
    bool primary = false;
    bool unique = false;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes; // relationships' own indexes left out
    // The next value the table's autonumber would hand out, 0 when unknown.
    qint64 nextAutoNumber = 0;
    // The rows its definition counts, 0 when it keeps none. A hint only:
    // readRows hands over the rows the pages hold, which may be more or fewer
    // in a file Access edited for years.
    qint64 declaredRows = 0;
};

// A number this database cannot keep exactly: a decimal or currency of more
// significant digits than a double holds (15 always, more only sometimes).
struct Rounded {
    QString column;
    QString exact; // as the file has it: "102030405060.654321"
    QString kept;  // as the database keeps it: "102030405060.65433"
};

// A Microsoft Jet (Access 97 to 2003, encoded or not, and the unencrypted
// Access 2007+) database file, read without writing it: its user tables,
// their columns and indexes, and their rows as the database layer's values.
//
// Values: texts and memos whole (Jet 4 in UTF-16, plain or compressed; Jet 3
// in the code page its header declares, or the one given); Yes/No as
// bool; byte, integer and long as integers; single and double as double
// (a single as the decimal number it shows); currency exact to four
// decimals; dates as the layer's text ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"
// with a time), any year from 100 to 9999; long binaries, binaries as bytes;
// replication ids as "{…}" text; decimals as integer, currency or double by
// their scale; Null as Null. Rows the file keeps deleted are passed over and
// rows moved to another page are followed.
//
// Every failure raises vb::VbError 3343 with a Spanish text naming the file
// and, when it is about one, the table and column: a file that is not an
// Access database, one encrypted by Access 2007 or later, a cut or damaged
// one, a column of a type this reader does not read (attachments, large
// numbers, extended dates, calculated columns). A Null in a required column
// is handed over: Access keeps rows older than the rule.
class JetFile {
public:
    // `jet3CodePage`: the code page of an Access 97 file's texts, instead of
    // the one its header declares.
    explicit JetFile(const QString& path, std::optional<int> jet3CodePage = std::nullopt);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    const QString& path() const;
    // 3 (Access 97), 4 (Access 2000-2003), 5 and above (Access 2007 on).
    int version() const;
    // The database password; "" when there is none.
    QString password() const;

    // What the file's catalogue gets wrong without losing anything (its row
    // counter), in Spanish; none for most files.
    QStringList notes() const;

    // The user tables, in the order of the catalogue.
    QStringList tableNames() const;
    Table table(const QString& name) const;

    // Hands every row of the table over, its values in the order of
    // table(name).columns; returns how many. `rounded`, when given, gets the
    // first value of each column that the database will keep rounded.
    using RowHandler = std::function<void(const std::vector<db::Value>&)>;
    qint64 readRows(const QString& name, const RowHandler& handler, std::vector<Rounded>* rounded = nullptr) const;

    // True when the first bytes of the file are those of a Jet or ACE file.
    static bool IsJetFile(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A count of rows in Spanish: "1 fila", "37 filas".
QString RowsText(qint64 rows);

// The reader's refusal of a damaged file: vb::VbError 3343 with one Spanish
// sentence naming the file and what is wrong (`why`: "la tabla 'Padron'
// tiene una fila ilegible").
[[noreturn]] void RaiseDamagedFile(const QString& path, const QString& why);

} // namespace jet
