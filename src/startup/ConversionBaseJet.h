#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A database that a data link names and that is a Microsoft Jet file, as an
// earlier version of the program wrote it on Windows. The file is first
// read and its tables checked against the layouts the program knows: a
// damaged file, or one that is not this program's database, is told and
// nothing changes. Otherwise the user is asked once. On "Sí" the file is
// converted into the program's format under its own name (its tables, rows
// and database password), after the original has been copied into the
// program folder's "CopiasBD" and kept beside it, untouched, as
// "<name>.jet.<extension>"; the start then goes on with the converted file,
// its upgrade included. On "No", or when the conversion fails (told with its
// reason), nothing on disk has changed and the loading ends.
//
// The two renames that put the converted file in place are journalled in a
// hidden file beside the database, so that a start after a conversion
// killed between them finishes it (RecuperarInterrumpida).
class ConversionBaseJet {
public:
    // `nombre` names the database in the messages ("Duzediv.mdb"); `archivo`
    // is the file the link found; `tablas` the tables every version of that
    // database has (TablasDeTodaVersion). True when `archivo` is now the
    // converted database.
    static bool Ejecutar(const QString& nombre, const QString& archivo, const QString& carpetaPrograma,
                         const QStringList& tablas);

    // Finishes a conversion of the database `archivo` that was stopped
    // between its renames: the converted file takes the database's name
    // (or, when it is gone, the original goes back to it). Does nothing when
    // no conversion of it was under way.
    static void RecuperarInterrumpida(const QString& archivo);

    // A name beside `archivo` (or in `carpeta`) that no file has yet:
    // "Duzediv.jet.mdb", else "Duzediv.jet (2).mdb", ... (another `marca`
    // in place of "jet" for other files kept aside).
    static QString NombreLibre(const QString& carpeta, const QString& archivo,
                               const QString& marca = QStringLiteral("jet"));

    // Tests stop a conversion at a named step ("copiada": the original is
    // in CopiasBD; "entre renombres": the original has its kept name, the
    // converted file not yet the database's) to prove what the next start
    // does. Empty: no hook.
    using PuntoPrueba = std::function<void(const QString& paso)>;
    static void EstablecerPuntoPrueba(PuntoPrueba punto);
};
