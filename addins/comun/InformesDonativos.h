#pragma once

#include "stores/CertificadosReemitidos.h"
#include "stores/FiltroInforme.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The donation reports over all records that the donations stand-in fills:
// each replaces the rows of its work table of "Informes.mdb" with one read
// of the parish database and one transaction of inserts, numbering `Orden`
// in print order. Amounts are in pesetas or euros as the user works.
namespace informes_donativos {

// `filtro` keeps only the rows it selects (a selection of the user); its
// conditions may name the tables each fill reads: `Padron` (the donor)
// everywhere, `Donativo`, `Institucion` and `Tipo_Donativo` but in the two
// donor lists, `Recibo` in the receipt lists, `Remesa` in the remittances.

// `Informe_Persona`: every donor, by surnames and name.
void LlenarPersonas(db::Connection& conLocal, db::Connection& conInformes, const FiltroInforme& filtro = {});
// `Etiquetas`: the postal address of every donor, by surnames and name.
void LlenarEtiquetas(db::Connection& conLocal, db::Connection& conInformes, const FiltroInforme& filtro = {});
// `Informe_Totales_Vodidazaz`: per institution and donation type, the
// number of donations and their amounts paid in cash, through the bank and
// in all. Its filter may name `Donativo` alone.
void LlenarTotales(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                   const FiltroInforme& filtro = {});

// `Informe_Persona_Donativo`: every receipt with its donation and donor,
// by donor and date.
void LlenarDonativosPorDonante(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                               const FiltroInforme& filtro = {});
// `Vodidazaz_Donantes`: every donation with its donor, by donor.
void LlenarDonantesConDonativo(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                               const FiltroInforme& filtro = {});
// `Informe_Remesa`: the receipts of every remittance, by remittance date.
void LlenarRemesas(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                   const FiltroInforme& filtro = {});
// What a certificate print warns of, in print order, each once: the donors
// whose certificate goes without a N.I.F. and the institutions (as their
// list names them) that certify without a C.I.F.; a certificate without
// either is no use for a deduction.
struct FaltasCertificados {
    QStringList sinNif;
    QStringList sinCif;
};

// What a certificate fill leaves for its print: what it warns of, and
// what the print hands out (the certificates it prints for the first time
// since they last changed), to be recorded only once the print really
// happened (EntregaAlImprimir).
struct CertificadosLlenados {
    FaltasCertificados faltas;
    CertificadosReemitidos::Entregas entregas;
};

// `Informe_Certificado_Recibo`: the receipts of every certificate number,
// with the donor, the institution and its responsible person, dated today;
// the number the transfer replaced and the day a certificate was issued
// again, where there are. Records nothing: filling is not handing out.
CertificadosLlenados LlenarCertificados(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                                        const FiltroInforme& filtro = {});

// What a certificate print tells once its output really happened: records
// `entregas` on `conLocal` (which outlives the print's preview) as handed
// out; a failure to record is told, since the paper is out already. Empty
// when there is nothing to record.
std::function<void()> EntregaAlImprimir(db::Connection& conLocal, CertificadosReemitidos::Entregas entregas);

// Empties one work table of the donation reports.
void Vaciar(db::Connection& conInformes, const char* tabla);

} // namespace informes_donativos
