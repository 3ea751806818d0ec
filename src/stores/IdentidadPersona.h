#pragma once

#include <QString>

// Whether a person brought from other data (the older program's donors, the
// previous version's) is one the parish database already has: the same
// N.I.F., or the same name where the other data say it is the same person
// (the same code). Names and N.I.F.s are compared as a person would read
// them, not as they happen to be typed.
namespace identidad_persona {

// A N.I.F. as compared: letters and digits only, in capitals
// ("12.345.678-z" and "12345678Z" are one); "" when it has none.
QString Nif(const QString& nif);

// A full name as compared: its words without accents, case or punctuation,
// in their order, a name written "Apellidos, Nombre" read as "Nombre
// Apellidos": "Núñez García, José" and "José Nuñez García" are one name,
// "José María Gil Rey" and "María José Gil Rey" are two.
QString Nombre(const QString& nombreCompleto);

// Both names are given and compare as one.
bool MismoNombre(const QString& a, const QString& b);

} // namespace identidad_persona
