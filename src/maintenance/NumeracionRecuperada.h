#pragma once

#include "stores/ReciboStore.h"

#include <QString>

#include <map>
#include <optional>

namespace db {
class Connection;
}

// Receipt and certificate numbers across a restore: a number handed out
// after the backup (a certificate or receipt already printed and handed
// over) is not in the backup's data, and must not be handed out again to
// another donor once the backup is back. Private to the module.
namespace mantenimiento {

// The highest number of each series: what the live data has handed out,
// what the backup's data had, and why the live data could not be read.
struct NumeracionRecuperada {
    std::map<ReciboStore::Serie, qint64> actuales;
    std::map<ReciboStore::Serie, qint64> copia;
    std::optional<QString> ilegible;
};

// Reads both; the live data read on its connection under the restore's
// exclusive access, so nobody hands out a number meanwhile.
NumeracionRecuperada LeerNumeracion(db::Connection& viva, db::Connection& copia);

// What the user is told before the data is replaced: the certificates and
// receipts handed out after the backup, by their numbers, that the restored
// data will not hold them and that the numbers go on past them; or that
// the live data could not be read. Empty when nothing was handed out since.
QString TextoNumeracion(const NumeracionRecuperada& numeracion);

// Makes the backup's data (its image, before it goes in) give only numbers
// above those the live data handed out.
void ConservarNumeracion(const NumeracionRecuperada& numeracion, db::Connection& copia);

} // namespace mantenimiento
