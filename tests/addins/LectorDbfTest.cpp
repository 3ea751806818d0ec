/*
 * Checks LectorDbf, a generic dBase table reader, against tables written by EscritorDbf into a
 * per-test temporary folder. The reader is built from a path, exposes the field list and header
 * data at once, and then walks records with Siguiente, giving each field through Valor. Values
 * that cannot be parsed come back Null and are listed by Incidencias for the current record, while
 * structural damage makes the constructor throw LectorDbf::ErrorDbf with a text naming the file.
 */
#include "EscritorDbf.h"

#include "comun/LectorDbf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A dBase table read generically: fields, values by type, the deleted flag,
// the code page, memos; damaged files stop with a clear message and values
// that cannot be read become incidences.

namespace {

// Five fields, one per type the reader parses, so one record exercises each conversion path,
// including a memo that needs a companion notes file.
const QList<EscritorDbf::Campo> kCampos = {
    {"NOMBRE", 'C', 20}, {"EDAD", 'N', 3}, {"FECHA", 'D', 8}, {"VIVO", 'L', 1}, {"NOTAS", 'M', 10},
};

class LectorDbfTest : public ::testing::Test {
public:
    QString Guardar(const EscritorDbf& escritor, const QString& base = QStringLiteral("Baut"))
    {
        // Writes the table under the given base name and returns the .dbf path the reader expects,
        // so each test can use several names in one folder.
        escritor.Guardar(carpeta.path(), base);
        return carpeta.filePath(base + QStringLiteral(".dbf"));
    }
    QString GuardarBytes(const QByteArray& bytes)
    {
        // The name is fixed, which is why every expected damage message names 'Roto.dbf'; each
        // case overwrites the previous file.
        const QString ruta = carpeta.filePath(QStringLiteral("Roto.dbf"));
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        // The QFile is closed when it goes out of scope on return, so the bytes are on disk before
        // the reader opens the path.
        return ruta;
    }
    // Removed with its contents when the fixture ends, so tables never leak between tests.
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(LectorDbfTest, LeeCamposValoresYNotas)
{
    EscritorDbf escritor(kCampos);
    escritor.Registro({Cp850(QStringLiteral("Íñigo Peña Núñez")), "42", "19990131", "T", escritor.Memo("Bautizado en\r\nBurgos")});
    // A deleted record is still returned by Siguiente; only Borrado tells it apart, and its values
    // stay readable.
    escritor.Registro({"Borrado", "1", "", "F", ""}, true);
    // Leading blanks, an empty number, an all-blank date and '?' as a logical each check a Null or
    // trimming rule below.
    escritor.Registro({"  Ana", "", "        ", "?", ""});
    LectorDbf lector(Guardar(escritor));

    ASSERT_EQ(lector.Campos().size(), 5);
    EXPECT_EQ(lector.Campos()[2].tipo, 'D');
    EXPECT_EQ(lector.IndiceCampo(QStringLiteral("notas")), 4);
    EXPECT_EQ(lector.IndiceCampo(QStringLiteral("otro")), -1);
    EXPECT_EQ(lector.NumeroRegistros(), 3);
    // The header byte written by default must map to this code page, which is how the accented
    // name above decodes correctly.
    EXPECT_EQ(lector.CodigoPagina(), QStringLiteral("CP850"));

    ASSERT_TRUE(lector.Siguiente());
    EXPECT_FALSE(lector.Borrado());
    EXPECT_EQ(lector.Valor(0).toString(), QStringLiteral("Íñigo Peña Núñez"));
    EXPECT_EQ(lector.Valor(1).toDouble(), 42.0);
    EXPECT_EQ(lector.Valor(2).toString(), QStringLiteral("19990131"));
    EXPECT_EQ(lector.Valor(3).toBool(), true);
    EXPECT_EQ(lector.Valor(4).toString(), QStringLiteral("Bautizado en\r\nBurgos"));
    EXPECT_TRUE(lector.Incidencias().isEmpty());

    ASSERT_TRUE(lector.Siguiente());
    EXPECT_TRUE(lector.Borrado());
    EXPECT_FALSE(lector.Valor(3).toBool());
    EXPECT_TRUE(lector.Valor(4).isNull());

    ASSERT_TRUE(lector.Siguiente());
    EXPECT_EQ(lector.Valor(0).toString(), QStringLiteral("  Ana")) << "sólo se quitan los blancos del final";
    EXPECT_TRUE(lector.Valor(1).isNull());
    EXPECT_TRUE(lector.Valor(2).isNull());
    EXPECT_TRUE(lector.Valor(3).isNull());
    // After the three records Siguiente returns false, matching NumeroRegistros.
    EXPECT_FALSE(lector.Siguiente());
}

TEST_F(LectorDbfTest, ElCodigoDePaginaSaleDeLaCabecera)
{
    struct Caso {
        quint8 codigo;
        QByteArray bytes;
        QString texto;
    };
    const QList<Caso> casos = {
        {0x00, "Pe\xa4" "a", "Peña"},
        {0x02, "Pe\xa4" "a", "Peña"},
        {0x03, "Pe\xf1" "a \x80", "Peña €"},
        {0x57, "\xc1ngel", "Ángel"},
        // The Spanish marks of dBase IV and Clipper: OEM 850 and ANSI 1252.
        {0x14, "Pe\xa4" "a \x9b", "Peña ø"},
        {0x59, "Pe\xf1" "a \x80", "Peña €"},
        // Any other page of the usual table.
        {0x01, "Pe\xa4" "a \x9b", "Peña ¢"},
        {0xC8, "\xa5" "a", "Ąa"},
        {0x26, "\x80\xa0", "Аа"},
    };
    for (const Caso& caso : casos) {
        // The second constructor argument is the header code-page byte; the reader must pick the
        // decoding from it alone.
        EscritorDbf escritor({{"NOMBRE", 'C', 10}}, caso.codigo);
        escritor.Registro({caso.bytes});
        LectorDbf lector(Guardar(escritor));
        ASSERT_TRUE(lector.Siguiente());
        EXPECT_EQ(lector.Valor(0).toString(), caso.texto) << int(caso.codigo);
    }
}

// Values that cannot be read are Null with an incidence; the record goes on.
TEST_F(LectorDbfTest, ValoresIlegiblesSonIncidencias)
{
    EscritorDbf escritor(kCampos);
    // A memo is written so the notes file exists, yet the expected incidences show that block
    // numbers 0 and 99 both fall outside it.
    escritor.Memo("una nota");
    escritor.Registro({"A", "4x", "00000000", "T", "99"});
    escritor.Registro({"B", "1", "19991399", "T", ""});
    escritor.Registro({"C", "1", "2000022a", "T", "0"});
    LectorDbf lector(Guardar(escritor));
    const QList<QStringList> esperadas = {
        {"EDAD: '4x' no es un número", "FECHA: '00000000' no es una fecha",
         "NOTAS: la nota del bloque 99 está fuera del archivo de notas"},
        {"FECHA: '19991399' no es una fecha"},
        {"FECHA: '2000022a' no es una fecha", "NOTAS: la nota del bloque 0 está fuera del archivo de notas"},
    };
    for (const QStringList& esperada : esperadas) {
        ASSERT_TRUE(lector.Siguiente());
        // Incidences arise only when a value is read, so every field is read; each record's list
        // holds only its own problems.
        for (int i = 0; i < lector.Campos().size(); ++i)
            lector.Valor(i);
        EXPECT_EQ(lector.Incidencias(), esperada);
    }
}

// A damaged file stops the reading with a message that names it.
TEST_F(LectorDbfTest, UnArchivoDanadoSeExplica)
{
    EscritorDbf escritor({{"NOMBRE", 'C', 10}, {"NUM", 'N', 4}});
    escritor.Registro({"uno", "1"});
    escritor.Registro({"dos", "2"});
    // Dbf gives the table bytes in memory, so each case can corrupt a copy without rewriting
    // files.
    const QByteArray bueno = escritor.Dbf();
    struct Caso {
        const char* nombre;
        std::function<QByteArray()> bytes;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"cabecera cortada", [&] { return bueno.left(20); },
         "El archivo 'Roto.dbf' está truncado: le falta parte de la cabecera."},
        {"registros cortados", [&] { return bueno.left(bueno.size() - 6); },
         "El archivo 'Roto.dbf' está dañado o truncado: su cabecera anuncia 2 registros y el tamaño del archivo no "
         "corresponde."},
        {"cuenta de registros mayor",
         [&] {
             QByteArray b = bueno;
             // The expected text shows this byte is the header's record count, now larger than the
             // file size allows.
             b[4] = 9;
             return b;
         },
         "El archivo 'Roto.dbf' está dañado o truncado: su cabecera anuncia 9 registros y el tamaño del archivo no "
         "corresponde."},
        {"tipo desconocido",
         [&] {
             QByteArray b = bueno;
             // The field type byte of the second descriptor, after the 32-byte header and the
             // first 32-byte descriptor.
             b[32 + 32 + 11] = 'X';
             return b;
         },
         "El campo 'NUM' del archivo 'Roto.dbf' es de un tipo desconocido ('X')."},
        {"código de página desconocido",
         [&] {
             QByteArray b = bueno;
             b[29] = char(0xF0);
             return b;
         },
         "El archivo 'Roto.dbf' usa un código de página que no se admite (240)."},
        {"longitud de registro falsa",
         [&] {
             QByteArray b = bueno;
             // A record length that no longer equals the sum of the field widths.
             b[10] = 20;
             return b;
         },
         "Los campos del archivo 'Roto.dbf' no ocupan la longitud de registro que anuncia su cabecera."},
    };
    for (const Caso& caso : casos) {
        // The constructor itself must throw; reaching the next line means the damage went
        // unnoticed.
        try {
            LectorDbf lector(GuardarBytes(caso.bytes()));
            ADD_FAILURE() << caso.nombre << ": sin error";
        } catch (const LectorDbf::ErrorDbf& error) {
            EXPECT_EQ(error.texto(), caso.mensaje) << caso.nombre;
        }
    }
    // Without its memo file a table with memos cannot be read.
    EscritorDbf conNotas(kCampos);
    // No Memo call is made, and the expected message shows that no Conf.dbt ends up beside the
    // table, so opening must fail.
    conNotas.Registro({"A"});
    conNotas.Guardar(carpeta.path(), QStringLiteral("Conf"));
    try {
        LectorDbf lector(carpeta.filePath(QStringLiteral("Conf.dbf")));
        ADD_FAILURE() << "sin archivo de notas";
    } catch (const LectorDbf::ErrorDbf& error) {
        EXPECT_EQ(error.texto(),
                  QStringLiteral("No se encuentra el archivo de notas 'Conf.dbt' del archivo 'Conf.dbf'."));
    }
}
