#pragma once

#include "platform/report/DocumentoInforme.h"

class QPrinter;

namespace report {

// Prints the document on a printer set up by the print dialog: the pages
// the dialog chose (all when none), one at a time, at the printer's
// resolution, positioned from the paper's corner. err::Salida when the
// printer cannot start or does not finish the job.
void ImprimirDocumento(const DocumentoInforme& documento, QPrinter& impresora);

// A printer ready for the document: its page size, no margins of its own,
// the title as the document name.
void PrepararImpresora(const DocumentoInforme& documento, QPrinter& impresora);

} // namespace report
