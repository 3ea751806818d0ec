#pragma once

#include "platform/db/TemporaryFile.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace PVAPI {

// One database of a restore: how the user knows it, its live file, and the
// bare name under which its image (`nombre`) and a copy of its previous data
// (`nombre` + ".anterior") lie in the restore's working folder.
struct BaseRecuperada {
    QString descripcion;
    QString viva;
    QString nombre;
};

// A restore of several databases as one unit that survives the program's
// end at any moment. Everything lies in one hidden working folder beside the
// parish database, named after this process (db::TemporaryFolder): the
// checked images, then a copy of each database's previous data, then, synced
// before the first database changes, the record that names them
// (db::TemporaryFolder::PendingRecord()). From the record on, the folder is
// never removed as stale: whoever finds it (the next start, a restore, a
// repair) finishes the restore from the images or puts the previous data
// back (SaldarRecuperacionesInterrumpidas). Without the record no database
// was changed, and the folder is a plain leftover.
class RecuperacionConjunta {
public:
    // Makes the working folder in `carpeta`; isValid() tells whether it could.
    explicit RecuperacionConjunta(const QString& carpeta);
    // Removes the folder unless the unit was kept for the next start.
    ~RecuperacionConjunta();
    RecuperacionConjunta(const RecuperacionConjunta&) = delete;
    RecuperacionConjunta& operator=(const RecuperacionConjunta&) = delete;

    bool isValid() const;
    QString Carpeta() const;
    QString Imagen(const QString& nombre) const;
    QString Anterior(const QString& nombre) const;

    // Syncs every image and previous copy of `bases`, then writes the record
    // (under a temporary name, synced, renamed, the folder synced). `punto`,
    // when given, is called with "registro" once the record is written and
    // before it takes its name (tests stop the program there). Throws
    // vb::VbError; without the record nothing is pending.
    void Registrar(const QString& archivo, const QList<BaseRecuperada>& bases,
                   const std::function<void(const QString& punto)>& punto = {});
    // Every database holds the same data (restored or previous): the record
    // goes first (synced), then the folder.
    void Terminar();
    // Leaves the unit, record and all, for whoever settles it next.
    void Conservar();

private:
    std::unique_ptr<db::TemporaryFolder> m_carpeta;
};

// What settling interrupted restores came to: `texto` tells the user (empty
// when there was none), `resuelto` is false when one could neither be
// finished nor undone (its folder stays, and the databases may disagree: the
// program must not go on working on them).
struct SaldoRecuperaciones {
    QString texto;
    bool resuelto = true;
};

// Settles the restores whose working folders lie in `carpeta` (the parish
// database's folder) and whose program has ended (on this computer; on any,
// when `accesoExclusivo` says that no other workstation is working). A unit
// with its record is finished from its images; when an image is missing or
// cannot be written, every database gets its previous data back. A folder
// without a record goes: nothing had changed.
SaldoRecuperaciones SaldarRecuperacionesInterrumpidas(const QString& carpeta, bool accesoExclusivo);

} // namespace PVAPI
