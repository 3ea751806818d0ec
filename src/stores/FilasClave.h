#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace db {
class Recordset;
}

// The rows of a list as the stores give them: (id, text shown), in the
// order the list offers them.
using FilasClave = QList<QPair<qint64, QString>>;

// Every row of `rs`, its id from column `clave` and its text from `texto`.
FilasClave LeerFilasClave(db::Recordset rs, int clave = 0, int texto = 1);
