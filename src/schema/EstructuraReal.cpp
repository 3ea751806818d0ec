#include "schema/EstructuraReal.h"

#include "stores/RecuentoCenso.h"

#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/SqliteStatement.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The catalogue is read straight from SQLite (db::SqliteStatement): these
// are questions about the file's layout, which Jet SQL has no words for.

// The layer keeps its own bookkeeping (password, counters) in tables of the
// file, and the census count is derived data: neither is part of any layout.
bool FueraDeLaEstructura(const QString& nombre)
{
    return EsTablaRecuentoCenso(nombre) || nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
        || nombre.startsWith(QLatin1String("__"))
        || nombre.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || nombre.startsWith(QLatin1String("jet_"), Qt::CaseInsensitive)
        || nombre.startsWith(QLatin1String("db_"), Qt::CaseInsensitive);
}

// SQLite numbers a key by itself only when it is declared INTEGER PRIMARY
// KEY; the layer declares counters so, with AUTOINCREMENT, which no other
// column of the table can carry.
bool EsContador(const ColumnaDef& c, bool tablaConAutoincremento)
{
    return c.claveprimaria && c.tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
        && tablaConAutoincremento;
}

// Every table's columns, in the order the tables were made, in one
// statement rather than one prepared for each table: the start reads the
// layout of its databases every time.
void LeerTablas(sqlite3* h, EsquemaDef& e)
{
    // Whether a table says AUTOINCREMENT is worked out once per table, and
    // its text is left out of the rows: the rows are sorted, and sorting
    // each table's text with each of its columns cost more than the reading.
    db::SqliteStatement st(h, "WITH t AS MATERIALIZED (SELECT rowid AS orden, name, "
                              "instr(upper(sql), 'AUTOINCREMENT') > 0 AS autonumerada "
                              "FROM sqlite_master WHERE type = 'table') "
                              "SELECT t.name, t.autonumerada, c.name, c.type, c.dflt_value, c.pk "
                              "FROM t, pragma_table_info(t.name) AS c ORDER BY t.orden, c.cid");
    QString anterior;
    bool incluida = false;
    while (st.step()) {
        const QString nombre = st.text(0);
        if (nombre != anterior) {
            anterior = nombre;
            incluida = !FueraDeLaEstructura(nombre);
            if (incluida) {
                TablaDef t;
                t.nombre = nombre;
                e.tablas << t;
            }
        }
        ColumnaDef c;
        c.nombre = st.text(2);
        // The stand-in column of a table made without columns.
        if (!incluida || c.nombre.startsWith(QLatin1String("__")))
            continue;
        c.tipo = st.text(3);
        c.porDefecto = st.text(4);
        c.claveprimaria = st.integer(5) > 0;
        if (EsContador(c, st.integer(1) != 0))
            c.tipo = QStringLiteral("COUNTER");
        e.tablas.last().columnas << c;
    }
}

// Every index made by a CREATE INDEX (not those SQLite makes for keys), with
// its columns, in one statement.
void LeerIndices(sqlite3* h, EsquemaDef& e)
{
    db::SqliteStatement st(h, "SELECT m.name, l.name, l.\"unique\", i.name "
                              "FROM sqlite_master AS m, pragma_index_list(m.name) AS l, pragma_index_info(l.name) AS i "
                              "WHERE m.type = 'table' AND l.origin = 'c' ORDER BY m.rowid, l.seq, i.seqno");
    while (st.step()) {
        const QString tabla = st.text(0);
        if (FueraDeLaEstructura(tabla))
            continue;
        const QString nombre = st.text(1);
        if (e.indices.isEmpty() || e.indices.last().nombre != nombre || e.indices.last().tabla != tabla) {
            IndiceDef i;
            i.nombre = nombre;
            i.tabla = tabla;
            i.unico = st.integer(2) != 0;
            e.indices << i;
        }
        e.indices.last().columnas << st.text(3);
    }
}

// Defaults as SQLite keeps them ('', 0, -1) and as Jet writes them ("", 0,
// False) brought to one form.
QString DefectoCanonico(const QString& literal)
{
    QString d = literal.trimmed();
    while (d.size() >= 2 && d.startsWith(QLatin1Char('(')) && d.endsWith(QLatin1Char(')')))
        d = d.mid(1, d.size() - 2).trimmed();
    if (d.size() >= 2 && ((d.startsWith(QLatin1Char('"')) && d.endsWith(QLatin1Char('"')))
                          || (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')))))
        return QLatin1Char('\'') + d.mid(1, d.size() - 2) + QLatin1Char('\'');
    if (d.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    if (d.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-1");
    if (d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QString();
    return d;
}

QString Clave(const IndiceDef& i)
{
    return (i.tabla + QLatin1Char('(') + i.columnas.join(QLatin1Char(',')) + QLatin1Char(')')).toLower();
}

void CompararColumnas(const TablaDef& esperada, const TablaDef& real, const OpcionesComparacion& opciones,
                      QStringList& diferencias)
{
    for (const ColumnaDef& e : esperada.columnas) {
        const ColumnaDef* r = real.columna(e.nombre);
        const QString nombre = esperada.nombre + QLatin1Char('.') + e.nombre;
        if (!r) {
            diferencias << QStringLiteral("falta la columna %1").arg(nombre);
            continue;
        }
        const QString te = TipoJetCanonico(e.tipo), tr = TipoJetCanonico(r->tipo);
        if (te != tr)
            diferencias << QStringLiteral("%1: tipo %2 en lugar de %3").arg(nombre, tr, te);
        if (e.claveprimaria != r->claveprimaria)
            diferencias << QStringLiteral("%1: %2 es clave principal").arg(nombre, r->claveprimaria ? QStringLiteral("sí") : QStringLiteral("no"));
        const QString de = DefectoCanonico(e.porDefecto), dr = DefectoCanonico(r->porDefecto);
        if (opciones.compararPorDefecto && de != dr)
            diferencias << QStringLiteral("%1: valor por defecto <%2> en lugar de <%3>").arg(nombre, dr, de);
    }
    for (const ColumnaDef& r : real.columnas) {
        if (!esperada.columna(r.nombre))
            diferencias << QStringLiteral("sobra la columna %1.%2").arg(esperada.nombre, r.nombre);
    }
}

void CompararIndices(const EsquemaDef& esperado, const EsquemaDef& real, QStringList& diferencias)
{
    QHash<QString, const IndiceDef*> reales;
    for (const IndiceDef& i : real.indices)
        reales.insert(Clave(i), &i);
    QHash<QString, const IndiceDef*> esperados;
    for (const IndiceDef& i : esperado.indices) {
        esperados.insert(Clave(i), &i);
        const IndiceDef* r = reales.value(Clave(i));
        if (!r)
            diferencias << QStringLiteral("falta el índice %1").arg(Clave(i));
        else if (r->unico != i.unico)
            diferencias << QStringLiteral("el índice %1 %2 es único").arg(Clave(i), r->unico ? QStringLiteral("sí") : QStringLiteral("no"));
    }
    for (const IndiceDef& r : real.indices) {
        if (!esperados.contains(Clave(r)))
            diferencias << QStringLiteral("sobra el índice %1").arg(Clave(r));
    }
}

} // namespace

EsquemaDef LeerEstructura(db::Connection& con)
{
    // One read transaction, one shared lock.
    const db::ReadTransaction lectura(con);
    EsquemaDef e;
    LeerTablas(con.handle(), e);
    LeerIndices(con.handle(), e);
    return e;
}

QString TipoJetCanonico(const QString& tipoDeclarado)
{
    static const QRegularExpression conAncho(QStringLiteral("^\\s*([A-Za-z]+)\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"));
    static const QHash<QString, QString> sinAncho{
        {"TEXT", "MEMO"}, {"MEMO", "MEMO"}, {"LONGTEXT", "MEMO"}, {"LONGCHAR", "MEMO"}, {"NOTE", "MEMO"},
        {"NTEXT", "MEMO"},
        {"INT", "LONG"}, {"INTEGER", "LONG"}, {"LONG", "LONG"}, {"INTEGER4", "LONG"}, {"INT4", "LONG"},
        {"SMALLINT", "SHORT"}, {"SHORT", "SHORT"}, {"INTEGER2", "SHORT"}, {"INT2", "SHORT"},
        {"BYTE", "BYTE"}, {"TINYINT", "BYTE"}, {"INTEGER1", "BYTE"},
        {"FLOAT", "DOUBLE"}, {"DOUBLE", "DOUBLE"}, {"FLOAT8", "DOUBLE"}, {"NUMBER", "DOUBLE"},
        {"REAL", "SINGLE"}, {"SINGLE", "SINGLE"}, {"FLOAT4", "SINGLE"},
        {"CURRENCY", "CURRENCY"}, {"MONEY", "CURRENCY"},
        {"BIT", "YESNO"}, {"YESNO", "YESNO"}, {"LOGICAL", "YESNO"}, {"LOGICAL1", "YESNO"}, {"BOOLEAN", "YESNO"},
        {"DATETIME", "DATETIME"}, {"DATE", "DATETIME"}, {"TIME", "DATETIME"}, {"TIMESTAMP", "DATETIME"},
        {"COUNTER", "COUNTER"}, {"AUTOINCREMENT", "COUNTER"}, {"IDENTITY", "COUNTER"}, {"AUTONUMBER", "COUNTER"},
        {"LONGBINARY", "LONGBINARY"}, {"OLEOBJECT", "LONGBINARY"}, {"GENERAL", "LONGBINARY"},
        {"IMAGE", "LONGBINARY"}, {"BLOB", "LONGBINARY"},
    };
    static const QStringList textos{"TEXT", "NVARCHAR", "VARCHAR", "CHAR", "NCHAR", "CHARACTER",
                                    "STRING", "ALPHANUMERIC", "VARYING"};

    const QRegularExpressionMatch m = conAncho.match(tipoDeclarado);
    if (m.hasMatch()) {
        const QString base = m.captured(1).toUpper();
        if (textos.contains(base))
            return QStringLiteral("TEXT(%1)").arg(m.captured(2).toInt());
        return base + QLatin1Char('(') + m.captured(2) + QLatin1Char(')');
    }
    const QString base = tipoDeclarado.trimmed().toUpper();
    return sinAncho.value(base, base);
}

QStringList CompararEstructura(const EsquemaDef& esperado, const EsquemaDef& real, const OpcionesComparacion& opciones)
{
    QStringList diferencias;
    for (const TablaDef& t : esperado.tablas) {
        const TablaDef* r = real.tabla(t.nombre);
        if (!r)
            diferencias << QStringLiteral("falta la tabla %1").arg(t.nombre);
        else
            CompararColumnas(t, *r, opciones, diferencias);
    }
    for (const TablaDef& r : real.tablas) {
        if (!esperado.tabla(r.nombre))
            diferencias << QStringLiteral("sobra la tabla %1").arg(r.nombre);
    }
    if (opciones.compararIndices)
        CompararIndices(esperado, real, diferencias);
    return diferencias;
}
