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

// The messages of the parish office (`Mensaje`) and their types
// (`TipoMensaje`); the record dialogs write the messages themselves.
class MensajeStore {
public:
    static inline const QString kTabla = QStringLiteral("Mensaje");

    explicit MensajeStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The id of the type of the office's own notes ("Nota"), made when the
    // table lacks it (inside the caller's write, when there is one).
    qint64 TipoNota();
    // The folder node a message is in; nothing when it is gone.
    std::optional<QString> Bandeja(qint64 idMensaje) const;
    // Nothing when the message, or its type, has no row (the list shows
    // only messages of a type).
    std::optional<InfoMensaje> Info(qint64 idMensaje) const;

private:
    db::Connection& m_con;
};
