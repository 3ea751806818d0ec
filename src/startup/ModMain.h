#pragma once

#include "platform/pvapi/BaseApartada.h"
#include "startup/ServiciosArranque.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class App;
class cConfiguracion;
class frmSplash;
class IAccionesSetup;

namespace db {
class Connection;
}
namespace os {
class SingleInstanceGuard;
}

// The program entry: the start-up sequence from the shared objects to the
// main window. It holds the one-instance lock for as long as it lives, so
// the program keeps it for the whole run.
class ModMain {
public:
    enum class Resultado {
        VentanaPrincipal,  // the main window is shown; the program runs on
        SinVentana,        // start-up failed or was refused; no window stays open
        Terminado,         // the program was ended at once (terminarPrograma ran)
    };

    ModMain(App& app, ServiciosArranque servicios);
    ~ModMain();
    ModMain(const ModMain&) = delete;
    ModMain& operator=(const ModMain&) = delete;

    // Ends with terminarPrograma (code 0 when the user chose to stop, 1
    // after an error) unless start-up returned normally.
    Resultado Main();

    // True when the system's number and currency separators are the Spanish
    // ones ("," decimal, "." thousands) that amounts are typed and read with.
    static bool ComprobarConfiguracionRegional();
    // The question asked when they are not.
    static QString TextoConfiguracionRegional();

private:
    Resultado Secuencia();
    // From the schema upgrades to the main window; throws the failure of a
    // read that met a damaged database.
    Resultado LeerBasesDatos();
    // Steps up to the splash: shared objects, one instance, writable files.
    void CrearObjetosCompartidos();
    // The splash's loading and the regional check; false when the loading failed.
    bool CargarSplash();
    // Schema upgrades and the edition type code; false, after telling the
    // user, when the parish database is of a version this edition cannot
    // upgrade and no backup was restored in its place.
    bool ActualizarBasesDatos();
    // A restore that an ended program left half-done is finished, or its
    // previous data put back, before anything reads the data, and the user
    // is told which; this takes the entry lock and exclusive access. False,
    // after telling the user, when it could not be settled (neither worked,
    // another program is restoring, or other workstations are working): the
    // databases may disagree, so the start ends.
    bool SaldarRecuperaciones();
    // The databases set aside get a backup in their place; the login comes
    // first, as for the menu's restore. False, with the files put back as
    // they were and the user told, when no backup was restored.
    bool RecuperarApartadas(const std::vector<BaseApartada>& apartadas);
    // Puts back the files no backup took the place of (`recuperada`: a
    // backup was restored, without their data), the connections closed, and
    // tells the user that the start ends.
    void DevolverSinRecuperar(const std::vector<BaseApartada>& sinRecuperar, bool recuperada);
    // Removes the files set aside that were empty databases, once a backup
    // holds their place.
    static void RetirarApartadasVacias(const std::vector<BaseApartada>& recuperadas);
    // A parish database of a version this edition cannot upgrade (`causa`
    // says which) is offered the same restore as an unusable file: on "Sí"
    // it is set aside and a backup restored in its place. False, after
    // telling the user, when the start must end (with nothing changed).
    bool RecuperarEnLugarDeVersion(const QString& causa);
    // Raises the damage of an open database found damaged, so that the
    // start offers the restore before it goes on.
    void SeguirSiNoHayDano();
    // Takes the damage recorded beside each open database (found by another
    // workstation or an earlier run) into this process: its writes are
    // refused, and the main window's notice tells it and offers the
    // restore. The start goes on while it can read.
    void TomarDanoAnotado();
    // The open databases found damaged (db::DamagedDatabases).
    std::vector<db::Connection*> BasesDanadas();
    // Offers the restore for damaged databases, as the opening does for a
    // file it finds damaged: on "Sí" each is set aside and a backup restored
    // in its place. False, after telling the user, when the start must end
    // ("No"; no backup restored; a reports database that could not be made
    // again). The reports database is made again instead (RehacerInformes).
    bool RecuperarEnLugarDeDanadas(const std::vector<db::Connection*>& danadas);
    // The report database found damaged, made again (it holds no data),
    // with one message. False when it could not be, after saying why.
    bool RehacerInformes();
    // Closes the connections, sets their files aside, opens the empty
    // databases in their place and restores a backup into them. False, with
    // the files put back and the user told, when that fails.
    bool ApartarYRecuperar(const std::vector<db::Connection*>& conexiones);
    void QuitarSoloLectura() const;
    void RegistrarTipoAplicacion();
    void ComprobarCarpetaPrograma(const cConfiguracion& configuracion);
    bool IdentificarUsuario();
    bool ReconciliarComplementos();
    void EscribirMargenesPredeterminados() const;
    IAccionesSetup& AccionesSetup();
    void DescargarSplash(bool loginAceptado);

    App& m_app;
    ServiciosArranque m_servicios;
    std::unique_ptr<os::SingleInstanceGuard> m_instanciaUnica;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<IAccionesSetup> m_accionesSetup;
    // The login's answer once asked (a start that restores a backup asks
    // it before the restore).
    std::optional<bool> m_loginAceptado;
    // The databases whose damage was recorded before the start read them.
    std::vector<db::Connection*> m_danoAnotado;
};
