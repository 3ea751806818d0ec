#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}
namespace PVAPI {
class cDuzediv;
}

// Computes again the control digits (`DC`) of every account of bank
// `lngIDBanco`, after its codes changed, under the shared progress window of
// `servicio`, and writes those that differ, all in one transaction: a failure
// leaves every account as it was and reaches the caller. The banks add-in's
// own dialog writes the digits with the codes (BancoStore::
// RecalcularDigitosControl inside its write), so after it this writes nothing and only names the accounts
// that have no digits; it still mends the digits after an add-in that does
// not. Accounts whose codes give
// no control digits keep theirs and are named to the user in one message,
// after the progress window has closed; the window is closed on every path.
void RecalcularDigitosControl(db::Connection& conLocal, PVAPI::cDuzediv& servicio, qint32 lngIDBanco);
