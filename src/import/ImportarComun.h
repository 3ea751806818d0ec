#pragma once

#include "platform/os/Paths.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"

#include <QString>

#include <exception>

// What the import wizard's controller and its flows share.
namespace importar {

inline const QString kCR = QStringLiteral("\r");

inline const char* const kSacramentos[4] = {"Bautismo", "Confirmación", "Matrimonio", "Defunción"};
inline const char* const kTablasSacramento[4] = {"Baut.dbf", "Conf.dbf", "Matr.dbf", "Defu.dbf"};

// Description of whatever an add-in threw.
inline QString DescripcionError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const vb::VbError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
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

} // namespace importar
