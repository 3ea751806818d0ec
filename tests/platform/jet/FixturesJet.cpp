/*
 * Builds the tables that the reader's tests write to Jet files and read back. Each function fills
 * in a fresh JetTable with a name, columns, indexes and rows, and returns it by value, so calls
 * share no state. Each row lists its values in column order, and nullptr stands for Null.
 */
#include "FixturesJet.h"

using namespace testsupport;

namespace fixturesjet {

JetTable Tipos()
{
    JetTable t;
    t.name = QStringLiteral("Tipos de columna");
    // Precision 18 and scale 3 give the DECIMAL(18,3) type that the column test expects.
    JetColumn numerico("Decimal", jettype::Numeric);
    numerico.precision = 18;
    numerico.scale = 3;
    t.columns = {JetColumn("ID", jettype::Long).autoNumbered(),
                 {"Sí/No", jettype::Bool},
                 {"Byte", jettype::Byte},
                 {"Entero", jettype::Int},
                 {"Largo", jettype::Long},
                 {"Moneda", jettype::Money},
                 {"Simple", jettype::Single},
                 {"Doble", jettype::Double},
                 {"Fecha", jettype::DateTime},
                 {"Texto", jettype::Text, 50},
                 JetColumn("Comprimido", jettype::Text, 255).inCompressedForm(),
                 {"Memo", jettype::Memo},
                 JetColumn("Memo comprimido", jettype::Memo).inCompressedForm(),
                 {"Objeto", jettype::Ole},
                 numerico,
                 {"Guid", jettype::Guid}};
    t.indexes = {{"PrimaryKey", {"ID"}, true, true}};
    // Just over 6000 characters. In the Memo column this forces the memo onto a chain of pages,
    // while the row-one memo stays in the row.
    const QString largo = QString(3000, u'a') + QStringLiteral("\r\nÑandú ñoño €\r\n") + QString(3000, u'z');
    // The reader shows this GUID with its first three groups byte-reversed, as
    // {33221100-5544-7766-...}.
    const QByteArray guid = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // Row 2 holds each type's largest value. Row 3 is Null everywhere except the Yes/No column,
    // which takes false because it cannot be Null. Row 4 fills Texto to exactly its 50 characters
    // and leaves only Guid Null.
    t.rows = {
        {1, true, 255, -32768, qint64(-2147483648LL), vb::Currency::fromRaw(12345678), 1.1, 0.1,
         JetDate(2001, 2, 3, 4, 5, 6), QStringLiteral("Peña Ibáñez"), QStringLiteral("Peña Ibáñez, José"),
         QStringLiteral("corto"), QStringLiteral("línea 1\r\nlínea 2"), QByteArray("\x00\x01\xff", 3), 123456,
         guid},
        {2, false, 0, 32767, 2147483647, vb::Currency::fromRaw(std::numeric_limits<qint64>::max()), 3.4e38, 1e300,
         JetDate(1900, 1, 1), QStringLiteral("\"comillas\", comas"), QStringLiteral("€uro y Ω"), largo, largo,
         QByteArray(5000, '\x7f'), -1, guid},
        {3, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr},
        {4, true, 1, 0, 0, vb::Currency::fromRaw(-1), -1e-10, -2.5e-300, JetDate(2099, 12, 31, 23, 59, 59),
         QString(50, u'x'), QStringLiteral("x"), QString(300, u'm'), QString(5000, u'ñ'), QByteArray(40, 'o'),
         0, nullptr},
    };
    return t;
}

JetTable TextosJet3()
{
    JetTable t;
    t.name = QStringLiteral("Años");
    t.columns = {JetColumn("Código", jettype::Long).autoNumbered(), {"Población", jettype::Text, 40},
                 {"Notas", jettype::Memo}, {"Importe", jettype::Money}};
    t.indexes = {{"PrimaryKey", {"Código"}, true, true}};
    // Rows 2 and 3 put Nulls in different columns, so a Null in the text column and a Null in the
    // money column are each checked.
    t.rows = {{1, QStringLiteral("La Coruña"), QStringLiteral("Ñandú, pingüino, €"), vb::Currency::fromRaw(20000)},
              {2, QStringLiteral("Ávila"), nullptr, nullptr},
              {3, nullptr, QString(120, u'ç'), vb::Currency::fromRaw(-5)}};
    return t;
}

JetTable Personas(int rows)
{
    JetTable t;
    t.name = QStringLiteral("Padron");
    JetColumn nombre("Nombre", jettype::Text, 40);
    // The default is kept as its expression text, quotes included, and the tests expect it back
    // unchanged.
    nombre.defaultValue = QStringLiteral("\"\"");
    nombre.required = true;
    JetColumn activo("Activo", jettype::Bool);
    activo.defaultValue = QStringLiteral("False");
    JetColumn orden("Orden", jettype::Int);
    orden.defaultValue = QStringLiteral("0");
    t.columns = {JetColumn("IDPadron", jettype::Long).autoNumbered(), nombre, {"Apellidos", jettype::Text, 80},
                 activo, orden, {"CodInstitucion", jettype::Long}};
    // The fields after the columns are primary, unique and, when a fifth is given, a
    // relationship's own index. The reader leaves these relationship indexes out of the table's
    // indexes.
    t.indexes = {{"PrimaryKey", {"IDPadron"}, true, true},
                 {"IX_Apellidos_Nombre", {"Apellidos", "Nombre"}, false, false},
                 {"IX_CodInstitucion", {"CodInstitucion"}, false, false},
                 {"InstitucionesPadron", {"CodInstitucion"}, false, false, true},
                 {"PadronHijos", {"IDPadron"}, false, false, true},
                 {"Ajenas", {"Orden", "Activo"}, false, false, true},
                 {"IX_Nombre", {"Nombre"}, false, true}};
    // Row i derives every value from i. For example, i = 8 gives "Apellido Muñoz 8", Activo true,
    // Orden 1 and CodInstitucion 3. Apellidos repeats every 97 rows.
    for (int i = 1; i <= rows; ++i)
        t.rows.push_back({i, QStringLiteral("Nombre %1").arg(i), QStringLiteral("Apellido Muñoz %1").arg(i % 97),
                          i % 2 == 0, i % 7, i % 3 + 1});
    return t;
}

JetTable Ancha()
{
    JetTable t;
    t.name = QStringLiteral("Ancha");
    JetRow row;
    // Even columns are text holding "v0" to "v148", which all fit in 10 characters. Odd columns
    // are Long holding their own index.
    for (int i = 0; i < 150; ++i) {
        t.columns.push_back({QStringLiteral("Columna con un nombre largo número %1").arg(i), i % 2 ? jettype::Long : jettype::Text, 10});
        row.push_back(i % 2 ? db::Value(i) : db::Value(QStringLiteral("v%1").arg(i)));
    }
    t.rows = {row};
    return t;
}

} // namespace fixturesjet
