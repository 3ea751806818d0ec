/*
 * Runs the program's start-up. Main wraps Secuencia: a TerminacionInmediata gives its own exit
 * code, and any other exception is reported and gives the error code. Either way the program then
 * ends through terminarPrograma. Secuencia creates the shared objects and loads the splash, which
 * opens the databases. It then restores the files set aside and reads the databases in a loop:
 * when a VbError comes while open connections are marked damaged, it offers a restore and starts
 * the reading again. The login answer is cached in m_loginAceptado, so the password is asked at
 * most once. m_danoAnotado holds the damage already known when a pass begins.
 */
#include "startup/ModMain.h"

#include "startup/AperturaBasesDatos.h"

#include "core/AjustesUsuario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/locks/AccesoExclusivoBloqueos.h"
#include "platform/os/Files.h"
#include "platform/os/Locale.h"
#include "platform/os/Paths.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/PrecargaFuentes.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "pvapidialogs/DialogoInstitucionRegistros.h"
#include "schema/ArchivosSinDatos.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "core/App.h"
#include "platform/pvapi/BaseApartada.h"
#include "startup/ComprobacionPassword.h"
#include "core/IAccionesSetup.h"
#include "startup/IActualizacionBD.h"
#include "startup/IdiomaUsuario.h"
#include "core/IVentanaPrincipal.h"
#include "startup/ReconciliacionComplementos.h"
#include "startup/TerminacionInmediata.h"
#include "startup/VersionParroquia.h"
#include "core/cConfiguracion.h"
#include "startup/frmPassword.h"
#include "startup/frmSplash.h"
#include "stores/EmpresaStore.h"
#include "stores/InformacionStore.h"

#include <QFile>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

using PVAPI::cCRegistry;

namespace {

const QString kAdministrador = QStringLiteral("Administrador");
const QString kNombreInstancia = QStringLiteral("NorviaParvanta2000");
// Exit codes passed to terminarPrograma: 0 when the start is left on purpose, 1 after an
// unexpected exception.
constexpr int kCodigoUsuario = 0;
constexpr int kCodigoError = 1;

// The data files made writable at start, in this order.
const char* const kArchivosDatos[] = {
    "duzediv.udl", "Informes.udl", "Contabilidad.udl", "duzediv.mdb", "Informes.mdb",
    "Contabilidad.mdb", "Imagenes.img", "Duzediv.html", "---",
};

// Listens for damage while the start reads the databases, so that the
// failures it causes are not told one by one: the start offers the restore
// in one message (RecuperarEnLugarDeDanadas). The main window's listener,
// once it comes, takes over.
class AvisoDanoAlIniciar : public db::DamageListener {
public:
    // The listener is registered for as long as the object lives. The destructor removes it even
    // when the reading loop is left by an exception.
    AvisoDanoAlIniciar() { db::DamagedDatabases::SetListener(this); }
    ~AvisoDanoAlIniciar() override { db::DamagedDatabases::RemoveListener(this); }
    AvisoDanoAlIniciar(const AvisoDanoAlIniciar&) = delete;
    AvisoDanoAlIniciar& operator=(const AvisoDanoAlIniciar&) = delete;
    // Nothing is told here. The damage stays in DamagedDatabases, where BasesDanadas finds it.
    void DatabaseDamaged(const QString&) override {}
};

} // namespace

ModMain::ModMain(App& app, ServiciosArranque servicios)
    : m_app(app),
      m_servicios(std::move(servicios))
{
}

ModMain::~ModMain() = default;

QString ModMain::TextoConfiguracionRegional()
{
    const QString salto = QStringLiteral("\r\n");
    return QStringLiteral("¡La configuración regional de su equipo no es correcta!") + salto + salto
           + QStringLiteral("Ejecute la opción 'Panel de control' de su sistema operativo y "
                            "revise la configuración regional establecida para su equipo. "
                            "Compruebe que el separador de miles sea el carácter punto ('.') "
                            "y que el separador decimal sea el carácter coma (',') tanto "
                            "para números como para monedas.")
           + salto + salto
           + QStringLiteral("Si continua con la ejecución de la aplicación sin cambiar "
                            "la configuración regional de su equipo, es posible que las "
                            "cantidades numéricas introducidas sean incorrectas o que se "
                            "produzca algún error en tiempo de ejecución.")
           + salto + salto + QStringLiteral("¿Desea continuar?");
}

ModMain::Resultado ModMain::Main()
{
    int codigo = kCodigoUsuario;
    try {
        // A normal return skips terminarPrograma. The caller acts on the Resultado instead.
        return Secuencia();
    } catch (const TerminacionInmediata& fin) {
        codigo = fin.codigo();
    } catch (...) { // the top-level handler of the start: nothing may leave it
        ui::ReportException(std::current_exception(), QStringLiteral("Sub Main()"), QStringLiteral("modMain"),
                            QStringLiteral("NorviaParvanta2000.vbp"));
        codigo = kCodigoError;
    }
    // This is reached only after an exception. Both exception paths end the program.
    m_servicios.terminarPrograma(codigo);
    return Resultado::Terminado;
}

ModMain::Resultado ModMain::Secuencia()
{
    // The splash's loading (add-ins, databases) runs meanwhile.
    const ui::PrecargaFuentes fuentes;
    CrearObjetosCompartidos();
    if (!CargarSplash())
        return Resultado::SinVentana;
    // Files that the opening set aside are restored before anything reads the empty databases that
    // now hold their names.
    if (!RecuperarApartadas(m_splash->Apartadas())) {
        DescargarSplash(false);
        return Resultado::SinVentana;
    }
    // The opening's look reads a file's first page and schema only: a table
    // the start reads may hold damage. Such a file is offered the restore as
    // that look offers it, and the reading begins again on the backup; the
    // damage's failures meanwhile are part of that one message.
    const AvisoDanoAlIniciar aviso;
    // Each pass that ends in a restore starts the reading again from the upgrades, now on the
    // restored files.
    while (true) {
        try {
            // Damage already marked when the pass starts is recorded, so that SeguirSiNoHayDano
            // reacts only to damage found during the pass.
            TomarDanoAnotado();
            return LeerBasesDatos();
        } catch (const vb::VbError&) {
            const std::vector<db::Connection*> danadas = BasesDanadas();
            // The error is raised again, unchanged, when no open database is marked damaged or the
            // splash has already been unloaded.
            if (danadas.empty() || !m_splash)
                throw;
            if (!RecuperarEnLugarDeDanadas(danadas)) {
                DescargarSplash(false);
                return Resultado::SinVentana;
            }
        }
    }
}

ModMain::Resultado ModMain::LeerBasesDatos()
{
    if (!ActualizarBasesDatos()) {
        DescargarSplash(false);
        return Resultado::SinVentana;
    }
    // Steps inside the upgrade may have hit damage and gone on. This raises it before the login,
    // so the loop can offer the restore.
    SeguirSiNoHayDano();

    PVAPI::cInfoConfiguracion& info = *m_app.gobjInfoConfig;
    // Only showing the selected accounting company reaches into the main
    // window, after the login and with the settings in place: reaching it
    // makes and loads the window.
    const cConfiguracion configuracion(info, App::Title(), App::Path(),
                                       [this](qint32 id) { return EmpresaStore(m_app.den.conContabilidad).Ficha(id); },
                                       [this]() -> IEmpresaPrincipal* {
                                           // Returns null while there is no main window, instead
                                           // of creating one.
                                           IVentanaPrincipal* principal = m_app.Principal();
                                           return principal ? principal->Empresa() : nullptr;
                                       });
    ComprobarCarpetaPrograma(configuracion);
    info.Usuario = kAdministrador;

    // When RecuperarApartadas has already asked for the password, its answer is reused here.
    const bool loginAceptado = IdentificarUsuario();
    if (loginAceptado)
        configuracion.LeeRegistro();
    ui::DoEvents();
    if (!loginAceptado) {
        // A refused user changes nothing more: no add-in set-up, no settings.
        DescargarSplash(false);
        return Resultado::SinVentana;
    }

    // ReconciliarComplementos unloads the splash itself when it fails.
    if (!ReconciliarComplementos())
        return Resultado::SinVentana;
    EscribirMargenesPredeterminados();
    SeguirSiNoHayDano();

    // Reached only when the login was accepted, so the splash always unloads as accepted here.
    DescargarSplash(loginAceptado);
    ui::DoEvents();
    return Resultado::VentanaPrincipal;
}

void ModMain::CrearObjetosCompartidos()
{
    ui::Ui& pantalla = ui::Current();
    m_app.gobjDuzediv = std::make_unique<PVAPI::cDuzediv>(App::Title());
    m_app.gobjDuzediv->EstablecerRegistros(std::make_unique<PVAPI::DialogoInstitucionRegistros>());
    m_app.gobjRegistro = std::make_unique<cCRegistry>();
    // Errors that reach an event handler are reported through it from now on.
    m_app.gobjDuzediv->RegistrarComoInformador();

    pantalla.setMousePointer(ui::vbHourglass);
    m_app.HelpFile = os::AppFile(QStringLiteral("Duzediv.html"));
    if (m_servicios.establecerDirectorioActual)
        m_servicios.establecerDirectorioActual(App::Path());

    // Only one copy of the program may run. A second copy beeps and ends with the user's code
    // before it touches any file.
    m_instanciaUnica = std::make_unique<os::SingleInstanceGuard>(kNombreInstancia, m_servicios.carpetaInstanciaUnica);
    if (m_instanciaUnica->anotherInstanceRunning()) {
        ui::Beep();
        throw TerminacionInmediata(kCodigoUsuario);
    }

    // Runs before the databases are opened, so any of the listed files that is read-only can still
    // be opened for writing.
    QuitarSoloLectura();
    pantalla.setMousePointer(ui::vbDefault);
    pantalla.setMousePointer(ui::vbHourglass);

    m_app.gobjInfoConfig = std::make_unique<PVAPI::cInfoConfiguracion>();
}

bool ModMain::CargarSplash()
{
    m_splash = std::make_unique<frmSplash>(m_app, m_servicios.ejecutarDialogo);
    m_splash->Form_Load();
    m_splash->show();
    ui::DoEvents();

    // Asked only now, with the databases open: answering Yes goes on normally.
    if (!ComprobarConfiguracionRegional()) {
        ui::Beep();
        // "No" is the default button. Answering "No" ends the start, and "Sí" goes on with the
        // separators unchanged.
        if (ui::MsgBox(TextoConfiguracionRegional(), ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2,
                       App::Title())
            == ui::vbNo)
            throw TerminacionInmediata(kCodigoUsuario);
    }

    // mblnOK is the splash's verdict on its loading. When it is not ok, the splash is unloaded as
    // refused.
    if (m_splash->mblnOK)
        return true;
    DescargarSplash(false);
    return false;
}

bool ModMain::ActualizarBasesDatos()
{
    // Restores that were left unfinished are settled first, before any version check reads the
    // parish database.
    if (!SaldarRecuperaciones())
        return false;
    // Before anything reads a column an older layout lacks.
    bool posterior = false;
    // `posterior` is set when the file comes from a later version. In that case no backup can
    // help, so the start ends.
    const QString aviso =
        AvisoVersionParroquia(m_app.den.conLocal, cConstante(m_servicios.edicion).Aplicacion(), &posterior);
    if (!aviso.isEmpty() && posterior) {
        // A backup would be older than the file: no fix, only a loss.
        ui::Beep();
        ui::MsgBox(aviso + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar."),
                   ui::vbOKOnly + ui::vbExclamation, App::Title());
        return false;
    }
    // For an older or otherwise unfit file, the user may restore a backup in its place. Declining
    // ends the start.
    if (!aviso.isEmpty() && !RecuperarEnLugarDeVersion(aviso))
        return false;

    PVAPI::cInfoConfiguracion& info = *m_app.gobjInfoConfig;
    // The language is fixed before the upgrades, which may depend on it.
    info.idioma = IdiomaUsuario(App::Title()).Fijar();

    const std::unique_ptr<IActualizacionBD> actualizacion = m_servicios.crearActualizacion(m_app);
    actualizacion->ActualizarDuzediv();
    // The accounting database is upgraded only when the accounting add-in is present.
    if (info.ContabilidadDLL)
        actualizacion->ActualizarContabilidad();

    RegistrarTipoAplicacion();
    return true;
}

bool ModMain::RecuperarApartadas(const std::vector<BaseApartada>& apartadas)
{
    if (apartadas.empty())
        return true;
    PVAPI::cInfoConfiguracion& info = *m_app.gobjInfoConfig;
    // The restore runs before LeerBasesDatos, so the language and the user are set here.
    info.idioma = IdiomaUsuario(App::Title()).Fijar();
    info.Usuario = kAdministrador;
    QStringList archivos;
    for (const BaseApartada& apartada : apartadas)
        archivos << apartada.Archivo();
    // Short-circuits: the restore service is called only when the login was accepted and the
    // service is set.
    const bool recuperada =
        IdentificarUsuario() && m_servicios.recuperarCopia && m_servicios.recuperarCopia(m_app, archivos);
    // A backup without one of the databases set aside (made without the
    // accounting add-in) leaves that one empty: it goes back as it was.
    std::vector<BaseApartada> sinRecuperar;
    for (const BaseApartada& apartada : apartadas)
        if (!recuperada || db::ExamineDatabaseFile(apartada.Archivo()) == db::DatabaseFileProblem::Empty)
            sinRecuperar.push_back(apartada);
    if (sinRecuperar.empty()) {
        // When every file was restored, only the kept copies that were themselves empty databases
        // are deleted.
        RetirarApartadasVacias(apartadas);
        return true;
    }
    // Returning false ends the start even after a partial restore, so the user starts again with
    // the files as they are now.
    DevolverSinRecuperar(sinRecuperar, recuperada);
    return false;
}

void ModMain::RetirarApartadasVacias(const std::vector<BaseApartada>& recuperadas)
{
    // An empty database set aside (what a start killed before its restore
    // left under the name, set aside in turn) held nothing: with the backup
    // in place, its name would only puzzle.
    for (const BaseApartada& apartada : recuperadas)
        if (db::ExamineDatabaseFile(apartada.Apartado()) == db::DatabaseFileProblem::Empty
            && !QFile::remove(apartada.Apartado()))
            qWarning().noquote() << "No se ha podido retirar" << apartada.Apartado();
}

void ModMain::DevolverSinRecuperar(const std::vector<BaseApartada>& sinRecuperar, bool recuperada)
{
    // All connections are closed first, because the empty databases cannot be swapped back while a
    // connection holds them.
    for (db::Connection* conexion : {&m_app.den.conLocal, &m_app.den.conInformes, &m_app.den.conContabilidad})
        if (conexion->isOpen())
            conexion->Close();
    const BaseApartada::Devolucion hecho = BaseApartada::DevolverTodas(sinRecuperar);
    QString texto = hecho.TextoSinRecuperar();
    if (recuperada) {
        QStringList archivos;
        for (const BaseApartada& apartada : sinRecuperar)
            archivos << apartada.Archivo();
        const bool uno = archivos.size() == 1;
        // With two files this reads "...los datos de los archivos 'a', 'b', que se han dejado como
        // estaban!". The "left as they were" clause is omitted when any file could not be put
        // back.
        texto = QStringLiteral("¡La copia de seguridad recuperada no contenía los datos %1'%2'")
                    .arg(uno ? QStringLiteral("del archivo ") : QStringLiteral("de los archivos "),
                         archivos.join(QStringLiteral("', '")))
                + (!hecho.sinDevolver.empty() ? QString()
                   : uno                      ? QStringLiteral(", que se ha dejado como estaba")
                                              : QStringLiteral(", que se han dejado como estaban"))
                + QLatin1Char('!') + hecho.TextoSinDevolver();
    }
    ui::Beep();
    ui::MsgBox(texto + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar. Vuelva a iniciarla para recuperar una "
                                    "copia de seguridad."),
               ui::vbOKOnly + ui::vbExclamation, App::Title());
}

bool ModMain::RecuperarEnLugarDeVersion(const QString& causa)
{
    db::Connection& conLocal = m_app.den.conLocal;
    const QString archivo = FicheroDeConexion(conLocal);
    ui::Beep();
    // Any answer other than "Sí" keeps the file and ends the start.
    if (ui::MsgBox(BaseApartada::Pregunta(causa, archivo, AlternativaVersionParroquia()),
                   ui::vbYesNo + ui::vbExclamation, App::Title())
        != ui::vbYes)
        return false;
    if (!ApartarYRecuperar({&conLocal}))
        return false;
    // The restore brings an older backup to the current version, or refuses it.
    const QString aviso = AvisoVersionParroquia(conLocal, cConstante(m_servicios.edicion).Aplicacion());
    if (aviso.isEmpty())
        return true;
    ui::Beep();
    ui::MsgBox(aviso + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar."), ui::vbOKOnly + ui::vbExclamation,
               App::Title());
    return false;
}

bool ModMain::ApartarYRecuperar(const std::vector<db::Connection*>& conexiones)
{
    std::vector<BaseApartada> apartadas;
    for (db::Connection* conexion : conexiones) {
        const QString archivo = FicheroDeConexion(*conexion);
        // The connection string holds the password the empty database gets.
        const QString cadena = conexion->ConnectionString();
        conexion->Close();
        try {
            // The empty database gets the password from the connection string, so the same string
            // opens it.
            apartadas.push_back(BaseApartada::Apartar(
                archivo, db::ConnectionString::parse(cadena).value(db::ConnectionString::kPassword)));
        } catch (const vb::VbError& error) {
            ui::Beep();
            ui::MsgBox(BaseApartada::TextoNoApartado(archivo, error.description()),
                       ui::vbOKOnly + ui::vbExclamation, App::Title());
            // Files already set aside in this call are put back before the start ends.
            if (!apartadas.empty())
                DevolverSinRecuperar(apartadas, false);
            return false;
        }
        try {
            // The connection reopens on the empty database under the same name, so the restore
            // writes into it.
            conexion->Open(cadena);
        } catch (const vb::VbError&) {
            ui::ReportException(std::current_exception(), QStringLiteral("Sub Main()"), QStringLiteral("modMain"),
                                QStringLiteral("NorviaParvanta2000.vbp"));
            DevolverSinRecuperar(apartadas, false);
            return false;
        }
    }
    // The restore, the login and any files that must go back are all handled the same way as for
    // files set aside at opening.
    return RecuperarApartadas(apartadas);
}

// Raises the damage error for the first damaged database that was not already known when the pass
// began. Damage already known at the start of the pass does not raise again.
void ModMain::SeguirSiNoHayDano()
{
    // Steps that go on after a failure (the upgrades) may have met it.
    for (db::Connection* danada : BasesDanadas())
        if (std::find(m_danoAnotado.cbegin(), m_danoAnotado.cend(), danada) == m_danoAnotado.cend())
            db::RaiseDamaged(FicheroDeConexion(*danada));
}

void ModMain::TomarDanoAnotado()
{
    denDuzediv& den = m_app.den;
    // Runs only for open connections. The key comes from the file behind each connection.
    for (db::Connection* conexion : {&den.conLocal, &den.conContabilidad, &den.conInformes})
        if (conexion->isOpen())
            db::DamagedDatabases::TakeFromFolder(db::DamagedDatabases::Key(FicheroDeConexion(*conexion)));
    m_danoAnotado = BasesDanadas();
}

// Checked in the order parish, accounting, reports. Closed connections never count as damaged.
std::vector<db::Connection*> ModMain::BasesDanadas()
{
    std::vector<db::Connection*> danadas;
    denDuzediv& den = m_app.den;
    for (db::Connection* conexion : {&den.conLocal, &den.conContabilidad, &den.conInformes})
        if (conexion->isOpen()
            && db::DamagedDatabases::Contains(db::DamagedDatabases::Key(FicheroDeConexion(*conexion))))
            danadas.push_back(conexion);
    return danadas;
}

bool ModMain::RecuperarEnLugarDeDanadas(const std::vector<db::Connection*>& danadas)
{
    // The user reads this one message about the damage.
    db::DamagedDatabases::Acknowledge();
    const auto causa = [this](db::Connection* conexion) {
        const QString archivo = FicheroDeConexion(*conexion);
        const QString nombre = conexion == &m_app.den.conLocal          ? QStringLiteral("Duzediv.mdb")
                               : conexion == &m_app.den.conContabilidad ? QStringLiteral("Contabilidad.mdb")
                                                                        : QStringLiteral("Informes.mdb");
        return QStringLiteral("¡El archivo de la base de datos '%1' está dañado!\r\n\r\nArchivo: %2\r\n\r\nUna "
                              "parte del archivo no se puede leer.")
            .arg(nombre, archivo);
    };
    // No backup holds the reports database, nor needs to: it is made again.
    std::vector<db::Connection*> conDatos;
    // The reports database holds no data, so it is remade with no question. A failure to remake it
    // ends the start.
    for (db::Connection* conexion : danadas)
        if (conexion != &m_app.den.conInformes)
            conDatos.push_back(conexion);
        else if (!RehacerInformes())
            return false;
    if (conDatos.empty())
        return true;
    // Each damaged data file is asked about in turn. The first "No" ends the start before anything
    // is set aside.
    for (db::Connection* conexion : conDatos) {
        ui::Beep();
        if (ui::MsgBox(BaseApartada::Pregunta(causa(conexion), FicheroDeConexion(*conexion)),
                       ui::vbYesNo + ui::vbExclamation, App::Title())
            != ui::vbYes)
            return false;
    }
    return ApartarYRecuperar(conDatos);
}

bool ModMain::RehacerInformes()
{
    db::Connection& conInformes = m_app.den.conInformes;
    const QString archivo = FicheroDeConexion(conInformes);
    const QString cadena = conInformes.ConnectionString();
    const QString clave = db::ConnectionString::parse(cadena).value(db::ConnectionString::kPassword);
    // `cerrar` and `abrir` reopen the same connection string. The third callback opens the
    // connection on the program's own file with the same password.
    return AperturaBasesDatos::RehacerInformesAvisando(
        archivo, clave, [&] { conInformes.Close(); }, [&] { conInformes.Open(cadena); },
        [&](const QString& propio) {
            if (conInformes.isOpen())
                conInformes.Close();
            conInformes.Open(db::ConnectionString::forFile(propio, clave));
        });
}

bool ModMain::SaldarRecuperaciones()
{
    // The settling runs with this lock object in place for its whole duration.
    AccesoExclusivoBloqueos acceso;
    const PVAPI::SaldoRecuperaciones saldo =
        PVAPI::SaldarRecuperacionesAlIniciar(FicheroDeConexion(m_app.den.conLocal), m_app.den.conLocal, acceso);
    // An empty text means there was nothing to settle. Otherwise a settled case is told as
    // information, and an unsettled one ends the start.
    if (saldo.texto.isEmpty())
        return true;
    if (!saldo.resuelto)
        ui::Beep();
    ui::MsgBox(saldo.texto, ui::vbOKOnly + (saldo.resuelto ? ui::vbInformation : ui::vbExclamation), App::Title());
    return saldo.resuelto;
}

void ModMain::QuitarSoloLectura() const
{
    const QString carpeta = App::Path();
    for (const char* nombre : kArchivosDatos) {
        // Names are matched ignoring case, and a file that is not there is skipped.
        const QString archivo = os::FindFileCaseInsensitive(carpeta, QString::fromUtf8(nombre));
        if (!archivo.isEmpty())
            os::ClearReadOnly(archivo);
    }
}

bool ModMain::ComprobarConfiguracionRegional()
{
    const os::LocaleSeparators separadores = os::SystemLocaleSeparators();
    // Only the exact separators are accepted: "," for decimals and "." for thousands, for both
    // numbers and currency.
    return separadores.decimal == QStringLiteral(",") && separadores.thousands == QStringLiteral(".")
           && separadores.currencyThousands == QStringLiteral(".") && separadores.currencyDecimal == QStringLiteral(",");
}

void ModMain::RegistrarTipoAplicacion()
{
    InformacionStore informacion(m_app.den.conLocal);
    cConstante constante;
    QString tipo = constante.INF_TipoAplicacion();
    if (constante.ConsolidacionVisible())
        tipo += QLatin1Char(' ') + QStringLiteral("CONSOLIDACION");
    const std::optional<QString> guardado = informacion.TipoAplicacion();
    // The stored value is rewritten only when it is missing or differs after trimming, so an
    // unchanged type causes no write.
    if (!guardado || guardado->trimmed() != tipo)
        informacion.GuardarTipoAplicacion(tipo);
}

void ModMain::ComprobarCarpetaPrograma(const cConfiguracion& configuracion)
{
    const QString guardada =
        settings::GetSetting(App::Title(), cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH());
    // Settings are made again whenever the stored folder is empty or differs from the one the
    // program runs from, as after a move.
    if (!guardada.isEmpty() && guardada == App::Path())
        return;
    m_app.gobjInfoConfig->Usuario = kAdministrador;
    m_app.gobjInfoConfig->Permiso = kAdministrador;
    configuracion.CreaNuevoRegistro();
}

bool ModMain::IdentificarUsuario()
{
    // The first answer is kept, so a second call never shows the password dialog again.
    if (m_loginAceptado)
        return *m_loginAceptado;
    PVAPI::cInfoConfiguracion& info = *m_app.gobjInfoConfig;
    bool aceptado = true;
    // With no stored password, the user becomes Administrador without being asked.
    if (ComprobacionPassword(info, App::Title()).PasswordGuardado().isEmpty()) {
        info.Usuario = kAdministrador;
    } else {
        frmPassword password(info, App::Title());
        m_servicios.ejecutarDialogo(password);
        aceptado = password.mblnOK;
    }
    // The password form's unload, shown or not.
    ui::Current().setMousePointer(ui::vbHourglass);
    m_loginAceptado = aceptado;
    return aceptado;
}

bool ModMain::ReconciliarComplementos()
{
    ReconciliacionComplementos reconciliacion(
        m_app.den.conLocal, *m_app.gobjInfoConfig, [this]() -> IAccionesSetup& { return AccionesSetup(); },
        [this] {
            m_splash->repaint();
            ui::DoEvents();
        });
    if (reconciliacion.Ejecutar())
        return true;
    // Flags the splash as quitting so that its unload treats this as the user leaving.
    m_splash->mblnOK = false;
    m_splash->mblnSalir = true;
    DescargarSplash(false);
    return false;
}

IAccionesSetup& ModMain::AccionesSetup()
{
    // The set-up actions are created only when reconciliation first asks for them.
    if (!m_accionesSetup)
        m_accionesSetup = m_servicios.crearAccionesSetup(m_app);
    return *m_accionesSetup;
}

void ModMain::EscribirMargenesPredeterminados() const
{
    const LoteAjustes lote;
    const PVAPI::cInfoConfiguracion& info = *m_app.gobjInfoConfig;
    const AjustesUsuario ajustes{App::Title(), info.Usuario, info.idioma};
    const QString seccion = ajustes.Seccion(cCRegistry::DOCUMENTOS());
    // Defaults of 20 for the top margin and 25 for the left are written only when nothing is
    // stored, so the user's own values stay.
    if (ajustes.Leer(seccion, cCRegistry::DOCUMENTOS_MARGENSUPERIOR()).isEmpty())
        ajustes.Guardar(seccion, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("20"));
    if (ajustes.Leer(seccion, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()).isEmpty())
        ajustes.Guardar(seccion, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("25"));
}

void ModMain::DescargarSplash(bool loginAceptado)
{
    // The splash is destroyed right after its unload, so every later `m_splash` check sees it
    // gone.
    m_splash->Form_Unload(loginAceptado);
    m_splash.reset();
}
