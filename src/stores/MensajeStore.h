#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// The messages of the parish office (`Mensaje`) and their types
// (`TipoMensaje`); the record dialogs write the messages themselves.
class MensajeStore {
public:
    explicit MensajeStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The id of the type of the office's own notes ("Nota"), made when the
    // table lacks it (inside the caller's write, when there is one).
    qint64 TipoNota();
    // The folder node a message is in; nothing when it is gone.
    std::optional<QString> Bandeja(qint64 idMensaje) const;

private:
    db::Connection& m_con;
};
