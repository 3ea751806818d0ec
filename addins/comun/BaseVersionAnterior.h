#pragma once

#include <QString>

// What the folder of a previous-version import holds under "DUZEDIV.MDB"
// (any letter case): one of this program's own database files; a Microsoft
// Jet (or ACE) file of the old program, read through the Jet reader; or
// something else.
enum class TipoBaseAnterior { NoExiste, Propia, Jet, Desconocida };

struct BaseVersionAnterior {
    TipoBaseAnterior tipo = TipoBaseAnterior::NoExiste;
    QString carpeta; // where it was looked for
    QString ruta;    // the file as found; "" when there is none
    // Why it cannot be read, in Spanish; "" for our own file or a Jet file.
    QString Explicacion() const;
};

BaseVersionAnterior ExaminarBaseVersionAnterior(const QString& carpeta);
