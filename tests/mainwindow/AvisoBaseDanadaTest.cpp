// A parish database with a page of garbage in the middle: the start's look
// finds nothing (its first page and schema are sound), the window's load
// meets the damage. One message names the file and offers the restore; the
// failures on the way are part of it; nothing is written into the file.

#include "mainwindow/AvisoBaseDanada.h"
#include "mainwindow/VentanaPrueba.h"

#include "DialogosRespondidos.h"
#include "maintenance/IServicioMantenimiento.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/addins/ContabilidadPassword.h"
#include "platform/db/ConnectionString.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/RunHandler.h"
#include "platform/vb/ErrObject.h"
#include "schema/ArchivosSinDatos.h"
#include "support/ErrorNumber.h"
#include "support/Huella.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include "support/PaginaDanada.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ErrorNumberOf;
using testsupport::Huella;
using testsupport::scriptedUi;

// The restore as the test states it: it writes a sound copy into the live
// file, or is cancelled.
class ServicioRecuperacion : public IServicioMantenimiento {
public:
    void RealizarCopiaSeg(ColeccionConexiones&, const FicherosDatos&, std::shared_ptr<compression::ZlibTool>&,
                          PVAPI::cInfoConfiguracion&) override
    {
    }
    bool RestaurarCopiaSeg(ColeccionConexiones& col, std::shared_ptr<compression::ZlibTool>&,
                           PVAPI::cInfoConfiguracion&, const std::function<void()>& recargar) override
    {
        ++restauraciones;
        for (const auto& descriptor : col)
            if (descriptor->Danada)
                danadas << descriptor->IDConexion;
        if (sana.isEmpty())
            return false;
        // As the service does: the connections closed, the image written,
        // the connections open again.
        db::Connection& parroquia = *col.Item(QStringLiteral("1"))->ConexionBD;
        const QString cadena = parroquia.ConnectionString();
        parroquia.Close();
        db::ReplaceDatabaseContents(sana, viva);
        parroquia.Open(cadena);
        recargar();
        return true;
    }
    void CompactarRepararBD(ColeccionConexiones&, PVAPI::cInfoConfiguracion&) override {}
    void CambiarMunicipios(db::Connection&) override {}

    QString sana; // empty: the user cancels
    QString viva;
    int restauraciones = 0;
    // The databases each restore was made for.
    QList<qint16> danadas;
};

class AvisoBaseDanadaTest : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        db::DamagedDatabases::ForgetAll();
        ruta = carpeta.file(QStringLiteral("Duzediv.mdb"));
        ASSERT_TRUE(QFile::copy(ruta, copias.filePath(QStringLiteral("Duzediv.mdb"))));
        // The node table's first page, well inside the file, written over.
        const qint64 raiz =
            den.conLocal.Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Nodo'")).value(0).toInt64();
        const qint64 pagina = den.conLocal.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
        ASSERT_GT(raiz, 2);
        den.conLocal.Close();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((raiz - 1) * pagina));
        f.write(QByteArray(int(pagina), char(0x5A)));
        f.close();
        paginaDanada = {(raiz - 1) * pagina, pagina};
        ASSERT_EQ(db::ExamineDatabaseFile(ruta), db::DatabaseFileProblem::None);
        den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
        danado = Huella(ruta);
        servicio->viva = ruta;
        mantenimiento = servicio;
        // The program's own reporter, whose boxes the user would see.
        informador.RegistrarComoInformador();
    }
    void TearDown() override
    {
        VentanaPrueba::TearDown();
        db::DamagedDatabases::ForgetAll();
    }

    // The window loaded and the turn of its event loop that follows.
    void CargarYDejarPasar()
    {
        Cargada();
        QCoreApplication::processEvents();
    }

    QString Pregunta() const
    {
        return QStringLiteral("¡El archivo de la base de datos 'Duzediv.mdb' está dañado!\r\n\r\nArchivo: %1\r\n\r\nUna "
                              "parte del archivo no se puede leer. Para no estropearlo más, no se guardará en él "
                              "ningún cambio.\r\n\r\n¿Desea recuperar ahora una copia de seguridad de la base de "
                              "datos? El archivo actual se guardará aparte, sin cambios, como "
                              "'Duzediv.apartada.mdb'.\r\n\r\nSi responde \"No\", podrá seguir consultando lo que se "
                              "pueda leer, pero no guardar cambios en esa base de datos.")
            .arg(ruta);
    }

    // The bytes of the page written over in a file.
    QByteArray Pagina(const QString& archivo) const
    {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(paginaDanada.first))
            return {};
        return f.read(paginaDanada.second);
    }

    void RecuperarDesdeElAviso(bool cabecera);

    // The parish file sound again (the copy made before the damage), and
    // nothing known damaged.
    void ParroquiaSana()
    {
        ventana.reset();
        den.conLocal.Close();
        db::ReplaceDatabaseContents(copias.filePath(QStringLiteral("Duzediv.mdb")), ruta);
        db::DamagedDatabases::ForgetAll();
        den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    }

    // The window loaded with nothing to tell, then the report database's
    // first page written over with garbage; its path.
    QString CargadaConInformesIlegible()
    {
        scriptedUi().reset();
        CargarYDejarPasar();
        EXPECT_TRUE(scriptedUi().messages().isEmpty()) << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();
        const QString informes = carpeta.file(QStringLiteral("Informes.mdb"));
        QFile f(informes);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(4096, char(0x5A)));
        return informes;
    }

    QTemporaryDir copias;
    QString ruta;
    QByteArray danado;
    QPair<qint64, qint64> paginaDanada;
    std::shared_ptr<ServicioRecuperacion> servicio = std::make_shared<ServicioRecuperacion>();
    PVAPI::cDuzediv informador{QStringLiteral("Norvia Parvanta 2000")};
};

TEST_F(AvisoBaseDanadaTest, UnMensajeYNadaSeEscribeEnElArchivo)
{
    scriptedUi().queueAnswer(ui::vbNo);

    CargarYDejarPasar();

    ASSERT_EQ(scriptedUi().messageTexts(), QStringList{Pregunta()});
    EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbYesNo);
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    EXPECT_EQ(servicio->restauraciones, 0);

    // Writing afterwards is refused with the damage's own words, shown as
    // a warning; the file keeps every byte.
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_EQ(ErrorNumberOf([&] {
                  den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)"));
              }),
              db::err::NotRecognizedFormat);
    vb::Err().Set(db::err::NotRecognizedFormat, QStringLiteral("¡El archivo de datos está dañado!"));
    informador.VerError(QStringLiteral("p"), QStringLiteral("m"), QStringLiteral("x"));
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡El archivo de datos está dañado!"));
    // Closing the program tells the damage no more: nothing is saved in it.
    const qsizetype dichos = scriptedUi().messages().size();
    ventana.reset();
    EXPECT_EQ(scriptedUi().messages().size(), dichos) << scriptedUi().lastMessage().text.toStdString();
    den.conLocal.Close();
    EXPECT_EQ(Huella(ruta), danado);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Duzediv.apartada.mdb"))));
}

// Damage told and answered "No"; then a sound copy put in the file's place
// by hand (a new file renamed over it): this program's handle still reads
// the damaged file, so a write is refused saying that the file was replaced
// and that the program must be opened again, and closing the program tells
// nothing more.
TEST_F(AvisoBaseDanadaTest, UnArchivoSustituidoAManoNoSeVuelveADecirAlCerrar)
{
    scriptedUi().queueAnswer(ui::vbNo);
    CargarYDejarPasar();
    ASSERT_EQ(scriptedUi().messageTexts(), QStringList{Pregunta()});
    const QString nueva = ruta + QStringLiteral(".nueva");
    ASSERT_TRUE(QFile::copy(copias.filePath(QStringLiteral("Duzediv.mdb")), nueva));
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QFile::rename(nueva, ruta));

    const testsupport::Failure fallo = testsupport::FailureOf([&] {
        den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)"));
    });
    EXPECT_EQ(fallo.number, db::err::NotRecognizedFormat);
    EXPECT_TRUE(fallo.description.contains(QStringLiteral("ha sido sustituido por otro"))) << fallo.description.toStdString();
    QCoreApplication::processEvents();
    const qsizetype dichos = scriptedUi().messages().size();
    ventana.reset();
    EXPECT_EQ(scriptedUi().messages().size(), dichos) << scriptedUi().lastMessage().text.toStdString();
    EXPECT_EQ(db::FileIntegrityProblem(ruta), QString());
    den.conLocal.Close();
}

// "Sí": the restore runs, made for the damaged file alone; a restore
// cancelled leaves the file as it was (the restore itself sets the file
// aside once confirmed: LaRecuperacionDesdeElAviso...).
TEST_F(AvisoBaseDanadaTest, SiRecuperaSoloElArchivoDanado)
{
    for (const bool recupera : {false, true}) {
        SCOPED_TRACE(recupera);
        scriptedUi().reset();
        db::DamagedDatabases::ForgetAll();
        servicio->sana = recupera ? copias.filePath(QStringLiteral("Duzediv.mdb")) : QString();
        scriptedUi().queueAnswer(ui::vbYes);

        CargarYDejarPasar();

        EXPECT_EQ(scriptedUi().messageTexts(), QStringList{Pregunta()})
            << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(servicio->restauraciones, recupera ? 2 : 1);
        // The restore is made for the damaged parish file alone.
        EXPECT_EQ(servicio->danadas.last(), conexion::Parroquia);
        EXPECT_EQ(servicio->danadas.size(), servicio->restauraciones);
        if (recupera)
            EXPECT_EQ(db::FileIntegrityProblem(ruta), QString());
        else
            EXPECT_EQ(Huella(ruta), danado);
    }
}

// A record dialog open when its save meets the damage: the notice waits for
// the dialog, but the refused save says why at the refusal, on the first
// click and on the next, with the damage's own words; nothing is written.
TEST_F(AvisoBaseDanadaTest, UnGuardadoRechazadoEnUnDialogoDiceElPorque)
{
    ventana.reset();
    den.conLocal.Close();
    den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    // A listener whose notice is still to come, as the window's is.
    class Pendiente : public db::DamageListener {
    public:
        void DatabaseDamaged(const QString&) override {}
    } pendiente;
    db::DamagedDatabases::SetListener(&pendiente);
    QDialog dialogo;
    dialogo.setModal(true);
    dialogo.show();
    ASSERT_TRUE(QApplication::activeModalWidget());
    const QString texto = QStringLiteral("¡El archivo de datos '%1' está dañado!").arg(ruta);

    for (const char* clic : {"la lectura que encuentra el daño", "la escritura rechazada"}) {
        SCOPED_TRACE(clic);
        scriptedUi().reset();
        scriptedUi().queueAnswer(ui::vbOK);
        ui::RunHandler("cmdAceptar_Click()", "frmRegistro", "x", [&] {
            den.conLocal.Execute(QStringLiteral("SELECT * FROM Nodo"));
            den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)"));
        });
        ASSERT_EQ(scriptedUi().messages().size(), 1);
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(texto)) << scriptedUi().lastMessage().text.toStdString();
        EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    }
    EXPECT_TRUE(db::DamagedDatabases::NoticePending());
    dialogo.close();
    db::DamagedDatabases::RemoveListener(&pendiente);
    den.conLocal.Close();
    EXPECT_EQ(Huella(ruta), danado);
}

// The notice's "Sí" with the program's own restore: the damaged parish file
// is the only one brought back (the accounting file keeps what it has), set
// aside unchanged first, the user reads the notice, the question and the
// outcome (and, when nothing of the file can be read, that the numbers
// handed out are not known) and no other damage box on the way, the
// window's connection reads and writes the restored file, and closing the
// program afterwards tells nothing more. `cabecera`: the file's first page
// garbage too, while the program runs.
void AvisoBaseDanadaTest::RecuperarDesdeElAviso(bool cabecera)
{
    // A backup of both databases, the parish one sound, made before the
    // damage.
    const QString archivo = copias.filePath(QStringLiteral("copia.copiabd"));
    OpcionesMantenimiento opciones;
    opciones.dialogos = ArchivoElegido(archivo);
    {
        const QString contabilidad = copias.filePath(QStringLiteral("Contabilidad.mdb"));
        ASSERT_TRUE(QFile::copy(carpeta.file(QStringLiteral("Contabilidad.mdb")), contabilidad));
        db::Connection sana;
        sana.Open(db::ConnectionString::forFile(copias.filePath(QStringLiteral("Duzediv.mdb")),
                                                PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
        db::Connection cuentas;
        cuentas.Open(db::ConnectionString::forFile(contabilidad, PasswordContabilidad()));
        ColeccionConexiones col;
        for (const auto& [id, con] : {std::pair<qint16, db::Connection*>{conexion::Parroquia, &sana},
                                      std::pair<qint16, db::Connection*>{conexion::Contabilidad, &cuentas}}) {
            auto descriptor = std::make_shared<cConexion>();
            descriptor->IDConexion = id;
            descriptor->ConexionBD = con;
            col.Add(descriptor, QString::number(id));
        }
        std::shared_ptr<compression::ZlibTool> compresor;
        scriptedUi().queueAnswer(ui::vbOK);
        cMantenimientoBD(informador, opciones).RealizarCopiaSeg(col, {}, compresor, info);
        ASSERT_TRUE(QFile::exists(archivo)) << scriptedUi().lastMessage().text.toStdString();
    }
    den.conContabilidad.Execute(QStringLiteral("CREATE TABLE Marca (n INT)"));
    den.conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
    if (cabecera) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(int(paginaDanada.second), char(0x5A)));
        f.close();
        danado = Huella(ruta);
    }
    mantenimiento = std::make_shared<cMantenimientoBD>(informador, opciones);
    scriptedUi().reset();
    // A read of the damaged file that failed while the notice was pending
    // (a node's list) leaves its error current: the load after the restore
    // does not tell it again.
    scriptedUi().queueAnswer(ui::vbYes, [] {
        vb::Err().Set(db::err::NotRecognizedFormat, QStringLiteral("¡El archivo de datos está dañado!"));
    });
    scriptedUi().queueAnswer(ui::vbYes);
    if (cabecera)
        scriptedUi().queueAnswer(ui::vbYes);
    scriptedUi().queueAnswer(ui::vbOK);

    CargarYDejarPasar();

    const QStringList dichos = scriptedUi().messageTexts();
    ASSERT_EQ(dichos.size(), cabecera ? 4 : 3) << dichos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dichos[0], Pregunta());
    EXPECT_TRUE(dichos[1].contains(QStringLiteral("Se sustituirán los datos del archivo dañado '%1'").arg(ruta)))
        << dichos[1].toStdString();
    EXPECT_TRUE(dichos[1].contains(QStringLiteral("El archivo dañado 'Duzediv.mdb' se guardará aparte, sin cambios, como "
                                                  "'Duzediv.apartada.mdb'.")))
        << dichos[1].toStdString();
    EXPECT_TRUE(dichos[1].contains(QStringLiteral("no están dañados y se quedan como están"))) << dichos[1].toStdString();
    if (cabecera) {
        EXPECT_TRUE(dichos[2].startsWith(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!")))
            << dichos[2].toStdString();
    }
    const QString apartada = carpeta.file(QStringLiteral("Duzediv.apartada.mdb"));
    EXPECT_EQ(dichos.last(), QStringLiteral("La copia de seguridad se ha recuperado correctamente.\n\nEl archivo dañado "
                                            "'%1' (datos de la parroquia) se ha guardado aparte, sin cambios, como '%2'.")
                                 .arg(ruta, apartada));
    EXPECT_EQ(db::FileIntegrityProblem(ruta), QString());
    // Its pages copied (the garbage page among them), or, unreadable, the
    // file itself set aside.
    if (cabecera)
        EXPECT_EQ(Huella(apartada), danado);
    else
        EXPECT_EQ(Pagina(apartada), QByteArray(int(paginaDanada.second), char(0x5A)));
    EXPECT_EQ(den.conContabilidad.Execute(QStringLiteral("SELECT COUNT(*) FROM Marca")).value(0).toInt64(), 1);
    EXPECT_GT(den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM Nodo")).value(0).toInt64(), 0);
    EXPECT_NO_THROW(den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)")));

    ventana.reset();
    EXPECT_EQ(scriptedUi().messages().size(), dichos.size()) << scriptedUi().lastMessage().text.toStdString();
}

TEST_F(AvisoBaseDanadaTest, LaRecuperacionDesdeElAvisoDevuelveSoloElArchivoDanado)
{
    RecuperarDesdeElAviso(false);
}

TEST_F(AvisoBaseDanadaTest, LaRecuperacionDesdeElAvisoSustituyeUnArchivoIlegible)
{
    RecuperarDesdeElAviso(true);
}

// Another workstation found the damage (its record beside the file): the
// first write of this one (the window's load writes) is refused, and the
// one notice says who found the damage and offers the restore; later
// writes are refused too, and the file keeps every byte.
TEST_F(AvisoBaseDanadaTest, ElDanoQueEncontroOtroPuestoSeDiceAlEscribir)
{
    ventana.reset();
    den.conLocal.Close();
    db::ReplaceDatabaseContents(copias.filePath(QStringLiteral("Duzediv.mdb")), ruta);
    // A table the window's load does not read.
    testsupport::DanarRaizDeTabla(ruta, QStringLiteral("Deduccion"));
    db::DamagedDatabases::FoundIn(ruta);
    db::DamagedDatabases::ForgetAll();
    const QString quien = QStringLiteral("el equipo '%1', el ").arg(QSysInfo::machineHostName());
    den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    const QByteArray sano = Huella(ruta);
    scriptedUi().reset();
    scriptedUi().queueAnswer(ui::vbNo);

    CargarYDejarPasar();
    if (scriptedUi().messages().isEmpty()) {
        // A load that wrote nothing: the first write meets the record.
        EXPECT_EQ(ErrorNumberOf([&] {
                      den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)"));
                  }),
                  db::err::NotRecognizedFormat);
        QCoreApplication::processEvents();
    }

    ASSERT_EQ(scriptedUi().messages().size(), 1) << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();
    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.startsWith(Pregunta().section(QStringLiteral(" ningún cambio."), 0, 0)
                                 + QStringLiteral(" ningún cambio. El daño lo encontró ") + quien))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(Pregunta().section(QStringLiteral(" ningún cambio."), 1)));
    EXPECT_EQ(ErrorNumberOf([&] {
                  den.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Y', 0)"));
              }),
              db::err::NotRecognizedFormat);
    EXPECT_EQ(Huella(ruta), sano);
    ventana.reset();
    den.conLocal.Close();
}

// The report database holds no data: found damaged while the program runs
// (a print reads its layout; here its first page is garbage), it is made
// again in place, the window's connection opened anew on it, and one
// message says so. Nothing is offered, nothing else changes.
TEST_F(AvisoBaseDanadaTest, UnInformesDanadoMientrasSeTrabajaSeRehace)
{
    ParroquiaSana();
    const QString informes = CargadaConInformesIlegible();
    const QByteArray parroquia = Huella(ruta);

    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_EQ(ErrorNumberOf([&] { den.conInformes.Execute(QStringLiteral("SELECT name FROM sqlite_master")); }),
              db::err::NotRecognizedFormat);
    QCoreApplication::processEvents();

    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{ArchivosSinDatos::TextoReconstruido(informes)
                          + QStringLiteral(" Si estaba imprimiendo, vuelva a intentarlo.")});
    ASSERT_TRUE(den.conInformes.isOpen());
    EXPECT_GT(den.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Recibos'"))
                  .value(0)
                  .toInt64(),
              0);
    den.conInformes.Execute(QStringLiteral("DELETE * FROM Recibos"));
    EXPECT_EQ(Huella(ruta), parroquia);
    EXPECT_EQ(servicio->restauraciones, 0);
    ventana.reset();
    den.conLocal.Close();
}

// The window's backup meets a report database whose first page is
// garbage: the archive holds everything else, and the one message the user
// reads says that the file was made again (the window's connection closed
// for it and opened anew) and where the backup went without it; no second
// box says it will be made "en cuanto sea posible".
TEST_F(AvisoBaseDanadaTest, LaCopiaConUnInformesIlegibleLoDiceEnUnSoloMensaje)
{
    ParroquiaSana();
    const QString archivo = copias.filePath(QStringLiteral("copia.copiabd"));
    OpcionesMantenimiento opciones;
    opciones.dialogos = ArchivoElegido(archivo);
    mantenimiento = std::make_shared<cMantenimientoBD>(informador, opciones);
    const QString informes = CargadaConInformesIlegible();

    scriptedUi().queueAnswer(ui::vbOK);
    ventana->Comandos().Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    QCoreApplication::processEvents();

    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{ArchivosSinDatos::TextoReconstruido(informes)
                          + QStringLiteral("\r\n\r\nLa copia de seguridad se ha guardado en '%1', sin incluir "
                                           "'Informes.mdb'.")
                                .arg(archivo)});
    EXPECT_TRUE(QFile::exists(archivo));
    EXPECT_FALSE(db::DamagedDatabases::NoticePending());
    ASSERT_TRUE(den.conInformes.isOpen());
    EXPECT_NO_THROW(den.conInformes.Execute(QStringLiteral("DELETE * FROM Recibos")));
    // The next backup holds it again, and says only where it went.
    scriptedUi().queueAnswer(ui::vbOK);
    ventana->Comandos().Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    QCoreApplication::processEvents();
    EXPECT_EQ(scriptedUi().messageTexts().size(), 2);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("La copia de seguridad se ha guardado en '%1'.").arg(archivo));
    ventana.reset();
    den.conLocal.Close();
}

} // namespace
