#include "comun/CertificadosDonativo.h"

#include "comun/ProgresoGeneracion.h"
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
    CertificadosGenerados hechos;
    {
        ui::HourglassGuard reloj;
        ProgresoGeneracion progreso(QStringLiteral("Generando certificados de donativos ..."));
        hechos = ReciboStore(con).GenerarCertificados(anio, progreso.Avance());
    }
    // Receipts that joined a certificate already handed out ask the
    // treasurer to hand it out again.
    const bool avisar = hechos.nuevos == 0 || !hechos.reemitidos.isEmpty();
    widgets::DialogoRegistroEjecutor::Mensaje(ReciboStore::TextoGenerados(hechos, anio),
                                              ui::vbOKOnly + (avisar ? ui::vbExclamation : ui::vbInformation));
}

} // namespace addins
