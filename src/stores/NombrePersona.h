#pragma once

#include <QString>

namespace db {
class Value;
}

// How every list, label and document names a person: "PrimerApellido
// SegundoApellido, Nombre" (or "Nombre PrimerApellido SegundoApellido" where
// it reads in its natural order), a missing part leaving no stray blank or
// comma. A person of the census (`Padron`) whose tax kind
// (`codTipoPersonaModelo182`) is a legal person or another entity has no
// surnames: it is named by its name alone, whatever its surname columns
// hold (older data carry makeshift texts such as "(empresa)"). An entity
// left without a name falls back on those columns, so nothing prints blank.
namespace nombre_persona {

// `codTipoPersonaModelo182` of a legal person ("Persona jurídica") and of an
// entity without legal personality; 1 (or Null) is a natural person.
constexpr int kPersonaFisica = 1;
constexpr int kPersonaJuridica = 2;
constexpr int kEntidadSinPersonalidad = 3;

bool EsEntidad(const db::Value& codTipoPersonaModelo182);

struct Partes {
    QString nombre;
    QString primerApellido;
    QString segundoApellido;
    bool entidad = false;
};

// The width of each of a person's name columns (`Nombre`, `PrimerApellido`,
// `SegundoApellido`).
constexpr int kAnchoParte = 40;

// An entity's name: `Nombre`, and after it its surname columns when they
// continue it, a name longer than its column split over the three (they
// could not have followed it there: the name, a blank and the first
// surname column pass its width). Shorter ones are makeshift surnames, no
// part of the name.
QString NombreEntidad(const Partes& p);
// An entity's name split over the three columns as `NombreEntidad` reads it
// back: at blanks, each part as long as its column allows (a word longer
// than a column is cut there). `cortado`: what none of them holds is left
// out (the parts then hold the name's beginning).
struct NombreDividido {
    Partes partes;
    bool cortado = false;
};
NombreDividido DividirEntidad(const QString& nombre);

// The columns as `NombreSql` and `ApellidoSql` read them from the census:
// an entity with a name has its whole name (`NombreEntidad`) and no
// surnames; anyone else the name trimmed and the surname columns as they
// are. `entidad` is false in what it gives.
Partes ComoLasLeeSql(const Partes& p);

// "Núñez Ibáñez, Begoña"; an entity: "Construcciones Ejemplo, S.L.".
QString PorApellidos(const Partes& p);
// "Begoña Núñez Ibáñez", for envelopes and labels.
QString Natural(const Partes& p);

// The same rules as Jet SQL expressions over the columns of `tabla` (a
// table or alias with `Nombre`, `PrimerApellido` and `SegundoApellido`);
// `padron`: it is `Padron` (or an alias of it), whose kind counts.
QString PorApellidosSql(const QString& tabla, bool padron);
// A surname column as it counts in the name: "" for an entity.
QString ApellidoSql(const QString& tabla, const QString& columna);
// The ORDER BY terms of every list of the census's persons (`tabla`
// `Padron` or an alias of it), alphabetical as they are named: by
// surnames, then name; an entity by its name among everyone's surnames
// ("Cofradía del Carmen" between "Castro" and "Díaz"), not before them all.
QString OrdenSql(const QString& tabla);
// The name column as it counts in the name: an entity's whole name, as
// `NombreEntidad` reads it.
QString NombreSql(const QString& tabla);

// Whether a person is a woman or a man, as far as the forms of address
// tell, in any of Spain's languages: any feminine one among the leading
// titles ("Dña.", "Dª.", "D.ª", "Doña", "Sra.", "Sor", "Madre", "Hna.",
// "Excma. Sra. Dña.", "Ilma."; the Catalan "Mare", "Germana", "Na", the
// Galician "Dona", "Nai", "Irmá", the Basque "And.") makes a woman, else any
// masculine one ("D.", "Sr.", "Fr.", "Excmo. y Rvdmo."; "Mn.", "Pare",
// "Germà", "Irmán", "Jn.") a man; the Basque title after the name ("Miren
// Agirre andrea", "Koldo Mitxelena jauna") too. A bare name says nothing (a
// Christian name is no sure guide), nor does a lone "M." ("M. Carmen" may
// be a nun or María). Case, accents and full stops aside.
enum class Sexo { Mujer, Hombre, NoConsta };
Sexo SexoPorTratamiento(const QString& nombre);

// A sacrament's sponsors as every document names them, whichever box they
// were typed in: `nombres` all the persons the boxes hold, the godfather's
// box first ("D. Manuel Rey Vilar y Dña. Rosa Castro Pena", "A, B y C"),
// and `titulo` what they are: "Padrinos" for two or more (a box may hold
// two, "D. X y Dña. Y", "Mn. X i Sra. Y", "X jauna eta Y andrea"), else
// the one person's by the form of address (SexoPorTratamiento): "Madrina"
// for a woman's, "Padrino" for a man's; a bare name is what its box says
// ("Padrino", "Madrina"), and in the one box of a confirmation "Padrino o
// madrina", true of either (the sponsor is free text, linked to no census
// record). Both empty without a sponsor ("" or "---").
struct Padrinos {
    QString nombres;
    QString titulo;
};
// The two boxes of a baptism or a marriage.
Padrinos LeerPadrinos(const QString& padrino, const QString& madrina);
// The one box of a confirmation.
Padrinos LeerPadrino(const QString& padrino);

} // namespace nombre_persona
