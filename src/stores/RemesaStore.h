#pragma once

#include "stores/BancoStore.h"
#include "stores/ReciboStore.h"
#include "stores/PersonaInforme.h"
#include "stores/FiltroInforme.h"
#include "platform/db/Value.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// A bank remittance as the pick lists show them: its date as stored
// ("yyyymmdd", not always well formed).
struct RemesaLista {
    qint32 IDRemesa = 0;
    QString Fecha;
    // "Nombre PrimerApellido SegundoApellido" of its presenter, where the
    // list names it; "" without one.
    QString Presentador;
};

// One receipt of a remittance as the remittance list prints it, with the
// remittance it belongs to and that remittance's presenter and stored
// total; amounts in the currency asked for, 0 for Null.
struct ReciboRemesaInforme {
    qint64 IDRemesa = 0;
    QString Fecha; // the remittance's, "yyyymmdd" as stored
    QString PresentadorNombre;
    QString PresentadorPrimerApellido;
    QString PresentadorSegundoApellido;
    QString PresentadorNIF;
    double ImporteTotal = 0;
    QString BancoNombre;    // of the presenter's branch, which the remittance goes to
    QString SucursalCodigo;
    DonativoInforme Recibo; // the receipt's donation, amount, date and number
};

// What went into one remittance: its receipts and their sum in both
// currencies.
struct ResumenRemesa {
    QString Fecha;
    qint64 Recibos = 0;
    double Importe = 0;
    double ImporteEur = 0;
};

// Why a donation paid through the bank stays out of a remittance: the bank
// could not collect it.
enum class MotivoSinCobro {
    SinCuenta,        // the donor has no account for the donation's type
    CuentaEliminada,  // the account it named, or its branch or bank, is gone
    CuentaIncompleta, // bank, branch, number or control digits missing or not digits
    DigitosControl,   // the control digits do not match bank, branch and number
};

// A bank-paid donation left out of a remittance, with its donor's name and
// its type ("" for a missing row).
struct DonativoSinCobro {
    qint32 IDDonativo = 0;
    QString Donante;
    QString TipoDonativo;
    MotivoSinCobro Motivo = MotivoSinCobro::SinCuenta;
};

// A remittance of the same month that already carries donations a new one
// would have carried, and how many of them.
struct RemesaOcupada {
    RemesaLista Remesa;
    qint64 Donativos = 0;
};

// What the generation of a remittance did: receipts made, donations the
// bank cannot collect and donations another remittance of the month
// already carries, all left out.
struct RemesaGenerada {
    qint64 Recibos = 0;
    QList<DonativoSinCobro> SinCobro;
    QList<RemesaOcupada> EnOtraRemesa;
};

// A donation a remittance carries that another remittance of its month
// carries too (or that it carries twice), with that other remittance.
struct DonativoRepetido {
    QString Donante;
    QString TipoDonativo;
    RemesaLista Otra;
};

// The bank remittances (`Remesa`) and their receipts.
class RemesaStore {
public:
    static inline const QString kTabla = QStringLiteral("Remesa");

    explicit RemesaStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every remittance, by date.
    QList<RemesaLista> PorFecha() const;
    // Every remittance with its presenter, the latest first.
    QList<RemesaLista> RecientesConPresentador() const;
    // The receipts of remittances the filter keeps (conditions on the
    // receipt, its remittance, donation, donor `Padron`, institution and
    // type), by remittance date and id and then receipt number.
    QList<ReciboRemesaInforme> ParaInforme(bool pesetas, const FiltroInforme& filtro) const;
    // Remittance `id` and its receipts; nothing for one that is not there.
    std::optional<ResumenRemesa> Resumen(qint32 id) const;
    // Whether any donation is paid through the bank: only those give
    // receipts to a new remittance.
    bool HayDonativosPorBanco() const;

    // Fills the new remittance `id` (already written, inside the caller's
    // write) with one receipt, numbered, per donation paid through the bank
    // to the institutions presenter `presentador` serves (all when it lists
    // none), dated `fecha` ("yyyymmdd") and numbered in year `anio`, and sets
    // its totals. A donation the bank cannot collect (MotivoNoCobrable) gets
    // no receipt and is returned; so does one that another remittance of
    // the same month carries: a donor is charged once a month, however
    // many workstations generate. The caller's write holds the database's
    // write lock from its start, so a generation on another connection has
    // either committed before this one reads, or waits for it to end.
    // Announces `Recibo` and `Remesa`. One read of the donations and of the
    // series, one insert per 500 receipts: linear in the donations; `avance`
    // hears the receipts made.
    RemesaGenerada Generar(qint32 id, qint32 presentador, const QString& fecha, int anio,
                           const ReciboStore::Avance& avance = {});
    // Sets each remittance's totals to the sums of its receipts; one left
    // without receipts is deleted.
    void RecalcularTotales(const QList<qint64>& remesas);
    // Whether remittance `id` has any receipt.
    bool TieneRecibos(qint32 id) const;
    // The first donation of remittance `id` that another remittance of its
    // month carries too, or that it carries twice; nothing when none.
    std::optional<DonativoRepetido> DonativoEnOtraRemesa(qint32 id) const;

    // The presenters of remittances (id, "Apellidos, Nombre"), by surnames.
    static QString ConsultaPresentadores();

    // Why the bank cannot collect from an account (codes as stored):
    // incomplete or wrong control digits; nothing when it can.
    static std::optional<MotivoSinCobro> MotivoNoCobrable(const CuentaBanco& cuenta);
    // "sin cuenta bancaria", "cuenta bancaria incompleta"...
    static QString TextoMotivo(MotivoSinCobro motivo);
    // "la remesa del 01/07/2024 de Luis Sanz", as the user finds it in the
    // list of remittances.
    static QString TextoRemesa(const RemesaLista& remesa);
    // The same without "la remesa ": "del 01/07/2024 de Luis Sanz".
    static QString DescripcionRemesa(const RemesaLista& remesa);

private:
    ResumenRemesa SumasRecibos(qint64 id) const;
    // The donations another remittance than `id` of the month of `fecha`
    // carries, each with the first such remittance.
    QMap<qint64, qint64> CobradosEnOtraDelMes(qint32 id, const QString& fecha) const;
    // The donations left out, in their order, with their donors' names and
    // types, read for them alone.
    QList<DonativoSinCobro> ConDonante(const QList<QPair<qint64, MotivoSinCobro>>& sinCobro) const;
    QList<RemesaLista> ConPresentador(const QString& donde, const QList<db::Value>& valores) const;

    db::Connection& m_con;
};
