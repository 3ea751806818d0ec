#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// What the record list's detail pane shows of a message: sender, addressee
// and text.
struct InfoMensaje {
    QString Remitente;
    QString Destinatario;
    QString Descripcion;
};

// The messages of the in and out trays (`Mensaje`) and their types
// (`TipoMensaje`).
class MensajeStore {
public:
    static inline const QString kTabla = QStringLiteral("Mensaje");

    explicit MensajeStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Nothing when the message, or its type, has no row (the list shows
    // only messages of a type).
    std::optional<InfoMensaje> Info(qint64 idMensaje) const;

private:
    db::Connection& m_con;
};
