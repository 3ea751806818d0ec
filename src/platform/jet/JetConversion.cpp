#include "platform/jet/JetConversion.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Counters.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/db/Transaction.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/RowQueue.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace jet {
namespace {

QString Quote(const QString& name) { return u'[' + name + u']'; }

QString QuotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << Quote(n);
    return quoted.join(QLatin1String(", "));
}

// An index's columns, each in its order.
QString IndexColumns(const Index& x)
{
    QStringList columns;
    for (qsizetype i = 0; i < x.columns.size(); ++i)
        columns << Quote(x.columns[i]) + (x.descending.value(i) ? QLatin1String(" DESC") : QLatin1String(""));
    return columns.join(QLatin1String(", "));
}

// A column the copy numbers itself (the layer's counter).
bool IsCounter(const Column& c) { return c.declaredType == QLatin1String("COUNTER"); }

QString CreateTable(const Table& t)
{
    QStringList primary;
    for (const Index& x : t.indexes)
        if (x.primary)
            primary = x.columns;
    QStringList parts;
    for (const Column& c : t.columns) {
        QString part = Quote(c.name) + u' ' + c.declaredType;
        const bool counter = IsCounter(c);
        if (counter && primary.isEmpty())
            part += QLatin1String(" PRIMARY KEY");
        if (c.required && !counter)
            part += QLatin1String(" NOT NULL");
        if (c.defaultValue && !counter)
            part += QLatin1String(" DEFAULT ") + *c.defaultValue;
        parts << part;
    }
    if (!primary.isEmpty())
        parts << QStringLiteral("CONSTRAINT [PrimaryKey] PRIMARY KEY (%1)").arg(QuotedList(primary));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(t.name), parts.join(QLatin1String(", ")));
}

// A Null in a column the copy declares NOT NULL, met while copying.
struct NullInRequired {
    std::size_t column;
};

bool HasText(const Table& t, const QStringList& columns)
{
    return std::any_of(t.columns.begin(), t.columns.end(), [&](const Column& c) {
        return columns.contains(c.name)
               && (c.declaredType.startsWith(QLatin1String("NVARCHAR")) || c.declaredType == QLatin1String("TEXT"));
    });
}

// Jet keeps its keys and unique indexes itself: a file that repeats their
// values is damaged.
QString RepeatedValues(const QString& table)
{
    return QStringLiteral("la tabla '%1' tiene valores repetidos en su clave o en un índice único").arg(table);
}

// Whether the copied rows repeat values of `columns` that Jet too takes for
// equal (it tells accents apart, not letter case): a key or unique index the
// file could not have kept, so the file is damaged. Rows with a Null in them
// repeat nothing, in Jet as here.
bool RepeatsForJet(db::Connection& con, const Table& t, const QStringList& columns)
{
    const db::RowBlock rows = con.QueryRows(QStringLiteral("SELECT %1 FROM %2").arg(QuotedList(columns), Quote(t.name)), {});
    QSet<QStringList> seen;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QStringList key;
        bool null = false;
        for (int i = 0; i < int(columns.size()); ++i) {
            const db::Value& v = rows(i, r);
            null = null || v.isNull();
            key << (v.type() == db::Value::Kind::Text     ? v.toString().toLower()
                    : v.type() == db::Value::Kind::Binary ? QString::fromLatin1(v.toBytes().toHex())
                                                          : v.toString());
        }
        if (null)
            continue;
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

QString DifferOnlyInAccents()
{
    return QStringLiteral("el archivo tiene valores que sólo se distinguen en los acentos, que esta base de datos toma "
                          "por iguales");
}

// The note on a column whose numbers the database keeps rounded, with the
// first of them, in the Spanish notation.
QString RoundedNote(const Rounded& r)
{
    auto spanish = [](QString number) { return number.replace(u'.', u','); };
    return QStringLiteral("la columna '%1' tiene números de más de 15 cifras, que esta base de datos guarda "
                          "redondeados: %2 queda como %3")
        .arg(r.column, spanish(r.exact), spanish(r.kept));
}

// The rows of a table are read and decoded on a thread of their own and
// handed over in batches of this many, while this one inserts them: SQLite
// takes most of the time, and the reading then costs no wall time.
constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kBatchesAhead = 16;

// The reading thread of one table, stopped and waited for however the
// writing ends.
class Reader {
public:
    Reader(const JetFile& jet, const QString& table, std::size_t width, std::vector<Rounded>& rounded)
        : m_queue(kBatchesAhead), m_thread([this, &jet, table, width, &rounded] { Read(jet, table, width, rounded); })
    {
    }
    ~Reader()
    {
        m_queue.stop();
        m_thread.join();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    RowQueue& queue() { return m_queue; }
    // The rows read; valid once the queue has nothing more.
    qint64 rows() const { return m_rows; }

private:
    void Read(const JetFile& jet, const QString& table, std::size_t width, std::vector<Rounded>& rounded)
    {
        try {
            auto next = [&] {
                RowQueue::Batch batch = m_queue.takeBack();
                batch.clear();
                batch.reserve(kBatchRows * width);
                return batch;
            };
            RowQueue::Batch batch = next();
            m_rows = jet.readRows(table, [&](const std::vector<db::Value>& row) {
                batch.insert(batch.end(), row.begin(), row.end());
                if (batch.size() >= kBatchRows * width) {
                    m_queue.push(std::move(batch));
                    batch = next();
                }
            }, &rounded);
            if (!batch.empty())
                m_queue.push(std::move(batch));
            m_queue.finish();
        } catch (const RowQueue::Stopped&) {
            m_queue.finish();
        } catch (...) {
            m_queue.finish(std::current_exception());
        }
    }

    RowQueue m_queue;
    qint64 m_rows = 0;
    std::thread m_thread;
};

void InsertRows(db::Connection& con, const JetFile& jet, const Table& t, TableCopied& copied,
                std::vector<Rounded>& rounded)
{
    rounded.clear();
    con.Execute(CreateTable(t));
    QStringList names, marks;
    std::vector<std::size_t> required;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const Column& c = t.columns[i];
        names << c.name;
        marks << QStringLiteral("?");
        if (c.required && !IsCounter(c))
            required.push_back(i);
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Quote(t.name), QuotedList(names), marks.join(QLatin1String(", ")));
    const std::size_t width = t.columns.size();
    QList<db::Value> params;
    auto insertRow = [&](const db::Value* row) {
        for (const std::size_t i : required)
            if (row[i].isNull())
                throw NullInRequired{i};
        params.clear();
        for (std::size_t i = 0; i < width; ++i)
            params.append(row[i]);
        con.Exec(insert, params);
    };
    // A table its definition counts fewer rows in than a batch holds is read
    // here: a thread of its own would hand over one batch and overlap
    // nothing. (A stale count only costs that overlap.)
    if (t.declaredRows < qint64(kBatchRows)) {
        copied.rows = jet.readRows(t.name, [&](const std::vector<db::Value>& row) { insertRow(row.data()); }, &rounded);
        return;
    }
    Reader reader(jet, t.name, width, rounded);
    RowQueue::Batch batch;
    while (reader.queue().pop(batch)) {
        for (std::size_t at = 0; at < batch.size(); at += width)
            insertRow(batch.data() + at);
        params.clear();
        reader.queue().giveBack(std::move(batch));
    }
    reader.queue().rethrowError();
    copied.rows = reader.rows();
}

// The table and its rows, then its indexes. A rule the rows break that
// Access let them break, or that the JET collation cannot keep, is left out
// and noted: the table is copied again without it.
void CopyTable(db::Connection& con, const JetFile& jet, Table t, TableCopied& copied)
{
    std::vector<Rounded> rounded;
    // A key's or unique index's values repeated here only because the
    // collation ignores accents; any others are damage, never a note.
    auto checkOnlyAccents = [&](const QStringList& columns) {
        if (RepeatsForJet(con, t, columns))
            RaiseDamagedFile(jet.path(), RepeatedValues(t.name));
    };
    std::optional<QStringList> keyWithoutUnique;
    for (;;) {
        db::Transaction attempt(con);
        try {
            InsertRows(con, jet, t, copied, rounded);
            attempt.Commit();
            break;
        } catch (const NullInRequired& broken) {
            Column& c = t.columns[broken.column];
            c.required = false;
            copied.notes << QStringLiteral("la columna '%1' deja de ser obligatoria: el archivo tiene filas sin valor en "
                                           "ella")
                                .arg(c.name);
        } catch (const vb::VbError& error) {
            if (error.number() != db::err::DuplicateKey)
                throw;
            const auto key = std::find_if(t.indexes.begin(), t.indexes.end(), [](const Index& x) { return x.primary; });
            if (key == t.indexes.end()) {
                // The copy keys a table without a key on its counter, which
                // Jet keeps unique only by numbering: an append query may
                // repeat its values.
                const auto counter = std::find_if(t.columns.begin(), t.columns.end(), IsCounter);
                if (counter == t.columns.end())
                    throw;
                counter->declaredType = QStringLiteral("INT");
                copied.notes << QStringLiteral("la columna '%1' deja de ser autonumérica y queda como número entero "
                                               "largo: el archivo tiene valores repetidos en ella, que Microsoft Access "
                                               "admite en una tabla sin clave principal")
                                    .arg(counter->name);
                continue;
            }
            // Jet's key tells accents apart; the copy's collation does not.
            if (!HasText(t, key->columns))
                throw;
            key->primary = key->unique = false;
            keyWithoutUnique = key->columns;
            copied.notes << QStringLiteral("la clave principal (%1) queda como índice no único: %2")
                                .arg(key->columns.join(QLatin1String(", ")), DifferOnlyInAccents());
        }
    }
    if (keyWithoutUnique)
        checkOnlyAccents(*keyWithoutUnique);
    for (const Rounded& r : rounded)
        copied.notes << RoundedNote(r);
    if (t.declaredRows != 0 && copied.rows != t.declaredRows)
        copied.notes << QStringLiteral("su definición cuenta %1, pero el archivo tiene %2: se copian todas, como las "
                                       "lee Microsoft Access")
                            .arg(RowsText(t.declaredRows), RowsText(copied.rows));
    auto createIndex = [&](const Index& x, bool unique) {
        con.Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), Quote(x.name), Quote(t.name),
                             IndexColumns(x)));
    };
    for (const Index& x : t.indexes) {
        if (x.primary)
            continue;
        try {
            createIndex(x, x.unique);
        } catch (const vb::VbError& error) {
            if (error.number() != db::err::DuplicateKey || !x.unique || !HasText(t, x.columns))
                throw;
            createIndex(x, false);
            checkOnlyAccents(x.columns);
            copied.notes << QStringLiteral("el índice '%1' deja de ser único: %2").arg(x.name, DifferOnlyInAccents());
        }
    }
    for (const Column& c : t.columns)
        if (IsCounter(c) && t.nextAutoNumber > 1)
            db::KeepCounterAbove(con, t.name, t.nextAutoNumber - 1);
}

vb::VbError AlreadyExists(const QString& destination)
{
    return vb::VbError(db::err::AlreadyExists, QStringLiteral("La base de datos '%1' ya existe.").arg(destination));
}

// The finished file on disk before it takes its name, and the name taken
// only when free.
void Publish(const QString& from, const QString& to)
{
    const int fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw vb::VbError(db::err::DiskError,
                          QStringLiteral("No se ha podido escribir en el disco la base de datos '%1'.").arg(from));
    if (QFileInfo::exists(to))
        throw AlreadyExists(to);
    if (!QFile::rename(from, to))
        throw vb::VbError(db::err::DiskError, QStringLiteral("No se ha podido dar a la base de datos convertida el nombre "
                                                             "'%1'.").arg(to));
}

} // namespace

QList<TableCopied> ConvertToDatabase(const QString& source, const QString& destination, const ConversionOptions& options)
{
    const JetFile jet(source, options.jet3CodePage);
    if (QFileInfo::exists(destination))
        throw AlreadyExists(destination);
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw vb::VbError(db::err::FileNotFound, QStringLiteral("No existe la carpeta '%1', en la que se escribiría la "
                                                                "base de datos '%2'.")
                                                     .arg(folder, QFileInfo(destination).fileName()));
    const QString password = options.password.value_or(jet.password());
    if (options.fileNote)
        for (const QString& note : jet.notes())
            options.fileNote(note);
    QList<TableCopied> copied;
    db::TemporaryFile temp(destination);
    {
        db::CreateDatabase(temp.path(), password);
        db::Connection con;
        con.Open(db::ConnectionString::forFile(temp.path(), password));
        db::Transaction transaction(con);
        for (const QString& name : jet.tableNames()) {
            TableCopied table{name, 0, {}};
            try {
                CopyTable(con, jet, jet.table(name), table);
            } catch (const vb::VbError& error) {
                if (error.number() == db::err::NotRecognizedFormat)
                    throw;
                if (error.number() == db::err::DuplicateKey)
                    RaiseDamagedFile(source, RepeatedValues(name));
                throw vb::VbError(error.number(), QStringLiteral("No se ha podido copiar la tabla '%1' de la base de "
                                                                 "datos '%2': %3")
                                                      .arg(name, source, error.description()));
            }
            copied << table;
        }
        transaction.Commit();
    }
    Publish(temp.path(), destination);
    temp.keep();
    return copied;
}

} // namespace jet
