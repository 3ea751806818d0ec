#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace db {
class Connection;
}

namespace PVAPI {

// Works out again the control digits (`DC`) of every account of bank
// `idBanco` from the bank, branch and account codes stored now, and writes
// those that differ, with bound values, on the caller's connection: inside
// the caller's transaction, so that the codes and the digits they imply are
// committed together. Accounts whose codes give no digits keep theirs and
// are named ("2100 0418 02000513X2"), in the order of their ids.
// `progreso`, when given, is told the number of accounts first (hechas 0)
// and then each account done.
QStringList RecalcularDigitosBanco(db::Connection& con, qint64 idBanco,
                                   const std::function<void(int hechas, int total)>& progreso = {});

} // namespace PVAPI
