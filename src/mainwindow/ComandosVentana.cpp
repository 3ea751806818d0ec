/*
 * Carries out the window's small outward commands through the platform's ui layer: a local printer
 * handed to the printer dialog, a browser opening with a message-box fallback, and a donations
 * add-in object made per call for the deduction change.
 */
#include "mainwindow/ComandosVentana.h"

#include "platform/addins/HostComplementos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/ui/Ui.h"

#include <QPrinter>

namespace ComandosVentana {

QString PaginaPrincipal() { return QStringLiteral("https://www.trebola.es/"); }
QString PaginaOrbe() { return QStringLiteral("https://www.orbe.es/"); }

void ConfigurarImpresora()
{
    QPrinter impresora;
    ui::Current().ChoosePrinter(impresora);
}

void AbrirPaginaWeb(const QString& direccion)
{
    if (ui::Current().OpenUrl(direccion))
        return;
    ui::MsgBox(QStringLiteral("No se ha podido abrir el navegador de Internet.\r\n\r\n"
                              "Para ver la página, escriba esta dirección en su navegador:\r\n%1")
                   .arg(direccion),
               ui::vbOKOnly + ui::vbInformation);
}

void CambiarDeduccionComAut(const addins::ContextoComplemento& contexto)
{
    // The object is owned here and destroyed on return, so each call works on a fresh one.
    const std::unique_ptr<addins::cVodidazaz> vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(contexto);
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().CambiarDeduccionComAut();
}

} // namespace ComandosVentana
