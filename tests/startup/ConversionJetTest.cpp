// A data link naming a Jet file that an earlier version of the program wrote
// on Windows: one question; "Sí" keeps the original beside it and in
// "CopiasBD", converts it and goes on with the start, upgrade included; "No"
// changes nothing.

#include "ArranqueFixture.h"
#include "DatosEjemplo.h"
#include "EsquemasAntiguos.h"

#include "BasesDatosPrograma.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "stores/RecuentoCenso.h"
#include "startup/ActualizacionBDEsquema.h"
#include "support/Huella.h"
#include "support/JetWriter.h"
#include "support/OtroGrupo.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

using testsupport::Huella;

namespace {

constexpr long kValdena = PVAPI::cCAplicacion::APP_PARVANTA_VALDENA;

} // namespace

class ConversionJetTest : public ArranqueTest {
protected:
    // "Duzediv.mdb" as a Jet file of version 2.0.0 of the VALDENA edition,
    // with rows and the program's password; returns how many persons.
    qint64 CrearParroquiaJet()
    {
        QTemporaryDir temporal;
        const QString sqlite = temporal.filePath(QStringLiteral("antigua.db"));
        const QString clave = Descripcion(BaseDatosPrograma::Duzediv).password;
        db::CreateDatabase(sqlite, clave);
        db::Connection con;
        con.Open(CadenaConexionConPassword(sqlite, clave));
        const EsquemaDef esquema = EsquemaParroquiaAntiguo(QStringLiteral("2.0.0"));
        CrearEstructura(con, esquema);
        LlenarBDParroquia(con, esquema);
        const qint64 personas = con.Execute(QStringLiteral("SELECT COUNT(*) FROM Padron")).value(0).toInt64();
        testsupport::JetFileOptions opciones;
        opciones.password = clave;
        const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
        EXPECT_TRUE(QFile::remove(ruta));
        testsupport::WriteJetFile(ruta, testsupport::JetTablesOf(con, EsTablaRecuentoCenso), opciones);
        return personas;
    }

    ModMain::Resultado ArrancarValdena()
    {
        ServiciosArranque servicios = Servicios();
        servicios.edicion = kValdena;
        servicios.crearActualizacion = [](App& contexto) -> std::unique_ptr<IActualizacionBD> {
            return std::make_unique<ActualizacionBDEsquema>(contexto, kValdena);
        };
        modMain = std::make_unique<ModMain>(app, servicios);
        return modMain->Main();
    }

    // Every file of the program folder but the lock files, which change
    // with every start.
    QMap<QString, QByteArray> Huellas() const
    {
        QMap<QString, QByteArray> huellas;
        QDirIterator archivos(carpeta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (archivos.hasNext()) {
            const QString archivo = archivos.next();
            if (!archivo.contains(QStringLiteral("Bloqueos")) && !archivo.contains(QStringLiteral("/addins/"))
                && !archivo.contains(QStringLiteral("/lib/")))
                huellas.insert(archivo, Huella(archivo));
        }
        return huellas;
    }
};

TEST_F(ConversionJetTest, SiConservaElOriginalConvierteYActualiza)
{
    const qint64 personas = CrearParroquiaJet();
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QByteArray original = Huella(ruta);
    pantalla().queueAnswer(ui::vbYes);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal)
        << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_GE(pantalla().messages().size(), 1);
    const auto pregunta = pantalla().messages().first();
    EXPECT_EQ(pregunta.text,
              QStringLiteral("¡La base de datos 'Duzediv.mdb' está guardada en el formato de Microsoft Access (Jet) de "
                             "una versión anterior de la aplicación!\r\n\r\nArchivo: %1\r\n\r\n¿Desea convertirla al "
                             "formato de esta versión? El archivo original se conservará sin cambios con el nombre "
                             "'Duzediv.jet.mdb', y se guardará una copia en la carpeta 'CopiasBD'. Si responde No, no "
                             "se cambiará nada y la aplicación no podrá continuar.")
                  .arg(ruta));
    EXPECT_EQ(pregunta.buttons, ui::vbYesNo);
    EXPECT_EQ(pregunta.icon, ui::vbQuestion);
    EXPECT_EQ(ventana.mostrada, 1);

    // The original, untouched, beside the converted file and in CopiasBD.
    EXPECT_EQ(Huella(carpeta.file(QStringLiteral("Duzediv.jet.mdb"))), original);
    EXPECT_EQ(Huella(carpeta.file(QStringLiteral("CopiasBD/Duzediv.jet.mdb"))), original);
    // The converted file upgraded from 2.0.0, with its upgrade's backups.
    EXPECT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::None);
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT Version FROM Informacion")).value(0).toString(),
              VERSION_DUZEDIV);
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM Padron")).value(0).toInt64(), personas);
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("CopiasBD/V201/Duzediv.mdb"))));
    EXPECT_TRUE(terminaciones.isEmpty());

    // The next start opens it as any database of the program: no question.
    modMain.reset();
    app.den = {};
    pantalla().reset();
    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal);
    EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
}

// A parish folder shared by its workstations through a group: the
// converted database stays writable for all of them.
TEST_F(ConversionJetTest, LaBaseConvertidaConservaModoGrupoYPropietario)
{
    CrearParroquiaJet();
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    if (!testsupport::CompartirPorGrupo(ruta))
        GTEST_SKIP() << "this machine gives the test user no second group";
    testsupport::Atributos antes = testsupport::AtributosDe(ruta);
    pantalla().queueAnswer(ui::vbYes);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal)
        << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(testsupport::AtributosDe(ruta), antes);
    EXPECT_EQ(testsupport::AtributosDe(carpeta.file(QStringLiteral("Duzediv.jet.mdb"))), antes);
}

TEST_F(ConversionJetTest, NoDejaTodoComoEstaba)
{
    CrearParroquiaJet();
    const QMap<QString, QByteArray> antes = Huellas();
    pantalla().queueAnswer(ui::vbNo);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(pantalla().messages().size(), 1);
    EXPECT_EQ(ventana.mostrada, 0);
    modMain.reset();
    app.den = {};
    EXPECT_EQ(Huellas(), antes);
}

TEST_F(ConversionJetTest, UnaConversionQueFallaSeDiceYNadaCambia)
{
    CrearParroquiaJet();
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        const char* dice;
    };
    const Caso casos[] = {
        {"cortado", [&] { QFile::resize(ruta, QFileInfo(ruta).size() - 4096 * 3); }, "incompleta o dañada"},
        {"abierto en otro equipo",
         [&] {
             QFile bloqueo(carpeta.file(QStringLiteral("Duzediv.ldb")));
             ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
         },
         "Duzediv.ldb"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.preparar();
        const QMap<QString, QByteArray> antes = Huellas();
        pantalla().reset();
        app.den = {};
        pantalla().queueAnswer(ui::vbYes);
        pantalla().queueAnswer(ui::vbOK);

        EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::SinVentana);

        const auto aviso = pantalla().lastMessage();
        EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("¡No se ha podido convertir la base de datos 'Duzediv.mdb'!")));
        EXPECT_TRUE(aviso.text.contains(QString::fromUtf8(caso.dice))) << aviso.text.toStdString();
        EXPECT_EQ(aviso.icon, ui::vbExclamation);
        modMain.reset();
        app.den = {};
        EXPECT_EQ(Huellas(), antes);
    }
}
