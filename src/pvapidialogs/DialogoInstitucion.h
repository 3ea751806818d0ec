#pragma once

#include "recorddialogs/DialogoRegistroDefinicion.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace PVAPI {

// The institution dialog of the component library: the institution's own
// data, the person in charge of its donations and its bank accounts per
// donation type. The name the lists show (`Nombre`) is the type word and the
// name joined, as the program has always kept it.
class DialogoInstitucion {
public:
    static std::shared_ptr<const widgets::DefinicionRegistro> Definicion();

    // The name without the type word it begins with ("de San Bartolomé"
    // for "Parroquia de San Bartolomé" of type "Parroquia"), which every
    // document would otherwise print twice; nothing when the name does not
    // begin with the whole type word, letter case and accents aside, or is
    // only that word.
    static std::optional<QString> NombreSinTipo(const QString& tipo, const QString& nombre);

    static void Nueva(db::Connection& conLocal);
    static void Edita(db::Connection& conLocal, qint32 lngID);
};

} // namespace PVAPI
