#include "comun/ProgresoGeneracion.h"

#include <algorithm>
#include <limits>

namespace addins {

ProgresoGeneracion::ProgresoGeneracion(QString titulo) : m_titulo(std::move(titulo))
{
    // Shown before the first read, which may take a while on a large parish.
    m_servicio.ProgresoLoad(1, m_titulo, 0);
}

ProgresoGeneracion::~ProgresoGeneracion()
{
    m_servicio.ProgresoUnload();
}

ReciboStore::Avance ProgresoGeneracion::Avance()
{
    return [this](qint64 hechos, qint64 total) { Mover(hechos, total); };
}

void ProgresoGeneracion::Mover(qint64 hechos, qint64 total)
{
    const int maximo = int(std::clamp<qint64>(total, 1, std::numeric_limits<int>::max()));
    if (maximo != m_maximo) {
        m_maximo = maximo;
        m_servicio.ProgresoLoad(maximo, m_titulo, 0);
    }
    m_servicio.ProgresoRefresh(int(std::clamp<qint64>(hechos, 0, maximo)));
}

} // namespace addins
