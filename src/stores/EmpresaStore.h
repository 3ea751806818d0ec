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
    // Closes the year: its result is regularized into 129, the next year's
    // company (year + 1, the chart copied, chained by `CodEmpresaAnterior`
    // and `CodEmpresaSiguiente`) is made, or the one a former close made is
    // used again, given what the chart gained in the reopened year
    // (CompletarPlan), it gets the opening entry of the closed year's
    // balances (AsientosCierre), and the year is marked closed. Its id, 0
    // when the year was already closed, its next year is closed or the
    // company is gone (nothing changed).
    qint64 CerrarEjercicio(qint64 empresa);
    // Reopens a closed year, removing the regularization and the opening
    // entry its close wrote (AsientosCierre); false (nothing changed) when
    // it was not closed, is gone, or its next year is closed (that year's
    // opening entry may not change). The next year's company stays, with
    // whatever else it holds.
    bool AbrirEjercicio(qint64 empresa);
    // The company's next year is closed: this one may be neither closed nor
    // reopened.
    bool SiguienteCerrado(qint64 empresa) const;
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
    // Debit and credit of the company's journal lines summed per account
    // code; without the regularization its close wrote (the profit and
    // loss, which shows what the year moved) when `sinRegularizacion`.
    QMap<QString, std::pair<double, double>> Movimientos(qint64 empresa, bool pesetas,
                                                         bool sinRegularizacion = false) const;
    // The groups of the chart by an account's first figure: 6 and 7
    // (expenses and income) make the year's result, 1 to 5 the balance sheet.
    static bool CuentaDeResultados(const QString& codigo);
    static bool CuentaDeBalance(const QString& codigo);
    // Debit minus credit of a code's sums, to the cent.
    static double SaldoDeudor(const std::pair<double, double>& suma);
    // The year's result in `movimientos`: credit minus debit of the codes
    // of groups 6 and 7, each to the cent (a profit is positive). What is
    // left of it to regularize when every entry is read; the year's whole
    // result when the close's regularization is left out. The balance
    // sheet, the profit and loss and the close all ask this.
    static double Resultado(const QMap<QString, std::pair<double, double>>& movimientos);
    // The code of the sub-account the year's result goes to: the company's
    // first sub-account of account 129, else the one the close makes under
    // the longest account of 129 of its chart (noughts to the length of its
    // sub-accounts, ending in 1: "1290001"); "" when its chart has no
    // account 129.
    QString CodigoSubcuentaResultado(qint64 empresa) const;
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
