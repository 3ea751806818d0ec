#pragma once

#include "platform/db/Connection.h"
#include "platform/db/TemporaryFile.h"

#include <QString>

namespace report {

// A database of one print's own: a file in a working folder of its own in
// the system's temporary folder (readable by this user only, named after
// this process: ".Impresion.tmp<8 hex>.<pid>@<host>"), open on Conexion()
// with the given password, removed with its folder when the object goes;
// what a killed print leaves goes at the next start
// (LimpiarImpresionesAbandonadas). What a print fills for its
// template lives there, apart from every other print of this program and of
// every other workstation on the same data: no print reads, empties or
// shows another's rows, and the program's report database is left alone.
// A folder or database that cannot be made, and a write into it that
// fails (a full disk), raise the error of db::RaiseTemporaryFolderFailure.
class BaseDatosImpresion {
public:
    explicit BaseDatosImpresion(const QString& nombre, const QString& clave = {});
    ~BaseDatosImpresion();
    BaseDatosImpresion(const BaseDatosImpresion&) = delete;
    BaseDatosImpresion& operator=(const BaseDatosImpresion&) = delete;

    db::Connection& Conexion() { return m_con; }
    // The file, for the control's data file (DataFiles(0)).
    const QString& Archivo() const { return m_archivo; }

    // Removes the working folders of prints whose process has ended on this
    // computer (and those earlier versions left, "Impresion-XXXXXX", once
    // nothing was written in them for an hour); never one a running print
    // of another program uses.
    static void LimpiarImpresionesAbandonadas();

private:
    db::TemporaryFolder m_carpeta;
    QString m_archivo;
    db::Connection m_con;
};

// For its lifetime the connection `conInformes`, through which every print
// and every add-in object fills the work tables, is open on a database of
// this print's own with the layout of the report database it was open on
// (BaseDatosImpresion, the work tables copied without rows); at the end
// it is the report database's again, which the print never touched. The
// template reads the print's own file: ArchivoDatos(conInformes). Made at
// the start of a print, before its fill step; nested, the inner print has
// a database of its own too.
class TablasPropias {
public:
    explicit TablasPropias(db::Connection& conInformes);
    ~TablasPropias();
    TablasPropias(const TablasPropias&) = delete;
    TablasPropias& operator=(const TablasPropias&) = delete;

private:
    db::Connection& m_conInformes;
    BaseDatosImpresion m_base;
};

// The database file a print's template reads: the one `conInformes` is open
// on, the print's own while a TablasPropias lives.
QString ArchivoDatos(const db::Connection& conInformes);

} // namespace report
