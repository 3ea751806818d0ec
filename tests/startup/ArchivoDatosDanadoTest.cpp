// A file in place of one of the databases that is empty, damaged or no
// database of the program: one message saying which, with its path, and
// nothing on disk changed.

#include "ArranqueFixture.h"

#include "LocksHelperProcess.h"

#include "platform/addins/ContabilidadPassword.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/TemporaryFile.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/ui/Ui.h"
#include "schema/ArchivosSinDatos.h"
#include "platform/pvapi/BaseApartada.h"
#include "support/Huella.h"
#include "support/MuerteAlEscribir.h"
#include "support/PaginaDanada.h"
#include "support/PidTerminado.h"
#include "support/ProcesoHijo.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <sqlite3.h>

using testsupport::Huella;

namespace {

void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Leer(const QString& ruta)
{
    return testsupport::Contenido(ruta);
}

// A sound SQLite database that another program made.
void BaseAjena(const QString& ruta)
{
    QFile::remove(ruta);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &h), SQLITE_OK);
    const int rc = sqlite3_exec(h, "CREATE TABLE Informacion (Version TEXT); INSERT INTO Informacion VALUES ('2.2.0')",
                                nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK);
}

enum class Contenido { Vacio, Basura, Cortado, EsquemaRoto, Ajena };

const char* const kArchivos[] = {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb", "Imagenes.img",
                                 "duzediv.udl", "Informes.udl", "Contabilidad.udl"};

const QString kFinal = QStringLiteral("La aplicación no podrá continuar. Restaure una copia de seguridad de la base "
                                      "de datos en ese archivo y vuelva a iniciar la aplicación.");

// What follows the cause when a backup can take the file's place.
QString Oferta(const char* apartada)
{
    return QStringLiteral("La aplicación no puede trabajar con ese archivo. ¿Desea recuperar ahora una copia de "
                          "seguridad de la base de datos? El archivo actual se guardará aparte, sin cambios, como "
                          "'%1'.\r\n\r\nSi responde \"No\", la aplicación terminará sin cambiar nada.")
        .arg(QString::fromUtf8(apartada));
}

} // namespace

class ArchivoDatosDanadoTest : public ArranqueTest {
protected:
    void Estropear(const QString& ruta, Contenido contenido)
    {
        const QByteArray sano = Leer(ruta);
        switch (contenido) {
        case Contenido::Vacio:
            Escribir(ruta, {});
            break;
        case Contenido::Basura:
            Escribir(ruta, QByteArray(8192, '\x5A'));
            break;
        case Contenido::Cortado:
            // An interrupted copy: the header promises pages that are not there.
            Escribir(ruta, sano.left(sano.size() / 2));
            break;
        case Contenido::EsquemaRoto: {
            // The header intact, the schema page after it overwritten.
            QByteArray roto = sano;
            roto.replace(100, 3996, QByteArray(3996, '\xA5'));
            Escribir(ruta, roto);
            break;
        }
        case Contenido::Ajena:
            BaseAjena(ruta);
            break;
        }
    }

    QMap<QString, QByteArray> Huellas() const
    {
        QMap<QString, QByteArray> huellas;
        for (const char* archivo : kArchivos)
            huellas.insert(QString::fromLatin1(archivo), Huella(carpeta.file(QString::fromLatin1(archivo))));
        return huellas;
    }
};

TEST_F(ArchivoDatosDanadoTest, UnSoloMensajeYNadaCambiaEnDisco)
{
    struct Caso {
        const char* base;
        Contenido contenido;
        const char* causa;
        // The name the file would be kept under when a backup is restored
        // in its place ("No" is answered); none: no backup holds it, or it
        // may be another program's file.
        const char* apartada;
    };
    const Caso casos[] = {
        {"Duzediv.mdb", Contenido::Vacio, "¡El archivo de la base de datos 'Duzediv.mdb' está vacío!",
         "Duzediv.apartada.mdb"},
        {"Duzediv.mdb", Contenido::Basura, "¡El archivo de la base de datos 'Duzediv.mdb' está dañado!",
         "Duzediv.apartada.mdb"},
        {"Duzediv.mdb", Contenido::Cortado, "¡El archivo de la base de datos 'Duzediv.mdb' está dañado!",
         "Duzediv.apartada.mdb"},
        {"Duzediv.mdb", Contenido::EsquemaRoto, "¡El archivo de la base de datos 'Duzediv.mdb' está dañado!",
         "Duzediv.apartada.mdb"},
        {"Duzediv.mdb", Contenido::Ajena, "¡El archivo 'Duzediv.mdb' no es una base de datos de la aplicación!",
         nullptr},
        {"Informes.mdb", Contenido::Ajena, "¡El archivo 'Informes.mdb' no es una base de datos de la aplicación!",
         nullptr},
        {"Contabilidad.mdb", Contenido::Ajena,
         "¡El archivo 'Contabilidad.mdb' no es una base de datos de la aplicación!", nullptr},
        {"Contabilidad.mdb", Contenido::Cortado, "¡El archivo de la base de datos 'Contabilidad.mdb' está dañado!",
         "Contabilidad.apartada.mdb"},
    };
    for (const Caso& caso : casos) {
        const QString ruta = carpeta.file(QString::fromLatin1(caso.base));
        SCOPED_TRACE(QString::fromUtf8(caso.causa).toStdString());
        const QByteArray sano = Leer(ruta);
        Estropear(ruta, caso.contenido);
        const QMap<QString, QByteArray> antes = Huellas();
        pantalla().reset();
        app.den = {};
        pantalla().queueAnswer(caso.apartada ? ui::vbNo : ui::vbOK);

        EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

        ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
        const auto mensaje = pantalla().lastMessage();
        EXPECT_EQ(mensaje.text, QString::fromUtf8(caso.causa) + QStringLiteral("\r\n\r\nArchivo: ") + ruta
                                    + QStringLiteral("\r\n\r\n") + (caso.apartada ? Oferta(caso.apartada) : kFinal));
        EXPECT_EQ(mensaje.buttons, caso.apartada ? ui::vbYesNo : ui::vbOKOnly);
        EXPECT_EQ(mensaje.icon, ui::vbExclamation);
        EXPECT_EQ(mensaje.caption, ui::AppTitle());
        EXPECT_EQ(pantalla().beepCount(), 1);
        EXPECT_TRUE(dialogos.Mostrados().isEmpty());
        EXPECT_EQ(ventana.mostrada, 0);
        EXPECT_TRUE(terminaciones.isEmpty());
        EXPECT_EQ(Huellas(), antes);
        EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*.apartada*")}), QStringList());

        modMain.reset();
        Escribir(ruta, sano);
    }
}

// The report database and the pictures hold no parish data: empty,
// damaged or cut, each is made again as the program makes it new, one
// message says so, and the start goes on to the main window with every
// other file as it was.
TEST_F(ArchivoDatosDanadoTest, UnArchivoSinDatosDanadoSeRehaceYElArranqueSigue)
{
    struct Caso {
        const char* archivo;
        Contenido contenido;
    };
    const Caso casos[] = {
        {"Informes.mdb", Contenido::Vacio},   {"Informes.mdb", Contenido::Basura},
        {"Informes.mdb", Contenido::Cortado}, {"Informes.mdb", Contenido::EsquemaRoto},
        {"Imagenes.img", Contenido::Basura},  {"Imagenes.img", Contenido::Cortado},
        {"Imagenes.img", Contenido::Vacio},
    };
    // A start before: what a first start writes into the databases is in
    // place, so the starts below write nothing there.
    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
    modMain.reset();
    app.den = {};
    for (const Caso& caso : casos) {
        const QString nombre = QString::fromLatin1(caso.archivo);
        SCOPED_TRACE(nombre.toStdString() + " " + std::to_string(int(caso.contenido)));
        const QString ruta = carpeta.file(nombre);
        Estropear(ruta, caso.contenido);
        QMap<QString, QByteArray> antes = Huellas();
        antes.remove(nombre);
        pantalla().reset();
        app.den = {};
        ventana.mostrada = 0;
        pantalla().queueAnswer(ui::vbOK);

        EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

        ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pantalla().lastMessage().text, ArchivosSinDatos::TextoReconstruido(ruta));
        EXPECT_EQ(ventana.mostrada, 1);
        EXPECT_TRUE(terminaciones.isEmpty());
        QMap<QString, QByteArray> despues = Huellas();
        despues.remove(nombre);
        EXPECT_EQ(despues, antes);
        // Made again whole: the work tables, or every picture.
        db::Connection con;
        con.Open(db::ConnectionString::forFile(
                     ruta, nombre == u"Informes.mdb" ? PVAPI::cCPassword::PASSWORD_INFORMES() : QString()),
                 true);
        EXPECT_GT(con.Execute(nombre == u"Informes.mdb" ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE "
                                                                       "name = 'Recibos'")
                                                        : QStringLiteral("SELECT COUNT(*) FROM Imagen"))
                      .value(0)
                      .toInt64(),
                  0);
        EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".*tmp*"), QStringLiteral("*.danada")},
                                                 QDir::Files | QDir::Hidden),
                  QStringList());
        modMain.reset();
        app.den = {};
    }
}

// "Sí" keeps the unusable file aside, opens the databases with an empty one
// in its place and hands them to the restore. The start goes on with the
// restored data; when nothing was restored the file is back under its name,
// byte for byte, and the start ends saying so.
TEST_F(ArchivoDatosDanadoTest, UnaCopiaRecuperadaOcupaElLugarDelArchivo)
{
    struct Caso {
        const char* base;
        Contenido contenido;
        bool recuperada;
        // The restore brings the backup back, but it holds nothing for this
        // file (an archive made without the accounting add-in).
        bool ausenteEnLaCopia = false;
    };
    const Caso casos[] = {
        {"Duzediv.mdb", Contenido::Basura, true},
        {"Duzediv.mdb", Contenido::Vacio, false},
        {"Contabilidad.mdb", Contenido::Cortado, true},
        {"Contabilidad.mdb", Contenido::Vacio, false},
        {"Contabilidad.mdb", Contenido::Basura, false, true},
    };
    QTemporaryDir copias;
    for (const Caso& caso : casos) {
        const QString nombre = QString::fromLatin1(caso.base);
        SCOPED_TRACE(nombre.toStdString() + (caso.recuperada ? " recuperada" : " sin recuperar"));
        const QString ruta = carpeta.file(nombre);
        const QString apartada = carpeta.file(QString(nombre).replace(QStringLiteral(".mdb"), QStringLiteral(".apartada.mdb")));
        const QString sana = copias.filePath(nombre);
        QFile::remove(sana);
        ASSERT_TRUE(QFile::copy(ruta, sana));
        Estropear(ruta, caso.contenido);
        const QByteArray danado = Leer(ruta);
        pantalla().reset();
        app.den = {};
        ventana.mostrada = 0;
        QStringList llamadas;
        recuperarCopia = [&](App& a) {
            // Every database open, the unusable one on an empty database.
            llamadas << QStringLiteral("%1 %2 %3")
                            .arg(a.den.conLocal.isOpen())
                            .arg(a.den.conContabilidad.isOpen())
                            .arg(int(db::ExamineDatabaseFile(ruta)));
            if (caso.recuperada)
                db::ReplaceDatabaseContents(sana, ruta);
            return caso.recuperada || caso.ausenteEnLaCopia;
        };
        pantalla().queueAnswer(ui::vbYes);
        if (!caso.recuperada)
            pantalla().queueAnswer(ui::vbOK);

        EXPECT_EQ(Arrancar(), caso.recuperada ? ModMain::Resultado::VentanaPrincipal : ModMain::Resultado::SinVentana);

        EXPECT_EQ(llamadas, QStringList{QStringLiteral("1 1 %1").arg(int(db::DatabaseFileProblem::Empty))});
        EXPECT_EQ(ventana.mostrada, caso.recuperada ? 1 : 0);
        if (caso.recuperada) {
            EXPECT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Leer(apartada), danado);
            EXPECT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::None);
        } else {
            EXPECT_EQ(pantalla().lastMessage().text,
                      (caso.ausenteEnLaCopia ? QStringLiteral("¡La copia de seguridad recuperada no contenía los datos "
                                                              "del archivo '%1', que se ha dejado como estaba!")
                                             : QStringLiteral("¡No se ha recuperado ninguna copia de seguridad: el "
                                                              "archivo '%1' se ha dejado como estaba!"))
                              .arg(ruta)
                          + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar. Vuelva a iniciarla para "
                                           "recuperar una copia de seguridad."));
            EXPECT_EQ(Leer(ruta), danado);
            EXPECT_FALSE(QFileInfo::exists(apartada));
        }
        EXPECT_TRUE(terminaciones.isEmpty());

        modMain.reset();
        QFile::remove(apartada);
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(sana, ruta));
    }
}

// A program ended after the file was set aside and before a backup was
// restored (killed while its file dialog was open) leaves an empty
// database of the program under the name: the next start tells it as an
// empty file, says where the data is kept and offers the restore again,
// keeping both files; "No" says again where the data stays.
TEST_F(ArchivoDatosDanadoTest, UnaBaseApartadaSinRecuperarSeOfreceDeNuevo)
{
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    Estropear(ruta, Contenido::Basura);
    const QByteArray danado = Leer(ruta);
    const BaseApartada apartada = BaseApartada::Apartar(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA());
    EXPECT_EQ(apartada.Apartado(), carpeta.file(QStringLiteral("Duzediv.apartada.mdb")));
    EXPECT_EQ(Leer(apartada.Apartado()), danado);
    pantalla().queueAnswers({ui::vbNo, ui::vbOK});

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    const qsizetype n = pantalla().messages().size();
    ASSERT_GE(n, 2);
    EXPECT_EQ(pantalla().messages().at(n - 2).text,
              QStringLiteral("¡El archivo de la base de datos 'Duzediv.mdb' está vacío!\r\n\r\nArchivo: ") + ruta
                  + QStringLiteral("\r\n\r\nPara recuperar una copia de seguridad, la aplicación guardó aparte este "
                                   "archivo y se cerró antes de terminar la recuperación: los datos que tenía están a "
                                   "salvo, sin cambios, en '%1'.\r\n\r\n")
                        .arg(apartada.Apartado())
                  + Oferta("Duzediv.apartada (2).mdb"));
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("No se ha cambiado nada. Los datos que tenía 'Duzediv.mdb' siguen a salvo, sin cambios, en '%1'.")
            .arg(apartada.Apartado())))
        << pantalla().lastMessage().text.toStdString();
    EXPECT_EQ(Leer(apartada.Apartado()), danado);
    EXPECT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::Empty);
}

// The start after such a kill, answered "Sí" and restored: the empty
// database it set aside in turn held nothing, and goes; the damaged file
// set aside before stays as it was.
TEST_F(ArchivoDatosDanadoTest, UnaBaseVaciaApartadaNoQuedaTrasRecuperar)
{
    QTemporaryDir copias;
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QString sana = copias.filePath(QStringLiteral("Duzediv.mdb"));
    ASSERT_TRUE(QFile::copy(ruta, sana));
    Estropear(ruta, Contenido::Basura);
    const QByteArray danado = Leer(ruta);
    const BaseApartada apartada = BaseApartada::Apartar(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA());
    recuperarCopia = [&](App&) {
        db::ReplaceDatabaseContents(sana, ruta);
        return true;
    };
    pantalla().queueAnswer(ui::vbYes);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    EXPECT_EQ(Leer(apartada.Apartado()), danado);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*apartada*")}),
              QStringList{QStringLiteral("Duzediv.apartada.mdb")});
}

// A file set aside, then a loading that ends for another database: the file
// goes back under its name and the user is told so before the start ends.
TEST_F(ArchivoDatosDanadoTest, UnaCargaQueTerminaDevuelveElArchivoYLoDice)
{
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    Estropear(ruta, Contenido::Basura);
    const QByteArray danado = Leer(ruta);
    Estropear(carpeta.file(QStringLiteral("Contabilidad.mdb")), Contenido::Ajena);
    pantalla().queueAnswers({ui::vbYes, ui::vbOK, ui::vbOK});

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    ASSERT_EQ(pantalla().messages().size(), 3) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡No se ha recuperado ninguna copia de seguridad: el archivo '%1' se ha dejado como "
                             "estaba!\r\n\r\nLa aplicación no podrá continuar.")
                  .arg(ruta));
    EXPECT_EQ(Leer(ruta), danado);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*apartada*"), QStringLiteral("*-journal")}), QStringList());
}

// A restore killed while it wrote the backup into the empty database left
// that database's journal under the name: the file that goes back must not
// get it. It is undone into the empty database first.
TEST_F(ArchivoDatosDanadoTest, UnDiarioDeLaBaseVaciaNoPasaAlArchivoDevuelto)
{
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    Estropear(ruta, Contenido::Basura);
    const QByteArray danado = Leer(ruta);
    const BaseApartada apartada = BaseApartada::Apartar(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA());
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            testsupport::muerte_al_escribir::Instalar();
            db::Connection vacia;
            vacia.Open(db::ConnectionString::forFile(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
            testsupport::muerte_al_escribir::ArmarAlConfirmar(vacia.handle(), 3);
            db::Transaction t(vacia);
            vacia.Execute(QStringLiteral("CREATE TABLE Copia (Texto TEXT)"));
            for (int n = 0; n < 500; ++n)
                vacia.Exec(QStringLiteral("INSERT INTO Copia (Texto) VALUES (?)"), {QString(300, QLatin1Char('x'))});
            t.Commit();
        },
        60);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    ASSERT_TRUE(QFile::exists(db::JournalOf(ruta)));

    EXPECT_TRUE(apartada.Devolver());

    EXPECT_EQ(Leer(ruta), danado);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*apartada*"), QStringLiteral("*-journal")}), QStringList());
}

namespace {

// A page of `tabla` (its root: the only page of a one-row table) written
// over with garbage, the file closed: the opening's look, which reads the
// first page and the schema, finds nothing.
void DanarTabla(const QString& ruta, const QString& tabla, const QString& password)
{
    qint64 raiz = 0;
    qint64 pagina = 0;
    {
        db::Connection con;
        con.Open(db::ConnectionString::forFile(ruta, password));
        raiz = con.Query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tabla}).value(0).toInt64();
        pagina = con.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
    }
    ASSERT_GT(raiz, 1);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((raiz - 1) * pagina));
    f.write(QByteArray(int(pagina), char(0x5A)));
}

} // namespace

// A table the start reads holds the damage, or the upgrade's backup copy
// meets it: the start offers the restore, as for a file the opening finds
// damaged, in one message; "No" ends with
// nothing written anywhere, "Sí" sets the file aside, restores a backup in
// its place and goes on to the main window. Never the error of "Sub Main()".
TEST_F(ArchivoDatosDanadoTest, UnaTablaDanadaQueLeeElArranqueOfreceLaRecuperacion)
{
    struct Caso {
        const char* base;
        const char* tabla;
        QString password;
        // A version the upgrade takes on from: its backup copy meets the
        // damage (a table the start itself never reads).
        const char* version = nullptr;
        // The edition whose path takes that version on (the parish upgrade
        // has no step in every edition).
        long edicion = PVAPI::cCAplicacion::EdicionDeLaCompilacion;
    };
    const Caso casos[] = {
        {"Duzediv.mdb", "Informacion", PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()},
        {"Contabilidad.mdb", "Informacion", PasswordContabilidad()},
        {"Contabilidad.mdb", "Cuenta", PasswordContabilidad(), "1.0.1"},
        {"Duzediv.mdb", "Defuncion", PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA(), "2.1.2",
         PVAPI::cCAplicacion::APP_PARVANTA_GENERAL},
    };
    QTemporaryDir copias;
    for (const Caso& caso : casos) {
        for (const bool recuperar : {false, true}) {
            const QString nombre = QString::fromLatin1(caso.base);
            SCOPED_TRACE(nombre.toStdString() + " " + caso.tabla + (recuperar ? " Sí" : " No"));
            const QString ruta = carpeta.file(nombre);
            const QString sana = copias.filePath(nombre);
            QFile::remove(sana);
            ASSERT_TRUE(QFile::copy(ruta, sana));
            db::DamagedDatabases::ForgetAll();
            if (caso.version) {
                db::Connection con;
                con.Open(db::ConnectionString::forFile(ruta, caso.password));
                con.Exec(QStringLiteral("UPDATE Informacion SET Version = ?"), {QString::fromLatin1(caso.version)});
            }
            DanarTabla(ruta, QString::fromLatin1(caso.tabla), caso.password);
            const QMap<QString, QByteArray> antes = Huellas();
            const QByteArray danado = Leer(ruta);
            pantalla().reset();
            app.den = {};
            ventana.mostrada = 0;
            edicion = caso.edicion;
            int restauraciones = 0;
            recuperarCopia = [&](App&) {
                ++restauraciones;
                db::ReplaceDatabaseContents(sana, ruta);
                return true;
            };
            pantalla().queueAnswer(recuperar ? ui::vbYes : ui::vbNo);

            EXPECT_EQ(Arrancar(), recuperar ? ModMain::Resultado::VentanaPrincipal : ModMain::Resultado::SinVentana);

            ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(pantalla().messages().first().text,
                      QStringLiteral("¡El archivo de la base de datos '%1' está dañado!\r\n\r\nArchivo: %2\r\n\r\nUna "
                                     "parte del archivo no se puede leer.\r\n\r\n")
                              .arg(nombre, ruta)
                          + Oferta(QString(nombre).replace(QStringLiteral(".mdb"), QStringLiteral(".apartada.mdb")).toUtf8().constData()));
            EXPECT_TRUE(terminaciones.isEmpty());
            EXPECT_EQ(restauraciones, recuperar ? 1 : 0);
            EXPECT_EQ(ventana.mostrada, recuperar ? 1 : 0);
            // The upgrade's copy that met the damage leaves nothing, not
            // even the version's folder it was to go in.
            const QDir copiasBD(carpeta.file(QStringLiteral("CopiasBD")));
            for (const QString& version : copiasBD.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                EXPECT_FALSE(QDir(copiasBD.filePath(version)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                    << version.toStdString();
            if (recuperar) {
                const QString apartada = carpeta.file(QString(nombre).replace(QStringLiteral(".mdb"), QStringLiteral(".apartada.mdb")));
                EXPECT_EQ(Leer(apartada), danado);
                QFile::remove(apartada);
            } else {
                EXPECT_EQ(Huellas(), antes);
            }
            modMain.reset();
            app.den = {};
            QFile::remove(ruta);
            ASSERT_TRUE(QFile::copy(sana, ruta));
        }
    }
    db::DamagedDatabases::ForgetAll();
}

// Damage another workstation found (its record beside the file) is this
// start's too once a check of the file agrees: the start reads what it can
// and goes on, the file counts as damaged (no write reaches it; the main
// window's notice, told at once, offers the restore), and the start itself
// writes nothing there. A record left for a sound file put in its place by
// hand is stale and goes.
TEST_F(ArchivoDatosDanadoTest, ElDanoQueEncontroOtroPuestoLoSabeElArranque)
{
    // A start before: what a first start writes (edition, add-in flags) is
    // in place, as on a workstation in use.
    ASSERT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
    modMain.reset();
    app.den = {};
    for (const char* nombre : {"Duzediv.mdb", "Contabilidad.mdb"}) {
        SCOPED_TRACE(nombre);
        const QString ruta = carpeta.file(QString::fromLatin1(nombre));
        const QString clave = db::DamagedDatabases::Key(ruta);
        const QString sana = ruta + QStringLiteral(".sana");
        ASSERT_TRUE(QFile::copy(ruta, sana));
        // A table the start does not read.
        testsupport::DanarRaizDeTabla(ruta, QString::fromLatin1(QByteArray(nombre) == "Duzediv.mdb" ? "Deduccion" : "Documento"));
        db::DamagedDatabases::FoundIn(ruta);
        db::DamagedDatabases::ForgetAll();
        const QByteArray antes = Huella(ruta);
        pantalla().reset();
        app.den = {};
        ventana.mostrada = 0;

        EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

        EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(db::DamagedDatabases::Contains(clave));
        EXPECT_FALSE(db::DamagedDatabases::RecordedBy(clave).isEmpty());
        EXPECT_EQ(Huella(ruta), antes);
        modMain.reset();
        app.den = {};

        // Replaced by hand with a sound copy: another file, nothing to tell.
        db::DamagedDatabases::ForgetAll();
        ASSERT_TRUE(QFile::remove(ruta));
        ASSERT_TRUE(QFile::rename(sana, ruta));
        EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
        EXPECT_FALSE(db::DamagedDatabases::Contains(clave));
        EXPECT_FALSE(QFile::exists(db::DamagedDatabases::RecordPath(clave)));
        modMain.reset();
        app.den = {};
    }
    db::DamagedDatabases::ForgetAll();
}

// Another workstation runs the program on the data folder: the damaged file
// it may have open is not renamed aside under it. The start says why and
// ends with every file as it was. A report database whose header is garbage
// cannot be made again under the other workstation either: it holds no
// data, so this start goes on to the main window with a new report file of
// its own, saying so in one message, the damaged file untouched; once the
// other workstation has closed, the next start makes it again.
TEST_F(ArchivoDatosDanadoTest, UnArchivoAbiertoEnOtroEquipoNoSeApartaNiSeRenombra)
{
    LocksHelperProcess otroEquipo;
    ASSERT_EQ(otroEquipo.send(QStringLiteral("iniciar ") + carpeta.path() + QLatin1Char('/')), QStringLiteral("ok"));
    const QString ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QByteArray sano = Leer(ruta);
    Estropear(ruta, Contenido::Basura);
    const QMap<QString, QByteArray> antes = Huellas();
    pantalla().queueAnswers({ui::vbYes, ui::vbOK});

    EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);

    EXPECT_EQ(pantalla().lastMessage().text,
              BaseApartada::TextoNoApartado(ruta, BaseApartada::TextoAbiertoEnOtroEquipo(ruta)));
    EXPECT_EQ(Huellas(), antes);
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*apartada*")}), QStringList());
    EXPECT_EQ(ventana.mostrada, 0);

    modMain.reset();
    app.den = {};
    Escribir(ruta, sano);
    const QString informes = carpeta.file(QStringLiteral("Informes.mdb"));
    {
        QByteArray roto = Leer(informes);
        roto.replace(0, 100, QByteArray(100, '\x5A'));
        Escribir(informes, roto);
    }
    const QByteArray danado = Leer(informes);
    pantalla().reset();
    pantalla().queueAnswer(ui::vbOK);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        ArchivosSinDatos::TextoPropio(informes, QString()).section(QStringLiteral("Descripción:"), 0, 0)))
        << pantalla().lastMessage().text.toStdString();
    EXPECT_TRUE(pantalla().lastMessage().text.contains(QStringLiteral("trabajará con un archivo nuevo propio")));
    EXPECT_EQ(ventana.mostrada, 1);
    EXPECT_EQ(Leer(informes), danado);
    // This workstation's report connection has the work tables, in a file
    // of its own beside the damaged one.
    const QString propio = app.den.conInformes.Property(QStringLiteral("Data Source"));
    EXPECT_NE(db::DamagedDatabases::Key(propio), db::DamagedDatabases::Key(informes));
    EXPECT_EQ(QFileInfo(propio).absolutePath(), QFileInfo(informes).absolutePath());
    EXPECT_GT(app.den.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Recibos'"))
                  .value(0)
                  .toInt64(),
              0);
    modMain.reset();
    app.den = {};

    EXPECT_TRUE(otroEquipo.quit());
    pantalla().reset();
    pantalla().queueAnswer(ui::vbOK);
    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
    EXPECT_EQ(pantalla().messageTexts(), QStringList{ArchivosSinDatos::TextoReconstruido(informes)});
    EXPECT_EQ(db::DamagedDatabases::Key(app.den.conInformes.Property(QStringLiteral("Data Source"))),
              db::DamagedDatabases::Key(informes));
}

// A workstation killed while it worked with a report file of its own leaves
// it beside the shared one: the next start removes it, on this computer by
// its process, for another computer when no workstation of that computer
// and process is at work on the folder; a running program's stays.
TEST_F(ArchivoDatosDanadoTest, ElArchivoPropioDeUnPuestoTerminadoSeQuitaAlIniciar)
{
    LocksHelperProcess otroPuesto;
    ASSERT_EQ(otroPuesto.send(QStringLiteral("iniciar ") + carpeta.path() + QLatin1Char('/')), QStringLiteral("ok"));
    const QString informes = carpeta.file(QStringLiteral("Informes.mdb"));
    const auto propio = [&](const QString& dueno) {
        return carpeta.file(QStringLiteral(".Informes.mdb.tmp0123abcd.") + dueno);
    };
    const qint64 muerto = testsupport::PidTerminado();
    ASSERT_GT(muerto, 0);
    struct Caso {
        QString archivo;
        bool seQuita;
    };
    const Caso casos[] = {
        {propio(db::TemporaryFile::OwnerTag(muerto)), true},
        {propio(db::TemporaryFile::OwnerTag(muerto)) + QStringLiteral("-journal"), true},
        {propio(QStringLiteral("%1@otroequipo").arg(muerto)), true},
        {propio(db::TemporaryFile::OwnerTag(QCoreApplication::applicationPid())), false},
        {carpeta.file(QStringLiteral(".Duzediv.mdb.tmp0123abcd.%1@otroequipo").arg(muerto)), false},
    };
    for (const Caso& caso : casos)
        Escribir(caso.archivo, QByteArray("informes propios"));
    const QByteArray compartido = Leer(informes);

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    for (const Caso& caso : casos)
        EXPECT_EQ(QFile::exists(caso.archivo), !caso.seQuita) << caso.archivo.toStdString();
    EXPECT_EQ(Leer(informes), compartido);
    EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(otroPuesto.quit());
}
