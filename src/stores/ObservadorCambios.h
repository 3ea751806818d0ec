#pragma once

#include "platform/db/ChangeNotifier.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

// How a screen that shows data stays current with what the stores change:
// it observes the connections it reads, tells which announced tables
// concern it, and is called back once, at the next turn of the event loop,
// after one or more such changes. The call waits while any observed
// connection has a transaction open: a long command that turns the event
// loop in the middle of its transaction (a progress bar) would otherwise
// have the screen show rows that may still be rolled back. A reload the
// screen did meanwhile for its own reasons (Hecho) makes the call
// unnecessary, unless it read inside a transaction that then rolled back;
// a change the screen makes while it keeps itself current (Silencio) is
// not heard. A call due is made at once, instead, when a message box is
// about to be shown outside a transaction: a command that tells the user
// what it changed tells it over the screen as it now stands.
//
// Dies with its parent; a call still due then does not happen.
class ObservadorCambios : public QObject {
public:
    using Interesa = std::function<bool(const db::Connection& con, const QStringList& tablas)>;

    ObservadorCambios(Interesa interesa, std::function<void()> recargar, QObject* parent = nullptr);
    ~ObservadorCambios() override;

    void Observar(db::Connection& con);

    // The screen shows the current data: a call due is dropped.
    void Hecho();
    bool Pendiente() const { return m_pendiente; }

    // While one lives, announcements are not heard: the screen shows its own
    // change itself.
    class Silencio {
    public:
        explicit Silencio(ObservadorCambios& observador) : m_observador(observador) { ++m_observador.m_silencios; }
        ~Silencio() { --m_observador.m_silencios; }
        Silencio(const Silencio&) = delete;
        Silencio& operator=(const Silencio&) = delete;

    private:
        ObservadorCambios& m_observador;
    };

    // Whether a query (Jet SQL) names one of the tables, as a whole word and
    // without regard to case: what a list of that query must read again.
    static bool ConsultaNombra(const QString& consulta, const QStringList& tablas);

private:
    void Avisado(const db::Connection& con, const QStringList& tablas);
    void Terminada(bool confirmada);
    void Programar();
    void Recargar();
    void PonerAlDia();
    bool EnTransaccion() const;

    Interesa m_interesa;
    std::function<void()> m_recargar;
    std::vector<db::ChangeNotifier::Subscription> m_suscripciones;
    int m_silencios = 0;
    bool m_pendiente = false;
    bool m_programado = false;
    int m_puestaAlDia = 0;
    // The screen read while a transaction was open: a rollback makes what
    // it shows untrue.
    bool m_leidoEnTransaccion = false;
};
