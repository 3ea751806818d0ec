/*
 * Tests EnlaceDatos, which edits the data source of a data-link (.udl) file. Each test builds it
 * on a path, calls EstablecerOrigenDatos and then Guardar, and reads the result back through
 * LeerArchivoUdl, the cConfiguracion parsers or a fresh EnlaceDatos. Only the Data Source property
 * may change, and every other property keeps its text and place. A path holding ";" or quotes must
 * read back whole. A file named with other capitals is overwritten rather than joined by a second
 * file. A folder that does not exist makes Guardar throw vb::VbError.
 */
#include "platform/vb/VbError.h"
#include "core/ArchivoUdl.h"
#include "core/cConfiguracion.h"
#include "dialogs/EnlaceDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// In the second case the key "data source" is matched whatever its capitals and is written back as
// "Data Source". In the third case the missing key is inserted right after Provider, ahead of
// Mode.
TEST(EnlaceDatos, CambiaSoloElOrigenDeDatos)
{
    struct Caso {
        QString cadena;
        QString esperada;
    };
    const Caso casos[] = {
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/viejo/Duzediv.mdb;Persist Security Info=False"),
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nuevo/Duzediv.mdb;Persist Security Info=False")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;data source=/viejo/Duzediv.mdb"),
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nuevo/Duzediv.mdb")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode=Share Deny None"),
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nuevo/Duzediv.mdb;Mode=Share Deny None")},
        {QString(),
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nuevo/Duzediv.mdb;Persist Security Info=False")},
    };
    // One file path is reused by every case.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("duzediv.udl"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cadena.toStdString());
        // Removing the file stops one case's file from leaking into the next. The empty-string
        // case relies on this, because it writes no file and so checks what Guardar produces from
        // nothing.
        QFile::remove(ruta);
        if (!caso.cadena.isEmpty()) {
            ASSERT_TRUE(EscribirArchivoUdl(ruta, caso.cadena));
        }

        EnlaceDatos enlace(ruta);
        enlace.EstablecerOrigenDatos(QStringLiteral("/nuevo/Duzediv.mdb"));
        enlace.Guardar();

        EXPECT_EQ(LeerArchivoUdl(ruta), caso.esperada);
        // A new EnlaceDatos parses the saved file, so this checks the written string reads back to
        // the same source and not just that it matches textually.
        EXPECT_EQ(EnlaceDatos(ruta).OrigenDatos(), QStringLiteral("/nuevo/Duzediv.mdb"));
    }
}

// The connection dialog's editor writes a path holding ";" or quotes between
// quotes, so the start reads it back whole; the other properties stay as
// they were written.
TEST(EnlaceDatos, UnaRutaConPuntoYComaOComillasSeLeeEntera)
{
    const QString rutas[] = {
        QStringLiteral("/srv/a;b/Duzediv.mdb"),
        QStringLiteral("/srv/O'Brien;\"2\"/Duzediv.mdb"),
        QStringLiteral("'/srv/comillas'/Duzediv.mdb"),
        QStringLiteral("/srv/O'Brien/Duzediv.mdb"),
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("duzediv.udl"));
    for (const QString& origen : rutas) {
        SCOPED_TRACE(origen.toStdString());
        // The upper-case key and the quoted ";" inside Extended Properties check that only Data
        // Source is rewritten. The prefix and suffix checks further down require everything after
        // it to come back verbatim.
        ASSERT_TRUE(EscribirArchivoUdl(ruta, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=/viejo.mdb;"
                                                            "Extended Properties=\"a;b\";Persist Security Info=False")));

        EnlaceDatos enlace(ruta);
        enlace.EstablecerOrigenDatos(origen);
        enlace.Guardar();

        const QString cadena = cConfiguracion::getConnectionString(ruta);
        EXPECT_EQ(cConfiguracion::ObtenerOrigenDatos(cadena), origen);
        // The file-name part is still found when the folder holds ";" or quotes.
        EXPECT_EQ(cConfiguracion::ObtenerOrigenDatosMDB(cadena), QStringLiteral("Duzediv.mdb"));
        EXPECT_EQ(EnlaceDatos(ruta).OrigenDatos(), origen);
        EXPECT_TRUE(cadena.startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")));
        EXPECT_TRUE(cadena.endsWith(QStringLiteral(";Extended Properties=\"a;b\";Persist Security Info=False")));
    }
}

TEST(EnlaceDatos, GuardaSobreElArchivoAunqueSeNombreConOtrasMayusculas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(EscribirArchivoUdl(dir.filePath(QStringLiteral("Informes.udl")),
                                   QStringLiteral("Provider=P;Data Source=/a/Informes.mdb")));

    // The link is opened with lower-case capitals, unlike the file on disk.
    EnlaceDatos enlace(dir.filePath(QStringLiteral("informes.udl")));
    enlace.EstablecerOrigenDatos(QStringLiteral("/b/Informes.mdb"));
    enlace.Guardar();

    // Exactly one file remains, so on a case-sensitive file system Guardar wrote into Informes.udl
    // instead of creating informes.udl beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Informes.udl")});
    EXPECT_EQ(LeerArchivoUdl(dir.filePath(QStringLiteral("Informes.udl"))),
              QStringLiteral("Provider=P;Data Source=/b/Informes.mdb"));
}

TEST(EnlaceDatos, ArchivoQueNoSePuedeEscribir)
{
    // The folder is absent, yet the constructor and EstablecerOrigenDatos must not throw, since
    // only Guardar sits inside the try.
    EnlaceDatos enlace(QStringLiteral("/no/existe/la/carpeta/duzediv.udl"));
    enlace.EstablecerOrigenDatos(QStringLiteral("/a/Duzediv.mdb"));
    try {
        enlace.Guardar();
        // This is reached only if Guardar returns normally.
        FAIL() << "Guardar debía fallar";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), 75);
    }
}
