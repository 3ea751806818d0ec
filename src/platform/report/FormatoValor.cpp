/*
 * Turns stored field values into printed text. FormatearValor returns empty text for Null, then
 * picks a helper by Formato::Tipo: date, long date, time, time with its article, book name,
 * account, amount or number. The numeric formats read the value through NumeroDe and fall back to
 * the stored text; TalCual and the fallbacks only convert line breaks. FormatosRecordados sits in
 * front of FormatearValor and remembers its results by format, decimals, value kind and value.
 */
#include "platform/report/FormatoValor.h"

#include "platform/vb/Fechas.h"
#include "platform/vb/Format.h"
#include "platform/vb/Vb.h"

#include <QRegularExpression>

namespace report {

namespace {

// Stored texts end lines with CR LF; the layout breaks at LF only.
QString ConSaltosDeLinea(QString texto)
{
    // Replacing CR LF first keeps each pair a single break; any lone CR then becomes LF. Text
    // without a CR is returned as it is.
    if (texto.contains(u'\r')) {
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(u'\r', u'\n');
    }
    return texto;
}

} // namespace

QString FormatearNumero(double numero, int decimales)
{
    QString patron = QStringLiteral("#,##0");
    // decimales 2 gives "#,##0.00"; 0 or fewer gives whole numbers.
    if (decimales > 0)
        patron += u'.' + QString(decimales, u'0');
    return vb::FormatNumber(numero, patron);
}

QString FormatearImporte(double importe, bool pesetas)
{
    return pesetas ? FormatearNumero(importe, 0) + QStringLiteral("\u00a0pts")
                   : FormatearNumero(importe, 2) + QStringLiteral("\u00a0€");
}

QString FormatearCuenta(const QString& cuenta)
{
    QString seguido;
    for (const QChar c : cuenta) {
        // Every blank and dash is dropped, then the text is cut into groups of four, of which the
        // last may be shorter: "ES63-2085 21" gives "ES63 2085 21".
        if (c != u' ' && c != u'-')
            seguido += c;
    }
    QString r;
    for (qsizetype i = 0; i < seguido.size(); i += 4) {
        if (i > 0)
            r += u' ';
        r += seguido.mid(i, 4);
    }
    return r;
}

QString FormatearHora(const QString& hora)
{
    const QString t = hora.trimmed();
    bool numero = false;
    const int valor = t.toInt(&numero);
    // Only three or four digits pass, starting with a digit. "930" gives 9 and 30, so "09:30";
    // "975" fails on its minutes and "-930" on its first character. Rejected input is returned
    // untrimmed.
    if (!numero || (t.size() != 3 && t.size() != 4) || !t.at(0).isDigit())
        return hora;
    const int horas = valor / 100;
    const int minutos = valor % 100;
    // 24 hours is let through, so "2400" gives "24:00".
    if (horas > 24 || minutos > 59)
        return hora;
    return QStringLiteral("%1:%2").arg(horas, 2, 10, QLatin1Char('0')).arg(minutos, 2, 10, QLatin1Char('0'));
}

QString HoraConArticulo(const QString& hora)
{
    // Hours 0 to 24 with an optional colon: "9:30" captures 9 and 30 and gives "las 09:30".
    static const QRegularExpression hhmm(QStringLiteral("^([01]?\\d|2[0-4]):?([0-5]\\d)$"));
    const QRegularExpressionMatch m = hhmm.match(hora.trimmed());
    if (!m.hasMatch())
        return hora;
    const int horas = m.captured(1).toInt();
    const QString texto = QStringLiteral("%1:%2").arg(horas, 2, 10, QLatin1Char('0')).arg(m.captured(2));
    // "la una", "las dos", "las trece": one o'clock alone is singular.
    return (horas == 1 ? QStringLiteral("la ") : QStringLiteral("las ")) + texto;
}

bool LibroConNombrePropio(const QString& libro)
{
    // The nouns a book is called by in Spain's languages: Spanish, Catalan
    // and Valencian, Galician (and Portuguese), first; the Basque one
    // wherever it stands, as it follows its complement ("Bataio liburua 3").
    static const QRegularExpression sustantivo(
        QStringLiteral("^(tomo|tom|volumen|volum|volume|vol\\.|cuaderno|quadern|caderno|legajo|lligall|registro|"
                       "registre|rexistro|llibre|livro|liburua|liburukia)(\\s|$)|(^|\\s)liburu(a|ak|kia)?(\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Accents are split off and dropped before matching. The noun must be followed by a blank or
    // the end, so "Tomás", matched as "Tomas", does not count as "tom".
    QString plano = libro.trimmed().normalized(QString::NormalizationForm_D);
    plano.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return sustantivo.match(plano).hasMatch();
}

QString ConLibro(const QString& libro)
{
    const QString t = libro.trimmed();
    // Empty text stays empty; a name with its own noun is returned trimmed.
    if (t.isEmpty() || LibroConNombrePropio(t))
        return t;
    static const QRegularExpression palabra(QStringLiteral("^libro\\s+"), QRegularExpression::CaseInsensitiveOption);
    QString nombre = t;
    // A leading "libro " in any letter case is dropped before the lower-case word is put back, so
    // "LIBRO 12" and "12" both give "libro 12".
    nombre.remove(palabra);
    return QStringLiteral("libro ") + nombre;
}

QString FechaLargaDeTexto(const QString& fechaTexto)
{
    const QDate fecha = vb::FechaTextoADate(fechaTexto);
    if (!fecha.isValid())
        return fechaTexto;
    // The day is written without a leading zero and the month by its name.
    return QStringLiteral("%1 de %2 de %3").arg(fecha.day()).arg(vb::NombreMes(fecha.month())).arg(fecha.year());
}

std::optional<double> NumeroDe(const db::Value& valor)
{
    switch (valor.type()) {
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
        return valor.toDouble();
    case db::Value::Kind::Text:
        // Text counts only when vb::IsNumeric accepts it, and is then read with vb::CDblEs; Null,
        // Boolean and other kinds give nullopt.
        if (vb::IsNumeric(valor.toString()))
            return vb::CDblEs(valor.toString());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString FormatearValor(const db::Value& valor, Formato::Tipo tipo, int decimales)
{
    // Null gives empty text for every format.
    if (valor.isNull())
        return {};
    switch (tipo) {
    case Formato::Tipo::Fecha: {
        const QString texto = valor.toString();
        const QString fecha = vb::FechaTextoAFecha(texto);
        // Text that FechaTextoAFecha cannot turn into a date is printed as stored.
        return fecha.isEmpty() ? texto : fecha;
    }
    case Formato::Tipo::FechaLarga:
        return FechaLargaDeTexto(valor.toString());
    case Formato::Tipo::Hora:
        return FormatearHora(valor.toString());
    case Formato::Tipo::HoraConArticulo:
        return HoraConArticulo(valor.toString());
    case Formato::Tipo::Libro:
        return ConLibro(valor.toString());
    case Formato::Tipo::Cuenta:
        return FormatearCuenta(valor.toString());
    case Formato::Tipo::Importe:
        if (const auto numero = NumeroDe(valor))
            return FormatearImporte(*numero, decimales == 0);
        return ConSaltosDeLinea(valor.toString());
    case Formato::Tipo::Numero:
        if (const auto numero = NumeroDe(valor))
            return FormatearNumero(*numero, decimales);
        return ConSaltosDeLinea(valor.toString());
    case Formato::Tipo::TalCual:
        break;
    }
    return ConSaltosDeLinea(valor.toString());
}

QString FormatosRecordados::Formatear(const db::Value& valor, Formato::Tipo tipo, int decimales)
{
    // The key holds either the text or the number's bits, with the other left empty or 0.
    Clave clave{tipo, decimales, valor.type(), 0, {}};
    switch (valor.type()) {
    case db::Value::Kind::Text: clave.texto = *valor.text(); break;
    case db::Value::Kind::Integer: clave.numero = quint64(valor.toInt64()); break;
    case db::Value::Kind::Double: {
        const double d = valor.toDouble();
        // Reals are keyed by their bits, so 0.0 and -0.0 are kept apart.
        std::memcpy(&clave.numero, &d, sizeof d);
        break;
    }
    // Values of other kinds are formatted every time and never kept.
    default: return FormatearValor(valor, tipo, decimales);
    }
    if (const auto hecho = m_textos.constFind(clave); hecho != m_textos.cend())
        return *hecho;
    // When the store is full, every kept text is forgotten at once before the new one is stored.
    if (m_textos.size() >= kMaximo)
        m_textos.clear();
    const QString texto = FormatearValor(valor, tipo, decimales);
    m_textos.insert(std::move(clave), texto);
    return texto;
}

} // namespace report
