/*
 * Tests db::WrittenInOrder, which says whether a table's rows, read in rowid order, already come
 * out in the order ORDER BY over the given columns would give. Tables are made with raw
 * sqlite3_exec, so columns keep their exact collation and the storage of each value. Whenever the
 * check answers true, orders() compares rowid order with sorted order to prove the claim. The
 * cases where it must answer false are ties, Nulls, mixed kinds, descending keys, collations it
 * cannot compare, blobs, tables without a usable rowid, views and missing names. An empty table is
 * vouched for.
 */
#include "platform/db/RowOrder.h"

#include "support/TempDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class RowOrderTest : public testsupport::TempDatabaseTest {
protected:
    void raw(const std::string& sql)
    {
        // sqlite3_exec allocates the error text only on failure. Passing a null pointer to
        // sqlite3_free does nothing.
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(con.handle(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // The rowids as the table was written and as ORDER BY `columns` gives them.
    std::pair<QStringList, QStringList> orders(const QString& table, const QString& columns)
    {
        // The first list is the rowids in storage order and the second is the rowids in sorted
        // order. Equal lists mean the sort gives back the written order.
        return {column(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(table)),
                column(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(table, columns))};
    }
};

struct WrittenRows {
    const char* name;
    const char* rows; // VALUES of (G, O), in the order written
    // inOrder is the answer the check must give for these rows.
    bool inOrder;
};

// Whenever the check vouches for the written order, ORDER BY gives exactly
// that order; where the keys tie, hold a Null, mix kinds or go back, it
// vouches for nothing.
TEST_F(RowOrderTest, VouchesOnlyForTheOrderTheSortWouldGive)
{
    // Under the JET collation, 'abc' and 'ABC' tie on G. So O decides: an equal O is a full tie
    // and gets false, while a rising O gets true. 'B' before 'a' is binary order, not Jet order.
    // Integers mixed with decimals in O get false even though the values rise.
    const WrittenRows cases[] = {
        {"números de certificado", "('202600000001', 1), ('202600000001', 2), ('202600000002', 3)", true},
        {"a mano: blancos, letras, acentos, mayúsculas",
         "(' 7', 1), ('12', 2), ('a-3', 3), ('Álvaro', 4), ('B', 5), ('Ñ', 6)", true},
        {"orden binario, no el de Jet", "('B', 1), ('a', 2)", false},
        {"mayúsculas iguales para Jet, mismo orden", "('abc', 1), ('ABC', 1)", false},
        {"mayúsculas iguales para Jet, orden después", "('abc', 1), ('ABC', 2)", true},
        {"filas repetidas", "('1', 1), ('1', 1)", false},
        {"orden hacia atrás", "('1', 2), ('1', 1)", false},
        {"orden con decimales", "('1', 1.5), ('1', 2.25)", true},
        {"enteros y decimales mezclados", "('1', 1), ('1', 2.5)", false},
        {"un Nulo", "(NULL, 1), ('1', 2)", false},
        {"un Nulo en el orden", "('1', NULL), ('1', 2)", false},
        {"texto y número en una columna", "('1', 1), ('1', 'x')", false},
        {"una sola fila", "('1', 1)", true},
    };
    int n = 0;
    for (const WrittenRows& c : cases) {
        // Each case gets its own table, T1, T2 and so on.
        const std::string table = "T" + std::to_string(++n);
        // O has no declared type, so each value keeps the kind it was written with. This lets the
        // cases mix integers, decimals, text and Null in one column.
        raw("CREATE TABLE " + table + " (ID INTEGER PRIMARY KEY, G TEXT COLLATE JET, O)");
        raw("INSERT INTO " + table + " (G, O) VALUES " + c.rows);
        const QString name = QString::fromStdString(table);
        const bool vouched = db::WrittenInOrder(con, name, {QStringLiteral("G"), QStringLiteral("O")});
        EXPECT_EQ(vouched, c.inOrder) << c.name;
        // Only a true answer is checked against the real sort. A false answer vouches for nothing,
        // so the rows may still happen to be in order.
        if (vouched) {
            const auto [written, sorted] = orders(name, QStringLiteral("G, O"));
            EXPECT_EQ(written, sorted) << c.name;
        }
    }
}

TEST_F(RowOrderTest, VouchesNotForWhatItCannotCompareNorForTablesWithoutRowid)
{
    // Each in order as written, yet vouched for by nothing: a collation it
    // cannot compare, a blob, no rowid, a column named rowid hiding it.
    const std::pair<const char*, const char*> sinGarantia[] = {
        {"CREATE TABLE Nocase (G TEXT COLLATE NOCASE)", "INSERT INTO Nocase VALUES ('a'), ('b')"},
        {"CREATE TABLE Trozos (G BLOB)", "INSERT INTO Trozos VALUES (x'01'), (x'02')"},
        {"CREATE TABLE SinRowid (G TEXT PRIMARY KEY) WITHOUT ROWID", "INSERT INTO SinRowid VALUES ('a'), ('b')"},
        {"CREATE TABLE Oculto (rowid TEXT, G INT)", "INSERT INTO Oculto VALUES ('b', 1), ('a', 2)"},
    };
    for (const auto& [crear, filas] : sinGarantia) {
        raw(crear);
        raw(filas);
        // The third word of each CREATE statement is the table name, for example Nocase.
        const QString tabla = QString::fromLatin1(crear).section(QLatin1Char(' '), 2, 2);
        EXPECT_FALSE(db::WrittenInOrder(con, tabla, {QStringLiteral("G")})) << crear;
    }

    // Under the default binary comparison 'B' sorts before 'a', and 'a' before 'ab'. The written
    // order is therefore the sorted order, and the check must see that for a collation it can
    // compare.
    raw("CREATE TABLE Binario (G TEXT, O INT)");
    raw("INSERT INTO Binario VALUES ('B', 1), ('a', 2), ('ab', 3)");
    EXPECT_TRUE(db::WrittenInOrder(con, QStringLiteral("Binario"), {QStringLiteral("G")}));
    EXPECT_EQ(orders(QStringLiteral("Binario"), QStringLiteral("G")).first,
              orders(QStringLiteral("Binario"), QStringLiteral("G")).second);

    raw("CREATE VIEW Vista AS SELECT * FROM Binario");
    // A view, a missing table, a missing column and an empty column list each get false.
    EXPECT_FALSE(db::WrittenInOrder(con, QStringLiteral("Vista"), {QStringLiteral("G")}));
    EXPECT_FALSE(db::WrittenInOrder(con, QStringLiteral("NoExiste"), {QStringLiteral("G")}));
    EXPECT_FALSE(db::WrittenInOrder(con, QStringLiteral("Binario"), {QStringLiteral("NoExiste")}));
    EXPECT_FALSE(db::WrittenInOrder(con, QStringLiteral("Binario"), {}));

    raw("CREATE TABLE Vacia (G TEXT)");
    // An empty table holds no rows that could come out of order, so it is vouched for.
    EXPECT_TRUE(db::WrittenInOrder(con, QStringLiteral("Vacia"), {QStringLiteral("G")}));
}

} // namespace
