// Rules of an Access table that its own rows break: what Access reads is
// converted whole, with the one rule left out and named; what only damage
// produces is refused.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/jet/JetConversion.h"
#include "platform/vb/VbError.h"
#include "BytesJet.h"

#include "support/JetWriter.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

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
    // The conversion's notes (those of the file first), or its error; the
    // file written is first changed by `danar`, when given.
    QString Convertir(const JetTable& t, const JetFileOptions& opciones = {},
                      const std::function<void(QByteArray&)>& danar = {})
    {
        const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++n));
        WriteJetFile(origen, {t}, opciones);
        if (danar) {
            QFile f(origen);
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            danar(bytes);
            f.seek(0);
            f.write(bytes);
        }
        destino = carpeta.filePath(QStringLiteral("%1.db").arg(n));
        try {
            QStringList notas;
            jet::ConversionOptions conversion;
            conversion.fileNote = [&](const QString& nota) { notas << nota; };
            const QList<jet::TableCopied> tablas = jet::ConvertToDatabase(origen, destino, conversion);
            EXPECT_EQ(tablas.size(), 1);
            EXPECT_EQ(tablas.value(0).rows, qint64(t.rows.size()));
            return (notas + tablas.value(0).notes).join(u'|');
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), db::err::NotRecognizedFormat);
            return QStringLiteral("ERROR ") + e.description();
        }
    }

    // The first row of a query over the converted database, each column as
    // text ("" for Null).
    QStringList Fila(const char* sql)
    {
        db::Connection con;
        con.Open(db::ConnectionString::forFile(destino, QString()), true);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(con.handle(), sql, -1, &st, nullptr);
        QStringList fila;
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                fila << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
            }
        sqlite3_finalize(st);
        return fila;
    }

    // What the converted table declares: its columns' NOT NULL, its
    // indexes' uniqueness.
    QString Declarado()
    {
        const QStringList fila =
            Fila("SELECT (SELECT group_concat(name) FROM pragma_table_info('Padron') WHERE \"notnull\" AND NOT pk), "
                 "(SELECT group_concat(name) FROM pragma_index_list('Padron') WHERE \"unique\")");
        return QStringLiteral("obligatorias: %1; únicos: %2").arg(fila.value(0), fila.value(1));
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
    EXPECT_EQ(Convertir(cuenta), QStringLiteral("su definición cuenta 2 filas, pero el archivo tiene 3 filas: se copian todas, "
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
    JetTable sinClave = Tabla();
    sinClave.indexes = {{"PrimaryKey", {"Apellido"}, true, true}};
    sinClave.rows[2][2] = db::Value();
    casos.push_back({"clave nula", sinClave, "una fila sin valor en la columna 'Apellido' de su clave principal"});
    JetTable repetida = Tabla();
    repetida.indexes[1] = {"IX_ID", {"ID", "Nombre"}, false, true};
    repetida.rows[1] = repetida.rows[0];
    casos.push_back({"clave de números repetida", repetida, "valores repetidos en su clave o en un índice único"});
    // Texts Jet too takes for equal (it tells accents apart, not case) are
    // no accents the copy cannot keep: empty ones, as a damaged column
    // leaves them, the same text twice, or the same in other case.
    const std::pair<const char*, QString> iguales[] = {
        {"vacías", QString()}, {"iguales", QStringLiteral("Ávila")}, {"en otra letra", QStringLiteral("ÁVILA")}};
    for (const auto& [nombre, otro] : iguales) {
        JetTable clave = Tabla();
        clave.indexes = {{"PrimaryKey", {"Apellido"}, true, true}};
        if (otro.isEmpty())
            clave.rows[0][2] = clave.rows[2][2] = QString(QLatin1String(""));
        else
            clave.rows[1][2] = otro;
        casos.push_back({nombre, clave, "la tabla 'Padron' tiene valores repetidos en su clave o en un índice único"});
        JetTable indice = clave;
        indice.indexes = {{"PrimaryKey", {"ID"}, true, true}, {"IX_Apellido", {"Apellido"}, false, true}};
        casos.push_back({nombre, indice, "la tabla 'Padron' tiene valores repetidos en su clave o en un índice único"});
    }
    for (const Caso& caso : casos) {
        const QString error = Convertir(caso.tabla);
        EXPECT_TRUE(error.contains(QStringLiteral("incompleta o dañada")) && error.contains(QString::fromUtf8(caso.dice)))
            << caso.nombre << ": " << error.toStdString();
    }
}

// A table without a key whose counter Access numbered: the copy keys it on
// the counter while its values are unique, and keeps them as a plain long
// integer, every row copied, where an append query repeated one. A counter
// Jet never leaves without a number.
TEST_F(ConversionReglasTest, UnContadorSinClaveConValoresRepetidosSeCopiaEntero)
{
    struct Caso {
        const char* nombre;
        std::vector<qint64> ids; // 0: Null
        const char* notas;
        const char* declarada; // the counter's column: its type and key
    };
    const Caso casos[] = {
        {"únicos", {1, 2, 5}, "", "INTEGER 1"},
        {"uno repetido", {1, 2, 2, 3},
         "la columna 'ID' deja de ser autonumérica y queda como número entero largo: el archivo tiene valores "
         "repetidos en ella, que Microsoft Access admite en una tabla sin clave principal",
         "INT 0"},
        {"sin número", {1, 0, 3}, "ERROR", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        JetTable t = Tabla();
        t.indexes = {{"IX_Apellido", {"Apellido"}, false, false}};
        t.rows.clear();
        for (const qint64 id : caso.ids)
            t.rows.push_back({id ? db::Value(id) : db::Value(), QStringLiteral("Nombre %1").arg(id), QStringLiteral("Ávila")});
        const QString notas = Convertir(t);
        if (QLatin1String(caso.notas) == QLatin1String("ERROR")) {
            EXPECT_TRUE(notas.contains(QStringLiteral("incompleta o dañada: la tabla 'Padron' tiene una fila sin valor en su "
                                                      "columna autonumérica 'ID'")))
                << notas.toStdString();
            EXPECT_FALSE(QFile::exists(destino));
            continue;
        }
        EXPECT_EQ(notas, QString::fromUtf8(caso.notas));
        QStringList ids;
        for (const qint64 id : caso.ids)
            ids << QString::number(id);
        EXPECT_EQ(Fila("SELECT (SELECT type || ' ' || pk FROM pragma_table_info('Padron') WHERE name = 'ID'), "
                       "(SELECT group_concat(ID, ',') FROM (SELECT ID FROM Padron ORDER BY ID))"),
                  (QStringList{QString::fromUtf8(caso.declarada), ids.join(u',')}));
    }
}

// A row counter is a hint: Access lets it drift in a file edited for years,
// in a table's definition and in the catalogue's own. Counting more or fewer
// rows than the pages hold loses nothing: every row is copied and the
// counter named.
TEST_F(ConversionReglasTest, UnaCuentaDeFilasQueNoCuadraSeNombraYSeCopiaTodo)
{
    struct Caso {
        qint64 tabla;
        qint64 catalogo;
        const char* notas;
    };
    const Caso casos[] = {
        {4, -1, "su definición cuenta 4 filas, pero el archivo tiene 3 filas: se copian todas, como las lee "
                "Microsoft Access"},
        {2, -1, "su definición cuenta 2 filas, pero el archivo tiene 3 filas: se copian todas, como las lee "
                "Microsoft Access"},
        {-1, 3, "el catálogo de tablas del archivo (MSysObjects) cuenta 3 filas en su definición, pero tiene 2 filas, "
                "y a ninguna tabla le falta su fila: se leen todas, como las lee Microsoft Access"},
        {-1, 1, "el catálogo de tablas del archivo (MSysObjects) cuenta 1 fila en su definición, pero tiene 2 filas, y "
                "a ninguna tabla le falta su fila: se leen todas, como las lee Microsoft Access"},
        {-1, -1, ""},
    };
    for (const Caso& caso : casos) {
        JetTable t = Tabla();
        t.declaredRows = caso.tabla;
        JetFileOptions opciones;
        opciones.catalogueDeclaredRows = caso.catalogo;
        EXPECT_EQ(Convertir(t, opciones), QString::fromUtf8(caso.notas));
    }
}

// Rows lost leave traces in the pages, which are the evidence of loss: each
// damage below, made in the bytes of a sound file, is refused although no
// row counter disagrees.
TEST_F(ConversionReglasTest, LasFilasPerdidasSeVenEnLasPaginasNoEnLaCuenta)
{
    using namespace bytesjet;
    // The table's definition is on page 3, its rows on its first data page.
    auto datos = [](const QByteArray& b) { return PaginasDeDatos(b, 3).at(0) * TamanoPagina(b); };
    auto poner16 = [](QByteArray& b, qsizetype at, quint16 v) {
        b[at] = char(v & 0xff);
        b[at + 1] = char(v >> 8);
    };
    auto filaDelPadron = [](const QByteArray& b) {
        for (const FilaCatalogo& f : FilasCatalogo(b))
            if (f.nombre == QLatin1String("Padron"))
                return f;
        throw std::runtime_error("sin la fila del Padron");
    };
    struct Caso {
        const char* nombre;
        std::function<void(QByteArray&)> danar;
        const char* dice;
    };
    const std::vector<Caso> casos = {
        {"tabla de filas vaciada", [&](QByteArray& b) { poner16(b, datos(b) + 12, 0); },
         "la tabla 'Padron' tiene una página cuyo espacio libre no cuadra con sus filas"},
        {"espacio libre cambiado", [&](QByteArray& b) { poner16(b, datos(b) + 2, Le16(b, datos(b) + 2) + 1); },
         "la tabla 'Padron' tiene una página cuyo espacio libre no cuadra con sus filas"},
        {"filas encabalgadas",
         [&](QByteArray& b) { poner16(b, datos(b) + 16, quint16(Le16(b, datos(b) + 14) + 1)); },
         "la tabla 'Padron' tiene una página cuya tabla de filas apunta fuera de sus filas"},
        {"página fuera de su mapa",
         [&](QByteArray& b) {
             // The map is row (usage & 0xff) of page (usage >> 8): an inline
             // bitmap after its type and first page.
             const quint32 mapa = Le32(b, 3 * 4096 + 55);
             const qsizetype pagina = qsizetype(mapa >> 8) * 4096;
             const qsizetype fila = pagina + (Le16(b, pagina + 14 + 2 * qsizetype(mapa & 0xff)) & 0x1fff);
             const qsizetype fin =
                 (mapa & 0xff) == 0 ? pagina + 4096
                                    : pagina + (Le16(b, pagina + 12 + 2 * qsizetype(mapa & 0xff)) & 0x1fff);
             b.replace(fila + 5, fin - fila - 5, QByteArray(fin - fila - 5, '\0'));
         },
         "la tabla 'Padron' tiene filas en la página"},
        {"fila del catálogo borrada",
         [&](QByteArray& b) {
             const qsizetype at = filaDelPadron(b).entradaEn;
             poner16(b, at, Le16(b, at) | 0x8000);
         },
         "su catálogo de tablas (MSysObjects) no nombra la tabla cuya definición está en la página 3"},
        {"tipo de objeto de otra clase",
         [&](QByteArray& b) { b[filaDelPadron(b).tipoEn] = 5; },
         "su catálogo de tablas (MSysObjects) no nombra como tabla el objeto 'Padron', cuya definición de tabla está "
         "en la página 3"},
        {"tipo de objeto que no existe",
         [&](QByteArray& b) { b[filaDelPadron(b).tipoEn] = char(0xfe); },
         "su catálogo de tablas (MSysObjects) tiene el objeto 'Padron' de un tipo que no existe (254)"},
    };
    for (const Caso& caso : casos) {
        const QString error = Convertir(Tabla(), {}, caso.danar);
        EXPECT_TRUE(error.contains(QStringLiteral("incompleta o dañada")) && error.contains(QString::fromUtf8(caso.dice)))
            << caso.nombre << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(destino)) << caso.nombre;
    }
}

// Each indexed column keeps its order, ascending or descending.
TEST_F(ConversionReglasTest, CadaColumnaDeUnIndiceConservaSuOrden)
{
    JetTable t = Tabla();
    t.indexes.push_back({"IX_NombreApellido", {"Nombre", "Apellido"}, false, false, false, {"Apellido"}});
    EXPECT_EQ(Convertir(t), QString());
    db::Connection con;
    con.Open(db::ConnectionString::forFile(destino, QString()), true);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con.handle(),
                       "SELECT group_concat(name || ':' || \"desc\", ',') FROM pragma_index_xinfo("
                       "(SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%IX_NombreApellido%')) "
                       "WHERE key",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const auto* texto = sqlite3_column_text(st, 0);
    EXPECT_EQ(QString::fromUtf8(texto ? reinterpret_cast<const char*>(texto) : ""), QStringLiteral("Nombre:0,Apellido:1"));
    sqlite3_finalize(st);
}

// A table of many rows is read on another thread while its rows are
// written: a rule broken early, while the reading is far ahead, and damage
// met late, after thousands of rows were written, end as in a table of a
// few rows.
TEST_F(ConversionReglasTest, UnaTablaLargaSeLeeMientrasSeEscribe)
{
    JetTable larga = Tabla();
    larga.rows.clear();
    for (int i = 1; i <= 6000; ++i)
        larga.rows.push_back({i, QStringLiteral("Nombre %1").arg(i), QStringLiteral("Apellido %1").arg(i % 97)});
    EXPECT_EQ(Convertir(larga), QString());
    db::Connection con;
    con.Open(db::ConnectionString::forFile(destino, QString()), true);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con.handle(), "SELECT COUNT(*), SUM(ID), SUM(ID * LENGTH(Nombre)) FROM Padron", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st, 0), 6000);
    EXPECT_EQ(sqlite3_column_int64(st, 1), qint64(6000) * 6001 / 2);
    qint64 esperado = 0;
    for (int i = 1; i <= 6000; ++i)
        esperado += qint64(i) * QStringLiteral("Nombre %1").arg(i).size();
    EXPECT_EQ(sqlite3_column_int64(st, 2), esperado);
    sqlite3_finalize(st);
    con.Close();

    JetTable temprana = larga;
    temprana.rows[1][1] = db::Value();
    EXPECT_EQ(Convertir(temprana),
              QStringLiteral("la columna 'Nombre' deja de ser obligatoria: el archivo tiene filas sin valor en ella"));

    JetTable tardia = larga;
    tardia.rows.back()[2] = QString(41, u'x');
    const QString error = Convertir(tardia);
    EXPECT_TRUE(error.contains(QStringLiteral("tiene en la columna 'Apellido' un texto más largo que la columna")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace
