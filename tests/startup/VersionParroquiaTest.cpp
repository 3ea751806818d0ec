// A parish database of an older version in an edition that cannot upgrade
// it: the start reads its version first, says which it is and that this
// edition cannot upgrade it, and changes nothing.

#include "ArranqueFixture.h"
#include "EsquemasAntiguos.h"
#include "DatosEjemplo.h"

#include "BasesDatosPrograma.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "startup/VersionParroquia.h"
#include "support/Huella.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

using testsupport::Huella;

class VersionParroquiaTest : public ArranqueTest {
protected:
    // "Duzediv.mdb" made again at `version`, with rows, as an older program
    // left it; the program's password and make.
    void CrearParroquiaAntigua(const QString& version)
    {
        const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
        ASSERT_TRUE(QFile::remove(ruta));
        db::CreateDatabase(ruta, Descripcion(BaseDatosPrograma::Duzediv).password);
        db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
        const EsquemaDef esquema = EsquemaParroquiaAntiguo(version);
        CrearEstructura(con, esquema);
        LlenarBDParroquia(con, esquema);
    }

    // The databases and every backup copy (the lock file beside them is the
    // locking service's, and changes with every start).
    QMap<QString, QByteArray> Huellas() const
    {
        QMap<QString, QByteArray> huellas;
        for (const char* base : {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb"})
            huellas.insert(QString::fromLatin1(base), Huella(carpeta.file(QString::fromLatin1(base))));
        QDirIterator copias(carpeta.file(QStringLiteral("CopiasBD")), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
        while (copias.hasNext()) {
            const QString copia = copias.next();
            huellas.insert(copia, Huella(copia));
        }
        return huellas;
    }
};

// The question of a file of a version this edition cannot upgrade.
QString Pregunta(const char* version, const QString& archivo)
{
    return QStringLiteral("¡La base de datos 'Duzediv.mdb' es de la versión %1, y esta edición de la aplicación "
                          "trabaja con la versión 2.2.0 y no puede actualizarla!\r\n\r\nArchivo: %2\r\n\r\nLa "
                          "aplicación no puede trabajar con ese archivo. ¿Desea recuperar ahora una copia de seguridad "
                          "de la base de datos? El archivo actual se guardará aparte, sin cambios, como "
                          "'Duzediv.apartada.mdb'.\r\n\r\nSi responde \"No\", la aplicación terminará sin cambiar "
                          "nada. También puede actualizar el archivo con la edición de la aplicación que lo creó y "
                          "volver a iniciar esta.")
        .arg(QString::fromLatin1(version), archivo);
}

TEST_F(VersionParroquiaTest, UnMensajeConLaVersionDelArchivoYNadaCambia)
{
    for (const char* version : {"2.0.0", "2.1.2"}) {
        SCOPED_TRACE(version);
        CrearParroquiaAntigua(QString::fromLatin1(version));
        const QMap<QString, QByteArray> antes = Huellas();
        pantalla().reset();
        app.den = {};
        pantalla().queueAnswer(ui::vbNo);

        EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

        ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
        const auto mensaje = pantalla().lastMessage();
        EXPECT_EQ(mensaje.text, Pregunta(version, carpeta.file(QStringLiteral("Duzediv.mdb"))));
        EXPECT_EQ(mensaje.buttons, ui::vbYesNo);
        EXPECT_EQ(mensaje.icon, ui::vbExclamation);
        EXPECT_EQ(mensaje.caption, ui::AppTitle());
        EXPECT_EQ(ventana.mostrada, 0);
        EXPECT_TRUE(terminaciones.isEmpty());
        modMain.reset();
        app.den = {};
        EXPECT_EQ(Huellas(), antes);
    }
}

// A file a newer program made is told so, in one message offering nothing:
// every backup this program restores is older than the file.
TEST_F(VersionParroquiaTest, UnaVersionPosteriorDiceQueLaCreoUnProgramaMasReciente)
{
    {
        db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
        con.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.10.0'"));
    }
    const QMap<QString, QByteArray> antes = Huellas();
    pantalla().queueAnswer(ui::vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(pantalla().messageTexts(),
              QStringList{QStringLiteral("¡La base de datos 'Duzediv.mdb' es de la versión 2.10.0, posterior a la "
                                         "versión 2.2.0 con la que trabaja esta aplicación: la creó una versión más "
                                         "reciente del programa!\r\n\r\nArchivo: %1\r\n\r\nPara trabajar con ella, "
                                         "instale en este equipo la versión del programa que la creó, o una "
                                         "posterior. El archivo no se ha modificado.\r\n\r\nLa aplicación no podrá "
                                         "continuar.")
                              .arg(carpeta.file(QStringLiteral("Duzediv.mdb")))});
    EXPECT_EQ(pantalla().lastMessage().buttons, ui::vbOKOnly);
    EXPECT_EQ(ventana.mostrada, 0);
    modMain.reset();
    app.den = {};
    EXPECT_EQ(Huellas(), antes);
    EXPECT_FALSE(QFileInfo::exists(carpeta.file(QStringLiteral("Duzediv.apartada.mdb"))));
}

// "Sí" offers the start-up restore that an unusable file gets: the file is
// kept aside unchanged, a backup takes its place and the start goes on.
TEST_F(VersionParroquiaTest, SeOfreceRecuperarUnaCopiaEnSuLugar)
{
    QTemporaryDir copias;
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QString sana = copias.filePath(QStringLiteral("Duzediv.mdb"));
    ASSERT_TRUE(QFile::copy(ruta, sana));
    CrearParroquiaAntigua(QStringLiteral("2.0.0"));
    const QByteArray antigua = Huella(ruta);
    recuperarCopia = [&](App& a) {
        EXPECT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::Empty);
        EXPECT_TRUE(a.den.conLocal.isOpen());
        db::ReplaceDatabaseContents(sana, ruta);
        return true;
    };
    pantalla().queueAnswer(ui::vbYes);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    EXPECT_EQ(pantalla().messageTexts(), QStringList{Pregunta("2.0.0", ruta)});
    EXPECT_EQ(ventana.mostrada, 1);
    EXPECT_EQ(Huella(carpeta.file(QStringLiteral("Duzediv.apartada.mdb"))), antigua);
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT Version FROM Informacion")).value(0).toString(),
              QStringLiteral("2.2.0"));
}

// The check agrees with the upgrade: a version the edition's steps bring to
// the current one goes on to the upgrade.
TEST(VersionParroquia, VersionQueAlcanzaLaActualizacionDeCadaEdicion)
{
    using PVAPI::cCAplicacion;
    struct Caso {
        long edicion;
        const char* version;
        const char* alcanzada;
    };
    const Caso casos[] = {
        {cCAplicacion::APP_PARVANTA_VALDENA, "2.0.0", "2.2.0"},
        {cCAplicacion::APP_PARVANTA_VALDENA, "2.0.2", "2.0.2"},
        {cCAplicacion::APP_PARVANTA_GENERAL, "2.0.2", "2.2.0"},
        {cCAplicacion::APP_PARVANTA_CORBELA, "2.0.0", "2.0.0"},
        {cCAplicacion::APP_PARVANTA_MIRANTE, "2.1.0", "2.2.0"},
        {cCAplicacion::APP_PARVANTA_TUREL, "2.1.2", "2.1.2"},
        {cCAplicacion::APP_PARVANTA_TUREL, "2.2.0", "2.2.0"},
        {99, "2.0.0", "2.0.0"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(VersionTrasActualizar(QString::fromLatin1(caso.version), cCAplicacion::Texto(caso.edicion)),
                  QString::fromLatin1(caso.alcanzada))
            << caso.edicion << " " << caso.version;
}
