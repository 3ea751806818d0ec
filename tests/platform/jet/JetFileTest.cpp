#include "FixturesJet.h"

#include "platform/db/DbErrors.h"
#include "platform/jet/JetFile.h"
#include "platform/vb/VbError.h"
#include "support/ErrorNumber.h"
#include "support/JetWriter.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace db {
inline void PrintTo(const Value& v, std::ostream* out)
{
    static const char* const kinds[] = {"Null", "Integer", "Double", "Currency", "Boolean", "Text", "Binary"};
    *out << kinds[int(v.type())] << '(' << (v.type() == Value::Kind::Binary ? v.toBytes().toHex().toStdString() : v.toString().toStdString())
         << ')';
}
} // namespace db

namespace {

class JetFileTest : public ::testing::Test {
protected:
    QString Write(const std::vector<JetTable>& tables, const JetFileOptions& options = {},
                  const QString& name = QStringLiteral("base.mdb"))
    {
        const QString path = dir.filePath(name);
        WriteJetFile(path, tables, options);
        return path;
    }

    static std::vector<std::vector<db::Value>> Rows(const jet::JetFile& file, const QString& table)
    {
        std::vector<std::vector<db::Value>> rows;
        file.readRows(table, [&](const std::vector<db::Value>& row) { rows.push_back(row); });
        return rows;
    }

    // The text of the error a call raises ("" when none), after checking
    // that it is the layer's "not a recognized format".
    template <typename Call> static QString Error(Call&& call)
    {
        const testsupport::Failure f = testsupport::FailureOf(call);
        if (f.number != 0) {
            EXPECT_EQ(f.number, db::err::NotRecognizedFormat);
        }
        return f.description;
    }

    QTemporaryDir dir;
};

db::Value Money(qint64 raw) { return db::Value(vb::Currency::fromRaw(raw)); }

TEST_F(JetFileTest, CadaTipoConSusValoresExactos)
{
    const jet::JetFile file(Write({fixturesjet::Tipos()}));
    EXPECT_EQ(file.version(), 4);
    EXPECT_EQ(file.tableNames(), QStringList{QStringLiteral("Tipos de columna")});
    const auto rows = Rows(file, QStringLiteral("Tipos de columna"));
    ASSERT_EQ(rows.size(), 4u);
    const QString largo = QString(3000, u'a') + QStringLiteral("\r\nÑandú ñoño €\r\n") + QString(3000, u'z');
    const std::vector<db::Value> primera{
        1, true, 255, -32768, qint64(-2147483648LL), Money(12345678), 1.1, 0.1, QStringLiteral("2001-02-03 04:05:06"),
        QStringLiteral("Peña Ibáñez"), QStringLiteral("Peña Ibáñez, José"), QStringLiteral("corto"),
        QStringLiteral("línea 1\r\nlínea 2"), QByteArray("\x00\x01\xff", 3), Money(1234560),
        QStringLiteral("{33221100-5544-7766-8899-AABBCCDDEEFF}")};
    EXPECT_EQ(rows[0], primera);
    const std::vector<db::Value> segunda{
        2, false, 0, 32767, 2147483647, Money(std::numeric_limits<qint64>::max()), 3.4e38, 1e300,
        QStringLiteral("1900-01-01"), QStringLiteral("\"comillas\", comas"), QStringLiteral("€uro y Ω"), largo, largo,
        QByteArray(5000, '\x7f'), Money(-10), QStringLiteral("{33221100-5544-7766-8899-AABBCCDDEEFF}")};
    EXPECT_EQ(rows[1], segunda);
    // Null in every type; a Yes/No has no Null in Jet.
    std::vector<db::Value> nulos(16);
    nulos[0] = 3;
    nulos[1] = false;
    EXPECT_EQ(rows[2], nulos);
    EXPECT_EQ(rows[3][5], Money(-1));
    EXPECT_EQ(rows[3][8], db::Value(QStringLiteral("2099-12-31 23:59:59")));
    EXPECT_EQ(rows[3][12], db::Value(QString(5000, u'ñ')));
}

TEST_F(JetFileTest, FechasDeLosAnos100A9999ConvertidasPorNuestroCodigo)
{
    JetTable t;
    t.name = QStringLiteral("Fechas");
    t.columns = {{"Fecha", jettype::DateTime}};
    const std::pair<double, const char*> casos[] = {
        {JetDate(1850, 1, 1), "1850-01-01"},
        {JetDate(100, 1, 1), "0100-01-01"},
        {-1.25, "1899-12-29 06:00:00"},
        {0.5, "1899-12-30 12:00:00"},
        {JetDate(1899, 12, 31), "1899-12-31"},
        {JetDate(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {1.9999999999, "1900-01-01"}, // rounds to the next midnight
        {JetDate(1600, 2, 29, 13, 14, 15), "1600-02-29 13:14:15"},
    };
    for (const auto& [numero, texto] : casos)
        t.rows.push_back({numero});
    const jet::JetFile file(Write({t}));
    const auto rows = Rows(file, t.name);
    ASSERT_EQ(rows.size(), std::size(casos));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][0], db::Value(QString::fromLatin1(casos[i].second))) << casos[i].first;

    // A number outside the years 100 to 9999 is a damaged file, told with
    // the table and the column.
    t.rows = {{JetDate(9999, 12, 31) + 1.0}};
    const jet::JetFile fuera(Write({t}, {}, QStringLiteral("fuera.mdb")));
    const QString error = Error([&] { Rows(fuera, t.name); });
    EXPECT_TRUE(error.contains(QStringLiteral("'Fecha'")) && error.contains(QStringLiteral("'Fechas'"))) << error.toStdString();
}

TEST_F(JetFileTest, Jet3EnWindows1252SalvoQueSeDigaOtroCodigo)
{
    JetFileOptions jet3;
    jet3.version = 3;
    jet3.password = QStringLiteral("Señal");
    const QString path = Write({fixturesjet::TextosJet3()}, jet3);
    const jet::JetFile file(path);
    EXPECT_EQ(file.version(), 3);
    EXPECT_EQ(file.password(), QStringLiteral("Señal"));
    EXPECT_EQ(file.tableNames(), QStringList{QStringLiteral("Años")});
    EXPECT_EQ(file.table(QStringLiteral("Años")).columns[1].name, QStringLiteral("Población"));
    const auto rows = Rows(file, QStringLiteral("Años"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<db::Value>{1, QStringLiteral("La Coruña"), QStringLiteral("Ñandú, pingüino, €"), Money(20000)}));
    EXPECT_EQ(rows[2][2], db::Value(QString(120, u'ç')));

    // The same bytes read as code page 850: "ñ" (0xF1 in 1252) is "±" there.
    const jet::JetFile dos(path, 850);
    EXPECT_EQ(Rows(dos, dos.tableNames().value(0))[0][1], db::Value(QStringLiteral("La Coru±a")));
}

// An Access 97 file's texts are in the code page its header declares, as
// mdb-export reads them: every Windows page of Access 97, the Hebrew and
// Vietnamese ones with a letter and its mark read as one character (not a
// letter lost, nor each read as U+FFFD); a number that is no code page is a
// damaged header, one this machine cannot read is told as such.
TEST_F(JetFileTest, Jet3EnElCodigoDePaginaQueDeclaraSuCabecera)
{
    struct Caso {
        int pagina;
        QByteArray bytes; // the text in that code page
        QString texto;
    };
    const Caso casos[] = {
        {1250, QByteArray("\xa3\xf3 k\xf9\xf2 \xc8" "ech"), QStringLiteral("Łó kůň Čech")},
        {1251, QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2"), QStringLiteral("Привет")},
        {1252, QByteArray("\xd1" "and\xfa \xff"), QStringLiteral("Ñandú ÿ")},
        {1253, QByteArray("\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1"), QStringLiteral("Καλημέρα")},
        {1254, QByteArray("\xc7" "a\xf0r\xfd \xdd\xf0" "d\xfdr"), QStringLiteral("Çağrı İğdır")},
        // Shin, its dot and qamats; lamed; vav and holam; final mem (a
        // letter and its point joined as the C library joins them).
        {1255, QByteArray("\xf9\xd1\xc8\xec\xe5\xc9\xed"), QStringLiteral("\ufb2a\u05b8\u05dc\ufb4b\u05dd")},
        {1256, QByteArray("\xc7\xd3\xc7\xe3\xe5"), QStringLiteral("اسامه")},
        {1257, QByteArray("\xc0\xfeuolas R\xee" "ga"), QStringLiteral("Ąžuolas Rīga")},
        // "ê" and a dot below, "a" and a grave accent: each one letter.
        {1258, QByteArray("Vi\xea\xf2t Nam, \xf0" "a\xcc"), QStringLiteral("Vi\u1ec7t Nam, \u0111\u00e0")},
        // The ISO and Unicode pages Windows numbers too.
        {20127, QByteArray("Hola, Juan"), QStringLiteral("Hola, Juan")},
        {28591, QByteArray("\xd1" "and\xfa \xff"), QStringLiteral("Ñandú ÿ")},
        {65001, QByteArray("Mu\xc3\xb1oz Pe\xc3\xb1" "a"), QStringLiteral("Muñoz Peña")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pagina);
        JetTable t;
        t.name = QStringLiteral("Personr");
        t.columns = {{"Name", jettype::Text, 50}};
        // The writer puts each character's Windows-1252 byte: these bytes.
        t.rows = {{QString::fromLatin1(caso.bytes)}};
        JetFileOptions jet3;
        jet3.version = 3;
        jet3.codePage = caso.pagina;
        const QString path = Write({t}, jet3, QStringLiteral("%1.mdb").arg(caso.pagina));
        EXPECT_EQ(Rows(jet::JetFile(path), t.name)[0][0], db::Value(caso.texto));
        // mdb-export never flushes its converter, which holds a letter back
        // for a mark that might follow: it loses a Hebrew text's last letter,
        // and in Vietnamese, where plain Latin letters are held too, it
        // carries one name's last letter into the next and finds no table.
        if (caso.pagina != 1258 && caso.pagina < 10000) {
            QProcess exportar;
            exportar.start(QStringLiteral("mdb-export"), {path, t.name});
            ASSERT_TRUE(exportar.waitForFinished(30000));
            const QString exporta = caso.pagina == 1255 ? caso.texto.chopped(1) : caso.texto;
            EXPECT_EQ(QString::fromUtf8(exportar.readAllStandardOutput()), QStringLiteral("Name\n\"%1\"\n").arg(exporta));
        }
        // The code page given is the one read.
        EXPECT_EQ(Rows(jet::JetFile(path, 1252), t.name)[0][0], db::Value(QString::fromLatin1(caso.bytes)));
    }

    JetFileOptions desconocido;
    desconocido.version = 3;
    desconocido.codePage = 4321;
    const QString path = Write({fixturesjet::TextosJet3()}, desconocido, QStringLiteral("desconocido.mdb"));
    EXPECT_EQ(Error([&] { jet::JetFile{path}; }),
              QStringLiteral("La base de datos de Microsoft Access '%1' está incompleta o dañada: su cabecera declara para "
                             "sus textos el código de página 4321, que no existe. Repárela (\"Compactar y reparar\" en "
                             "Microsoft Access) o use una copia de seguridad.")
                  .arg(path));
    EXPECT_EQ(Error([&] { jet::JetFile(path, 4321); }),
              QStringLiteral("El código de página 4321 no está disponible en este equipo."));
    EXPECT_EQ(jet::JetFile(path, 1252).tableNames(), QStringList{QStringLiteral("Años")});
}

// A page that keeps no ASCII as it is (UTF-16, EBCDIC) cannot be the one
// Access 97 wrote its texts in, catalogue and all: the file is refused
// naming the page, declared or asked for, never read as a catalogue without
// its columns.
TEST_F(JetFileTest, UnCodigoDePaginaQueNoConservaElAsciiSeNombra)
{
    for (const int pagina : {1200, 37, 500, 1140}) {
        SCOPED_TRACE(pagina);
        JetFileOptions jet3;
        jet3.version = 3;
        jet3.codePage = pagina;
        const QString path = Write({fixturesjet::TextosJet3()}, jet3, QStringLiteral("%1.mdb").arg(pagina));
        const QString error = Error([&] { jet::JetFile{path}; });
        EXPECT_TRUE(error.startsWith(QStringLiteral("La base de datos de Access 97 '%1' declara para sus textos el "
                                                    "código de página %2 (")
                                         .arg(path)
                                         .arg(pagina)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("que ningún lector de archivos de Access 97 admite")))
            << error.toStdString();
        EXPECT_EQ(jet::JetFile(path, 1252).tableNames(), QStringList{QStringLiteral("Años")});
    }
}

TEST_F(JetFileTest, LaContrasenaDeJet4)
{
    for (const QString& clave : {QStringLiteral("NvP2000#Parroquia"), QString(), QStringLiteral("ñ€ 20 caracteres..")}) {
        JetFileOptions opciones;
        opciones.password = clave;
        opciones.creationDate = 38000.75;
        EXPECT_EQ(jet::JetFile(Write({fixturesjet::TextosJet3()}, opciones)).password(), clave);
    }
}

// A header whose creation date no clock gave, or whose password field holds
// more than a password, is a damaged file: read as it stands it would hand
// over a password nobody knows, and the start-up would then call it wrong.
TEST_F(JetFileTest, UnaCabeceraImposibleEsUnArchivoDanado)
{
    struct Caso {
        int version;
        double fecha;
        QString clave;
        const char* dice; // "" when it is read
    };
    const Caso casos[] = {
        {4, 0.0, QStringLiteral("clave"), "fecha de creación imposible"},
        {4, -1.0, QString(), "fecha de creación imposible"},
        {4, JetDate(1979, 12, 31, 23, 59, 59), QStringLiteral("clave"), "fecha de creación imposible"},
        {4, JetDate(2100, 1, 1), QStringLiteral("clave"), "fecha de creación imposible"},
        {4, JetDate(1980, 1, 1), QStringLiteral("clave"), ""},
        {4, JetDate(2099, 12, 31, 23, 59, 59), QStringLiteral("clave"), ""},
        {4, 38000.75, QStringLiteral("cla\tve"), "contraseña ilegible"},
        {4, 38000.75, QStringLiteral("\u0085"), "contraseña ilegible"},
        {3, 0.0, QStringLiteral("cla\x01ve"), "contraseña ilegible"},
        {3, 0.0, QStringLiteral("€ñ"), ""},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        JetFileOptions opciones;
        opciones.version = caso.version;
        opciones.creationDate = caso.fecha;
        opciones.password = caso.clave;
        const QString path = Write({fixturesjet::TextosJet3()}, opciones, QStringLiteral("cabecera%1.mdb").arg(++n));
        QString clave;
        const QString error = Error([&] { clave = jet::JetFile(path).password(); });
        if (*caso.dice == '\0') {
            EXPECT_EQ(error, QString()) << n;
            EXPECT_EQ(clave, caso.clave) << n;
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("incompleta o dañada")) && error.contains(QString::fromUtf8(caso.dice)))
                << n << ": " << error.toStdString();
        }
    }
}

// Every file Access 97 to 2019 wrote among the samples (tests/data/access)
// has a header the checks above take as sound, and no password (a copy is
// read, never the file itself).
TEST_F(JetFileTest, LaCabeceraDeCadaArchivoDeAccessSeLee)
{
    const QDir muestras(QStringLiteral(DUZ_ARCHIVOS_ACCESS));
    const QStringList archivos = muestras.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.accdb")}, QDir::Files);
    ASSERT_EQ(archivos.size(), 79) << "faltan los archivos de Access de muestra en " << muestras.path().toStdString();
    for (const QString& nombre : archivos) {
        const QString copia = dir.filePath(nombre);
        ASSERT_TRUE(QFile::copy(muestras.filePath(nombre), copia)) << nombre.toStdString();
        QString clave = QStringLiteral("-");
        try {
            clave = jet::JetFile(copia).password();
        } catch (const vb::VbError& e) {
            // Refused for what it holds, never for its header.
            EXPECT_FALSE(e.description().contains(QStringLiteral("cabecera"))) << e.description().toStdString();
            continue;
        }
        EXPECT_EQ(clave, QString()) << nombre.toStdString();
    }
}

TEST_F(JetFileTest, FilasBorradasSeSaltanYFilasMovidasSeSiguen)
{
    JetTable t = fixturesjet::Personas(300);
    t.deletedRows = {t.rows[5], t.rows[6]};
    t.overflowRows = {0, 150, 299};
    const auto rows = Rows(jet::JetFile(Write({t})), t.name);
    ASSERT_EQ(rows.size(), t.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<db::Value> expected = t.rows[i];
        expected[3] = db::Value(expected[3].toBool());
        EXPECT_EQ(rows[i], expected) << i;
    }
}

TEST_F(JetFileTest, UnaBaseCodificadaSeLeeIgual)
{
    const JetTable t = fixturesjet::Personas(300);
    JetFileOptions opciones;
    opciones.encodingKey = 0x0badf00d;
    opciones.password = QStringLiteral("clave");
    const jet::JetFile file(Write({t}, opciones));
    EXPECT_EQ(file.password(), QStringLiteral("clave"));
    const auto rows = Rows(file, t.name);
    ASSERT_EQ(rows.size(), t.rows.size());
    EXPECT_EQ(rows.back()[1], t.rows.back()[1]);
    EXPECT_EQ(file.table(t.name).columns[1].defaultValue, QStringLiteral("\"\""));
}

TEST_F(JetFileTest, ColumnasIndicesYPropiedades)
{
    const jet::JetFile file(Write({fixturesjet::Personas(3), fixturesjet::Tipos()}));
    const jet::Table padron = file.table(QStringLiteral("padron"));
    EXPECT_EQ(padron.name, QStringLiteral("Padron"));
    QStringList tipos, defectos;
    for (const jet::Column& c : padron.columns) {
        tipos << c.declaredType;
        defectos << c.defaultValue.value_or(QStringLiteral("-"));
    }
    EXPECT_EQ(tipos, (QStringList{"COUNTER", "NVARCHAR(40)", "NVARCHAR(80)", "BIT", "SMALLINT", "INT"}));
    EXPECT_EQ(defectos, (QStringList{"-", "\"\"", "-", "False", "0", "-"}));
    EXPECT_TRUE(padron.columns[1].required);
    EXPECT_FALSE(padron.columns[2].required);
    EXPECT_EQ(padron.nextAutoNumber, 4);
    // Relationships' own indexes left out; each other index on the real
    // index it names, not on the one of its own number.
    QStringList indices;
    for (const jet::Index& x : padron.indexes)
        indices << QStringLiteral("%1%2%3(%4)")
                       .arg(x.name, x.primary ? QStringLiteral(" clave") : QString(),
                            x.unique ? QStringLiteral(" única") : QString(), x.columns.join(u','));
    EXPECT_EQ(indices, (QStringList{"PrimaryKey clave única(IDPadron)", "IX_Apellidos_Nombre(Apellidos,Nombre)",
                                    "IX_CodInstitucion(CodInstitucion)", "IX_Nombre única(Nombre)"}));

    QStringList todos;
    for (const jet::Column& c : file.table(QStringLiteral("Tipos de columna")).columns)
        todos << c.declaredType;
    EXPECT_EQ(todos, (QStringList{"COUNTER", "BIT", "BYTE", "SMALLINT", "INT", "CURRENCY", "REAL", "FLOAT", "DATETIME",
                                  "NVARCHAR(50)", "NVARCHAR(255)", "TEXT", "TEXT", "LONGBINARY", "DECIMAL(18,3)", "GUID"}));
}

TEST_F(JetFileTest, UnTipoDesconocidoNombraTablaYColumna)
{
    // The types of Access 2007 and later this reader does not convert, in a
    // file of the version that makes them (the version byte of the header:
    // 2 Access 2007, 5 Access 2016); in an older file, or the code 17 no
    // table's column has, a damaged type byte: the user is not sent to look
    // for a newer program.
    const QString danada = QStringLiteral("tiene en su definición la columna 'Archivos' de un tipo que no existe");
    struct Caso {
        int tipo;
        char version;
        const char* dice; // nullptr: damaged
    };
    const Caso casos[] = {{0x12, 2, "datos adjuntos o varios valores, tipo 18"},
                          {0x13, 5, "número grande, tipo 19"},
                          {0x14, 5, "fecha y hora extendida, tipo 20"},
                          {0x11, 5, nullptr},
                          {0x11, 1, nullptr},
                          {0x12, 1, nullptr},
                          {0x13, 2, nullptr},
                          {0x14, 1, nullptr}};
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1, versión %2").arg(caso.tipo).arg(int(caso.version)).toStdString());
        JetTable t;
        t.name = QStringLiteral("Adjuntos");
        t.columns = {{"ID", jettype::Long}, {"Archivos", caso.tipo}};
        t.rows = {{1, nullptr}};
        const QString path = Write({t}, {}, QStringLiteral("%1.mdb").arg(++n));
        QFile archivo(path);
        ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(archivo.seek(0x14));
        ASSERT_EQ(archivo.write(&caso.version, 1), 1);
        archivo.close();
        const jet::JetFile file(path);
        for (const QString& error : {Error([&] { file.table(t.name); }), Error([&] { Rows(file, t.name); })}) {
            EXPECT_TRUE(error.contains(QStringLiteral("'Archivos'")) && error.contains(QStringLiteral("'Adjuntos'")))
                << error.toStdString();
            if (caso.dice)
                EXPECT_TRUE(error.contains(QString::fromUtf8(caso.dice)) && !error.contains(QStringLiteral("dañada")))
                    << error.toStdString();
            else
                EXPECT_TRUE(error.contains(danada) && !error.contains(QStringLiteral("no puede leer")))
                    << error.toStdString();
        }
    }
}

// A row of the catalogue without its type: damage, told with the file and
// the catalogue, never as a misuse of Null.
TEST_F(JetFileTest, UnNuloEnElCatalogoNombraArchivoYCatalogo)
{
    const QString path = Write({fixturesjet::Personas(3)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The catalogue's data page; its second row is the table's, whose last
    // byte is the null mask of its eight columns (Type the fourth).
    const auto le16 = [&](qsizetype at) { return int(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    qsizetype page = 4096;
    while (page < bytes.size() && !(bytes[page] == 0x01 && bytes[page + 4] == 0x02 && bytes[page + 5] == 0))
        page += 4096;
    ASSERT_LT(page, bytes.size());
    const qsizetype end = page + (le16(page + 14) & 0x1fff);
    bytes[end - 1] = char(bytes[end - 1] & ~0x08);
    file.seek(0);
    file.write(bytes);
    file.close();
    const QString error = Error([&] { jet::JetFile{path}; });
    EXPECT_EQ(error, QStringLiteral("La base de datos de Microsoft Access '%1' está incompleta o dañada: su catálogo de "
                                    "tablas (MSysObjects) tiene una fila sin valor en la columna 'Type'. Repárela "
                                    "(\"Compactar y reparar\" en Microsoft Access) o use una copia de seguridad.")
                         .arg(path));
}

TEST_F(JetFileTest, ArchivosQueNoSePuedenLeerSeDicenEnUnMensaje)
{
    const QString path = Write({fixturesjet::Personas(2000)});
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    auto variante = [&](const QString& name, const QByteArray& contenido) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return f.fileName();
    };
    struct Caso {
        const char* archivo;
        QByteArray contenido;
        const char* dice;
    };
    const Caso casos[] = {
        {"texto.mdb", QByteArray("Esto no es una base de datos\n"), "no es una base de datos de Microsoft Access"},
        {"cifrada.accdb", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(4088, '\0'), "cifrada"},
        {"cortada.mdb", bytes.left(bytes.size() - 100), "cortado"},
        {"vacia.mdb", QByteArray(), "no es una base de datos"},
    };
    for (const Caso& caso : casos) {
        const QString error = Error([&] { jet::JetFile(variante(QString::fromLatin1(caso.archivo), caso.contenido)); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(caso.dice))) << caso.archivo << ": " << error.toStdString();
    }

    // Cut at a page boundary: the last pages (the catalogue's rows) or the
    // table's own pages are missing, which is told, never read as fewer rows.
    for (int paginas : {1, 8}) {
        const QString cortada = variante(QStringLiteral("pagina%1.mdb").arg(paginas), bytes.left(bytes.size() - paginas * 4096));
        const QString error = Error([&] {
            const jet::JetFile file(cortada);
            Rows(file, QStringLiteral("Padron"));
        });
        EXPECT_TRUE(error.contains(QStringLiteral("incompleta o dañada"))) << paginas << ": " << error.toStdString();
    }
}

} // namespace
