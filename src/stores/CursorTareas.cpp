#include "stores/CursorTareas.h"

CursorTareas::CursorTareas(db::RowBlock filas, QList<QString TareaAgenda::*> campos)
    : m_filas(std::move(filas)), m_campos(std::move(campos)), m_convertidos(m_campos.size())
{
}

bool CursorTareas::Siguiente()
{
    if (m_fila < m_filas.RecordCount())
        ++m_fila;
    return m_fila < m_filas.RecordCount();
}

qint32 CursorTareas::IDTarea() const
{
    return qint32(m_filas(0, m_fila).toInt64());
}

const QString& CursorTareas::Texto(QString TareaAgenda::*campo) const
{
    const auto columna = m_campos.indexOf(campo);
    const db::Value& valor = m_filas(int(columna) + 1, m_fila);
    if (const QString* texto = valor.text())
        return *texto;
    // Null is "", any other value its text, kept per column.
    QString& convertido = m_convertidos[columna];
    convertido = valor.toString();
    return convertido;
}

bool CursorTareas::Siguiente(TareaAgenda& tarea)
{
    if (!Siguiente())
        return false;
    tarea.IDTarea = IDTarea();
    for (QString TareaAgenda::*campo : m_campos)
        tarea.*campo = Texto(campo);
    return true;
}
