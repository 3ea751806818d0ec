#pragma once

#include <QString>
#include <QStringView>

// The Spanish tax identification numbers the donation certificates and the
// form-182 data carry: the N.I.F. of a person (the D.N.I. number and its
// letter, or K, L or M, seven digits and a letter), the N.I.E. of a
// foreigner (X, Y or Z, seven digits and a letter) and the C.I.F. of an
// entity (its kind's letter, seven digits and a control digit or letter).
namespace identificacion_fiscal {

// The text as it is kept: capitals, without blanks, hyphens or points
// ("71234567-w" is "71234567W").
QString Normalizado(const QString& texto);

// Which of those numbers a normalised text is written as, whatever its
// letter or control digit: K, L and M start a N.I.F.; anything else (a
// passport, a foreign identity card, "") has none of their forms.
enum class Forma { Ninguna, Nif, Nie, Cif };
Forma FormaDe(const QString& normalizado);
// A normalised text split as its form writes it, every caller's one reading
// of the forms (a restore reads every donor's): a D.N.I. number (`cifras`,
// one to eight digits) and maybe its letter (`control`); or an initial of
// X, Y, Z, K, L or M, seven digits and a letter; or a C.I.F.'s initial,
// seven digits and its control digit or letter. ASCII digits and capitals
// only; a single final "\n" is left out, as a line read from a file may
// bring it. The views point into the text given.
struct PartesFiscales {
    enum class Patron { Ninguno, Dni, Nie, Cif };
    Patron patron = Patron::Ninguno;
    QStringView inicial;
    QStringView cifras;
    QStringView control;
};
PartesFiscales Partes(const QString& normalizado);
PartesFiscales Partes(QString&&) = delete; // its views would outlive it

// Whether a text as typed or stored has one of those forms once normalised.
bool TieneFormaFiscal(const QString& texto);

// Why a normalised text is no valid number, naming the letter or digit it
// should end in when only that is wrong; "" when it is valid or empty.
QString Motivo(const QString& normalizado);

// Whether a text as typed or stored is a valid N.I.F., N.I.E. or C.I.F.
// once normalised. A text of one of their forms that fails its check is no
// Spanish number: most often a foreign document written alike (a Chinese
// passport "E12345678", a foreign card of digits alone).
bool EsNumeroFiscal(const QString& texto);

// Whether a text as typed or stored is a valid C.I.F. once normalised: the
// number of a company or another entity, never of a natural person.
bool EsCif(const QString& texto);

// A normalised text written as a C.I.F. whose control character is wrong,
// as it would read with the right one ("B12345674"; "C12345674 o
// C1234567D" where the entity's letter allows both); "" for anything else.
QString CifCorregido(const QString& normalizado);

// What a normalised text that is no valid number looks like, as a sentence
// for a question about it: "Tiene la forma de un C.I.F., pero su carácter
// de control sería 4."; "No tiene la forma de un N.I.F., un N.I.E. ni un
// C.I.F."; "" when it is valid or empty.
QString ComoSeLee(const QString& normalizado);

} // namespace identificacion_fiscal
