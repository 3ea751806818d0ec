#pragma once

#include "platform/db/Recordset.h"
#include "stores/TareaAgenda.h"

#include <QList>
#include <QString>

// The rows of a query on `Tareas`, already read when the cursor is made,
// handed out one at a time: a month of tasks never becomes a second list
// before it becomes the month list's lines. The first column is IDTarea,
// the others are the fields `campos` of TareaAgenda, in order. The rows are
// the connection's block of values (`QueryRows`), with no recordset in
// between: a day's texts share a few buffers instead of one allocation each,
// and a row's texts are lent, not copied.
class CursorTareas {
public:
    CursorTareas(db::RowBlock filas, QList<QString TareaAgenda::*> campos);

    int Cuenta() const { return m_filas.RecordCount(); }
    // Moves to the next row (the first at the first call); false after the
    // last.
    bool Siguiente();
    // The row's IDTarea, and the column that holds `campo` ("" for Null),
    // valid while the cursor lives.
    qint32 IDTarea() const;
    const QString& Texto(QString TareaAgenda::*campo) const;
    // Siguiente, then the fields of `tarea` filled from the row.
    bool Siguiente(TareaAgenda& tarea);

private:
    db::RowBlock m_filas;
    QList<QString TareaAgenda::*> m_campos;
    int m_fila = -1;
    // Each column's value that is no text, as text (see Texto).
    mutable QList<QString> m_convertidos;
};
