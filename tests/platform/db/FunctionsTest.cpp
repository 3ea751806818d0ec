/*
 * Checks the VB-style SQL functions and operators the database layer gives SQLite: conversions,
 * text functions, Null handling, "&" and "+", LIKE patterns, Val ordering and a Spanish case- and
 * accent-insensitive comparison. Simple expressions run through a SELECT without FROM, and each
 * result is compared as text in the form Value::toString gives. The last test goes under the layer
 * through the raw SQLite handle: it stores values of every storage class, including bytes that are
 * not valid UTF-8, and checks each jet_ function's bytes against the vb:: functions applied to the
 * VB text of the value.
 */
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/vb/Texto.h"

#include <sqlite3.h>

#include <optional>

namespace {

using testsupport::ErrorNumberOf;

// One case of VbSemantics, pairing an expression with its expected text.
struct Expr {
    const char* jet;      // expression in a SELECT without FROM
    const char* expected; // Value::toString() of the result; "<null>" for Null
};

// Uses TempDatabaseTest's default file and password.
class JetFunctionsTest : public testsupport::TempDatabaseTest {
protected:
    QString eval(const char* expr)
    {
        const db::Value v = scalar(QStringLiteral("SELECT ") + QString::fromUtf8(expr));
        // Null maps to "<null>" so it stays distinct from an empty text. For example, Nz(Null)
        // gives "" while Len(Null) gives "<null>".
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST_F(JetFunctionsTest, VbSemantics)
{
    // Decimals come back with a comma, as "12,5" shows. CCur rounds to four decimals (12.345678
    // gives 12,3457). CLng rounds halves to even (2.5 gives 2, 3.5 gives 4). Left rounds a
    // fractional length (2.7 gives 3). Left, Right and Len count characters, not bytes, so 'Ñandú'
    // has length 5. IsNumeric and IsNull give -1 for true. A Null IIf condition picks the false
    // branch. "&" treats Null as empty unless every part is Null. "+" concatenates two texts, adds
    // a number and a numeric text, and gives Null with Null. Bytes that are not valid UTF-8 come
    // back as U+FFFD.
    const Expr cases[] = {
        {"Val('12abc')", "12"},
        {"Val(' 1 2.5x')", "12,5"},
        {"Val('abc')", "0"},
        {"Val(Null)", "<null>"},
        {"CCur(12.345678)", "12,3457"},
        {"CCur('12,5')", "12,5"},
        {"CLng(2.5)", "2"},
        {"CLng(3.5)", "4"},
        {"CLng('7')", "7"},
        {"CStr(1.5)", "1,5"},
        {"CStr(10)", "10"},
        {"CStr(Null)", "<null>"},
        {"IIf(1 > 0, 'si', 'no')", "si"},
        {"IIf(Null, 'si', 'no')", "no"},
        {"Mid('ABCDEFGHIJ', 7, 4)", "GHIJ"},
        {"Mid('ABCDE', 7, 4)", ""},
        {"Mid('ABCDE', 3)", "CDE"},
        {"Mid(Null, 1, 2)", "<null>"},
        {"Left('Ñandú', 2)", "Ña"},
        {"Right('Ñandú', 2)", "dú"},
        {"Left('ab', 5)", "ab"},
        {"Left('abcÑd', 4)", "abcÑ"},
        {"Left('añb', 1)", "a"},
        {"Left('2025', 0)", ""},
        {"Left(20251231, 4)", "2025"},
        {"Left('abcd', 2.7)", "abc"},
        {"Len('Ñandú')", "5"},
        {"Len(Null)", "<null>"},
        {"Len(123)", "3"},
        {"Trim('  a b  ')", "a b"},
        {"LTrim('  a ')", "a "},
        {"RTrim('  a ')", "  a"},
        {"Trim('  ñandú  ')", "ñandú"},
        {"LTrim('  Ñu ')", "Ñu "},
        {"RTrim('   ')", ""},
        {"Trim(12)", "12"},
        {"Trim(CAST(X'20C320' AS TEXT))", "\uFFFD"},
        {"UCase('ñandú')", "ÑANDÚ"},
        {"LCase('ÁRBOL')", "árbol"},
        {"IsNumeric('12,5')", "-1"},
        {"IsNumeric('1.234')", "-1"},
        {"IsNumeric('X1')", "0"},
        {"IsNumeric(Null)", "0"},
        {"IsNumeric(7)", "-1"},
        {"IsNull(Null)", "-1"},
        {"IsNull('')", "0"},
        {"Nz(Null, 'x')", "x"},
        {"Nz('y', 'x')", "y"},
        {"Nz(Null)", ""},
        {"Format(1234.5, '##,##0.00')", "1.234,50"},
        {"Format(1234.5, '##,##0')", "1.235"},
        {"Format('abc')", "abc"},
        {"Null & 'x'", "x"},
        {"'a' & Null & 'b'", "ab"},
        {"Null & Null", "<null>"},
        {"1.5 & ''", "1,5"},
        {"'A' & 12 & Null & 'b'", "A12b"},
        {"'x' & -3", "x-3"},
        {"'a' & 'ñ' & 12", "añ12"},
        {"'a' & CAST(X'FF' AS TEXT)", "a\uFFFD"},
        {"'a' & CAST(X'EDA080' AS TEXT)", "a\uFFFD\uFFFD\uFFFD"},
        {"'a' + 'b'", "ab"},
        {"1 + '2'", "3"},
        {"1 + 2", "3"},
        {"'a' + Null", "<null>"},
        {"CLng(CStr(12)+CStr(3)+CStr(45))", "12345"},
    };
    // Streaming c.jet names the failing expression.
    for (const Expr& c : cases)
        EXPECT_EQ(eval(c.jet), QString::fromUtf8(c.expected)) << c.jet;
}

TEST_F(JetFunctionsTest, VbFailuresKeepTheirNumbers)
{
    // Each statement must fail with the given error number. 'a' + 1 fails, while 'a' + 'b'
    // concatenates, and CLng(3000000000) lies above the 32-bit range.
    const std::pair<const char*, long> cases[] = {
        {"SELECT Mid('abc', 0, 1)", 5},
        {"SELECT Left('abc', -1)", 5},
        {"SELECT Left('abc', Null)", 94},
        {"SELECT CLng(3000000000)", 6},
        {"SELECT CCur('abc')", 13},
        {"SELECT 'a' + 1", 3464},
    };
    // con.Execute runs the whole statement, since each case already holds its SELECT.
    for (const auto& [sql, number] : cases)
        EXPECT_EQ(ErrorNumberOf([&] { con.Execute(QString::fromUtf8(sql)); }), number) << sql;
}

TEST_F(JetFunctionsTest, LikePatternMayChangeFromRowToRow)
{
    exec({"CREATE TABLE L (Texto NVARCHAR(20), Patron NVARCHAR(20))"});
    // Each row carries its own pattern. % and * both match any run of characters and _ matches
    // one, so "n_ñ*" matches Núñez regardless of case. "x%" and "Pe#a" match nothing, since # does
    // not match p.
    const char* rows[][2] = {{"Edgar", "%gar"}, {"Edgar", "%dg%"}, {"Edgar", "x%"}, {"Núñez", "n_ñ*"}, {"Pepa", "Pe#a"}};
    for (const auto& [text, pattern] : rows)
        con.Exec(QStringLiteral("INSERT INTO L (Texto, Patron) VALUES (?, ?)"), {QString::fromUtf8(text), QString::fromUtf8(pattern)});
    EXPECT_EQ(column(QStringLiteral("SELECT Patron FROM L WHERE Texto LIKE Patron")), (QStringList{"%gar", "%dg%", QString::fromUtf8("n_ñ*")}));
}

// Numero holds text, so a plain sort would put "10" before "9". Val turns "2 bis" into 2, and the
// row with a Null Numero sorts first.
TEST_F(JetFunctionsTest, EntryNumbersHeldAsTextSortByVal)
{
    exec({"CREATE TABLE Bautismo (IDBautismo COUNTER PRIMARY KEY, Folio NVARCHAR(10), Numero NVARCHAR(10))"});
    for (const char* n : {"10", "9", "2 bis", "100", "1"})
        con.Exec(QStringLiteral("INSERT INTO Bautismo (Folio, Numero) VALUES ('1', ?)"), {QString::fromUtf8(n)});
    // This row leaves Numero Null.
    exec({"INSERT INTO Bautismo (Folio) VALUES ('1')"});
    EXPECT_EQ(column(QStringLiteral("SELECT Numero FROM Bautismo ORDER BY Bautismo.Folio, Val(Bautismo.Numero)")),
              (QStringList{"<null>", "1", "2 bis", "9", "10", "100"}));
}

TEST_F(JetFunctionsTest, TextComparesWithoutCaseOrAccentsInSpanishOrder)
{
    exec({"CREATE TABLE P (Nombre NVARCHAR(30))"});
    for (const char* n : {"Ñúñez", "Nuñez", "Álvarez", "alonso", "Zapata", "nuñez"})
        con.Exec(QStringLiteral("INSERT INTO P (Nombre) VALUES (?)"), {QString::fromUtf8(n)});
    // Nuñez and nuñez compare equal and may come back in either order, so the names are lowercased
    // before comparing.
    QStringList sorted = column(QStringLiteral("SELECT Nombre FROM P ORDER BY Nombre"));
    for (QString& n : sorted)
        n = n.toLower();
    // Ñ sorts after every N, while accented vowels sort with their plain ones, so álvarez follows
    // alonso and ñúñez follows both nuñez.
    EXPECT_EQ(sorted, QString::fromUtf8("alonso,álvarez,nuñez,nuñez,ñúñez,zapata").split(u','));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE Nombre = 'ALVAREZ'").toInt64(), 1);
    // Only Nuñez and nuñez match: ñ is not n, although ú counts as u.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE Nombre = 'NUÑEZ'").toInt64(), 2);
    // All names except the two equal to nuñez.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE Nombre <> 'nuñez'").toInt64(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE Nombre LIKE '%UÑ%'").toInt64(), 3); // Ñúñez too: ú is u
    // alonso and Álvarez: * acts as a wildcard and the accent is ignored.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE Nombre LIKE 'al*'").toInt64(), 2);
    // Expressions compare the same way as columns.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM P WHERE UCase(Left(Nombre, 1)) = 'a'").toInt64(), 2);
    // Mid drops the first letter, and "apata" sorts before "lonso", "lvarez" and "uñez".
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM P ORDER BY Mid(Nombre, 2)")).first(), QStringLiteral("Zapata"));
}

// Trim and "&" work on a text's bytes when they are valid UTF-8, Left,
// Right and Len when they are ASCII: each must give what the VB functions
// give on the text, for every kind of value a column holds, the bytes of a
// text that is not UTF-8 too.
TEST_F(JetFunctionsTest, TextFunctionsGiveTheVbResultOfEveryValue)
{
    // The raw handle lets values be stored without the layer's conversions, each keeping its
    // SQLite storage class.
    sqlite3* h = con.handle();
    // No type: each value keeps its own.
    ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE T (Valor)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO T (Valor) VALUES (?)", -1, &st, nullptr), SQLITE_OK);
    // Eight texts: padded ones with ñ, one without spaces, an empty one, spaces only, ones whose
    // bytes are not valid UTF-8, and one holding a NUL byte, built with size 5 so the bytes after
    // the NUL are kept.
    const QByteArray textos[] = {"  Pe\xc3\xb1" "a  Mu\xc3\xb1" "oz  ", "sin espacios", "", "    ", "\xff ab \xfe ",
                                 "\xed\xa0\x80 x ", QByteArray(" a\0b ", 5), "\xef\xbb\xbf cabecera "};
    for (const QByteArray& t : textos) {
        // SQLITE_TRANSIENT has SQLite copy the bytes. The explicit size keeps the text with the
        // NUL whole.
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        // Resetting lets the same statement be bound and stepped again for the next value.
        sqlite3_reset(st);
    }
    // An integer, a double and a Null follow the texts, giving 11 rows.
    sqlite3_bind_int64(st, 1, -42);
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_bind_double(st, 1, 2.5);
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_bind_null(st, 1);
    sqlite3_step(st);
    sqlite3_finalize(st);

    // What each gives through VB's text of the value.
    const auto vbTexto = [](sqlite3_stmt* s, int i) -> std::optional<QString> {
        switch (sqlite3_value_type(sqlite3_column_value(s, i))) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT: return QStringLiteral("2,5");
        default:
            // A text's raw bytes are decoded as UTF-8, and fromUtf8 turns invalid sequences into
            // U+FFFD, which is what the jet_ functions must give too.
            return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
        }
    };
    // The exact bytes a result column holds, with Null kept apart from an empty text.
    const auto bytes = [](sqlite3_stmt* s, int i) -> std::optional<QByteArray> {
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            return std::nullopt;
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    };
    // Re-encodes the expected text so it can be compared byte for byte with SQLite's result.
    const auto utf8 = [](const std::optional<QString>& t) -> std::optional<QByteArray> {
        if (!t)
            return std::nullopt;
        return t->toUtf8();
    };
    ASSERT_EQ(sqlite3_prepare_v2(h,
                                 "SELECT Valor, jet_trim(Valor), jet_ltrim(Valor), jet_rtrim(Valor), "
                                 "jet_concat(Valor, '|', Valor), jet_concat(NULL, Valor), jet_concat(Valor, 7), "
                                 "jet_left(Valor, 3), jet_right(Valor, 3), jet_len(Valor), jet_left(Valor, 0) "
                                 "FROM T ORDER BY rowid",
                                 -1, &st, nullptr),
              SQLITE_OK);
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        const std::optional<QString> v = vbTexto(st, 0);
        // Labels each failure with the value's UTF-8 bytes in hex, or with Null.
        const QString de = v ? QString::fromUtf8(v->toUtf8().toHex(' ')) : QStringLiteral("Null");
        EXPECT_EQ(bytes(st, 1), utf8(v ? std::optional(vb::Trim(*v)) : std::nullopt)) << qPrintable(de);
        EXPECT_EQ(bytes(st, 2), utf8(v ? std::optional(vb::LTrim(*v)) : std::nullopt)) << qPrintable(de);
        EXPECT_EQ(bytes(st, 3), utf8(v ? std::optional(vb::RTrim(*v)) : std::nullopt)) << qPrintable(de);
        // Concatenating Null with '|' and Null gives "|": Null counts as empty as long as any part
        // is not Null.
        EXPECT_EQ(bytes(st, 4), utf8(v ? std::optional(*v + QLatin1Char('|') + *v) : QStringLiteral("|")))
            << qPrintable(de);
        // Null & Null stays Null, so this column is Null exactly when the value is.
        EXPECT_EQ(bytes(st, 5), utf8(v)) << qPrintable(de);
        EXPECT_EQ(bytes(st, 6), utf8(v ? *v + QLatin1Char('7') : QStringLiteral("7"))) << qPrintable(de);
        EXPECT_EQ(bytes(st, 7), utf8(v ? std::optional(v->left(3)) : std::nullopt)) << qPrintable(de);
        EXPECT_EQ(bytes(st, 8), utf8(v ? std::optional(v->right(3)) : std::nullopt)) << qPrintable(de);
        // jet_len is read only for values that are not Null, and it must equal the VB text's
        // length.
        EXPECT_EQ(v ? std::optional<qint64>(sqlite3_column_int64(st, 9)) : std::nullopt,
                  v ? std::optional<qint64>(v->size()) : std::nullopt)
            << qPrintable(de);
        // Left with length 0 gives an empty text, not Null, for every value that is not Null.
        EXPECT_EQ(bytes(st, 10), utf8(v ? std::optional(QString()) : std::nullopt)) << qPrintable(de);
    }
    sqlite3_finalize(st);
    // 8 texts, an integer, a double and a Null.
    EXPECT_EQ(filas, 11);
}

} // namespace
