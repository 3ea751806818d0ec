/*
 * Holds the add-in root's out-of-line destructors and its context handling. Contexto raises error
 * 91 until Conectar has stored a context. A capability the object lacks raises 438.
 */
#include "platform/addins/Complemento.h"
#include "platform/addins/IPreparacionDatos.h"

#include "platform/vb/VbError.h"

namespace addins {

Complemento::~Complemento() = default;
IPreparacionDatos::~IPreparacionDatos() = default;

void Complemento::Conectar(const ContextoComplemento& contexto)
{
    // Calling it again replaces the stored context.
    m_contexto.emplace(contexto);
}

const ContextoComplemento& Complemento::Contexto() const
{
    if (!m_contexto)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return *m_contexto;
}

void Complemento::SinCapacidad()
{
    throw vb::VbError(438, QStringLiteral("El objeto no admite esta propiedad o método"));
}

} // namespace addins
