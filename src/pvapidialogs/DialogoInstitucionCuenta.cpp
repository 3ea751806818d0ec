/*
 * Builds the record definition for a bank account edited under an institution or donor, and works
 * out the account's control digits. While the user types, the dialog runs alEditar on a copy, and
 * MostrarDigitosCuenta fills DC or empties it. On a write or an unwritten accept,
 * CalcularDigitosCuenta refuses a bad number and sets DC. Each overload that takes a connection
 * first fetches the chosen branch's bank and branch codes, then hands them to the overload that
 * takes codes.
 */
#include "pvapidialogs/DialogoInstitucionCuenta.h"

#include "platform/pvapi/CalculaCCC.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/BancoStore.h"
#include "stores/ReciboStore.h"

namespace PVAPI {

using namespace widgets;

namespace {

// Index of the Cuenta section in the definition's sections. Branch, number and DC belong to the
// referred Cuenta row, while the donation type stays in the link row (section 0).
constexpr int kCuenta = 1;

// True only for non-empty text made of ASCII 0–9. isDigit alone also accepts other scripts'
// digits, which the second test rejects. "0123456789" passes; "", "12 34" and "12a" fail.
bool SoloCifras(const QString& texto)
{
    for (const QChar c : texto) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return !texto.isEmpty();
}

} // namespace

namespace {

// The codes of a branch and its bank; none when no branch is chosen or it
// is gone.
std::optional<CodigosSucursal> Codigos(db::Connection& con, const db::Value& sucursal)
{
    if (sucursal.isNull())
        return std::nullopt;
    return BancoStore(con).Codigos(sucursal.toInt64());
}

} // namespace

void CalcularDigitosCuenta(db::Connection& con, DialogoRegistroDatos& datos, int seccion)
{
    const std::optional<CodigosSucursal> codigos = Codigos(con, datos.Valor(QStringLiteral("CodSucursal"), seccion));
    CalcularDigitosCuenta(datos, seccion, codigos ? codigos->banco : QString(), codigos ? codigos->sucursal : QString());
}

void CalcularDigitosCuenta(DialogoRegistroDatos& datos, int seccion, const QString& banco, const QString& sucursal)
{
    const QString numero = datos.Valor(QStringLiteral("NumCuenta"), seccion).toString();
    // The number is not trimmed here, so leading or trailing spaces are refused. An empty number
    // is refused too, because SoloCifras rejects empty text.
    if (!SoloCifras(numero))
        throw DialogoRegistroError(QStringLiteral("¡«Número de cuenta» sólo admite cifras!"),
                                   QStringLiteral("NumCuenta"), seccion);
    if (const std::optional<QString> dc = CalculaCCC(banco, sucursal, numero))
        datos.EstablecerValor(QStringLiteral("DC"), *dc, seccion);
}

void MostrarDigitosCuenta(db::Connection& con, DialogoRegistroDatos& datos, int seccion)
{
    const std::optional<CodigosSucursal> codigos = Codigos(con, datos.Valor(QStringLiteral("CodSucursal"), seccion));
    MostrarDigitosCuenta(datos, seccion, codigos ? codigos->banco : QString(), codigos ? codigos->sucursal : QString());
}

void MostrarDigitosCuenta(DialogoRegistroDatos& datos, int seccion, const QString& banco, const QString& sucursal)
{
    // The number is trimmed and must be exactly ten digits before CalculaCCC is asked, so a
    // half-typed number shows no digits. Unlike the write path, a bad number is never an error
    // here.
    const QString numero = datos.Valor(QStringLiteral("NumCuenta"), seccion).toString().trimmed();
    std::optional<QString> dc;
    if (numero.size() == 10 && SoloCifras(numero))
        dc = CalculaCCC(banco.trimmed(), sucursal.trimmed(), numero);
    // Always written, so DC empties again once the number or branch stops giving digits.
    datos.EstablecerValor(QStringLiteral("DC"), dc.value_or(QString()), seccion);
}

ReferenciaCampo ReferenciaSucursal()
{
    return {QStringLiteral("Sucursal"), QStringLiteral("IDSucursal"),
            [](db::Connection& con) { return BancoStore(con).Sucursales(); }, QStringLiteral("Sucursal")};
}

std::shared_ptr<const DefinicionRegistro> DefinicionCuentaBancaria(const QString& tablaEnlace, const QString& claveEnlace,
                                                                  const QString& otraTablaEnlace)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = QStringLiteral("Nueva cuenta bancaria");
    d->titulo = QStringLiteral("Cuenta bancaria");
    d->nombre = QStringLiteral("la cuenta bancaria");
    d->secciones = {
        SeccionPrincipal(tablaEnlace, claveEnlace),
        SeccionReferida(QStringLiteral("Cuenta"), QStringLiteral("IDCuenta"), 0, QStringLiteral("CodCuenta"), {},
                        QStringLiteral("la cuenta"))
            .ReferidaTambienPor(otraTablaEnlace, QStringLiteral("CodCuenta")),
    };
    const ReferenciaCampo tipos{QStringLiteral("Tipo_Donativo"), QStringLiteral("IDTipo_Donativo"),
                                [](db::Connection& con) { return ReciboStore(con).TiposDonativo(); },
                                QStringLiteral("Tipo_Donativo")};
    d->campos = {
        CampoReferencia(QStringLiteral("Tipo de donativo"), QStringLiteral("CodTipoDonativo"), tipos).Obligatorio(),
        CampoReferencia(QStringLiteral("Sucursal"), QStringLiteral("CodSucursal"), ReferenciaSucursal())
            .Obligatorio()
            .EnSeccion(kCuenta),
        CampoTexto(QStringLiteral("Número de cuenta"), QStringLiteral("NumCuenta"), 10)
            .Obligatorio()
            .SoloCifras()
            .EnSeccion(kCuenta),
        CampoTexto(QStringLiteral("Dígitos de control"), QStringLiteral("DC"), 2).SoloLectura().EnSeccion(kCuenta),
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        CalcularDigitosCuenta(con, datos, kCuenta);
    };
    // One hook serves both the write and the unwritten accept, so both refuse a bad number in the
    // same way.
    d->ganchos.alAceptarSinEscribir = d->ganchos.antesDeEscribir;
    // The dialog runs this on a copy after each change to an editable field. Because DC is
    // read-only, the dialog shows whatever this puts there.
    d->ganchos.alEditar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        MostrarDigitosCuenta(con, datos, kCuenta);
    };
    return d;
}

} // namespace PVAPI
