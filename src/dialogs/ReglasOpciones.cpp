/*
 * Pure rules for the options dialog: key filtering, the defaults a box takes on leaving, numeric
 * parsing with ranges, the document list with its margin parameters, and tab cycling. Every
 * numeric check goes through Entero, which takes at most nine digits, so each accepted value fits
 * in 32 bits before its range is checked.
 */
#include "dialogs/ReglasOpciones.h"

#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Vb.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ReglasOpciones {

namespace {

// A whole number written with digits only (a leading "-" when allowed);
// nothing for any other text or one beyond 32 bits.
std::optional<qint64> Entero(const QString& texto, bool signo)
{
    // Nine digits reach at most 999999999, below 2^31, so "1234567890" gives nothing rather than a
    // wrapped value.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression conSigno(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString t = vb::Trim(texto);
    if (!(signo ? conSigno : digitos).match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace

bool TeclaNumerica(QChar caracter)
{
    // QChar(8) is Backspace.
    return caracter == QChar(8) || (caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9'));
}

bool TeclaFiltrada(const QString& texto)
{
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint() || c == QChar(8); });
}

QString SoloCifras(const QString& texto)
{
    QString cifras;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifras += c;
    }
    return cifras;
}

QString AlSalir(int indice, const QString& texto)
{
    const bool vacio = vb::Trim(texto).isEmpty();
    switch (indice) {
    case kNRegMax:
        return vacio ? QStringLiteral("24") : texto;
    case kMargen:
        return vacio ? QStringLiteral("0") : texto;
    case kMaxPagLibro:
        // "0000" becomes 1000, but "0" or "00" stays and is refused later by PaginasLibro.
        return vacio || texto == QLatin1String("0000") ? QStringLiteral("1000") : texto;
    default:
        return texto;
    }
}

QString Porcentaje(const QString& texto)
{
    // Clamped while still a double: a pasted "1e99" must not overflow.
    const double valor = vb::Val(QStringLiteral("0") + texto);
    // Written as a negation so that NaN also gives "0".
    if (!(valor > 0))
        return QStringLiteral("0");
    // At 100 or more the value is clamped before any integer cast, and below that it is truncated:
    // "99.9" gives "99".
    return QString::number(valor >= 100 ? 100 : qint64(std::floor(valor)));
}

std::optional<int> PaginasLibro(const QString& texto)
{
    const auto valor = Entero(texto, false);
    if (!valor || *valor < 1 || *valor > 9999)
        return std::nullopt;
    return int(*valor);
}

std::optional<int> MargenCertificados(const QString& texto)
{
    // A sign is allowed and no lower bound is checked, so "-5" is accepted.
    const auto valor = Entero(texto, true);
    if (!valor || *valor > 99)
        return std::nullopt;
    return int(*valor);
}

std::optional<int> RegistrosPorPagina(const QString& texto)
{
    // Whitespace alone also counts as empty and gives the default 24.
    if (vb::Trim(texto).isEmpty())
        return 24;
    const auto valor = Entero(texto, false);
    if (!valor || *valor < 1 || *valor > 9999)
        return std::nullopt;
    return int(*valor);
}

// Kinds come in a fixed order: certificates, labels, books, and then the rest, which is always
// present.
QStringList Documentos(bool vodidazaz, bool gestionParroquial)
{
    QStringList documentos;
    if (vodidazaz)
        documentos << kCertificados << kEtiquetas;
    if (gestionParroquial)
        documentos << kLibros;
    documentos << kResto;
    return documentos;
}

std::optional<ParametrosMargenes> MargenesDocumento(const QString& documento)
{
    using PVAPI::cCRegistry;
    if (documento == kEtiquetas)
        return ParametrosMargenes {cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP(),
                                   cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ(), 99, 0, 99, 0, 0, 0};
    if (documento == kLibros)
        return ParametrosMargenes {cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(),
                                   30, 20, 35, 25, 20, 25};
    if (documento == kResto)
        return ParametrosMargenes {cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(),
                                   cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), 99, 0, 99, 0, 0, 0};
    return std::nullopt;
}

int OtraPestana(int actual, int cuenta, bool atras)
{
    if (cuenta <= 0)
        return -1;
    // Wraps at both ends: with cuenta 3, forward from 2 gives 0 and back from 0 gives 2.
    return atras ? (actual <= 0 ? cuenta - 1 : actual - 1) : (actual + 1 >= cuenta ? 0 : actual + 1);
}

} // namespace ReglasOpciones
