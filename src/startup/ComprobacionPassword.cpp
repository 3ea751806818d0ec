#include "startup/ComprobacionPassword.h"

#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/vb/Texto.h"

#include <utility>

using PVAPI::cCRegistry;

ComprobacionPassword::ComprobacionPassword(PVAPI::cInfoConfiguracion& infoConfig, QString appTitle)
    : m_infoConfig(infoConfig),
      m_appTitle(std::move(appTitle))
{
}

QString ComprobacionPassword::PasswordGuardado() const
{
    const AjustesUsuario ajustes{m_appTitle, m_infoConfig.Usuario, m_infoConfig.idioma};
    return ajustes.Leer(ajustes.Seccion(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE());
}

bool ComprobacionPassword::Comprobar(const QString& texto) const
{
    const QString guardado = PasswordGuardado();
    // The options store the form of the password without the blanks around
    // it, so they do not count here either. Blank text is compared as
    // typed: it never matches a stored form.
    const QString clave = vb::Trim(texto);
    const bool coincide = clave.isEmpty() ? guardado == texto : PVAPI::cCodificadorPassword::Coincide(clave, guardado);
    if (!coincide)
        return false;
    // The form of earlier versions gives way to a hash at its first use;
    // the matching text is at hand only now.
    if (PVAPI::cCodificadorPassword::FormaAntigua(guardado)) {
        const AjustesUsuario ajustes{m_appTitle, m_infoConfig.Usuario, m_infoConfig.idioma};
        ajustes.Guardar(ajustes.Seccion(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE(),
                        PVAPI::cCodificadorPassword::Codificado(clave));
    }
    m_infoConfig.Usuario = QStringLiteral("Administrador");
    return true;
}
