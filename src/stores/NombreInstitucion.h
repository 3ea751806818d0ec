#pragma once

#include <QString>

#include <optional>

// How the documents name an institution: its type, then its name
// ("Parroquia" "San Juan Bautista"). Many parishes record the type in the
// name as well ("Parroquia de San Juan"); their type is left out so that
// no heading prints "Parroquia Parroquia de San Juan".
namespace nombre_institucion {

// The type to print before `nombre`: "" when the name already begins with
// it as a whole word (letter case and accents aside), `tipo` otherwise.
QString TipoAntesDe(const QString& tipo, const QString& nombre);

// The type and the name as a heading prints them, "{tipo} {nombre}": the
// type left out as TipoAntesDe does, and the heading's first letter a
// capital, however the parish typed it ("ermita" "de San Roque" heads
// "Ermita de San Roque"); typed all in lower case, with the capitals of
// its words, as Diocesis gives a see ("ermita" "de san roque" too).
struct Cabecera {
    QString tipo;
    QString nombre;
};
Cabecera ParaEncabezado(const QString& tipo, const QString& nombre);
// The same, joined by a blank: "Ermita de San Roque".
QString Encabezado(const QString& tipo, const QString& nombre);

// The institution inside a sentence, with the article its noun asks for,
// wherever the noun stands in the type: "la Parroquia Nuestra Señora", "el
// Convento de San Esteban", "la Real Hermandad del Rocío", "la Diócesis de
// Plasencia"; the type left out as TipoAntesDe does. Without a type, a name
// that begins with such a noun takes its article ("la Parroquia de San
// Juan"), any other none ("Cáritas Diocesana"); a noun of Basque or English
// may end the name ("Andra Mari eliza", "St. Mary's Cathedral"); a town in
// parentheses, wherever it stands, is no part of the name that tells
// ("San Antongo parrokia (Getxo)" is a Basque parish, "Parròquia de Sant
// Pere (Terrassa)" a Catalan one); and the
// nouns of Spain's other languages and of others are known by the gender of
// the Spanish one ("la Església", "el Santuari", "la Igrexa", "el
// Mosteiro"). `De` puts "de" before it, "del"
// for the masculine ("del Convento de San Esteban").
QString ConArticulo(const QString& tipo, const QString& nombre);
QString De(const QString& tipo, const QString& nombre);

// The institution as a message to the user names it: as its list does
// (`lista`, its `Nombre`), else as its documents head it.
QString EnMensaje(const QString& lista, const QString& tipo, const QString& nombre);

// A church typed as free text where a parish is asked for (the parish of
// baptism of a confirmed person or a spouse), with its article, to follow
// "en" or "a" in a sentence: a text that begins with a kind of institution
// is named by it, in any language ("el Santuario de Guadalupe", "la
// Catedral de Jaca", "la Parroquia de San Juan", "la Igrexa de Santa María
// de Sar", "el Monestir de Montserrat", "la Seu de Manresa", the Catalan
// word for a cathedral); a bare name is a parish's ("la
// parroquia de Santa María de Palacio"). Empty for an empty text.
QString Iglesia(const QString& texto);

// The diocese as a heading names it: the text as typed when it already says
// what the see is, in any of Spain's languages ("Archidiócesis de Toledo",
// "Obispado de Jaca", "Arquebisbat de Tarragona", "Bisbat d'Urgell",
// "Diòcesi de Girona", "Arcebispado de Santiago", "Bispado de Lugo",
// "Bilboko Elizbarrutia", whose noun comes last), its noun and first
// letter made capitals ("arcebispado de Santiago" heads "Arcebispado de
// Santiago"); else "Diócesis de" before the bare name ("Diócesis de
// Plasencia", "d'Urgell" "Diócesis de Urgell"). A text typed all in lower
// case takes its capitals ("archidiócesis de santiago de compostela" is
// "Archidiócesis de Santiago de Compostela"). Empty for an empty text.
QString Diocesis(const QString& texto);

// Lower case without accents, so that words a parish writes compare alike
// ("PARROQUIA", "parróquia"; "Defunción", "DEFUNCION").
QString Plano(const QString& texto);

} // namespace nombre_institucion

// An institution's name taken apart into the type word before its first
// blank ("Parroquia") and the rest ("San Juan"), as receipts print them.
struct NombreInstitucion {
    QString tipo;
    QString nombre;
};

// The widths of InstitucionTipo and InstitucionNombre.
inline constexpr int kAnchoInstitucionTipo = 16;
inline constexpr int kAnchoInstitucionNombre = 33;

// What a row's `Nombre` splits into, or nothing when the row is to be left as
// it is: its name has no value, its stored parts already join to the name
// (exact comparison), or a part would not fit its column. Blanks are spaces
// only. `tipoActual` and `nombreActual` are the stored parts ("" for Null).
std::optional<NombreInstitucion> DividirNombreInstitucion(const std::optional<QString>& nombre,
                                                          const QString& tipoActual, const QString& nombreActual);
