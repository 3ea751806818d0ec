#include "stores/ObservadorCambios.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

ObservadorCambios::ObservadorCambios(Interesa interesa, std::function<void()> recargar, QObject* parent)
    : QObject(parent), m_interesa(std::move(interesa)), m_recargar(std::move(recargar))
{
}

ObservadorCambios::~ObservadorCambios() = default;

void ObservadorCambios::Observar(db::Connection& con)
{
    m_suscripciones.push_back(
        con.Changes().Subscribe([this, &con](const QStringList& tablas) { Avisado(con, tablas); }));
}

void ObservadorCambios::Avisado(const db::Connection& con, const QStringList& tablas)
{
    if (m_silencios > 0 || !m_interesa(con, tablas))
        return;
    m_pendiente = true;
    if (m_programado)
        return;
    m_programado = true;
    QMetaObject::invokeMethod(this, [this] { Recargar(); }, Qt::QueuedConnection);
}

void ObservadorCambios::Recargar()
{
    m_programado = false;
    if (!m_pendiente)
        return;
    m_pendiente = false;
    m_recargar();
}

bool ObservadorCambios::ConsultaNombra(const QString& consulta, const QStringList& tablas)
{
    for (const QString& tabla : tablas) {
        const QRegularExpression palabra(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(tabla)),
                                         QRegularExpression::CaseInsensitiveOption);
        if (palabra.match(consulta).hasMatch())
            return true;
    }
    return false;
}
