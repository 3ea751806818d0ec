/*
 * Formats amounts, converts pesetas and euros, and filters the keys typed into an amount box. The
 * key-down filter runs first. It trims the decimals when Delete would join them to a full integer
 * part, and it appends a marker to the box's Tag when the keypad decimal key goes down. The
 * key-press filter then strips that marker and types a comma in its place. It allows at most
 * intEnteros integer characters, intDecimales decimals and one comma. It also allows a leading
 * sign when permitted, and "." marks that neither start the text nor sit next to one another.
 */
#include "core/cCurrency.h"

#include "platform/ui/Ui.h"
#include "platform/vb/Format.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "core/ICajaTexto.h"

#include <cmath>

namespace {

constexpr double kPesetasPorEuro = 166.386;

// Set by the key-down filter when the keypad's decimal key goes down.
const QString kMarcaPuntoNumerico = QStringLiteral("|Punto Tecl. Núm. pulsado|");

QString Separadores(bool permitirSigno)
{
    // With a sign allowed, "+" and "-" count as separators: they pass the separator test and are
    // left out when digits are counted.
    return permitirSigno ? QStringLiteral("+,-.") : QStringLiteral(",.");
}

bool EsDigito(qint16 tecla)
{
    return tecla >= '0' && tecla <= '9';
}

QChar CaracterEn(const QString& texto, int posicion)
{
    return posicion >= 0 && posicion < texto.size() ? texto.at(posicion) : QChar();
}

// A "." never starts the text nor sits next to another ".".
bool PuntoPermitido(const QString& texto, int caret)
{
    // In "1.2", a "." is refused at caret 0, 1 and 2 and accepted at 3.
    return caret != 0 && CaracterEn(texto, caret - 1) != QLatin1Char('.')
           && CaracterEn(texto, caret) != QLatin1Char('.');
}

void Rechazar(qint16& tecla)
{
    // Beeps and zeroes the key, so the box never receives it.
    ui::Current().Beep();
    tecla = 0;
}

} // namespace

QString cCurrency::QuitarCaracteres(const QString& texto, const QString& caracteres)
{
    // Trims, removes each listed character, then removes any inner space: "1.234,5" with ",."
    // gives "12345".
    QString resultado = texto.trimmed();
    for (const QChar c : caracteres.trimmed())
        resultado.remove(c);
    resultado.remove(QLatin1Char(' '));
    return resultado;
}

void cCurrency::VerificarCurrencyKeyDown(ICajaTexto& txtCurrency, qint16 intKeyCode, qint16 intEnteros,
                                         qint16 /*intDecimales*/, bool blnPermitirSigno) const
{
    const QString t = txtCurrency.Text().trimmed();
    const int c = txtCurrency.SelStart();
    if (intKeyCode == vbKeyDelete) {
        if (c == 0 || CaracterEn(t, c) != QLatin1Char(','))
            return;
        // If the decimals plus the integers before the comma would exceed intEnteros, the decimals
        // are dropped and the comma is kept for Delete to remove. With intEnteros 3, "12,34" and
        // the caret at 2: 2 + 2 > 3, so the text becomes "12," and Delete leaves "12".
        const int despuesDeComa = int(t.size()) - (c + 1);
        const int enterosAntes = int(QuitarCaracteres(t.left(c), Separadores(blnPermitirSigno)).size());
        if (despuesDeComa + enterosAntes > intEnteros) {
            txtCurrency.SetText(t.left(c + 1));
            txtCurrency.SetSelStart(c);
        }
    } else if (intKeyCode == vbKeyDecimal) {
        // The marker is appended to whatever Tag holds; the key-press filter looks for it at the
        // end.
        txtCurrency.SetTag(txtCurrency.Tag() + kMarcaPuntoNumerico);
    }
}

void cCurrency::VerificarCurrencyKeyPress(ICajaTexto& txtCurrency, qint16& intKeyAscii, qint16 intEnteros,
                                          qint16 intDecimales, bool blnPermitirSigno) const
{
    const QString separadores = Separadores(blnPermitirSigno);
    QString t = txtCurrency.Text().trimmed();

    const QString tag = vb::RTrim(txtCurrency.Tag());
    // Stripping the marker first means a keypad decimal goes through every rule below as a typed
    // comma.
    if (tag.endsWith(kMarcaPuntoNumerico)) {
        txtCurrency.SetTag(tag.left(tag.size() - kMarcaPuntoNumerico.size()));
        intKeyAscii = ',';
    }

    if (intKeyAscii == ',' && intDecimales == 0)
        return Rechazar(intKeyAscii);

    const bool esSeparador = separadores.contains(QChar(intKeyAscii));
    // A digit or separator replaces the selection. The selection is cut first and t is read again,
    // so the counts below see the text as it will be.
    if ((EsDigito(intKeyAscii) || esSeparador) && txtCurrency.SelLength() >= 1) {
        const QString texto = txtCurrency.Text();
        const int inicio = txtCurrency.SelStart();
        txtCurrency.SetText(texto.left(inicio) + texto.mid(inicio + txtCurrency.SelLength()));
        txtCurrency.SetSelStart(inicio);
        t = txtCurrency.Text().trimmed();
    }

    if (intKeyAscii == vbKeyBack) {
        const int c = txtCurrency.SelStart();
        if (c != 0 && CaracterEn(t, c - 1) == QLatin1Char(',')) {
            // Mirrors the Delete rule: with intEnteros 3, "123,45" and the caret at 4, 2 + 3 > 3.
            // The text becomes "123," and the Backspace, which always goes through, then removes
            // the comma.
            const int despuesDelCaret = int(t.size()) - c;
            const int enterosAntes = int(QuitarCaracteres(t.left(c - 1), separadores).size());
            if (despuesDelCaret + enterosAntes > intEnteros) {
                txtCurrency.SetText(t.left(c));
                txtCurrency.SetSelStart(c);
            }
        }
        return;
    }

    if (!EsDigito(intKeyAscii) && !esSeparador)
        return Rechazar(intKeyAscii);

    // A sign goes at the start, replacing any sign already there, and the key is consumed without
    // a beep. "12" with the caret at 2 and "-" gives "-12" with the caret at 3; a "+" then gives
    // "+12" with the caret still at 3.
    if (intKeyAscii == '+' || intKeyAscii == '-') {
        QString texto = txtCurrency.Text();
        int caret = txtCurrency.SelStart();
        if (texto.startsWith(QLatin1Char('+')) || texto.startsWith(QLatin1Char('-')))
            texto.remove(0, 1);
        else
            ++caret;
        txtCurrency.SetText(QChar(intKeyAscii) + texto.trimmed());
        txtCurrency.SetSelStart(caret);
        intKeyAscii = 0;
        return;
    }

    const int c = txtCurrency.SelStart();
    // k is the 1-based position of the comma, or 0 when there is none.
    const int k = int(t.indexOf(QLatin1Char(','))) + 1;
    const bool digito = EsDigito(intKeyAscii);
    if (k != 0) {
        if (intKeyAscii == ',')
            return Rechazar(intKeyAscii);
        // Caret in the integer part: digits stop at intEnteros with separators left out, and a "."
        // must pass PuntoPermitido.
        if (c < k) {
            if (digito ? QuitarCaracteres(t.left(k - 1), separadores).size() >= intEnteros
                       : !PuntoPermitido(t, c))
                Rechazar(intKeyAscii);
            return;
        }
        // Caret in the decimals: only digits, and only while fewer than intDecimales follow the
        // comma. "12,3" with intDecimales 2 takes one more.
        if (!digito || int(t.size()) - k >= intDecimales)
            Rechazar(intKeyAscii);
        return;
    }
    if (digito) {
        // With no comma yet, every character left after stripping counts as an integer digit, so
        // "1.234" counts 4.
        if (QuitarCaracteres(t, separadores).size() >= intEnteros)
            Rechazar(intKeyAscii);
        return;
    }
    if (intKeyAscii == ',') {
        if (c == 0)
            return Rechazar(intKeyAscii);
        // The comma lands at the caret; what follows it becomes the decimals.
        const QString decimales = QuitarCaracteres(t.mid(c), separadores).left(2);
        // At most two characters after the caret are kept: "123456" with the caret at 3 becomes
        // "12345", and the comma then gives "123,45".
        txtCurrency.SetText(t.left(c) + decimales);
        txtCurrency.SetSelStart(c);
        return;
    }
    // Only a "." can reach this point, in a text without a comma.
    if (!PuntoPermitido(t, c))
        Rechazar(intKeyAscii);
}

QString cCurrency::FormatearCurrency(const QString& strCurrency, bool blnMostrarDecimales) const
{
    double valor = 0.0;
    if (vb::IsNumeric(strCurrency)) {
        try {
            valor = vb::CDblEs(strCurrency);
        } catch (const vb::VbError&) {
            valor = 0.0; // beyond a double: formatted as a non-number
        }
    }
    // The whole value, however long: cutting its digits would show another amount.
    const QString conDecimales = vb::FormatNumber(valor, QStringLiteral("##,##0.00"));
    if (blnMostrarDecimales)
        return conDecimales;
    // Without decimals, the two-decimal text is rounded a second time: 1,4951 gives "1,50" and
    // then "2".
    return vb::FormatNumber(vb::CDblEs(conDecimales), QStringLiteral("##,##0"));
}

QString cCurrency::PesetasAEuros(vb::Currency& CantPesetas) const
{
    // The argument is overwritten with the rounded euros, so the caller keeps the converted value.
    CantPesetas = EurosDePesetas(CantPesetas);
    return FormatearCurrency(CantPesetas.toString(), true);
}

vb::Currency cCurrency::EurosDePesetas(const vb::Currency& pesetas)
{
    vb::Currency euros = vb::Currency::fromDouble(pesetas.toDouble() / kPesetasPorEuro);

    // Thousandths of a euro, then cents with the half rounded away from zero.
    qint64 milesimas = 0;
    // Multiplying by 1000 is checked, so an amount too large throws instead of wrapping.
    if (__builtin_mul_overflow(euros.raw(), qint64(1000), &milesimas))
        vb::ThrowOverflow();
    // 1.000 pesetas are 6,0101 euros. Times 1000 and cut to whole thousandths that is 6010; adding
    // 5 gives 6015, and dividing by 10 and truncating gives 601, which is 6,01 euros. At 6,015
    // euros the sum reaches 6020, giving 6,02.
    milesimas = milesimas / 10000 * 10000;
    euros = vb::Currency::fromRaw(milesimas);
    // Zero and negative amounts subtract 5, so -6,015 becomes -6,02.
    euros = euros.raw() > 0 ? euros + vb::Currency::fromRaw(5 * 10000) : euros - vb::Currency::fromRaw(5 * 10000);
    euros = vb::Currency::fromDouble(std::trunc(euros.toDouble() / 10));
    return vb::Currency::fromDouble(euros.toDouble() / 100);
}

QString cCurrency::EurosAPesetas(const vb::Currency& CantEuros) const
{
    // 6,01 euros × 166,386 = 999,98 pesetas, which rounds half to even to 1000 and is shown as
    // "1.000".
    const double pesetas = vb::RoundHalfEven(CantEuros.toDouble() * kPesetasPorEuro);
    // Checks that the pesetas fit a currency amount, as the conversion did.
    const vb::Currency enPesetas = vb::Currency::fromDouble(pesetas);
    // raw() counts ten-thousandths, so dividing by 10000 gives the whole pesetas already rounded
    // above.
    return FormatearCurrency(QString::number(enPesetas.raw() / 10000), false);
}
