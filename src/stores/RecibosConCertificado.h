#pragma once

#include <QStringList>

#include <stdexcept>

// A deletion stopped by receipts that issued donation certificates cover:
// nothing was deleted, and the caller's write rolls back. The certificate
// numbers as stored, in order, each once.
class RecibosConCertificado : public std::runtime_error {
public:
    explicit RecibosConCertificado(QStringList certificados)
        : std::runtime_error("receipts covered by issued certificates"), m_certificados(std::move(certificados))
    {
    }

    const QStringList& Certificados() const { return m_certificados; }

private:
    QStringList m_certificados;
};
