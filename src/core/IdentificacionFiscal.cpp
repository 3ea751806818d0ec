/*
 * Reads and checks Spanish tax identification numbers. Normalizado cleans typed text. Partes
 * splits a normalised text into its initial, digits and control character according to its form.
 * Every check (FormaDe, Motivo, EsNumeroFiscal, EsCif, CifCorregido, ComoSeLee) goes through
 * Partes and computes the expected character. D.N.I. and N.I.E. letters come from a remainder by
 * 23, and a C.I.F.'s control comes from a weighted digit sum. Nothing is kept between calls, and
 * the views Partes returns must not outlive the caller's string.
 */
#include "core/IdentificacionFiscal.h"

#include <QStringList>

#include <algorithm>

namespace identificacion_fiscal {

namespace {

// The letter of a D.N.I. number (and of an N.I.E.'s, its first letter read
// as a digit): the remainder of the number by 23 chooses it.
QChar LetraDni(qint64 numero)
{
    // Needs numero ≥ 0, which digit-only input gives. Worked: 12345678 % 23 = 14, index 14 is Z,
    // so "12345678Z" is valid. X1234567L reads as 1234567, whose remainder 19 gives L.
    static const char* const kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QLatin1Char(kLetras[numero % 23]);
}

// A C.I.F.'s control digit: the digits in even places added, those in odd
// places doubled and their figures added; what the sum lacks to the next ten.
int DigitoCif(const QString& cifras)
{
    int suma = 0;
    for (int i = 0; i < cifras.size(); ++i) {
        const int cifra = cifras.at(i).digitValue();
        if (i % 2 == 1) {
            suma += cifra;
        } else {
            const int doble = 2 * cifra;
            suma += doble / 10 + doble % 10;
        }
    }
    // Worked for the digits 1234567: 1→2, 2, 3→6, 4, 5→10→1, 6, 7→14→5, a sum of 26, giving 10 − 6
    // = 4, so B12345674 is valid. The outer % 10 makes a sum ending in 0 give 0, not 10.
    return (10 - suma % 10) % 10;
}

QString ControlCif(QChar tipo, const QString& cifras, QChar control)
{
    const int digito = DigitoCif(cifras);
    // Index 0 is J, so the digit 4 gives D, as in C1234567D.
    const QChar letra = QLatin1Char("JABCDEFGHI"[digito]);
    const QChar cifra = QLatin1Char(char('0' + digito));
    // Entities without profit, public bodies and foreign ones end in a
    // letter; companies of shares and of limited liability in a digit.
    static const QString kConLetra = QStringLiteral("NPQRSW");
    static const QString kConCifra = QStringLiteral("ABEH");
    QString esperado;
    if (kConLetra.contains(tipo))
        esperado = letra;
    else if (kConCifra.contains(tipo))
        esperado = cifra;
    else
        esperado = QStringLiteral("%1 o %2").arg(cifra, letra);
    // Accepts the digit unless the kind needs a letter, and the letter unless the kind needs a
    // digit; other kinds take either. When neither matches, the expected text is returned, e.g. "4
    // o D" for a C with a wrong control.
    if (control == cifra && !kConLetra.contains(tipo))
        return {};
    if (control == letra && !kConCifra.contains(tipo))
        return {};
    return esperado;
}

const QString kFormas = QStringLiteral(
    "Escríbalo como un N.I.F. (12345678Z), un N.I.E. (X1234567L) o un C.I.F. (B12345674).");

bool EsCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EsCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool SoloCifras(QStringView t)
{
    return std::all_of(t.cbegin(), t.cend(), EsCifra);
}

// The number a N.I.E.'s or a K, L or M N.I.F.'s letter is computed from:
// X, Y and Z read as 0, 1 and 2 before the digits; K, L and M add none.
qint64 NumeroDeNie(PartesFiscales p)
{
    // Y1234567 gives 11234567, and K1234567 gives 1234567 because indexOf is -1 for K, L and M.
    // Only valid where inicial is set, i.e. for the Nie pattern.
    const int prefijo = QStringLiteral("XYZ").indexOf(p.inicial.at(0));
    return (prefijo >= 0 ? prefijo * 10'000'000LL : 0) + p.cifras.toLongLong();
}

bool EsNie(PartesFiscales p)
{
    return QStringLiteral("XYZ").contains(p.inicial.at(0));
}

QString ControlCif(PartesFiscales p)
{
    return ControlCif(p.inicial.at(0), p.cifras.toString(), p.control.at(0));
}

} // namespace

PartesFiscales Partes(const QString& normalizado)
{
    using Patron = PartesFiscales::Patron;
    QStringView t(normalizado);
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    PartesFiscales p;
    // Text starting with a digit is only ever read as a D.N.I.: up to eight digits and at most one
    // final capital. "123456789" or "12345678ZZ" return Ninguno without trying the other forms.
    if (!t.isEmpty() && EsCifra(t.front())) {
        const auto finCifras = std::find_if_not(t.cbegin(), t.cend(), EsCifra);
        const qsizetype n = finCifras - t.cbegin();
        const qsizetype resto = t.size() - n;
        if (n <= 8 && (resto == 0 || (resto == 1 && EsCapital(t.back())))) {
            p.patron = Patron::Dni;
            p.cifras = t.first(n);
            p.control = t.sliced(n);
        }
        return p;
    }
    // Every other form is nine characters with seven digits between the initial and the control.
    if (t.size() != 9 || !SoloCifras(t.sliced(1, 7)))
        return p;
    const QChar inicial = t.front();
    const QChar control = t.back();
    if (QStringLiteral("XYZKLM").contains(inicial) && EsCapital(control))
        p.patron = Patron::Nie;
    else if (QStringLiteral("ABCDEFGHJNPQRSUVW").contains(inicial)
             && (EsCifra(control) || (control >= QLatin1Char('A') && control <= QLatin1Char('J'))))
        p.patron = Patron::Cif;
    else
        return p;
    p.inicial = t.first(1);
    p.cifras = t.sliced(1, 7);
    p.control = t.sliced(8);
    return p;
}

QString Normalizado(const QString& texto)
{
    const auto guardado = [](QChar c) {
        // This test must keep in step with the loop below: a character it passed but the loop
        // changed would survive the fast path unnormalised.
        return !c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.') && c.toUpper() == c;
    };
    // Most numbers are stored as they are kept: given back without a copy
    // (a restore checks every donor's).
    if (std::all_of(texto.cbegin(), texto.cend(), guardado))
        return texto;
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            limpio += c.toUpper();
    }
    return limpio;
}

Forma FormaDe(const QString& t)
{
    const PartesFiscales p = Partes(t);
    switch (p.patron) {
    case PartesFiscales::Patron::Dni:
        return Forma::Nif;
    case PartesFiscales::Patron::Nie:
        // K, L and M share the Nie pattern but are N.I.F.s of people.
        return EsNie(p) ? Forma::Nie : Forma::Nif;
    case PartesFiscales::Patron::Cif:
        return Forma::Cif;
    case PartesFiscales::Patron::Ninguno:
        break;
    }
    return Forma::Ninguna;
}

bool TieneFormaFiscal(const QString& texto)
{
    return FormaDe(Normalizado(texto)) != Forma::Ninguna;
}

QString Motivo(const QString& t)
{
    if (t.isEmpty())
        return {};
    const PartesFiscales p = Partes(t);
    switch (p.patron) {
    case PartesFiscales::Patron::Dni: {
        const QString numero = p.cifras.toString();
        const QChar letra = LetraDni(p.cifras.toLongLong());
        if (p.control.isEmpty())
            return QStringLiteral("¡Al N.I.F. %1 le falta su letra: es %1%2!").arg(numero, letra);
        if (p.control.at(0) != letra)
            return QStringLiteral("¡El N.I.F. %1 no es válido: la letra de %2 es la %3!").arg(t, numero, letra);
        return {};
    }
    case PartesFiscales::Patron::Nie: {
        const QChar letra = LetraDni(NumeroDeNie(p));
        if (p.control.at(0) == letra)
            return {};
        const QString clase = EsNie(p) ? QStringLiteral("N.I.E.") : QStringLiteral("N.I.F.");
        return QStringLiteral("¡El %1 %2 no es válido: su letra es la %3!").arg(clase, t, letra);
    }
    case PartesFiscales::Patron::Cif: {
        const QString esperado = ControlCif(p);
        if (esperado.isEmpty())
            return {};
        return QStringLiteral("¡El C.I.F. %1 no es válido: su carácter de control es %2!").arg(t, esperado);
    }
    case PartesFiscales::Patron::Ninguno:
        break;
    }
    return QStringLiteral("¡«%1» no es un N.I.F., un N.I.E. ni un C.I.F. válido! ").arg(t) + kFormas;
}

bool EsNumeroFiscal(const QString& texto)
{
    const QString t = Normalizado(texto);
    // The emptiness test is needed because Motivo answers "" for an empty text, which is no
    // number.
    return !t.isEmpty() && Motivo(t).isEmpty();
}

bool EsCif(const QString& texto)
{
    const QString t = Normalizado(texto);
    // FormaDe narrows the check to C.I.F.s, as Motivo is also "" for a valid N.I.F. or N.I.E.
    return FormaDe(t) == Forma::Cif && Motivo(t).isEmpty();
}

QString CifCorregido(const QString& t)
{
    const PartesFiscales p = Partes(t);
    if (p.patron != PartesFiscales::Patron::Cif)
        return {};
    const QString esperado = ControlCif(p);
    if (esperado.isEmpty())
        return {};
    const QString base = p.inicial.toString() + p.cifras.toString();
    QStringList corregidos;
    // Each alternative of ControlCif's "X o Y" becomes a full number: base C1234567 with "4 o D"
    // gives "C12345674 o C1234567D". A single expected character gives one number.
    for (const QString& control : esperado.split(QStringLiteral(" o ")))
        corregidos << base + control;
    return corregidos.join(QStringLiteral(" o "));
}

QString ComoSeLee(const QString& t)
{
    // A non-empty Motivo means the text fits no form or fails its check, so the cases below only
    // describe failures; in the Dni case the letter is missing or wrong.
    if (t.isEmpty() || Motivo(t).isEmpty())
        return {};
    const PartesFiscales p = Partes(t);
    switch (p.patron) {
    case PartesFiscales::Patron::Dni: {
        const QChar letra = LetraDni(p.cifras.toLongLong());
        if (p.control.isEmpty())
            return QStringLiteral("Tiene la forma de un N.I.F. sin su letra, que sería %1%2.")
                .arg(p.cifras.toString(), letra);
        return QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la %1.").arg(letra);
    }
    case PartesFiscales::Patron::Nie:
        return QStringLiteral("Tiene la forma de un %1, pero su letra sería la %2.")
            .arg(EsNie(p) ? QStringLiteral("N.I.E.") : QStringLiteral("N.I.F."), LetraDni(NumeroDeNie(p)));
    case PartesFiscales::Patron::Cif:
        return QStringLiteral("Tiene la forma de un C.I.F., pero su carácter de control sería %1.").arg(ControlCif(p));
    case PartesFiscales::Patron::Ninguno:
        break;
    }
    return QStringLiteral("No tiene la forma de un N.I.F., un N.I.E. ni un C.I.F.");
}

} // namespace identificacion_fiscal
