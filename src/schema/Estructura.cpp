/*
 * Turns schema definitions into Jet SQL and runs it: CREATE TABLE and CREATE INDEX for a new
 * database, and ALTER TABLE ADD COLUMN or CREATE INDEX for what an existing one lacks. What is
 * missing is found by comparing a definition with what LeerEstructura reads back, using the
 * case-insensitive lookups TablaDef::columna and EsquemaDef::tabla. The completion routines read
 * before opening a transaction and open one only when something must be added. CompararVersiones
 * orders dotted version texts by number.
 */
#include "schema/Estructura.h"

#include "schema/EstructuraReal.h"
#include "stores/RecuentoCenso.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetTableSchema.h"
#include "platform/db/Transaction.h"

namespace {

QString DefinicionColumna(const ColumnaDef& c)
{
    // Builds "name type [NULL] [DEFAULT x] [PRIMARY KEY]"; the default is appended verbatim, so a
    // yes/no column made with Defecto("False") ends in "DEFAULT False".
    QString d = db::JetName(c.nombre) + QLatin1Char(' ') + c.tipo;
    if (c.nulo)
        d += QStringLiteral(" NULL");
    if (!c.porDefecto.isEmpty())
        d += QStringLiteral(" DEFAULT ") + c.porDefecto;
    if (c.claveprimaria)
        d += QStringLiteral(" PRIMARY KEY");
    return d;
}

QString CrearTabla(const TablaDef& t)
{
    QStringList columnas;
    for (const ColumnaDef& c : t.columnas)
        columnas << DefinicionColumna(c);
    // Columns appear in the statement in the order of the definition's list.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(db::JetName(t.nombre), columnas.join(QStringLiteral(", ")));
}

QString CrearIndice(const IndiceDef& i)
{
    QStringList columnas;
    for (const QString& c : i.columnas)
        columnas << db::JetName(c);
    // The unique flag only inserts "UNIQUE " before INDEX; the index takes its name from i.nombre.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), db::JetName(i.nombre), db::JetName(i.tabla),
             columnas.join(QStringLiteral(", ")));
}

QString AnadirColumna(const QString& tabla, const ColumnaDef& c)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(db::JetName(tabla), DefinicionColumna(c));
}

// Runs what `queFalta` finds missing. Read first without the write lock, so
// that a database already complete is only read: the start-up must not wait
// for, nor take, the lock then. Read again under the lock: another
// workstation starting at the same time may have added it meanwhile.
int CompletarLoQueFalta(db::Connection& con, QStringList (*queFalta)(db::Connection&))
{
    if (queFalta(con).isEmpty())
        return 0;
    db::Transaction transaccion(con);
    // The list from this second read, not the first, is what runs and what the count returns.
    const QStringList sentencias = queFalta(con);
    for (const QString& sentencia : sentencias)
        con.Execute(sentencia);
    transaccion.Commit();
    return static_cast<int>(sentencias.size());
}

// What the report database lacks of the current work tables, as statements.
QStringList SentenciasQueFaltanInformes(db::Connection& con)
{
    // Only whole tables and missing columns are added; a column whose type or width differs is
    // left as it is, and indices are handled by CrearIndicesQueFalten.
    const EsquemaDef real = LeerEstructura(con);
    QStringList sentencias;
    for (const TablaDef& t : EsquemaInformes().tablas) {
        const TablaDef* existente = real.tabla(t.nombre);
        if (!existente) {
            // A new table gets every column in its CREATE, so its columns are not checked one by
            // one.
            sentencias << CrearTabla(t);
            continue;
        }
        for (const ColumnaDef& c : t.columnas) {
            if (!existente->columna(c.nombre))
                sentencias << AnadirColumna(t.nombre, c);
        }
    }
    return sentencias;
}

} // namespace

const ColumnaDef* TablaDef::columna(const QString& nombreColumna) const
{
    for (const ColumnaDef& c : columnas) {
        // Names match regardless of case, as Jet treats them; the pointer refers into this
        // TablaDef and is valid only while it lives unchanged.
        if (c.nombre.compare(nombreColumna, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const TablaDef* EsquemaDef::tabla(const QString& nombreTabla) const
{
    for (const TablaDef& t : tablas) {
        if (t.nombre.compare(nombreTabla, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList TablasDeTodaVersion(const EsquemaDef& esquema)
{
    // 2.1.0 added the accounting links and the recipients, 2.2.0 the form
    // 182; the accounting upgrade adds the groups and, when missing, the
    // version table.
    static const QStringList nuevasParroquia{QStringLiteral("Contab_Enlace_Bancos"), QStringLiteral("Contab_Enlace_Institucion"),
                                             QStringLiteral("Contab_Enlace_Padron"), QStringLiteral("Destinatarios"),
                                             QStringLiteral("Modelo182"), QStringLiteral("TipoPersonaModelo182")};
    static const QStringList nuevasContabilidad{QStringLiteral("Grupo"), QStringLiteral("Informacion")};
    // Chosen by address, so only the very objects returned by EsquemaDuzediv() and
    // EsquemaContabilidad() get their exclusions; a copy of either excludes nothing.
    const QStringList& nuevas = &esquema == &EsquemaDuzediv()        ? nuevasParroquia
                                : &esquema == &EsquemaContabilidad() ? nuevasContabilidad
                                                                     : QStringList();
    // For the accounting schema, for example, every table but Grupo and Informacion is listed.
    QStringList tablas;
    for (const TablaDef& t : esquema.tablas)
        if (!nuevas.contains(t.nombre, Qt::CaseInsensitive))
            tablas << t.nombre;
    return tablas;
}

QStringList SentenciasCrearEsquema(const EsquemaDef& esquema)
{
    QStringList sentencias;
    for (const TablaDef& t : esquema.tablas)
        sentencias << CrearTabla(t);
    // Indices follow all the tables, so each one names a table already created.
    for (const IndiceDef& i : esquema.indices)
        sentencias << CrearIndice(i);
    return sentencias;
}

void CrearEstructura(db::Connection& con, const EsquemaDef& esquema)
{
    db::Transaction transaccion(con);
    for (const QString& sentencia : SentenciasCrearEsquema(esquema))
        con.Execute(sentencia);
    // The other columns of the one row take their defaults: the add-in flags
    // False and the texts empty, never Null.
    if (!esquema.version.isEmpty())
        con.Exec(QStringLiteral("INSERT INTO Informacion (Version) VALUES (?)"), {db::Value(esquema.version)});
    transaccion.Commit();
}

void CrearEstructuraDuzediv(db::Connection& con)
{
    // The parish tables and the census count run under one Transaction object, committed after
    // both calls.
    db::Transaction transaccion(con);
    CrearEstructura(con, EsquemaDuzediv());
    CrearRecuentoCenso(con);
    transaccion.Commit();
}

void CrearEstructuraInformes(db::Connection& con)
{
    CrearEstructura(con, EsquemaInformes());
}

void CrearEstructuraContabilidad(db::Connection& con)
{
    CrearEstructura(con, EsquemaContabilidad());
}

int CompletarTablasInformes(db::Connection& con)
{
    return CompletarLoQueFalta(con, SentenciasQueFaltanInformes);
}

QList<QPair<QString, QString>> ColumnasAnadidasDuzediv()
{
    return {{QStringLiteral("Recibo"), QStringLiteral("NumeroReciboAnterior")},
            {QStringLiteral("Recibo"), QStringLiteral("NumCertificadoAnterior")}};
}

namespace {

// What the parish database lacks of the columns the program added.
QStringList SentenciasQueFaltanDuzediv(db::Connection& con)
{
    QStringList sentencias;
    for (const auto& [tabla, columna] : ColumnasAnadidasDuzediv()) {
        // A column is added only when its table exists and does not already have it.
        if (!db::JetTableSchema::tableExists(con.handle(), tabla)
            || db::JetTableSchema::read(con.handle(), tabla).indexOf(columna) >= 0)
            continue;
        // Dereferenced without checks: each pair in ColumnasAnadidasDuzediv must name a table and
        // column present in EsquemaDuzediv.
        sentencias << AnadirColumna(tabla, *EsquemaDuzediv().tabla(tabla)->columna(columna));
    }
    return sentencias;
}

} // namespace

int CompletarColumnasDuzediv(db::Connection& con)
{
    return CompletarLoQueFalta(con, SentenciasQueFaltanDuzediv);
}

int CrearIndicesQueFalten(db::Connection& con, const EsquemaDef& esquema)
{
    const EsquemaDef real = LeerEstructura(con);
    auto existe = [&](const IndiceDef& buscado) {
        for (const IndiceDef& i : real.indices) {
            // Matches on table and the comma-joined column list only, ignoring index name and
            // uniqueness; order counts, so ("año","letra") does not match ("letra","año").
            if (i.tabla.compare(buscado.tabla, Qt::CaseInsensitive) == 0
                && i.columnas.join(QLatin1Char(',')).compare(buscado.columnas.join(QLatin1Char(',')),
                                                             Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    auto columnasPresentes = [&](const IndiceDef& i) {
        const TablaDef* t = real.tabla(i.tabla);
        if (!t)
            return false;
        for (const QString& c : i.columnas) {
            if (!t->columna(c))
                return false;
        }
        return true;
    };

    QList<const IndiceDef*> faltan;
    for (const IndiceDef& i : esquema.indices)
        if (!existe(i) && columnasPresentes(i))
            faltan << &i;
    // Every start passes here: with nothing to make it takes no write lock,
    // so it never waits for another workstation.
    if (faltan.isEmpty())
        return 0;
    db::Transaction transaccion(con);
    for (const IndiceDef* i : faltan)
        con.Execute(CrearIndice(*i));
    transaccion.Commit();
    return static_cast<int>(faltan.size());
}

int CompararVersiones(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        // Missing and non-numeric parts count as 0, so "2.1" equals "2.1.0", and "2.10" against
        // "2.9" returns 1 because 10 > 9.
        const int na = i < pa.size() ? pa.at(i).trimmed().toInt() : 0;
        const int nb = i < pb.size() ? pb.at(i).trimmed().toInt() : 0;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return 0;
}
