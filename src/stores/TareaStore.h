#pragma once

#include "stores/CursorTareas.h"
#include "stores/FiltroInforme.h"
#include "stores/TareaAgenda.h"

#include <QDate>
#include <QList>
#include <optional>

namespace db {
class Connection;
}

// The agenda's tasks (`Tareas`). Tasks are found by their row id and every
// value is bound, so no title or date is ever part of the SQL text. Every
// write announces "Tareas". Failures of the database raise vb::VbError.
class TareaStore {
public:
    static inline const QString kTabla = QStringLiteral("Tareas");

    explicit TareaStore(db::Connection& conLocal);

    // The tasks of a day (IDTarea, Nombre, HoraInicio, HoraFin), by start
    // time and then by id, so a day always loads in the same order.
    CursorTareas DelDia(const QDate& dia) const;
    // The tasks of a month (IDTarea, Nombre, Fecha, HoraInicio), by date,
    // start and title: the order of the month list when the times are well
    // formed.
    CursorTareas DelMes(int anio, int mes) const;
    // The whole row; nothing when there is no row with that id.
    std::optional<TareaAgenda> Leer(qint32 id) const;
    // The tasks a report lists, those the filter keeps (its conditions on
    // `Tareas`), by date, start, title and id; Nulls read as "".
    QList<TareaAgenda> ParaInforme(const FiltroInforme& filtro) const;

    // A new row with an empty title and description; its id.
    qint32 InsertarProvisional(const QDate& dia, const QString& horaInicio, const QString& horaFin);
    // Another task of that day (any row but `excepto`) has the title, as the
    // database compares texts.
    bool ExisteTitulo(const QString& nombre, const QString& fecha, qint32 excepto) const;
    // How saving a task's title and description ended.
    enum class Guardado { Hecho, NoExiste, CambiadaPorOtro };
    // Writes the title and description of the row `leida` was read from,
    // unless another workstation has removed the row or changed its title or
    // description since: then nothing is written nor announced, and the
    // answer says which. The comparison and the write are one transaction.
    Guardado ActualizarTexto(const TareaAgenda& leida, const QString& nombre, const QString& descripcion);
    // False when there is no row with that id (nothing is announced then).
    bool ActualizarHoras(qint32 id, const QString& horaInicio, const QString& horaFin);
    bool Borrar(qint32 id);

private:
    // One statement on the table; whether it changed a row.
    bool Escribir(const QString& sql, const QList<db::Value>& valores);

    db::Connection& m_con;
};
