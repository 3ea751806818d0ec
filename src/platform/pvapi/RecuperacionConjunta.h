#pragma once

#include "platform/db/TemporaryFile.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class IAccesoExclusivo;
namespace db {
class Connection;
}

namespace PVAPI {

// One database of a restore: how the user knows it, its live file, and the
// bare name under which its image (`nombre`) and a copy of its previous data
// (`nombre` + ".anterior") lie in the restore's working folder.
struct BaseRecuperada {
    QString descripcion;
    QString viva;
    QString nombre;
};

class CerrojoRecuperacion;

// A restore of several databases as one unit that survives the program's
// end at any moment. Everything lies in one hidden working folder beside the
// parish database (db::TemporaryFolder): its lock file, the checked images,
// then a copy of each database's previous data, then, synced before the
// first database changes, the record that names them
// (db::TemporaryFolder::PendingRecord()). The restoring process holds the
// lock (an open-file-description lock, which the system drops however the
// process ends) for as long as the unit is its own: a unit whose lock anyone
// can take is dead, whatever its folder's name says, and whoever takes it (a
// start, a restore, a repair) settles it: finishes the restore from the
// images or puts the previous data back (SaldarRecuperacionesInterrumpidas).
// Without the record no database was changed, and the folder is a leftover.
class RecuperacionConjunta {
public:
    // Makes the working folder in `carpeta` and takes its lock; isValid()
    // tells whether it could.
    explicit RecuperacionConjunta(const QString& carpeta);
    // Removes the folder unless the unit was kept or finished, then lets the
    // lock go.
    ~RecuperacionConjunta();
    RecuperacionConjunta(const RecuperacionConjunta&) = delete;
    RecuperacionConjunta& operator=(const RecuperacionConjunta&) = delete;

    bool isValid() const;
    // Why the working folder could not be made (errno), 0 when it was.
    int Error() const;
    QString Carpeta() const;
    QString Imagen(const QString& nombre) const;
    QString Anterior(const QString& nombre) const;

    // Syncs every image and previous copy of `bases`, then writes the record
    // (under a temporary name, synced, renamed, the folder synced). It names
    // each live database relative to the folder that holds the working
    // folder, so a program folder copied elsewhere settles its own
    // databases. `punto`, when given, is called at the named moments tests
    // stop the program at: "registro" once the record is written and before
    // it takes its name, then, while Terminar clears the unit, "marcada" and
    // "vaciada". Throws vb::VbError; without the record nothing is pending.
    void Registrar(const QString& archivo, const QList<BaseRecuperada>& bases,
                   const std::function<void(const QString& punto)>& punto = {});

    // Keeps an unchanged copy of the live database `viva` under `destino`
    // (a free name beside it, "Duzediv.apartada.mdb"), whole or not at all:
    // SQLite's online copy goes to a hidden working file beside `destino`,
    // is synced, noted in the unit's folder and only then takes its name
    // (a link, which never takes the name from another file), the folder
    // synced. A kill or a full disk leaves at most the working file, which
    // the next start's clean-up removes; a copy that took its name before a
    // kill is named by whoever settles the unit. Throws vb::VbError (a full
    // disk names `destino` and its folder, never the working file).
    void GuardarAparte(const QString& viva, const QString& destino);
    // Notes in the unit's folder a file about to be kept aside under the
    // name `apartada`, so that whoever settles the unit names it if it is
    // there; `enLugarDe`, the live file when it is set aside itself (a
    // rename that puts an empty database under its name): a unit killed
    // before its record then says that the name holds an empty database,
    // and a kept name that is still only a second link of the live file
    // (killed before the rename) goes.
    void AnotarApartada(const QString& apartada, const QString& enLugarDe = {});

    // Which data every database of the unit holds once it is done.
    enum class Desenlace { Recuperada, Deshecha };
    // Every database holds the same data, `desenlace` says which: the folder
    // is renamed at once to the name of a finished unit that says it, then
    // emptied and removed.
    void Terminar(Desenlace desenlace);
    // Leaves the unit, record and all, for whoever settles it next; its lock
    // goes with this object.
    void Conservar();

private:
    std::unique_ptr<db::TemporaryFolder> m_carpeta;
    std::unique_ptr<CerrojoRecuperacion> m_cerrojo;
    std::function<void(const QString&)> m_punto;
};

// What settling interrupted restores came to: `texto` tells the user (empty
// when there was none), `resuelto` is false when one could not be settled
// (its folder stays, and the databases may disagree: the program must not
// go on working on them).
struct SaldoRecuperaciones {
    QString texto;
    bool resuelto = true;
};

// Settles the restores whose working folders lie in `carpeta` (the parish
// database's folder) and whose lock this process can take, whatever computer
// or process made them; the caller holds exclusive access to the data. A
// unit with its record is finished from its images; when an image is missing
// or cannot be written, every database gets its previous data back. A record
// whose databases are not beside its folder is refused. A folder without a
// record goes: nothing had changed. A unit whose lock another process holds
// is being restored or settled there: it is not settled (`resuelto` false).
SaldoRecuperaciones SaldarRecuperacionesInterrumpidas(const QString& carpeta);

// What a start does before anything reads the data of the parish database
// `parroquia` (open on `conexion`): when a dead unit has changed data, it
// takes the entry lock and exclusive access through `acceso` and settles
// it; when other workstations are working, nothing is settled and the text
// names the restore, the computer it ran on and says that the others must
// close (`resuelto` false). Leftovers that changed nothing go either way.
SaldoRecuperaciones SaldarRecuperacionesAlIniciar(const QString& parroquia, db::Connection& conexion,
                                                  IAccesoExclusivo& acceso);

} // namespace PVAPI
