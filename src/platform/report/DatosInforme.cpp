#include "platform/report/DatosInforme.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/RowOrder.h"
#include "platform/report/Catalogo.h"
#include "platform/report/ErroresInforme.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace report {

namespace {

// "ORDER BY ..." for the given sort fields of `tabla`, or "".
QString ClausulaOrden(Catalogo& catalogo, const QString& tabla, const QList<CampoOrden>& campos)
{
    QStringList partes;
    for (const CampoOrden& c : campos) {
        if (catalogo.tabla(c.tabla) != tabla)
            err::Lanzar(err::CampoOrden, {QStringLiteral("{%1.%2}").arg(c.tabla, c.campo),
                                          QStringLiteral("solo se puede ordenar por campos de «%1».").arg(tabla)});
        partes << db::JetName(catalogo.columna(tabla, c.campo)) + (c.ascendente ? QString() : QStringLiteral(" DESC"));
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

QList<CampoOrden> LeerCampos(const QStringList& textos)
{
    QList<CampoOrden> campos;
    for (const QString& t : textos) {
        const auto c = CampoOrden::Leer(t);
        if (!c)
            err::Lanzar(err::CampoOrden, {t, QStringLiteral("debe ser «+{Tabla.Campo}» o «-{Tabla.Campo}».")});
        campos << *c;
    }
    return campos;
}

FilasPrincipales LeerPrincipal(db::Connection& con, Catalogo& catalogo, const Plantilla& p, const QStringList& orden)
{
    const QString tabla = catalogo.tabla(p.tabla);
    QList<CampoOrden> campos;
    for (const Grupo& g : p.grupos) {
        campos << CampoOrden{true, g.campo.tabla, g.campo.campo};
        for (const Trozo& t : g.mas)
            campos << CampoOrden{true, t.tabla, t.campo};
    }
    campos += LeerCampos(orden.isEmpty() ? p.orden : orden);
    QString clausula = ClausulaOrden(catalogo, tabla, campos);
    // A work table is usually written in the order it prints: read so, the
    // rows come alike without SQLite sorting every whole row first.
    QStringList columnas;
    for (const CampoOrden& c : campos)
        columnas << (c.ascendente ? catalogo.columna(tabla, c.campo) : QString());
    if (!columnas.contains(QString()) && db::WrittenInOrder(con, tabla, columnas))
        clausula = QLatin1String(db::kWrittenOrder);
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(db::JetName(tabla)) + clausula;
    return FilasPrincipales(tabla, db::ResultStream(con, sql));
}

DatosRelacion LeerRelacion(db::Connection& con, Catalogo& catalogo, const FilasPrincipales& principal,
                           const Relacion& r)
{
    const QString tabla = catalogo.tabla(r.tabla);
    const QString campo = catalogo.columna(tabla, r.campo);
    DatosRelacion d;
    d.columnaClave = principal.columna(catalogo.columna(principal.nombre(), r.clave));

    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::JetName(tabla));
    QList<db::Value> parametros;
    if (!r.filtroCampo.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(db::JetName(catalogo.columna(tabla, r.filtroCampo)));
        parametros << r.filtroValor;
    }
    sql += ClausulaOrden(catalogo, tabla, LeerCampos(r.orden));
    db::Recordset rs = con.Query(sql, parametros);
    d.tabla = TablaDatos(tabla, rs);

    const int columnaCampo = d.tabla.columna(campo);
    for (int fila = 0; fila < d.tabla.filas(); ++fila)
        d.filasPorClave[d.tabla.valor(fila, columnaCampo).toString()].append(fila);
    return d;
}

} // namespace

constexpr int kFilasPorLote = 512;

FilasPrincipales::FilasPrincipales(const QString& nombre, db::ResultStream flujo)
    : m_nombre(nombre)
    , m_columnas(flujo.columnNames())
    , m_flujo(std::move(flujo))
{
    for (int i = 0; i < m_columnas.size(); ++i)
        m_indices.insert(m_columnas[i].toCaseFolded(), i);
}

int FilasPrincipales::columna(const QString& nombre) const
{
    return m_indices.value(nombre.toCaseFolded(), -1);
}

bool FilasPrincipales::Hay(int fila)
{
    while (fila >= m_leidas && m_flujo && !m_flujo->atEnd()) {
        try {
            db::RowBlock lote = m_flujo->next(kFilasPorLote);
            if (lote.RecordCount() == 0)
                break;
            const int primera = m_leidas;
            m_leidas += lote.RecordCount();
            m_lotes.push_back({primera, std::move(lote)});
        } catch (const vb::VbError& e) {
            err::Lanzar(err::LecturaDatos, {e.description()});
        }
    }
    return fila >= 0 && fila < m_leidas;
}

const db::Value& FilasPrincipales::valor(int fila, int columna) const
{
    static const db::Value nulo;
    for (const Lote& l : m_lotes) {
        if (fila >= l.primera && fila < l.primera + l.filas.RecordCount())
            return l.filas(columna, fila - l.primera);
    }
    const auto it = m_copias.find(fila);
    if (it != m_copias.end() && columna >= 0 && std::size_t(columna) < it->second.size())
        return it->second[std::size_t(columna)];
    return nulo;
}

void FilasPrincipales::OlvidarAntesDe(int fila)
{
    while (!m_lotes.empty() && m_lotes.front().primera + m_lotes.front().filas.RecordCount() <= fila) {
        const Lote& lote = m_lotes.front();
        for (int r : m_retenidas) {
            if (r < lote.primera || r >= lote.primera + lote.filas.RecordCount() || m_copias.count(r))
                continue;
            std::vector<db::Value> valores;
            for (int c = 0; c < m_columnas.size(); ++c)
                valores.push_back(lote.filas(c, r - lote.primera));
            m_copias.emplace(r, std::move(valores));
        }
        m_lotes.pop_front();
    }
}

void FilasPrincipales::Retener(int fila)
{
    if (fila >= 0 && std::find(m_retenidas.begin(), m_retenidas.end(), fila) == m_retenidas.end())
        m_retenidas.push_back(fila);
}

void FilasPrincipales::Soltar(int fila)
{
    m_retenidas.erase(std::remove(m_retenidas.begin(), m_retenidas.end(), fila), m_retenidas.end());
    m_copias.erase(fila);
}

const QList<int>& DatosRelacion::filasDe(const db::Value& clave) const
{
    static const QList<int> ninguna;
    auto it = filasPorClave.constFind(clave.toString());
    return it == filasPorClave.constEnd() ? ninguna : *it;
}

DatosInforme LeerDatos(db::Connection& con, const Plantilla& plantilla, const QStringList& orden)
{
    try {
        Catalogo catalogo(con);
        DatosInforme datos;
        datos.principal = LeerPrincipal(con, catalogo, plantilla, orden);
        for (const Relacion& r : plantilla.relaciones)
            datos.relaciones.push_back(LeerRelacion(con, catalogo, datos.principal, r));
        return datos;
    } catch (const vb::VbError& e) {
        if (err::EsErrorDelMotor(e.number()))
            throw;
        err::Lanzar(err::LecturaDatos, {e.description()});
    }
}

} // namespace report
