/*
 * Sets up a QPrinter for a report and then paints the report's pages on it through PintorPaginas.
 * PrepararImpresora goes before the print dialog, so the dialog opens with the document's page
 * layout and title. ImprimirDocumento then reads back the page range the dialog left. Either
 * function raises err::Salida with the printer's name on failure.
 */
#include "platform/report/SalidaImpresora.h"

#include "platform/report/ErroresInforme.h"
#include "platform/report/MemoriaPdf.h"
#include "platform/report/PintorPaginas.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace report {

void PrepararImpresora(const DocumentoInforme& documento, QPrinter& impresora)
{
    impresora.setDocName(documento.titulo());
    impresora.setFullPage(true);
    impresora.setPageLayout(DisposicionDe(documento.tamano()));
    // Clears any earlier range, so the dialog starts with all pages selected.
    impresora.setFromTo(0, 0);
}

void ImprimirDocumento(const DocumentoInforme& documento, QPrinter& impresora)
{
    const int total = documento.paginas();
    int desde = 1;
    int hasta = total;
    // A fromPage of 0 means no range was chosen. Dialog pages are 1-based and are clamped to the
    // document, so 3 to 20 of a 10-page report prints 3 to 10, and a toPage of 0 prints to the
    // end.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = std::max(1, impresora.fromPage());
        hasta = std::min(total, impresora.toPage() > 0 ? impresora.toPage() : total);
    }
    PrepararMemoriaPdf();
    QPainter painter;
    if (!painter.begin(&impresora))
        err::Lanzar(err::Salida, {impresora.printerName(), QStringLiteral("la impresora no puede empezar el trabajo.")});
    // Dots per millimetre: a 600 dpi printer gives about 23.6.
    PintorPaginas pintor(painter, impresora.resolution() / 25.4);
    for (int n = desde; n <= hasta; ++n) {
        if (n > desde)
            impresora.newPage();
        pintor.Pintar(documento.pagina(n - 1));
    }
    // A job the printing system refused or that broke off is no print.
    if (!painter.end() || impresora.printerState() == QPrinter::Error
        || impresora.printerState() == QPrinter::Aborted)
        err::Lanzar(err::Salida, {impresora.printerName(), QStringLiteral("la impresora no terminó el trabajo.")});
}

} // namespace report
