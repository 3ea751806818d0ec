#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// A person as the pick lists show them; Null names read as "".
struct PersonaLista {
    qint32 IDPadron = 0;
    QString Nombre;
    QString PrimerApellido;
    QString SegundoApellido;
    // A legal person or entity, named by `Nombre` alone (NombrePersona.h).
    bool Entidad = false;
};

// The census of persons (`Padron`) with their roles (`Padron_TipoPersona`:
// 1 donor, 2 census member, 3 collaborator).
class PadronStore {
public:
    static inline const QString kTabla = QStringLiteral("Padron");
    static constexpr int kDonante = 1;

    explicit PadronStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The donors, by their surnames.
    QList<PersonaLista> Donantes() const;

private:
    db::Connection& m_con;
};
