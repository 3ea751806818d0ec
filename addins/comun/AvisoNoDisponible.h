#pragma once

#include <QString>

namespace addins {

// What a stand-in add-in answers to a command it does not carry out: a
// message box naming in words what is not available.
void AvisoNoDisponible(const QString& complemento, const QString& funcion);

// The text of that message: "¡La generación del fichero de la remesa para el
// banco no está disponible en esta instalación!"; a function without words
// of its own gets the general "¡Esta función no está disponible…!".
QString TextoNoDisponible(const QString& complemento, const QString& funcion);

} // namespace addins
