#pragma once

#include "stores/FilasClave.h"

namespace db {
class Connection;
}

// The provinces (`Provincia`) and their towns (`Municipio`), and what refers
// to a town: the addresses of institutions and persons. The rows of a list
// are (id, text shown), in the order the list offers them.
class MunicipioStore {
public:
    using Filas = FilasClave;

    explicit MunicipioStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every province, by name.
    Filas Provincias() const;
    // The towns of one province, by name.
    Filas MunicipiosDeProvincia(qint32 idProvincia) const;
    // Every town, by name, each shown with its province in brackets ("Soria
    // (Soria)"); a town without province by its name alone.
    Filas MunicipiosConProvincia() const;

    // How many towns the province has.
    qint64 CuantosMunicipios(qint32 idProvincia) const;
    // How many institutions and how many persons have the town in their
    // address.
    qint64 CuantasInstituciones(qint32 idMunicipio) const;
    qint64 CuantasPersonas(qint32 idMunicipio) const;

private:
    db::Connection& m_con;
};
