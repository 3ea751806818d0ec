// A restore of the two databases ended by SIGKILL, in a process of its own,
// at each point between its writes: while the record is written, after the
// first database, after the second. Until it is settled, its working folder
// (with the previous data) is no leftover that a start removes; settling it,
// as the next start or the next restore does, leaves both databases restored
// or both as they were, and says which.

#include "EntornoMantenimiento.h"

#include "platform/db/TemporaryFile.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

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

    // Runs the restore in another process that kills itself at `punto`;
    // true when it ended so.
    bool RecuperarHasta(const char* punto)
    {
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start(QStringLiteral(DUZ_RESTORE_PROBE), {archivo, QString::fromLatin1(punto)});
        return proceso.waitForFinished(120000) && proceso.exitStatus() == QProcess::CrashExit;
    }

    // "previa", "restaurada" or "mezclada": what the two databases hold.
    QString Datos()
    {
        const qint64 marcas = e.conContabilidad.Execute(QStringLiteral("SELECT Count(*) FROM Marca")).value(0).toInt64();
        const qint64 nuevos =
            e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Nuevo'")).value(0).toInt64();
        if (marcas == 1 && nuevos == 1)
            return QStringLiteral("previa");
        if (marcas == 0 && nuevos == 0)
            return QStringLiteral("restaurada");
        return QStringLiteral("mezclada");
    }

    QStringList Carpetas() const
    {
        return QDir(e.carpeta.path()).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden);
    }
    QString Carpeta() const { return QDir(e.carpeta.path()).filePath(Carpetas().value(0)); }

    EntornoMantenimiento e;
    QString archivo;
};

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

        const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path(), false);
        EXPECT_TRUE(saldo.resuelto);
        EXPECT_TRUE(saldo.texto.contains(caso.registrada ? kTerminada : kSinCambios)) << saldo.texto.toStdString();
        EXPECT_EQ(Datos(), caso.registrada ? QStringLiteral("restaurada") : QStringLiteral("previa"));
        EXPECT_EQ(Carpetas(), QStringList());
        EXPECT_EQ(PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path(), false).texto, QString());

        // Back to the data before the restore, for the next case.
        if (Datos() == QStringLiteral("restaurada")) {
            e.conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
            e.conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
        }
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

    const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path(), false);

    EXPECT_TRUE(saldo.resuelto);
    EXPECT_TRUE(saldo.texto.contains(kDevuelta)) << saldo.texto.toStdString();
    EXPECT_EQ(Datos(), QStringLiteral("previa"));
    EXPECT_EQ(Carpetas(), QStringList());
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

    const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(e.carpeta.path(), false);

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

} // namespace
