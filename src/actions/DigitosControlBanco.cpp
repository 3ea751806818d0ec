/*
 * Recomputes a bank's control digits through BancoStore with the service's CalculaCCC, under its
 * progress window, then names the accounts that got none. The progress window closes when
 * Recalcular returns, so the message shown afterwards never appears under it.
 */
#include "actions/DigitosControlBanco.h"

#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/Ui.h"
#include "stores/BancoStore.h"

#include <QStringList>

namespace {

// Closes the progress window at the end, whether it was opened or not.
class CierreProgreso {
public:
    // The destructor unloads the progress window even when the recalculation throws.
    explicit CierreProgreso(PVAPI::cDuzediv& servicio) : m_servicio(servicio) {}
    ~CierreProgreso() { m_servicio.ProgresoUnload(); }
    CierreProgreso(const CierreProgreso&) = delete;
    CierreProgreso& operator=(const CierreProgreso&) = delete;

private:
    PVAPI::cDuzediv& m_servicio;
};

QString Nombrar(const CuentaBanco& cuenta)
{
    // One account as bank code, branch code and account number, separated by spaces.
    return QStringLiteral("%1 %2 %3").arg(cuenta.CodigoBanco, cuenta.CodigoSucursal, cuenta.NumCuenta);
}

// Writes the digits that changed, in one transaction, and gives the
// accounts that got none.
QStringList Recalcular(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco)
{
    CierreProgreso progreso(servicio);
    const QList<CuentaBanco> sinDigitos = BancoStore(conLocal).RecalcularDigitosControl(
        lngIDBanco,
        [&servicio](const CuentaBanco& c) { return servicio.CalculaCCC(c.CodigoBanco, c.CodigoSucursal, c.NumCuenta); },
        [&servicio](int hechas, int total) {
            // The first report (0 done) opens the window with the total; later ones advance it.
            if (hechas == 0)
                servicio.ProgresoLoad(total, QStringLiteral("Recalculando dígitos de control ..."), 1);
            else
                servicio.ProgresoRefresh(hechas);
        });
    QStringList nombres;
    for (const CuentaBanco& cuenta : sinDigitos)
        nombres << Nombrar(cuenta);
    return nombres;
}

} // namespace

void RecalcularDigitosControl(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco)
{
    const QStringList sinDigitos = Recalcular(conLocal, servicio, lngIDBanco);
    // No message when every account got digits.
    if (sinDigitos.isEmpty())
        return;
    ui::MsgBox(QStringLiteral("No se han podido calcular los dígitos de control de estas cuentas, "
                              "que conservan los que tenían:\r\n\r\n")
                   + sinDigitos.join(QStringLiteral("\r\n")),
               ui::vbOKOnly + ui::vbExclamation);
}
