/*
 * Turns the whole part of a number into Spanish words, lower case. Palabras guards the input and
 * hands it to Entero. Entero splits it into billions (10^12), millions and a rest, and writes each
 * group with Miles, Centenas and Decenas. The gender passes down to the last group only; the count
 * before "mil", "millones" or "billones" takes the cut form. FormaAntesDeNombre changes the
 * standalone words afterwards.
 */
#include "platform/pvapi/NumerosEnLetras.h"

#include <QStringList>

#include <cmath>

namespace PVAPI {

namespace {

// Indexed directly from 0 to 29, because Spanish writes every number up to 29 as one word; Decenas
// switches to tens plus units only from 30.
const char* const kUnidades[] = {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve",
                                 "diez", "once", "doce", "trece", "catorce", "quince", "dieciséis", "diecisiete",
                                 "dieciocho", "diecinueve", "veinte", "veintiuno", "veintidós", "veintitrés",
                                 "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho",
                                 "veintinueve"};
// Entries 0 to 2 are never read: any n below 30 is taken from kUnidades instead.
const char* const kDecenas[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta",
                                "noventa"};
// Stems without their gender ending: Centenas adds "os" or "as" from 200 on, and "ciento" (index
// 1) is used as it stands.
const char* const kCentenas[] = {"", "ciento", "doscient", "trescient", "cuatrocient", "quinient", "seiscient",
                                 "setecient", "ochocient", "novecient"};

enum class Genero { Masculino, Femenino, Apocopado };

// 1..99. A final one agrees with the gender, or is cut before a noun
// or "mil"/"millones".
QString Decenas(int n, Genero g)
{
    QString s;
    if (n < 30) {
        s = QString::fromUtf8(kUnidades[n]);
    } else {
        s = QString::fromUtf8(kDecenas[n / 10]);
        if (n % 10)
            s += QStringLiteral(" y ") + QString::fromUtf8(kUnidades[n % 10]);
    }
    // 21 gives "veintiuno"; chopping "uno" leaves "veinti", so the cut form is "veintiún". 31
    // gives "treinta y un", and 1 alone gives "un".
    if (s.endsWith(QStringLiteral("uno"))) {
        s.chop(3);
        if (g == Genero::Femenino)
            s += QStringLiteral("una");
        else if (g == Genero::Apocopado)
            s += s.endsWith(QStringLiteral("veinti")) ? QStringLiteral("ún") : QStringLiteral("un");
        else
            s += QStringLiteral("uno");
    }
    return s;
}

// 1..999.
QString Centenas(int n, Genero g)
{
    // Exactly 100 is "cien", while 101 is "ciento uno".
    if (n == 100)
        return QStringLiteral("cien");
    QStringList partes;
    if (n >= 100) {
        QString c = QString::fromUtf8(kCentenas[n / 100]);
        if (n >= 200)
            c += g == Genero::Femenino ? QStringLiteral("as") : QStringLiteral("os");
        partes << c;
    }
    if (n % 100)
        partes << Decenas(n % 100, g);
    return partes.join(QLatin1Char(' '));
}

// 1..999,999: thousands agree with the noun too ("veintiuna mil pesetas").
QString Miles(qint64 n, Genero g)
{
    QStringList partes;
    const int miles = int(n / 1000);
    const int resto = int(n % 1000);
    // One thousand is a bare "mil". For 21000 the count is cut to "veintiún mil", or agrees as
    // "veintiuna mil" in the feminine.
    if (miles == 1)
        partes << QStringLiteral("mil");
    else if (miles > 1)
        partes << Centenas(miles, g == Genero::Femenino ? g : Genero::Apocopado) + QStringLiteral(" mil");
    if (resto)
        partes << Centenas(resto, g);
    return partes.join(QLatin1Char(' '));
}

// Any whole number from 1: groups of millions, and of billions beyond.
QString Entero(qint64 n, Genero g)
{
    constexpr qint64 kMillon = 1000000;
    // Long scale: a billón is a million millions. For 2,000,000, m is 2, and Miles writes "dos
    // millones". Because the millions go through Miles, up to 999,999 millions fit before billions
    // begin.
    constexpr qint64 kBillon = kMillon * kMillon;
    QStringList partes;
    if (n >= kBillon) {
        const qint64 b = n / kBillon;
        partes << (b == 1 ? QStringLiteral("un billón") : Entero(b, Genero::Apocopado) + QStringLiteral(" billones"));
        n %= kBillon;
    }
    if (n >= kMillon) {
        const qint64 m = n / kMillon;
        partes << (m == 1 ? QStringLiteral("un millón") : Miles(m, Genero::Apocopado) + QStringLiteral(" millones"));
        n %= kMillon;
    }
    if (n > 0)
        partes << Miles(n, g);
    return partes.join(QLatin1Char(' '));
}

QString Palabras(double numero, Genero g)
{
    if (!std::isfinite(numero))
        return QStringLiteral("cero");
    const double entero = std::trunc(numero);
    // 9.2e18 is just under the qint64 maximum, so the cast cannot overflow and -n stays in range.
    // Larger values, like non-finite ones, give "cero".
    if (std::fabs(entero) >= 9.2e18)
        return QStringLiteral("cero");
    const qint64 n = qint64(entero);
    if (n == 0)
        return QStringLiteral("cero");
    if (n < 0)
        return QStringLiteral("menos ") + Entero(-n, g);
    return Entero(n, g);
}

} // namespace

QString NumerosEnLetras::NumerosALetrasfemenino(double numero) const
{
    return Palabras(numero, Genero::Femenino);
}

QString NumerosEnLetras::NumerosALetrasMasculino(double numero) const
{
    return Palabras(numero, Genero::Masculino);
}

QString NumerosEnLetras::FormaAntesDeNombre(const QString& palabras)
{
    QString s = palabras;
    // "un millón" becomes "un millón de", but "un millón mil" is left as it is. "uno" becomes
    // "un", and "treinta y uno" becomes "treinta y un".
    if (s.endsWith(QStringLiteral("millón")) || s.endsWith(QStringLiteral("millones")) ||
        s.endsWith(QStringLiteral("billón")) || s.endsWith(QStringLiteral("billones")))
        return s + QStringLiteral(" de");
    if (s == QStringLiteral("uno") || s.endsWith(QStringLiteral(" uno"))) {
        s.chop(1);
        return s;
    }
    if (s.endsWith(QStringLiteral("veintiuno"))) {
        s.chop(3);
        return s + QStringLiteral("ún");
    }
    return s;
}

} // namespace PVAPI
