// A restore of the two databases ended by SIGKILL, in a process of its own,
// at each point between its writes: while the record is written, after the
// first database, after the second, and at each step of its clean-up. Until
// it is settled, its working folder (with the previous data) is no leftover
// that a start removes; settling it, as the next start or the next restore
// does, leaves both databases restored or both as they were, and says which.
// Who settles it is decided by the unit's lock alone: not by the process
// number or the computer its folder names, not by where the program folder
// now lies; two settling at once never both write.

#include "EntornoMantenimiento.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/TemporaryFile.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "support/CerrojoAjeno.h"
#include "support/MuerteAlEscribir.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testsupport::CerrojoAjeno;
using testsupport::scriptedUi;

const QString kTerminada = QStringLiteral("Se ha terminado ahora: todas las bases de datos (datos de contabilidad, datos "
                                          "de la parroquia) tienen los datos de la copia de seguridad.");
const QString kDevuelta = QStringLiteral("se han vuelto a poner los datos anteriores: todas las bases de datos (datos de "
                                         "contabilidad, datos de la parroquia) tienen los datos que tenían antes de la "
                                         "recuperación.");
const QString kSinCambios = QStringLiteral("el programa se cerró antes de sustituir ningún dato.\n\nLas bases de datos "
                                           "conservan sus datos anteriores.");

class RecuperacionInterrumpida : public ::testing::Test {
protected:
    void SetUp() override
    {
        archivo = e.CopiaConCambiosDespues();
    }

    // Runs the restore in another process that kills itself at `punto`
    // (with `falla`, the second database cannot be written); true when it
    // ended so.
    bool RecuperarHasta(const char* punto, bool falla = false)
    {
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumentos = {archivo, QString::fromLatin1(punto)};
        if (falla)
            argumentos << QStringLiteral("falla");
        proceso.start(QStringLiteral(DUZ_RESTORE_PROBE), argumentos);
        return proceso.waitForFinished(120000) && proceso.exitStatus() == QProcess::CrashExit;
    }

    // "previa", "restaurada" or "mezclada": what the two databases hold.
    QString Datos() { return DatosDe(e.conLocal, e.conContabilidad); }

    // The same for the databases of another program folder.
    static QString DatosEn(const QString& carpeta)
    {
        const auto abrir = [&carpeta](BaseDatosPrograma base) {
            db::Connection con;
            con.Open(CadenaConexionConPassword(RutaEnCarpeta(carpeta, Descripcion(base).archivo),
                                               Descripcion(base).password));
            return con;
        };
        db::Connection local = abrir(BaseDatosPrograma::Duzediv);
        db::Connection contabilidad = abrir(BaseDatosPrograma::Contabilidad);
        return DatosDe(local, contabilidad);
    }

    static QString DatosDe(db::Connection& local, db::Connection& contabilidad)
    {
        const qint64 marcas = contabilidad.Execute(QStringLiteral("SELECT Count(*) FROM Marca")).value(0).toInt64();
        const qint64 nuevos =
            local.Execute(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Nuevo'")).value(0).toInt64();
        if (marcas == 1 && nuevos == 1)
            return QStringLiteral("previa");
        if (marcas == 0 && nuevos == 0)
            return QStringLiteral("restaurada");
        return QStringLiteral("mezclada");
    }

    QStringList Carpetas() const { return CarpetasEn(e.carpeta.path()); }
    static QStringList CarpetasEn(const QString& carpeta)
    {
        return QDir(carpeta).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden);
    }
    QString Carpeta() const { return QDir(e.carpeta.path()).filePath(Carpetas().value(0)); }

    // The unit was settled: the user is told `texto`, the databases hold
    // `datos`, and no working folder is left.
    void ComprobarSaldada(const PVAPI::SaldoRecuperaciones& saldo, const QString& texto, const QString& datos)
    {
        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(texto)) << saldo.texto.toStdString();
        EXPECT_EQ(Datos(), datos);
        EXPECT_EQ(Carpetas(), QStringList());
    }

    // What the next start does, with another workstation working or not.
    PVAPI::SaldoRecuperaciones Iniciar(bool otroPuesto = false)
    {
        AccesoGrabado acceso(e.llamadasAcceso, !otroPuesto);
        return PVAPI::SaldarRecuperacionesAlIniciar(e.carpeta.file(QStringLiteral("Duzediv.mdb")), e.conLocal, acceso);
    }

    // Gives the unit's folder the name of another owner ("<pid>@<host>"), as
    // a reboot (another process with the number) or another workstation
    // would leave it.
    void Renombrar(const QString& dueno)
    {
        const QString nuevo = QDir(e.carpeta.path()).filePath(QStringLiteral(".restauracion.tmp0123abcd.") + dueno);
        ASSERT_TRUE(QDir().rename(Carpeta(), nuevo));
    }

    EntornoMantenimiento e;
    QString archivo;
};

// Copies a folder whole, hidden files and working folders too.
bool CopiarCarpeta(const QString& origen, const QString& destino)
{
    QDirIterator it(origen, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString copia = QDir(destino).filePath(QDir(origen).relativeFilePath(f.filePath()));
        if (f.isDir() ? !QDir().mkpath(copia) : !QFile::copy(f.filePath(), copia))
            return false;
    }
    return true;
}

struct CasoInterrupcion {
    const char* punto;
    const char* antes; // what the databases hold once the program has ended
    bool registrada;   // the record was written: the folder stays until settled
};

const CasoInterrupcion kInterrupciones[] = {
    {"registro", "previa", false},
    {"base1", "mezclada", true},
    {"base2", "restaurada", true},
};

TEST_F(RecuperacionInterrumpida, LaSiguienteSaldaLaRecuperacionYDiceComo)
{
    for (const CasoInterrupcion& caso : kInterrupciones) {
        SCOPED_TRACE(caso.punto);
        ASSERT_EQ(Datos(), QStringLiteral("previa"));
        ASSERT_TRUE(RecuperarHasta(caso.punto));
        ASSERT_EQ(Carpetas().size(), 1);
        EXPECT_EQ(Datos(), QString::fromLatin1(caso.antes));
        if (caso.registrada) {
            // What a start removes as leftovers of ended programs.
            LimpiarTemporalesAbandonados(e.conLocal);
            ASSERT_EQ(Carpetas().size(), 1) << "the previous data is kept until the restore is settled";
            for (const char* anterior : {"Duzediv.mdb.anterior", "Contabilidad.mdb.anterior"})
                EXPECT_TRUE(QFile::exists(QDir(Carpeta()).filePath(QString::fromLatin1(anterior))));
        }

        const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path());
        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(caso.registrada ? kTerminada : kSinCambios)) << saldo.texto.toStdString();
        EXPECT_EQ(Datos(), caso.registrada ? QStringLiteral("restaurada") : QStringLiteral("previa"));
        EXPECT_EQ(Carpetas(), QStringList());
        EXPECT_EQ(PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path()).texto, QString());

        // Back to the data before the restore, for the next case.
        if (Datos() == QStringLiteral("restaurada")) {
            e.conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
            e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
        }
    }
}

// Killed while SQLite writes a database's new data into its live file (the
// first, second, middle and last write): the next start finds
// each live file sound once SQLite has undone the write cut short, asks
// nothing about it, and settling the restore finishes it.
TEST_F(RecuperacionInterrumpida, MuertaMientrasEscribeUnaBaseSeDeshaceYSeTermina)
{
    namespace muerte = testsupport::muerte_al_escribir;
    const QString vivas[] = {e.carpeta.file(QStringLiteral("Duzediv.mdb")),
                             e.carpeta.file(QStringLiteral("Contabilidad.mdb"))};
    const auto volverALaPrevia = [this] {
        e.conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
        e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
    };
    QProcess cuenta;
    cuenta.start(QStringLiteral(DUZ_RESTORE_PROBE), {archivo, QStringLiteral("escritura:0")});
    ASSERT_TRUE(cuenta.waitForFinished(120000));
    const int total = QString::fromLatin1(cuenta.readAllStandardOutput()).section(u' ', 1).toInt();
    ASSERT_GT(total, 2);
    ASSERT_EQ(Datos(), QStringLiteral("restaurada"));
    volverALaPrevia();
    for (const int punto : muerte::Puntos(total)) {
        SCOPED_TRACE(punto);
        ASSERT_TRUE(RecuperarHasta(QStringLiteral("escritura:%1").arg(punto).toLatin1().constData()));
        EXPECT_TRUE(QFile::exists(db::JournalOf(vivas[0])) || QFile::exists(db::JournalOf(vivas[1])));
        for (const QString& viva : vivas) {
            EXPECT_EQ(db::ExamineDatabaseFile(viva), db::DatabaseFileProblem::None) << viva.toStdString();
            EXPECT_FALSE(QFile::exists(db::JournalOf(viva))) << viva.toStdString();
        }
        ComprobarSaldada(PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path()), kTerminada,
                         QStringLiteral("restaurada"));
        volverALaPrevia();
    }
}

// An image that is no longer there (a damaged disk, a hand that removed it):
// the restore cannot be finished, so every database gets its previous data
// back, and the user is told so.
TEST_F(RecuperacionInterrumpida, SinLaImagenSeVuelvenAPonerLosDatosAnteriores)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    ASSERT_EQ(Datos(), QStringLiteral("mezclada"));
    ASSERT_TRUE(QFile::remove(QDir(Carpeta()).filePath(QStringLiteral("Duzediv.mdb"))));

    const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path());

    ComprobarSaldada(saldo, kDevuelta, QStringLiteral("previa"));
}

// When neither the images nor the previous data can be written, nothing is
// removed: the folder and its record wait for the next start, which is told
// not to go on.
TEST_F(RecuperacionInterrumpida, LoQueNoSePuedeSaldarSeConservaYSeDice)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    const QString carpeta = Carpeta();
    for (const char* nombre : {"Duzediv.mdb", "Duzediv.mdb.anterior"})
        ASSERT_TRUE(QFile::remove(QDir(carpeta).filePath(QString::fromLatin1(nombre))));

    const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path());

    EXPECT_FALSE(saldo.resuelto);
    EXPECT_TRUE(saldo.texto.contains(QStringLiteral("no se ha podido terminar ni deshacer")));
    EXPECT_TRUE(saldo.texto.contains(carpeta)) << saldo.texto.toStdString();
    EXPECT_EQ(Datos(), QStringLiteral("mezclada"));
    EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(db::TemporaryFolder::PendingRecord())));
}

// The next restore settles an interrupted one first, tells the user, then
// does its own work.
TEST_F(RecuperacionInterrumpida, LaSiguienteRecuperacionLaSaldaAntes)
{
    ASSERT_TRUE(RecuperarHasta("base1"));

    scriptedUi().reset();
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));

    const QStringList mensajes = scriptedUi().messageTexts();
    ASSERT_EQ(mensajes.size(), 3);
    EXPECT_TRUE(mensajes.at(1).contains(kTerminada)) << mensajes.at(1).toStdString();
    EXPECT_EQ(mensajes.at(2), QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(Datos(), QStringLiteral("restaurada"));
    EXPECT_EQ(Carpetas(), QStringList());
}

// A power cut: the number of the process that was restoring now belongs to
// another, living process (here this one). Its lock is free, so the unit is
// dead: the next start settles it.
TEST_F(RecuperacionInterrumpida, UnNumeroDeProcesoReutilizadoNoLaOculta)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    Renombrar(db::TemporaryFile::OwnerTag(QCoreApplication::applicationPid()));
    ASSERT_EQ(Datos(), QStringLiteral("mezclada"));

    LimpiarTemporalesAbandonados(e.conLocal);
    ASSERT_EQ(Carpetas().size(), 1);
    const PVAPI::SaldoRecuperaciones saldo = Iniciar();

    ComprobarSaldada(saldo, kTerminada, QStringLiteral("restaurada"));
}

// A restore killed on another workstation: a start here settles it once it
// has the data to itself; while another workstation works, it settles
// nothing and says which restore, from which computer, and that the others
// must close.
TEST_F(RecuperacionInterrumpida, LaDeOtroEquipoSeSaldaCuandoNadieMasTrabaja)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    Renombrar(QStringLiteral("4242@OTROEQUIPO"));
    const QString registro = QDir(Carpeta()).filePath(db::TemporaryFolder::PendingRecord());
    {
        QFile f(registro);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        raiz.insert(QStringLiteral("equipo"), QStringLiteral("Despacho parroquial"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(raiz).toJson());
    }

    PVAPI::SaldoRecuperaciones saldo = Iniciar(true);
    EXPECT_FALSE(saldo.resuelto);
    EXPECT_TRUE(saldo.texto.contains(QStringLiteral("¡La recuperación de la copia de seguridad '%1' en el equipo "
                                                    "'Despacho parroquial' no llegó a terminar!")
                                         .arg(archivo)))
        << saldo.texto.toStdString();
    EXPECT_TRUE(saldo.texto.contains(QStringLiteral("el programa tiene que estar cerrado en los demás equipos")));
    EXPECT_EQ(Datos(), QStringLiteral("mezclada"));
    EXPECT_EQ(Carpetas().size(), 1);
    EXPECT_EQ(*e.llamadasAcceso, (QStringList{QStringLiteral("Inicializar"), QStringLiteral("BloqueoEntrada"),
                                              QStringLiteral("AccesoExclusivo"), QStringLiteral("Liberar")}));

    saldo = Iniciar();
    ComprobarSaldada(saldo, kTerminada, QStringLiteral("restaurada"));
}

// The program folder copied after the crash, as an office keeps a copy: the
// copy's unit settles the copy's databases, never the original's. A working
// folder moved away from its databases is refused with nothing written.
TEST_F(RecuperacionInterrumpida, UnaCarpetaCopiadaSaldaSusPropiasBases)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    QTemporaryDir copia;
    ASSERT_TRUE(CopiarCarpeta(e.carpeta.path(), copia.path()));

    PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(copia.path());
    EXPECT_TRUE(saldo.resuelto);
    EXPECT_TRUE(saldo.texto.contains(kTerminada)) << saldo.texto.toStdString();
    EXPECT_EQ(DatosEn(copia.path()), QStringLiteral("restaurada"));
    EXPECT_EQ(CarpetasEn(copia.path()), QStringList());
    EXPECT_EQ(Datos(), QStringLiteral("mezclada")) << "the original's databases are the original's to settle";

    QTemporaryDir lejos;
    const QString unidad = Carpeta();
    const QString movida = QDir(lejos.path()).filePath(QFileInfo(unidad).fileName());
    ASSERT_TRUE(QDir().rename(unidad, movida));
    saldo = PVAPI::SaldarRecuperacionesInterrumpidas(lejos.path());
    EXPECT_FALSE(saldo.resuelto);
    EXPECT_TRUE(saldo.texto.contains(QStringLiteral("no está junto a las bases de datos que sustituía")))
        << saldo.texto.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(movida).filePath(db::TemporaryFolder::PendingRecord())));
    ASSERT_TRUE(QDir().rename(movida, unidad));

    saldo = Iniciar();
    EXPECT_TRUE(saldo.texto.contains(kTerminada)) << saldo.texto.toStdString();
    EXPECT_EQ(Datos(), QStringLiteral("restaurada"));
}

// While another process holds the unit's lock (settling it, or restoring),
// a start settles nothing and says who is restoring what. Two processes
// released together to settle one unit: one writes and says so; the other
// finds nothing left, or says that the other is at it; never both.
TEST_F(RecuperacionInterrumpida, DosALaVezNuncaLaSaldanJuntas)
{
    ASSERT_TRUE(RecuperarHasta("base1"));
    {
        CerrojoAjeno otro(Carpeta());
        ASSERT_TRUE(otro.tomado);
        const PVAPI::SaldoRecuperaciones saldo = Iniciar();
        EXPECT_FALSE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.startsWith(QStringLiteral("¡Otro programa está recuperando la copia de seguridad "
                                                          "'%1' en el equipo '")
                                               .arg(archivo)))
            << saldo.texto.toStdString();
        EXPECT_EQ(Datos(), QStringLiteral("mezclada"));
        EXPECT_EQ(Carpetas().size(), 1);
    }

    QProcess procesos[2];
    for (QProcess& p : procesos) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(DUZ_RESTORE_PROBE), {QStringLiteral("--saldar")});
        ASSERT_TRUE(p.waitForStarted());
    }
    for (QProcess& p : procesos) {
        p.write("\n");
        p.closeWriteChannel();
    }
    int terminadas = 0;
    for (QProcess& p : procesos) {
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        SCOPED_TRACE(salida.toStdString());
        if (salida.contains(kTerminada)) {
            ++terminadas;
            EXPECT_TRUE(salida.startsWith(QStringLiteral("resuelto\n")));
        } else if (!salida.startsWith(QStringLiteral("resuelto\n"))) {
            EXPECT_TRUE(salida.startsWith(QStringLiteral("sin resolver\n¡Otro programa está recuperando")));
        } else {
            EXPECT_EQ(salida, QStringLiteral("resuelto\n"));
        }
    }
    EXPECT_EQ(terminadas, 1);
    EXPECT_EQ(Datos(), QStringLiteral("restaurada"));
    EXPECT_EQ(Carpetas(), QStringList());
}

// The clean-up of a restore killed at each of its steps: before its unit is
// marked finished, once marked, once emptied; after a success and after a
// failure whose first database got its data back. What the next start says
// is what the databases hold.
TEST_F(RecuperacionInterrumpida, UnaLimpiezaInterrumpidaSeDiceComoQuedo)
{
    const QString bases = QStringLiteral("todas las bases de datos (datos de contabilidad, datos de la parroquia) ");
    const QString recuperada = QStringLiteral("La recuperación de la copia de seguridad '%1' había terminado, pero el "
                                              "programa se cerró antes de retirar su carpeta de trabajo: ")
                                   .arg(archivo)
                               + bases + QStringLiteral("tienen los datos de la copia de seguridad.");
    const QString deshecha = QStringLiteral("La recuperación de la copia de seguridad '%1' se había deshecho, pero el "
                                            "programa se cerró antes de retirar su carpeta de trabajo: ")
                                 .arg(archivo)
                             + bases + QStringLiteral("conservan los datos que tenían antes de la recuperación.");
    struct Caso {
        const char* punto;
        bool falla;
        const char* despues;
        QString texto;
    };
    const Caso casos[] = {
        {"base2", false, "restaurada", kTerminada},   {"marcada", false, "restaurada", recuperada},
        {"vaciada", false, "restaurada", recuperada}, {"devueltas", true, "restaurada", kTerminada},
        {"marcada", true, "previa", deshecha},        {"vaciada", true, "previa", deshecha},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.punto) + (caso.falla ? " tras el fallo" : ""));
        ASSERT_EQ(Datos(), QStringLiteral("previa"));
        ASSERT_TRUE(RecuperarHasta(caso.punto, caso.falla));
        ASSERT_EQ(Carpetas().size(), 1);
        EXPECT_EQ(Datos(), QString::fromLatin1(caso.falla ? "previa" : "restaurada"));

        const PVAPI::SaldoRecuperaciones saldo = Iniciar();

        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(caso.texto)) << saldo.texto.toStdString();
        EXPECT_EQ(Datos(), QString::fromLatin1(caso.despues));
        EXPECT_EQ(Carpetas(), QStringList());
        EXPECT_EQ(Iniciar().texto, QString());

        if (Datos() == QStringLiteral("restaurada")) {
            e.conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
            e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
        }
    }
}

} // namespace
