#pragma once

#include "platform/addins/TiposComplemento.h"

#include <QString>

#include <optional>

namespace addins {

// The lists of the sacramental books say what they hold in their node's
// kind key: "LibrosBautismo", "PartidasConfirmacion", "SolicitudesMatrimonio"…
// That key is read into a sacrament here, in one place, compared without
// regard to case, for the record commands, the add-ins and the prints
// alike; nothing else parses it.
enum class RegistroLibros { Libros, Partidas, Solicitudes };

struct ClaseLibros {
    RegistroLibros registro;
    Sacramento sacramento;

    // The key of the node that lists these records.
    QString Clave() const;
    static std::optional<ClaseLibros> Leer(const QString& clave);
};

// "Bautismo", "Confirmacion", "Matrimonio", "Defuncion": the sacrament's part
// of the keys and of the books' table names.
QString NombreSacramento(Sacramento sacramento);

} // namespace addins
