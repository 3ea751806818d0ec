/*
 * Reads an older database through one connection and writes into the parish database through the
 * other. Each read runs a query and hands each row to a callback, wrapped in a FilaAnterior that
 * refers to the live recordset. Copiar turns such a row into an INSERT whose column list it builds
 * from the first row of each table and then keeps in m_planes. Every table or column name spliced
 * into SQL text first passes Nombre, while ids and values are bound. A bookkeeping table records
 * which institutions came over, and InstitucionYaEnLaParroquia consults it before falling back to
 * a match by name.
 */
#include "stores/TrasvaseStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "stores/Escritura.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Table and column names go into the statement text, so only plain
// identifiers are taken.
const QString& Nombre(const QString& nombre)
{
    // Anchored at both ends, so the whole name must be a letter or underscore followed by letters,
    // digits or underscores: "Tabla X" or "T;--" fail. The expression is built once, on the first
    // call.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nombre).hasMatch())
        throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("«%1» no es el nombre de una tabla.").arg(nombre));
    // Returns the argument itself, so the check can wrap a name in place inside a string
    // expression.
    return nombre;
}

// Hands each row of `rs` over, telling the progress at the start, every 256
// rows and at the end.
void RecorrerFilas(db::Recordset rs, const TrasvaseStore::PorFila& porFila, const TrasvaseStore::Avance& avance)
{
    const qint64 total = rs.RecordCount();
    qint64 n = 0;
    avance(0, total);
    for (; !rs.isEOF(); rs.MoveNext()) {
        // The FilaAnterior refers to rs, so the callback must not keep it past its own return:
        // MoveNext changes what it reads.
        porFila(FilaAnterior(rs));
        // With 600 rows the calls are (0, 600), (256, 600), (512, 600) and (600, 600). With 512
        // rows the last count is reported twice, and an empty table gives (0, 0) twice.
        if (++n % 256 == 0)
            avance(n, total);
    }
    avance(n, total);
}

} // namespace

qint64 FilaAnterior::Id(const char* campo) const
{
    const db::Value valor = m_rs.value(QString::fromLatin1(campo));
    // Null becomes 0 instead of reaching toInt64.
    return valor.isNull() ? 0 : valor.toInt64();
}

QString FilaAnterior::Texto(const char* campo) const
{
    return m_rs.value(QString::fromLatin1(campo)).toString().trimmed();
}

db::Value FilaAnterior::Valor(const QString& campo) const
{
    // Unlike Id and Texto, the value is passed on untouched, Null included.
    return m_rs.value(campo);
}

QStringList TrasvaseStore::Columnas(db::Connection& con, const QString& tabla)
{
    // The false condition returns no rows, yet the recordset still carries the table's fields, so
    // only the column names are read. A missing table makes Execute throw.
    db::Recordset rs = con.Execute(QStringLiteral("SELECT * FROM ") + Nombre(tabla) + QStringLiteral(" WHERE 1 = 0"));
    QStringList columnas;
    const db::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count(); ++i)
        columnas << campos[i].Name();
    return columnas;
}

void TrasvaseStore::Recorrer(const QString& tabla, const QString& clave, const PorFila& porFila,
                             const Avance& avance) const
{
    // Both names are checked before the text is built. Ordering by the key hands the callback the
    // rows in key order.
    RecorrerFilas(m_anterior.Execute(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Nombre(tabla), Nombre(clave))),
               porFila, avance);
}

void TrasvaseStore::RecorrerDonantes(const PorFila& porFila, const Avance& avance) const
{
    // IN filters rather than joins, so a person listed under that type more than once is still
    // handed over once.
    RecorrerFilas(m_anterior.Execute(QStringLiteral("SELECT IDPadron FROM Padron WHERE IDPadron IN (SELECT CodPadron "
                                                 "FROM Padron_TipoPersona WHERE CodTipoPersona = 1) ORDER BY "
                                                 "IDPadron")),
               porFila, avance);
}

bool TrasvaseStore::Leer(const QString& tabla, const QString& clave, qint64 id, const PorFila& porFila) const
{
    db::Recordset rs =
        m_anterior.Query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nombre(tabla), Nombre(clave)), {id});
    // With no row the callback is not called, and false tells the caller.
    if (rs.isEOF())
        return false;
    porFila(FilaAnterior(rs));
    return true;
}

std::optional<QPair<QString, QString>> TrasvaseStore::MunicipioAnterior(qint64 idMunicipio) const
{
    // The LEFT JOIN keeps a town whose province is missing, with its second column Null.
    db::Recordset rs = m_anterior.Query(QStringLiteral("SELECT Municipio.Nombre, Provincia.Nombre FROM Municipio LEFT "
                                                       "JOIN Provincia ON Municipio.CodProvincia = "
                                                       "Provincia.IDProvincia WHERE IDMunicipio = ?"),
                                        {idMunicipio});
    if (rs.isEOF())
        return std::nullopt;
    return QPair<QString, QString>{rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()};
}

QString TrasvaseStore::TipoDonativoAnterior(qint64 idTipo) const
{
    db::Recordset rs =
        m_anterior.Query(QStringLiteral("SELECT Descripcion FROM Tipo_Donativo WHERE IDTipo_Donativo = ?"), {idTipo});
    // Answers an empty QString when there is no row; the description is not trimmed, unlike the
    // names MunicipioAnterior returns.
    return rs.isEOF() ? QString() : rs.value(0).toString();
}

// The statement of a table is made from the first row copied and kept: the
// connection prepares it once for the whole transfer.
qint64 TrasvaseStore::Copiar(const QString& tabla, const QString& clave, const FilaAnterior& fila,
                             const Cambios& cambios)
{
    // Plans are keyed by table name, so the columns of the first row copied decide the statement
    // for every later row of that table. Later rows must come from a recordset with the same
    // column order, and later calls must name the same cambios in the same order, because values
    // are appended by position.
    if (!m_planes.contains(Nombre(tabla))) {
        Plan plan;
        const QStringList locales = Columnas(m_local, tabla);
        const db::Fields campos = fila.m_rs.Fields();
        QStringList nombres;
        for (int i = 0; i < campos.Count(); ++i) {
            const QString nombre = campos[i].Name();
            bool cambiado = false;
            for (const auto& cambio : cambios)
                cambiado = cambiado || cambio.first.compare(nombre, Qt::CaseInsensitive) == 0;
            // The key is left out so the local table assigns a new one. Columns named in cambios
            // are left out here and appended below, and columns the local table lacks are dropped.
            // Names are matched without regard to case.
            if (nombre.compare(clave, Qt::CaseInsensitive) == 0 || cambiado ||
                !locales.contains(nombre, Qt::CaseInsensitive))
                continue;
            nombres << Nombre(nombre);
            plan.indices << i;
        }
        // Example: old columns IDDonativo, Fecha, Importe and CodDonante, with key IDDonativo and
        // cambios {CodDonante: 7}, give INSERT INTO Donativo (Fecha, Importe, CodDonante) VALUES
        // (?, ?, ?) with indices [1, 2].
        for (const auto& cambio : cambios)
            nombres << Nombre(cambio.first);
        QStringList marcas;
        for (qsizetype i = 0; i < nombres.size(); ++i)
            marcas << QStringLiteral("?");
        plan.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        m_planes.insert(tabla, plan);
    }
    // Values follow the plan's order: the row's fields by their index, then each change's value.
    const Plan& plan = m_planes[tabla];
    QList<db::Value> valores;
    valores.reserve(plan.indices.size() + cambios.size());
    for (const int i : std::as_const(plan.indices))
        valores << fila.m_rs.value(i);
    for (const auto& cambio : cambios)
        valores << cambio.second;
    // The write announces the table. The new id is read before Commit, so it is the id of this
    // INSERT.
    Escritura escritura(m_local, {tabla});
    m_local.Exec(plan.sql, valores);
    const qint64 id = m_local.LastInsertId();
    escritura.Commit();
    return id;
}

bool TrasvaseStore::HayTabla(db::Connection& con, const QString& tabla)
{
    try {
        // Any VbError counts as no table: a missing table, and also a name that Nombre rejects.
        Columnas(con, tabla);
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

namespace {

// The program's record of what came over from the previous version; "__"
// keeps it out of the layouts the schema compares.
const QString kTablaTrasvases = QStringLiteral("__duz_trasvase");

bool HayTablaTrasvases(db::Connection& con)
{
    return TrasvaseStore::HayTabla(con, kTablaTrasvases);
}

} // namespace

std::optional<TrasvaseStore::InstitucionPrevia> TrasvaseStore::InstitucionYaEnLaParroquia(const QString& nombreAnterior) const
{
    // Without the bookkeeping table no transfer has been recorded, so only the match by name
    // remains.
    if (HayTablaTrasvases(m_local)) {
        // The INNER JOIN drops records whose institution has since been deleted. Fecha is stored
        // as yyyyMMddHHmm text, so sorting it descending puts the latest transfer first, and only
        // that row is used.
        db::Recordset rs = m_local.Query(QStringLiteral("SELECT t.IDInstitucion, i.Nombre, t.Fecha, t.Archivo FROM "
                                                        "__duz_trasvase AS t INNER JOIN Institucion AS i ON "
                                                        "i.IDInstitucion = t.IDInstitucion WHERE t.NombreAnterior = ? "
                                                        "ORDER BY t.Fecha DESC"),
                                         {nombreAnterior});
        if (!rs.isEOF())
            return InstitucionPrevia{rs.value(0).toInt64(), rs.value(1).toString(),
                                     QDateTime::fromString(rs.value(2).toString(), QStringLiteral("yyyyMMddHHmm"))
                                         .toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                     rs.value(3).toString()};
    }
    // Fallback: an institution with exactly the old name, given without a date or file.
    db::Recordset rs =
        m_local.Query(QStringLiteral("SELECT IDInstitucion, Nombre FROM Institucion WHERE Nombre = ?"), {nombreAnterior});
    if (rs.isEOF())
        return std::nullopt;
    return InstitucionPrevia{rs.value(0).toInt64(), rs.value(1).toString(), {}, {}};
}

void TrasvaseStore::AnotarTrasvase(const QString& nombreAnterior, qint64 idInstitucion, const QString& archivo)
{
    // The write is opened before the table check, so creating the table and inserting the record
    // happen under the same Escritura.
    Escritura escritura(m_local, {kTablaTrasvases});
    if (!HayTablaTrasvases(m_local))
        m_local.Execute(QStringLiteral("CREATE TABLE __duz_trasvase (NombreAnterior TEXT(255), IDInstitucion LONG, "
                                       "Archivo MEMO, Fecha TEXT(12))"));
    // Fecha is the current local time as twelve digits, which fits TEXT(12) and the text sort in
    // InstitucionYaEnLaParroquia.
    m_local.Exec(QStringLiteral("INSERT INTO __duz_trasvase (NombreAnterior, IDInstitucion, Archivo, Fecha) VALUES "
                                "(?, ?, ?, ?)"),
                 {nombreAnterior, idInstitucion, archivo,
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm"))});
    escritura.Commit();
}
