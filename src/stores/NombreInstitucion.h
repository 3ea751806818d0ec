#pragma once

#include <QString>

// How the documents name an institution: its type, then its name
// ("Parroquia" "San Juan Bautista"). Many parishes record the type in the
// name as well ("Parroquia de San Juan"); their type is left out so that
// no heading prints "Parroquia Parroquia de San Juan".
namespace nombre_institucion {

// The type to print before `nombre`: "" when the name already begins with
// it as a whole word (letter case and accents aside), `tipo` otherwise.
QString TipoAntesDe(const QString& tipo, const QString& nombre);

} // namespace nombre_institucion
