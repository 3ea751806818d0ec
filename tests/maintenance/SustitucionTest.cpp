// What repair and restore do to the database files themselves: a file
// shared through a group keeps its mode, group and owner; a read-only file is
// refused; the restore works in a folder that names its process, removes
// those of ended ones, and when it cannot give a database its data back it
// says which database holds what and where the previous data is kept.

#include "EntornoMantenimiento.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "support/OtroGrupo.h"
#include "support/PidTerminado.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::AtributosDe;
using testsupport::scriptedUi;

const QString kNoModificados = QStringLiteral("Los datos actuales no se han modificado.");

class Sustitucion : public ::testing::Test {
protected:
    void SetUp() override
    {
        parroquia = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
        contabilidad = e.carpeta.file(QStringLiteral("Contabilidad.mdb"));
        archivo = e.CopiaConCambiosDespues();
    }

    qint64 Marcas() { return e.conContabilidad.Execute(QStringLiteral("SELECT Count(*) FROM Marca")).value(0).toInt64(); }
    qint64 Nuevos()
    {
        return e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Municipio WHERE Nombre = 'Nuevo'")).value(0).toInt64();
    }

    EntornoMantenimiento e;
    QString parroquia;
    QString contabilidad;
    QString archivo;
};

TEST_F(Sustitucion, UnaBaseCompartidaPorGrupoSigueCompartidaTrasRepararYRecuperar)
{
    for (const QString& ruta : {parroquia, contabilidad})
        if (!testsupport::CompartirPorGrupo(ruta))
            GTEST_SKIP() << "this machine gives the test user no group but its own";
    const testsupport::Atributos antesParroquia = AtributosDe(parroquia);
    const testsupport::Atributos antesContabilidad = AtributosDe(contabilidad);

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("Las bases de datos se han reparado y compactado correctamente."));
    EXPECT_EQ(AtributosDe(parroquia), antesParroquia);
    EXPECT_EQ(AtributosDe(contabilidad), antesContabilidad);

    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_EQ(Nuevos(), 0);
    EXPECT_EQ(Marcas(), 0);
    EXPECT_EQ(AtributosDe(parroquia), antesParroquia);
    EXPECT_EQ(AtributosDe(contabilidad), antesContabilidad);
    EXPECT_EQ(AtributosDe(parroquia).nodo, antesParroquia.nodo);
}

// The read-only attribute holds for root too: the file is refused before
// anything is asked or locked, and stays as it was.
TEST_F(Sustitucion, UnaBaseDeSoloLecturaSeRechaza)
{
    ASSERT_EQ(::chmod(QFile::encodeName(contabilidad).constData(), 0444), 0);
    const QList<QByteArray> huellas = e.HuellasDatos();

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();
    QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("¡No se ha podido reparar la base de datos!"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("'%1' es de sólo lectura").arg(contabilidad))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(kNoModificados));

    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_FALSE(e.Restaurar(archivo));
    texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("'%1' es de sólo lectura").arg(contabilidad))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(kNoModificados));

    EXPECT_EQ(e.HuellasDatos(), huellas);
    EXPECT_EQ(AtributosDe(contabilidad).modo, mode_t(0444));
    // Another workstation is told of before the file choice, so the access
    // was taken; it is released.
    EXPECT_EQ(e.llamadasAcceso->last(), QStringLiteral("Liberar"));
    ::chmod(QFile::encodeName(contabilidad).constData(), 0644);
}

// The extraction folder names this process; a folder an ended restore left
// before it changed anything goes before the next one starts, and the user
// is told; nothing is left afterwards.
TEST_F(Sustitucion, LaCarpetaDeTrabajoNombraSuProcesoYLasAbandonadasSeVan)
{
    const QString abandonada = QDir(e.carpeta.path())
                                   .filePath(QStringLiteral(".restauracion.tmp0123abcd.")
                                             + db::TemporaryFile::OwnerTag(testsupport::PidTerminado()));
    ASSERT_TRUE(QDir().mkdir(abandonada));
    ASSERT_TRUE(QFile::copy(parroquia, QDir(abandonada).filePath(QStringLiteral("Duzediv.mdb"))));
    QStringList carpetasDeTrabajo;
    e.sustituir = [&](const QString& imagen, const QString& viva, const std::function<void(double)>& progreso) {
        EXPECT_FALSE(QFileInfo::exists(abandonada));
        carpetasDeTrabajo << QFileInfo(imagen).dir().dirName();
        db::ReplaceDatabaseContents(imagen, viva, progreso);
    };

    scriptedUi().reset();
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));

    EXPECT_TRUE(scriptedUi().messageTexts().value(1).contains(
        QStringLiteral("el programa se cerró antes de sustituir ningún dato")));
    ASSERT_EQ(carpetasDeTrabajo.size(), 2);
    for (const QString& nombre : carpetasDeTrabajo) {
        EXPECT_TRUE(nombre.startsWith(QStringLiteral(".restauracion.tmp"))) << nombre.toStdString();
        EXPECT_TRUE(nombre.endsWith(db::TemporaryFile::OwnerTag(QCoreApplication::applicationPid())));
    }
    EXPECT_EQ(QDir(e.carpeta.path()).entryList({QStringLiteral(".restauracion*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

// The parish database (the larger, written last) fails, and the accounting
// database, already restored, cannot get its data back either: the message
// says which database holds which data and where the previous accounting
// data is kept, and that copy holds it; the restore stays recorded, so the
// next start finishes it.
TEST_F(Sustitucion, CuandoNoSePuedeDeshacerSeDiceQueBaseTieneQueDatos)
{
    int llamadas = 0;
    e.sustituir = [&](const QString& imagen, const QString& viva, const std::function<void(double)>& progreso) {
        ++llamadas;
        if (llamadas == 1)
            return db::ReplaceDatabaseContents(imagen, viva, progreso);
        throw vb::VbError(3043, QStringLiteral("Error de disco o de red."), {});
    };

    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo)) << "the accounting data changed: the window must read it again";

    EXPECT_EQ(llamadas, 3);
    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_FALSE(texto.contains(kNoModificados)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Descripción: Error de disco o de red."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("- datos de contabilidad ('%1') tiene ya los datos de la copia de "
                                              "seguridad; sus datos anteriores se guardan en '")
                                   .arg(contabilidad)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("- datos de la parroquia ('%1') conserva sus datos anteriores.").arg(parroquia)));
    EXPECT_EQ(Marcas(), 0);
    EXPECT_EQ(Nuevos(), 1);

    const qsizetype desde = texto.indexOf(QStringLiteral("se guardan en '")) + 15;
    const QString guardada = texto.mid(desde, texto.indexOf(QLatin1Char('\''), desde) - desde);
    EXPECT_TRUE(guardada.startsWith(e.carpeta.path() + QStringLiteral("/.restauracion.tmp"))) << guardada.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Cierre el programa sin hacer cambios: al iniciarlo de nuevo se terminará "
                                              "la recuperación o, si no se puede, se volverán a poner los datos "
                                              "anteriores, y se le dirá cuál de las dos cosas se ha hecho.")));
    db::Connection anterior;
    anterior.Open(db::ConnectionString::forFile(
        guardada, db::ConnectionString::parse(e.conContabilidad.ConnectionString()).value(db::ConnectionString::kPassword)));
    EXPECT_EQ(anterior.Execute(QStringLiteral("SELECT Count(*) FROM Marca")).value(0).toInt64(), 1);
    EXPECT_TRUE(QFile::exists(QDir(QFileInfo(guardada).path()).filePath(db::TemporaryFolder::PendingRecord())));
}

// The disk fills while the live data is replaced, after every image was
// extracted: the first database gets its data back and the message says what
// ran out of room, not that the copy could not be extracted.
TEST_F(Sustitucion, SinEspacioAlSustituirNoSeDiceQueFueAlExtraer)
{
    int llamadas = 0;
    e.sustituir = [&](const QString& imagen, const QString& viva, const std::function<void(double)>& progreso) {
        if (++llamadas == 2)
            db::Raise(db::err::DiskFull, QFileInfo(viva).fileName(), QFileInfo(viva).path());
        db::ReplaceDatabaseContents(imagen, viva, progreso);
    };

    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    EXPECT_FALSE(e.Restaurar(archivo));

    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡No queda espacio en el disco para sustituir los datos actuales por los de la copia de "
                             "seguridad! Libere espacio en el disco y vuelva a intentarlo.\n\n")
                  + kNoModificados);
    EXPECT_EQ(Marcas(), 1);
    EXPECT_EQ(Nuevos(), 1);
}

} // namespace
