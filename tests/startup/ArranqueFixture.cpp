/*
 * Test fixture for program startup: it prepares a test folder with the compiled add-ins copied in
 * and a link to the shared libraries. It then hands ModMain a set of startup services whose side
 * effects (exit codes, dialogs, current-directory changes, backup recovery) are recorded in
 * fixture fields or routed to test doubles. Tests call Arrancar, then inspect those records, the
 * Duzediv database and saved settings through the helpers.
 */
#include "ArranqueFixture.h"

#include "actions/cIActionMenus.h"

#include "platform/addins/HostComplementos.h"
#include "platform/locks/LockSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "startup/ActualizacionBDEsquema.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bibliotecas {

QStringList Todas()
{
    return {Vodidazaz, GestionParroquial, Mensajeria, Contabilidad, Bancos};
}

} // namespace bibliotecas

ArranqueTest::ArranqueTest()
{
    app.principal = &ventana;
    InstalarComplementos(bibliotecas::Todas());
}

ArranqueTest::~ArranqueTest()
{
    // ModMain is destroyed before CloseAll, so it goes while lock sessions are still open, and
    // CloseAll then releases whatever remains.
    modMain.reset();
    PVAPI::LockSession::CloseAll();
}

testsupport::ScriptedUi& ArranqueTest::pantalla()
{
    return testsupport::scriptedUi();
}

void ArranqueTest::InstalarComplementos(const QStringList& nombres)
{
    const QDir origen(QStringLiteral(DUZ_ADDINS_DIR));
    const QDir destino(carpeta.file(QStringLiteral("addins")));
    // The add-ins find the program's shared libraries in "lib" beside their
    // folder, as in the program folder the build lays out.
    const QString bibliotecas = carpeta.file(QStringLiteral("lib"));
    // The link is made only once per folder; later calls find it and skip it.
    if (!QFileInfo::exists(bibliotecas)) {
        ASSERT_TRUE(QFile::link(QStringLiteral(DUZ_LIB_DIR), bibliotecas));
    }
    for (const QString& nombre : nombres) {
        const QString archivo = addins::HostComplementos::ArchivoBiblioteca(nombre);
        ASSERT_TRUE(QFile::exists(origen.filePath(archivo))) << "Falta el complemento compilado " << archivo.toStdString();
        // QFile::copy does not overwrite an existing file, so the old copy is removed first to let
        // a reinstall replace it.
        QFile::remove(destino.filePath(archivo));
        ASSERT_TRUE(QFile::copy(origen.filePath(archivo), destino.filePath(archivo)));
    }
}

void ArranqueTest::QuitarComplemento(const QString& nombre)
{
    // Not asserted: removing an add-in that is not installed is silently ignored, unlike
    // QuitarArchivo.
    QFile::remove(carpeta.file(QStringLiteral("addins/") + addins::HostComplementos::ArchivoBiblioteca(nombre)));
}

void ArranqueTest::QuitarArchivo(const QString& nombre)
{
    ASSERT_TRUE(QFile::remove(carpeta.file(nombre))) << nombre.toStdString();
}

ServiciosArranque ArranqueTest::Servicios()
{
    ServiciosArranque servicios = ServiciosArranque::Predeterminados();
    servicios.edicion = edicion;
    // Only a non-build edition gets a schema update bound to it; the edition is captured by value,
    // so changing it later does not affect services already built.
    if (edicion != PVAPI::cCAplicacion::EdicionDeLaCompilacion) {
        servicios.crearActualizacion = [e = edicion](App& contexto) -> std::unique_ptr<IActualizacionBD> {
            return std::make_unique<ActualizacionBDEsquema>(contexto, e);
        };
    }
    servicios.terminarPrograma = [this](int codigo) { terminaciones.append(codigo); };
    servicios.ejecutarDialogo = [this](QDialog& dialogo) { return dialogos(dialogo); };
    servicios.carpetaInstanciaUnica = carpetaInstancia.path();
    servicios.establecerDirectorioActual = [this](const QString& c) { directoriosActuales.append(c); };
    // The set-aside files are recorded even when no recovery callback is set; in that case
    // recovery reports false.
    servicios.recuperarCopia = [this](App& a, const QStringList& apartadas) {
        archivosRecuperados = apartadas;
        return recuperarCopia && recuperarCopia(a);
    };
    // accionesReales chooses the real menu actions or a double that shares the fixture's setup
    // state.
    if (accionesReales) {
        servicios.crearAccionesSetup = [](App& contexto) -> std::unique_ptr<IAccionesSetup> {
            return std::make_unique<cIActionMenus>(contexto);
        };
    } else {
        servicios.crearAccionesSetup = [this](App&) -> std::unique_ptr<IAccionesSetup> {
            return std::make_unique<AccionesSetupDoble>(setup);
        };
    }
    return servicios;
}

ModMain::Resultado ArranqueTest::Arrancar()
{
    // Each call replaces the previous ModMain with one built from freshly made services.
    modMain = std::make_unique<ModMain>(app, Servicios());
    return modMain->Main();
}

void ArranqueTest::EjecutarEnDuzediv(const QString& sql, const QList<db::Value>& parametros)
{
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    con.Exec(sql, parametros);
    con.Close();
}

db::Value ArranqueTest::ValorDuzediv(const QString& sql)
{
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    // Only the first column of the first row is returned.
    const db::Value valor = con.Execute(sql).value(0);
    con.Close();
    return valor;
}

QString ArranqueTest::Ajuste(const QString& seccion, const QString& clave)
{
    return settings::GetSetting(ui::AppTitle(), seccion, clave);
}

void ArranqueTest::GuardarAjuste(const QString& seccion, const QString& clave, const QString& valor)
{
    settings::SaveSetting(ui::AppTitle(), seccion, clave, valor);
}

QString ArranqueTest::SeccionUsuario(const QString& seccion)
{
    // For example, "Inicio" becomes "Administrador\3082\Inicio".
    return QStringLiteral("Administrador\\3082\\") + seccion;
}
