#pragma once

#include "seed/DatosSemilla.h"

#include <QString>

#include <span>
#include <vector>

// What the seed tests share: the seed writes its texts as UTF-8 literals,
// and its two node trees (2.10 and 2.12) each with their list columns.

inline QString S(const char* texto) { return QString::fromUtf8(texto); }

struct Variante {
    const char* nombre;
    std::span<const FilaNodo> nodos;
    std::span<const FilaCampo> campos;
};

inline std::vector<Variante> Variantes()
{
    return {{"V210", DatosSemilla::NodosV210(), DatosSemilla::CamposV210()},
            {"V212", DatosSemilla::NodosV212(), DatosSemilla::CamposV212()}};
}
