#include "comun/TablasRegistroBancos.h"

#include "platform/db/Connection.h"
#include "pvapidialogs/DialogoInstitucionCuenta.h"
#include "platform/pvapi/CalculaCCC.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/BancoStore.h"
#include "stores/RegistroStore.h"

namespace addins {

using namespace widgets;

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

std::shared_ptr<const DefinicionRegistro> ConstruirCuenta()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva cuenta");
    d->titulo = L("Cuenta");
    d->nombre = L("la cuenta");
    d->secciones = {SeccionPrincipal(L("Cuenta"), L("IDCuenta"))};
    d->campos = {
        CampoTexto(L("Número de cuenta"), L("NumCuenta"), 10).Obligatorio().SoloCifras(),
        CampoTexto(L("Dígitos de control"), L("DC"), 2).SoloLectura(),
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        PVAPI::CalcularDigitosCuenta(con, datos, 0);
    };
    // An account is edited inside its branch, inside its bank: the codes are
    // those their dialogs show, written or not.
    d->ganchos.alEditar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        const DialogoRegistroDatos* sucursal = datos.Propietario();
        const DialogoRegistroDatos* banco = sucursal ? sucursal->Propietario() : nullptr;
        if (!banco)
            PVAPI::MostrarDigitosCuenta(con, datos, 0);
        else
            PVAPI::MostrarDigitosCuenta(datos, 0, banco->Valor(L("Codigo")).toString(),
                                        sucursal->Valor(L("Codigo")).toString());
    };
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
    d->detalles = {Detalle(L("Cuentas"), TablasRegistroBancos::Cuenta(), L("CodSucursal"), {L("NumCuenta"), L("DC")})};
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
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
    d->detalles = {Detalle(L("Sucursales"), TablasRegistroBancos::Sucursal(), L("CodBanco"), {L("Codigo")},
                           L("¡Esta sucursal no se puede eliminar: tiene cuentas o la usa un presentador!"))};
    // New bank or branch codes change the control digits of every account
    // under them: written in the same transaction as the codes, so no
    // workstation ever reads the new codes with the old digits.
    d->ganchos.despuesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        BancoStore(con).RecalcularDigitosControl(qint32(datos.Id()), [](const CuentaBanco& c) {
            return PVAPI::CalculaCCC(c.CodigoBanco, c.CodigoSucursal, c.NumCuenta);
        });
    };
    return d;
}

} // namespace

void TablasRegistroBancos::RegistrarAltas()
{
    AltaReferencia sucursal = AltaPorDialogo(&TablasRegistroBancos::Banco, {}, L("sucursales"), L("una sucursal"), true);
    sucursal.aviso = L("Las sucursales se añaden dentro de su banco: se abrirá un banco nuevo.");
    sucursal.claveElegida = [](db::Connection& con, qint64 banco) {
        return RegistroStore(con).Claves(L("Sucursal"), L("IDSucursal"), L("CodBanco"), banco).value(0);
    };
    RegistrarAlta(L("Sucursal"), sucursal);
}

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
