/*
 * Builds each accounting report of a company as an in-memory Informe of lines: titles, amount
 * lines with up to three optional columns and an optional date, and totals. It then writes those
 * lines into a fresh temporary print database and prints them through one template, passing title,
 * company, column captions and a currency flag as formulas. Each public Imprimir method calls
 * Generar with a title, captions and a filling function; Generar resolves the company, runs the
 * filler and hands the result to Imprimir. The balance-sheet and profit-and-loss fillers share
 * Movimientos, the per-sub-account debit and credit sums keyed by code, and roll balances up the
 * heading tree.
 */
#include "NvContabilidadInf/InformesContabilidadSustituto.h"

#include "comun/AvisoNoDisponible.h"
#include "comun/EmpresasContabilidad.h"
#include "comun/ModuloDeUnaClase.h"
#include "core/cConfigContabilidad.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Format.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/VbError.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/CuentaStore.h"
#include "stores/EmpresaStore.h"
#include "stores/InformeContabilidadStore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace addins {

namespace {

// Literals in this file are UTF-8, so accented titles such as "Epígrafes" are decoded from UTF-8
// rather than Latin-1.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Every warning in this file uses the same OK-only exclamation box.
void Mensaje(const QString& texto)
{
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
}

// The title and column captions become report formulas, and the lines become rows of the work
// table. Captions left unset stay empty and print as a blank header.
struct Informe {
    QString titulo;
    QString columnas[3];
    std::vector<LineaInformeContabilidad> lineas;

    // A heading line: the first field marks it as a title, and it has no code, date or amounts.
    void Titulo(const QString& texto) { lineas.push_back({true, {}, texto, {}, {}}); }
    // Amounts not given stay empty and print blank, not as zero. Giving any date makes ConFechas
    // turn on the date column for the whole report.
    void Anadir(const QString& codigo, const QString& descripcion, std::optional<double> a = {},
                std::optional<double> b = {}, std::optional<double> c = {}, const QString& fecha = {})
    {
        lineas.push_back({false, codigo, descripcion, fecha, {a, b, c}});
    }
    // The sums of the columns given, over every amount line, to the cent.
    void Totales(std::initializer_list<int> columnas)
    {
        // The total line starts with every amount empty, so columns not listed stay blank.
        LineaInformeContabilidad total{false, {}, QStringLiteral("Total"), {}, {}};
        total.total = true;
        for (const int columna : columnas) {
            double suma = 0;
            for (const LineaInformeContabilidad& l : lineas) {
                // Titles, earlier totals and blank cells are skipped, so a second Totales call
                // does not count the first total again.
                if (!l.titulo && !l.total && l.importe[columna])
                    suma += *l.importe[columna];
            }
            // Example: 0.1 + 0.2 sums to 0.30000000000000004; times 100 and rounded gives 30, and
            // dividing by 100 gives 0.3.
            total.importe[columna] = std::round(suma * 100) / 100 + 0.0; // no "-0,00"
        }
        lineas.push_back(total);
    }
};

// A journal line's debit or credit: the side it does not use (0) prints blank.
std::optional<double> Lado(double importe)
{
    return importe != 0 ? std::optional<double>(importe) : std::nullopt;
}

using Movimientos = QMap<QString, std::pair<double, double>>;

// Debit minus credit of every sub-account whose code begins with `codigo`.
double Saldo(const Movimientos& movimientos, const QString& codigo)
{
    // QMap keys are sorted, so codes sharing a prefix are contiguous. The loop starts at the first
    // key not below the prefix and stops at the first that no longer starts with it. For example,
    // "57" sums "570000" and "572001", then stops at "600000". An empty prefix sums every
    // sub-account.
    double saldo = 0;
    for (auto it = movimientos.lowerBound(codigo); it != movimientos.cend() && it.key().startsWith(codigo); ++it)
        saldo += it.value().first - it.value().second;
    return saldo;
}

// Balance is passed 1 by the situation reports and 2 by the profit-and-loss reports. Only 1 takes
// the balance-sheet path here.
constexpr int kBalance = 1;

// What a document sums. The balance sheet: every entry, with the year's
// result not yet regularized standing on the result sub-account (129),
// where the close will put it, so both sides agree during the year and
// after it. The profit and loss: what the year moved, without the close's
// regularization.
Movimientos MovimientosDocumento(db::Connection& con, qint64 empresa, int documento, bool pesetas)
{
    EmpresaStore empresas(con);
    if (documento != kBalance)
        return empresas.Movimientos(empresa, pesetas, true);
    Movimientos movimientos = empresas.Movimientos(empresa, pesetas);
    const double resultado = EmpresaStore::Resultado(movimientos);
    // A positive result (profit) is added to the credit side and a negative one to the debit side.
    // For example, 1500 adds 1500 to credit, and −200 adds 200 to debit. When the company has no
    // result sub-account code, "129" is used.
    if (resultado != 0) {
        const QString codigo = empresas.CodigoSubcuentaResultado(empresa);
        auto& suma = movimientos[codigo.isEmpty() ? QStringLiteral("129") : codigo];
        (resultado > 0 ? suma.second : suma.first) += std::abs(resultado);
    }
    return movimientos;
}

// The amount of each heading of a document by its code: its accounts'
// balances (credit natures as credit minus debit), then its sub-headings',
// then the formulas ("AB+AD") of the total headings.
QHash<QString, double> ImportesEpigrafes(db::Connection& con, qint64 empresa, int documento,
                                         const Movimientos& movimientos)
{
    // One heading, holding its amount as it accumulates from accounts and then from sub-headings.
    struct Epigrafe {
        QString codigo;
        qint64 naturaleza;
        QString formula;
        double importe = 0;
    };
    std::vector<Epigrafe> epigrafes;
    QHash<QString, std::size_t> porCodigo;
    QHash<qint64, std::size_t> porId;
    CuentaStore cuentas(con);
    // The lookups store indexes into the vector rather than pointers, so growth of the vector
    // while filling does not invalidate them. A repeated code or id keeps the last index inserted.
    for (const EpigrafeInforme& e : cuentas.EpigrafesDocumento(empresa, documento, false)) {
        porId.insert(e.IDEstructura, epigrafes.size());
        porCodigo.insert(e.Codigo, epigrafes.size());
        epigrafes.push_back({e.Codigo, e.Naturaleza, e.Formula});
    }
    for (const auto& [idEstructura, codigo] : cuentas.CuentasDeDocumento(empresa, documento)) {
        Epigrafe& e = epigrafes[porId.value(idEstructura)];
        const double saldo = Saldo(movimientos, codigo);
        // For example, a balance of −300 (credit exceeds debit by 300) on a heading of nature 2
        // becomes +300.
        e.importe += (e.naturaleza == 2 || e.naturaleza == 4) ? -saldo : saldo;
    }
    // Deepest first, each heading adds itself to the heading its code lies under.
    for (auto it = epigrafes.rbegin(); it != epigrafes.rend(); ++it) {
        if (!it->formula.isEmpty())
            continue;
        // The code is trimmed one character at a time, so the nearest existing heading is found:
        // "AB1" tries "AB", then "A". The amount goes only to that heading, which carries it
        // further up on its own turn. This requires each parent to come before its children in the
        // list. Formula headings pass nothing up.
        for (qsizetype n = it->codigo.size() - 1; n > 0; --n) {
            const auto padre = porCodigo.constFind(it->codigo.left(n));
            if (padre != porCodigo.cend()) {
                epigrafes[*padre].importe += it->importe;
                break;
            }
        }
    }
    // To the cent, as printed: both sides of the balance sheet compare equal.
    const auto centimos = [](double importe) { return std::round(importe * 100) / 100 + 0.0; };
    QHash<QString, double> importes;
    for (const Epigrafe& e : epigrafes)
        importes.insert(e.codigo, centimos(e.importe));
    // Formulas are evaluated in list order against the amounts stored so far. A formula that names
    // another formula heading sees that heading's total only if it came earlier. Unknown parts
    // count as 0. For example, with AB = 100.25 and AD = −20, "AB+AD" gives 80.25.
    for (Epigrafe& e : epigrafes) {
        if (e.formula.isEmpty())
            continue;
        double total = 0;
        for (const QString& parte : e.formula.split(QLatin1Char('+'), Qt::SkipEmptyParts))
            total += importes.value(parte.trimmed());
        importes.insert(e.codigo, centimos(total));
    }
    return importes;
}

// The sub-accounts with entries of the groups a document's headings take
// (the first figure of their accounts' codes) that lie under none of those
// accounts: their amounts are in no heading.
std::vector<std::tuple<QString, QString, double>> FueraDeEpigrafes(db::Connection& con, qint64 empresa, int documento,
                                                                   const Movimientos& movimientos)
{
    CuentaStore cuentas(con);
    QStringList asignadas;
    QSet<QChar> grupos;
    for (const auto& cuenta : cuentas.CuentasDeDocumento(empresa, documento)) {
        // Empty account codes are skipped, so taking the first character is always valid.
        if (cuenta.second.isEmpty())
            continue;
        asignadas << cuenta.second;
        grupos.insert(cuenta.second.at(0));
    }
    std::vector<std::tuple<QString, QString, double>> fuera;
    for (const auto& [id, codigo, descripcion] : cuentas.Subcuentas(empresa)) {
        // A sub-account is listed only if it has movements, lies in a group the document uses, and
        // falls under none of the document's account prefixes.
        if (codigo.isEmpty() || !grupos.contains(codigo.at(0)) || !movimientos.contains(codigo))
            continue;
        if (std::any_of(asignadas.cbegin(), asignadas.cend(), [&](const QString& a) { return codigo.startsWith(a); }))
            continue;
        const auto suma = movimientos.value(codigo);
        // Always debit minus credit, whatever the nature of the heading the sub-account would
        // belong to.
        fuera.emplace_back(codigo, descripcion, suma.first - suma.second);
    }
    return fuera;
}

void Balance(Informe& informe, db::Connection& con, qint64 empresa, int documento, bool pesetas, qint64 anterior)
{
    const Movimientos movimientos = MovimientosDocumento(con, empresa, documento, pesetas);
    // An anterior of 0 means there is no previous year. The previous company's amounts are then
    // worked out with its own headings and movements.
    const Movimientos movimientosPrevios =
        anterior != 0 ? MovimientosDocumento(con, anterior, documento, pesetas) : Movimientos();
    const QHash<QString, double> importes = ImportesEpigrafes(con, empresa, documento, movimientos);
    const QHash<QString, double> previos =
        anterior != 0 ? ImportesEpigrafes(con, anterior, documento, movimientosPrevios) : QHash<QString, double>();
    // Keeps the second column blank in the non-comparative reports.
    const auto previo = [anterior](std::optional<double> importe) {
        return anterior != 0 ? importe : std::nullopt;
    };
    for (const EpigrafeInforme& e : CuentaStore(con).EpigrafesDocumento(empresa, documento, true)) {
        // A heading missing from the amounts prints as 0. A heading the previous year lacks prints
        // blank in the second column.
        informe.Anadir(e.Codigo, e.Descripcion, importes.value(e.Codigo),
                       previo(previos.contains(e.Codigo) ? std::optional<double>(previos.value(e.Codigo)) : std::nullopt));
    }
    // Never left out unsaid: what no heading takes is listed apart.
    const auto fuera = FueraDeEpigrafes(con, empresa, documento, movimientos);
    // These sub-accounts carry their balance in the first column only, under a title line of their
    // own.
    if (!fuera.empty()) {
        informe.Titulo(QStringLiteral("Subcuentas que no están en ningún epígrafe (saldo Debe − Haber, no sumado "
                                      "arriba): asigne su cuenta a un epígrafe"));
        for (const auto& [codigo, descripcion, saldo] : fuera)
            informe.Anadir(codigo, descripcion, saldo);
    }
    // Only the profit and loss gets the result line. The balance sheet already carries the result
    // on the result sub-account.
    if (documento == kBalance)
        return;
    // What the profit and loss is for: the year's result, every expense
    // and income account in it, as the balance sheet carries it.
    LineaInformeContabilidad resultado{false, {}, QStringLiteral("Resultado del ejercicio (beneficio; pérdida si es negativo)"),
                                       {}, {EmpresaStore::Resultado(movimientos),
                                            previo(EmpresaStore::Resultado(movimientosPrevios)), std::nullopt}};
    resultado.total = true;
    informe.lineas.push_back(resultado);
}

// The journal and the ledger date their lines; the other reports get no
// date column.
bool ConFechas(const Informe& informe)
{
    return std::any_of(informe.lineas.cbegin(), informe.lineas.cend(),
                       [](const LineaInformeContabilidad& l) { return !l.fecha.isEmpty(); });
}

// The work table of a print, in a database of its own in a temporary folder
// (the one mechanism of every print): the program's report database is left
// alone, and two prints never share rows.
void Imprimir(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, const Informe& informe,
              const QString& empresa)
{
    // The database is held in an optional so that a failure while creating it can be caught and
    // reported, and the database stays open until printing ends.
    std::optional<report::BaseDatosImpresion> base;
    try {
        base.emplace(QStringLiteral("InformeContabilidad.mdb"));
    } catch (const vb::VbError& e) {
        Mensaje(e.description());
        return;
    }
    const QString archivo = base->Archivo();
    // The rows must be written before the report is pointed at the file.
    InformeContabilidadStore(base->Conexion()).Escribir(informe.lineas);
    // Quotes a value as a report string literal, doubling inner quotes: a'b becomes 'a''b'.
    const auto texto = [](const QString& valor) {
        return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    crptInformes.setReportFileName(QStringLiteral("\\infCO_Contabilidad.rpt"));
    crptInformes.setDataFiles(0, archivo);
    crptInformes.setPassword(QStringLiteral("\n"));
    crptInformes.setWindowTitle(informe.titulo);
    // Formulas are set by index in this order. PtsEur gets 0 when working in pesetas and 2
    // otherwise.
    const QStringList formulas{
        QStringLiteral("Titulo=") + texto(informe.titulo), QStringLiteral("Empresa=") + texto(empresa),
        QStringLiteral("ColumnaFecha=") + texto(ConFechas(informe) ? QStringLiteral("Fecha") : QString()),
        QStringLiteral("Columna1=") + texto(informe.columnas[0]), QStringLiteral("Columna2=") + texto(informe.columnas[1]),
        QStringLiteral("Columna3=") + texto(informe.columnas[2]),
        QStringLiteral("PtsEur=") + (objConfig.TrabajarConPesetas() ? QStringLiteral("0") : QStringLiteral("2"))};
    for (int i = 0; i < formulas.size(); ++i)
        crptInformes.setFormulas(i, formulas[i]);
    crptInformes.PrintReport();
    // Clearing the formulas stops the next report printed through the same control from inheriting
    // them.
    for (int i = 0; i < formulas.size(); ++i)
        crptInformes.setFormulas(i, QString());
    // Print errors are shown using the configured application title, or a fixed title when the
    // configuration has none.
    if (crptInformes.LastErrorNumber() != 0)
        PVAPI::cDuzediv(objConfig.AppTitle().isEmpty() ? QStringLiteral("Norvia Parvanta 2000") : objConfig.AppTitle())
            .VerErrorCrystal(crptInformes);
}

// The company of a report, or a message saying why there is none.
std::optional<EmpresasContabilidad::Empresa> EmpresaDelInforme(db::Connection& con, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    // A company id of 0 means no company is selected. If reading the company fails, it has been
    // deleted.
    if (lngEmpresa == 0) {
        Mensaje(QStringLiteral("¡No hay ninguna empresa seleccionada!"));
        return std::nullopt;
    }
    if (!EmpresasContabilidad::Leer(con, lngEmpresa, empresa)) {
        Mensaje(QStringLiteral("¡La empresa seleccionada ya no existe!"));
        return std::nullopt;
    }
    return empresa;
}

using Llenado = void (*)(Informe&, db::Connection&, const EmpresasContabilidad::Empresa&, bool pesetas);

// Captions fill the columns from the first; fewer than three leave the rest empty. The company is
// printed as its name followed by the result of Nombre in parentheses.
void Generar(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, db::Connection& con,
             qint32 lngEmpresa, const QString& titulo, std::initializer_list<QString> columnas, Llenado llenar)
{
    const std::optional<EmpresasContabilidad::Empresa> empresa = EmpresaDelInforme(con, lngEmpresa);
    if (!empresa)
        return;
    Informe informe;
    informe.titulo = titulo;
    int i = 0;
    for (const QString& c : columnas)
        informe.columnas[i++] = c;
    llenar(informe, con, *empresa, objConfig.TrabajarConPesetas());
    Imprimir(crptInformes, objConfig, informe,
             empresa->nombre + QStringLiteral(" (") + EmpresasContabilidad::Nombre(*empresa) + QLatin1Char(')'));
}

void SumasySaldos(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool pesetas)
{
    // Every sub-account is listed, including those without movements, which print as zeros.
    const Movimientos movimientos = EmpresaStore(con).Movimientos(empresa.id, pesetas);
    for (const auto& [id, codigo, descripcion] : CuentaStore(con).Subcuentas(empresa.id)) {
        const auto suma = movimientos.value(codigo);
        informe.Anadir(codigo, descripcion, suma.first, suma.second, suma.first - suma.second);
    }
    // What a trial balance is for: the debit and credit sums shown equal.
    informe.Totales({0, 1, 2});
}

void Diario(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool pesetas)
{
    // −1 makes the first line always open an entry heading. A new heading opens each time the
    // entry id changes, so the store's lines must come grouped by entry.
    qint64 asiento = -1;
    for (const ApunteInforme& a : EmpresaStore(con).Diario(empresa.id, pesetas)) {
        if (a.IDAsiento != asiento) {
            asiento = a.IDAsiento;
            informe.Titulo(QStringLiteral("Asiento nº %1 - %2 - %3")
                               .arg(a.NumeroAsiento, vb::FechaTextoAFecha(a.Fecha), a.ConceptoAsiento));
        }
        // Each side with a zero amount prints blank. The date turns on the date column.
        informe.Anadir(a.CodigoCuenta, a.Concepto, Lado(a.Debe), Lado(a.Haber), {}, a.Fecha);
    }
    informe.Totales({0, 1});
}

void Mayor(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool pesetas)
{
    // The running balance restarts at each new account. For example, a debit of 100 followed by a
    // credit of 30 prints 100, then 70. No totals are added.
    QString cuenta;
    double saldo = 0;
    for (const ApunteInforme& a : EmpresaStore(con).Mayor(empresa.id, pesetas)) {
        if (a.CodigoCuenta != cuenta) {
            cuenta = a.CodigoCuenta;
            saldo = 0;
            informe.Titulo(cuenta + QStringLiteral(" - ") + a.DescripcionCuenta);
        }
        saldo += a.Debe - a.Haber;
        informe.Anadir(a.NumeroAsiento, a.Concepto, Lado(a.Debe), Lado(a.Haber), saldo, a.Fecha);
    }
}

// Only code and description are printed, so the currency flag is ignored.
void Subcuentas(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool)
{
    for (const auto& [id, codigo, descripcion] : CuentaStore(con).Subcuentas(empresa.id))
        informe.Anadir(codigo, descripcion);
}

void Epigrafes(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool)
{
    // A title line opens each time the nature changes. Total headings show their formula in
    // parentheses after the description.
    qint64 naturaleza = -1;
    for (const EpigrafeInforme& e : CuentaStore(con).EpigrafesEmpresa(empresa.id)) {
        if (e.Naturaleza != naturaleza) {
            naturaleza = e.Naturaleza;
            informe.Titulo(e.DescripcionNaturaleza);
        }
        informe.Anadir(e.Codigo, e.Formula.isEmpty()
                                     ? e.Descripcion
                                     : e.Descripcion + QStringLiteral(" (") + e.Formula + QLatin1Char(')'));
    }
}

void Presupuestos(Informe& informe, db::Connection& con, const EmpresasContabilidad::Empresa& empresa, bool pesetas,
                  bool conRealizado)
{
    // What the year did, not its regularization at the close.
    const Movimientos movimientos = EmpresaStore(con).Movimientos(empresa.id, pesetas, true);
    for (const PresupuestoCuenta& p : CuentaStore(con).Presupuestos(empresa.id, pesetas)) {
        // Without the realized column, only the budget is printed, in the single column.
        if (!conRealizado) {
            informe.Anadir(p.Codigo, p.Descripcion, p.Presupuesto);
            continue;
        }
        // Income (group 7) is what was credited; anything else what was debited.
        const double saldo = Saldo(movimientos, p.Codigo);
        // For example, code "700" with a budget of 1000 and 1200 credited gives a balance of
        // −1200. Realized is then 1200 and the difference −200.
        const double realizado = p.Codigo.startsWith(QLatin1Char('7')) ? -saldo : saldo;
        informe.Anadir(p.Codigo, p.Descripcion, p.Presupuesto, realizado, p.Presupuesto - realizado);
    }
}

} // namespace

// The notice names this module and the function that was called.
void InformesContabilidadSustituto::NoDisponible(const char* funcion)
{
    AvisoNoDisponible(QStringLiteral("NvContabilidadInf"), QString::fromLatin1(funcion));
}

void InformesContabilidadSustituto::ImprimirBalanceSumasySaldos(PVAPI::IControlInforme& crptInformes,
                                                                const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    // Every report reads through the same conContabilidad() connection, with its own title,
    // captions and filler.
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Balance de sumas y saldos"),
            {L("Debe"), L("Haber"), L("Saldo")}, SumasySaldos);
}

void InformesContabilidadSustituto::ImprimirBalanceSituacion(PVAPI::IControlInforme& crptInformes,
                                                             const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Balance de situación"), {L("Importe")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                Balance(i, con, e.id, 1, pesetas, 0);
            });
}

void InformesContabilidadSustituto::ImprimirBalanceSituacionComp(PVAPI::IControlInforme& crptInformes,
                                                                 const cConfigContabilidad& objConfig,
                                                                 qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Balance de situación comparado"),
            {L("Ejercicio"), L("Anterior")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                // When the company has no previous year (anterior 0), this prints the same as the
                // single-year report under two captions.
                Balance(i, con, e.id, 1, pesetas, e.anterior);
            });
}

void InformesContabilidadSustituto::ImprimirBalancePYG(PVAPI::IControlInforme& crptInformes,
                                                       const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Cuenta de pérdidas y ganancias"), {L("Importe")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                Balance(i, con, e.id, 2, pesetas, 0);
            });
}

void InformesContabilidadSustituto::ImprimirBalancePYGComp(PVAPI::IControlInforme& crptInformes,
                                                           const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Cuenta de pérdidas y ganancias comparada"),
            {L("Ejercicio"), L("Anterior")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                Balance(i, con, e.id, 2, pesetas, e.anterior);
            });
}

void InformesContabilidadSustituto::ImprimirLibroDiario(PVAPI::IControlInforme& crptInformes,
                                                        const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Libro diario"), {L("Debe"), L("Haber")}, Diario);
}

void InformesContabilidadSustituto::ImprimirLibroMayor(PVAPI::IControlInforme& crptInformes,
                                                       const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Libro mayor"),
            {L("Debe"), L("Haber"), L("Saldo")}, Mayor);
}

void InformesContabilidadSustituto::ImprimirSubcuentas(PVAPI::IControlInforme& crptInformes,
                                                       const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Subcuentas"), {}, Subcuentas);
}

void InformesContabilidadSustituto::ImprimirEpigrafes(PVAPI::IControlInforme& crptInformes,
                                                      const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Epígrafes"), {}, Epigrafes);
}

void InformesContabilidadSustituto::ImprimirPresupuestoAnual(PVAPI::IControlInforme& crptInformes,
                                                             const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Presupuesto anual"),
            {L("Presupuesto"), L("Realizado"), L("Diferencia")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                Presupuestos(i, con, e, pesetas, true);
            });
}

void InformesContabilidadSustituto::ImprimirPresupuesto(PVAPI::IControlInforme& crptInformes,
                                                        const cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    Generar(crptInformes, objConfig, conContabilidad(), lngEmpresa, L("Plan presupuestario"), {L("Presupuesto")},
            [](Informe& i, db::Connection& con, const EmpresasContabilidad::Empresa& e, bool pesetas) {
                Presupuestos(i, con, e, pesetas, false);
            });
}

// The accounting database keeps no invoices.
void InformesContabilidadSustituto::ImprimirFacturasEmitidas(PVAPI::IControlInforme&, const cConfigContabilidad&,
                                                             qint32)
{
    NoDisponible("ImprimirFacturasEmitidas");
}

void InformesContabilidadSustituto::ImprimirFacturasRecibidas(PVAPI::IControlInforme&, const cConfigContabilidad&,
                                                              qint32)
{
    NoDisponible("ImprimirFacturasRecibidas");
}

} // namespace addins

DUZ_EXPORTAR_COMPLEMENTO(addins::InformesContabilidadSustituto)
