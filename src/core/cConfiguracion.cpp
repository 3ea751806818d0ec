/*
 * Reads connection strings from data-link files and picks out their data source. Also writes
 * settings under a per-user section built from the title, the user (Administrador when empty) and
 * the language. CreaNuevoRegistro overwrites the defaults, while LeeRegistro only fills keys that
 * are empty. Both write the program folder outside the per-user section. With the accounting
 * add-in, LeeRegistro then reads the stored company id and fetches the company through the reader
 * it was handed. It asks for the main window only once a company is found, and labels the window's
 * company node.
 */
#include "core/cConfiguracion.h"

#include "core/AjustesUsuario.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "core/ArchivoUdl.h"
#include "core/IEmpresaPrincipal.h"

#include <QDir>

#include <algorithm>
#include <utility>

using PVAPI::cCRegistry;

namespace {

const QString kUsuarioPorDefecto = QStringLiteral("Administrador");

qsizetype UltimoSeparador(const QString& ruta, qsizetype desde = -1)
{
    // lastIndexOf gives -1 for a separator that is absent, so max gives the later of the two, and
    // -1 only when neither occurs.
    return std::max(ruta.lastIndexOf(QLatin1Char('/'), desde), ruta.lastIndexOf(QLatin1Char('\\'), desde));
}

// A stored company id that is no number, or does not fit, selects no company.
qint32 IdEmpresa(const QString& id)
{
    if (!vb::IsNumeric(id))
        return 0;
    try {
        // IsNumeric only screens the text; CDblEs or CLng can still throw VbError for a value out
        // of range, and that case gives 0.
        return vb::CLng(vb::CDblEs(id));
    } catch (const vb::VbError&) {
        return 0;
    }
}

} // namespace

cConfiguracion::cConfiguracion(const PVAPI::cInfoConfiguracion& infoConfig, QString appTitle, QString appPath,
                               LeerEmpresa leerEmpresa, std::function<IEmpresaPrincipal*()> principal)
    : m_infoConfig(infoConfig),
      m_appTitle(std::move(appTitle)),
      m_appPath(std::move(appPath)),
      m_leerEmpresa(std::move(leerEmpresa)),
      m_principal(std::move(principal))
{
}

QString cConfiguracion::getConnectionString(const QString& udlFile)
{
    return LeerArchivoUdl(RutaArchivoUdl(udlFile));
}

QString cConfiguracion::ObtenerOrigenDatos(const QString& strCadena)
{
    // The first property whose key matches, ignoring case, gives the value; later duplicates are
    // not looked at.
    for (const db::ConnectionStringProperty& propiedad : db::ConnectionString::split(strCadena)) {
        if (propiedad.key.compare(db::ConnectionString::kDataSource, Qt::CaseInsensitive) == 0)
            return propiedad.value;
    }
    return {};
}

QString cConfiguracion::ObtenerOrigenDatosDir(const QString& strOrigen)
{
    const QString origen = ObtenerOrigenDatos(strOrigen);
    const qsizetype separador = UltimoSeparador(origen);
    // "C:\Datos\par.mdb" gives "C:\Datos\"; a bare "par.mdb" gives "".
    return separador < 0 ? QString() : origen.left(separador + 1);
}

QString cConfiguracion::ObtenerOrigenDatosMDB(const QString& strOrigen)
{
    const QString origen = ObtenerOrigenDatos(strOrigen);
    // A final separator belongs to the name: "C:\Datos\" gives "Datos\".
    const qsizetype separador = origen.size() < 2 ? -1 : UltimoSeparador(origen, origen.size() - 2);
    // With no earlier separator, the whole source is the name, as with "par.mdb" or a
    // one-character source.
    return separador < 0 ? origen : origen.mid(separador + 1);
}

QString cConfiguracion::RutaOrigenDatos(const QString& origen, const QString& carpetaPrograma)
{
    const QString ruta = os::NormalizeSeparators(origen);
    // An empty source stays empty instead of becoming the program folder; an absolute path only
    // has its separators normalised.
    if (ruta.isEmpty() || QDir::isAbsolutePath(ruta))
        return ruta;
    // cleanPath folds ".." away, so "../db/a.mdb" under "/opt/p" becomes "/opt/db/a.mdb".
    return QDir::cleanPath(os::JoinPath(carpetaPrograma, ruta));
}

QString cConfiguracion::SeccionUsuario(const QString& seccion) const
{
    // An empty user name is written under the Administrador section.
    const QString usuario = m_infoConfig.Usuario.isEmpty() ? kUsuarioPorDefecto : m_infoConfig.Usuario;
    return AjustesUsuario{m_appTitle, usuario, m_infoConfig.idioma}.Seccion(seccion);
}

void cConfiguracion::Guardar(const QString& seccion, const QString& clave, const QString& valor) const
{
    settings::SaveSetting(m_appTitle, SeccionUsuario(seccion), clave, valor);
}

void cConfiguracion::GuardarSiVacio(const QString& seccion, const QString& clave, const QString& valor) const
{
    // A key that holds an empty value counts as missing and is written again.
    if (settings::GetSetting(m_appTitle, SeccionUsuario(seccion), clave).isEmpty())
        Guardar(seccion, clave, valor);
}

void cConfiguracion::CreaNuevoRegistro() const
{
    // The batch is held for the whole function, so every write below falls inside it.
    const LoteAjustes lote;
    // The program folder goes straight to the PRINCIPAL section rather than through
    // SeccionUsuario, so it is not per user.
    settings::SaveSetting(m_appTitle, cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), m_appPath);

    const QString documentos = cCRegistry::DOCUMENTOS();
    Guardar(documentos, cCRegistry::DOCUMENTOS_MARGEN(), QStringLiteral("0"));
    Guardar(documentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("20"));
    Guardar(documentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("25"));
    // Only this method writes the page count; LeeRegistro does not refill it.
    Guardar(documentos, cCRegistry::DOCUMENTOS_MAXPAGLIBRO(), QStringLiteral("1000"));

    const QString interfaz = cCRegistry::INTERFACE();
    Guardar(interfaz, cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("24"));
    // The window's placement is the user's, not the folder's: it is left as
    // the last run saved it, and without one the window makes its first
    // placement from the screen and the tree's captions.
}

void cConfiguracion::LeeRegistro() const
{
    // Reaching the main window may load it: its load joins this batch.
    const LoteAjustes lote;
    settings::SaveSetting(m_appTitle, cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), m_appPath);

    const QString documentos = cCRegistry::DOCUMENTOS();
    GuardarSiVacio(documentos, cCRegistry::DOCUMENTOS_MARGEN(), QStringLiteral("0"));
    GuardarSiVacio(documentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("20"));
    GuardarSiVacio(documentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("25"));
    const QString interfaz = cCRegistry::INTERFACE();
    GuardarSiVacio(interfaz, cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("24"));
    // Only LeeRegistro supplies a default for the splitter position.
    GuardarSiVacio(interfaz, cCRegistry::INTERFACE_SPLITTER_LEFT(), QStringLiteral("1965"));

    const QString id = settings::GetSetting(m_appTitle, SeccionUsuario(cCRegistry::CONTABILIDAD()),
                                            cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA());
    if (!m_infoConfig.ContabilidadDLL)
        return;
    // A missing id becomes "0", which IdEmpresa turns into 0, and nothing is shown.
    MostrarEmpresaSeleccionada(id.isEmpty() ? QStringLiteral("0") : id);
}

void cConfiguracion::MostrarEmpresaSeleccionada(const QString& id) const
{
    // The constructor allows both callbacks to be empty; without either one, nothing is shown.
    if (!m_leerEmpresa || !m_principal)
        return;
    const qint32 codEmpresa = IdEmpresa(id);
    // Id 0 never reaches the reader; a reader that answers nullopt also leaves the tree untouched.
    const std::optional<FichaEmpresa> empresa = codEmpresa == 0 ? std::nullopt : m_leerEmpresa(codEmpresa);
    if (!empresa)
        return;
    // Reaching the window loads it, so this happens only after a company was found.
    IEmpresaPrincipal* principal = m_principal();
    if (!principal)
        return;
    NodoEmpresa::Rotular(*principal, NodoEmpresa::Rotulo(*empresa));
    principal->EstablecerEmpresaSeleccionada(codEmpresa, empresa->EjercicioCerrado);
}
