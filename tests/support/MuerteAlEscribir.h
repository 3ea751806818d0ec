#pragma once

#include <QList>
#include <QStringList>

struct sqlite3;

// A process that ends itself by SIGKILL at a chosen point of SQLite's work
// on its files, as a crash or a power cut ends it: at a write into a
// database file, while a commit writes its pages (the journal lies whole
// beside the file, which holds part of the new pages: its header, page 1,
// written first, may already count pages the file does not have yet), or
// at a sync, truncation or removal of any file (database, journal,
// super-journal), where what a commit left on disk changes meaning. Only in
// a child process: it makes itself the process's SQLite file system.
namespace testsupport::muerte_al_escribir {

enum class Momento {
    Escritura, // a write into a main database file (journals never count)
    Paso,      // a sync, truncation or removal of any file
};

// Installs the file system; nothing is counted until Armar.
void Instalar();
// From now on, counts every `momento` (writes: into the main database files
// named `archivos`, by their file names, or into any when empty) and ends
// the process at the `n`-th; 0 only counts.
void Armar(int n, Momento momento = Momento::Escritura, const QStringList& archivos = {});
// Armar at the start of the next commit of `db` (its commit hook): from the
// first write of its write phase.
void ArmarAlConfirmar(sqlite3* db, int n, const QStringList& archivos = {});
// The writes (or steps) counted since armed.
int Escrituras();

// True when the header of the database file `archivo` counts more pages than
// the file holds: a commit that grows the file was cut while its pages were
// being written (page 1 goes first).
bool CabeceraPasaDelArchivo(const QString& archivo);

// Where a sweep over a write phase of `total` writes kills: the first write
// (nothing of the commit in the file yet), the second (page 1 written: the
// header counts the new pages), the middle one and the last, each once, in
// order.
QList<int> Puntos(int total);

} // namespace testsupport::muerte_al_escribir
