#pragma once

#include <QString>
#include <functional>

// Tells the user that the upgrade to `version` failed (beep and message box)
// and then ends the program through `terminarPrograma`, or, when it is empty,
// at once with a failure status.
void AvisarFalloActualizacion(const QString& version, const std::function<void()>& terminarPrograma);

// The text of that message.
QString TextoFalloActualizacion(const QString& version);

#include <initializer_list>

namespace db {
class Connection;
}
namespace vb {
class VbError;
}

// True when `error` is damage found in the file of one of `conexiones` (by
// a statement or by the check of a step's backup copy): the step did not
// fail, the file did, and the start offers the restore for it instead of
// ending on this message. The step's catch passes such an error on.
bool EsDanoEncontrado(const vb::VbError& error, std::initializer_list<const db::Connection*> conexiones);
