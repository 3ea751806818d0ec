// Backup and restore through the service: a backup brought back undoes the
// changes made since; every bad archive, another workstation and a full
// disk are refused with their message and leave the databases' bytes as
// they were; an older database is upgraded on its way back.

#include "EntornoMantenimiento.h"

#include "CarpetaPrueba.h"

#include "BasesDatosPrograma.h"
#include "maintenance/ArchivoCopia.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"
#include "platform/db/TemporaryFile.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "schema/Estructura.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "support/Huella.h"
#include "support/OtroGrupo.h"
#include "support/PidTerminado.h"
#include "support/TestEnvironment.h"
#include "support/Umask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::scriptedUi;

qint64 Municipios(db::Connection& con)
{
    return con.Execute(QStringLiteral("SELECT Count(*) FROM Municipio")).value(0).toInt64();
}

QByteArray Leer(const QString& ruta)
{
    return testsupport::Contenido(ruta);
}

void Escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Working files, journals and extraction folders left in a folder.
QStringList Restos(const QString& carpeta)
{
    QStringList restos;
    for (const QString& n : QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (n.startsWith(QLatin1Char('.')) || n.endsWith(QLatin1String("-journal")))
            restos << n;
    return restos;
}

TEST(CopiaSeguridad, RestaurarDevuelveLosDatosDeLaCopia)
{
    EntornoMantenimiento e;
    e.accesoReal = true;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Antes', 0)"));
    const qint64 antes = Municipios(e.conLocal);

    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(archivo));
    ASSERT_TRUE(QFile::exists(archivo));
    {
        compression::ZlibTool z;
        LectorArchivoCopia lector(archivo, z);
        const ManifiestoCopia& m = lector.Manifiesto();
        QStringList roles;
        for (const FicheroCopia& f : m.ficheros)
            roles << f.rol;
        EXPECT_EQ(roles, (QStringList{rol::Parroquia, rol::Contabilidad, rol::Informes, rol::Imagenes}));
        EXPECT_EQ(m.Buscar(rol::Parroquia)->version, VERSION_DUZEDIV);
        EXPECT_EQ(m.Buscar(rol::Contabilidad)->version, VERSION_CONTABILIDAD);
        EXPECT_EQ(m.Buscar(rol::Parroquia)->nombre, QStringLiteral("Duzediv.mdb"));
        EXPECT_EQ(m.usuario, QStringLiteral("Administrador"));
    }

    e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Después', 0)"));
    e.conLocal.Execute(QStringLiteral("DELETE FROM Municipio WHERE Nombre = 'Antes'"));

    // The window reads the restored data before the success is told: what
    // it shows behind the message is what the message speaks of.
    QList<qint64> leidosAlRecargar;
    qsizetype mensajesAlRecargar = -1;
    e.recargar = [&] {
        leidosAlRecargar << Municipios(e.conLocal);
        mensajesAlRecargar = scriptedUi().messages().size();
    };
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(leidosAlRecargar, QList<qint64>{antes});
    EXPECT_EQ(mensajesAlRecargar, scriptedUi().messages().size() - 1) << "reloaded after the question, before the news";
    // The question names the data as the user knows it.
    const QString pregunta = scriptedUi().messages().at(scriptedUi().messages().size() - 2).text;
    EXPECT_TRUE(pregunta.startsWith(QStringLiteral("¿Desea recuperar la copia de seguridad"))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("datos de la parroquia"))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("datos de contabilidad"))) << pregunta.toStdString();
    EXPECT_FALSE(pregunta.contains(QStringLiteral("DUZEDIV"))) << pregunta.toStdString();
    ASSERT_TRUE(e.conLocal.isOpen());
    ASSERT_TRUE(e.conContabilidad.isOpen());
    EXPECT_EQ(Municipios(e.conLocal), antes);
    EXPECT_EQ(e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Después'")).value(0).toInt64(), 0);
    EXPECT_EQ(Restos(e.carpeta.path()), QStringList());
    EXPECT_EQ(Restos(e.fuera.path()), QStringList());
}

// The archive and the copies a restore works on hold the parish's data:
// with the databases kept from other users, the umask letting everything
// through to them would hand the data over all the same.
TEST(CopiaSeguridad, LoQueGuardaLosDatosNoEsMasAbiertoQueLaBase)
{
    for (const mode_t modo : {mode_t(0600), mode_t(0640)}) {
        SCOPED_TRACE(modo);
        EntornoMantenimiento e;
        const testsupport::Umask umask(022);
        for (const QString& nombre : {QStringLiteral("Duzediv.mdb"), QStringLiteral("Contabilidad.mdb"),
                                      QStringLiteral("Informes.mdb"), QStringLiteral("Imagenes.img")})
            ASSERT_EQ(::chmod(QFile::encodeName(e.carpeta.file(nombre)).constData(), modo), 0);
        os::SetDataFileReference(e.carpeta.file(QStringLiteral("Duzediv.mdb")));

        const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
        scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(archivo);
        EXPECT_EQ(testsupport::AtributosDe(archivo).modo, modo);

        // The images written into the live files and the previous data kept
        // aside meanwhile.
        QList<mode_t> modos;
        e.sustituir = [&modos](const QString& imagen, const QString& viva, const std::function<void(double)>& progreso) {
            modos << testsupport::AtributosDe(imagen).modo
                  << testsupport::AtributosDe(imagen + QStringLiteral(".anterior")).modo;
            db::ReplaceDatabaseContents(imagen, viva, progreso);
        };
        scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
        EXPECT_TRUE(e.Restaurar(archivo));
        EXPECT_EQ(modos, QList<mode_t>(4, modo));
        EXPECT_EQ(testsupport::AtributosDe(e.carpeta.file(QStringLiteral("Duzediv.mdb"))).modo, modo);
    }
}

TEST(CopiaSeguridad, SinElComplementoDeContabilidadSoloVuelveLaParroquia)
{
    EntornoMantenimiento e;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Después', 0)"));
    const QByteArray contabilidad = e.Huella(QStringLiteral("Contabilidad.mdb"));

    e.contabilidad = false;
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_TRUE(scriptedUi().messages().at(1).text.contains(QStringLiteral("(datos de la parroquia)")));
    EXPECT_EQ(e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Después'")).value(0).toInt64(), 0);
    EXPECT_EQ(e.Huella(QStringLiteral("Contabilidad.mdb")), contabilidad);
}

struct CasoMalo {
    const char* nombre;
    // Makes the bad archive from a good one.
    std::function<QByteArray(const QByteArray&)> estropear;
    bool pregunta; // refused only after the user confirmed
    const char* mensaje;
};

class ArchivoMaloTest : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(ArchivoMaloTest, SeRechazaYLosDatosNoCambian)
{
    const CasoMalo& caso = GetParam();
    EntornoMantenimiento e;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    // Two archives whose frame is sound are made from a database changed for
    // the copy and put back afterwards.
    const QByteArray nombre(caso.nombre);
    const QString clave = Descripcion(BaseDatosPrograma::Duzediv).password;
    if (nombre == "versión de la base más moderna")
        e.conLocal.Execute(QStringLiteral("UPDATE Informacion SET Version = '9.9.9'"));
    if (nombre == "otra contraseña")
        db::SetDatabasePassword(e.conLocal, QStringLiteral("Otra clave"));
    // A sound SQLite file this program did not make (another application
    // id), its CRC right.
    const auto idAplicacion = [&e](const char* sql) {
        ASSERT_EQ(sqlite3_exec(e.conLocal.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    if (nombre == "base de otro programa")
        idAplicacion("PRAGMA application_id=0");
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    if (nombre == "base de otro programa")
        idAplicacion("PRAGMA application_id=1313878576");
    if (nombre == "versión de la base más moderna")
        e.conLocal.Execute(QStringLiteral("UPDATE Informacion SET Version = '%1'").arg(VERSION_DUZEDIV));
    if (nombre == "otra contraseña")
        db::SetDatabasePassword(e.conLocal, clave);
    Escribir(archivo, caso.estropear(Leer(archivo)));
    const QList<QByteArray> huellas = e.HuellasDatos();

    if (caso.pregunta)
        scriptedUi().queueAnswer(ui::vbYes);
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_FALSE(e.Restaurar(archivo));

    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.mensaje))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Los datos actuales no se han modificado."))) << texto.toStdString();
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    EXPECT_EQ(e.HuellasDatos(), huellas);
    EXPECT_TRUE(e.conLocal.isOpen());
    EXPECT_EQ(Restos(e.carpeta.path()), QStringList());
}

QByteArray CambiarByte(const QByteArray& a, qsizetype posicion)
{
    QByteArray b = a;
    b[posicion] = char(b.at(posicion) ^ 0x01);
    return b;
}

const CasoMalo kArchivosMalos[] = {
    {"cortado", [](const QByteArray& a) { return a.left(a.size() * 2 / 3); }, false, "está incompleta"},
    {"un byte cambiado en los datos", [](const QByteArray& a) { return CambiarByte(a, 3000); }, true, "está dañada"},
    {"un byte cambiado en el índice", [](const QByteArray& a) { return CambiarByte(a, a.size() - 200); }, false,
     "está dañada: su índice"},
    {"de un programa más moderno",
     [](const QByteArray& a) {
         QByteArray b = a;
         qToLittleEndian<quint32>(quint32(kFormatoArchivoCopia + 1), b.data() + 16);
         return b;
     },
     false, "versión más moderna del programa"},
    {"no es una copia", [](const QByteArray&) { return QByteArray("[oledb]\r\nProvider=Microsoft.Jet.OLEDB.4.0\r\n"); },
     false, "no es una copia de seguridad de este programa"},
    {"versión de la base más moderna", [](const QByteArray& a) { return a; }, true, "versión 9.9.9, más moderna"},
    {"otra contraseña", [](const QByteArray& a) { return a; }, true, "no se puede abrir con la contraseña"},
    {"base de otro programa", [](const QByteArray& a) { return a; }, true, "no es una base de datos de este programa"},
};

INSTANTIATE_TEST_SUITE_P(CopiaSeguridad, ArchivoMaloTest, ::testing::ValuesIn(kArchivosMalos));

TEST(CopiaSeguridad, OtroPuestoConectadoImpideRestaurar)
{
    EntornoMantenimiento e;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
    const QList<QByteArray> huellas = e.HuellasDatos();
    e.OtroPuestoConectado();

    scriptedUi().reset();
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_FALSE(e.Restaurar(archivo));

    // Told first, before the user chooses a file or answers anything.
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("¡Para realizar esta operación necesita acceso exclusivo a la base de datos! La "
                                         "base de datos es utilizada en estos momentos por otros usuarios. Inténtelo "
                                         "más tarde.\n\nLos datos actuales no se han modificado.")});
    EXPECT_EQ(e.dialogos->existentesPedidos, 0);
    // The entry lock comes before the test, and both go at the end.
    EXPECT_EQ(*e.llamadasAcceso, (QStringList{QStringLiteral("Inicializar"), QStringLiteral("BloqueoEntrada"),
                                              QStringLiteral("AccesoExclusivo"), QStringLiteral("Liberar")}));
    EXPECT_EQ(e.HuellasDatos(), huellas);
}

TEST(CopiaSeguridad, DiscoLlenoDuranteLaCopia)
{
    EntornoMantenimiento e;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    Escribir(archivo, QByteArray("copia anterior"));
    const QList<QByteArray> huellas = e.HuellasDatos();
    qint64 escritos = 0;
    e.escribir = [&escritos](int fd, const void* datos, size_t bytes) -> ssize_t {
        if (escritos > 20000) {
            errno = ENOSPC;
            return -1;
        }
        escritos += qint64(bytes);
        return ::write(fd, datos, bytes);
    };

    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);

    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("No queda espacio en el disco")));
    EXPECT_EQ(Leer(archivo), QByteArray("copia anterior"));
    EXPECT_EQ(Restos(e.fuera.path()), QStringList());
    EXPECT_EQ(e.HuellasDatos(), huellas);
}

// A database whose structure is damaged is not put in an archive: the
// snapshot's check, which runs while the snapshot is compressed, refuses
// the backup before the archive takes its name. The damage it found is the
// live file's: nothing writes to it from then on, and while the notice of
// the damage (which offers the restore) is still to come, that notice is
// the one message.
TEST(CopiaSeguridad, UnaBaseDanadaNoSeCopia)
{
    class Oyente : public db::DamageListener {
    public:
        void DatabaseDamaged(const QString& file) override { archivos << file; }
        QStringList archivos;
    };
    // A table's root page, or the first page SQLite reads (then nothing of
    // the file can be read, not even to copy it).
    for (const bool cabecera : {false, true})
    for (const bool conOyente : {false, true}) {
        SCOPED_TRACE(std::string(conOyente ? "con aviso pendiente" : "sin aviso") + (cabecera ? ", cabecera" : ""));
        db::DamagedDatabases::ForgetAll();
        Oyente oyente;
        if (conOyente)
            db::DamagedDatabases::SetListener(&oyente);
        EntornoMantenimiento e;
        const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
        Escribir(archivo, QByteArray("copia anterior"));
        const QString contabilidad = e.carpeta.file(QStringLiteral("Contabilidad.mdb"));
        const qint64 pagina = e.conContabilidad.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
        const qint64 raiz = e.conContabilidad
                                .Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' "
                                                        "AND rootpage > 1 ORDER BY rootpage LIMIT 1"))
                                .value(0)
                                .toInt64();
        QByteArray datos = Leer(contabilidad);
        if (cabecera) {
            datos.replace(0, qsizetype(pagina), QByteArray(qsizetype(pagina), char(0x5A)));
        } else {
            // The root page's count of cells, far past what the page can hold.
            datos[qsizetype((raiz - 1) * pagina + 3)] = char(0x7F);
            datos[qsizetype((raiz - 1) * pagina + 4)] = char(0xFF);
        }
        Escribir(contabilidad, datos);
        const qsizetype mensajes = scriptedUi().messages().size();

        if (!conOyente)
            scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(archivo);

        if (conOyente) {
            EXPECT_EQ(scriptedUi().messages().size(), mensajes);
            EXPECT_EQ(oyente.archivos, QStringList{db::DamagedDatabases::Key(contabilidad)});
        } else {
            EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("No se ha podido realizar la copia")))
                << qPrintable(scriptedUi().lastMessage().text);
        }
        EXPECT_EQ(Leer(archivo), QByteArray("copia anterior"));
        EXPECT_EQ(Restos(e.fuera.path()), QStringList());
        EXPECT_TRUE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(contabilidad)));
        // Recorded for every workstation, also when nothing could be read.
        EXPECT_TRUE(QFile::exists(db::DamagedDatabases::RecordPath(db::DamagedDatabases::Key(contabilidad))));
        if (conOyente) {
            EXPECT_EQ(db::DamagedDatabases::TakeNoticeText(),
                      QStringLiteral("\r\n\r\nNo se ha guardado ninguna copia de seguridad."));
        }
        const QByteArray antes = Leer(contabilidad);
        try {
            e.conContabilidad.Execute(QStringLiteral("DELETE FROM Informacion"));
            ADD_FAILURE() << "written";
        } catch (const vb::VbError& error) {
            EXPECT_EQ(error.number(), db::err::NotRecognizedFormat);
        }
        EXPECT_EQ(Leer(contabilidad), antes);
        db::DamagedDatabases::RemoveListener(&oyente);
    }
    db::DamagedDatabases::ForgetAll();
}

// The pictures file and the report database hold no parish data and the
// program makes them anew: damaged, the backup holds everything else, its
// one message names the file and says it was made again (written into the
// live file), and the next backup holds it again. A first page SQLite
// cannot write into is left to the notice of the damage.
TEST(CopiaSeguridad, UnArchivoSinDatosDanadoNoImpideCopiarLosDatosYSeRehace)
{
    struct Caso {
        const char* archivo;
        const char* rol;
        bool cabecera; // the first page written over, not one in the middle
    };
    const Caso casos[] = {
        {"Imagenes.img", "imagenes", false},
        {"Informes.mdb", "informes", false},
        {"Informes.mdb", "informes", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.archivo) + (caso.cabecera ? " cabecera" : ""));
        db::DamagedDatabases::ForgetAll();
        EntornoMantenimiento e;
        const QString ruta = e.carpeta.file(QString::fromLatin1(caso.archivo));
        QByteArray datos = Leer(ruta);
        const qint64 pagina = qFromBigEndian<quint16>(datos.constData() + 16);
        const qint64 paginas = datos.size() / pagina;
        ASSERT_GE(paginas, 3);
        datos.replace(qsizetype(caso.cabecera ? 0 : paginas / 2 * pagina), qsizetype(pagina),
                      QByteArray(qsizetype(pagina), char(0x5A)));
        Escribir(ruta, datos);
        const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));

        scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(archivo);

        const QString texto = scriptedUi().lastMessage().text;
        EXPECT_EQ(texto, QStringLiteral("La copia de seguridad se ha guardado en '%1'.\n\n¡El archivo '%2' está dañado "
                                        "y no se ha incluido en la copia! No contiene datos de la parroquia, sólo %3. %4")
                             .arg(archivo, ruta,
                                  QString::fromLatin1(caso.rol) == rol::Imagenes ? QStringLiteral("las imágenes de la aplicación")
                                                            : QStringLiteral("la forma de las tablas de los informes"),
                                  caso.cabecera ? QStringLiteral("Se volverá a crear en cuanto sea posible.")
                                                : QStringLiteral("Se ha vuelto a crear.")));
        const auto roles = [&] {
            compression::ZlibTool z;
            LectorArchivoCopia lector(archivo, z);
            QStringList r;
            for (const FicheroCopia& f : lector.Manifiesto().ficheros)
                r << f.rol;
            return r;
        };
        QStringList esperados{rol::Parroquia, rol::Contabilidad, rol::Informes, rol::Imagenes};
        esperados.removeOne(QString::fromLatin1(caso.rol));
        EXPECT_EQ(roles(), esperados);
        EXPECT_EQ(Restos(e.fuera.path()), QStringList());
        if (!caso.cabecera) {
            EXPECT_EQ(db::QuickCheckProblem(ruta), QString());
            EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(archivo);
            EXPECT_EQ(scriptedUi().lastMessage().text,
                      QStringLiteral("La copia de seguridad se ha guardado en '%1'.").arg(archivo));
            EXPECT_EQ(roles(), (QStringList{rol::Parroquia, rol::Contabilidad, rol::Informes, rol::Imagenes}));
        }
    }
    db::DamagedDatabases::ForgetAll();
}

// What the system says when the archive cannot be written reaches the user
// in Spanish, whatever the language of the C library.
TEST(CopiaSeguridad, ElMotivoDeUnFalloDeEscrituraSeDiceEnEspanol)
{
    struct Caso {
        int error;
        QString descripcion;
    };
    const Caso casos[] = {{EROFS, QStringLiteral("El sistema de archivos es de sólo lectura.")},
                          {EACCES, QStringLiteral("Permiso denegado.")},
                          {EIO, QStringLiteral("El disco ha dado un error de lectura o escritura.")},
                          {EOWNERDEAD, QStringLiteral("El sistema ha respondido con el error %1.").arg(EOWNERDEAD)}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.error);
        EntornoMantenimiento e;
        e.escribir = [&caso](int, const void*, size_t) -> ssize_t {
            errno = caso.error;
            return -1;
        };
        scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(e.fuera.filePath(QStringLiteral("copia.copiabd")));

        const QString texto = scriptedUi().lastMessage().text;
        EXPECT_TRUE(texto.contains(QStringLiteral("\nDescripción: ") + caso.descripcion
                                   + QStringLiteral("\n\nNo se ha guardado ninguna copia.")))
            << texto.toStdString();
    }
}

// A backup killed while writing leaves its hidden temporaries (the archive
// and a snapshot) where it writes: "CopiasBD" by default, or the folder the
// user chose. The next start clears "CopiasBD"; the next backup clears both.
// A running program's temporaries stay.
TEST(CopiaSeguridad, LoQueDejaUnaCopiaInterrumpidaSeVaAlIniciarYAlCopiar)
{
    EntornoMantenimiento e;
    const QString copias = e.carpeta.file(QStringLiteral("CopiasBD"));
    ASSERT_TRUE(QDir().mkpath(copias));
    const auto plantar = [](const QString& carpeta, qint64 pid) {
        QStringList nombres;
        for (const char* nombre : {".Copia de seguridad 2026-01-10 10.00.copiabd.tmp0123abcd.",
                                   ".Copia de seguridad 2026-01-10 10.00.copiabd.tmp89abcdef."}) {
            nombres << QString::fromUtf8(nombre) + db::TemporaryFile::OwnerTag(pid);
            Escribir(QDir(carpeta).filePath(nombres.last()), QByteArray("a medias"));
        }
        return nombres;
    };
    plantar(copias, testsupport::PidTerminado());
    plantar(e.fuera.path(), testsupport::PidTerminado());
    const QStringList vivos = plantar(e.fuera.path(), QCoreApplication::applicationPid());

    LimpiarTemporalesAbandonados(e.conLocal);
    EXPECT_EQ(Restos(copias), QStringList());
    EXPECT_EQ(Restos(e.fuera.path()).size(), 4) << "the start knows no folder the user chose";

    plantar(copias, testsupport::PidTerminado());
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(e.fuera.filePath(QStringLiteral("copia.copiabd")));
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral("La copia de seguridad se ha guardado")));
    EXPECT_EQ(Restos(copias), QStringList());
    EXPECT_EQ(Restos(e.fuera.path()), vivos);
}

TEST(CopiaSeguridad, LaCopiaNoSeGuardaSobreUnaBaseDeDatos)
{
    EntornoMantenimiento e;
    const QList<QByteArray> huellas = e.HuellasDatos();
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(e.carpeta.file(QStringLiteral("Contabilidad.mdb")));
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("que es una de las bases de datos")));
    EXPECT_EQ(e.HuellasDatos(), huellas);
}

TEST(CopiaSeguridad, CancelarLaEleccionDelArchivoNoHaceNada)
{
    EntornoMantenimiento e;
    const QList<QByteArray> huellas = e.HuellasDatos();
    e.RealizarCopia(QString());
    EXPECT_FALSE(e.Restaurar(QString()));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    EXPECT_EQ(e.HuellasDatos(), huellas);
    // The first proposal is a dated archive in the program's backup folder.
    ASSERT_EQ(e.dialogos->sugeridos.size(), 1);
    EXPECT_TRUE(e.dialogos->sugeridos.first().startsWith(e.carpeta.path() + QStringLiteral("/CopiasBD/Copia de seguridad ")));
    EXPECT_TRUE(e.dialogos->sugeridos.first().endsWith(QStringLiteral(".copiabd")));
}

TEST(CopiaSeguridad, UnaCopiaAntiguaSeActualizaAlRestaurarla)
{
    QTemporaryDir fuera;
    const QString archivo = fuera.filePath(QStringLiteral("antigua.copiabd"));
    qint64 personas = 0;
    {
        // A parish database of an older program, backed up by this one.
        CarpetaPrueba antigua;
        antigua.CrearParroquia(QStringLiteral("2.0.0"));
        db::Connection con = antigua.AbrirParroquia();
        db::SetDatabasePassword(con, Descripcion(BaseDatosPrograma::Duzediv).password);
        personas = con.Execute(QStringLiteral("SELECT Count(*) FROM Padron")).value(0).toInt64();
        PVAPI::cDuzediv servicio;
        OpcionesMantenimiento opciones;
        auto dialogos = std::make_shared<DialogosRespondidos>();
        dialogos->archivoNuevo = archivo;
        opciones.dialogos = dialogos;
        cMantenimientoBD mantenimiento(servicio, opciones);
        ColeccionConexiones col;
        auto c = std::make_shared<cConexion>();
        c->IDConexion = conexion::Parroquia;
        c->ConexionBD = &con;
        col.Add(c, QStringLiteral("1"));
        FicherosDatos ficheros;
        ficheros.parroquia = antigua.Ruta(QStringLiteral("Duzediv.mdb"));
        PVAPI::cInfoConfiguracion info;
        std::shared_ptr<compression::ZlibTool> z;
        scriptedUi().queueAnswer(ui::vbOK);
        mantenimiento.RealizarCopiaSeg(col, ficheros, z, info);
        ASSERT_TRUE(QFile::exists(archivo));
    }
    ASSERT_GT(personas, 0);

    EntornoMantenimiento e(PVAPI::cCAplicacion::APP_PARVANTA_VALDENA);
    const QString copias = os::JoinPath(os::AppPath(), QStringLiteral("CopiasBD"));
    const QString deAntes = os::JoinPath(copias, QStringLiteral("V200/Duzediv.mdb"));
    ASSERT_TRUE(QDir().mkpath(os::FolderOf(deAntes)));
    Escribir(deAntes, QByteArray("la parroquia antes de su actualización"));
    // The upgrade reports its steps' progress through the service; the
    // answers are the confirmation and the final message.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(e.conLocal.Execute(QStringLiteral("SELECT Version FROM Informacion")).value(0).toString(), VERSION_DUZEDIV);
    EXPECT_EQ(e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Padron")).value(0).toInt64(), personas);
    // The archive is the copy of the older version: the upgrade of its
    // image makes no copies in the program's folder of copies (no folder of
    // a version, empty or not), and the copy an upgrade of the live data
    // kept there stays as it was.
    EXPECT_EQ(QDir(copias).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("V200")});
    EXPECT_EQ(Leer(deAntes), QByteArray("la parroquia antes de su actualización"));
}

TEST(CopiaSeguridad, UnaCopiaAntiguaSinRutaDeActualizacionSeRechaza)
{
    // The build's own edition has no upgrade path: an older archive cannot
    // be brought to the current version and is refused unchanged.
    EntornoMantenimiento e;
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    e.conLocal.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.1.2'"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    e.conLocal.Execute(QStringLiteral("UPDATE Informacion SET Version = '%1'").arg(VERSION_DUZEDIV));
    const QList<QByteArray> huellas = e.HuellasDatos();

    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_FALSE(e.Restaurar(archivo));
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("no ha podido actualizarla")));
    EXPECT_EQ(e.HuellasDatos(), huellas);
}

} // namespace
