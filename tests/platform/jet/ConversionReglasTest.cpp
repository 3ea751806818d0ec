// Rules of an Access table that its own rows break: what Access reads is
// converted whole, with the one rule left out and named; what only damage
// produces is refused.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/jet/JetConversion.h"
#include "platform/vb/VbError.h"
#include "support/JetWriter.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace testsupport;

namespace {

// A census table: a counter key, a required name, an index on the surname.
JetTable Tabla()
{
    JetTable t;
    t.name = QStringLiteral("Padron");
    JetColumn nombre("Nombre", jettype::Text, 40);
    nombre.required = true;
    t.columns = {JetColumn("ID", jettype::Long).autoNumbered(), nombre, {"Apellido", jettype::Text, 40}};
    t.indexes = {{"PrimaryKey", {"ID"}, true, true}, {"IX_Apellido", {"Apellido"}, false, false}};
    t.rows = {{1, QStringLiteral("Ana"), QStringLiteral("Ávila")},
              {2, QStringLiteral("Luis"), QStringLiteral("Avila")},
              {3, QStringLiteral("Eva"), QStringLiteral("Muñoz")}};
    return t;
}

class ConversionReglasTest : public ::testing::Test {
protected:
    // The conversion's notes, or its error.
    QString Convertir(const JetTable& t)
    {
        const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++n));
        WriteJetFile(origen, {t});
        destino = carpeta.filePath(QStringLiteral("%1.db").arg(n));
        try {
            const QList<jet::TableCopied> tablas = jet::ConvertToDatabase(origen, destino);
            EXPECT_EQ(tablas.size(), 1);
            EXPECT_EQ(tablas.value(0).rows, qint64(t.rows.size()));
            return tablas.value(0).notes.join(u'|');
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), db::err::NotRecognizedFormat);
            return QStringLiteral("ERROR ") + e.description();
        }
    }

    // What the converted table declares: its columns' NOT NULL, its
    // indexes' uniqueness.
    QString Declarado()
    {
        db::Connection con;
        con.Open(db::ConnectionString::forFile(destino, QString()), true);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(con.handle(),
                           "SELECT (SELECT group_concat(name) FROM pragma_table_info('Padron') WHERE \"notnull\" "
                           "AND NOT pk), (SELECT group_concat(name) FROM pragma_index_list('Padron') WHERE \"unique\")",
                           -1, &st, nullptr);
        sqlite3_step(st);
        auto texto = [&](int i) {
            const auto* t = sqlite3_column_text(st, i);
            return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        };
        const QString declarado = QStringLiteral("obligatorias: %1; únicos: %2").arg(texto(0), texto(1));
        sqlite3_finalize(st);
        return declarado;
    }

    QTemporaryDir carpeta;
    QString destino;
    int n = 0;
};

TEST_F(ConversionReglasTest, LaReglaQueLasFilasNoCumplenSeQuitaYSeNombra)
{
    JetTable intacta = Tabla();
    EXPECT_EQ(Convertir(intacta), QString());
    EXPECT_EQ(Declarado(), QStringLiteral("obligatorias: Nombre; únicos: "));

    // Access keeps the rows older than a rule of "Required".
    JetTable sinNombre = Tabla();
    sinNombre.rows[1][1] = db::Value();
    EXPECT_EQ(Convertir(sinNombre),
              QStringLiteral("la columna 'Nombre' deja de ser obligatoria: el archivo tiene filas sin valor en ella"));
    EXPECT_EQ(Declarado(), QStringLiteral("obligatorias: ; únicos: "));

    // Jet tells 'Ávila' from 'Avila'; the JET collation does not.
    JetTable unico = Tabla();
    unico.indexes[1].unique = true;
    EXPECT_EQ(Convertir(unico), QStringLiteral("el índice 'IX_Apellido' deja de ser único: el archivo tiene valores que "
                                               "sólo se distinguen en los acentos, que esta base de datos toma por "
                                               "iguales"));
    EXPECT_EQ(Declarado(), QStringLiteral("obligatorias: Nombre; únicos: "));
    JetTable clave = Tabla();
    clave.indexes = {{"PrimaryKey", {"Apellido"}, true, true}};
    EXPECT_EQ(Convertir(clave), QStringLiteral("la clave principal (Apellido) queda como índice no único: el archivo "
                                               "tiene valores que sólo se distinguen en los acentos, que esta base de "
                                               "datos toma por iguales"));
    EXPECT_EQ(Declarado(), QStringLiteral("obligatorias: Nombre; únicos: "));

    // A definition that counts fewer rows than the file holds.
    JetTable cuenta = Tabla();
    cuenta.declaredRows = 2;
    EXPECT_EQ(Convertir(cuenta), QStringLiteral("su definición cuenta 2 filas, pero el archivo tiene 3: se copian todas, "
                                                "como las lee Microsoft Access"));
}

// The database keeps fractions as doubles: a number of more digits than a
// double holds is kept rounded, and the conversion says so with the first
// such value of the column.
TEST_F(ConversionReglasTest, UnNumeroQueNoCabeEnUnDobleSeGuardaRedondeadoYSeDice)
{
    // Each row: a Numeric(18,6) as its unscaled value, a Currency.
    struct Caso {
        std::vector<JetRow> filas;
        const char* notas;
    };
    const Caso casos[] = {
        {{{1, qint64(123456789012345), vb::Currency::fromRaw(123456789012345)}}, ""},
        // Only the first of a column's rounded values is shown.
        {{{1, qint64(-102030405060654321), vb::Currency::fromRaw(5)},
          {2, qint64(102030405060654329), vb::Currency::fromRaw(5)}},
         "la columna 'Decimal' tiene números de más de 15 cifras, que esta base de datos guarda redondeados: "
         "-102030405060,654321 queda como -102030405060,65433"},
        // Trailing zeros are no digits lost.
        {{{1, qint64(100000000000000000), vb::Currency::fromRaw(std::numeric_limits<qint64>::max())}},
         "la columna 'Moneda' tiene números de más de 15 cifras, que esta base de datos guarda redondeados: "
         "922337203685477,5807 queda como 922337203685477,6"},
    };
    for (const Caso& caso : casos) {
        JetTable t;
        t.name = QStringLiteral("Importes");
        JetColumn decimal("Decimal", jettype::Numeric);
        decimal.precision = 18;
        decimal.scale = 6;
        t.columns = {JetColumn("ID", jettype::Long).autoNumbered(), decimal, {"Moneda", jettype::Money}};
        t.indexes = {{"PrimaryKey", {"ID"}, true, true}};
        t.rows = caso.filas;
        EXPECT_EQ(Convertir(t), QString::fromUtf8(caso.notas));
    }
}

TEST_F(ConversionReglasTest, LoQueSoloProduceUnDanoSeRechaza)
{
    struct Caso {
        const char* nombre;
        JetTable tabla;
        const char* dice;
    };
    std::vector<Caso> casos;
    JetTable perdidas = Tabla();
    perdidas.declaredRows = 4;
    casos.push_back({"filas perdidas", perdidas, "tiene 4 filas según su definición, pero se leen 3"});
    JetTable sinClave = Tabla();
    sinClave.indexes = {{"PrimaryKey", {"Apellido"}, true, true}};
    sinClave.rows[2][2] = db::Value();
    casos.push_back({"clave nula", sinClave, "una fila sin valor en la columna 'Apellido' de su clave principal"});
    JetTable repetida = Tabla();
    repetida.indexes[1] = {"IX_ID", {"ID", "Nombre"}, false, true};
    repetida.rows[1] = repetida.rows[0];
    casos.push_back({"clave de números repetida", repetida, "valores repetidos en su clave o en un índice único"});
    for (const Caso& caso : casos) {
        const QString error = Convertir(caso.tabla);
        EXPECT_TRUE(error.contains(QStringLiteral("incompleta o dañada")) && error.contains(QString::fromUtf8(caso.dice)))
            << caso.nombre << ": " << error.toStdString();
    }
}

} // namespace
