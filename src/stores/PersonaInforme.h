#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Recordset;
class RowBlock;
}

// A person of the census as the reports of donors and collaborators print
// them: name and surnames as they count in the name (a legal person has
// none, NombrePersona.h), the other texts as stored ("" for Null).
struct PersonaInforme {
    QString Nombre;
    QString PrimerApellido;
    QString SegundoApellido;
    QString NIF;
    QString Domicilio;
    QString CP;
    QString Poblacion;
    QString Provincia;
    QString Telefono;
};

// A donation, or one of its receipts, with its donor, as the donation
// lists print it. Amounts in the currency asked for; an amount, key or
// yes/no left Null counts as 0 or No, so that one such row does not stop
// the whole print.
struct DonativoInforme {
    PersonaInforme Donante;
    QString Institucion;
    QString TipoDonativo;
    QString Descripcion;
    double Importe = 0;
    bool PagoBanco = false;
    qint64 CodPersonaDonativo = 0;
    qint64 CodTipoDonativo = 0;
    // A receipt's date ("yyyymmdd" as stored) and number.
    QString Fecha;
    QString NumeroRecibo;
};

// The pieces the stores' report reads of persons and donations share (not
// for callers outside the stores).
namespace persona_informe {

// The person's columns over `Padron` joined to its town (`Municipio`) and
// province (`Provincia`), kColumnas of them, which Leer makes a
// PersonaInforme of.
QString Columnas();
constexpr int kColumnas = 10;
// A donation with its donor (and the donor's town and province), its
// institution and its type.
QString DesdeDonativo();
// The amount column of `tabla` in pesetas or in euros.
QString Importe(bool pesetas, const QString& tabla);

PersonaInforme Leer(const db::Recordset& rs, int primero);
// The same from record `registro` of a block of rows.
PersonaInforme Leer(const db::RowBlock& filas, int registro, int primero);
QString Texto(const db::Recordset& rs, int campo);
double Numero(const db::Recordset& rs, int campo);
qint64 Entero(const db::Recordset& rs, int campo);
bool Logico(const db::Recordset& rs, int campo);

} // namespace persona_informe
