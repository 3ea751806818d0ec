#pragma once

#include "stores/FiltroInforme.h"
#include "stores/PersonaInforme.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>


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

// A collaborator's place in a group, as the collaborators' report lists
// it; texts "" for Null.
struct ColaboradorInforme {
    QString Institucion;
    QString Actividad;
    QString Grupo;
    QString Cargo;
    PersonaInforme Persona;
};

// A donor with the institution they are registered in, as the donor
// lists and labels print them.
struct DonanteLista {
    PersonaInforme Donante;
    QString Institucion;
};

// A donor as an import writes it.
struct DonanteNuevo {
    QString Nombre;
    QString PrimerApellido;
    QString SegundoApellido;
    QString Direccion;
    QString CP;
    QString NIF;
    // The name as the source wrote it in one text ("" when only its parts
    // are known): a company's name, kept whole.
    QString NombreCompleto;
};

// A person of the census found by its N.I.F.; "" for Null.
struct PersonaConNif {
    qint64 IDPadron = 0;
    QString Nombre;
    QString PrimerApellido;
    QString SegundoApellido;
    QString NIF; // as stored
};

// A person who holds an office in one of an institution's activities; ""
// for Null.
struct CargoActividad {
    QString Nombre;
    QString PrimerApellido;
    QString SegundoApellido;
    QString Cargo;
};

// The census of persons (`Padron`) with their roles (`Padron_TipoPersona`:
// 1 donor, 2 census member, 3 collaborator).
class PadronStore {
public:
    static inline const QString kTabla = QStringLiteral("Padron");
    static inline const QString kTablaRoles = QStringLiteral("Padron_TipoPersona");
    static constexpr int kDonante = 1;
    static constexpr int kEmpadronado = 2;
    static constexpr int kColaborador = 3;

    explicit PadronStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The donors, by their surnames.
    QList<PersonaLista> Donantes() const;
    // The donors the filter keeps (conditions on `Padron`, its town
    // `Municipio`, province `Provincia` and the institution it is
    // registered in `Institucion`), by surnames and name, each handed to
    // `cadaUno` as it is read, none kept: a list of every donor fills its
    // work table as it reads them.
    void DonantesInforme(const FiltroInforme& filtro, const std::function<void(const DonanteLista&)>& cadaUno) const;
    // Keeps, of the donors, those of institution `institucion` (registered
    // there or giving to it); all for 0.
    static void DonantesDeInstitucion(FiltroInforme& filtro, qint64 institucion);
    // Adds a donor of no town nor institution (inside the caller's write,
    // when there is one); its id. A donor whose N.I.F. is a valid C.I.F. is
    // a legal person named by its whole name, without surnames (a name
    // longer than its column goes on in them, as `nombre_persona::
    // DividirEntidad` splits it); anybody else a natural person. A part
    // longer than its column is cut: nobody is left out for a name.
    qint64 AnadirDonante(const DonanteNuevo& donante);
    // The name and kind AnadirDonante gives a donor.
    static DonanteNuevo ComoSeAnade(const DonanteNuevo& donante, int& tipoPersona);
    // Every person with a N.I.F., by the N.I.F. as identidad_persona::Nif
    // compares it: the one with the lowest id when several share it.
    QHash<QString, PersonaConNif> PorNif() const;
    // Another person than `excepto` whose document compares as this one
    // (as identidad_persona::Nif compares it), the one with the lowest id;
    // nothing for a document that is blank or nobody else's.
    std::optional<PersonaLista> OtraConDocumento(const QString& documento, qint64 excepto) const;

    // Every place of a collaborator in a group that the filter keeps (its
    // conditions on the joined tables), by activity and group
    // (`porActividad`) or group and activity, then by person.
    QList<ColaboradorInforme> Colaboradores(bool porActividad, const FiltroInforme& filtro) const;

    // The holders of an office in the institution's activities, each person
    // with each office once, by office, then surnames and name.
    QList<CargoActividad> CargosEnActividades(qint64 idInstitucion) const;

    bool TieneRol(qint64 idPadron, int rol) const;
    // Gives the person the role unless they hold it (inside the caller's
    // write, when there is one).
    void AnadirRol(qint64 idPadron, int rol);
    // Removes the role with the data that belong to it (a donor's donations
    // with their receipts and accounts no one else uses, the census details,
    // the group memberships), and the person when no role is left; all in
    // one write. False, changing nothing, when the person no longer holds
    // the role; RecibosConCertificado, changing nothing, when issued donation
    // certificates cover receipts of the donor's donations.
    bool QuitarRol(qint64 idPadron, int rol);

    // The pick list of persons who do not hold `rol` (id, "Apellidos,
    // Nombre  (DNI)"), for the choice dialog that runs it.
    static QString ConsultaSinRol(int rol);
    // The tax kinds of a person (`TipoPersonaModelo182`), in their order;
    // the groups ("Actividad - Grupo") and the posts a collaborator may hold.
    static QString ConsultaTiposPersona();
    static QString ConsultaGrupos();
    static QString ConsultaCargos();
    // The activities of the groups (id, name), by name.
    static QString ConsultaActividades();

private:
    db::Connection& m_con;
};
