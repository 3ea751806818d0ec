// Repair: a database with free pages comes out smaller and sound; a damaged
// one, or another workstation, stops the repair with every file unchanged.
// What a damaged database gets instead, the restore, runs over it; repair
// and restore let other workstations in before their closing message.

#include "EntornoMantenimiento.h"

#include "LocksHelperProcess.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DbErrors.h"
#include "schema/ArchivosSinDatos.h"
#include "support/ErrorNumber.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testsupport::ErrorNumberOf;
using testsupport::scriptedUi;

QString Integridad(db::Connection& con)
{
    return con.Execute(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
}

void LlenarYVaciar(db::Connection& con)
{
    con.Execute(QStringLiteral("CREATE TABLE Relleno (ID INT, Texto NVARCHAR(255))"));
    con.BeginTrans();
    for (int i = 0; i < 3000; ++i)
        con.Exec(QStringLiteral("INSERT INTO Relleno VALUES (?, ?)"), {i, QString(200, QLatin1Char('x'))});
    con.CommitTrans();
}

// A page of the leaves of "Relleno", past its root, written over while the
// parish connection is closed; the connection opened again.
void DanarPaginaDeRelleno(EntornoMantenimiento& e)
{
    const qint64 raiz = e.conLocal.Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Relleno'"))
                            .value(0)
                            .toInt64();
    const qint64 pagina = e.conLocal.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
    e.conLocal.Close();
    {
        QFile f(e.carpeta.file(QStringLiteral("Duzediv.mdb")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((raiz + 3 - 1) * pagina));
        f.write(QByteArray(int(pagina), char(0x5A)));
    }
    e.conLocal.Open();
}

TEST(Reparacion, CompactaLaBaseConPaginasLibresYLaDejaSana)
{
    EntornoMantenimiento e;
    e.accesoReal = true;
    LlenarYVaciar(e.conLocal);
    e.conLocal.Execute(QStringLiteral("DELETE FROM Relleno"));
    const qint64 antes = QFileInfo(e.carpeta.file(QStringLiteral("Duzediv.mdb"))).size();

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();

    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("Las bases de datos se han reparado y compactado correctamente."));
    EXPECT_LT(QFileInfo(e.carpeta.file(QStringLiteral("Duzediv.mdb"))).size(), antes - 500 * 1024);
    for (db::Connection* con : {&e.conLocal, &e.conInformes, &e.conContabilidad}) {
        ASSERT_TRUE(con->isOpen());
        EXPECT_EQ(Integridad(*con), QStringLiteral("ok"));
    }
}

TEST(Reparacion, UnaPaginaDanadaSeDiceYNadaCambia)
{
    EntornoMantenimiento e;
    LlenarYVaciar(e.conLocal);
    DanarPaginaDeRelleno(e);
    const QList<QByteArray> huellas = {e.Huella(QStringLiteral("Duzediv.mdb")), e.Huella(QStringLiteral("Informes.mdb")),
                                       e.Huella(QStringLiteral("Contabilidad.mdb"))};

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();

    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("está dañada y no se puede reparar"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("datos de la parroquia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Recupere una copia de seguridad.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("''"))) << "the damage names its file";
    EXPECT_EQ((QList<QByteArray>{e.Huella(QStringLiteral("Duzediv.mdb")), e.Huella(QStringLiteral("Informes.mdb")),
                                 e.Huella(QStringLiteral("Contabilidad.mdb"))}),
              huellas);
    EXPECT_TRUE(e.conLocal.isOpen());
    // What the check found is damage as a statement finds it: nothing more
    // is written there.
    const QString ruta = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
    EXPECT_TRUE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
    EXPECT_EQ(ErrorNumberOf([&] {
                  e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('X', 0)"));
              }),
              db::err::NotRecognizedFormat);
    EXPECT_EQ(e.Huella(QStringLiteral("Duzediv.mdb")), huellas.first());
    db::DamagedDatabases::ForgetAll();
}

TEST(Reparacion, OtroPuestoConectadoImpideReparar)
{
    EntornoMantenimiento e;
    e.OtroPuestoConectado();
    const QList<QByteArray> huellas = e.HuellasDatos();
    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral("¡Para realizar esta operación necesita acceso exclusivo")));
    EXPECT_TRUE(scriptedUi().lastMessage().text.endsWith(QStringLiteral("Inténtelo más tarde.\n\nLos datos actuales no se han modificado.")));
    EXPECT_EQ(e.HuellasDatos(), huellas);
    EXPECT_EQ(e.llamadasAcceso->last(), QStringLiteral("Liberar"));
}

// The restore offered for a database found damaged in use: it runs over the
// damaged live file (nothing is read from it as tables), the file is sound
// afterwards and takes writes again on the connection opened anew.
TEST(Reparacion, LaRecuperacionSustituyeUnaBaseEncontradaDanadaEnUso)
{
    EntornoMantenimiento e;
    e.accesoReal = true;
    LlenarYVaciar(e.conLocal);
    const QString archivo = e.CopiaConCambiosDespues();
    const QString ruta = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
    DanarPaginaDeRelleno(e);
    EXPECT_EQ(ErrorNumberOf([&] { e.conLocal.Execute(QStringLiteral("SELECT * FROM Relleno")); }),
              db::err::NotRecognizedFormat);
    ASSERT_TRUE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));

    // "No" to bringing back the damaged file only: everything.
    scriptedUi().queueAnswers({ui::vbNo, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));

    // Everything was brought back from the menu while the parish file is
    // damaged: the damaged file and the sound accounting file's data were
    // kept aside first.
    const QString apartada = e.carpeta.file(QStringLiteral("Contabilidad.apartada.mdb"));
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("La copia de seguridad se ha recuperado correctamente.\n\nEl archivo dañado '%1' (datos de "
                             "la parroquia) se ha guardado aparte, sin cambios, como '%2'.\n\nLos datos que tenía '%3' "
                             "(datos de contabilidad) se han guardado aparte, sin cambios, en '%4'.")
                  .arg(ruta, e.carpeta.file(QStringLiteral("Duzediv.apartada.mdb")),
                       e.carpeta.file(QStringLiteral("Contabilidad.mdb")), apartada));
    EXPECT_TRUE(QFile::exists(apartada));
    EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
    EXPECT_EQ(Integridad(e.conLocal), QStringLiteral("ok"));
    e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Tras recuperar', 0)"));
}

// Exclusive access ends with the work, before the closing message: a
// workstation that starts while the message is on screen (another process)
// finds no entry lock, after a repair and after a restore alike.
TEST(Reparacion, OtroPuestoArrancaMientrasSeLeeElMensajeFinal)
{
    for (const bool restaurar : {false, true}) {
        SCOPED_TRACE(restaurar ? "restaurar" : "reparar");
        EntornoMantenimiento e;
        e.accesoReal = true;
        const QString archivo = restaurar ? e.CopiaConCambiosDespues() : QString();
        LocksHelperProcess otroPuesto;
        QStringList respuestas;
        const auto arrancaOtro = [&] {
            respuestas << otroPuesto.send(QStringLiteral("iniciar ") + e.carpeta.path() + QLatin1Char('/'))
                       << otroPuesto.send(QStringLiteral("hayentrada"));
        };
        if (restaurar) {
            scriptedUi().queueAnswer(ui::vbYes);
            scriptedUi().queueAnswer(ui::vbOK, arrancaOtro);
            EXPECT_TRUE(e.Restaurar(archivo));
            EXPECT_EQ(scriptedUi().lastMessage().text,
                      QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
        } else {
            scriptedUi().queueAnswer(ui::vbOK, arrancaOtro);
            e.Reparar();
            EXPECT_EQ(scriptedUi().lastMessage().text,
                      QStringLiteral("Las bases de datos se han reparado y compactado correctamente."));
        }
        EXPECT_EQ(respuestas, (QStringList{Ok, QStringLiteral("no")}));
        EXPECT_TRUE(otroPuesto.quit());
    }
}

// The damage one workstation's repair finds is known to the other (a
// second program on the folder): its write is refused with the damage's
// own words, until the restore writes a backup into the file.
TEST(Reparacion, ElOtroPuestoNoEscribeEnLaBaseQueEsteEncontroDanada)
{
    db::DamagedDatabases::ForgetAll();
    EntornoMantenimiento e;
    e.accesoReal = true;
    LlenarYVaciar(e.conLocal);
    const QString archivo = e.CopiaConCambiosDespues();
    const QString ruta = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
    LocksHelperProcess otroPuesto;
    ASSERT_EQ(otroPuesto.send(QStringLiteral("conexion ") + e.conLocal.ConnectionString()), Ok);
    const QString escribir = QStringLiteral("escribir INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('B', 0)");
    ASSERT_EQ(otroPuesto.send(escribir), Ok);
    DanarPaginaDeRelleno(e);
    const QByteArray danada = e.Huella(QStringLiteral("Duzediv.mdb"));

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();

    const QString negada = otroPuesto.send(escribir);
    EXPECT_TRUE(negada.startsWith(QStringLiteral("error 3343 ¡El archivo de datos '%1' está dañado!").arg(ruta)))
        << negada.toStdString();
    EXPECT_EQ(e.Huella(QStringLiteral("Duzediv.mdb")), danada);

    // The damaged file only, then the confirmation.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_EQ(otroPuesto.send(escribir), Ok);
    EXPECT_FALSE(QFileInfo::exists(db::DamagedDatabases::RecordPath(db::DamagedDatabases::Key(ruta))));
    EXPECT_TRUE(otroPuesto.quit());
    db::DamagedDatabases::ForgetAll();
}

// The repair that finds damage says so once: the notice of the damage (here
// shown while the progress window lets events in), not its own box too. The
// report database holds no data: damaged, even in its first page, it is
// made again and the repair goes on.
TEST(Reparacion, UnSoloMensajeDelDanoYElInformesDanadoSeRehace)
{
    {
        db::DamagedDatabases::ForgetAll();
        class Aviso : public db::DamageListener {
        public:
            void DatabaseDamaged(const QString&) override
            {
                QTimer::singleShot(0, [this] {
                    ++mostrados;
                    db::DamagedDatabases::Acknowledge();
                });
            }
            int mostrados = 0;
        } aviso;
        db::DamagedDatabases::SetListener(&aviso);
        EntornoMantenimiento e;
        LlenarYVaciar(e.conLocal);
        DanarPaginaDeRelleno(e);
        const qsizetype antes = scriptedUi().messages().size();
        e.Reparar();
        QCoreApplication::processEvents();
        EXPECT_EQ(aviso.mostrados, 1);
        EXPECT_EQ(scriptedUi().messages().size(), antes) << scriptedUi().lastMessage().text.toStdString();
        db::DamagedDatabases::RemoveListener(&aviso);
    }
    for (const bool cabecera : {false, true}) {
        SCOPED_TRACE(cabecera ? "cabecera" : "página");
        db::DamagedDatabases::ForgetAll();
        EntornoMantenimiento e;
        e.accesoReal = true;
        const QString ruta = e.carpeta.file(QStringLiteral("Informes.mdb"));
        const qint64 pagina = e.conInformes.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
        const qint64 paginas = e.conInformes.Execute(QStringLiteral("PRAGMA page_count")).value(0).toInt64();
        ASSERT_GE(paginas, 3);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(cabecera ? 0 : (paginas - 1) * pagina));
            f.write(QByteArray(int(pagina), char(0x5A)));
        }

        scriptedUi().queueAnswer(ui::vbOK);
        e.Reparar();

        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("Las bases de datos se han reparado y compactado correctamente.\n\n")
                      + ArchivosSinDatos::TextoReconstruido(ruta));
        ASSERT_TRUE(e.conInformes.isOpen());
        EXPECT_EQ(Integridad(e.conInformes), QStringLiteral("ok"));
        EXPECT_GT(e.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Recibos'"))
                      .value(0)
                      .toInt64(),
                  0);
        EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
        EXPECT_EQ(Integridad(e.conLocal), QStringLiteral("ok"));
    }
    db::DamagedDatabases::ForgetAll();
}

} // namespace
