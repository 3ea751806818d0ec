#include "actions/DigitosControlBanco.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/DigitosCuentasBanco.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/Ui.h"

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

// Writes the new digits and gives the accounts that got none.
QStringList Recalcular(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco)
{
    ProgresoAbierto progreso(servicio);
    db::Transaction transaccion(conLocal);
    const QStringList sinDigitos = PVAPI::RecalcularDigitosBanco(conLocal, lngIDBanco, [&](int hechas, int total) {
        if (hechas == 0)
            servicio.ProgresoLoad(total, QStringLiteral("Recalculando dígitos de control ..."), 1);
        else
            servicio.ProgresoRefresh(hechas);
    });
    transaccion.Commit();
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
