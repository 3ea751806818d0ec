/*
 * Defines the defaulted destructors of the parish-management add-in and the six capability
 * interfaces its header declares, so each virtual table has one home here.
 */
#include "platform/addins/cGestPar.h"

namespace addins {

cGestPar::~cGestPar() = default;
IRegistrosLibros::~IRegistrosLibros() = default;
IComandosLibros::~IComandosLibros() = default;
IRegistrosParroquia::~IRegistrosParroquia() = default;
IDocumentosParroquia::~IDocumentosParroquia() = default;
IInformesParroquia::~IInformesParroquia() = default;
IImportacionLibros::~IImportacionLibros() = default;

} // namespace addins
