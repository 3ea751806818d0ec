#pragma once

#include "core/NodoEmpresa.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// Where a company's accounting year stands: the companies of the year
// before and after (0: none, also when the row holds Null) and whether the
// year is closed.
struct EjercicioEmpresa {
    qint32 CodEmpresaAnterior = 0;
    qint32 CodEmpresaSiguiente = 0;
    bool EjercicioCerrado = false;
};

// What names a company on the navigation tree: its abbreviation and year,
// and whether the year is closed.

// The companies of the accounting database (`Empresa`), read only: the
// accounting add-in writes them.
class EmpresaStore {
public:
    explicit EmpresaStore(db::Connection& conContabilidad) : m_con(conContabilidad) {}

    bool Existe(qint32 idEmpresa) const;
    std::optional<QString> Nombre(qint32 idEmpresa) const;
    std::optional<EjercicioEmpresa> Ejercicio(qint32 idEmpresa) const;
    std::optional<FichaEmpresa> Ficha(qint32 idEmpresa) const;

    // What the locking service runs to learn that the company still exists
    // when it locks its row.
    static QString ConsultaExiste(qint32 idEmpresa);

private:
    db::Connection& m_con;
};
