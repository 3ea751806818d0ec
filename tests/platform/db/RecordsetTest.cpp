/*
 * Exercises db::Recordset and the readers built on it against a temporary database whose table N
 * holds 60 rows. The tests cover cursor movement with ADO-style BOF, EOF and error numbers, and
 * GetRows paging by bookmark. They also cover snapshot rows that outlive deletes and closed
 * connections, Requery with kept parameters, copies that share one cursor, field lookup and the
 * types reported for fields, and kept statements that follow schema changes. Further tests check
 * index use in query plans and that QueryRows and ResultStream give the same values, kind for
 * kind, as a recordset read through AllRows.
 */
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

#include "platform/db/DataTypes.h"
#include "platform/db/ResultStream.h"
#include "platform/db/Transaction.h"

namespace {

using testsupport::ErrorNumberOf;

// SetUp fills N so each row's data follows from its ID i, 1 to 60. Nombre is "n" plus i
// zero-padded to two digits, Activo is true for even i, Importe is i*1.25 and Precio is i/4.0.
class RecordsetTest : public testsupport::TempDatabaseTest {
protected:
    void SetUp() override
    {
        exec({"CREATE TABLE N (ID COUNTER PRIMARY KEY, Nombre NVARCHAR(20), Activo YESNO, Importe CURRENCY, Precio FLOAT)"});
        // All 60 inserts run inside one transaction, which is committed after the loop.
        db::Transaction batch(con);
        for (int i = 1; i <= 60; ++i)
            con.Exec(QStringLiteral("INSERT INTO N (Nombre, Activo, Importe, Precio) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 == 0, i * 1.25, i / 4.0});
        batch.Commit();
    }

    // Nombre is column 0 and ID is column 1. The page tests therefore read IDs as block(1, row).
    db::Recordset all() { return con.Execute(QStringLiteral("SELECT Nombre, ID FROM N ORDER BY ID")); }
};

TEST_F(RecordsetTest, CountIsExactBeforeReading)
{
    db::Recordset rs = all();
    // The count is exact before any move, and the cursor starts on record 1.
    EXPECT_EQ(rs.RecordCount(), 60);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_FALSE(rs.BOF());
    EXPECT_FALSE(rs.EOF_());
}

TEST_F(RecordsetTest, MovesLikeAnAdoClientCursor)
{
    db::Recordset rs = all();
    // Moving one past the last record reaches EOF with position adPosEOF. Moving on again, or
    // reading a field there, raises 3021, and MovePrevious before the first record does the same
    // at BOF.
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 60);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.AbsolutePosition(), db::Recordset::adPosEOF);
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveNext(); }), 3021);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Fields()[0].Value(); }), 3021);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(ErrorNumberOf([&] { rs.MovePrevious(); }), 3021);
    rs.MoveFirst();
    // Move is relative to the current record. From record 1, Move(9) lands on 10 (n10), Move(-3)
    // then lands on 7, and Move(1000) stops at EOF without an error.
    rs.Move(9);
    // Looking up "nombre" in lower case shows that field names match without regard to case.
    EXPECT_EQ(rs.value(QStringLiteral("nombre")).toString(), QStringLiteral("n10"));
    rs.Move(-3);
    EXPECT_EQ(rs.AbsolutePosition(), 7);
    rs.Move(1000);
    EXPECT_TRUE(rs.EOF_());
}

TEST_F(RecordsetTest, EmptyResultIsAtBofAndEof)
{
    // An empty result is at BOF and EOF at once, and MoveFirst raises 3021. The five columns of N
    // are still listed.
    db::Recordset rs = con.Execute(QStringLiteral("SELECT * FROM N WHERE ID < 0"));
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveFirst(); }), 3021);
    EXPECT_EQ(rs.Fields().Count(), 5);
}

TEST_F(RecordsetTest, GetRowsReadsOnePageFromABookmark)
{
    // start is the 1-based bookmark where reading begins and size is the number of rows asked for.
    // first is the ID expected in the first row and count is the number of rows actually returned.
    struct Page {
        double start;
        long size;
        int first;
        int count;
    };
    // Traced pages: start 49 with size 24 finds only IDs 49 to 60, so 12 rows come back. Start 60
    // with size 5 gives just row 60.
    const Page pages[] = {{1, 24, 1, 24}, {25, 24, 25, 24}, {49, 24, 49, 12}, {60, 5, 60, 1}};
    for (const Page& p : pages) {
        db::Recordset rs = all();
        const db::RowBlock block = rs.GetRows(p.size, p.start);
        EXPECT_EQ(block.FieldCount(), 2);
        ASSERT_EQ(block.RecordCount(), p.count) << p.start;
        // RowBlock is indexed (column, row), so column 1 holds the ID.
        EXPECT_EQ(block(1, 0).toInt64(), p.first);
        EXPECT_EQ(block(1, p.count - 1).toInt64(), p.first + p.count - 1);
        // After a page the cursor stands on the record after the last one read, for example 25
        // after reading 1 to 24. If that would pass record 60, as with 49+12=61, the cursor is at
        // EOF.
        if (p.first + p.count > 60)
            EXPECT_TRUE(rs.EOF_());
        else
            EXPECT_EQ(rs.AbsolutePosition(), p.first + p.count);
    }
    db::Recordset rs = all();
    // A bookmark past the last record, here 61, raises 3001.
    EXPECT_EQ(ErrorNumberOf([&] { rs.GetRows(24, 61); }), 3001);
    rs.Move(10);
    // With no arguments, GetRows reads from the current record to the end. Move(10) from record 1
    // stands on 11, which leaves 50 rows.
    EXPECT_EQ(rs.GetRows().RecordCount(), 50); // from the current record to the end
}

TEST_F(RecordsetTest, AllRowsReadsFromTheFirstRecordAndAnEmptyResultGivesNone)
{
    db::Recordset rs = all();
    rs.Move(10);
    // AllRows ignores the cursor's position and always starts from the first record.
    const db::RowBlock block = db::AllRows(rs);
    ASSERT_EQ(block.RecordCount(), 60);
    EXPECT_EQ(block(1, 0).toInt64(), 1);
    // No ID exceeds 60, so the result is empty and AllRows gives zero records.
    const db::RowBlock none = db::AllRows(con.Query(QStringLiteral("SELECT ID FROM N WHERE ID > ?"), {qint64(60)}));
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST_F(RecordsetTest, RowsReadAtOpenSurviveLaterChanges)
{
    db::Recordset rs = all();
    // The delete runs after the rows were read at open. Count and values therefore still show all
    // 60 rows until Requery runs the statement again and finds none.
    exec({"DELETE FROM N"});
    EXPECT_EQ(rs.RecordCount(), 60);
    rs.MoveLast();
    EXPECT_EQ(rs.value(QStringLiteral("Nombre")).toString(), QStringLiteral("n60"));
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordsetTest, RequeryRunsTheStatementAgainWithItsParameters)
{
    // The parameter 58 leaves IDs 59 and 60.
    db::Recordset rs = con.Query(QStringLiteral("SELECT ID FROM N WHERE ID > ?"), {qint64(58)});
    EXPECT_EQ(rs.RecordCount(), 2);
    exec({"INSERT INTO N (Nombre) VALUES ('nuevo')"});
    rs.MoveLast();
    // Requery reuses the bound 58, so the new row with ID 61 makes 3 rows. It also returns the
    // cursor to record 1, even though the cursor stood on the last record before.
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(RecordsetTest, OutlivesItsConnectionButCannotRequery)
{
    db::Recordset rs = all();
    // Closing the connection leaves the rows already read navigable. Requery needs the connection,
    // and raises 3709.
    con.Close();
    rs.MoveLast();
    EXPECT_EQ(rs.value(1).toInt64(), 60);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Requery(); }), 3709);
}

TEST_F(RecordsetTest, CopiesShareOneCursorAndCloseEndsIt)
{
    db::Recordset a = all();
    // The copy shares the original's cursor: moving a moves b too, and closing b closes a, after
    // which RecordCount raises 3704.
    db::Recordset b = a;
    a.MoveNext();
    EXPECT_EQ(b.AbsolutePosition(), 2);
    b.Close();
    EXPECT_EQ(a.State(), db::ObjectState::Closed);
    EXPECT_EQ(ErrorNumberOf([&] { a.RecordCount(); }), 3704);
}

TEST_F(RecordsetTest, FieldsByIndexAndByNameWithoutCase)
{
    // ID 2 has Nombre n02 and Importe 2*1.25 = 2.5. Index 1 is Nombre because SELECT * puts ID
    // first.
    db::Recordset rs = con.Execute(QStringLiteral("SELECT * FROM N WHERE ID = 2"));
    const db::Fields f = rs.Fields();
    EXPECT_EQ(f.Count(), 5);
    EXPECT_EQ(f[1].name(), QStringLiteral("Nombre"));
    EXPECT_EQ(f[QStringLiteral("NOMBRE")].Value().toString(), QStringLiteral("n02"));
    EXPECT_EQ(rs["importe"].Value().toCurrency(), vb::Currency::fromDouble(2.5));
    // An unknown name and index 5, which equals Count, both raise 3265.
    EXPECT_EQ(ErrorNumberOf([&] { f[QStringLiteral("Falta")]; }), 3265);
    EXPECT_EQ(ErrorNumberOf([&] { f[5]; }), 3265);
}

TEST_F(RecordsetTest, YesNoReadsAsBooleanAndSpanishText)
{
    db::Recordset rs = con.Execute(QStringLiteral("SELECT Activo FROM N WHERE ID IN (1, 2) ORDER BY ID"));
    // ID 1 is odd, so Activo is false, and yes/no text is the Spanish Falso and Verdadero.
    EXPECT_EQ(rs[0].Value().type(), db::Value::Kind::Boolean);
    EXPECT_EQ(rs[0].Value().toString(), QStringLiteral("Falso"));
    rs.MoveNext();
    EXPECT_EQ(rs[0].Value().toString(), QStringLiteral("Verdadero"));
    // Used in arithmetic, the stored true reads as -1.
    EXPECT_EQ(scalar("SELECT Activo + 0 FROM N WHERE ID = 2").toInt64(), -1);
}

TEST_F(RecordsetTest, ExpressionFieldsTakeTheirTypeFromTheirValues)
{
    // None of these columns has a declared type. The type comes from the values: a COUNT is
    // adInteger, a float product is adDouble and a text literal is adVarWChar.
    db::Recordset rs = con.Execute(QStringLiteral("SELECT COUNT(*) AS Total, MAX(Precio) * 2 AS Doble, 'x' AS Texto FROM N"));
    EXPECT_EQ(rs[QStringLiteral("Total")].Type(), db::adInteger);
    EXPECT_EQ(rs[QStringLiteral("Doble")].Type(), db::adDouble);
    EXPECT_EQ(rs[QStringLiteral("Texto")].Type(), db::adVarWChar);
}

// The same text runs on a kept statement; after the table changes its
// columns, names and types must be those of the table as it is now.
TEST_F(RecordsetTest, KeptStatementFollowsTableChanges)
{
    // The text runs unchanged across three schema changes, with a fresh Recordset opened after
    // each one.
    const QString sql = QStringLiteral("SELECT * FROM N WHERE ID = 3");
    EXPECT_EQ(con.Execute(sql).Fields().Count(), 5);
    exec({"ALTER TABLE N ADD COLUMN Nota NVARCHAR(10)", "UPDATE N SET Nota = 'tres' WHERE ID = 3"});
    db::Recordset added = con.Execute(sql);
    // The added column Nota is the sixth field at index 5. Its value is the one set by the UPDATE,
    // not a stale column list.
    ASSERT_EQ(added.Fields().Count(), 6);
    EXPECT_EQ(added[5].name(), QStringLiteral("Nota"));
    EXPECT_EQ(added[QStringLiteral("Nota")].Value().toString(), QStringLiteral("tres"));
    exec({"ALTER TABLE N DROP COLUMN Nombre"});
    db::Recordset dropped = con.Execute(sql);
    ASSERT_EQ(dropped.Fields().Count(), 5);
    // After Nombre is dropped there are five fields again, and indexOf gives -1 for a name that is
    // gone.
    EXPECT_EQ(dropped.Fields().indexOf(QStringLiteral("Nombre")), -1);
    EXPECT_EQ(dropped[QStringLiteral("Nota")].Value().toString(), QStringLiteral("tres"));
    EXPECT_EQ(dropped[QStringLiteral("Activo")].Value().type(), db::Value::Kind::Boolean);
    exec({"ALTER TABLE N ALTER COLUMN Activo NVARCHAR(10)"});
    db::Recordset altered = con.Execute(sql);
    // After Activo becomes text, both the field type and the value kind must follow the new
    // declaration instead of the earlier yes/no.
    EXPECT_EQ(altered[QStringLiteral("Activo")].Type(), db::adVarWChar);
    EXPECT_EQ(altered[QStringLiteral("Activo")].Value().type(), db::Value::Kind::Text);
}

TEST_F(RecordsetTest, IndexedOrderByNeedsNoSort)
{
    // Index iNombre serves ORDER BY Nombre, and the two-column index iApellidos serves ORDER BY
    // Apellido, Nombre.
    exec({"CREATE TABLE P (ID COUNTER PRIMARY KEY, Nombre NVARCHAR(40), Apellido NVARCHAR(40))",
          "CREATE INDEX iNombre ON P (Nombre)", "CREATE INDEX iApellidos ON P (Apellido, Nombre)"});
    // The queries cover a plain ordered read, the TOP form (translated to LIMIT), the two-column
    // order and an equality filter on the ordered column.
    const char* queries[] = {"SELECT Nombre, ID FROM P ORDER BY Nombre", "SELECT TOP 24 Nombre, ID FROM P ORDER BY Nombre",
                             "SELECT * FROM P ORDER BY Apellido, Nombre", "SELECT * FROM P WHERE Nombre = 'ANA' ORDER BY Nombre"};
    for (const char* q : queries) {
        QStringList details;
        // Each EXPLAIN QUERY PLAN row's detail text is collected so the whole plan can be
        // searched.
        db::Recordset rs = con.Execute(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(q));
        for (; !rs.EOF_(); rs.MoveNext())
            details << rs[QStringLiteral("detail")].Value().toString();
        const std::string plan = details.join(u'|').toStdString();
        // A TEMP B-TREE step means SQLite would sort the rows itself. The plan must have none and
        // must name an INDEX instead.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << q << ": " << plan;
        EXPECT_NE(plan.find(" INDEX "), std::string::npos) << q << ": " << plan;
    }
}

// Rows read straight into values are those of a recordset, kind and text,
// for every storage: Nulls, yes/no, currency, floats, accented and empty
// texts, blobs, expressions, an empty result (no fields, as AllRows gives),
// and a table changed between two runs of the same kept statement.
TEST_F(RecordsetTest, RowsReadAtOnceAreTheValuesOfARecordset)
{
    // Row 1 holds accented text, true, currency, float and date. Row 2 holds empty text, false and
    // Nulls. Row 3 sets only Texto, to NULL.
    exec({"CREATE TABLE V (ID COUNTER PRIMARY KEY, Texto NVARCHAR(20), Si YESNO, Dinero CURRENCY, Cifra FLOAT, "
          "Fecha DATETIME, Datos LONGBINARY)",
          "INSERT INTO V (Texto, Si, Dinero, Cifra, Fecha, Datos) VALUES ('Íñigo Núñez', -1, 12.5, 0.25, "
          "#2026-12-12#, NULL)",
          "INSERT INTO V (Texto, Si, Dinero, Cifra, Fecha, Datos) VALUES ('', 0, NULL, NULL, NULL, NULL)",
          "INSERT INTO V (Texto) VALUES (NULL)"});
    // The blob goes in as a parameter with an explicit length of 3, so its leading zero byte is
    // kept and not taken as the end of the string.
    con.Exec(QStringLiteral("UPDATE V SET Datos = ? WHERE ID = 2"), {QByteArray("\x00\x01z", 3)});
    // igualesQue reads the same SQL and parameters both ways. It requires equal field and record
    // counts, then the same kind, text and Null flag in every cell.
    const auto igualesQue = [&](const QString& sql, const QList<db::Value>& params) {
        const db::RowBlock esperado = db::AllRows(con.Query(sql, params));
        const db::RowBlock leido = con.QueryRows(sql, params);
        ASSERT_EQ(leido.FieldCount(), esperado.FieldCount()) << sql.toStdString();
        ASSERT_EQ(leido.RecordCount(), esperado.RecordCount()) << sql.toStdString();
        for (int r = 0; r < leido.RecordCount(); ++r)
            for (int c = 0; c < leido.FieldCount(); ++c) {
                EXPECT_EQ(leido(c, r).type(), esperado(c, r).type()) << sql.toStdString() << " " << r << " " << c;
                EXPECT_EQ(leido(c, r).toString(), esperado(c, r).toString()) << r << " " << c;
                EXPECT_EQ(leido(c, r).isNull(), esperado(c, r).isNull()) << r << " " << c;
            }
    };
    const QString todo = QStringLiteral("SELECT * FROM V WHERE ID >= ? ORDER BY ID");
    // ID >= 1 reads all three rows. The grouped query with ID < 3 covers aggregates, a literal and
    // an unnamed concatenation over rows 1 and 2.
    igualesQue(todo, {1});
    igualesQue(QStringLiteral("SELECT COUNT(*) AS N, MAX(Cifra) * 2 AS Doble, 'x' AS Letra, Texto & '!' FROM V "
                              "WHERE ID < ? GROUP BY Texto"),
               {3});
    // ID >= 4 matches nothing, so both ways must give the same empty block with no fields.
    igualesQue(todo, {4});
    // The table changes between runs of the same kept text, and QueryRows must see the new column.
    // Seven original columns plus Nota make 8.
    exec({"ALTER TABLE V ADD COLUMN Nota NVARCHAR(10)", "UPDATE V SET Nota = 'añadida'"});
    igualesQue(todo, {2});
    EXPECT_EQ(con.QueryRows(todo, {1}).FieldCount(), 8);
}

// A stream gives the rows and values a recordset gives, in lots, on a
// statement of its own: the connection runs other statements meanwhile.
TEST_F(RecordsetTest, AStreamReadsTheSameRowsInLotsBesideOtherStatements)
{
    // ID > 5 leaves 55 rows in descending Nombre order.
    const QString sql = QStringLiteral("SELECT * FROM N WHERE ID > ? ORDER BY Nombre DESC");
    const db::RowBlock todas = db::AllRows(con.Query(sql, {5}));
    db::ResultStream flujo(con, sql, {5});
    // The stream's column names come from SELECT * in table order.
    EXPECT_EQ(flujo.columnNames(), (QStringList{"ID", "Nombre", "Activo", "Importe", "Precio"}));
    int leidas = 0;
    // Lots of at most 16 are read until a lot comes back empty: 55 = 16+16+16+7.
    for (db::RowBlock lote = flujo.next(16); lote.RecordCount() > 0; lote = flujo.next(16)) {
        EXPECT_LE(lote.RecordCount(), 16);
        // Another statement between two lots leaves the stream alone.
        EXPECT_EQ(con.Execute(QStringLiteral("SELECT COUNT(*) FROM N")).value(0).toInt64(), 60);
        for (int r = 0; r < lote.RecordCount(); ++r, ++leidas) {
            for (int c = 0; c < 5; ++c) {
                // leidas counts rows across lots, so each streamed cell is matched to the same row
                // of the full AllRows read.
                EXPECT_EQ(lote(c, r).type(), todas(c, leidas).type()) << leidas << " " << c;
                EXPECT_EQ(lote(c, r).toString(), todas(c, leidas).toString()) << leidas << " " << c;
            }
        }
    }
    EXPECT_EQ(leidas, 55);
    EXPECT_TRUE(flujo.atEnd());
    // Once the stream is at its end, further calls to next keep returning an empty lot.
    EXPECT_EQ(flujo.next(16).RecordCount(), 0);

    db::ResultStream vacio(con, QStringLiteral("SELECT * FROM N WHERE ID < 0"));
    EXPECT_EQ(vacio.next(10).RecordCount(), 0);
    EXPECT_TRUE(vacio.atEnd());
    // A missing table is reported as 3078 when the stream is built, before any next call.
    EXPECT_EQ(ErrorNumberOf([&] { db::ResultStream(con, QStringLiteral("SELECT * FROM NoHay")); }), 3078);
}

} // namespace
