/*
 * Appends rows to one table through one prepared INSERT whose parameters keep their bindings from
 * row to row. The constructor reads the table's declared types to note each text column's width,
 * prepares the statement and turns SQLite's CHECKs off; the destructor finalizes the statement and
 * turns them on again. add refuses a row of the wrong size or with a value longer than its
 * column's width, rebinds only the parameters whose value changed, then steps and resets the
 * statement.
 */
#include "platform/db/BulkInsert.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DbErrors.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetTableSchema.h"

#include <sqlite3.h>

#include <QStringEncoder>

#include <cstring>

namespace db {

namespace {

void IgnoreChecks(Connection& con, bool ignore)
{
    sqlite3_exec(con.handle(), ignore ? "PRAGMA ignore_check_constraints = 1" : "PRAGMA ignore_check_constraints = 0",
                 nullptr, nullptr, nullptr);
}

} // namespace

BulkInsert::BulkInsert(Connection& con, const QString& table, const QStringList& columns) : m_con(con), m_impl(con.d)
{
    const JetTableSchema schema = JetTableSchema::read(con.handle(), table);
    QStringList names, marks;
    for (const QString& column : columns) {
        const int at = schema.indexOf(column);
        // A column the schema does not know, or one that is not text or has no positive width,
        // gets width 0, which add never checks.
        const JetType& type = at >= 0 ? schema.columns[std::size_t(at)].type : JetType{};
        m_widths.push_back(type.cls == JetType::Text && type.width > 0 ? type.width : 0);
        names << JetName(column);
        marks << QStringLiteral("?");
    }
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(JetName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // This object owns the statement: its destructor finalizes it.
    m_stmt = m_impl->prepareOwnCommand(m_sql);
    // One Value per parameter, against which the first row's values are compared before binding.
    m_bound.resize(std::size_t(columns.size()));
    m_texts.resize(std::size_t(columns.size()));
    // Turned off last, so a constructor that throws while reading the schema or preparing leaves
    // the checks on.
    IgnoreChecks(m_con, true);
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(m_stmt);
    IgnoreChecks(m_con, false);
}

qint64 BulkInsert::StoredLength(const Value& value)
{
    switch (value.type()) {
    case Value::Kind::Null: return -1;
    case Value::Kind::Text: {
        // Characters up to the first NUL; a lone surrogate is bound as
        // one '?'.
        const QString& text = *value.text();
        qint64 characters = 0;
        // A surrogate pair counts as one character and the count stops at a NUL: "ab" then NUL
        // then "c" counts 2.
        for (qsizetype i = 0; i < text.size() && !text.at(i).isNull(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            ++characters;
        }
        return characters;
    }
    case Value::Kind::Binary: return value.toBytes().size();
    // -42 is stored as "-42", so 3.
    case Value::Kind::Integer: return QString::number(value.toInt64()).size();
    case Value::Kind::Boolean: return value.toBool() ? 2 : 1; // bound as -1 or 0
    case Value::Kind::Double:
    case Value::Kind::Currency: {
        // A real's text, as SQLite writes it.
        char text[64];
        // SQLite's own format for a real's text, so the count matches what length() sees: 1.0 is
        // written "1.0", length 3.
        sqlite3_snprintf(int(sizeof text), text, "%!.15g",
                         value.type() == Value::Kind::Double ? value.toDouble() : value.toCurrency().toDouble());
        return qint64(std::strlen(text));
    }
    }
    return -1;
}

namespace {

// A number's text is never longer than this ("-1.23456789012345e+308").
constexpr int kLongestNumber = 24;

// Whether `value` may be longer than `width`: only what can fail is
// counted. A text has no more characters than UTF-16 units.
bool MayNotFit(const Value& value, int width)
{
    switch (value.type()) {
    case Value::Kind::Null: return false;
    // UTF-16 units are never fewer than characters, so a text of no more units than the width fits
    // without counting.
    case Value::Kind::Text: return value.text()->size() > width;
    case Value::Kind::Binary: return true;
    // With a width of 24 or more no number can be too long.
    default: return width < kLongestNumber;
    }
}

} // namespace

bool BulkInsert::Bound(const Value& value, const Value& bound)
{
    // A binary is bound as a copy, never kept.
    return value.type() != Value::Kind::Binary && value.identical(bound);
}

void BulkInsert::bind(int at, const Value& value)
{
    if (!ConnectionImpl::bindUnlessText(m_stmt, at + 1, value)) {
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        QByteArray& bytes = m_texts[std::size_t(at)];
        // One byte more than the encoder may need; the buffer stays in m_texts because the
        // statement points into it until the parameter is bound again.
        bytes.resize(utf8.requiredSpace(value.text()->size()) + 1);
        ConnectionImpl::bindText(m_stmt, at + 1, utf8, *value.text(), bytes.data());
    }
    m_bound[std::size_t(at)] = value;
}

void BulkInsert::add(const QList<Value>& values)
{
    // A row with more or fewer values than columns is refused before anything is bound.
    if (std::size_t(values.size()) != m_bound.size())
        Raise(err::TooFewParameters, m_sql);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int width = m_widths[std::size_t(i)];
        // The cheap test runs first, so characters are counted only when the value could fail:
        // width 10 and a text of 8 units skips the count, width 5 and 7 units counts.
        if (width > 0 && MayNotFit(values.at(i), width) && StoredLength(values.at(i)) > width)
            Raise(err::FieldTooSmall);
    }
    // All widths are checked before any binding, so a refused row leaves the earlier bindings in
    // place.
    for (int i = 0; i < int(values.size()); ++i)
        if (!Bound(values.at(i), m_bound[std::size_t(i)]))
            bind(i, values.at(i));
    m_impl->whileBusyAsk(false, [this] {
        // Reset only, whatever the step gave: the bindings stay for the
        // next row.
        struct Reset {
            sqlite3_stmt* stmt;
            // Runs even when RaiseSqlite throws, so the statement is ready for the next add.
            ~Reset() { sqlite3_reset(stmt); }
        } reset{m_stmt};
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE)
            RaiseSqlite(m_impl->db(), rc, m_sql);
    });
}

} // namespace db
