// A start that meets damage and restores a backup with the program's own
// restore (the one the program entry gives the start-up): the files it
// calls sound have been checked, and what it leaves damaged is said.

#include "ArranqueFixture.h"

#include "DialogosRespondidos.h"
#include "maintenance/cMantenimientoBD.h"
#include "mainwindow/RecuperacionAlIniciar.h"
#include "platform/addins/ContabilidadPassword.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/Ui.h"
#include "support/PaginaDanada.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecuperacionAlArrancarTest : public ArranqueTest {
protected:
    void SetUp() override
    {
        db::DamagedDatabases::ForgetAll();
        opciones.dialogos = ArchivoElegido(archivo);
    }
    void TearDown() override { db::DamagedDatabases::ForgetAll(); }

    // A backup of the parish and accounting databases as they are now.
    void HacerCopia()
    {
        db::Connection parroquia;
        parroquia.Open(db::ConnectionString::forFile(carpeta.file(QStringLiteral("Duzediv.mdb")),
                                                     PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
        db::Connection cuentas;
        cuentas.Open(db::ConnectionString::forFile(carpeta.file(QStringLiteral("Contabilidad.mdb")),
                                                   PasswordContabilidad()));
        ColeccionConexiones col;
        for (const auto& [id, con] : {std::pair<qint16, db::Connection*>{conexion::Parroquia, &parroquia},
                                      std::pair<qint16, db::Connection*>{conexion::Contabilidad, &cuentas}}) {
            auto descriptor = std::make_shared<cConexion>();
            descriptor->IDConexion = id;
            descriptor->ConexionBD = con;
            col.Add(descriptor, QString::number(id));
        }
        PVAPI::cInfoConfiguracion info;
        std::shared_ptr<compression::ZlibTool> compresor;
        pantalla().queueAnswer(ui::vbOK);
        cMantenimientoBD(informador, opciones).RealizarCopiaSeg(col, {}, compresor, info);
        ASSERT_TRUE(QFile::exists(archivo)) << pantalla().lastMessage().text.toStdString();
        pantalla().reset();
    }

    QTemporaryDir fuera;
    QString archivo = fuera.filePath(QStringLiteral("copia.copiabd"));
    PVAPI::cDuzediv informador{QStringLiteral("Norvia Parvanta 2000")};
    OpcionesMantenimiento opciones;
};

// Both files damaged (a page of each, a table the start reads): the start
// meets the parish one and offers the restore; the restore checks the
// accounting file before it calls it anything, names both as damaged,
// brings both back and keeps both aside, and says so; no file is left
// damaged unmentioned, and the start goes on to the main window.
TEST_F(RecuperacionAlArrancarTest, ConLosDosArchivosDanadosAlArrancarNingunoSeLlamaSano)
{
    HacerCopia();
    const QString parroquia = carpeta.file(QStringLiteral("Duzediv.mdb"));
    const QString contabilidad = carpeta.file(QStringLiteral("Contabilidad.mdb"));
    testsupport::DanarRaizDeTabla(parroquia, QStringLiteral("Informacion"));
    testsupport::DanarRaizDeTabla(contabilidad, QStringLiteral("Informacion"));
    recuperarCopia = [this](App& a) {
        return RecuperacionAlIniciar(a, std::make_shared<cMantenimientoBD>(informador, opciones))
            .Ejecutar(archivosRecuperados);
    };
    pantalla().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});

    EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);

    const QStringList dichos = pantalla().messageTexts();
    ASSERT_EQ(dichos.size(), 3) << dichos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dichos[0].contains(parroquia)) << dichos[0].toStdString();
    const QString pregunta = dichos[1];
    EXPECT_TRUE(pregunta.contains(QStringLiteral("Se sustituirán los datos de los archivos dañados")))
        << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(parroquia)) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(contabilidad)) << pregunta.toStdString();
    EXPECT_FALSE(pregunta.contains(QStringLiteral("no está"))) << pregunta.toStdString();
    EXPECT_TRUE(dichos[2].startsWith(QStringLiteral("La copia de seguridad se ha recuperado correctamente.")))
        << dichos[2].toStdString();
    EXPECT_TRUE(dichos[2].contains(QStringLiteral("Duzediv.apartada.mdb"))) << dichos[2].toStdString();
    EXPECT_TRUE(dichos[2].contains(QStringLiteral("Contabilidad.apartada.mdb"))) << dichos[2].toStdString();
    for (const QString& ruta : {parroquia, contabilidad}) {
        EXPECT_EQ(db::FileIntegrityProblem(ruta), QString()) << ruta.toStdString();
        EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta))) << ruta.toStdString();
        EXPECT_FALSE(QFile::exists(db::DamagedDatabases::RecordPath(db::DamagedDatabases::Key(ruta))))
            << ruta.toStdString();
    }
    EXPECT_EQ(ventana.mostrada, 1);
}

} // namespace
