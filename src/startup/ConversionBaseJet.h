#pragma once

#include <QString>

// A database that a data link names and that is a Microsoft Jet file, as an
// earlier version of the program wrote it on Windows. The user is asked once.
// On "Sí" the file is converted into the program's format under its own
// name (its tables, rows and database password), after the original has
// been copied into the program folder's "CopiasBD" and kept beside it,
// untouched, as "<name>.jet.<extension>"; the start then goes on with the
// converted file, its upgrade included. On "No", or when the conversion
// fails (told with its reason), nothing on disk has changed and the loading
// ends.
class ConversionBaseJet {
public:
    // `nombre` names the database in the messages ("Duzediv.mdb"); `archivo`
    // is the file the link found. True when `archivo` is now the converted
    // database.
    static bool Ejecutar(const QString& nombre, const QString& archivo, const QString& carpetaPrograma);

    // A name beside `archivo` (or in `carpeta`) that no file has yet:
    // "Duzediv.jet.mdb", else "Duzediv.jet (2).mdb", ...
    static QString NombreLibre(const QString& carpeta, const QString& archivo);
};
