#pragma once

#include "platform/report/DocumentoInforme.h"
#include "platform/report/MotorInforme.h"

#include <QString>

class QIODevice;

namespace report {

// Writes the document as PDF with its fonts embedded, page by page, one
// page in memory at a time; err::Salida on failure.
void EscribirPdf(const DocumentoInforme& documento, QIODevice& destino, const QString& nombre);

// Saves the document as a PDF file, replacing it only once the new one is
// complete.
void GuardarPdf(const DocumentoInforme& documento, const QString& ruta);

// Saves the model in a folder under a new name made of the title and the
// first free number ("Libro de bautismo-0001.pdf"), never over an existing
// file and never leaving half a file under that name. Returns the path.
QString GuardarPdfEnCarpeta(const DocumentoInforme& documento, const QString& carpeta);

// Lays the request out and saves it as GuardarPdfEnCarpeta does, while the
// layout goes on: each page is drawn on a second thread once it is final
// (DocumentoInforme::setAvisoTerminadas), so a print of many short runs, a
// certificate per donor, takes about the time of the longer of the two.
// Errors are the engine's (GenerarDocumento) or err::Salida.
QString GenerarPdfEnCarpeta(const PeticionInforme& peticion, const QString& carpeta);

// The title as a file name: no path separators, no characters other
// systems refuse, no control characters; "Informe" when nothing is left.
QString NombreArchivoSeguro(const QString& titulo);

} // namespace report
