/*
 * Tests the functions that read Spanish tax identity numbers. Motivo returns an empty string for
 * an accepted text and otherwise an explanation naming the right check character. FormaDe and
 * TieneFormaFiscal classify by shape alone. EsNumeroFiscal and ComoSeLee also apply the check.
 * Normalizado gives the stored spelling. Partes splits a text into initial, digits and control;
 * one test compares it with three regular expressions over a generated grid of texts, and the last
 * shows that a single trailing newline is still read as the number.
 */
#include "core/IdentificacionFiscal.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace identificacion_fiscal;

TEST(IdentificacionFiscal, LosNumerosBienFormadosPasan)
{
    // The empty text is accepted, so a blank field gets no complaint. The cases cover plain
    // numbers, N.I.E. initials X, Y and Z, the K initial, a C.I.F. with a digit control
    // (B12345674), one with a letter control (R0900017E), and a G initial accepting either 4 or D.
    for (const char* valido : {"", "71234567W", "71234568A", "12345678Z", "00000005M", "X1234567L", "Y1234567X",
                               "Z1234567R", "K1234567L", "B12345674", "A28015865", "R0900017E", "G12345674",
                               "G1234567D"})
        EXPECT_EQ(Motivo(QString::fromLatin1(valido)), QString()) << valido;
}

TEST(IdentificacionFiscal, UnaLetraOCifraDeControlMalDiceLaBuena)
{
    // Each message states the character the number should carry. A number with no letter at all
    // gets the complete corrected number instead, and a G number lists both of its allowed
    // controls joined by "o".
    const std::pair<const char*, const char*> casos[] = {
        {"71234567X", "¡El N.I.F. 71234567X no es válido: la letra de 71234567 es la W!"},
        {"71234568B", "¡El N.I.F. 71234568B no es válido: la letra de 71234568 es la A!"},
        {"71234567", "¡Al N.I.F. 71234567 le falta su letra: es 71234567W!"},
        {"X1234567A", "¡El N.I.E. X1234567A no es válido: su letra es la L!"},
        {"K1234567A", "¡El N.I.F. K1234567A no es válido: su letra es la L!"},
        {"B12345675", "¡El C.I.F. B12345675 no es válido: su carácter de control es 4!"},
        {"B1234567D", "¡El C.I.F. B1234567D no es válido: su carácter de control es 4!"},
        {"R09000175", "¡El C.I.F. R09000175 no es válido: su carácter de control es E!"},
        {"G12345675", "¡El C.I.F. G12345675 no es válido: su carácter de control es 4 o D!"},
    };
    for (const auto& [numero, mensaje] : casos)
        EXPECT_EQ(Motivo(QString::fromLatin1(numero)), QString::fromUtf8(mensaje)) << numero;
}

TEST(IdentificacionFiscal, OtraCosaDiceComoSeEscribe)
{
    // This hint is appended to every shape rejection, after the quoted text.
    const QString formas = QStringLiteral(
        " Escríbalo como un N.I.F. (12345678Z), un N.I.E. (X1234567L) o un C.I.F. (B12345674).");
    // Each text has the wrong shape: letters only, nine digits before the letter, a six-digit
    // N.I.E., an initial (I) that is in neither initial set, and a W initial with only six digits.
    for (const char* texto : {"HOLA", "123456789A", "X123456L", "I1234567A", "W123456"})
        EXPECT_EQ(Motivo(QString::fromLatin1(texto)),
                  QStringLiteral("¡«%1» no es un N.I.F., un N.I.E. ni un C.I.F. válido!").arg(QString::fromLatin1(texto))
                      + formas)
            << texto;
}

// The form decides what a person's document is, whatever its letter or
// control digit; a passport or a foreign card has none of the forms.
TEST(IdentificacionFiscal, LaFormaSeReconoceSinMirarElControl)
{
    // K, L and M initials count as N.I.F. even though the N.I.E. expression later in this file
    // accepts them. An X number without its letter, or with nine digits, has no form. The letter
    // or control is never checked, which is why "71234567X" and "B12345675" still have a form.
    const std::pair<const char*, Forma> casos[] = {
        {"71234567X", Forma::Nif}, {"71234567", Forma::Nif},   {"K1234567A", Forma::Nif}, {"L1234567L", Forma::Nif},
        {"M1234567L", Forma::Nif}, {"X1234567A", Forma::Nie},  {"Y1234567X", Forma::Nie}, {"Z1234567R", Forma::Nie},
        {"B12345675", Forma::Cif}, {"N1234567J", Forma::Cif},  {"FP123456", Forma::Ninguna},
        {"PAA123456", Forma::Ninguna}, {"CA00000AA", Forma::Ninguna}, {"X1234567", Forma::Ninguna},
        {"123456789A", Forma::Ninguna}, {"", Forma::Ninguna},
    };
    for (const auto& [texto, forma] : casos)
        EXPECT_EQ(FormaDe(QString::fromLatin1(texto)), forma) << texto;
    // Surrounding spaces, dots, a hyphen and lower case are accepted, so the text is normalised
    // before its shape is judged; "FP 123456" still has no form after the space is removed.
    EXPECT_TRUE(TieneFormaFiscal(QStringLiteral(" 71.234.567-w ")));
    EXPECT_FALSE(TieneFormaFiscal(QStringLiteral("FP 123456")));
}

// A text of a Spanish form that fails its check is no tax number: a
// foreign document may be written alike (a Chinese passport "E12345678").
TEST(IdentificacionFiscal, SoloUnNumeroValidoEsNumeroFiscal)
{
    // EsNumeroFiscal also normalises ("x1234567l" passes). It rejects blank text, a number missing
    // its letter, a wrong letter, and well-shaped texts such as "E12345678" whose control does not
    // match.
    for (const char* valido : {"71234567W", " 71.234.567-w ", "x1234567l", "B12345674", "K1234567L"})
        EXPECT_TRUE(EsNumeroFiscal(QString::fromLatin1(valido))) << valido;
    for (const char* otro : {"", "   ", "E12345678", "P1234567A", "71234567", "71234567X", "FP123456", "123456789"})
        EXPECT_FALSE(EsNumeroFiscal(QString::fromLatin1(otro))) << otro;
    // ComoSeLee is empty for a valid number and otherwise names the form and the character it
    // would need, worded the same way as Motivo.
    EXPECT_EQ(ComoSeLee(QStringLiteral("71234567W")), QString());
    EXPECT_EQ(ComoSeLee(QStringLiteral("K1234567A")), QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la L."));
    EXPECT_EQ(ComoSeLee(QStringLiteral("71234567X")), QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la W."));
    EXPECT_EQ(ComoSeLee(QStringLiteral("G12345675")),
              QStringLiteral("Tiene la forma de un C.I.F., pero su carácter de control sería 4 o D."));
}

TEST(IdentificacionFiscal, SeGuardaEnMayusculasSinSeparadores)
{
    // Spaces, dots, hyphens and a no-break space (U+00A0) are dropped and letters are upper-cased,
    // including Ñ and accented vowels; a null string stays null.
    EXPECT_EQ(Normalizado(QStringLiteral(" 71.234.567-w ")), QStringLiteral("71234567W"));
    EXPECT_EQ(Normalizado(QStringLiteral("x 1234567 l")), QStringLiteral("X1234567L"));
    EXPECT_EQ(Normalizado(QStringLiteral("X1234567L")), QStringLiteral("X1234567L"));
    EXPECT_EQ(Normalizado(QStringLiteral("ÑÁ12\u00A034")), QStringLiteral("ÑÁ1234"));
    EXPECT_EQ(Normalizado(QStringLiteral("ñá1234")), QStringLiteral("ÑÁ1234"));
    EXPECT_EQ(Normalizado(QString()), QString());
}


// The forms were once read by these three expressions: the plain reading
// must split every text exactly as they did, trailing "\n" (which their `$`
// accepts) and digits or capitals outside ASCII included.
TEST(IdentificacionFiscal, LaLecturaDeLasFormasEsLaDeSusExpresiones)
{
    // The reference readings: one to eight digits with an optional capital; an X, Y, Z, K, L or M
    // initial with seven digits and a capital; or a C.I.F. initial with seven digits and a digit
    // or a letter from A to J.
    const QRegularExpression dni(QStringLiteral("^([0-9]{1,8})([A-Z]?)$"));
    const QRegularExpression nie(QStringLiteral("^([XYZKLM])([0-9]{7})([A-Z])$"));
    const QRegularExpression cif(QStringLiteral("^([ABCDEFGHJNPQRSUVW])([0-9]{7})([0-9A-J])$"));
    using Patron = PartesFiscales::Patron;

    // Edge characters for the first and last positions: the ends of the digit and letter ranges,
    // letters inside and outside the initial sets, lower case, Ñ and É, an Arabic-Indic digit, a
    // fullwidth digit and a fullwidth capital, a space, a hyphen and a newline.
    const QStringList bordes = {QString(), QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("A"),
                                QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("X"),
                                QStringLiteral("Z"), QStringLiteral("I"), QStringLiteral("W"), QStringLiteral("a"),
                                QStringLiteral("x"), QStringLiteral("Ñ"), QStringLiteral("É"),
                                QStringLiteral("\u0663"), QStringLiteral("\uFF11"), QStringLiteral("\uFF21"),
                                QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("\n")};
    // Endings, since `$` in these expressions also matches just before a single final "\n";
    // "\r\n", "\r", "\n\n" and a space are not allowed that way.
    const QStringList finales = {QString(), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                 QStringLiteral("\n\n"), QStringLiteral(" ")};
    int comparados = 0;
    std::map<Patron, int> porPatron;
    for (const QString& inicial : bordes)
        for (int cifras = 0; cifras <= 9; ++cifras)
            for (const QString& ultimo : bordes)
                for (const QString& final : finales) {
                    const QString texto = inicial + QStringLiteral("1234567890").left(cifras) + ultimo + final;
                    PartesFiscales esperado;
                    // The first expression that matches, tried in this order, sets the expected
                    // parts. A text that matches none keeps a default-constructed PartesFiscales.
                    if (const auto m = dni.match(texto); m.hasMatch())
                        esperado = {Patron::Dni, {}, m.capturedView(1), m.capturedView(2)};
                    else if (const auto n = nie.match(texto); n.hasMatch())
                        esperado = {Patron::Nie, n.capturedView(1), n.capturedView(2), n.capturedView(3)};
                    else if (const auto c = cif.match(texto); c.hasMatch())
                        esperado = {Patron::Cif, c.capturedView(1), c.capturedView(2), c.capturedView(3)};
                    const PartesFiscales leido = Partes(texto);
                    // ASSERT stops the test at the first text that reads differently, instead of
                    // reporting thousands of failures. The views point into different strings, so
                    // they are compared as copies.
                    ASSERT_EQ(leido.patron, esperado.patron) << texto.toStdString();
                    ASSERT_EQ(leido.inicial.toString(), esperado.inicial.toString()) << texto.toStdString();
                    ASSERT_EQ(leido.cifras.toString(), esperado.cifras.toString()) << texto.toStdString();
                    ASSERT_EQ(leido.control.toString(), esperado.control.toString()) << texto.toStdString();
                    ++comparados;
                    ++porPatron[leido.patron];
                }
    EXPECT_GT(comparados, 20000);
    for (const Patron patron : {Patron::Ninguno, Patron::Dni, Patron::Nie, Patron::Cif})
        EXPECT_GT(porPatron[patron], 10) << int(patron);
}

// What the readers built on it say of a text with a final "\n": the number
// without it, as before.
TEST(IdentificacionFiscal, UnSaltoFinalSeLeeComoAntes)
{
    EXPECT_EQ(FormaDe(QStringLiteral("X1234567L\n")), Forma::Nie);
    EXPECT_EQ(Motivo(QStringLiteral("71234567\n")), QStringLiteral("¡Al N.I.F. 71234567 le falta su letra: es 71234567W!"));
    // CifCorregido joins the two possible corrections of a G number with " o ".
    EXPECT_EQ(CifCorregido(QStringLiteral("G12345675\n")), QStringLiteral("G12345674 o G1234567D"));
    EXPECT_EQ(ComoSeLee(QStringLiteral("K1234567A\n")), QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la L."));
    EXPECT_EQ(FormaDe(QStringLiteral("X1234567L\n\n")), Forma::Ninguna);
}

} // namespace
