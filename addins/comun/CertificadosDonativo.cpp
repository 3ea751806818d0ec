#include "comun/CertificadosDonativo.h"

#include "platform/ui/HourglassGuard.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/ReciboStore.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>

namespace addins {

void CertificadosDonativo::Generar(db::Connection& con)
{
    QInputDialog pregunta(QApplication::activeWindow());
    pregunta.setObjectName(QStringLiteral("GenerarCertificado"));
    pregunta.setWindowTitle(QStringLiteral("Generar certificados"));
    pregunta.setLabelText(QStringLiteral("Año de los donativos que se certifican:"));
    pregunta.setInputMode(QInputDialog::IntInput);
    pregunta.setIntRange(1900, 9999);
    pregunta.setIntValue(QDate::currentDate().year() - 1);
    pregunta.setOkButtonText(QStringLiteral("Aceptar"));
    pregunta.setCancelButtonText(QStringLiteral("Cancelar"));
    if (widgets::DialogoRegistroEjecutor::Ejecutar(pregunta) != QDialog::Accepted)
        return;
    const int anio = pregunta.intValue();
    int hechos = 0;
    {
        ui::HourglassGuard reloj;
        hechos = ReciboStore(con).GenerarCertificados(anio);
    }
    if (hechos == 0)
        widgets::DialogoRegistroEjecutor::Mensaje(
            QStringLiteral("¡No hay recibos del año %1 sin certificado!").arg(anio), ui::vbOKOnly + ui::vbExclamation);
    else
        widgets::DialogoRegistroEjecutor::Mensaje(
            (hechos == 1 ? QStringLiteral("¡Se ha generado %1 certificado de donativos del año %2!")
                         : QStringLiteral("¡Se han generado %1 certificados de donativos del año %2!"))
                .arg(hechos)
                .arg(anio),
            ui::vbOKOnly + ui::vbInformation);
}

} // namespace addins
