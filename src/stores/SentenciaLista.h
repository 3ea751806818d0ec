#pragma once

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace db {
class Connection;
}

// The statements of the record list's filter on a node's stored query: the
// query with the filter's conditions merged in, and the type of the field a
// column shows.
class SentenciaLista {
public:
    // The ADO type of the field a "Tabla.Campo" source names, probed with a
    // one-row query; 0 when the probe fails.
    static qint16 ObtenerTipoCampo(db::Connection& con, const QString& fuente);

    // The merge of `strCondiciones` ("AND ..." conditions) into the WHERE
    // clause of `strSQL`, textually, at the last SELECT, FROM, WHERE,
    // GROUP BY and ORDER BY. Line breaks of the statement become blanks and
    // the conditions lose their "AND" when the statement has no WHERE. The
    // two malformed inputs raise ErrorSentencia; a keyword found before the
    // one it should follow raises vb::VbError 5.
    static QString MezclarSentencia(QString& strSQL, QString& strCondiciones);

    class ErrorSentencia : public std::runtime_error {
    public:
        explicit ErrorSentencia(const QString& descripcion)
            : std::runtime_error(descripcion.toStdString()), m_descripcion(descripcion)
        {
        }
        const QString& descripcion() const { return m_descripcion; }

    private:
        QString m_descripcion;
    };

private:
    // The merge itself (MezclarSentencia keeps the last one).
    static QString Mezclar(QString& strSQL, QString& strCondiciones);
};
