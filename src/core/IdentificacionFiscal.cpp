#include "core/IdentificacionFiscal.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace identificacion_fiscal {

namespace {

// The letter of a D.N.I. number (and of an N.I.E.'s, its first letter read
// as a digit): the remainder of the number by 23 chooses it.
QChar LetraDni(qint64 numero)
{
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
    return (10 - suma % 10) % 10;
}

QString ControlCif(QChar tipo, const QString& cifras, QChar control)
{
    const int digito = DigitoCif(cifras);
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
    if (control == cifra && !kConLetra.contains(tipo))
        return {};
    if (control == letra && !kConCifra.contains(tipo))
        return {};
    return esperado;
}

const QRegularExpression& ExpresionDni()
{
    static const QRegularExpression kDni(QStringLiteral("^([0-9]{1,8})([A-Z]?)$"));
    return kDni;
}

const QRegularExpression& ExpresionNie()
{
    static const QRegularExpression kNie(QStringLiteral("^([XYZKLM])([0-9]{7})([A-Z])$"));
    return kNie;
}

const QRegularExpression& ExpresionCif()
{
    static const QRegularExpression kCif(QStringLiteral("^([ABCDEFGHJNPQRSUVW])([0-9]{7})([0-9A-J])$"));
    return kCif;
}

const QString kFormas = QStringLiteral(
    "Escríbalo como un N.I.F. (12345678Z), un N.I.E. (X1234567L) o un C.I.F. (B12345674).");

} // namespace

QString Normalizado(const QString& texto)
{
    const auto guardado = [](QChar c) {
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
    if (ExpresionDni().match(t).hasMatch())
        return Forma::Nif;
    if (const auto m = ExpresionNie().match(t); m.hasMatch())
        return QStringLiteral("XYZ").contains(m.captured(1)) ? Forma::Nie : Forma::Nif;
    if (ExpresionCif().match(t).hasMatch())
        return Forma::Cif;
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
    if (const auto m = ExpresionDni().match(t); m.hasMatch()) {
        const QString numero = m.captured(1);
        const QChar letra = LetraDni(numero.toLongLong());
        if (m.captured(2).isEmpty())
            return QStringLiteral("¡Al N.I.F. %1 le falta su letra: es %1%2!").arg(numero, letra);
        if (m.captured(2).at(0) != letra)
            return QStringLiteral("¡El N.I.F. %1 no es válido: la letra de %2 es la %3!").arg(t, numero, letra);
        return {};
    }
    if (const auto m = ExpresionNie().match(t); m.hasMatch()) {
        const QChar inicial = m.captured(1).at(0);
        const int prefijo = QStringLiteral("XYZ").indexOf(inicial);
        const QString numero = (prefijo >= 0 ? QString::number(prefijo) : QString()) + m.captured(2);
        const QChar letra = LetraDni(numero.toLongLong());
        if (m.captured(3).at(0) == letra)
            return {};
        const QString clase = prefijo >= 0 ? QStringLiteral("N.I.E.") : QStringLiteral("N.I.F.");
        return QStringLiteral("¡El %1 %2 no es válido: su letra es la %3!").arg(clase, t, letra);
    }
    if (const auto m = ExpresionCif().match(t); m.hasMatch()) {
        const QString esperado = ControlCif(m.captured(1).at(0), m.captured(2), m.captured(3).at(0));
        if (esperado.isEmpty())
            return {};
        return QStringLiteral("¡El C.I.F. %1 no es válido: su carácter de control es %2!").arg(t, esperado);
    }
    return QStringLiteral("¡«%1» no es un N.I.F., un N.I.E. ni un C.I.F. válido! ").arg(t) + kFormas;
}

bool EsNumeroFiscal(const QString& texto)
{
    const QString t = Normalizado(texto);
    return !t.isEmpty() && Motivo(t).isEmpty();
}

bool EsCif(const QString& texto)
{
    const QString t = Normalizado(texto);
    return FormaDe(t) == Forma::Cif && Motivo(t).isEmpty();
}

QString CifCorregido(const QString& t)
{
    const auto m = ExpresionCif().match(t);
    if (!m.hasMatch())
        return {};
    const QString esperado = ControlCif(m.captured(1).at(0), m.captured(2), m.captured(3).at(0));
    if (esperado.isEmpty())
        return {};
    const QString base = m.captured(1) + m.captured(2);
    QStringList corregidos;
    for (const QString& control : esperado.split(QStringLiteral(" o ")))
        corregidos << base + control;
    return corregidos.join(QStringLiteral(" o "));
}

QString ComoSeLee(const QString& t)
{
    if (t.isEmpty() || Motivo(t).isEmpty())
        return {};
    if (const auto m = ExpresionDni().match(t); m.hasMatch()) {
        const QString numero = m.captured(1);
        const QChar letra = LetraDni(numero.toLongLong());
        if (m.captured(2).isEmpty())
            return QStringLiteral("Tiene la forma de un N.I.F. sin su letra, que sería %1%2.").arg(numero, letra);
        return QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la %1.").arg(letra);
    }
    if (const auto m = ExpresionNie().match(t); m.hasMatch()) {
        const int prefijo = QStringLiteral("XYZ").indexOf(m.captured(1).at(0));
        const QString numero = (prefijo >= 0 ? QString::number(prefijo) : QString()) + m.captured(2);
        return QStringLiteral("Tiene la forma de un %1, pero su letra sería la %2.")
            .arg(prefijo >= 0 ? QStringLiteral("N.I.E.") : QStringLiteral("N.I.F."), LetraDni(numero.toLongLong()));
    }
    if (const auto m = ExpresionCif().match(t); m.hasMatch())
        return QStringLiteral("Tiene la forma de un C.I.F., pero su carácter de control sería %1.")
            .arg(ControlCif(m.captured(1).at(0), m.captured(2), m.captured(3).at(0)));
    return QStringLiteral("No tiene la forma de un N.I.F., un N.I.E. ni un C.I.F.");
}

} // namespace identificacion_fiscal
