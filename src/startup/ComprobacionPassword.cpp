#include "startup/ComprobacionPassword.h"

#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"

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
    // Blank text is compared as typed: it never matches a stored form.
    const bool coincide = texto.trimmed().isEmpty() ? guardado == texto
                                                    : PVAPI::cCodificadorPassword::Coincide(texto, guardado);
    if (!coincide)
        return false;
    // The form of earlier versions gives way to a hash at its first use;
    // the matching text is at hand only now.
    if (PVAPI::cCodificadorPassword::FormaAntigua(guardado)) {
        const AjustesUsuario ajustes{m_appTitle, m_infoConfig.Usuario, m_infoConfig.idioma};
        ajustes.Guardar(ajustes.Seccion(cCRegistry::PRINCIPAL()), cCRegistry::PRINCIPAL_CLAVE(),
                        PVAPI::cCodificadorPassword::Codificado(texto));
    }
    m_infoConfig.Usuario = QStringLiteral("Administrador");
    return true;
}
