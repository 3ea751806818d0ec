/*
 * Reads and writes rows of `Tareas` for the agenda. The cursors map the columns after IDTarea, in
 * order, onto the listed TareaAgenda members. Every write runs inside an Escritura on the table
 * and commits only when it succeeds. ActualizarTexto compares the row it reads again with the copy
 * the caller read before, so another workstation's edit is reported instead of overwritten.
 */
#include "stores/TareaStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Fechas.h"
#include "stores/Escritura.h"

namespace {

QString DosCifras(int n)
{
    // 7 gives "07".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString CuatroCifras(int n)
{
    // 2024 gives "2024", 987 gives "0987".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

TareaStore::TareaStore(db::Connection& conLocal) : m_con(conLocal) {}

CursorTareas TareaStore::DelDia(const QDate& dia) const
{
    // The member list must follow the selected columns after IDTarea one for one; adding a column
    // means adding its member in the same place.
    return {m_con.QueryRows(QStringLiteral("SELECT IDTarea, Nombre, HoraInicio, HoraFin FROM Tareas "
                                           "WHERE Fecha = ? ORDER BY HoraInicio, IDTarea"),
                            {vb::DateAFechaTexto(dia)}),
            {&TareaAgenda::Nombre, &TareaAgenda::HoraInicio, &TareaAgenda::HoraFin}};
}

CursorTareas TareaStore::DelMes(int anio, int mes) const
{
    // Day 31 closes every month: dates are compared as text.
    const QString mesTexto = CuatroCifras(anio) + DosCifras(mes);
    // For 2024 and 2 the bounds are "20240201" and "20240231".
    return {m_con.QueryRows(QStringLiteral("SELECT IDTarea, Nombre, Fecha, HoraInicio FROM Tareas "
                                           "WHERE Fecha >= ? AND Fecha <= ? ORDER BY Fecha, HoraInicio, Nombre"),
                            {mesTexto + QStringLiteral("01"), mesTexto + QStringLiteral("31")}),
            {&TareaAgenda::Nombre, &TareaAgenda::Fecha, &TareaAgenda::HoraInicio}};
}

std::optional<TareaAgenda> TareaStore::Leer(qint32 id) const
{
    CursorTareas fila(m_con.QueryRows(QStringLiteral("SELECT IDTarea, Nombre, Descripcion, Fecha, HoraInicio, "
                                                     "HoraFin FROM Tareas WHERE IDTarea = ?"),
                                      {id}),
                      {&TareaAgenda::Nombre, &TareaAgenda::Descripcion, &TareaAgenda::Fecha,
                       &TareaAgenda::HoraInicio, &TareaAgenda::HoraFin});
    TareaAgenda tarea;
    // No row with that id leaves Siguiente false and gives nullopt.
    if (!fila.Siguiente(tarea))
        return std::nullopt;
    return tarea;
}

qint32 TareaStore::InsertarProvisional(const QDate& dia, const QString& horaInicio, const QString& horaFin)
{
    Escritura escritura(m_con, {kTabla});
    // Name and description start as empty strings; the agenda fills them in later.
    m_con.Exec(QStringLiteral("INSERT INTO Tareas (HoraInicio, HoraFin, Descripcion, Nombre, Fecha) "
                              "VALUES (?, ?, '', '', ?)"),
               {horaInicio, horaFin, vb::DateAFechaTexto(dia)});
    // The id is read before Commit, while the insert is still the connection's last one.
    const auto id = qint32(m_con.LastInsertId());
    escritura.Commit();
    return id;
}

bool TareaStore::ExisteTitulo(const QString& nombre, const QString& fecha, qint32 excepto) const
{
    // The row with id `excepto` is left out, so a task keeping its own title does not clash with
    // itself.
    return m_con.Query(QStringLiteral("SELECT IDTarea FROM Tareas WHERE Nombre = ? AND Fecha = ? AND IDTarea <> ?"),
                       {nombre, fecha, excepto})
               .RecordCount()
        > 0;
}

bool TareaStore::Escribir(const QString& sql, const QList<db::Value>& valores)
{
    Escritura escritura(m_con, {kTabla});
    // When no row is touched the method returns before Commit, so false means the id was not
    // there.
    if (m_con.Exec(sql, valores) == 0)
        return false;
    escritura.Commit();
    return true;
}

TareaStore::Guardado TareaStore::ActualizarTexto(const TareaAgenda& leida, const QString& nombre,
                                                 const QString& descripcion)
{
    Escritura escritura(m_con, {kTabla});
    // Read as Leer reads (a Null text is ""), compared exactly: a change of
    // letter case by another workstation is a change too.
    const std::optional<TareaAgenda> actual = Leer(leida.IDTarea);
    if (!actual)
        return Guardado::NoExiste;
    // Only name and description are compared: a change of hours by someone else does not block
    // saving the text.
    if (actual->Nombre != leida.Nombre || actual->Descripcion != leida.Descripcion)
        return Guardado::CambiadaPorOtro;
    m_con.Exec(QStringLiteral("UPDATE Tareas SET Nombre = ?, Descripcion = ? WHERE IDTarea = ?"),
               {nombre, descripcion, leida.IDTarea});
    escritura.Commit();
    return Guardado::Hecho;
}

bool TareaStore::ActualizarHoras(qint32 id, const QString& horaInicio, const QString& horaFin)
{
    return Escribir(QStringLiteral("UPDATE Tareas SET HoraInicio = ?, HoraFin = ? WHERE IDTarea = ?"),
                    {horaInicio, horaFin, id});
}

bool TareaStore::Borrar(qint32 id)
{
    return Escribir(QStringLiteral("DELETE FROM Tareas WHERE IDTarea = ?"), {id});
}

QList<TareaAgenda> TareaStore::ParaInforme(const FiltroInforme& filtro) const
{
    QList<TareaAgenda> tareas;
    // A Null text comes back as an empty QString, as Leer reads it.
    const auto texto = [](const db::Value& v) { return v.isNull() ? QString() : v.toString(); };
    // The filter's clause text goes straight after the table name and its values are bound in
    // their order.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDTarea, Nombre, Descripcion, Fecha, HoraInicio, HoraFin "
                                                       "FROM Tareas%1 ORDER BY Fecha, HoraInicio, Nombre, IDTarea")
                                            .arg(filtro.Donde()),
                                        filtro.Valores());
         !rs.isEOF(); rs.MoveNext())
        tareas.append({qint32(rs.value(0).toInt64()), texto(rs.value(1)), texto(rs.value(2)), texto(rs.value(3)),
                       texto(rs.value(4)), texto(rs.value(5))});
    return tareas;
}
