#pragma once

#include "BasesDatosPrograma.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QString>
#include <optional>

namespace bench {

// Puts a fresh copy of `plantilla` in place of `archivo` and opens it in
// `con`, closing its earlier connection first: each round starts from the
// same database.
inline void ReponerDesdePlantilla(std::optional<db::Connection>& con, const QString& plantilla,
                                  const QString& archivo, const QString& password)
{
    con.reset();
    QFile::remove(archivo);
    QFile::copy(plantilla, archivo);
    con.emplace();
    con->Open(CadenaConexionConPassword(archivo, password));
}

} // namespace bench
