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
    if (const QString aviso = AvisoAnioSinTerminar(anio, QDate::currentDate());
        !aviso.isEmpty()
        && widgets::DialogoRegistroEjecutor::Mensaje(aviso, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2)
               != ui::vbYes)
        return;
    // A donor typed again after a restore took him away, whose N.I.F. holds
    // a certificate handed out: the user says whether it is the same gift
    // before it gets a second number.
    QList<CertificadoDeMismoNif> devueltos = ReciboStore(con).ConNifDeOtroCertificado(anio);
    if (!devueltos.isEmpty()) {
        const int respuesta = widgets::DialogoRegistroEjecutor::Mensaje(ReciboStore::TextoMismoNif(devueltos, anio),
                                                                        ui::vbYesNoCancel + ui::vbQuestion);
        if (respuesta == ui::vbCancel)
            return;
        if (respuesta != ui::vbYes)
            devueltos.clear();
    }
    CertificadosGenerados hechos;
    {
        ui::HourglassGuard reloj;
        ProgresoGeneracion progreso(QStringLiteral("Generando certificados de donativos ..."));
        hechos = ReciboStore(con).GenerarCertificados(anio, progreso.Avance(), devueltos);
    }
    // Receipts that joined a certificate already handed out ask the
    // treasurer to hand it out again.
    const bool avisar = (hechos.nuevos == 0 && hechos.devueltos == 0) || !hechos.reemitidos.isEmpty();
    widgets::DialogoRegistroEjecutor::Mensaje(ReciboStore::TextoGenerados(hechos, anio),
                                              ui::vbOKOnly + (avisar ? ui::vbExclamation : ui::vbInformation));
}

// A certificate states the donations of a whole year: one issued before
// the year ends must be issued again with what comes in later, so the user
// says it is meant.
QString CertificadosDonativo::AvisoAnioSinTerminar(int anio, const QDate& hoy)
{
    if (anio < hoy.year())
        return {};
    return QStringLiteral("¡El año %1 %2!\r\n\r\nSus certificados declararían solo los donativos recibidos hasta "
                          "hoy. Los recibos que lleguen después se añaden al certificado de cada donante al generar "
                          "otra vez los números de %1, y habrá que imprimirlo de nuevo («Reemisión») y entregárselo "
                          "en lugar del primero.\r\n\r\n¿Desea generar ya los certificados del año %1?")
        .arg(anio)
        .arg(anio == hoy.year() ? QStringLiteral("aún no ha terminado") : QStringLiteral("aún no ha empezado"));
}

} // namespace addins
