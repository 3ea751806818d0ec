#pragma once

#include "recorddialogs/DialogoRegistroDefinicion.h"
#include "stores/BancoStore.h"

#include <memory>
#include <optional>

namespace addins {

// The record dialog of the banks add-in: a bank with its branches, each
// branch with its accounts, all written together when the bank is accepted.
class TablasRegistroBancos {
public:
    static std::shared_ptr<const widgets::DefinicionRegistro> Banco();
    static std::shared_ptr<const widgets::DefinicionRegistro> Sucursal();
    static std::shared_ptr<const widgets::DefinicionRegistro> Cuenta();

    // A box of branches offers a new bank, whose first branch it then chooses.
    // Bank and branch codes typed in it ("2100 0418") choose their branch, or
    // offer the bank with those codes filled in.
    static void RegistrarAltas();

    // A bank's code with, optionally, its branch's, as a statement writes
    // them: four digits and four more, apart by blanks or dashes or not.
    static std::optional<CodigosSucursal> LeerCodigos(const QString& texto);
};

} // namespace addins
