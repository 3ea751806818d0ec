/*
 * Sets up the parish test database's layout and records every change announcement as one sorted,
 * comma-joined entry in avisos; the accounting database is created only when first requested.
 */
#include "BaseParroquia.h"

#include "schema/Estructura.h"

BaseParroquia::BaseParroquia()
{
    CrearEstructuraDuzediv(con);
    // The subscription is kept in a member so announcements keep arriving for as long as the
    // fixture lives.
    m_oyente = con.Changes().Subscribe([this](const QStringList& tablas) {
        QStringList ordenadas = tablas;
        ordenadas.sort(Qt::CaseInsensitive);
        avisos << ordenadas.join(QLatin1Char(','));
    });
}

db::Connection& BaseParroquia::Contabilidad()
{
    if (!m_contabilidad) {
        m_contabilidad = std::make_unique<testsupport::TempDatabase>(QStringLiteral("Contabilidad.mdb"));
        CrearEstructuraContabilidad(m_contabilidad->con);
    }
    return m_contabilidad->con;
}
