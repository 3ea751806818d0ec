#pragma once

#include <QString>

#include <functional>

// The program's files that hold no parish data: the report database
// ("Informes.mdb", the layout of the work tables, which every print copies
// into a database of its own) and the pictures ("Imagenes.img"). No backup
// is needed to mend them: a damaged one is made again as the program makes
// it new, and neither a backup nor a start is stopped by it.
namespace ArchivosSinDatos {

enum class Clase { Informes, Imagenes };

// Which of them `archivo` is, by its name (any letter case); nullopt-like
// false when it is neither.
bool EsArchivoSinDatos(const QString& archivo, Clase* clase = nullptr);

// Makes `archivo` again, empty, as the program makes it new (`clave`: the
// report database's password). The new contents are written into the live
// file (SQLite's online backup: other programs keep their handles and read
// the new file), so nobody keeps writing into a file that is no longer
// there. A file SQLite cannot write into (its first page damaged) is
// replaced by a rename instead, only when no other workstation works on
// the folder and this program's own connection to it is closed
// (`cerrar`, then `abrir` once it is in place; without them that way is
// not taken). Throws vb::VbError with a Spanish text when neither way is
// open. The file's damage is forgotten, its record in the folder removed.
void Reconstruir(const QString& archivo, Clase clase, const QString& clave = {},
                 const std::function<void()>& cerrar = {}, const std::function<void()>& abrir = {});

// A new empty `archivo` of this program's own, beside it (a hidden working
// file named after this process, which a later start removes once the
// process has ended), for this program to work with while the damaged file
// cannot be made again (another workstation has it open). Its path; throws
// vb::VbError.
QString CrearPropio(const QString& archivo, Clase clase, const QString& clave = {});

// Removes the files of its own (CrearPropio) beside `archivo` that ended
// programs left: on this computer, of processes that no longer run; of
// another computer, those whose process holds no live session of the
// lock service on the folder (every running workstation holds one before
// it makes such a file).
void QuitarPropiosAbandonados(const QString& archivo);

// The one message saying that `archivo` was found damaged and has been made
// again.
QString TextoReconstruido(const QString& archivo);
// The message saying it is damaged and could not be made again now
// (`motivo`), and what to do.
QString TextoNoReconstruido(const QString& archivo, const QString& motivo);
// The message saying it is damaged, could not be made again now (`motivo`),
// and that this program works with a new file of its own (CrearPropio)
// until it is made again at a start with the program closed on the other
// workstations.
QString TextoPropio(const QString& archivo, const QString& motivo);

} // namespace ArchivosSinDatos
