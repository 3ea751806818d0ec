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
#include "startup/ConversionBaseJet.h"
#include "support/Huella.h"
#include "support/JetWriter.h"
#include "support/MuerteAlEscribir.h"
#include "support/OtroGrupo.h"
#include "support/ProcesoHijo.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

using testsupport::Huella;

namespace {

constexpr long kValdena = PVAPI::cCAplicacion::APP_PARVANTA_VALDENA;

} // namespace

// A database edited for years in Access: rows that grew and moved to
// another page (the new copy marked deleted, as Access marks it), and the
// indexes Access adds for relationships, on each key and on each column
// that names another table's row.
void ComoLaDejaAccess(testsupport::JetTable& t)
{
    if (t.rows.size() >= 3)
        t.overflowRows = {1, t.rows.size() - 1};
    std::vector<testsupport::JetIndex> relaciones;
    for (const testsupport::JetIndex& x : t.indexes)
        if (x.primary)
            relaciones.push_back({QStringLiteral("Rel_%1").arg(t.name), x.columns, false, false, true});
    for (const testsupport::JetColumn& c : t.columns)
        if (c.name.startsWith(QLatin1String("Cod")))
            relaciones.push_back({QStringLiteral("Rel_%1").arg(c.name), {c.name}, false, false, true});
    t.indexes.insert(t.indexes.begin(), relaciones.begin(), relaciones.end());
}

class ConversionJetTest : public ArranqueTest {
protected:
    // "Duzediv.mdb" as a Jet file of version 2.0.0 of the VALDENA edition,
    // with rows and the program's password, as Access leaves it (then
    // `cambiar`); returns how many persons.
    // The rows the catalogue's own definition counts in the files
    // CrearParroquiaJet writes; -1: its rows.
    qint64 filasCatalogo = -1;

    qint64 CrearParroquiaJet(const std::function<void(std::vector<testsupport::JetTable>&)>& cambiar = {})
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
        opciones.catalogueDeclaredRows = filasCatalogo;
        const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
        EXPECT_TRUE(QFile::remove(ruta));
        std::vector<testsupport::JetTable> tablas = testsupport::JetTablesOf(con, EsTablaRecuentoCenso);
        for (testsupport::JetTable& t : tablas)
            ComoLaDejaAccess(t);
        if (cambiar)
            cambiar(tablas);
        testsupport::WriteJetFile(ruta, tablas, opciones);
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
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM Padron WHERE IDPadron = %1").arg(personas))
                  .value(0)
                  .toInt64(),
              1);
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("CopiasBD/V201/Duzediv.mdb"))));
    EXPECT_TRUE(terminaciones.isEmpty());

    // The next start opens it as any database of the program: no question.
    modMain.reset();
    app.den = {};
    pantalla().reset();
    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal);
    EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
}

// What the conversion could not keep as the Access file had it is told once
// it is done: here row counts that Access left stale, the catalogue's own
// (told first) and a table's.
TEST_F(ConversionJetTest, LasDiferenciasConElArchivoDeAccessSeDicen)
{
    filasCatalogo = 1;
    qint64 filasDelCatalogo = 0;
    const qint64 personas = CrearParroquiaJet([&](std::vector<testsupport::JetTable>& tablas) {
        filasDelCatalogo = qint64(tablas.size()) + 1; // and its own row
        for (testsupport::JetTable& t : tablas)
            if (t.name == QLatin1String("Padron"))
                t.declaredRows = qint64(t.rows.size()) - 1;
    });
    pantalla().queueAnswer(ui::vbYes);
    pantalla().queueAnswer(ui::vbOK);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal)
        << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_GE(pantalla().messages().size(), 2);
    const auto aviso = pantalla().messages().at(1);
    EXPECT_EQ(aviso.text, QStringLiteral("La base de datos 'Duzediv.mdb' se ha convertido con todos sus datos, con estas "
                                         "diferencias respecto al archivo de Microsoft Access:\r\n\r\nEl catálogo de "
                                         "tablas del archivo (MSysObjects) cuenta 1 fila en su definición, pero tiene "
                                         "%3 filas, y a ninguna tabla le falta su fila: se leen todas, como las lee "
                                         "Microsoft Access.\r\nEn la tabla 'Padron', su definición cuenta %1 filas, "
                                         "pero el "
                                         "archivo tiene %2 filas: se copian todas, como las lee Microsoft Access.")
                              .arg(personas - 1)
                              .arg(personas)
                              .arg(filasDelCatalogo));
    EXPECT_EQ(aviso.icon, ui::vbInformation);
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM Padron")).value(0).toInt64(), personas);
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
    // A damaged file is told before the question; one that another program
    // holds open, after it.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        const char* dice;
        bool pregunta;
    };
    const Caso casos[] = {
        {"cortado", [&] { QFile::resize(ruta, QFileInfo(ruta).size() - 4096 * 3); }, "incompleta o dañada", false},
        {"abierto en otro equipo",
         [&] {
             QFile bloqueo(carpeta.file(QStringLiteral("Duzediv.ldb")));
             ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
         },
         "Duzediv.ldb", true},
    };
    QTemporaryDir aparte;
    const QString sano = aparte.filePath(QStringLiteral("Duzediv.mdb"));
    ASSERT_TRUE(QFile::copy(ruta, sano));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(sano, ruta));
        caso.preparar();
        const QMap<QString, QByteArray> antes = Huellas();
        pantalla().reset();
        app.den = {};
        if (caso.pregunta)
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

TEST_F(ConversionJetTest, UnArchivoDeAccessAjenoSeDiceYNadaCambia)
{
    testsupport::JetTable clientes;
    clientes.name = QStringLiteral("Clientes");
    clientes.columns = {{QStringLiteral("IDCliente"), testsupport::jettype::Long}, {QStringLiteral("Nombre"), testsupport::jettype::Text, 50}};
    clientes.rows = {{1, QStringLiteral("Ana")}};
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    ASSERT_TRUE(QFile::remove(ruta));
    testsupport::WriteJetFile(ruta, {clientes});
    const QMap<QString, QByteArray> antes = Huellas();
    pantalla().queueAnswer(ui::vbOK);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::SinVentana);

    ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    const auto aviso = pantalla().lastMessage();
    EXPECT_TRUE(aviso.text.startsWith(
        QStringLiteral("¡El archivo '%1' no es la base de datos 'Duzediv.mdb' de esta aplicación!").arg(ruta)))
        << aviso.text.toStdString();
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("No se ha cambiado nada"))) << aviso.text.toStdString();
    EXPECT_EQ(aviso.icon, ui::vbExclamation);
    EXPECT_EQ(ventana.mostrada, 0);
    modMain.reset();
    app.den = {};
    EXPECT_EQ(Huellas(), antes);
}

// A journal under the database's name beside the Access file, left by a
// database of this program that was there: the converted file would take
// it, so the conversion is refused, saying what to do, and nothing changes.
TEST_F(ConversionJetTest, UnDiarioAjenoJuntoAlArchivoDeAccessDetieneLaConversion)
{
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            testsupport::muerte_al_escribir::Instalar();
            db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
            testsupport::muerte_al_escribir::ArmarAlConfirmar(con.handle(), 2);
            con.Execute(QStringLiteral("UPDATE Informacion SET Version = '9.9.9'"));
        },
        60);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    const QByteArray diario = testsupport::Contenido(db::JournalOf(ruta));
    CrearParroquiaJet();
    {
        QFile f(db::JournalOf(ruta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(diario) == diario.size());
    }
    const QMap<QString, QByteArray> antes = Huellas();
    pantalla().queueAnswer(ui::vbOK);

    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::SinVentana);

    ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("¡Junto a la base de datos '%1' hay un archivo '%2' que no es suyo!").arg(ruta, db::JournalOf(ruta))))
        << pantalla().lastMessage().text.toStdString();
    modMain.reset();
    app.den = {};
    EXPECT_EQ(Huellas(), antes);
}

// A conversion killed at a step (in a child process, which the hook ends):
// the next start finishes it, or converts again, and leaves one copy of the
// original in CopiasBD and nothing of the interrupted run.
class ConversionInterrumpidaTest : public ConversionJetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConversionInterrumpidaTest, ElSiguienteArranqueLaTermina)
{
    CrearParroquiaJet();
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QByteArray original = Huella(ruta);
    const QString paso = QString::fromLatin1(GetParam());
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre& enviar) {
            ConversionBaseJet::EstablecerPuntoPrueba([paso](const QString& p) {
                if (p == paso)
                    ::raise(SIGKILL);
            });
            pantalla().queueAnswer(ui::vbYes);
            ArrancarValdena();
            enviar("no se detuvo");
        },
        300);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.salida.toStdString() << hijo.errores.toStdString();
    const bool entreRenombres = paso == QLatin1String("entre renombres");
    EXPECT_EQ(QFileInfo::exists(ruta), !entreRenombres);

    // Only a conversion stopped before its renames asks again.
    if (!entreRenombres)
        pantalla().queueAnswer(ui::vbYes);
    EXPECT_EQ(ArrancarValdena(), ModMain::Resultado::VentanaPrincipal)
        << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pantalla().messages().size(), entreRenombres ? 0 : 1)
        << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::None);
    EXPECT_EQ(Huella(carpeta.file(QStringLiteral("Duzediv.jet.mdb"))), original);
    EXPECT_EQ(QDir(carpeta.file(QStringLiteral("CopiasBD"))).entryList({QStringLiteral("Duzediv.jet*")}, QDir::Files),
              QStringList{QStringLiteral("Duzediv.jet.mdb")});
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("Duzediv.jet*")}, QDir::Files),
              QStringList{QStringLiteral("Duzediv.jet.mdb")});
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".Duzediv*")}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Pasos, ConversionInterrumpidaTest, ::testing::Values("copiada", "entre renombres"));
