#pragma once

#include "core/NodoEmpresa.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

namespace db {
class Connection;
class Value;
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

// A company of the accounting database as its year rules read it; numbers
// 0 for Null.
struct EmpresaContable {
    qint64 id = 0;
    QString nombre;
    QString abreviatura;
    qint64 anio = 0;
    bool cerrado = false;
    qint64 anterior = 0;
    qint64 siguiente = 0;
    qint64 grupo = 0;
};

// A journal line as the accounting reports read it: its entry (id, number,
// date "yyyymmdd", concept), its account ("" when the account is gone), its
// own concept, and its debit and credit in the currency asked.
struct ApunteInforme {
    qint64 IDAsiento = 0;
    QString NumeroAsiento;
    QString Fecha;
    QString ConceptoAsiento;
    QString CodigoCuenta;
    QString DescripcionCuenta;
    QString Concepto;
    double Debe = 0;
    double Haber = 0;
};

// The companies of the accounting database (`Empresa`), each a fiscal year,
// with their charts, entries and year rules. Every change of more than one
// row is one write (a savepoint of the caller's transaction when there is
// one), so a failure leaves "Contabilidad.mdb" as it was.
class EmpresaStore {
public:
    explicit EmpresaStore(db::Connection& conContabilidad) : m_con(conContabilidad) {}

    bool Existe(qint32 idEmpresa) const;
    std::optional<QString> Nombre(qint32 idEmpresa) const;
    std::optional<EjercicioEmpresa> Ejercicio(qint32 idEmpresa) const;
    std::optional<FichaEmpresa> Ficha(qint32 idEmpresa) const;

    // The company of an entry, of a predefined entry; 0 when it is gone.
    qint64 EmpresaDeAsiento(qint64 idAsiento) const;
    qint64 EmpresaDeAsientoPredefinido(qint64 idAsientoPredefinido) const;
    // The number of an entry; nothing when it is gone.
    std::optional<QString> NumeroAsiento(qint64 idAsiento) const;
    // The number after the highest of the company's journal (1 for none).
    qint64 SiguienteNumeroAsiento(qint64 idEmpresa) const;

    // The company's row; false when there is none.
    bool Leer(qint64 id, EmpresaContable& empresa) const;
    // "ABREV - 2024": how messages name a fiscal year.
    static QString NombreEjercicio(const EmpresaContable& empresa);

    // The default chart (`Predet_Cuenta`, `Predet_Estructura`,
    // `Predet_Rel_Estructura_Cuenta`) copied into the company with new ids,
    // the links following their rows; and the natures, documents and
    // account kinds the structure refers to, when missing.
    void CopiarPlanPredeterminado(qint64 empresa);
    // The chart of one company copied into another with new ids (budgets
    // left at "0").
    void CopiarPlan(qint64 origen, qint64 destino);
    // What the chart of `origen` has that `destino`'s lacks (accounts by
    // code, headings by document and code, their links by both), added to
    // `destino`; what `destino` has is left as it is. The accounts added.
    int CompletarPlan(qint64 origen, qint64 destino);
    // Everything that hangs from the company (entries and their lines,
    // predefined entries, accounts, headings and their links); the fiscal
    // years before and after it no longer name it.
    void EliminarDependientes(qint64 empresa);
    // Closes the year: the next year's company (year + 1, the chart copied,
    // chained by `CodEmpresaAnterior` and `CodEmpresaSiguiente`) is made, or
    // the one a former close made is used again, given what the chart
    // gained in the reopened year (CompletarPlan), and the year is marked
    // closed. Its id, 0 when the year was already closed or the company is
    // gone (nothing changed).
    qint64 CerrarEjercicio(qint64 empresa);
    // Reopens a closed year; false when it was not closed or is gone. The
    // next year's company stays, with whatever it holds.
    bool AbrirEjercicio(qint64 empresa);
    // The second currency of every entry line and sub-account budget of the
    // company worked out again from the working one by `convertir` (amount,
    // to euros). False (nothing changed) when the year is closed or the
    // company gone.
    bool RecalcularTotales(qint64 empresa, bool trabajarConPesetas,
                           const std::function<double(double, bool)>& convertir);
    // The company's entries numbered 1, 2, … by date, then by their former
    // number (entries of one day keep their order). The number of entries,
    // or -1 (nothing changed) when the year is closed or the company gone.
    qint64 RenumerarAsientos(qint64 empresa);
    // The company's journal lines of sub-account `origen` moved to
    // sub-account `destino`. The number of lines moved, or -1 (nothing
    // changed) when the year is closed, the company gone or either
    // sub-account not the company's.
    qint64 MoverApuntes(qint64 empresa, qint64 origen, qint64 destino);
    // An amount column as the reports read it: 0 for Null or blank.
    static double Importe(const db::Value& valor);
    // The company's journal lines by entry (number, date, entry, line),
    // lines whose account is gone too; and its lines on its accounts by
    // account code, then date, number and line. Amounts in pesetas or euros.
    QList<ApunteInforme> Diario(qint64 empresa, bool pesetas) const;
    QList<ApunteInforme> Mayor(qint64 empresa, bool pesetas) const;
    // Debit and credit of the company's journal lines summed per account code.
    QMap<QString, std::pair<double, double>> Movimientos(qint64 empresa, bool pesetas) const;
    // A budget as the text it is stored as: "0" for none, a Spanish number
    // otherwise ("1250", "7,51").
    static QString TextoPresupuesto(double importe);

    // The pick list of the companies' groups (id, name, by name).
    static QString ConsultaGrupos();

    // What the locking service runs to learn that the company still exists
    // when it locks its row.
    static QString ConsultaExiste(qint32 idEmpresa);

private:
    db::Connection& m_con;
};
