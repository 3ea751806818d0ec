/*
 * Defines the defaulted destructors of the donations add-in and the six capability interfaces its
 * header declares, so each virtual table has one home here.
 */
#include "platform/addins/cVodidazaz.h"

namespace addins {

cVodidazaz::~cVodidazaz() = default;
IRegistrosDonativos::~IRegistrosDonativos() = default;
IDocumentosDonativos::~IDocumentosDonativos() = default;
ISeleccionInformesDonativos::~ISeleccionInformesDonativos() = default;
IInformesDonativos::~IInformesDonativos() = default;
IEnlaceContable::~IEnlaceContable() = default;
IImportacionDonativos::~IImportacionDonativos() = default;

} // namespace addins
