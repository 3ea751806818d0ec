/*
 * Defines the record dialogs of a bank, its branches and each branch's accounts as three nested
 * definitions. Each definition is built once and kept in a function-local static. Hooks compute an
 * account's control digits from the bank and branch codes, refuse to delete accounts and branches
 * that other records use, and recompute every account's digits after a bank is written.
 * `RegistrarAltas` lets a branch box add a record by opening a bank. `ReconocerSucursal` reads
 * typed codes in that box and either resolves them to a branch key, explains what is wrong, or
 * offers a bank that `PrepararBanco` fills in beforehand.
 */
#include "comun/TablasRegistroBancos.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "pvapidialogs/DialogoInstitucionCuenta.h"
#include "platform/pvapi/CalculaCCC.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/BancoStore.h"
#include "stores/RegistroStore.h"

#include <QRegularExpression>
#include <QSet>

namespace addins {

using namespace widgets;

namespace {

// Literals are read as UTF-8 so that accented labels and messages keep their characters.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// An account is edited inside its branch, inside its bank: the codes are
// those their dialogs show, written or not, which the bank's write stores
// before the accounts. None when it is opened without them.
std::optional<CodigosSucursal> CodigosMostrados(const DialogoRegistroDatos& cuenta)
{
    // Walks two levels up, from account to branch to bank. Both owners must be present; with only
    // the branch, or with none, the result is nullopt.
    const DialogoRegistroDatos* sucursal = cuenta.Propietario();
    const DialogoRegistroDatos* banco = sucursal ? sucursal->Propietario() : nullptr;
    if (!banco)
        return std::nullopt;
    return CodigosSucursal{banco->Valor(L("Codigo")).toString(), sucursal->Valor(L("Codigo")).toString()};
}

std::shared_ptr<const DefinicionRegistro> ConstruirCuenta()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva cuenta");
    d->titulo = L("Cuenta");
    d->nombre = L("la cuenta");
    d->secciones = {SeccionPrincipal(L("Cuenta"), L("IDCuenta"))};
    // The control digits are read-only because the hooks below always compute them from the codes.
    d->campos = {
        CampoTexto(L("Número de cuenta"), L("NumCuenta"), 10).Obligatorio().SoloCifras(),
        CampoTexto(L("Dígitos de control"), L("DC"), 2).SoloLectura(),
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        PVAPI::CalcularDigitosCuenta(con, datos, 0);
    };
    // When the account is accepted inside its bank's dialog without being written, the codes shown
    // on screen are used, so the digits match codes that are not yet stored. Otherwise the
    // connection supplies them.
    d->ganchos.alAceptarSinEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        if (const std::optional<CodigosSucursal> codigos = CodigosMostrados(datos))
            PVAPI::CalcularDigitosCuenta(datos, 0, codigos->banco, codigos->sucursal);
        else
            PVAPI::CalcularDigitosCuenta(con, datos, 0);
    };
    // Shows the digits from the same source `alAceptarSinEscribir` uses, so the value shown and
    // the value accepted agree.
    d->ganchos.alEditar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        if (const std::optional<CodigosSucursal> codigos = CodigosMostrados(datos))
            PVAPI::MostrarDigitosCuenta(datos, 0, codigos->banco, codigos->sucursal);
        else
            PVAPI::MostrarDigitosCuenta(con, datos, 0);
    };
    // An account is kept while either of the two tables still points to it through `CodCuenta`.
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        const RegistroStore registros(con);
        if (registros.Contar(L("PersonaDonativo_TipoDonativo_Cuenta"), L("CodCuenta"), datos.Id())
                + registros.Contar(L("Institucion_TipoDonativo_Cuenta"), L("CodCuenta"), datos.Id())
            > 0)
            throw DialogoRegistroError(QStringLiteral("¡La cuenta %1 no se puede eliminar: es la cuenta de un donante o "
                                                      "de una institución!")
                                           .arg(datos.Valor(L("NumCuenta")).toString()));
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirSucursal()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva sucursal");
    d->titulo = L("Sucursal");
    d->nombre = L("la sucursal");
    d->secciones = {SeccionPrincipal(L("Sucursal"), L("IDSucursal"))};
    // Bank and branch codes are the digits of the account code (CCC).
    d->campos = {CampoTexto(L("Código"), L("Codigo"), 4).Obligatorio().SoloCifras()};
    // Accounts hang off the branch through `CodSucursal`, and their list shows the number and its
    // digits.
    d->detalles = {Detalle(L("Cuentas"), TablasRegistroBancos::Cuenta(), L("CodSucursal"), {L("NumCuenta"), L("DC")})};
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        // A branch that a presenter points to through `CodSucursal` cannot be deleted.
        if (RegistroStore(con).Contar(L("Presentador"), L("CodSucursal"), datos.Id()) > 0)
            throw DialogoRegistroError(QStringLiteral("¡La sucursal %1 no se puede eliminar: la tiene un presentador!")
                                           .arg(datos.Valor(L("Codigo")).toString()));
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirBanco()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo banco");
    d->titulo = L("Banco");
    d->nombre = L("el banco");
    d->secciones = {SeccionPrincipal(L("Banco"), L("IDBanco"))};
    d->campos = {
        CampoTexto(L("Código"), L("Codigo"), 4).Obligatorio().SoloCifras(),
        CampoTexto(L("Nombre"), L("Nombre"), 100).Obligatorio(),
    };
    // `Sucursal()` in turn builds `Cuenta()`, so asking for `Banco()` sets up the whole chain. The
    // text is the message shown for a branch row that cannot be removed.
    d->detalles = {Detalle(L("Sucursales"), TablasRegistroBancos::Sucursal(), L("CodBanco"), {L("Codigo")},
                           L("¡Esta sucursal no se puede eliminar: tiene cuentas o la usa un presentador!"))};
    // New bank or branch codes change the control digits of every account
    // under them: written in the same transaction as the codes, so no
    // workstation ever reads the new codes with the old digits.
    d->ganchos.despuesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        // Every account under the bank is recomputed from its current bank code, branch code and
        // number. The key is narrowed to `qint32` for the store.
        BancoStore(con).RecalcularDigitosControl(qint32(datos.Id()), [](const CuentaBanco& c) {
            return PVAPI::CalculaCCC(c.CodigoBanco, c.CodigoSucursal, c.NumCuenta);
        });
    };
    return d;
}

// The bank given `codigos`, new or loaded, with their branch added when it
// has none by that code.
void PrepararBanco(db::Connection& con, DialogoRegistroDatos& banco, std::optional<qint64> idBanco,
                   const CodigosSucursal& codigos)
{
    // A loaded bank gets the same protection as when it is edited from its list: branches returned
    // by `SucursalesNoEliminables` are marked in detail 0.
    if (idBanco) {
        banco.Cargar(con, *idBanco);
        // As when the bank is edited from its list: branches that accounts
        // or presenters use stay.
        QSet<qint64> usadas;
        for (db::Recordset rs = BancoStore(con).SucursalesNoEliminables(qint32(*idBanco)); !rs.isEOF(); rs.MoveNext())
            usadas.insert(rs.value(0).toInt64());
        banco.MarcarNoEliminables(0, usadas);
    } else {
        banco.Nuevo();
        banco.EstablecerValor(L("Codigo"), codigos.banco);
    }
    // An empty branch code opens the bank with no new row.
    if (codigos.sucursal.isEmpty())
        return;
    // No existing branch with this code is looked for here; `ReconocerSucursal` reaches this point
    // only after `IdSucursal` has found none, or when the bank is new.
    DialogoRegistroDatos sucursal = banco.FilaNueva(0);
    sucursal.EstablecerValor(L("Codigo"), codigos.sucursal);
    banco.AnadirFila(0, sucursal);
}

// A branch box's text read as the codes on a bank statement: the branch
// they name, or the bank to open to add it; any other text is told how a
// branch is written.
std::optional<TextoReconocido> ReconocerSucursal(db::Connection& con, const QString& texto)
{
    // Input "2100 0418" gives bank "2100" and branch "0418". There are several outcomes. An
    // existing branch returns its key. A bank with several branches and no branch code returns
    // only a message. An unknown bank, a missing branch, or a bank with no branches returns a
    // question together with `preparar`.
    const std::optional<CodigosSucursal> codigos = TablasRegistroBancos::LeerCodigos(texto);
    TextoReconocido r;
    if (!codigos) {
        // A branch keeps its code alone: a name typed would only have made
        // a bank of that name.
        r.mensaje = QStringLiteral("«%1» no es ninguna sucursal de la lista. Una sucursal no tiene nombre: se escribe "
                                   "con los códigos del banco y de la sucursal, de cuatro cifras cada uno, como en el "
                                   "número de cuenta («2100 0418»), o se elige en la lista.")
                        .arg(texto.trimmed());
        return r;
    }
    const BancoStore bancos(con);
    const std::optional<qint64> idBanco = bancos.IdBanco(codigos->banco);
    if (!idBanco) {
        r.mensaje = codigos->sucursal.isEmpty()
                        ? QStringLiteral("No hay ningún banco con el código %1. ¿Desea añadirlo?").arg(codigos->banco)
                        : QStringLiteral("No hay ningún banco con el código %1. ¿Desea añadirlo con su sucursal %2?")
                              .arg(codigos->banco, codigos->sucursal);
    } else {
        // The bank is named in messages as "code (name)", with an empty name when the store has
        // none.
        const QString banco =
            QStringLiteral("%1 (%2)").arg(codigos->banco, bancos.Nombre(qint32(*idBanco)).value_or(QString()));
        if (!codigos->sucursal.isEmpty()) {
            if (const std::optional<qint64> id = bancos.IdSucursal(*idBanco, codigos->sucursal)) {
                r.clave = *id;
                return r;
            }
            r.mensaje = QStringLiteral("El banco %1 no tiene la sucursal %2. ¿Desea añadírsela?").arg(banco, codigos->sucursal);
        } else {
            const QList<qint64> sucursales =
                RegistroStore(con).Claves(L("Sucursal"), L("IDSucursal"), L("CodBanco"), *idBanco);
            // A bank with exactly one branch resolves to it even without a branch code.
            if (sucursales.size() == 1) {
                r.clave = sucursales.first();
                return r;
            }
            if (!sucursales.isEmpty()) {
                r.mensaje = QStringLiteral("El banco %1 tiene varias sucursales: elija la suya en la lista o escriba "
                                           "el código de la sucursal tras el del banco.")
                                .arg(banco);
                return r;
            }
            r.mensaje = QStringLiteral("El banco %1 no tiene ninguna sucursal. ¿Desea añadírsela?").arg(banco);
        }
    }
    // Captures the optional bank key and a copy of the codes, so the callback stays valid after
    // this function returns.
    r.preparar = [idBanco, leidos = *codigos](db::Connection& c, DialogoRegistroDatos& banco) {
        PrepararBanco(c, banco, idBanco, leidos);
    };
    return r;
}

} // namespace

// Accepts four digits, optionally followed by any run of blanks or dashes and four more digits.
// For example, "2100-0418" and "21000418" give both codes, "2100" gives an empty branch, and "2100
// 041" gives nullopt.
std::optional<CodigosSucursal> TablasRegistroBancos::LeerCodigos(const QString& texto)
{
    static const QRegularExpression kCodigos(QStringLiteral("^([0-9]{4})(?:[\\s-]*([0-9]{4}))?$"));
    const QRegularExpressionMatch m = kCodigos.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return CodigosSucursal{m.captured(1), m.captured(2)};
}

void TablasRegistroBancos::RegistrarAltas()
{
    // A new branch is added by opening a bank, and the notice warns the user of this.
    AltaReferencia sucursal = AltaPorDialogo(&TablasRegistroBancos::Banco, {}, L("sucursales"), L("una sucursal"), true);
    sucursal.aviso = L("Las sucursales se añaden dentro de su banco: se abrirá un banco nuevo.");
    // After the bank is written, its first branch key is chosen; `QList::value(0)` gives 0 when
    // the bank has no branch.
    sucursal.claveElegida = [](db::Connection& con, qint64 banco) {
        return RegistroStore(con).Claves(L("Sucursal"), L("IDSucursal"), L("CodBanco"), banco).value(0);
    };
    sucursal.reconocer = ReconocerSucursal;
    RegistrarAlta(L("Sucursal"), sucursal);
}

// A function-local static builds the definition on the first call and shares it afterwards.
std::shared_ptr<const DefinicionRegistro> TablasRegistroBancos::Banco()
{
    static const auto definicion = ConstruirBanco();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroBancos::Sucursal()
{
    static const auto definicion = ConstruirSucursal();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroBancos::Cuenta()
{
    static const auto definicion = ConstruirCuenta();
    return definicion;
}

} // namespace addins
