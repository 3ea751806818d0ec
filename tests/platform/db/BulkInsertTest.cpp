#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/db/BulkInsert.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

using testsupport::ErrorNumberOf;

class BulkInsertTest : public testsupport::TempDatabaseTest {
protected:
    void SetUp() override
    {
        exec({"CREATE TABLE W (ID COUNTER PRIMARY KEY, Corto NVARCHAR(3), Ancho NVARCHAR(255), Numero LONG)"});
    }
};

// Every kind of value into a column three characters wide, and a longer
// one into a column of 255: refused or stored alike by the table's own
// CHECK (an ordinary insert) and by the fill's insert, which checks in code
// with SQLite's CHECKs off.
TEST_F(BulkInsertTest, RefusesWhatTheColumnsCheckRefusesAndStoresTheRest)
{
    const QString nul(QChar(0));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    const QList<db::Value> valores = {
        db::Value(),
        QString(),
        QStringLiteral("abc"),
        QStringLiteral("abcd"),
        QStringLiteral("ñáé"),
        QStringLiteral("ñáéí"),
        emoji + emoji + emoji,
        emoji + emoji + emoji + emoji,
        QStringLiteral("a") + nul + QStringLiteral("bcdef"),
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("bc"),
        999,
        1000,
        -99,
        -100,
        1.5,
        12.5,
        1.0,
        10.0,
        1e20,
        true,
        false,
        vb::Currency::fromDouble(2.5),
        vb::Currency::fromDouble(22.5),
        QByteArray("abc"),
        QByteArray("abcd"),
    };
    for (const db::Value& v : valores) {
        SCOPED_TRACE(v.toString().toStdString());
        exec({"DELETE FROM W"});
        // In the wide column, the value repeated to pass its width by as
        // much as it passes the narrow one's.
        const db::Value ancho =
            v.text() ? db::Value(v.text()->repeated(85)) : v;
        const long esperado = ErrorNumberOf([&] {
            con.Exec(QStringLiteral("INSERT INTO W (Corto, Ancho, Numero) VALUES (?, ?, 1)"), {v, ancho});
        });
        const db::RowBlock antes = con.QueryRows(QStringLiteral("SELECT Corto, Ancho FROM W"), {});
        exec({"DELETE FROM W"});
        long obtenido = 0;
        {
            db::Transaction t(con);
            db::BulkInsert insercion(con, QStringLiteral("W"),
                                     {QStringLiteral("Corto"), QStringLiteral("Ancho"), QStringLiteral("Numero")});
            obtenido = ErrorNumberOf([&] { insercion.add({v, ancho, 1}); });
            t.Commit();
        }
        EXPECT_EQ(obtenido, esperado);
        EXPECT_TRUE(esperado == 0 || esperado == 3163) << esperado;
        const db::RowBlock despues = con.QueryRows(QStringLiteral("SELECT Corto, Ancho FROM W"), {});
        ASSERT_EQ(despues.RecordCount(), antes.RecordCount());
        if (antes.RecordCount() == 1) {
            EXPECT_EQ(despues(0, 0).toString(), antes(0, 0).toString());
            EXPECT_EQ(despues(1, 0).toString(), antes(1, 0).toString());
        }
    }
    // Once it is gone, the table's own CHECK refuses again.
    EXPECT_EQ(ErrorNumberOf([&] { con.Exec(QStringLiteral("INSERT INTO W (Corto) VALUES (?)"), {QStringLiteral("abcd")}); }),
              3163);
}

// The statement keeps each parameter bound from one row to the next and
// binds only what changed: every row must still be stored as an ordinary
// insert stores it. The rows repeat, change and come back to values of every
// kind, with kinds that compare equal in other ways (1 and True, 0.0 and
// -0.0, "" and Null), texts that differ only past a NUL or in a lone
// surrogate; a row SQLite refuses (a repeated key) and one the widths
// refuse come between, and the rows after them are stored whole.
TEST_F(BulkInsertTest, StoresEachRowAsAnOrdinaryInsertWhateverTheRowBeforeHeld)
{
    exec({"CREATE UNIQUE INDEX iClave ON W (Numero)"});
    const QString nul(QChar(0));
    const QString a = QStringLiteral("Parroquia de San Juan");
    const QList<QList<db::Value>> filas = {
        {QStringLiteral("abc"), a, 1},
        {QStringLiteral("abc"), a, 2},
        {QStringLiteral("abc"), a + QStringLiteral("!"), 3},
        {QStringLiteral("ab"), a, 4},
        {db::Value(), a, 5},
        {QString(), QString(), 6},
        {db::Value(), db::Value(), 7},
        {QStringLiteral("a") + nul + QStringLiteral("b"), QStringLiteral("a") + nul + QStringLiteral("c"), 8},
        {QStringLiteral("a") + QChar(0xD800), QStringLiteral("ñáé"), 9},
        {QStringLiteral("a") + QChar(0xD801), QStringLiteral("ñáé"), 10},
        {1, 1.0, 11},
        {true, -0.0, 12},
        {true, 0.0, 13},
        {false, vb::Currency::fromDouble(2.5), 14},
        {0, 2.5, 15},
        {QByteArray("xy"), QByteArray("xy"), 16},
        {QByteArray("xy"), QByteArray("xz"), 17},
        {QStringLiteral("abc"), a, 17},   // the key again: SQLite refuses it
        {QStringLiteral("abcd"), a, 18},  // too wide: refused before it is bound
        {QStringLiteral("abc"), a, 19},
        {QStringLiteral("abc"), a, 20},
    };
    exec({"CREATE TABLE V (ID COUNTER PRIMARY KEY, Corto NVARCHAR(3), Ancho NVARCHAR(255), Numero LONG)",
          "CREATE UNIQUE INDEX iClaveV ON V (Numero)"});
    QList<long> esperados, obtenidos;
    for (const QList<db::Value>& f : filas)
        esperados << ErrorNumberOf([&] {
            con.Exec(QStringLiteral("INSERT INTO V (Corto, Ancho, Numero) VALUES (?, ?, ?)"), f);
        });
    {
        db::Transaction t(con);
        db::BulkInsert insercion(con, QStringLiteral("W"),
                                 {QStringLiteral("Corto"), QStringLiteral("Ancho"), QStringLiteral("Numero")});
        for (const QList<db::Value>& f : filas)
            obtenidos << ErrorNumberOf([&] { insercion.add(f); });
        t.Commit();
    }
    EXPECT_EQ(obtenidos, esperados);
    EXPECT_NE(esperados.at(17), 0);
    EXPECT_EQ(esperados.at(18), 3163);
    const auto guardado = [&](const char* tabla) {
        const db::RowBlock filas = con.QueryRows(
            QStringLiteral("SELECT typeof(Corto) & ':' & quote(Corto) & '|' & typeof(Ancho) & ':' & quote(Ancho) & "
                           "'|' & Numero FROM %1 ORDER BY ID")
                .arg(QString::fromLatin1(tabla)),
            {});
        QStringList t;
        for (int r = 0; r < filas.RecordCount(); ++r)
            t << filas(0, r).toString();
        return t;
    };
    const QStringList esperado = guardado("V");
    EXPECT_EQ(esperado.size(), 19);
    EXPECT_EQ(guardado("W"), esperado);
}

} // namespace
