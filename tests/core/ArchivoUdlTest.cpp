/*
 * Tests reading and writing data link files and taking apart the connection strings they hold.
 * LeerArchivoUdl is fed byte-exact files: UTF-16LE with a byte order mark, lines with or without a
 * final break, plain 8-bit text and empty files. EscribirArchivoUdl is checked for its exact
 * layout, for reading back, and for keeping file attributes when it rewrites. The cConfiguracion
 * functions are checked for pulling out the Data Source value, splitting it into folder and file,
 * and resolving a relative one against the program folder.
 */
#include "core/ArchivoUdl.h"
#include "core/cConfiguracion.h"
#include "support/OtroGrupo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The two header lines that every written file begins with, ahead of the connection string line.
const QString kCabecera = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n");

// Builds the expected file bytes: FF FE, then each UTF-16 unit low byte first. For example, 'P'
// (0x0050) gives 50 00.
QByteArray Utf16LeConBom(const QString& texto)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : texto) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

class ArchivoUdlTest : public ::testing::Test {
protected:
    // Writes raw bytes into the temporary folder and returns the path. A failed open is recorded,
    // but the path is still returned.
    QString Escribir(const QString& nombre, const QByteArray& bytes)
    {
        const QString ruta = m_carpeta.filePath(nombre);
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        return ruta;
    }

    // QTemporaryDir removes the folder and everything in it when the test ends.
    QTemporaryDir m_carpeta;
};

struct CasoLectura {
    const char* nombre;
    QByteArray bytes;
    const char* esperado;
};

TEST_F(ArchivoUdlTest, ReadsTheConnectionStringLine)
{
    // The expected results: a missing final break keeps the last character, and a lone "\r" is
    // dropped. A lowercase "provider" is accepted. A line without Provider, an empty file or a
    // file with only the byte order mark gives "". Text without the mark is read as 8-bit.
    const CasoLectura casos[] = {
        {"como lo escribe el editor",
         Utf16LeConBom(kCabecera + "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Datos\\Duzediv.mdb;"
                                   "Persist Security Info=False\r\n"),
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Datos\\Duzediv.mdb;Persist Security Info=False"},
        {"letras acentuadas y fuera de Latin-1",
         Utf16LeConBom(kCabecera + QString::fromUtf8("Provider=Microsoft.Jet.OLEDB.4.0;"
                                                     "Data Source=/home/párroco/Año Œ/Duzediv.mdb\r\n")),
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/párroco/Año Œ/Duzediv.mdb"},
        {"sin salto de línea final no pierde el último carácter",
         Utf16LeConBom(kCabecera + "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/Duzediv.mdb"),
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/Duzediv.mdb"},
        {"solo retorno de carro al final",
         Utf16LeConBom(kCabecera + "Provider=P;Data Source=a.mdb\r"), "Provider=P;Data Source=a.mdb"},
        {"provider en minúsculas", Utf16LeConBom(kCabecera + "provider=P;Data Source=a.mdb\r\n"),
         "provider=P;Data Source=a.mdb"},
        {"sin Provider", Utf16LeConBom(kCabecera + "Data Source=a.mdb\r\n"), ""},
        {"vacío", QByteArray(), ""},
        {"solo la marca de orden", QByteArray("\xFF\xFE", 2), ""},
        {"texto de 8 bits sin marca", QByteArray("[oledb]\r\nProvider=P;Data Source=x.mdb\r\n"),
         "Provider=P;Data Source=x.mdb"},
    };
    int n = 0;
    for (const CasoLectura& caso : casos) {
        // Each case gets its own file name so no case reads another's bytes.
        const QString ruta = Escribir(QStringLiteral("caso%1.udl").arg(n++), caso.bytes);
        EXPECT_EQ(LeerArchivoUdl(ruta), QString::fromUtf8(caso.esperado)) << caso.nombre;
    }
}

TEST_F(ArchivoUdlTest, MissingFileOrFolderGivesEmptyText)
{
    EXPECT_EQ(LeerArchivoUdl(m_carpeta.filePath(QStringLiteral("no.udl"))), QString());
    // A folder given as the path also gives empty text.
    EXPECT_EQ(LeerArchivoUdl(m_carpeta.path()), QString());
    EXPECT_EQ(cConfiguracion::getConnectionString(m_carpeta.filePath(QStringLiteral("no.udl"))), QString());
}

TEST_F(ArchivoUdlTest, ConnectionStringFindsTheFileWhateverItsCase)
{
    // The file is written as "Duzediv.udl" and asked for as "duzediv.udl"; the lookup finds it
    // whatever the letter case.
    Escribir(QStringLiteral("Duzediv.udl"), Utf16LeConBom(kCabecera + "Provider=P;Data Source=d.mdb\r\n"));
    EXPECT_EQ(cConfiguracion::getConnectionString(m_carpeta.filePath(QStringLiteral("duzediv.udl"))),
              QStringLiteral("Provider=P;Data Source=d.mdb"));
}

TEST_F(ArchivoUdlTest, WrittenFileHasTheDataLinkLayoutAndReadsBack)
{
    const QString cadena = QString::fromUtf8("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/Año/Informes.mdb;"
                                             "Persist Security Info=False");
    const QString ruta = m_carpeta.filePath(QStringLiteral("Informes.udl"));
    ASSERT_TRUE(EscribirArchivoUdl(ruta, cadena));

    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The exact bytes: the mark, the header, the string and a final "\r\n".
    EXPECT_EQ(archivo.readAll(), Utf16LeConBom(kCabecera + cadena + "\r\n"));
    EXPECT_EQ(LeerArchivoUdl(ruta), cadena);

    // Writing over an existing file replaces its line.
    ASSERT_TRUE(EscribirArchivoUdl(ruta, QStringLiteral("Provider=P;Data Source=otra.mdb")));
    EXPECT_EQ(LeerArchivoUdl(ruta), QStringLiteral("Provider=P;Data Source=otra.mdb"));
}

TEST_F(ArchivoUdlTest, RewritingKeepsTheModeGroupAndOwnerOfTheLink)
{
    const QString ruta = m_carpeta.filePath(QStringLiteral("duzediv.udl"));
    ASSERT_TRUE(EscribirArchivoUdl(ruta, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Duzediv.mdb")));
    // The attribute check needs a shared group, so the test is skipped when one cannot be set.
    if (!testsupport::CompartirPorGrupo(ruta))
        GTEST_SKIP() << "this machine gives the test user no group but its own";
    // Mode, group and owner are captured here; the rewrite must leave all three as they were.
    const testsupport::Atributos antes = testsupport::AtributosDe(ruta);

    ASSERT_TRUE(EscribirArchivoUdl(ruta, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/Duzediv.mdb")));

    EXPECT_EQ(testsupport::AtributosDe(ruta), antes);
    EXPECT_TRUE(LeerArchivoUdl(ruta).endsWith(QStringLiteral("/datos/Duzediv.mdb")));
}

TEST_F(ArchivoUdlTest, WritingIntoAMissingFolderFails)
{
    // A missing folder is not created, and the write reports failure.
    EXPECT_FALSE(EscribirArchivoUdl(m_carpeta.filePath(QStringLiteral("no/existe.udl")), QStringLiteral("Provider=P")));
}

struct CasoOrigen {
    const char* cadena;
    const char* origen;
    const char* carpeta;
    const char* archivo;
};

TEST(OrigenDatosTest, SplitsTheDataSource)
{
    // The folder runs up to and including the last separator of either kind, and the file is the
    // rest. For example, "C:/Datos\\Año\\Contabilidad.mdb" gives "C:/Datos\\Año\\" and
    // "Contabilidad.mdb". Blanks around an unquoted value are kept, but blanks outside quotes are
    // not. A property without "=", or with an empty value, gives "".
    const CasoOrigen casos[] = {
        {"Provider=P;Data Source=C:\\Datos\\Duzediv.mdb;Persist Security Info=False",
         "C:\\Datos\\Duzediv.mdb", "C:\\Datos\\", "Duzediv.mdb"},
        {"Provider=P;Data Source=Duzediv.mdb;Persist Security Info=False", "Duzediv.mdb", "", "Duzediv.mdb"},
        {"Provider=P;Data Source=/srv/parroquia/Duzediv.mdb", "/srv/parroquia/Duzediv.mdb", "/srv/parroquia/",
         "Duzediv.mdb"},
        {"Provider=P;Data Source=C:/Datos\\Año\\Contabilidad.mdb;", "C:/Datos\\Año\\Contabilidad.mdb",
         "C:/Datos\\Año\\", "Contabilidad.mdb"},
        {"Provider=P;Data Source= a b.mdb ;X=1", " a b.mdb ", "", " a b.mdb "},
        {"Provider=P;Data Source=C:\\Datos\\;X=1", "C:\\Datos\\", "C:\\Datos\\", "Datos\\"},
        {"Provider=P;Data Source=Datos\\;X=1", "Datos\\", "Datos\\", "Datos\\"},
        {"Provider=P;Persist Security Info=False", "", "", ""},
        // The property's name in any letter case, as OLE DB reads it.
        {"Provider=P;data source=C:\\a.mdb;", "C:\\a.mdb", "C:\\", "a.mdb"},
        {"Provider=P; DATA SOURCE =/srv/b.mdb", "/srv/b.mdb", "/srv/", "b.mdb"},
        // A quoted value holds ";" and quotes; a doubled quote is one.
        {"Provider=P;Data Source=\"/srv/a;b/Duzediv.mdb\";Persist Security Info=False", "/srv/a;b/Duzediv.mdb",
         "/srv/a;b/", "Duzediv.mdb"},
        {"Provider=P;Data Source=\"/srv/dijo \"\"sí\"\"; y 'no'/Duzediv.mdb\"",
         "/srv/dijo \"sí\"; y 'no'/Duzediv.mdb", "/srv/dijo \"sí\"; y 'no'/", "Duzediv.mdb"},
        {"Provider=P;Data Source= '/srv/O''Brien;2/Informes.mdb' ;X=1", "/srv/O'Brien;2/Informes.mdb",
         "/srv/O'Brien;2/", "Informes.mdb"},
        {"Provider=P;Data Source=/srv/O'Brien/Informes.mdb", "/srv/O'Brien/Informes.mdb", "/srv/O'Brien/",
         "Informes.mdb"},
        // "Data Source" inside another property's value is not the property.
        {"Provider=P;Extended Properties=\"Data Source=/otra.mdb\";Data Source=/buena.mdb", "/buena.mdb", "/",
         "buena.mdb"},
        {"Provider=P;Data Source;X=1", "", "", ""},
        {"Provider=P;Data Source=", "", "", ""},
        {"", "", "", ""},
    };
    // All three functions are checked on each string, and a failure is tagged with the string.
    for (const CasoOrigen& caso : casos) {
        const QString cadena = QString::fromUtf8(caso.cadena);
        EXPECT_EQ(cConfiguracion::ObtenerOrigenDatos(cadena), QString::fromUtf8(caso.origen)) << caso.cadena;
        EXPECT_EQ(cConfiguracion::ObtenerOrigenDatosDir(cadena), QString::fromUtf8(caso.carpeta)) << caso.cadena;
        EXPECT_EQ(cConfiguracion::ObtenerOrigenDatosMDB(cadena), QString::fromUtf8(caso.archivo)) << caso.cadena;
    }
}

// A data source without a folder, or with a relative one, lies in the program
// folder whatever the working folder is.
TEST(OrigenDatosTest, ResolvesARelativeDataSourceInTheProgramFolder)
{
    struct Caso {
        const char* origen;
        const char* ruta;
    };
    // With "/srv/programa" as the program folder, a bare name or a relative path is joined to it
    // and ".." climbs out of it. Backslashes become slashes, a leading separator makes the path
    // absolute, and an empty source stays empty.
    const Caso casos[] = {
        {"Duzediv.mdb", "/srv/programa/Duzediv.mdb"},
        {"datos\\Informes.mdb", "/srv/programa/datos/Informes.mdb"},
        {"..\\datos/Contabilidad.mdb", "/srv/datos/Contabilidad.mdb"},
        {"/srv/parroquia/Duzediv.mdb", "/srv/parroquia/Duzediv.mdb"},
        {"\\srv\\parroquia\\Duzediv.mdb", "/srv/parroquia/Duzediv.mdb"},
        {"", ""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(cConfiguracion::RutaOrigenDatos(QString::fromUtf8(caso.origen), QStringLiteral("/srv/programa")),
                  QString::fromUtf8(caso.ruta))
            << caso.origen;
    }
}

} // namespace
