#include "stores/TablasInforme.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "stores/Escritura.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <exception>

namespace {

// Table and column names go into the statement text, so only plain
// identifiers are taken: letters (the work tables have their "año"), digits
// and "_", no digit first.
const QString& Nombre(const QString& nombre)
{
    static const QRegularExpression identificador(QStringLiteral("^[\\p{L}_][\\p{L}0-9_]*$"));
    if (!identificador.match(nombre).hasMatch())
        throw vb::VbError(vb::ErrInvalidCall,
                          QStringLiteral("«%1» no es el nombre de una tabla de informes.").arg(nombre));
    return nombre;
}

QString SentenciaVaciado(const QString& tabla)
{
    return QStringLiteral("DELETE FROM ") + Nombre(tabla);
}

} // namespace

std::function<void()> TablasInforme::Vaciado(db::Connection& conInformes, QStringList tablas)
{
    for (const QString& tabla : tablas)
        Nombre(tabla); // a name that is none is refused when the print begins
    return [&conInformes, tablas = std::move(tablas)] { TablasInforme(conInformes).Vaciar(tablas); };
}

bool TablasInforme::Vacia(const QString& tabla) const
{
    return m_con.Execute(QStringLiteral("SELECT TOP 1 * FROM ") + Nombre(tabla)).isEOF();
}

long long TablasInforme::Filas(const QString& tabla) const
{
    return m_con.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + Nombre(tabla)).value(0).toInt64();
}

db::Value TablasInforme::Primero(const QString& tabla, const QString& columna) const
{
    return m_con.Execute(QStringLiteral("SELECT ") + Nombre(columna) + QStringLiteral(" FROM ") + Nombre(tabla))
        .value(0);
}

namespace {

QString Insercion(const QString& tabla, const QStringList& columnas)
{
    QStringList nombres;
    QStringList marcas;
    for (const QString& columna : columnas) {
        nombres.append(Nombre(columna));
        marcas.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
        .arg(Nombre(tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

} // namespace

void TablasInforme::Anadir(const QString& tabla, const QStringList& columnas, const QList<QList<db::Value>>& filas)
{
    EscribirFilas(m_con, tabla, Insercion(tabla, columnas), filas);
}

void TablasInforme::AnadirConDetalles(const QString& tabla, const QStringList& columnas,
                                      const QList<FilaConDetalles>& filas)
{
    if (filas.isEmpty())
        return;
    const QString insercion = Insercion(tabla, columnas);
    Escritura escritura(m_con, {tabla});
    for (const FilaConDetalles& fila : filas) {
        m_con.Exec(insercion, fila.valores);
        const qint64 id = m_con.LastInsertId();
        for (const DetalleInforme& detalle : fila.detalles) {
            if (detalle.filas.isEmpty())
                continue;
            const QString insercionDetalle = Insercion(detalle.tabla, QStringList{detalle.clave} + detalle.columnas);
            escritura.Cambia(detalle.tabla);
            for (const QList<db::Value>& valores : detalle.filas)
                m_con.Exec(insercionDetalle, QList<db::Value>{id} + valores);
        }
    }
    escritura.Commit();
}

void TablasInforme::Reemplazar(const QString& tabla, const QStringList& columnas, const QList<QList<db::Value>>& filas)
{
    Relleno relleno(m_con, tabla, columnas);
    for (const QList<db::Value>& valores : filas)
        relleno.Anadir(valores);
    relleno.Commit();
}

namespace {

// The table emptied first, inside the fill's write, and its names checked
// before any goes into a statement.
const QString& Vaciada(db::Connection& con, const QString& tabla, const QStringList& columnas)
{
    for (const QString& columna : columnas)
        Nombre(columna);
    TablasInforme(con).Vaciar(tabla);
    return tabla;
}

} // namespace

// Thousands of wide rows: their widths are checked in code (db::BulkInsert),
// by one statement whose text the connection finds by its address.
TablasInforme::Relleno::Relleno(db::Connection& conInformes, const QString& tabla, const QStringList& columnas)
    : m_escritura(conInformes, {tabla}), m_insercion(conInformes, Vaciada(conInformes, tabla, columnas), columnas)
{
}

void TablasInforme::Relleno::Anadir(const QList<db::Value>& valores)
{
    m_insercion.add(valores);
}

void TablasInforme::Relleno::Commit()
{
    m_escritura.Commit();
}

void TablasInforme::Vaciar(const QString& tabla)
{
    Escritura escritura(m_con, {tabla});
    // A work table holds copies of the parish's rows for one print. SQLite
    // as Debian builds it overwrites every freed page with zeros, which
    // writes and journals the whole table again: nine tenths of emptying a
    // year's certificates. Its pages are freed as Jet frees them instead,
    // their cells zeroed only where that costs no extra write.
    sqlite3_exec(m_con.handle(), "PRAGMA secure_delete = FAST", nullptr, nullptr, nullptr);
    m_con.Execute(SentenciaVaciado(tabla));
    escritura.Commit();
}

void TablasInforme::Vaciar(const QStringList& tablas)
{
    std::exception_ptr primerFallo;
    for (const QString& tabla : tablas) {
        try {
            Vaciar(tabla);
        } catch (...) {
            if (!primerFallo)
                primerFallo = std::current_exception();
        }
    }
    if (primerFallo)
        std::rethrow_exception(primerFallo);
}
