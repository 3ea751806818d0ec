#pragma once

#include "recorddialogs/DialogoRegistroDefinicion.h"

#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace widgets {
class DialogoRegistroDatos;
}

namespace PVAPI {

// The bank account of an institution or a donor for one donation type,
// edited inside their dialogs: a row of the link table (`tablaEnlace`, key
// `claveEnlace`: `Institucion_TipoDonativo_Cuenta`/`IDITC` or
// `PersonaDonativo_TipoDonativo_Cuenta`/`IDPTC`) and the `Cuenta` row it
// refers to, which goes with it unless `otraTablaEnlace` refers to it too.
// The account number takes digits only; its control digits are shown as
// soon as bank, branch and number are complete, and worked out again from
// them when it is written.
std::shared_ptr<const widgets::DefinicionRegistro> DefinicionCuentaBancaria(const QString& tablaEnlace,
                                                                           const QString& claveEnlace,
                                                                           const QString& otraTablaEnlace);

// The branches offered by the account dialogs: "bank-branch bank name".
widgets::ReferenciaCampo ReferenciaSucursal();

// Inside the write of an account (`NumCuenta`, `CodSucursal` and `DC` of the
// row of section `seccion`), and when its dialog hands it unwritten to the
// owner's list, so that the list shows the digits it will store: refuses a
// number that is not all digits and sets the control digits of the bank,
// branch and number stored now; they stay as they were when the codes give
// none.
void CalcularDigitosCuenta(db::Connection& con, widgets::DialogoRegistroDatos& datos, int seccion);
// The same with the bank and branch codes as given: those a bank's dialog
// shows, which its write stores before the accounts under them.
void CalcularDigitosCuenta(widgets::DialogoRegistroDatos& datos, int seccion, const QString& banco,
                           const QString& sucursal);

// While the account is typed: the control digits as soon as the branch (with
// its bank) is chosen and the number has its ten digits; empty until then.
void MostrarDigitosCuenta(db::Connection& con, widgets::DialogoRegistroDatos& datos, int seccion);
// The same with the bank and branch codes as given (those a bank's dialog
// shows before they are written); empty until they and the number give
// control digits.
void MostrarDigitosCuenta(widgets::DialogoRegistroDatos& datos, int seccion, const QString& banco,
                          const QString& sucursal);

} // namespace PVAPI
