#pragma once

#include "platform/addins/TiposComplemento.h"
#include "stores/InstitucionStore.h"
#include "stores/NombrePersona.h"
#include "stores/PartidasDocumento.h"

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The parish documents the parish-management stand-in prepares: each copies
// the rows of a book, or of one entry, from the parish database into the
// sacrament's work table of "Informes.mdb" (one read, one transaction of
// inserts, `Orden` numbered in print order), with the book, the parish
// block (a request's is the parish that made it), the entry's text and its
// side rows, the signer and the date of issue.
namespace documentos_parroquia {

// Baptism, confirmation and death; marriage has its own documents below.
using addins::Sacramento;

// Which rows: every entry of book `id`, or the one entry `id`.
using Alcance = PartidasDocumento::Alcance;

void Llenar(db::Connection& conLocal, db::Connection& conInformes, Sacramento s, Alcance alcance, qint32 id,
            const QString& firmante = {}, const QString& cargo = {});

// Marriages: one row of `Documentos_Matrimonio` per marriage (its date,
// celebrant, sponsors, signer and the spouses' parishes of residence), the
// groom and the bride with their civil-register and baptism data in
// `Documentos_Matrimonio_Novios` / `_Novias`, and the witnesses of the file
// in `Documentos_Matrimonio_Otros` (`Tipo` "Testigo"), always both (`Orden`
// 1 and 2), one not recorded without a name, so that every document leaves
// a line for the witness it lacks (a canonical marriage has two). The marriage tables
// hold no address, birth or parish of residence, and none is looked for
// elsewhere: a name is no identity (the census may hold a namesake), so
// the documents leave those lines to be filled in by hand.
// The signer and office, when given, are the ones chosen for the document;
// otherwise the parish's (FirmaDeParroquia).
struct Firma {
    QString firmante;
    QString cargo;
    bool operator==(const Firma&) const = default;
};
void LlenarMatrimonio(db::Connection& conLocal, db::Connection& conInformes, Alcance alcance, qint32 id,
                      const Firma* firma = nullptr);

// The institution block of a document's row: its columns, in the work
// tables' order, and their values: the type (left out when the name begins
// with it), the name, the name inside a sentence with its article ("la
// Parroquia San Juan", "el Santuario de Guadalupe": the templates write
// "en", "a" or "de" before it), the address, the diocese as the heading
// names it ("Diócesis de Plasencia", "Archidiócesis de Toledo") and the
// priest. The other fields of `i` are not used.
QStringList ColumnasInstitucion();
QList<db::Value> ValoresInstitucion(const MembreteInstitucion& i);

// A datum of where a person was baptised or married, by its work-table
// column, as the documents print it: the church with its article
// (`ParroquiaBautismo`, `ParroquiaMatrimonio`: "la parroquia de Santa
// María", "el Santuario de Guadalupe"), the book, folio and number without
// the word the box's label invites and the documents print before them
// ("Libro 20" is "20"); any other column as it is.
QString DatoDePartida(const QString& columna, const QString& valor);

// A wedding's time as the documents print it, "18:30" (stored "18:30",
// "8:30" or "1830"); empty for a text that is no time of day ("25:70"), so
// that nothing impossible is printed.
QString Hora(const QString& hora);

// Who signs for a parish when nobody is asked: its priest ("Párroco"), else
// its archivist (CargoArchivo); both empty when it has neither. The names
// come trimmed.
Firma FirmaDeParroquia(const QString& parroco, const QString& encargadoArchivo);

// The archivist's office as the name's forms of address tell
// (nombre_persona::SexoPorTratamiento): "Encargada del archivo" for a woman,
// "Encargado del archivo" for a man, and for a bare name "Responsable del
// archivo", true of either, since some documents print it without asking.
QString CargoArchivo(const QString& encargado);

// The office as it agrees with the signer: a woman's form of address
// anywhere in the titles before the name ("Dña.", "Dª.", "Sra.", "Sor",
// "Excma. Sra. Dña."…) makes "Encargado del archivo" "Encargada del
// archivo" (likewise secretary, notary, archivist); any other office or
// name is left as given (the signer dialog lets the user change it).
QString CargoSegunFirmante(const QString& cargo, const QString& firmante);

// A signer taken from the census, as the documents name the parish priest
// ("D. José Pérez"): a cleric's office (priest, vicar, deacon, chaplain…)
// puts "D." before a name that has no form of address; any other office
// says nothing of the person, so the name is left as it is.
QString NombreConTratamiento(const QString& nombre, const QString& cargo);

// The sponsors' columns of a document's row (`Padrinos`, `TituloPadrino`)
// and their values, as nombre_persona reads the boxes: every document of a
// baptism, confirmation or marriage prints them, none reads a box itself.
QStringList ColumnasPadrinos();
QList<db::Value> ValoresPadrinos(const nombre_persona::Padrinos& p);

// The sacrament a heading adds after a book's name ("Índice del libro 14 ·
// Bautismos"): its plural, or "" when the name already says it ("14 de
// Bautismos", "Bautizados 1950-1962", "Difuntos III"), so that no heading
// names the sacrament twice.
QString SacramentoDelLibro(Sacramento s, const QString& libro);

// The parish of an entry (its book's), or of a marriage (its book's, or the
// parish that made the request); 0 when there is none.
qint64 ParroquiaDePartida(db::Connection& conLocal, Sacramento s, qint32 id);
qint64 ParroquiaDeMatrimonio(db::Connection& conLocal, qint32 id);

} // namespace documentos_parroquia
