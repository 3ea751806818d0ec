#pragma once

#include <QString>

#include <stdexcept>

// A change to a row that the data's own rules refuse (what an issued
// donation certificate states, CertificadoEmitido): nothing was written and
// the caller's write rolls back. The message for the user, and the column
// whose new value was refused, as its table names it.
class CambioRechazado : public std::runtime_error {
public:
    CambioRechazado(QString texto, QString columna)
        : std::runtime_error(texto.toStdString()), m_texto(std::move(texto)), m_columna(std::move(columna))
    {
    }

    const QString& Texto() const { return m_texto; }
    const QString& Columna() const { return m_columna; }

private:
    QString m_texto;
    QString m_columna;
};
