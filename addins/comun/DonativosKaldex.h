#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The donations of the older parish program ("sucu.dbf" bank branches,
// "reci.dbf" donors, "re_l.dbf" donations) brought into the parish database
// through the field mapping of docs/ImportacionKaldex.md, all in one
// transaction: a table that cannot be read or lacks a required field, or a
// failure while writing, leaves nothing of the module. Donors whose bank
// data are not correct keep their donations, paid in cash. A donor an
// earlier import brought into the institution (the same code with the same
// name, or the same N.I.F.) is left out with its donations, so running the
// import again adds only the donors it lacks; another person under a code
// known from an earlier folder comes in as a new donor. A donor whose N.I.F.
// a person of the census already has is that person: it gets the donor
// role and the donations, never a second row.
struct OpcionesDonativosKaldex {
    QString carpeta;
    qint32 idInstitucion = 0;
    // 0: "Nombre Apellido1 Apellido2"; 1: "Apellido1 Apellido2, Nombre".
    quint8 ordenNombres = 0;
};

struct ResultadoDonativosKaldex {
    bool importado = false;
    int sucursales = 0;
    int donantes = 0;
    int donativos = 0;
    // Donors an earlier import brought into the institution: neither they
    // nor their donations come in again.
    int donantesPrevios = 0;
    int donativosPrevios = 0;
    QDateTime fechaPrevia; // the latest of those imports
    // Donors the census already had by their N.I.F. (not brought by an
    // earlier import here): their donations came in, the person did not.
    int donantesEnCenso = 0;
    // Records of the tables left out (each told among the incidences).
    int noImportados = 0;
    QStringList incidencias;
};

// `progreso` (may be empty) hears the step (0 banks and branches, 1 donors
// and donations), the records read and the records of the table.
ResultadoDonativosKaldex ImportarDonativosKaldex(db::Connection& conLocal, const OpcionesDonativosKaldex& opciones,
                                                 const std::function<void(int, qint64, qint64)>& progreso = {});
