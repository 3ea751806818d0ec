#include "stores/AsientosCierre.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "stores/CuentaStore.h"
#include "stores/EmpresaStore.h"
#include "stores/TrasvaseStore.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <array>
#include <cmath>

namespace {

const QString kTablaCierre = QStringLiteral("__duz_asiento_cierre");
const char* const kRegularizacion = "regularizacion";
const char* const kApertura = "apertura";

using Movimientos = QMap<QString, std::pair<double, double>>;

// A line in both currencies: debit and credit in pesetas, then in euros.
using Importes = std::array<double, 4>;

// The line that brings a debit balance `saldo` to nothing (`anular`), or
// that opens it (`!anular`), in the columns of one currency.
void Lado(Importes& importes, int moneda, double saldo, bool anular)
{
    const bool alDebe = (saldo < 0) == anular;
    importes[std::size_t(moneda * 2 + (alDebe ? 0 : 1))] = std::abs(saldo);
}

bool HayTabla(db::Connection& con)
{
    return TrasvaseStore::HayTabla(con, kTablaCierre);
}

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

QString AsientosCierre::SinRegularizacion(db::Connection& con)
{
    if (!HayTabla(con))
        return {};
    return QStringLiteral("Asiento.IDAsiento NOT IN (SELECT IDAsiento FROM __duz_asiento_cierre WHERE Clase = '%1')")
        .arg(QLatin1String(kRegularizacion));
}

// One entry of the close and its record; its id.
qint64 AsientosCierre::Escribir(qint64 empresa, qint64 cerrada, const char* clase, const QString& fecha,
                                const QString& concepto, qint64 numero)
{
    if (!HayTabla(m_con))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_asiento_cierre (IDAsiento LONG, CodEmpresaCerrada LONG, "
                                     "Clase TEXT(20))"));
    m_con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha, ConceptoAsiento) VALUES (?, ?, ?, ?)"),
               {empresa, numero, fecha, concepto});
    const qint64 id = m_con.LastInsertId();
    m_con.Exec(QStringLiteral("INSERT INTO __duz_asiento_cierre (IDAsiento, CodEmpresaCerrada, Clase) VALUES (?, ?, ?)"),
               {id, cerrada, QString::fromLatin1(clase)});
    return id;
}

namespace {

void Linea(db::Connection& con, qint64 asiento, qint64 cuenta, const QString& concepto, const Importes& importes)
{
    con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, Concepto, CtdadDebe, CtdadHaber, "
                            "CtdadDebeEuros, CtdadHaberEuros) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {asiento, cuenta, concepto, importes[0], importes[1], importes[2], importes[3]});
}

// The codes of `pesetas` and `euros` that `incluir` takes, each with its
// debit balance in both currencies; codes at nothing in both left out.
QList<std::pair<QString, std::array<double, 2>>> Saldos(const Movimientos& pesetas, const Movimientos& euros,
                                                         bool (*incluir)(const QString&))
{
    QSet<QString> codigos;
    for (const Movimientos* m : {&pesetas, &euros}) {
        for (auto it = m->cbegin(); it != m->cend(); ++it) {
            if (incluir(it.key()))
                codigos.insert(it.key());
        }
    }
    QStringList ordenados(codigos.cbegin(), codigos.cend());
    ordenados.sort();
    QList<std::pair<QString, std::array<double, 2>>> saldos;
    for (const QString& codigo : ordenados) {
        const std::array<double, 2> saldo{EmpresaStore::SaldoDeudor(pesetas.value(codigo)),
                                          EmpresaStore::SaldoDeudor(euros.value(codigo))};
        if (saldo[0] != 0 || saldo[1] != 0)
            saldos.append({codigo, saldo});
    }
    return saldos;
}

qint64 IdCuenta(db::Connection& con, const QString& codigo, qint64 empresa)
{
    const std::optional<qint32> id = CuentaStore(con).IdCuenta(codigo, qint32(empresa));
    if (!id)
        throw vb::VbError(vb::ErrInvalidCall,
                          QStringLiteral("¡La cuenta %1 no está en el plan del ejercicio siguiente!").arg(codigo));
    return *id;
}

} // namespace

void AsientosCierre::Regularizar(qint64 empresa)
{
    EmpresaStore empresas(m_con);
    const Movimientos pesetas = empresas.Movimientos(empresa, true);
    const Movimientos euros = empresas.Movimientos(empresa, false);
    const auto saldos = Saldos(pesetas, euros, &EmpresaStore::CuentaDeResultados);
    if (saldos.isEmpty())
        return;
    EmpresaContable ficha;
    empresas.Leer(empresa, ficha);
    const QString codigo = empresas.CodigoSubcuentaResultado(empresa);
    if (codigo.isEmpty())
        throw vb::VbError(vb::ErrInvalidCall,
                          QStringLiteral("¡El plan de cuentas del ejercicio %1 no tiene la cuenta 129 (Pérdidas y "
                                         "ganancias), donde se regulariza el resultado: créela antes de cerrarlo!")
                              .arg(EmpresaStore::NombreEjercicio(ficha)));
    qint64 resultado = CuentaStore(m_con).IdSubcuenta(codigo, qint32(empresa)).value_or(0);
    if (resultado == 0) {
        m_con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, Nivel, "
                                  "PresupuestoTotal, PresupuestoTotalEuros) VALUES (?, 2, ?, ?, ?, '0', '0')"),
                   {empresa, codigo, L("Pérdidas y ganancias"), qint64(codigo.size())});
        resultado = m_con.LastInsertId();
    }
    const QString concepto = QStringLiteral("Regularización %1").arg(ficha.anio);
    const qint64 asiento = Escribir(empresa, empresa, kRegularizacion, QStringLiteral("%1").arg(ficha.anio) + L("1231"),
                                    concepto, empresas.SiguienteNumeroAsiento(empresa));
    for (const auto& [cuenta, saldo] : saldos) {
        Importes importes{};
        for (int moneda = 0; moneda < 2; ++moneda)
            Lado(importes, moneda, saldo[std::size_t(moneda)], true);
        Linea(m_con, asiento, IdCuenta(m_con, cuenta, empresa), concepto, importes);
    }
    // The year's result, as the reports state it: a profit to the credit of 129.
    Importes importes{};
    const double resultados[2] = {EmpresaStore::Resultado(pesetas), EmpresaStore::Resultado(euros)};
    for (int moneda = 0; moneda < 2; ++moneda)
        Lado(importes, moneda, -resultados[moneda], false);
    Linea(m_con, asiento, resultado, concepto, importes);
}

void AsientosCierre::Abrir(qint64 empresa, qint64 siguiente)
{
    EmpresaStore empresas(m_con);
    const auto saldos = Saldos(empresas.Movimientos(empresa, true), empresas.Movimientos(empresa, false),
                               &EmpresaStore::CuentaDeBalance);
    if (saldos.isEmpty())
        return;
    EmpresaContable ficha;
    empresas.Leer(siguiente, ficha);
    // The opening is entry 1 of the year unless the year holds one already.
    const bool unoLibre = m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ? AND Numero = 1"),
                                      {siguiente})
                              .value(0)
                              .toInt64()
                          == 0;
    const QString concepto = QStringLiteral("Asiento de apertura %1").arg(ficha.anio);
    const qint64 asiento = Escribir(siguiente, empresa, kApertura, QStringLiteral("%1").arg(ficha.anio) + L("0101"),
                                    concepto, unoLibre ? 1 : empresas.SiguienteNumeroAsiento(siguiente));
    for (const auto& [cuenta, saldo] : saldos) {
        Importes importes{};
        for (int moneda = 0; moneda < 2; ++moneda)
            Lado(importes, moneda, saldo[std::size_t(moneda)], false);
        Linea(m_con, asiento, IdCuenta(m_con, cuenta, siguiente), QStringLiteral("Apertura"), importes);
    }
}

int AsientosCierre::Quitar(qint64 empresa)
{
    if (!HayTabla(m_con))
        return 0;
    QList<qint64> asientos;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDAsiento FROM __duz_asiento_cierre "
                                                       "WHERE CodEmpresaCerrada = ?"),
                                        {empresa});
         !rs.isEOF(); rs.MoveNext())
        asientos << rs.value(0).toInt64();
    for (const qint64 asiento : std::as_const(asientos)) {
        m_con.Exec(QStringLiteral("DELETE FROM Apunte WHERE CodAsiento = ?"), {asiento});
        m_con.Exec(QStringLiteral("DELETE FROM Asiento WHERE IDAsiento = ?"), {asiento});
    }
    m_con.Exec(QStringLiteral("DELETE FROM __duz_asiento_cierre WHERE CodEmpresaCerrada = ?"), {empresa});
    return int(asientos.size());
}
