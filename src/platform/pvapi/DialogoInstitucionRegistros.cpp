/*
 * Makes the province, municipality and institution reference kinds known to
 * widgets::RegistrarAlta, each with its dialog definition, the column that shows its text, its
 * list name and a phrase with its article. Constructing DialogoInstitucionRegistros runs that
 * registration. Its methods only forward to DialogoInstitucion, DialogoMunicipio and
 * DialogoProvincia, passing the connection and, where given, the id; the configuration argument is
 * never used.
 */
#include "platform/pvapi/DialogoInstitucionRegistros.h"

#include "platform/pvapi/DialogoInstitucion.h"
#include "platform/pvapi/DialogoMunicipio.h"
#include "platform/pvapi/DialogoProvincia.h"

namespace PVAPI {

void RegistrarAltasDuzediv()
{
    widgets::AltaReferencia provincia;
    provincia.definicion = &DialogoProvincia::Definicion;
    provincia.columnaTexto = QStringLiteral("Nombre");
    provincia.lista = QStringLiteral("provincias");
    provincia.uno = QStringLiteral("una provincia");
    // Provincia and institución set femenina; municipio leaves the field as constructed.
    provincia.femenina = true;
    widgets::RegistrarAlta(QStringLiteral("Provincia"), provincia);

    widgets::AltaReferencia municipio;
    municipio.definicion = &DialogoMunicipio::Definicion;
    municipio.columnaTexto = QStringLiteral("Nombre");
    municipio.lista = QStringLiteral("municipios");
    municipio.uno = QStringLiteral("un municipio");
    widgets::RegistrarAlta(QStringLiteral("Municipio"), municipio);

    widgets::AltaReferencia institucion;
    institucion.definicion = &DialogoInstitucion::Definicion;
    // Institutions show their text from "InstitucionNombre", not from "Nombre" like the other two
    // kinds.
    institucion.columnaTexto = QStringLiteral("InstitucionNombre");
    institucion.lista = QStringLiteral("instituciones");
    institucion.uno = QStringLiteral("una institución");
    institucion.femenina = true;
    widgets::RegistrarAlta(QStringLiteral("Institucion"), institucion);
}

DialogoInstitucionRegistros::DialogoInstitucionRegistros()
{
    // Constructing the object is what registers the three kinds.
    RegistrarAltasDuzediv();
}

void DialogoInstitucionRegistros::NuevaInstitucion(db::Connection& conLocal, cInfoConfiguracion&)
{
    // The configuration argument is unused by every forwarder here.
    DialogoInstitucion::Nueva(conLocal);
}

void DialogoInstitucionRegistros::EditaInstitucion(db::Connection& conLocal, qint32& lngID, cInfoConfiguracion&)
{
    DialogoInstitucion::Edita(conLocal, lngID);
}

void DialogoInstitucionRegistros::NuevoMunicipio(db::Connection& conLocal, cInfoConfiguracion&)
{
    DialogoMunicipio::Nuevo(conLocal);
}

void DialogoInstitucionRegistros::EditaMunicipio(db::Connection& conLocal, qint32& lngID, cInfoConfiguracion&)
{
    DialogoMunicipio::Edita(conLocal, lngID);
}

void DialogoInstitucionRegistros::EliminaMunicipio(db::Connection& conLocal, qint32& lngID)
{
    DialogoMunicipio::Elimina(conLocal, lngID);
}

void DialogoInstitucionRegistros::NuevaProvincia(db::Connection& conLocal, cInfoConfiguracion&)
{
    DialogoProvincia::Nueva(conLocal);
}

void DialogoInstitucionRegistros::EditaProvincia(db::Connection& conLocal, qint32& lngID, cInfoConfiguracion&)
{
    DialogoProvincia::Edita(conLocal, lngID);
}

void DialogoInstitucionRegistros::EliminaProvincia(db::Connection& conLocal, qint32& lngID)
{
    DialogoProvincia::Elimina(conLocal, lngID);
}

} // namespace PVAPI
