#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// An import ended by SIGKILL at each of its commit points in turn. Each run
// is a child process working on a connection of its own to the database
// `con` has open; the child is killed as its commit number n begins (n = 1,
// 2, ...), before anything of that commit reaches the file, which is where a
// program killed between two commits stands. After each run `estado` reads
// what the database then holds, through `con`, as the next start would find
// it (SQLite undoes what a dead process left half-written). Answers those
// states in order; the last one is that of the run that was not killed, the
// import's whole outcome. Between runs nothing is restored: a kill that left
// anything is seen by the next run too.
QStringList EstadosMatandoEnCadaCommit(db::Connection& con, const std::function<void(db::Connection&)>& importar,
                                       const std::function<QString()>& estado);

// The same work killed while SQLite writes its commit into the file: a
// first child runs it whole and counts the writes of the commit's write
// phase (its outcome is read, then the file gets its bytes back), then one
// child per point of that phase (testsupport::muerte_al_escribir::Puntos)
// is killed by SIGKILL at its write, the journal whole beside a file that
// holds part of the new pages. After each kill the database file is
// examined as the next start examines it first (db::ExamineDatabaseFile: it
// must find nothing to ask about) and then `estado` reads it through `con`.
// Answers the states of the kills in order, then the whole run's outcome;
// `cortadas`, when given, counts the kills that left the file's header
// counting pages the file did not hold yet.
QStringList EstadosMatandoAlEscribir(db::Connection& con, const std::function<void(db::Connection&)>& importar,
                                     const std::function<QString()>& estado, int* cortadas = nullptr);
