#include "stores/CensoPorInstitucion.h"

#include "platform/db/Connection.h"
#include "platform/db/JetCollation.h"
#include "platform/db/SqliteStatement.h"
#include "stores/RecuentoCenso.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {

QString SinBlancos(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s.toLower();
}

// Whether a condition, written without blanks in lower case, joins the
// person to the institution of its census.
bool UneInstitucion(const QString& s)
{
    return s == u"institucion.idinstitucion=padron.codinstitucionempadronado"
        || s == u"padron.codinstitucionempadronado=institucion.idinstitucion";
}

// Whether `tabla` has an index, neither partial nor descending, on exactly
// `columnas` in that order, each by the collation its column sorts by: the
// one that gives the rows in the order of those columns and then the row id
// (which follows its columns).
bool HayIndice(db::Connection& con, const QString& tabla, const QStringList& columnas)
{
    sqlite3* h = con.handle();
    QStringList colaciones;
    for (const QString& columna : columnas) {
        const char* colacion = nullptr;
        if (sqlite3_table_column_metadata(h, "main", tabla.toUtf8().constData(), columna.toUtf8().constData(),
                                          nullptr, &colacion, nullptr, nullptr, nullptr)
                != SQLITE_OK
            || !colacion)
            return false;
        colaciones << QString::fromUtf8(colacion).toLower();
    }
    db::SqliteStatement indices(h, "SELECT name FROM pragma_index_list(?) WHERE partial = 0");
    indices.bind(1, tabla);
    QStringList nombres;
    while (indices.step())
        nombres << indices.text(0);
    for (const QString& nombre : nombres) {
        db::SqliteStatement info(h, "SELECT name, desc, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
        info.bind(1, nombre);
        bool igual = true;
        qsizetype i = 0;
        for (; info.step() && igual; ++i) {
            igual = i < columnas.size() && info.integer(1) == 0
                && info.text(0).compare(columnas.at(i), Qt::CaseInsensitive) == 0
                && info.text(2).toLower() == colaciones.at(i);
        }
        if (igual && i == columnas.size())
            return true;
    }
    return false;
}

// The person type of the query (a number or "?") when its condition is
// exactly the join of the institution, the join of the person type and one
// type, a number or a bound value, and the query takes no other value: the
// census count kept by the database then gives its rows. Empty otherwise (a
// filter, another condition), when the query is counted itself.
QString TipoDelRecuento(const OrdenConsulta& orden, const QList<db::Value>& params)
{
    static const QRegularExpression tipoIzquierda(QStringLiteral("^padron_tipopersona\\.codtipopersona=(\\d+|\\?)$"));
    static const QRegularExpression tipoDerecha(QStringLiteral("^(\\d+|\\?)=padron_tipopersona\\.codtipopersona$"));
    const QStringList conjunciones = orden.Conjunciones();
    if (conjunciones.size() != 3)
        return {};
    bool institucion = false;
    bool persona = false;
    QString tipo;
    for (const QString& c : conjunciones) {
        const QString s = SinBlancos(c);
        if (UneInstitucion(s)) {
            institucion = true;
        } else if (s == u"padron.idpadron=padron_tipopersona.codpadron"
                   || s == u"padron_tipopersona.codpadron=padron.idpadron") {
            persona = true;
        } else if (const QRegularExpressionMatch m = tipoIzquierda.match(s); m.hasMatch()) {
            tipo = m.captured(1);
        } else if (const QRegularExpressionMatch m = tipoDerecha.match(s); m.hasMatch()) {
            tipo = m.captured(1);
        }
    }
    if (!institucion || !persona || tipo.isEmpty() || params.size() != (tipo == u"?" ? 1 : 0))
        return {};
    return tipo;
}

} // namespace

CensoPorInstitucion::CensoPorInstitucion(db::Connection& con, OrdenConsulta orden, QList<db::Value> params,
                                         QList<OrdenConsulta::Termino> terminos, const QString& origen,
                                         const QString& condicion)
    : m_con(&con), m_consulta(std::move(orden)), m_params(std::move(params)), m_orden(std::move(terminos))
{
    m_recuentoPorInstitucion = QStringLiteral("SELECT Institucion.IDInstitucion, COUNT(*) FROM ") + origen
        + QStringLiteral(" WHERE ") + condicion + QStringLiteral(" GROUP BY Institucion.IDInstitucion");
    QStringList claves{QStringLiteral("Institucion.IDInstitucion")};
    for (const OrdenConsulta::Termino& t : m_orden)
        claves << t.columna;
    m_claves = m_consulta.ColumnasClave(claves);
}

std::optional<CensoPorInstitucion> CensoPorInstitucion::Reconocer(db::Connection& con, const OrdenConsulta& orden,
                                                                  const QList<db::Value>& params)
{
    if (!orden.Simple() || orden.Orden().size() < 2)
        return std::nullopt;
    const QList<OrdenConsulta::Termino>& terminos = orden.Orden();
    const OrdenConsulta::Termino& primero = terminos.first();
    if (primero.descendente || SinBlancos(primero.columna) != u"institucion.nombre")
        return std::nullopt;
    static const QRegularExpression dePadron(QStringLiteral("^Padron\\.([A-Za-z_][A-Za-z0-9_]*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList columnas;
    for (qsizetype i = 1; i < terminos.size(); ++i) {
        const QRegularExpressionMatch m = dePadron.match(terminos.at(i).columna);
        if (terminos.at(i).descendente || !m.hasMatch())
            return std::nullopt;
        columnas << m.captured(1);
    }
    // The row id closes the order; the index gives it after its columns.
    if (columnas.last().compare(u"IDPadron", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    columnas.removeLast();
    if (columnas.contains(QStringLiteral("IDPadron"), Qt::CaseInsensitive))
        return std::nullopt;

    QSet<QString> tablas;
    for (const QString& t : orden.Tablas())
        tablas.insert(t.toLower());
    if (orden.Tablas().size() != 3
        || tablas != QSet<QString>{QStringLiteral("institucion"), QStringLiteral("padron"),
                                   QStringLiteral("padron_tipopersona")})
        return std::nullopt;
    const QStringList conjunciones = orden.Conjunciones();
    const bool unidas = std::any_of(conjunciones.begin(), conjunciones.end(),
                                    [](const QString& c) { return UneInstitucion(SinBlancos(c)); });
    // The count by institution leaves the fields out: none may take a value.
    if (!unidas || orden.Campos().contains(u'?')
        || !HayIndice(con, QStringLiteral("Padron"), QStringList{QStringLiteral("CodInstitucionEmpadronado")} + columnas))
        return std::nullopt;
    // The same query with its tables joined in the order the reading needs:
    // the institution, its persons by the index, their census type. Left
    // to choose, SQLite may start from the person type and sort.
    QString porNombre;
    for (const OrdenConsulta::Termino& t : terminos.mid(0, terminos.size() - 1))
        porNombre += (porNombre.isEmpty() ? QString() : QStringLiteral(", ")) + t.columna;
    const OrdenConsulta unidasEnOrden(QStringLiteral("SELECT ") + orden.Campos()
                                      + QStringLiteral(" FROM Institucion CROSS JOIN Padron CROSS JOIN "
                                                       "Padron_TipoPersona WHERE ")
                                      + orden.Condicion() + QStringLiteral(" ORDER BY ") + porNombre);
    if (!unidasEnOrden.Simple())
        return std::nullopt;
    CensoPorInstitucion censo(con, unidasEnOrden, params, terminos.mid(1), orden.Tablas().join(QStringLiteral(", ")),
                              orden.Condicion());
    censo.m_indiceNombres = HayIndice(con, QStringLiteral("Institucion"), {QStringLiteral("Nombre")});
    if (const QString tipo = TipoDelRecuento(orden, params); !tipo.isEmpty()) {
        censo.m_sumaRecuento = SentenciaSumaRecuentoCenso(tipo);
        censo.m_recuentoGuardadoPorInstitucion = SentenciaRecuentoCensoPorInstitucion(tipo);
    }
    return censo;
}

bool CensoPorInstitucion::UsaRecuentoGuardado()
{
    if (m_sumaRecuento.isEmpty())
        return false;
    if (!m_hayRecuento)
        m_hayRecuento = HayRecuentoCenso(m_con->handle());
    return *m_hayRecuento;
}

std::optional<long> CensoPorInstitucion::RecuentoGuardado()
{
    if (!UsaRecuentoGuardado())
        return std::nullopt;
    if (!m_suma) {
        const db::Value suma = m_con->Query(m_sumaRecuento, m_params).value(0);
        m_suma = suma.isNull() ? 0L : long(suma.toInt64());
    }
    return m_suma;
}

void CensoPorInstitucion::Renovar(const std::array<qint64, 3>& estado)
{
    // Other connections' commits and the schema count for every table;
    // this connection's writes only for the tables read.
    const auto marca = [&](const QStringList& tablas) {
        return std::array<qint64, 3>{estado[1], estado[2], m_con->OwnRowChanges(tablas)};
    };
    const std::array<qint64, 3> grupos = marca({QStringLiteral("Institucion")});
    if (grupos != m_marcaGrupos)
        m_grupos.reset();
    m_marcaGrupos = grupos;
    // Counted from the census itself, the counts follow every change.
    const std::array<qint64, 3> recuentos =
        UsaRecuentoGuardado() ? marca({QStringLiteral("Institucion"), TABLA_RECUENTO_CENSO}) : estado;
    if (recuentos != m_marcaRecuentos) {
        m_filasPorInstitucion.reset();
        m_suma.reset();
    }
    m_marcaRecuentos = recuentos;
}

void CensoPorInstitucion::CargarGrupos()
{
    if (m_grupos)
        return;
    // In the order of the query's first column, consecutive names that the
    // column's collation (JET, the one SQLite sorts them by) finds equal
    // are one group; Nulls, first, are one group too. A window function
    // giving the same groups cost five times the plain read.
    db::SqliteStatement st(m_con->handle(), "SELECT IDInstitucion, Nombre FROM Institucion ORDER BY Nombre, IDInstitucion");
    std::vector<QList<qint64>> grupos;
    std::optional<QByteArray> anterior;
    bool primero = true;
    while (st.step()) {
        std::optional<QByteArray> nombre;
        if (!st.isNull(1))
            nombre = st.text(1).toUtf8();
        const bool mismo = !primero && anterior.has_value() == nombre.has_value()
            && (!nombre || db::JetCollation::compare(anterior->toStdString(), nombre->toStdString()) == 0);
        if (!mismo)
            grupos.emplace_back();
        grupos.back() << st.integer(0);
        anterior = std::move(nombre);
        primero = false;
    }
    m_unaPorGrupo = std::all_of(grupos.begin(), grupos.end(), [](const QList<qint64>& g) { return g.size() == 1; });
    m_grupos = std::move(grupos);
}

db::RowBlock CensoPorInstitucion::LeerDesdeExtremo(long limite, bool inversa)
{
    // With no two names equal, the order is the institution's name, its id
    // and then the persons' order: one statement walks the institutions by
    // the index on the name and each one's persons by theirs, and stops at
    // the page's last row, however few of each institution's persons a
    // filter keeps. Without that index SQLite would sort the whole census
    // for each page, so the reading by group is kept there.
    const Forma& forma = FormaDe(inversa ? "T<" : "T>", [&] {
        QList<OrdenConsulta::Termino> orden{{QStringLiteral("Institucion.Nombre")},
                                            {QStringLiteral("Institucion.IDInstitucion")}};
        orden += m_orden;
        return Forma{m_consulta.Pagina(m_claves.columnas, QString(), orden, inversa), {}};
    });
    QList<db::Value> todos = m_params;
    todos << db::Value(qint64(limite)) << db::Value(qint64(0));
    return m_con->QueryRows(forma.sentencia, todos);
}

QString CensoPorInstitucion::CondicionGrupo(qsizetype instituciones)
{
    // Naming the person's column as well lets SQLite start from Padron's
    // index instead of the person type's.
    if (instituciones == 1)
        return QStringLiteral("Institucion.IDInstitucion = ? AND Padron.CodInstitucionEmpadronado = ?");
    QString lista = QStringLiteral("?");
    for (qsizetype i = 1; i < instituciones; ++i)
        lista += QStringLiteral(", ?");
    return QStringLiteral("Institucion.IDInstitucion IN (") + lista
        + QStringLiteral(") AND Padron.CodInstitucionEmpadronado IN (") + lista + u')';
}

void CensoPorInstitucion::ValoresGrupo(const QList<qint64>& grupo, QList<db::Value>& params)
{
    for (int lista = 0; lista < 2; ++lista)
        for (qint64 id : grupo)
            params << db::Value(id);
}

long CensoPorInstitucion::ContarGrupo(const QList<qint64>& grupo)
{
    if (!m_filasPorInstitucion) {
        // The kept counts cost the institutions; the count costs the census.
        const QString& recuento = UsaRecuentoGuardado() ? m_recuentoGuardadoPorInstitucion : m_recuentoPorInstitucion;
        QHash<qint64, long> filas;
        for (db::Recordset rs = m_con->Query(recuento, m_params); !rs.isEOF(); rs.MoveNext())
            filas.insert(rs.value(0).toInt64(), long(rs.value(1).toInt64()));
        m_filasPorInstitucion = std::move(filas);
    }
    long n = 0;
    for (qint64 id : grupo)
        n += m_filasPorInstitucion->value(id);
    return n;
}

db::RowBlock CensoPorInstitucion::LeerJunto(const QList<qint64>& grupo, const QList<db::Value>& desde, long limite,
                                           bool inversa)
{
    // The rows next to a known row of the group. One condition for all of
    // them nests an OR per column, which no index range serves: SQLite
    // would walk every row of the group that shares the first column with
    // the known one. Split into index ranges, each read in the order in a
    // query of its own, and joined one after another (a compound keeps its
    // parts in turn), the statement seeks each range once and stops at the
    // page's last row.
    QByteArray clave = inversa ? "J<" : "J>";
    clave += QByteArray::number(grupo.size()) + ':';
    for (const db::Value& valor : desde)
        clave += valor.isNull() ? '0' : '1';
    const Forma& forma = FormaDe(clave, [&] {
        Forma hecha;
        QStringList condiciones;
        for (const OrdenConsulta::Tramo& tramo : OrdenConsulta::Tramos(m_orden, desde, inversa)) {
            condiciones << CondicionGrupo(grupo.size()) + QStringLiteral(" AND ") + tramo.condicion;
            hecha.claves << tramo.claves;
        }
        // One range is one page statement; a compound copies every value
        // its parts give.
        if (condiciones.size() == 1) {
            hecha.sentencia = m_consulta.Pagina(m_claves.columnas, condiciones.first(), m_orden, inversa);
        } else if (condiciones.size() > 1) {
            for (const QString& condicion : condiciones) {
                if (!hecha.sentencia.isEmpty())
                    hecha.sentencia += QStringLiteral(" UNION ALL ");
                hecha.sentencia += QStringLiteral("SELECT * FROM (")
                    + m_consulta.Pagina(m_claves.columnas, condicion, m_orden, inversa) + u')';
            }
            hecha.sentencia += QStringLiteral(" LIMIT ?");
        }
        return hecha;
    });
    if (forma.claves.isEmpty())
        return {};
    QList<db::Value> todos;
    for (const QList<int>& claves : forma.claves) {
        todos += m_params;
        ValoresGrupo(grupo, todos);
        for (int k : claves)
            todos << desde.at(k);
        todos << db::Value(qint64(limite)) << db::Value(qint64(0));
    }
    if (forma.claves.size() > 1)
        todos << db::Value(qint64(limite));
    return m_con->QueryRows(forma.sentencia, todos);
}

const CensoPorInstitucion::Forma& CensoPorInstitucion::FormaDe(const QByteArray& forma,
                                                               const std::function<Forma()>& hacer)
{
    auto it = m_formas.find(forma);
    if (it == m_formas.end())
        it = m_formas.insert(forma, hacer());
    return *it;
}

std::optional<db::RowBlock> CensoPorInstitucion::Leer(const QList<db::Value>& claves, long limite,
                                                      long desplazamiento, bool inversa)
{
    CargarGrupos();
    if (m_indiceNombres && m_unaPorGrupo && claves.isEmpty() && desplazamiento == 0)
        return LeerDesdeExtremo(limite, inversa);
    const std::vector<QList<qint64>>& grupos = *m_grupos;
    const qsizetype cuantos = qsizetype(grupos.size());
    qsizetype g = inversa ? cuantos - 1 : 0;
    QList<db::Value> desde;
    if (!claves.isEmpty()) {
        const qint64 id = claves.first().toInt64();
        const auto es = [&](const QList<qint64>& grupo) { return grupo.contains(id); };
        const auto donde = std::find_if(grupos.begin(), grupos.end(), es);
        if (donde == grupos.end())
            return std::nullopt;
        g = qsizetype(donde - grupos.begin());
        desde = claves.mid(1);
    }
    // Usually one statement gives the whole page: its block is kept as read,
    // and the next ones' records moved after it.
    db::RowBlock pagina;
    long leidas = 0;
    long saltar = desplazamiento;
    const auto guardar = [&](db::RowBlock bloque) {
        leidas += bloque.RecordCount();
        pagina.AppendRecords(std::move(bloque));
    };
    for (; g >= 0 && g < cuantos && leidas < limite; g += inversa ? -1 : 1) {
        const QList<qint64>& grupo = grupos.at(std::size_t(g));
        if (!desde.isEmpty()) {
            guardar(LeerJunto(grupo, desde, limite, inversa));
            desde.clear();
            continue;
        }
        if (saltar > 0) {
            // Whole groups are skipped by their counts.
            const long filas = ContarGrupo(grupo);
            if (filas <= saltar) {
                saltar -= filas;
                continue;
            }
        }
        QList<db::Value> todos = m_params;
        ValoresGrupo(grupo, todos);
        todos << db::Value(qint64(limite - leidas)) << db::Value(qint64(saltar));
        const QByteArray clave = (inversa ? "G<" : "G>") + QByteArray::number(grupo.size());
        const Forma& forma = FormaDe(clave, [&] {
            return Forma{m_consulta.Pagina(m_claves.columnas, CondicionGrupo(grupo.size()), m_orden, inversa), {}};
        });
        guardar(m_con->QueryRows(forma.sentencia, todos));
        saltar = 0;
    }
    return pagina;
}
