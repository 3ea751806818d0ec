#pragma once

#include "comun/InformesDonativos.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/FiltroInforme.h"

#include <QString>

namespace db {
class Connection;
}

// The donation reports of chosen records ("Seleccionar"): each asks its
// selection, then fills its work table of "Informes.mdb" with the rows
// selected, through the same fill as the report of all records. A
// cancelled selection leaves the work table empty and says nothing (the
// viewer then prints nothing); a selection that finds nothing says so.
// Failures raise, for the viewer to report.
namespace seleccion_donativos {

void Personas(db::Connection& conLocal, db::Connection& conInformes);
void Etiquetas(db::Connection& conLocal, db::Connection& conInformes);
void DonativosPorDonante(db::Connection& conLocal, db::Connection& conInformes, bool pesetas);
// "Donantes con donativo" and "Vodidazaz con donante" share their table.
void DonantesConDonativo(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                         const QString& titulo);
void Remesas(db::Connection& conLocal, db::Connection& conInformes, bool pesetas);
void Totales(db::Connection& conLocal, db::Connection& conInformes, bool pesetas);

// Certificates: whole certificates whose receipts meet the selection; with
// `etiquetas` asked, `Etiquetas` gets their donors too. `cancelar` comes
// back set when the user cancelled; `plantilla` names the template;
// `entregas` what the print hands out once it really happens.
void Certificados(db::Connection& conLocal, db::Connection& conInformes, bool pesetas, bool& cancelar,
                  QString& plantilla, bool& etiquetas, CertificadosReemitidos::Entregas& entregas);

// Unpaid donations: the database keeps no returned receipts, so the table
// stays empty and the user is told why.
void Impagados(db::Connection& conInformes);

// Tells the user when receipts that meet `recibos` (conditions on R, D and
// P, as ReciboStore::CertificadosDe takes them) have no certificate number,
// so no certificate prints them, and where the numbers are given; `nada`
// when the print has no certificate at all. True when it told.
bool AvisarSinNumeroCertificado(db::Connection& conLocal, const FiltroInforme& recibos, bool nada);

// Tells, before the certificates print, which donors have no N.I.F.
// recorded: their certificates print with a line to write it in by hand, and
// without it the donor cannot deduct the gifts. Nothing when every donor
// has one.
void AvisarSinNif(const QStringList& donantes);
// Both warnings of a certificate print: the institutions without C.I.F.
// first (the same line to write it), then the donors without N.I.F.
void AvisarFaltas(const informes_donativos::FaltasCertificados& faltas);

} // namespace seleccion_donativos
