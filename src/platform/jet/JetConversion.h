#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace jet {

struct TableCopied {
    QString table;
    qint64 rows = 0;
    // Each rule of the Access table that its own rows break and the copy
    // no longer keeps (in Spanish: "la columna 'Nombre' deja de ser
    // obligatoria: ..."), a row count the definition gets wrong, and each
    // column whose numbers are kept rounded (more digits than a double's).
    QStringList notes;
};

// Writes every user table of the Jet file `source` into a new database of
// the layer at `destination`, which must not exist: the same table and
// column names, the columns declared as our layouts declare them (with the
// JET collation, their widths, keys, required flags and defaults), the
// indexes, every row, the autonumbers' next values, and the source's
// database password (or `password` when given). All or nothing: the rows go in one transaction into a
// hidden file beside the destination, which takes its name only when
// complete; on any failure nothing is left and the error (vb::VbError, in
// Spanish, naming the file and the table) is raised. The source is only read.
//
// What Access itself reads is copied whole: where the rows break a rule of
// their table that Access did not enforce on them (a Null in a required
// column, added after the row; repeated values in the AutoNumber of a table
// without a key, which the copy otherwise makes its key) or that this
// database cannot keep (a unique text whose values differ only in accents,
// which the JET collation takes for equal), that one rule is left out and
// named in the table's notes.
struct ConversionOptions {
    // Of the texts of an Access 97 file; none: the one its header declares.
    std::optional<int> jet3CodePage;
    std::optional<QString> password;              // instead of the source's
    // Told, before the tables, what the file's own catalogue gets wrong
    // that loses nothing (a stale row counter), in Spanish.
    std::function<void(const QString&)> fileNote;
};
QList<TableCopied> ConvertToDatabase(const QString& source, const QString& destination,
                                     const ConversionOptions& options = {});

} // namespace jet
