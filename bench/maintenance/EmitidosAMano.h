#pragma once

#include <QByteArray>

#include <sqlite3.h>

// The raw side of what a restore carries from the live parish database into
// the backup's image before it goes in: what the live data handed out after
// the backup, so that no number, key or certificate is handed out twice.
// Set-based, on the SQLite C API alone: the live file attached to the image,
// one INSERT … SELECT (or UPDATE … FROM) per table, each statement prepared
// once. The program's rules a paper states (a donor's name, a valid N.I.F.,
// an institution with its article) and the order of its text columns are
// registered as SQL functions and a collation, as a raw tool working on
// these files would have to.
namespace bench {

// What the image connection needs to read the parish files: the text
// columns' collation, and the rules of a paper.
void PrepararImagen(sqlite3* h);

// Carries into the image open on `imagen` (prepared by PrepararImagen) what
// the live parish database at `viva` handed out: the series' highest
// numbers, the AutoNumber counters, the records of prints and reissues (each
// row as often as the live file holds more like it than the image), the
// register of certificates handed out, and each certificate handed out that
// the image's data no longer states as its last paper did, recorded as
// issued again. With `planes`, each statement's plan is printed first.
void LlevarEmitidos(sqlite3* imagen, const QByteArray& viva, bool planes = false);

} // namespace bench
