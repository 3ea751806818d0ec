// A restore while a file is known damaged: the menu's restore offers that
// file alone; a file is called sound only once a check found it so (both
// damaged: both are brought back); the copies kept aside are whole or not
// there at all, after a full disk or a kill; a restore of one file names
// the links between the two files it leaves without their other end, and
// their ids are not handed out again.

#include "EntornoMantenimiento.h"

#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/TemporaryFile.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "support/MuerteAlEscribir.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using testsupport::scriptedUi;

qint64 Contar(db::Connection& con, const QString& sql) { return con.Execute(sql).value(0).toInt64(); }

// What was done after the backup, still there: the accounting row, the
// parish town.
qint64 Marcas(EntornoMantenimiento& e) { return Contar(e.conContabilidad, QStringLiteral("SELECT COUNT(*) FROM Marca")); }
qint64 Nuevos(EntornoMantenimiento& e)
{
    return Contar(e.conLocal, QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE Nombre = 'Nuevo'"));
}

// Every file of the folder whose name says it was kept aside, visible or
// hidden (a working file under a copy's name).
QStringList Apartadas(const QString& carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*apartada*")}, QDir::Files | QDir::Hidden);
}

class RecuperacionConDano : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::DamagedDatabases::ForgetAll();
        scriptedUi().reset();
    }
    void TearDown() override { db::DamagedDatabases::ForgetAll(); }
};

// After "No" to the notice of a damaged parish file, the menu's restore
// asks whether to bring back that file only: "Sí" leaves the sound
// accounting file with what was done after the backup; "Cancelar" changes
// nothing; "No" brings back everything, the sound file's data kept aside
// first (NumeracionRecuperada's tests follow that path to its end).
TEST_F(RecuperacionConDano, ElMenuOfreceRecuperarSoloElArchivoDanado)
{
    for (const int respuesta : {ui::vbCancel, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        db::DamagedDatabases::ForgetAll();
        scriptedUi().reset();
        EntornoMantenimiento e;
        const QString archivo = e.CopiaConCambiosDespues();
        EntornoMantenimiento::DanarTabla(e.conLocal, QStringLiteral("Recibo"));
        const QList<QByteArray> antes = e.HuellasDatos();
        scriptedUi().reset();

        if (respuesta == ui::vbCancel) {
            scriptedUi().queueAnswer(ui::vbCancel);
            EXPECT_FALSE(e.Restaurar(archivo));
            EXPECT_EQ(scriptedUi().messages().size(), 1);
            EXPECT_EQ(e.HuellasDatos(), antes);
            continue;
        }
        // Only the damaged file, the confirmation, and "Sí" once told that
        // the receipts handed out since cannot be read.
        scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbYes, ui::vbOK});
        EXPECT_TRUE(e.Restaurar(archivo)) << scriptedUi().messageTexts().join(u'|').toStdString();
        const QString eleccion = scriptedUi().messages().value(0).text;
        EXPECT_TRUE(eleccion.startsWith(
            QStringLiteral("¡El archivo '%1' (datos de la parroquia) está dañado!").arg(e.carpeta.file(QStringLiteral("Duzediv.mdb")))))
            << eleccion.toStdString();
        EXPECT_TRUE(eleccion.contains(QStringLiteral("¿Desea recuperar de la copia de seguridad sólo ese archivo?")));
        const QString pregunta = scriptedUi().messages().value(1).text;
        EXPECT_TRUE(pregunta.contains(QStringLiteral("no están dañados y se quedan como están"))) << pregunta.toStdString();
        EXPECT_FALSE(pregunta.contains(QStringLiteral("También se sustituirán"))) << pregunta.toStdString();
        EXPECT_EQ(Marcas(e), 1);
        EXPECT_EQ(Nuevos(e), 0);
        EXPECT_EQ(e.Huella(QStringLiteral("Contabilidad.mdb")), antes.value(1));
        EXPECT_FALSE(QFile::exists(e.carpeta.file(QStringLiteral("Contabilidad.apartada.mdb"))));
        EXPECT_TRUE(QFile::exists(e.carpeta.file(QStringLiteral("Duzediv.apartada.mdb"))));
    }
}

// Both files damaged, only the parish one met (the notice's restore, as a
// start's): the accounting file is checked before it is called sound, found
// damaged too, named in the question and brought back with it.
TEST_F(RecuperacionConDano, ConLosDosArchivosDanadosNingunoSeLlamaSano)
{
    EntornoMantenimiento e;
    const QString archivo = e.CopiaConCambiosDespues();
    EntornoMantenimiento::DanarTabla(e.conContabilidad, QStringLiteral("Informacion"));
    db::DamagedDatabases::ForgetAll();
    QFile::remove(db::DamagedDatabases::RecordPath(db::DamagedDatabases::Key(e.carpeta.file(QStringLiteral("Contabilidad.mdb")))));
    EntornoMantenimiento::DanarTabla(e.conLocal, QStringLiteral("Informacion"));
    scriptedUi().reset();

    ColeccionConexiones col = e.Conexiones();
    col.Item(QString::number(conexion::Parroquia))->Danada = true;
    e.dialogos->archivoExistente = archivo;
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.mantenimiento->RestaurarCopiaSeg(col, e.compresor, e.info, {}))
        << scriptedUi().messageTexts().join(u'|').toStdString();

    const QString pregunta = scriptedUi().messages().value(0).text;
    EXPECT_TRUE(pregunta.contains(QStringLiteral("Se sustituirán los datos de los archivos dañados"))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(e.carpeta.file(QStringLiteral("Contabilidad.mdb")))) << pregunta.toStdString();
    EXPECT_FALSE(pregunta.contains(QStringLiteral("no está"))) << pregunta.toStdString();
    EXPECT_EQ(scriptedUi().messages().size(), 2) << scriptedUi().messageTexts().join(u'|').toStdString();
    for (const char* nombre : {"Duzediv.mdb", "Contabilidad.mdb"}) {
        const QString ruta = e.carpeta.file(QString::fromLatin1(nombre));
        EXPECT_EQ(db::FileIntegrityProblem(ruta), QString()) << nombre;
        EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta))) << nombre;
        EXPECT_FALSE(QFile::exists(db::DamagedDatabases::RecordPath(db::DamagedDatabases::Key(ruta)))) << nombre;
    }
    EXPECT_EQ(Marcas(e), 0);
    EXPECT_EQ(Nuevos(e), 0);
}

// A disk that fills while a copy is kept aside (of the damaged file, when
// only it is brought back; of the sound one too, when everything is): the
// message says so without naming the hidden working folder or asking for
// another folder, nothing is replaced, and no file of the copy is left
// beside the data, retry after retry.
std::atomic<bool> apartadasSinEspacio{false};

int SinEspacioParaApartar(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    const char* archivo = sqlite3_db_filename(db, "main");
    if (apartadasSinEspacio && archivo && QString::fromUtf8(archivo).contains(QStringLiteral(".apartada.mdb.tmp")))
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

TEST_F(RecuperacionConDano, SinEspacioParaLaCopiaApartadaNoQuedaNadaAMedias)
{
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&SinEspacioParaApartar)), SQLITE_OK);
    EntornoMantenimiento e;
    const QString archivo = e.CopiaConCambiosDespues();
    EntornoMantenimiento::DanarTabla(e.conLocal, QStringLiteral("Recibo"));
    const QList<QByteArray> antes = e.HuellasDatos();
    apartadasSinEspacio = true;
    for (int vez = 0; vez < 4; ++vez) {
        // Everything (the sound accounting file is kept aside first), or
        // the damaged file only.
        const bool todo = vez < 2;
        SCOPED_TRACE(std::to_string(vez) + (todo ? " todo" : " solo el dañado"));
        scriptedUi().reset();
        // Then "Sí" to the restore and to the numbers it cannot read.
        scriptedUi().queueAnswers({todo ? ui::vbNo : ui::vbYes, ui::vbYes, ui::vbYes, ui::vbOK});
        EXPECT_FALSE(e.Restaurar(archivo)) << scriptedUi().messageTexts().join(u'|').toStdString();
        const QString texto = scriptedUi().lastMessage().text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("¡No queda espacio en el disco"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral(".restauracion"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("elija otra carpeta"))) << texto.toStdString();
        EXPECT_EQ(Apartadas(e.carpeta.path()), QStringList());
        EXPECT_EQ(e.HuellasDatos(), antes);
    }
    apartadasSinEspacio = false;
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&SinEspacioParaApartar));
}

// A restore of the accounting file alone, the parish file linking an
// institution to a company and sub-accounts made after the backup: the
// question names the links left without their other end ("No" changes
// nothing), and the restored file gives the next company and sub-account
// ids above the linked ones.
TEST_F(RecuperacionConDano, LosEnlacesQueQuedanSinDestinoSeNombranYSusIdsNoSeDan)
{
    EntornoMantenimiento e;
    const QString archivo = e.CopiaConCambiosDespues();
    e.conContabilidad.Execute(QStringLiteral("INSERT INTO Empresa (Nombre, Abreviatura) VALUES ('Nueva', 'NV')"));
    const qint64 empresa = Contar(e.conContabilidad, QStringLiteral("SELECT MAX(IDEmpresa) FROM Empresa"));
    e.conContabilidad.Execute(
        QStringLiteral("INSERT INTO Cuenta (CodEmpresa, Codigo, Descripcion) VALUES (%1, '5700001', 'Caja')").arg(empresa));
    const qint64 subcuenta = Contar(e.conContabilidad, QStringLiteral("SELECT MAX(IDCuenta) FROM Cuenta"));
    e.conLocal.Execute(QStringLiteral("INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa, "
                                      "CodSubcuentaCaja) VALUES (77, %1, %2)")
                           .arg(empresa)
                           .arg(subcuenta));
    EntornoMantenimiento::DanarTabla(e.conContabilidad, QStringLiteral("Informacion"));

    for (const int respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        scriptedUi().reset();
        const QList<QByteArray> antes = e.HuellasDatos();
        ColeccionConexiones col = e.Conexiones();
        col.Item(QString::number(conexion::Contabilidad))->Danada = true;
        e.dialogos->archivoExistente = archivo;
        scriptedUi().queueAnswers({ui::vbYes, respuesta, ui::vbOK});
        EXPECT_EQ(e.mantenimiento->RestaurarCopiaSeg(col, e.compresor, e.info, {}), respuesta == ui::vbYes);
        const QString enlaces = scriptedUi().messages().value(1).text;
        EXPECT_TRUE(enlaces.startsWith(QStringLiteral("¡Después de recuperar la copia de seguridad, los datos de la "
                                                      "parroquia enlazarán con datos de contabilidad que no existen!")))
            << enlaces.toStdString();
        EXPECT_TRUE(enlaces.contains(QStringLiteral("- La institución nº 77 con la empresa de contabilidad nº %1.").arg(empresa)))
            << enlaces.toStdString();
        EXPECT_TRUE(enlaces.contains(QStringLiteral("- La institución nº 77 con la subcuenta nº %1 (caja).").arg(subcuenta)))
            << enlaces.toStdString();
        if (respuesta == ui::vbNo) {
            EXPECT_EQ(e.HuellasDatos(), antes);
        }
    }
    EXPECT_EQ(Contar(e.conContabilidad, QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE Nombre = 'Nueva'")), 0);
    e.conContabilidad.Execute(QStringLiteral("INSERT INTO Empresa (Nombre, Abreviatura) VALUES ('Otra', 'OT')"));
    EXPECT_GT(Contar(e.conContabilidad, QStringLiteral("SELECT MAX(IDEmpresa) FROM Empresa")), empresa);
    e.conContabilidad.Execute(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, Codigo, Descripcion) VALUES (1, '5700002', 'Otra')"));
    EXPECT_GT(Contar(e.conContabilidad, QStringLiteral("SELECT MAX(IDCuenta) FROM Cuenta")), subcuenta);
}

// The restore killed while it keeps aside the sound parish file's data
// (the accounting file damaged, everything brought back), at the copy's
// first, second and fifth write, and just after the copy took its name:
// nothing half-written keeps a copy's name, the next start's clean-up
// removes the working file, and the settling's message is true: nothing
// was replaced, and a whole copy left behind is named.
TEST_F(RecuperacionConDano, MuertaMientrasGuardaAparteNoDejaNadaAMedias)
{
    EntornoMantenimiento e;
    const QString archivo = e.CopiaConCambiosDespues();
    EntornoMantenimiento::DanarTabla(e.conContabilidad, QStringLiteral("Informacion"));
    const QString copia = e.carpeta.file(QStringLiteral("Duzediv.apartada.mdb"));
    const QList<QByteArray> antes = e.HuellasDatos();
    for (const char* punto : {"apartar:1", "apartar:2", "apartar:5", "apartada"}) {
        SCOPED_TRACE(punto);
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start(QStringLiteral(DUZ_RESTORE_PROBE), {archivo, QString::fromLatin1(punto)});
        ASSERT_TRUE(proceso.waitForFinished(120000));
        ASSERT_EQ(proceso.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(e.HuellasDatos(), antes);
        const bool entera = QByteArray(punto) == "apartada";
        EXPECT_EQ(QFile::exists(copia), entera);

        LimpiarTemporalesAbandonados(e.conLocal);
        const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path());
        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(QStringLiteral("antes de sustituir ningún dato"))) << saldo.texto.toStdString();
        EXPECT_EQ(Apartadas(e.carpeta.path()), entera ? QStringList{QStringLiteral("Duzediv.apartada.mdb")} : QStringList());
        if (entera) {
            EXPECT_TRUE(saldo.texto.contains(QStringLiteral("se guardó aparte, sin cambios, una copia en '%1'").arg(copia)))
                << saldo.texto.toStdString();
            EXPECT_EQ(db::ExamineDatabaseFile(copia), db::DatabaseFileProblem::None);
        } else {
            EXPECT_FALSE(saldo.texto.contains(QStringLiteral("apartada"))) << saldo.texto.toStdString();
        }
    }
}

// The restore killed while it sets aside, by a rename, a parish file SQLite
// cannot read (its first page garbage; everything brought back, the sound
// accounting file's copy kept first): once the kept name is linked, and
// once the empty database has taken the file's name. No byte of the file is
// lost or half-kept, and the settling is true: a kept name that is only a
// second link of the file goes, and one the file was moved to is named,
// with the empty database left in its place; nothing else is said to hold
// its data of before.
TEST_F(RecuperacionConDano, MuertaMientrasApartaUnArchivoIlegibleNoPierdeNada)
{
    for (const char* punto : {"enlazada", "renombrada"}) {
        SCOPED_TRACE(punto);
        EntornoMantenimiento e;
        const QString archivo = e.CopiaConCambiosDespues();
        const QString parroquia = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
        const QString apartada = e.carpeta.file(QStringLiteral("Duzediv.apartada.mdb"));
        QByteArray danado;
        {
            QFile f(parroquia);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            danado = f.readAll();
        }
        danado.replace(0, 4096, QByteArray(4096, char(0x5A)));
        const QByteArray contabilidad = e.HuellasDatos().value(1);
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start(QStringLiteral(DUZ_RESTORE_PROBE), {archivo, QString::fromLatin1(punto), QStringLiteral("cabecera")});
        ASSERT_TRUE(proceso.waitForFinished(120000));
        ASSERT_EQ(proceso.exitStatus(), QProcess::CrashExit);
        const auto contenido = [](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const bool renombrada = QByteArray(punto) == "renombrada";
        EXPECT_EQ(contenido(apartada), danado);
        if (renombrada)
            EXPECT_EQ(db::ExamineDatabaseFile(parroquia), db::DatabaseFileProblem::Empty);
        else
            EXPECT_EQ(contenido(parroquia), danado);
        EXPECT_EQ(e.HuellasDatos().value(1), contabilidad);

        LimpiarTemporalesAbandonados(e.conContabilidad);
        const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path());
        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(QStringLiteral("antes de sustituir ningún dato"))) << saldo.texto.toStdString();
        EXPECT_TRUE(saldo.texto.contains(e.carpeta.file(QStringLiteral("Contabilidad.apartada.mdb"))))
            << saldo.texto.toStdString();
        if (renombrada) {
            EXPECT_EQ(Apartadas(e.carpeta.path()),
                      (QStringList{QStringLiteral("Contabilidad.apartada.mdb"), QStringLiteral("Duzediv.apartada.mdb")}));
            EXPECT_TRUE(saldo.texto.contains(QStringLiteral("El archivo dañado '%1' se guardó aparte, sin cambios, como "
                                                            "'%2', que sigue allí; en su lugar ha quedado una base de "
                                                            "datos vacía.")
                                                 .arg(parroquia, apartada)))
                << saldo.texto.toStdString();
            EXPECT_FALSE(saldo.texto.contains(QStringLiteral("conservan sus datos anteriores"))) << saldo.texto.toStdString();
        } else {
            EXPECT_EQ(Apartadas(e.carpeta.path()), QStringList{QStringLiteral("Contabilidad.apartada.mdb")});
            EXPECT_EQ(contenido(parroquia), danado);
            EXPECT_FALSE(saldo.texto.contains(QStringLiteral("Duzediv.apartada"))) << saldo.texto.toStdString();
            EXPECT_TRUE(saldo.texto.contains(QStringLiteral("conservan sus datos anteriores"))) << saldo.texto.toStdString();
        }
    }
}

} // namespace
