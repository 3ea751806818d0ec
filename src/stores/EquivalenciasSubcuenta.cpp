/*
 * Maps a sub-account id to the receiving company's sub-account with the same code. Every answer,
 * Null ones included, is remembered in m_hechas, so each id reaches CuentaStore once and each
 * missing code is listed once.
 */
#include "stores/EquivalenciasSubcuenta.h"

db::Value EquivalenciasSubcuenta::De(const db::Value& id)
{
    if (id.isNull())
        return {};
    const qint64 clave = id.toInt64();
    if (!m_hechas.contains(clave))
        m_hechas.insert(clave, Buscar(clave));
    return m_hechas.value(clave);
}

db::Value EquivalenciasSubcuenta::Buscar(qint64 id)
{
    const auto origen = m_cuentas.CodigoYDescripcion(id);
    if (!origen)
        return {};
    const QString codigo = origen->first;
    const auto destino = m_cuentas.IdSubcuenta(codigo, m_destino);
    if (!destino) {
        if (!m_faltan.contains(codigo))
            m_faltan << codigo;
        return {};
    }
    return *destino;
}
