#include "actions/DigitosControlBanco.h"

#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/Ui.h"
#include "stores/BancoStore.h"

#include <QStringList>

namespace {

// Closes the progress window at the end, whether it was opened or not.
class ProgresoAbierto {
public:
    explicit ProgresoAbierto(PVAPI::cDuzediv& servicio) : m_servicio(servicio) {}
    ~ProgresoAbierto() { m_servicio.ProgresoUnload(); }
    ProgresoAbierto(const ProgresoAbierto&) = delete;
    ProgresoAbierto& operator=(const ProgresoAbierto&) = delete;

private:
    PVAPI::cDuzediv& m_servicio;
};

QString Nombrar(const CuentaBanco& cuenta)
{
    return QStringLiteral("%1 %2 %3").arg(cuenta.CodigoBanco, cuenta.CodigoSucursal, cuenta.NumCuenta);
}

// Writes the new digits, all in one transaction once every account has
// been worked out, and gives the accounts that got none.
QStringList Recalcular(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco)
{
    BancoStore bancos(conLocal);
    const QList<CuentaBanco> cuentas = bancos.Cuentas(lngIDBanco);
    ProgresoAbierto progreso(servicio);
    if (cuentas.isEmpty())
        return {};
    servicio.ProgresoLoad(int(cuentas.size()), QStringLiteral("Recalculando dígitos de control ..."), 1);
    QStringList sinDigitos;
    QList<QPair<qint64, QString>> digitos;
    int hechas = 0;
    for (const CuentaBanco& cuenta : cuentas) {
        if (const std::optional<QString> dc = servicio.CalculaCCC(cuenta.CodigoBanco, cuenta.CodigoSucursal, cuenta.NumCuenta))
            digitos.append({cuenta.IDCuenta, *dc});
        else
            sinDigitos << Nombrar(cuenta);
        servicio.ProgresoRefresh(++hechas);
    }
    bancos.GuardarDigitosControl(digitos);
    return sinDigitos;
}

} // namespace

void RecalcularDigitosControl(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco)
{
    const QStringList sinDigitos = Recalcular(conLocal, servicio, lngIDBanco);
    if (sinDigitos.isEmpty())
        return;
    ui::MsgBox(QStringLiteral("No se han podido calcular los dígitos de control de estas cuentas, "
                              "que conservan los que tenían:\r\n\r\n")
                   + sinDigitos.join(QStringLiteral("\r\n")),
               ui::vbOKOnly + ui::vbExclamation);
}
