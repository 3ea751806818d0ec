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

} // namespace
