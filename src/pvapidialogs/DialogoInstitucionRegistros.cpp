/*
 * Connects the shared record service to the institution, town and province dialogs. The
 * constructor registers the three kinds, so reference boxes elsewhere can offer to add one the
 * user typed. Each member forwards the connection and record id to the matching dialog's static
 * entry point.
 */
#include "pvapidialogs/DialogoInstitucionRegistros.h"

#include "pvapidialogs/DialogoInstitucion.h"
#include "pvapidialogs/DialogoMunicipio.h"
#include "pvapidialogs/DialogoProvincia.h"

namespace PVAPI {

void RegistrarAltasDuzediv()
{
    using widgets::AltaPorDialogo;
    widgets::RegistrarAlta(QStringLiteral("Provincia"),
                           AltaPorDialogo(&DialogoProvincia::Definicion, QStringLiteral("Nombre"),
                                          QStringLiteral("provincias"), QStringLiteral("una provincia"), true));
    widgets::RegistrarAlta(QStringLiteral("Municipio"),
                           AltaPorDialogo(&DialogoMunicipio::Definicion, QStringLiteral("Nombre"),
                                          QStringLiteral("municipios"), QStringLiteral("un municipio")));
    // Named second is the column that receives the text typed in the box. Here it is
    // InstitucionNombre, because the listed Nombre joins the type word and the name.
    widgets::RegistrarAlta(QStringLiteral("Institucion"),
                           AltaPorDialogo(&DialogoInstitucion::Definicion, QStringLiteral("InstitucionNombre"),
                                          QStringLiteral("instituciones"), QStringLiteral("una institución"), true));
}

DialogoInstitucionRegistros::DialogoInstitucionRegistros()
{
    RegistrarAltasDuzediv();
}

void DialogoInstitucionRegistros::NuevaInstitucion(db::Connection& conLocal, cInfoConfiguracion&)
{
    DialogoInstitucion::Nueva(conLocal);
}

// If the record lngID cannot be loaded, a message is shown and the dialog does not open.
void DialogoInstitucionRegistros::EditaInstitucion(db::Connection& conLocal, qint32 lngID, cInfoConfiguracion&)
{
    DialogoInstitucion::Edita(conLocal, lngID);
}

void DialogoInstitucionRegistros::NuevoMunicipio(db::Connection& conLocal, cInfoConfiguracion&)
{
    DialogoMunicipio::Nuevo(conLocal);
}

void DialogoInstitucionRegistros::EditaMunicipio(db::Connection& conLocal, qint32 lngID, cInfoConfiguracion&)
{
    DialogoMunicipio::Edita(conLocal, lngID);
}

// The user is asked only after a trial delete succeeds. Refusals by the record's rules are shown
// as messages, not passed to the caller.
void DialogoInstitucionRegistros::EliminaMunicipio(db::Connection& conLocal, qint32 lngID)
{
    DialogoMunicipio::Elimina(conLocal, lngID);
}

void DialogoInstitucionRegistros::NuevaProvincia(db::Connection& conLocal, cInfoConfiguracion&)
{
    DialogoProvincia::Nueva(conLocal);
}

void DialogoInstitucionRegistros::EditaProvincia(db::Connection& conLocal, qint32 lngID, cInfoConfiguracion&)
{
    DialogoProvincia::Edita(conLocal, lngID);
}

void DialogoInstitucionRegistros::EliminaProvincia(db::Connection& conLocal, qint32 lngID)
{
    DialogoProvincia::Elimina(conLocal, lngID);
}

} // namespace PVAPI
