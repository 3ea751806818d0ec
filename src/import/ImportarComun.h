#pragma once

#include "platform/os/Paths.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"

#include <QString>

#include <stdexcept>

// What the import wizard's controller and its flows share.
namespace importar {

inline const QString kCR = QStringLiteral("\r");

inline const char* const kSacramentos[4] = {"Bautismo", "Confirmación", "Matrimonio", "Defunción"};
inline const char* const kTablasSacramento[4] = {"Baut.dbf", "Conf.dbf", "Matr.dbf", "Defu.dbf"};

// Description of a failure an add-in or the database raised.
inline QString DescripcionError(const std::runtime_error& error)
{
    if (const auto* vbError = dynamic_cast<const vb::VbError*>(&error))
        return vbError->description();
    return QString::fromLocal8Bit(error.what());
}

// The add-in call in progress: the wizard may not be closed under it.
class LlamadaEnCurso {
public:
    explicit LlamadaEnCurso(bool& enLlamada) : m_enLlamada(enLlamada) { m_enLlamada = true; }
    ~LlamadaEnCurso() { m_enLlamada = false; }
    LlamadaEnCurso(const LlamadaEnCurso&) = delete;
    LlamadaEnCurso& operator=(const LlamadaEnCurso&) = delete;

private:
    bool& m_enLlamada;
};

inline void PunteroPredeterminado()
{
    ui::Current().setMousePointer(ui::vbDefault);
}

// A file of the source folder, its name matched in any letter case.
inline bool ExisteEnCarpeta(const QString& carpeta, const QString& nombre)
{
    return !carpeta.isEmpty() && !os::FindFileCaseInsensitive(os::NormalizeSeparators(carpeta), nombre).isEmpty();
}

// What a "not found" message adds: the file looked for, and where.
inline QString ArchivoBuscado(const QString& nombre, const QString& carpeta)
{
    return QStringLiteral(" Se ha buscado el archivo %1 en «%2».").arg(nombre, carpeta);
}

} // namespace importar
