/*
 * Keeps a screen current by turning change announcements from the observed connections into one
 * deferred reload. Avisado marks a reload due, Programar queues at most one Recargar on the event
 * loop, and PonerAlDia runs the screen's callback only when no observed connection has a
 * transaction open. Terminada looks again at a due reload whenever a transaction ends. A hook
 * registered with the UI layer lets it force PonerAlDia early.
 */
#include "stores/ObservadorCambios.h"

#include "platform/db/Connection.h"
#include "platform/ui/PuestaAlDia.h"

#include <QRegularExpression>

#include <algorithm>

// The hook captures this, so the destructor must remove it before the object goes.
ObservadorCambios::ObservadorCambios(Interesa interesa, std::function<void()> recargar, QObject* parent)
    : QObject(parent), m_interesa(std::move(interesa)), m_recargar(std::move(recargar)),
      m_puestaAlDia(ui::RegistrarPuestaAlDia([this] { PonerAlDia(); }))
{
}

ObservadorCambios::~ObservadorCambios() { ui::QuitarPuestaAlDia(m_puestaAlDia); }

void ObservadorCambios::Observar(db::Connection& con)
{
    // The subscription is kept because EnTransaccion asks each one. The lambda holds con by
    // reference, so the connection must outlive this observer.
    m_suscripciones.push_back(
        con.Changes().Subscribe([this, &con](const QStringList& tablas) { Avisado(con, tablas); },
                                [this](bool confirmada) { Terminada(confirmada); }));
}

void ObservadorCambios::Hecho()
{
    m_pendiente = false;
    // Remembered so that a later rollback makes the reload due again.
    if (EnTransaccion())
        m_leidoEnTransaccion = true;
}

void ObservadorCambios::Avisado(const db::Connection& con, const QStringList& tablas)
{
    // A silenced or unwanted announcement is dropped, not deferred: nothing will reload for it
    // later.
    if (m_silencios > 0 || !m_interesa(con, tablas))
        return;
    m_pendiente = true;
    Programar();
}

// A call put off by an open transaction is due now. A rollback leaves due
// what earlier commits announced (those rows stand) and, when the screen
// read inside the transaction, a reload of what the database holds now.
void ObservadorCambios::Terminada(bool confirmada)
{
    if (m_leidoEnTransaccion && !confirmada)
        m_pendiente = true;
    if (!EnTransaccion())
        m_leidoEnTransaccion = false;
    if (m_pendiente)
        Programar();
}

void ObservadorCambios::Programar()
{
    // Several announcements before the next turn of the event loop give one queued call. For
    // example, three Avisado calls in one command lead to one Recargar.
    if (m_programado)
        return;
    m_programado = true;
    QMetaObject::invokeMethod(this, [this] { Recargar(); }, Qt::QueuedConnection);
}

void ObservadorCambios::Recargar()
{
    // Cleared first so that a call held back by a transaction can be queued again by Terminada.
    m_programado = false;
    PonerAlDia();
}

void ObservadorCambios::PonerAlDia()
{
    // Inside a transaction m_pendiente stays true, and Terminada programs the call when the
    // transaction ends.
    if (!m_pendiente || EnTransaccion())
        return;
    // Cleared before the callback, so an announcement raised during the reload makes it due again
    // rather than being lost.
    m_pendiente = false;
    m_recargar();
}

bool ObservadorCambios::EnTransaccion() const
{
    return std::any_of(m_suscripciones.begin(), m_suscripciones.end(),
                       [](const db::ChangeNotifier::Subscription& s) { return s.InTransaction(); });
}

bool ObservadorCambios::ConsultaNombra(const QString& consulta, const QStringList& tablas)
{
    for (const QString& tabla : tablas) {
        // Escaped so the table name matches literally. Because "_" is a word character, "Padron"
        // matches "Padron.Nombre" but not "Padron_Actividad".
        const QRegularExpression palabra(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(tabla)),
                                         QRegularExpression::CaseInsensitiveOption);
        if (palabra.match(consulta).hasMatch())
            return true;
    }
    return false;
}
