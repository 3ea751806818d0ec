#pragma once

#include "maintenance/ArchivoCopia.h"
#include "platform/locks/IAccesoExclusivo.h"
#include "maintenance/cConexion.h"
#include "platform/compression/ZlibTool.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}
namespace PVAPI {
class cDuzediv;
}

// What the maintenance commands share: their messages, progress window,
// locks and the databases of their connection list. Private to the module.
namespace mantenimiento {

extern const QString kNoModificados;
extern const QString kTituloCopia;
extern const QString kTituloRestaurar;
extern const QString kTituloReparar;
extern const QString kSinAccesoExclusivo;

// A refusal or failure of a command, told to the user once the work has
// stopped (pointer and progress window put back).
struct Aviso {
    QString texto;
    // The live data was changed after all (a restore that could not be
    // wholly undone): the message says how, not that nothing changed.
    bool datosModificados = false;
};

// Beep and an exclamation box.
void Avisar(const QString& texto);

// What failed, a line break, "Descripción: " and why.
QString ConDescripcion(const QString& paso, const QString& descripcion);

// The shared progress window for the length of a command, closed on every
// path; the bar follows the bytes done out of `total`.
class Progreso {
public:
    Progreso(PVAPI::cDuzediv& servicio, const QString& titulo, quint64 total);
    ~Progreso();
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;

    void Hecho(quint64 hecho);
    // Work of `bytes` starts after `base` bytes already done.
    compression::ZlibTool::Progreso Tramo(quint64 base);

private:
    PVAPI::cDuzediv& m_servicio;
    quint64 m_total;
    int m_valor = -1;
};

// Releases the entry lock and the locks a command took, whatever ends it. A
// failing release is logged: it must not hide the error on its way out.
class Liberacion {
public:
    Liberacion() = default;
    ~Liberacion();
    Liberacion(const Liberacion&) = delete;
    Liberacion& operator=(const Liberacion&) = delete;
    void Anadir(std::unique_ptr<IAccesoExclusivo> acceso) { m_accesos.push_back(std::move(acceso)); }
    // Releases them now, once the work that needed them is over: a closing
    // message may stay on screen for long, and meanwhile other workstations
    // may start the program. Nothing is left to release afterwards.
    void Liberar();

private:
    std::vector<std::unique_ptr<IAccesoExclusivo>> m_accesos;
};

// One database of a command.
struct Base {
    QString rol;
    QString ruta; // the existing file
    cConexion* conexion = nullptr;
    QString descripcion;
};

// A path of the data-file list as it exists ("\" or "/", any letter case,
// a bare name in the program folder); "" when there is no such file.
QString FicheroExistente(const QString& ruta);

// Roles whose databases keep a schema version, and the version this program
// writes for them.
bool ConVersion(const QString& rol);
QString VersionActual(const QString& rol);

quint64 Tamano(const QString& ruta);
QString Nombre(const QString& ruta);
QString CarpetaDe(const QString& ruta);

// The user's text for what an archive failure means.
QString TextoArchivo(const ErrorArchivoCopia& e, const QString& archivo);

// Opens a copy of a database with the password of the live one.
db::Connection AbrirCopia(const QString& ruta, const db::Connection& viva);

// Takes the entry lock and tests exclusive access on the folder of every
// database of the command (one lock object per folder). False when another
// workstation uses one of them.
bool AccesoExclusivo(const QList<Base>& bases, Liberacion& liberacion,
                     const std::function<std::unique_ptr<IAccesoExclusivo>()>& nuevoAcceso);

// The databases of a command's connection list; nothing once the user has
// been told why (`paso` says what failed).
std::optional<QList<Base>> BasesDelMandato(ColeccionConexiones& col, const QString& paso);

// What backup and restore do first: the compressor the caller keeps (made
// on first use) and the databases of the list.
std::optional<QList<Base>> PrepararCopia(ColeccionConexiones& col, std::shared_ptr<compression::ZlibTool>& compresor,
                                         const QString& paso);

// The folder of backup archives: "CopiasBD" in the program folder.
QString CarpetaCopias();

// What settling interrupted restores came to, once the user has been told:
// whether the databases agree again, and whether their data changed (the
// window reads it again).
struct Saldo {
    bool resuelto = true;
    bool sustituidas = false;
};

// Settles what restores of ended programs left beside the parish database
// of `bases` (PVAPI::SaldarRecuperacionesInterrumpidas; the command holds
// exclusive access) and tells the user.
Saldo SaldarInterrumpidas(const QList<Base>& bases);

// The read-only message of the first database whose file or folder may not
// be written, "" when all may: their data is written in place.
QString SinPermisoDeEscritura(const QList<Base>& bases);

} // namespace mantenimiento
