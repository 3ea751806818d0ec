#pragma once

#include "platform/addins/IPreparacionDatos.h"
#include "platform/addins/Complemento.h"
#include "platform/addins/TiposComplemento.h"

namespace addins {

// The parish-management add-in ("PVGestionParroquial.cGestPar"): sacramental
// books, entries and requests, the census, collaborators, offices and
// activities, the data of every parish document and list, and the import of
// the older parish program's books. Its capabilities: IPreparacionDatos,
// IRegistrosLibros, IComandosLibros, IRegistrosParroquia,
// IDocumentosParroquia, IInformesParroquia, IImportacionLibros.
//
// Every member is the add-in's whole command, dialogs and messages included.
// A non-const reference is an argument the add-in may change for the caller.
// `strTextDescription` is the kind key of the node ("LibrosBautismo", ...),
// from which the add-in takes the sacrament.
class cGestPar : public Complemento {
public:
    static constexpr const char* NombreClase = "PVGestionParroquial.cGestPar";
    ~cGestPar() override;
};

// Records: books, entries and requests of the sacrament the kind key names.
// The three lower-case names are the add-in's own spelling.
class IRegistrosLibros {
public:
    virtual ~IRegistrosLibros();
    virtual void nuevasolicitud(const QString& strTextDescription) = 0;
    virtual void nuevolibro(const QString& strTextDescription) = 0;
    virtual void nuevapartida(const QString& strTextDescription) = 0;
    virtual void PropiedadesSolicitudes(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void PropiedadesPartida(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void PropiedadesLibro(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void EliminarSolicitud(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void EliminarPartida(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void EliminarLibro(qint32 lngID, const QString& strTextDescription) = 0;
};

// The commands of books and entries: requests passed into a book, an old
// entry, closing a book, annulling or restoring an entry.
class IComandosLibros {
public:
    virtual ~IComandosLibros();
    // `lngIDSolicitud`: the request highlighted in the list, 0 for none.
    virtual void ImportarSolicitudes(const QString& strTextDescription, qint32 lngIDSolicitud) = 0;
    virtual void AntiguaPartida(const QString& strTextDescription) = 0;
    // Closes book `lngID` of the sacrament (the old CerrarLiBautismo,
    // CerrarLiConfirmacion, CerrarLiMatrimonio, CerrarLiDefuncion).
    virtual void CerrarLibro(Sacramento sacramento, qint32 lngID) = 0;
    virtual void AnularPartidas(qint32 lngID, const QString& strTextDescription) = 0;
};

// Records of the parish: census, collaborators, offices and activities.
class IRegistrosParroquia {
public:
    virtual ~IRegistrosParroquia();
    virtual void NuevoEmpadronado() = 0;
    virtual void NuevoColaborador() = 0;
    virtual void NuevoCargo() = 0;
    virtual void NuevaActividad() = 0;
    virtual void EditaEmpadronado(qint32 lngID) = 0;
    virtual void EditaColaborador(qint32 lngID) = 0;
    virtual void EditaCargo(qint32 lngID) = 0;
    virtual void EditaActividad(qint32 lngID) = 0;
    virtual void EliminaEmpadronado(qint32 lngID) = 0;
    virtual void EliminaColaborador(qint32 lngID) = 0;
    virtual void EliminaCargo(qint32 lngID) = 0;
    virtual void EliminaActividad(qint32 lngID) = 0;
};

// Documents: each leaves the record's rows in the sacrament's work tables of
// "Informes.mdb" for the template that prints them.
class IDocumentosParroquia {
public:
    virtual ~IDocumentosParroquia();

    // Document `documento` of the sacrament for book or entry `lngID` (the
    // old Informe<Documento><Sacramento> members: InformeLibroBautismo,
    // InformeVolanteMatrimonio, InformeCertificadoLiteralPartidaDefuncion...;
    // see DocumentoParroquia for which sacraments have which). Certificates
    // of baptism, confirmation and death carry the signer and office chosen
    // with `selecencargado`; every other document gets them empty.
    virtual void Informe(DocumentoParroquia documento, Sacramento sacramento, qint32 lngID, const QString& strFirmante,
                         const QString& strCargo) = 0;
    // Asks who signs a certificate of the sacrament (baptism, confirmation,
    // death) for entry `lngID`: the signer ("" = cancelled) and the signer's
    // office. The lower-case name is the add-in's own spelling.
    virtual QString selecencargado(Sacramento sacramento, qint32 lngID, QString& strCargo) = 0;
    // A confirmation notification without a book entry: the add-in asks for
    // the data (no rows = nothing to print).
    virtual void ImprimirPartidaSinLibro() = 0;
    // Marriage file and summary of the request with key `strClave` (the list
    // row's key). Format 3 also says which parts to print; all three false
    // means there is nothing to print.
    virtual void InformeExpedienteFormato1(const QString& strClave) = 0;
    virtual void InformeExpedienteFormato2(const QString& strClave) = 0;
    virtual void InformeExpedienteFormato3(const QString& strClave, bool& TramitaParroquia, bool& EnviaCuria,
                                           bool& EnviaCuriaAntes) = 0;
    virtual void InformeResumenMatrimonio(const QString& strClave) = 0;
    virtual void InformeResumenMatrimonio2(const QString& strClave) = 0;
    // The blank format-3 template: the three answers (all false = cancelled).
    virtual void InformeExpedienteFormato3Plantilla(bool& TramitaParroquia, bool& EnviaCuria,
                                                    bool& EnviaCuriaAntes) = 0;
};

// Reports: the parish lists, the chosen rows (SelInf...) or all rows
// (Informe...) in `Informe_Colaboradores` or `Tareas_Agenda`. The progress
// bar may be null.
class IInformesParroquia {
public:
    virtual ~IInformesParroquia();
    // Duplicate book of the report `strInforme`; hands back the sort fields,
    // separated by ",". The lower-case name is the add-in's own spelling.
    virtual void imprimirduplicadas(const QString& strInforme, QString& strOrden) = 0;
    virtual void SelInfTareasAgenda() = 0;
    virtual void SelInfActividad() = 0;
    virtual void SelInfColaborador() = 0;
    virtual void SelInfColaboradorExt() = 0;
    virtual void InformeAgenda(QProgressBar* nvbpInformes) = 0;
    virtual void InformeActividad(QProgressBar* nvbpInformes) = 0;
    virtual void InformeColaborador(QProgressBar* nvbpInformes) = 0;
    virtual void InformeColaboradorExt(QProgressBar* nvbpInformes) = 0;
};

// Import of the older parish program's books.
class IImportacionLibros {
public:
    virtual ~IImportacionLibros();
    // A sacrament with an empty folder is not imported; the four values per
    // sacrament are: the "data" check box (0/1), parish, diocese and town id.
    virtual void ImportarKaldexGP(QList<QLabel*>& colEtiquetas, const QString& strPathBautismo,
                                  const QString& strPathConfirmacion, const QString& strPathMatrimonio,
                                  const QString& strPathDefuncion, qint32 lngIDInstitucion, const QString& strSiglo,
                                  QProgressBar* prgProgreso, qint16 intDatosBautismo,
                                  const QString& strParroquiaBautismo, const QString& strDiocesisBautismo,
                                  qint32 lngMunicipioBautismo, qint16 intDatosConfirmacion,
                                  const QString& strParroquiaConfirmacion, const QString& strDiocesisConfirmacion,
                                  qint32 lngMunicipioConfirmacion, qint16 intDatosMatrimonio,
                                  const QString& strParroquiaMatrimonio, const QString& strDiocesisMatrimonio,
                                  qint32 lngMunicipioMatrimonio, qint16 intDatosDefuncion,
                                  const QString& strParroquiaDefuncion, const QString& strDiocesisDefuncion,
                                  qint32 lngMunicipioDefuncion, quint8 bytOrdenNombres,
                                  qint32 lngFormatoBautismo, qint32 lngFormatoConfirmacion,
                                  qint32 lngFormatoMatrimonio, qint32 lngFormatoDefuncion) = 0;
};

} // namespace addins
