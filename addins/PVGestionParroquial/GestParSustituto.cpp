#include "PVGestionParroquial/GestParSustituto.h"

#include "PVGestionParroquial/DocumentosParroquia.h"
#include "PVGestionParroquial/ExpedienteFormato3.h"
#include "PVGestionParroquial/FirmanteParroquia.h"
#include "PVGestionParroquial/PartidaSinLibro.h"
#include "comun/ImportacionKaldex.h"
#include "comun/InformesParroquia.h"
#include "comun/LibrosParroquiales.h"
#include "comun/RolesPersona.h"
#include "PVGestionParroquial/InformesGestPar.h"
#include "comun/TablasRegistroLibros.h"
#include "comun/TablasRegistroPersonas.h"
#include "platform/addins/ClaseLibros.h"
#include "platform/db/Connection.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/VbError.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "comun/ComprobarDatosInstituciones.h"
#include "comun/ModuloDeUnaClase.h"
#include "stores/LibroStore.h"

namespace addins {

using widgets::DialogoRegistro;

namespace {

// The sacrament of the node the command comes from; without one the user
// is told which nodes hold books, entries and requests.
std::optional<Sacramento> SacramentoDelNodo(const QString& strTextDescription, bool solicitud)
{
    // An empty result, meaning a caption that ClaseLibros::Leer cannot read, falls through to the
    // message below.
    const std::optional<ClaseLibros> clase = ClaseLibros::Leer(strTextDescription);
    // Requests refuse the death sacrament: with solicitud true, a death node is treated like an
    // unreadable caption. Example: a caption read as Defuncion gives Defuncion for nuevolibro but
    // the message for nuevasolicitud.
    if (clase && !(solicitud && clase->sacramento == Sacramento::Defuncion))
        return clase->sacramento;
    widgets::DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("¡Elija antes en el árbol los libros, las partidas o las solicitudes de un sacramento!"),
        ui::vbOKOnly + ui::vbExclamation);
    return std::nullopt;
}

// A new entry needs a book that still takes entries.
bool HayLibroAbierto(db::Connection& conLocal, Sacramento s)
{
    // LibrosAbiertos returns a count; a count of 0 shows the message and stops the new entry
    // before any dialog opens.
    if (LibroStore(conLocal).LibrosAbiertos(s) > 0)
        return true;
    widgets::DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("¡No hay ningún libro abierto de este sacramento! Cree antes el libro en «Libros»."),
        ui::vbOKOnly + ui::vbExclamation);
    return false;
}

// The documents of each sacrament; a book and its index copy the whole
// book, every other document the one entry or request. The stand-in fills
// them all alike: the sacrament's rows, with the signer of a certificate.
struct DocumentoSacramento {
    // The document kind half of an allowed pair.
    DocumentoParroquia documento;
    // The sacrament half; a pair is allowed only if it appears in kDocumentos.
    Sacramento sacramento;
};

// Searches the 27 allowed pairs one by one. Example: Volante with Confirmacion is not listed, so
// the result is false and Informe throws; Volante with Bautismo returns true.
bool HayDocumento(DocumentoParroquia documento, Sacramento sacramento)
{
    using D = DocumentoParroquia;
    using S = Sacramento;
    static constexpr DocumentoSacramento kDocumentos[] = {
        {D::Libro, S::Bautismo}, {D::Libro, S::Confirmacion}, {D::Libro, S::Matrimonio}, {D::Libro, S::Defuncion},
        {D::IndiceLibro, S::Bautismo}, {D::IndiceLibro, S::Confirmacion}, {D::IndiceLibro, S::Matrimonio},
        {D::IndiceLibro, S::Defuncion},
        {D::Partida, S::Bautismo}, {D::Partida, S::Confirmacion}, {D::Partida, S::Matrimonio},
        {D::Partida, S::Defuncion},
        {D::Certificado, S::Bautismo}, {D::Certificado, S::Confirmacion}, {D::Certificado, S::Matrimonio},
        {D::Certificado, S::Defuncion},
        {D::CertificadoLiteral, S::Bautismo}, {D::CertificadoLiteral, S::Confirmacion},
        {D::CertificadoLiteral, S::Matrimonio}, {D::CertificadoLiteral, S::Defuncion},
        {D::Volante, S::Bautismo}, {D::Volante, S::Matrimonio},
        {D::Notificacion, S::Confirmacion}, {D::Notificacion, S::Matrimonio},
        {D::SolicitudDatos, S::Bautismo},
        {D::ComunicacionMatrimonio, S::Matrimonio},
        {D::ExhortoAmonestaciones, S::Matrimonio},
    };
    for (const DocumentoSacramento& d : kDocumentos) {
        if (d.documento == documento && d.sacramento == sacramento)
            return true;
    }
    return false;
}

} // namespace

// The formats are seeded before the institutions are checked, so the check sees a database that
// already has them; the result is the check's alone.
bool GestParSustituto::DatosSetup()
{
    // A database made before the book formats were seeded gets them here.
    LibroStore(conLocal()).SembrarFormatos();
    return ComprobarDatosInstituciones(conLocal());
}

// Partida(s, true) is the table of requests, and id 0 opens a blank one.
void GestParSustituto::nuevasolicitud(const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, true))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Partida(*s, true), 0);
}

void GestParSustituto::nuevolibro(const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Libro(*s), 0);
}

// Both checks must pass, in this order: an unreadable caption shows only its own message, and the
// open-book count is queried only for a known sacrament.
void GestParSustituto::nuevapartida(const QString& strTextDescription)
{
    const auto s = SacramentoDelNodo(strTextDescription, false);
    if (s && HayLibroAbierto(conLocal(), *s))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Partida(*s, false), 0);
}

// New persons go through RolesPersona with their role, not straight through the record dialog as
// cargos and actividades do.
void GestParSustituto::NuevoEmpadronado()
{
    RolesPersona::Nuevo(conLocal(), TablasRegistroPersonas::Empadronado(), RolesPersona::Empadronado);
}

void GestParSustituto::NuevoColaborador()
{
    RolesPersona::Nuevo(conLocal(), TablasRegistroPersonas::Colaborador(), RolesPersona::Colaborador);
}

void GestParSustituto::NuevoCargo()
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Cargo(), 0);
}

void GestParSustituto::NuevaActividad()
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Actividad(), 0);
}

// Edits request lngID; the death sacrament is refused here as it is for a new request.
void GestParSustituto::PropiedadesSolicitudes(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, true))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Partida(*s, true), lngID);
}

// Saved entries are edited through PartidaGuardada, while new entries and deletions use Partida(s,
// false).
void GestParSustituto::PropiedadesPartida(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::PartidaGuardada(*s), lngID);
}

void GestParSustituto::PropiedadesLibro(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Libro(*s), lngID);
}

void GestParSustituto::EditaColaborador(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroPersonas::Colaborador(), lngID);
}

void GestParSustituto::EditaEmpadronado(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroPersonas::Empadronado(), lngID);
}

void GestParSustituto::EditaCargo(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Cargo(), lngID);
}

void GestParSustituto::EditaActividad(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::Actividad(), lngID);
}

// The record dialog deletes from the request table of the caption's sacrament, with this text as
// the confirmation question.
void GestParSustituto::EliminarSolicitud(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, true))
        DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroLibros::Partida(*s, true), lngID,
                                          QStringLiteral("¿Desea eliminar la solicitud seleccionada?"));
}

void GestParSustituto::EliminarPartida(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroLibros::Partida(*s, false), lngID,
                                          QStringLiteral("¿Desea eliminar la partida seleccionada?"));
}

void GestParSustituto::EliminarLibro(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroLibros::Libro(*s), lngID,
                                          QStringLiteral("¿Desea eliminar el libro seleccionado?"));
}

// The role is removed through RolesPersona with the role named, so the person's other roles stay,
// as the question tells the user.
void GestParSustituto::EliminaEmpadronado(qint32 lngID)
{
    RolesPersona::Eliminar(conLocal(), lngID, RolesPersona::Empadronado,
                           QStringLiteral("¿Desea eliminar del padrón a la persona seleccionada?\r\n\r\n"
                                          "Se eliminarán también sus datos del padrón. Si la persona es además "
                                          "donante o colaborador, esos datos se conservan."));
}

void GestParSustituto::EliminaColaborador(qint32 lngID)
{
    RolesPersona::Eliminar(conLocal(), lngID, RolesPersona::Colaborador,
                           QStringLiteral("¿Desea eliminar el colaborador seleccionado?\r\n\r\n"
                                          "Dejará de figurar en los grupos de las actividades. Si la persona es "
                                          "además donante o figura en el padrón, esos datos se conservan."));
}

void GestParSustituto::EliminaCargo(qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroLibros::Cargo(), lngID,
                                      QStringLiteral("¿Desea eliminar el cargo seleccionado?"));
}

void GestParSustituto::EliminaActividad(qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroLibros::Actividad(), lngID,
                                      QStringLiteral("¿Desea eliminar la actividad seleccionada con sus grupos?"));
}

// The request lngIDSolicitud is passed into the sacrament's books by PasarSolicitud; a death
// caption is refused first.
void GestParSustituto::ImportarSolicitudes(const QString& strTextDescription, qint32 lngIDSolicitud)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, true))
        LibrosParroquiales::PasarSolicitud(conLocal(), *s, lngIDSolicitud);
}

// An old entry is a new record (id 0) in the PartidaAntigua table of the caption's sacrament.
void GestParSustituto::AntiguaPartida(const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroLibros::PartidaAntigua(*s), 0);
}

// The sacrament comes as an argument, so no caption is read and no message can show here.
void GestParSustituto::CerrarLibro(Sacramento sacramento, qint32 lngID)
{
    LibrosParroquiales::CerrarLibro(conLocal(), sacramento, lngID);
}

// Entry lngID is annulled or validated by AnularOValidar, once a sacrament is read from the
// caption.
void GestParSustituto::AnularPartidas(qint32 lngID, const QString& strTextDescription)
{
    if (const auto s = SacramentoDelNodo(strTextDescription, false))
        LibrosParroquiales::AnularOValidar(conLocal(), *s, lngID);
}

// A document that the sacrament has not got is a wrong call.
void GestParSustituto::Informe(DocumentoParroquia documento, Sacramento sacramento, qint32 lngID,
                               const QString& strFirmante, const QString& strCargo)
{
    using documentos_parroquia::Alcance;
    // The throw ends the call before any row is filled.
    if (!HayDocumento(documento, sacramento))
        vb::ThrowInvalidCall(QStringLiteral("PVGestionParroquial.cGestPar.Informe"));
    // Only the book and its index cover the whole book; every other document covers one entry or
    // request.
    const bool libro = documento == DocumentoParroquia::Libro || documento == DocumentoParroquia::IndiceLibro;
    const Alcance alcance = libro ? Alcance::Libro : Alcance::Partida;
    // The communication is tested before the marriage branch so that it alone asks for a signer.
    // Other marriage documents are filled without one, and strFirmante and strCargo reach only the
    // other three sacraments. Example: Certificado with Matrimonio calls LlenarMatrimonio with
    // Alcance::Partida; Libro with Bautismo calls Llenar with Alcance::Libro and both strings.
    if (documento == DocumentoParroquia::ComunicacionMatrimonio)
        LlenarMatrimonioFirmado(lngID);
    else if (sacramento == Sacramento::Matrimonio)
        documentos_parroquia::LlenarMatrimonio(conLocal(), conInformes(), alcance, lngID);
    else
        documentos_parroquia::Llenar(conLocal(), conInformes(), sacramento, alcance, lngID,
                                     strFirmante, strCargo);
}

// The choice offers the candidates of the parish that entry lngID belongs to. A cancel returns an
// empty name and leaves strCargo as it was.
QString GestParSustituto::selecencargado(Sacramento sacramento, qint32 lngID, QString& strCargo)
{
    const auto firma = firmante_parroquia::PedirFirmante(
        conLocal(), documentos_parroquia::ParroquiaDePartida(conLocal(), sacramento, lngID));
    if (!firma)
        return {};
    strCargo = firma->cargo;
    return firma->firmante;
}

// The marriage documents that a parish sends (file, summary, communication)
// carry the signer the user chooses; a cancel copies nothing.
void GestParSustituto::LlenarMatrimonioFirmado(qint32 id)
{
    // The candidates are those of the parish that marriage id belongs to.
    const auto firma =
        firmante_parroquia::PedirFirmante(conLocal(), documentos_parroquia::ParroquiaDeMatrimonio(conLocal(), id));
    if (firma)
        documentos_parroquia::LlenarMatrimonio(conLocal(), conInformes(), documentos_parroquia::Alcance::Partida, id,
                                               &*firma);
}

// The entry without a book is prepared entirely by partida_sin_libro::Preparar.
void GestParSustituto::ImprimirPartidaSinLibro()
{
    partida_sin_libro::Preparar(conLocal(), conInformes());
}

// QString::toInt gives 0 for a key that is not a number, and 0 is then passed on as the marriage
// id.
void GestParSustituto::InformeExpedienteFormato1(const QString& strClave)
{
    LlenarMatrimonioFirmado(strClave.toInt());
}

void GestParSustituto::InformeExpedienteFormato2(const QString& strClave)
{
    LlenarMatrimonioFirmado(strClave.toInt());
}

// The three flags are out parameters, set by LlenarExpediente for the caller.
void GestParSustituto::InformeExpedienteFormato3(const QString& strClave, bool& TramitaParroquia, bool& EnviaCuria,
                                                 bool& EnviaCuriaAntes)
{
    expediente_formato3::LlenarExpediente(conLocal(), conInformes(), strClave, TramitaParroquia, EnviaCuria,
                                          EnviaCuriaAntes);
}

void GestParSustituto::InformeResumenMatrimonio(const QString& strClave)
{
    LlenarMatrimonioFirmado(strClave.toInt());
}

void GestParSustituto::InformeResumenMatrimonio2(const QString& strClave)
{
    LlenarMatrimonioFirmado(strClave.toInt());
}

void GestParSustituto::InformeExpedienteFormato3Plantilla(bool& TramitaParroquia, bool& EnviaCuria,
                                                          bool& EnviaCuriaAntes)
{
    // A cancelled choice sets all three flags to false.
    const std::optional<expediente_formato3::Partes> partes = expediente_formato3::PedirPartes();
    TramitaParroquia = partes && partes->tramitaParroquia;
    EnviaCuria = partes && partes->enviaCuria;
    EnviaCuriaAntes = partes && partes->enviaCuriaAntes;
}

// Duplicadas clears strOrden and sets it only when the chosen book has entries to print.
void GestParSustituto::imprimirduplicadas(const QString& strInforme, QString& strOrden)
{
    informes_gestpar::Duplicadas(conLocal(), conInformes(), strInforme, strOrden);
}

void GestParSustituto::SelInfTareasAgenda()
{
    informes_gestpar::SeleccionAgenda(conLocal(), conInformes());
}

void GestParSustituto::SelInfActividad()
{
    // Only this selection passes true for porActividad; both colaborador selections pass false.
    informes_gestpar::SeleccionColaboradores(conLocal(), conInformes(), QStringLiteral("Actividades"), true);
}

void GestParSustituto::SelInfColaborador()
{
    informes_gestpar::SeleccionColaboradores(conLocal(), conInformes(), QStringLiteral("Colaboradores"), false);
}

void GestParSustituto::SelInfColaboradorExt()
{
    informes_gestpar::SeleccionColaboradores(conLocal(), conInformes(), QStringLiteral("Colaboradores (extendido)"),
                                             false);
}

// The progress bar is not used; the agenda is filled with no filter, unlike SeleccionAgenda.
void GestParSustituto::InformeAgenda(QProgressBar*)
{
    informes_parroquia::LlenarAgenda(conLocal(), conInformes());
}

void GestParSustituto::InformeActividad(QProgressBar*)
{
    informes_parroquia::LlenarColaboradores(conLocal(), conInformes(), true);
}

void GestParSustituto::InformeColaborador(QProgressBar*)
{
    informes_parroquia::LlenarColaboradores(conLocal(), conInformes(), false);
}

// Fills the same rows as InformeColaborador, with porActividad false.
void GestParSustituto::InformeColaboradorExt(QProgressBar*)
{
    informes_parroquia::LlenarColaboradores(conLocal(), conInformes(), false);
}

// The parish data and the book format of the wizard's sacrament pages have
// no column of a book or an entry to go to: only the folders, institution,
// century and order of names shape the import.
void GestParSustituto::ImportarKaldexGP(QList<QLabel*>& colEtiquetas, const QString& strPathBautismo,
                                        const QString& strPathConfirmacion,
                                        const QString& strPathMatrimonio, const QString& strPathDefuncion,
                                        qint32 lngIDInstitucion, const QString& strSiglo, QProgressBar* prgProgreso,
                                        qint16, const QString&, const QString&, qint32, qint16, const QString&,
                                        const QString&, qint32, qint16, const QString&, const QString&, qint32,
                                        qint16, const QString&, const QString&, qint32, quint8 bytOrdenNombres,
                                        qint32, qint32, qint32, qint32)
{
    // Only the folders, institution, century and name order are read. The folders go in the order
    // baptism, confirmation, marriage, death.
    OpcionesLibrosKaldex opciones;
    opciones.carpetas = {strPathBautismo, strPathConfirmacion, strPathMatrimonio, strPathDefuncion};
    opciones.idInstitucion = lngIDInstitucion;
    opciones.siglo = strSiglo;
    opciones.ordenNombres = bytOrdenNombres;
    importacion_kaldex::ImportarLibros(conLocal(), opciones, prgProgreso, colEtiquetas);
}

} // namespace addins

DUZ_EXPORTAR_COMPLEMENTO(addins::GestParSustituto)

// Loaded, the add-in lets other records' boxes add the kinds its nodes make.
[[maybe_unused]] static const bool kAltasRegistradas = (addins::TablasRegistroLibros::RegistrarAltas(), true);
