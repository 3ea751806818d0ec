#pragma once

#include "dialogs/frmMensaje.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/BaseApartada.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class App;

namespace db {
class Connection;
}

// The opening passes of the splash window over the three databases (parish,
// reports and, with the accounting add-in, accounting). Each pass opens, by
// its data-link file, every database not yet open; while some stay closed the
// user is told which and may re-link them in the connection dialog, and a
// new pass runs, until all are open or the user gives up.
class AperturaBasesDatos {
public:
    struct Resultado {
        bool ok = false;     // every database is open
        bool salir = false;  // the user chose to quit in the connection dialog
        // The databases set aside, on the user's word, for a backup to be
        // restored in their place before anything reads them.
        std::vector<BaseApartada> apartadas;
    };

    AperturaBasesDatos(App& app, frmMensaje::EjecutarDialogo ejecutarDialogo);
    virtual ~AperturaBasesDatos() = default;

    // Throws TerminacionInmediata when another workstation holds the entry
    // lock of the parish database's folder (after telling the user). A Jet
    // file of an earlier version is offered for conversion first. A file
    // that is empty, damaged or no database of the program, or that lies in
    // a folder (or is a file) that may not be written, ends the loading (not
    // ok) after one message, with nothing on disk changed; a commit a crash
    // cut short is undone first, never taken for damage. A database whose
    // password is not the program's, or that is there and does not open, is
    // told as such, never as missing: the user re-links it in the
    // connection dialog or gives up. Files set aside that no backup will
    // replace go back, and the user is told so.
    Resultado Ejecutar();

    // The opening string: the connection string (the data link's, with its
    // data source resolved to the file), then the database password, quoted
    // when it needs to be.
    static QString CadenaApertura(const QString& cadenaConexion, const QString& password);

    // Makes "Informes.mdb" again from its layout (closing and reopening this
    // program's connection through `cerrar`/`abrir` when it has one) and
    // says so. When it cannot be made again now (another workstation has it
    // open), this program works with a new file of its own
    // (ArchivosSinDatos::CrearPropio), which `abrirPropio` opens its
    // connection on, and the message says so. False, after saying why, only
    // when neither could be done.
    static bool RehacerInformesAvisando(const QString& archivo, const QString& clave,
                                        const std::function<void()>& cerrar,
                                        const std::function<void()>& abrir,
                                        const std::function<void(const QString&)>& abrirPropio);

    static const QString kAvisoBloqueoEntrada;

protected:
    // Whether the opened connection reports its "Data Source" (exact name).
    virtual bool TieneOrigenDatos(const db::Connection& conexion) const;

private:
    enum class Apertura {
        Abierta,
        NoAbierta,  // not found: listed in the missing-databases message
        Rechazada,  // another password: told already, re-linked in the dialog
        FinCarga,   // the loading ends (not ok)
    };

    Resultado Pasadas();
    Apertura AbrirBase(int indice);
    // Opens the connection of a database whose file was found and examined.
    // A file SQLite finds damaged on opening is told (and, with
    // `ofrecerRecuperacion`, offered a restore) as the examination does;
    // a file that does not open for another reason is never called missing:
    // the failure is reported and the loading ends. `examinada`: the handle
    // the examination kept, which the connection takes.
    Apertura AbrirConexion(int indice, const QString& archivo, const QString& cadena,
                           db::ExaminedDatabase examinada, bool ofrecerRecuperacion = true);
    // Tells that the file's password is not the program's and asks whether
    // to re-link it (true) or to leave (false).
    bool AvisarPasswordNoValido(int indice, const QString& archivo);
    // False, after telling the user, when the file or its folder may not be
    // written: the program writes its changes, journals and the locks shared
    // with other workstations there.
    bool ComprobarEscritura(int indice, const QString& archivo);
    // False, after telling the user, when the file is empty, damaged or no
    // database of the program (as SQLite finds it once it has undone what
    // an interrupted commit left: db::ExamineDatabaseFile): neither a
    // password nor another link helps then, and nothing on disk is touched.
    // A Jet file passes (`jet`): it is offered for conversion
    // (ConversionBaseJet). An empty or damaged parish or accounting
    // database, whose data a backup holds, passes too when the user chooses
    // to restore one (ArchivoNoValido). `conPassword`: whether a file found
    // sound holds a password, as read by the examination; `examinada`, the
    // handle it was judged on (db::ExaminedDatabase).
    bool ComprobarArchivo(int indice, const QString& archivo, bool& jet, std::optional<bool>& conPassword,
                          db::ExaminedDatabase& examinada);
    // Tells that the file is empty, damaged or no database of the program.
    // An empty or damaged parish or accounting database is offered a
    // restore instead: on "Sí" it is set aside (BaseApartada) and the empty
    // database in its place opens as any other (true).
    bool ArchivoNoValido(int indice, const QString& archivo, db::DatabaseFileProblem problema);
    // Asks whether to restore a backup in place of the unusable file and,
    // on "Sí", sets it aside. False when the loading must end (after "No",
    // or after telling why it could not be set aside).
    // `alNo`, when given, is said when the user answers "No".
    bool ApartarParaRecuperar(int indice, const QString& archivo, const QString& causa, const QString& alNo = {});
    // The report database, damaged or empty, made again (it holds no data),
    // with one message. False when it could not be, after saying why.
    bool RehacerInformes(const QString& archivo);
    // True when the database refuses to open without a password; also the
    // entry-lock test of the parish database. `ruta` names a file that
    // AbrirBase has found; `conPassword`, when the examination read it,
    // spares opening it without a password to find out.
    bool ComprobarPasswordBD(const QString& ruta, std::optional<bool> conPassword);
    void ComprobarBloqueoEntrada(const QString& ruta);
    QString Password(int indice);
    db::Connection& Conexion(int indice);
    bool Interviene(int indice) const;

    App& m_app;
    frmMensaje::EjecutarDialogo m_ejecutarDialogo;
    std::array<bool, 3> m_abierta{};
    std::vector<BaseApartada> m_apartadas;
    // The report database of this program's own that the connection opens
    // instead of a damaged one that could not be made again.
    QString m_informesPropio;
};
