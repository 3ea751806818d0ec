// Databases written by Microsoft Access 97 to 2019 (tests/data/access), each
// copied and converted, compared table by table, row by row and value by value with what mdbtools' mdb-export reads
// from the same file; their keys and unique indexes compared with those
// Access declares. Only what this reader cannot read by design is refused.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/jet/JetConversion.h"
#include "platform/jet/JetFile.h"
#include "platform/vb/VbError.h"
#include "support/QtPrinters.h"
#include "support/SalidaHerramienta.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

const QString kCarpeta = QStringLiteral(DUZ_ARCHIVOS_ACCESS);

// Type codes of the format.
enum : int { kBool = 0x01, kMoney = 0x05, kSingle = 0x06, kDouble = 0x07, kDate = 0x08, kBinary = 0x09, kOle = 0x0b,
             kGuid = 0x0f, kNumeric = 0x10 };

// What this reader refuses by design, with the words that must name it.
struct Rechazo {
    const char* archivo;
    const char* tabla;
    const char* columna;
    const char* tipo;
};
const Rechazo kRechazos[] = {
    // Attachments and multi-valued columns keep their values in hidden tables.
    {"V2007_complexDataTestV2007.accdb", "Table1", "VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880",
     "datos adjuntos o varios valores, tipo 18"},
    {"V2010_complexDataTestV2010.accdb", "Table1", "VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880",
     "datos adjuntos o varios valores, tipo 18"},
    {"V2007_unsupportedFieldsTestV2007.accdb", "Test", "UnknownComplex", "datos adjuntos o varios valores, tipo 18"},
    // Dates of Access 2019 to the nanosecond, beyond the year 9999.
    {"V2019_extDateTestV2019.accdb", "Table1", "DateExt", "fecha y hora extendida, tipo 20"},
};

// Where mdb-export is wrong and this reader right, and how it shows (and in
// every file: mdb-export writes every date before 1900 as "1900-01-00").
enum class Desacuerdo {
    // mdb-export writes '?' for each half of a character outside Unicode's
    // basic plane (an emoticon).
    FueraDelPlanoBasico,
    // mdb-export writes '?' for the five bytes Windows-1252 leaves undefined,
    // which Windows and Access read as the control characters U+0081...
    IndefinidosEnWindows1252,
    // mdb-export writes an empty binary value as Null.
    BinarioVacio,
};
const std::map<QString, Desacuerdo> kDesacuerdos = {
    {QStringLiteral("V2010_testEmoticonsV2010.accdb"), Desacuerdo::FueraDelPlanoBasico},
    {QStringLiteral("V1997_testIndexCodesV1997.mdb"), Desacuerdo::IndefinidosEnWindows1252},
    {QStringLiteral("V2010_binIdxTestV2010.accdb"), Desacuerdo::BinarioVacio},
};

// mdb-export reads a calculated column's header as its value ("I䀀夀", 0):
// those columns are checked instead against the expression the file keeps
// for each, written in SQL over the converted table's plain columns (a
// whole Currency is kept as an integer: the divisions are of reals). The
// numbers are those Access keeps: MonthlySalary as Currency, WeeklySalary
// and BigNumTest as decimals of up to 28 digits, FloatTest as a Single; so
// are the types declared, not those of the columns' definitions.
struct Calculada {
    const char* tabla;
    const char* columna;
    const char* declarada;
    const char* cumple;
};
const std::map<QString, std::vector<Calculada>> kCalculadas = {
    {QStringLiteral("V2010_calcFieldTestV2010.accdb"),
     {
         {"Table1", "LastFirst", "NVARCHAR(254)", "LastFirst = LastName || ', ' || FirstName"},
         {"Table1", "LastFirstLen", "INT", "LastFirstLen = length(LastName || ', ' || FirstName)"},
         {"Table1", "MonthlySalary", "CURRENCY", "abs(MonthlySalary - round(Salary / 12.0, 4)) < 1e-9"},
         {"Table1", "IsRich", "BIT", "(IsRich <> 0) = (Salary > 100000)"},
         {"Table1", "AllNames", "TEXT",
          "AllNames = LastName || ', ' || FirstName || '=' || LastName || ', ' || FirstName"},
         {"Table1", "WeeklySalary", "DECIMAL(28,0)",
          "abs(WeeklySalary - Salary / 52.0) <= 1e-12 * max(abs(Salary), 1)"},
         {"Table1", "SalaryTest", "CURRENCY", "SalaryTest = Salary"},
         {"Table1", "BoolTest", "BIT", "BoolTest <> 0"},
         {"Table1", "DecimalTest", "DECIMAL(28,0)", "DecimalTest = Popularity"},
         {"Table1", "FloatTest", "REAL", "abs(FloatTest - Salary * 0.13 / Popularity) <= 1e-6 * abs(FloatTest)"},
         {"Table1", "BigNumTest", "DECIMAL(28,0)",
          "abs(BigNumTest - Salary * MonthlySalary / Popularity * 34.12342134) <= 1e-12 * abs(BigNumTest)"},
     }},
};

// The columns whose decimals have more significant digits than a double
// keeps: the conversion must name each (its first value, as the file has it
// and as it is kept) and no other; their values are compared to 15 digits.
const std::map<QString, QStringList> kRedondeadas = {
    {QStringLiteral("V2010_calcFieldTestV2010.accdb"),
     {QStringLiteral("la columna 'Popularity' tiene números de más de 15 cifras, que esta base de datos guarda "
                     "redondeados: 102030405060,654321 queda como 102030405060,65433"),
      QStringLiteral("la columna 'DecimalTest' tiene números de más de 15 cifras, que esta base de datos guarda "
                     "redondeados: 102030405060,654321 queda como 102030405060,65433"),
      QStringLiteral("la columna 'BigNumTest' tiene números de más de 15 cifras, que esta base de datos guarda "
                     "redondeados: 56505085819,42479129657228018 queda como 56505085819,42479")}},
};

// The keys and indexes Access declares in the files with several indexes
// and relationships, read from their own index definitions (each logical
// index names the real index it uses; relationships' own are left out).
// mdb-schema is no judge: it takes a Jet 4 logical index's own number for
// its real index's and keys these tables on the wrong columns.
const QStringList kPropiedadesIndices = {
    "TableIgnoreNulls1: clave (row); índice DataIndex (data)",
    "TableIgnoreNulls1_temp: clave (row); índice DataIndex (data)",
    "TableIgnoreNulls2: clave (row); índice DataIndex (data1, data2)",
    "TableIgnoreNulls2_temp: clave (row); índice DataIndex (data1, data2)",
    "TableUnique1_temp: clave (row); única DataIndex (data)",
    "TableUnique2_temp: clave (row); única DataIndex (data1, data2)",
};
const std::map<QString, QStringList> kClaves = {
    {QStringLiteral("V2000_testIndexPropertiesV2000.mdb"), kPropiedadesIndices},
    {QStringLiteral("V2003_testIndexPropertiesV2003.mdb"), kPropiedadesIndices},
    {QStringLiteral("V2007_testIndexPropertiesV2007.accdb"), kPropiedadesIndices},
    {QStringLiteral("V2010_testIndexPropertiesV2010.accdb"), kPropiedadesIndices},
    // Table1 also has two relationships of its own; Table2's and Table3's
    // share the real index of their key.
    {QStringLiteral("V2007_indexTestV2007.accdb"),
     {"Table1: clave (id); índice id (id)", "Table2: clave (id); índice id (id)", "Table3: clave (id); índice id (id)"}},
    {QStringLiteral("V2000_testV2000.mdb"),
     {"Table1: clave (A); índice B (B)",
      "Table2: clave (column1); índice column10 (column10); índice column14 (column14); índice column75 (column75); "
      "índice id (column1)",
      "Table3: clave (a); índice id (a)", "Table4: clave (data)"}},
    // The key on the sixth real index.
    {QStringLiteral("V2007_fixedTextTestV2007.accdb"),
     {"users: clave (i_user_id); índice Users2_1_idx (c_user_login); índice Users2_3_idx (c_user_session); índice "
      "Users2_4_idx (c_user_name); índice Users2_8_idx (c_flag_); índice Users2_9_idx (d_stamp_)"}},
    {QStringLiteral("V1997_test2V1997.mdb"),
     {"MSP_PROJECTS: única I_MSP_PROJECTS (PROJ_ID); única I_PROJ_NAME (PROJ_NAME)"}},
};

QString Decimales(qint64 raw, int escala)
{
    // A currency's raw count of ten-thousandths at `escala` (<= 4) decimals.
    for (int i = escala; i < 4; ++i)
        raw /= 10;
    const bool negativo = raw < 0;
    const quint64 m = negativo ? quint64(-(raw + 1)) + 1 : quint64(raw);
    quint64 p = 1;
    for (int i = 0; i < escala; ++i)
        p *= 10;
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(m / p)
           + (escala ? u'.' + QString::number(m % p).rightJustified(escala, u'0') : QString());
}

// mdb-export's separators and Null, three control characters each: the
// files' texts hold single ones.
const QString kNulo = QStringLiteral("\x1d\x1d\x1d");
const QString kCampo = QStringLiteral("\x1f\x1f\x1f");
const QString kFila = QStringLiteral("\x1e\x1e\x1e");

// A converted value as mdb-export writes it (-Q -b hex, dates as
// "%Y-%m-%d %H:%M:%S").
QString ComoMdbExport(const db::Value& v, const jet::Column& c, int escala)
{
    if (c.type == kBool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.isNull())
        return kNulo;
    switch (c.type) {
    case kMoney: return Decimales(v.toCurrency().raw(), 4);
    // mdb-export's digits: 8 of a single, 16 of a double.
    case kSingle: return QString::asprintf("%.8g", double(float(v.toDouble())));
    case kDouble: return QString::asprintf("%.16g", v.toDouble());
    case kDate: return v.toString().size() == 10 ? v.toString() + QStringLiteral(" 00:00:00") : v.toString();
    case kBinary:
    case kOle: return QString::fromLatin1(v.toBytes().toHex().toUpper());
    case kGuid: {
        // mdb-export writes a replication id's text in hex, and without the
        // dash after its fourth group: "{8E39276A-BCA8-4AC4-891E49911D8438DD}".
        QString texto = v.toString();
        if (texto.size() == 38)
            texto.remove(24, 1);
        return QString::fromLatin1(texto.toLatin1().toHex().toUpper());
    }
    case kNumeric:
        if (v.type() == db::Value::Kind::Currency)
            return Decimales(v.toCurrency().raw(), escala);
        if (v.type() == db::Value::Kind::Double)
            return QString::number(v.toDouble(), 'f', escala);
        return QString::number(v.toInt64());
    default: return v.toString();
    }
}

// mdb-export's cell against ours, allowing for where it is known wrong.
bool Iguales(const QString& suyo, const QString& nuestro, std::optional<Desacuerdo> desacuerdo)
{
    if (suyo == nuestro)
        return true;
    if (suyo.startsWith(QLatin1String("1900-01-00")))
        return nuestro < QLatin1String("1900");
    if (desacuerdo == Desacuerdo::BinarioVacio)
        return suyo == kNulo && nuestro.isEmpty();
    if (desacuerdo != Desacuerdo::FueraDelPlanoBasico && desacuerdo != Desacuerdo::IndefinidosEnWindows1252)
        return false;
    const auto perdido = [&](QChar c) {
        return desacuerdo == Desacuerdo::FueraDelPlanoBasico ? c.isSurrogate()
                                                             : QStringLiteral("\u0081\u008d\u008f\u0090\u009d").contains(c);
    };
    if (suyo.size() != nuestro.size())
        return false;
    for (qsizetype i = 0; i < suyo.size(); ++i)
        if (suyo[i] != nuestro[i] && !(suyo[i] == u'?' && perdido(nuestro[i])))
            return false;
    return true;
}

// The notes of the conversion of one table.
QStringList NotasDe(const QList<jet::TableCopied>& copiadas, const QString& tabla)
{
    for (const jet::TableCopied& t : copiadas)
        if (t.table == tabla)
            return t.notes;
    return {};
}

// What the conversion's note on a column of rounded numbers says after the
// column's name.
const QString kRedondeo = QStringLiteral("' tiene números de más de 15 cifras");

// Whether the conversion said it keeps the column's numbers rounded.
bool Redondeada(const QStringList& notas, const QString& columna)
{
    const QString comienzo = QStringLiteral("la columna '") + columna + kRedondeo;
    return std::any_of(notas.begin(), notas.end(), [&](const QString& nota) { return nota.startsWith(comienzo); });
}

// A decimal the conversion says it rounds is kept as a double: sure to 15
// significant digits, which mdb-export's text may exceed.
bool IgualEnReal(const QString& suyo, const QString& nuestro)
{
    bool leido = false, convertido = false;
    const double x = suyo.toDouble(&leido), y = nuestro.toDouble(&convertido);
    return leido && convertido && QString::number(x, 'g', 15) == QString::number(y, 'g', 15);
}

std::string Visible(const QString& celda)
{
    return celda == kNulo ? std::string("Null") : celda.toStdString();
}

using Filas = std::vector<QStringList>;

// mdb-export started on a table; the tables of a file are read at once.
std::unique_ptr<QProcess> MdbExport(const QString& archivo, const QString& tabla)
{
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("mdb-export"),
             {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"), kCampo, QStringLiteral("-R"), kFila,
              QStringLiteral("-0"), kNulo, QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-D"),
              QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), archivo,
              tabla});
    return p;
}

Filas LeidasPorMdbExport(QProcess& p)
{
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "mdb-export falló: " << p.readAllStandardError().toStdString();
    Filas filas;
    for (const QString& fila : QString::fromUtf8(p.readAllStandardOutput()).split(kFila, Qt::SkipEmptyParts))
        filas.push_back(fila.split(kCampo));
    return filas;
}

Filas Convertidas(db::Connection& con, const jet::Table& t)
{
    db::Recordset rs = con.Execute(QStringLiteral("SELECT * FROM [%1]").arg(t.name));
    Filas filas;
    if (rs.isEOF())
        return filas;
    const db::RowBlock bloque = rs.GetRows();
    for (int r = 0; r < bloque.RecordCount(); ++r) {
        QStringList fila;
        for (int f = 0; f < bloque.FieldCount(); ++f) {
            const jet::Column& c = t.columns[std::size_t(f)];
            const int escala = c.type == kNumeric ? c.declaredType.section(u',', 1).chopped(1).toInt() : 0;
            fila << ComoMdbExport(bloque(f, r), c, escala);
        }
        filas.push_back(fila);
    }
    return filas;
}

// The rows of a query over the converted file (its catalogue, or a table
// whose name needs no parameter), one text per row (its columns joined by a
// tab).
QStringList Catalogo(db::Connection& con, const char* sql, const QString& nombre)
{
    QStringList filas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con.handle(), sql, -1, &st, nullptr);
    const QByteArray texto = nombre.toUtf8();
    sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList columnas;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            columnas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        filas << columnas.join(u'\t');
    }
    sqlite3_finalize(st);
    return filas;
}

// The key and indexes of the converted tables, as kClaves writes them.
QStringList Claves(db::Connection& con, const QStringList& tablas)
{
    QStringList claves;
    for (const QString& tabla : tablas) {
        QStringList partes;
        // An autonumber key is the table's row id, no index of its own.
        const QStringList clave =
            Catalogo(con, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", tabla);
        if (!clave.isEmpty())
            partes << QStringLiteral("clave (%1)").arg(clave.join(QLatin1String(", ")));
        for (const QString& fila :
             Catalogo(con, "SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name", tabla)) {
            const QString indice = fila.section(u'\t', 0, 0);
            partes << QStringLiteral("%1 %2 (%3)")
                          .arg(fila.section(u'\t', 1) == QLatin1String("1") ? QStringLiteral("única") : QStringLiteral("índice"),
                               indice.mid(tabla.size() + 1),
                               Catalogo(con, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", indice)
                                   .join(QLatin1String(", ")));
        }
        if (!partes.isEmpty())
            claves << tabla + QStringLiteral(": ") + partes.join(QLatin1String("; "));
    }
    return claves;
}

class ArchivosAccessTest : public ::testing::Test {
protected:
    void Comprobar(const QString& archivo)
    {
        SCOPED_TRACE(archivo.toStdString());
        const QString copia = carpeta.filePath(archivo);
        const QString destino = copia + QStringLiteral(".db");
        ASSERT_TRUE(QFile::copy(QDir(kCarpeta).filePath(archivo), copia));

        const auto rechazo = std::find_if(std::begin(kRechazos), std::end(kRechazos),
                                          [&](const Rechazo& r) { return archivo == QLatin1String(r.archivo); });
        QString error;
        QList<jet::TableCopied> copiadas;
        try {
            copiadas = jet::ConvertToDatabase(copia, destino);
        } catch (const vb::VbError& e) {
            error = e.description();
        }
        if (rechazo != std::end(kRechazos)) {
            for (const char* dice : {rechazo->tabla, rechazo->columna})
                EXPECT_TRUE(error.contains(QStringLiteral("'%1'").arg(QString::fromUtf8(dice)))) << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8(rechazo->tipo))) << error.toStdString();
            EXPECT_FALSE(QFile::exists(destino));
            return;
        }
        ASSERT_EQ(error, QString()) << error.toStdString();
        QStringList redondeadas;
        for (const jet::TableCopied& t : copiadas)
            for (const QString& nota : t.notes)
                if (nota.contains(kRedondeo))
                    redondeadas << nota;
        redondeadas.sort();
        QStringList esperadas = kRedondeadas.count(archivo) ? kRedondeadas.at(archivo) : QStringList();
        esperadas.sort();
        EXPECT_EQ(redondeadas, esperadas);

        const jet::JetFile jet(copia);
        const QStringList tablas = jet.tableNames();
        // mdb-tables lists them in another order.
        QStringList listadas =
            testsupport::SalidaHerramienta(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), copia}).split(u'\n', Qt::SkipEmptyParts);
        QStringList convertidas = tablas;
        listadas.sort();
        convertidas.sort();
        EXPECT_EQ(listadas, convertidas);
        db::Connection con;
        con.Open(db::ConnectionString::forFile(destino, jet.password()), true);
        const auto desacuerdo = kDesacuerdos.find(archivo);
        std::vector<std::unique_ptr<QProcess>> exportaciones;
        for (const QString& tabla : tablas)
            exportaciones.push_back(MdbExport(copia, tabla));
        for (qsizetype t = 0; t < tablas.size(); ++t) {
            const QString& tabla = tablas[t];
            SCOPED_TRACE(tabla.toStdString());
            Filas suyas = LeidasPorMdbExport(*exportaciones[std::size_t(t)]);
            const jet::Table definida = jet.table(tabla);
            // A decimal keeps the precision and scale Access declares.
            const QStringList declaradas =
                Catalogo(con, "SELECT name || ' ' || type FROM pragma_table_info(?) ORDER BY cid", tabla);
            ASSERT_EQ(declaradas.size(), qsizetype(definida.columns.size()));
            static const QRegularExpression decimal(QStringLiteral("^DECIMAL\\(([1-9]\\d*),(\\d+)\\)$"));
            for (std::size_t c = 0; c < definida.columns.size(); ++c) {
                const jet::Column& columna = definida.columns[c];
                if (columna.type != kNumeric)
                    continue;
                const QRegularExpressionMatch m = decimal.match(columna.declaredType);
                EXPECT_TRUE(m.hasMatch() && m.captured(2).toInt() <= m.captured(1).toInt()) << columna.declaredType.toStdString();
                EXPECT_EQ(declaradas[qsizetype(c)], columna.name + u' ' + columna.declaredType);
            }
            Filas nuestras = Convertidas(con, definida);
            const QStringList notas = NotasDe(copiadas, tabla);
            std::set<qsizetype> calculadas;
            if (const auto c = kCalculadas.find(archivo); c != kCalculadas.end())
                for (const Calculada& calculada : c->second) {
                    if (tabla != QLatin1String(calculada.tabla))
                        continue;
                    const auto columna =
                        std::find_if(definida.columns.begin(), definida.columns.end(),
                                     [&](const jet::Column& col) { return col.name == QLatin1String(calculada.columna); });
                    ASSERT_NE(columna, definida.columns.end()) << calculada.columna;
                    calculadas.insert(columna - definida.columns.begin());
                    EXPECT_EQ(columna->declaredType, QString::fromUtf8(calculada.declarada)) << calculada.columna;
                    const QByteArray sql = QStringLiteral("SELECT count(*) FROM [%1] WHERE NOT coalesce(%2, 0)")
                                               .arg(tabla, QString::fromUtf8(calculada.cumple))
                                               .toUtf8();
                    EXPECT_EQ(Catalogo(con, sql.constData(), tabla), QStringList{QStringLiteral("0")})
                        << "filas cuya columna " << calculada.columna << " no cumple " << calculada.cumple;
                }
            ASSERT_EQ(suyas.size(), nuestras.size());
            std::sort(suyas.begin(), suyas.end());
            std::sort(nuestras.begin(), nuestras.end());
            for (std::size_t r = 0; r < suyas.size(); ++r) {
                ASSERT_EQ(suyas[r].size(), nuestras[r].size());
                for (qsizetype c = 0; c < suyas[r].size(); ++c)
                    ASSERT_TRUE(calculadas.count(c)
                                || Iguales(suyas[r][c], nuestras[r][c],
                                           desacuerdo == kDesacuerdos.end() ? std::nullopt
                                                                            : std::optional(desacuerdo->second))
                                || (Redondeada(notas, definida.columns[std::size_t(c)].name)
                                    && IgualEnReal(suyas[r][c], nuestras[r][c])))
                        << "fila " << r << ", columna " << c << ": mdb-export «" << Visible(suyas[r][c])
                        << "», convertida «" << Visible(nuestras[r][c]) << "»";
            }
        }
        const auto claves = kClaves.find(archivo);
        if (claves != kClaves.end()) {
            EXPECT_EQ(Claves(con, tablas), claves->second);
        }
    }

    // The conversions sync their files: in memory that costs nothing.
    QTemporaryDir carpeta{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/jet-access-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/jet-access-XXXXXX")};
};

TEST_F(ArchivosAccessTest, CadaArchivoSeConvierteComoLoLeeMdbExport)
{
    const QStringList archivos =
        QDir(kCarpeta).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")}, QDir::Files, QDir::Name);
    // Every sample is converted: one missing is a failure, never a skip.
    ASSERT_EQ(archivos.size(), 79) << "faltan archivos de Access de muestra en " << kCarpeta.toStdString();
    for (const QString& archivo : archivos)
        Comprobar(archivo);
}

// Access 2007 and later encode pages only to encrypt them with a password;
// the key field of the masked header says so.
TEST_F(ArchivosAccessTest, UnaBaseDeAccess2007CifradaSeRechazaDiciendoloAsi)
{
    QFile original(QDir(kCarpeta).filePath(QStringLiteral("V2007_testV2007.accdb")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // The mask is a stream XORed over the header: one bit flipped under it
    // is one bit flipped in the key.
    bytes[0x3e] = char(bytes[0x3e] ^ 0x01);
    const QString copia = carpeta.filePath(QStringLiteral("cifrada.accdb"));
    QFile escrita(copia);
    ASSERT_TRUE(escrita.open(QIODevice::WriteOnly) && escrita.write(bytes) == bytes.size());
    escrita.close();
    try {
        jet::JetFile{copia};
        ADD_FAILURE() << "leída";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("La base de datos '%1' está cifrada con contraseña en el formato de Access 2007 o "
                                 "posterior, que esta versión del programa no puede leer. Quite el cifrado en Microsoft "
                                 "Access (\"Descifrar base de datos\") y vuelva a intentarlo.")
                      .arg(copia));
    }
}

} // namespace
