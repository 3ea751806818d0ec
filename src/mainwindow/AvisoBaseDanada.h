#pragma once

#include "platform/db/DamagedDatabases.h"
#include "schema/ArchivosSinDatos.h"

#include <QPointer>
#include <QString>

#include <functional>

class IVentanaMantenimiento;
namespace db {
class Connection;
}
class QObject;

// What the main window does when SQLite finds one of its databases damaged
// while the program works on it (db::DamagedDatabases; the start's
// examination finds only a damaged first page or schema): once the work in
// hand has unwound (the next turn of the window's event loop), one message
// names the file and says that nothing more is saved in it; for the parish
// and the accounting databases, whose data the backups hold, it asks whether
// to restore a backup now, as the start asks for a file it finds damaged;
// the report database and the pictures, which hold no data, are made again.
// On "Sí" the damaged file is first copied aside unchanged (its pages as
// they are, under the name a start keeps such a file: "Duzediv.apartada.mdb"),
// then the Tools menu's restore runs; a restore not done removes that copy,
// the file being still in place. Registered as the layer's listener for as
// long as it lives.
class AvisoBaseDanada : public db::DamageListener {
public:
    // `contexto`: the window whose event loop runs the message, and whose
    // end drops one still to come. While `ocupada` says so (the window's
    // load under way), a modal dialog is open (a command's, whose data a
    // restore would change under it) or a command's progress window is up
    // (a command at work), the message waits.
    AvisoBaseDanada(IVentanaMantenimiento& ventana, QObject* contexto, std::function<bool()> ocupada = {});
    ~AvisoBaseDanada() override;
    AvisoBaseDanada(const AvisoBaseDanada&) = delete;
    AvisoBaseDanada& operator=(const AvisoBaseDanada&) = delete;

    void DatabaseDamaged(const QString& file) override;

    // The message about `file` (as db::DamagedDatabases knows it), now.
    void Avisar(const QString& file);

private:
    // Runs the restore of that file, which sets it aside first.
    void Recuperar(const db::Connection& conexion);
    // A file that holds no data (reports, pictures) made again, with one
    // message; `conexion`, the window's connection on it, if any.
    void Rehacer(const QString& archivo, ArchivosSinDatos::Clase clase, db::Connection* conexion);

    // The message about `file` at a later turn of the event loop.
    void Diferir(const QString& file, int ms);

    IVentanaMantenimiento& m_ventana;
    QPointer<QObject> m_contexto;
    std::function<bool()> m_ocupada;
};
