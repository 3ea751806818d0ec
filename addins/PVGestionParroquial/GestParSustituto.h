#pragma once

#include "PVGestionParroquial/DocumentosParroquia.h"
#include "platform/addins/cGestPar.h"

namespace addins {

// Stand-in of the parish-management add-in. It sets up its data at start-up
// (the institutions it works on must be readable), edits books, entries,
// requests and the parish's records through the shared record dialog,
// prepares the documents of books, entries and requests and their signer
// (DocumentosParroquia.h) and the parish lists, imports the older program's
// books, and answers the commands it does not carry out with the "not
// available" message, doing nothing.
class GestParSustituto : public cGestPar,
                         public IPreparacionDatos,
                         public IRegistrosLibros,
                         public IComandosLibros,
                         public IRegistrosParroquia,
                         public IDocumentosParroquia,
                         public IInformesParroquia,
                         public IImportacionLibros {
public:
    // Called at start-up; its result is the institutions check.
    bool DatosSetup() override;

    // The three creators open a blank record. A new entry also needs an open book of the
    // sacrament, and a new request refuses the death sacrament.
    void nuevasolicitud(const QString& strTextDescription) override;
    void nuevolibro(const QString& strTextDescription) override;
    void nuevapartida(const QString& strTextDescription) override;
    void PropiedadesSolicitudes(qint32 lngID, const QString& strTextDescription) override;
    void PropiedadesPartida(qint32 lngID, const QString& strTextDescription) override;
    void PropiedadesLibro(qint32 lngID, const QString& strTextDescription) override;
    void EliminarSolicitud(qint32 lngID, const QString& strTextDescription) override;
    void EliminarPartida(qint32 lngID, const QString& strTextDescription) override;
    void EliminarLibro(qint32 lngID, const QString& strTextDescription) override;

    // lngIDSolicitud is the request that is passed into the books.
    void ImportarSolicitudes(const QString& strTextDescription, qint32 lngIDSolicitud) override;
    void AntiguaPartida(const QString& strTextDescription) override;
    void CerrarLibro(Sacramento sacramento, qint32 lngID) override;
    void AnularPartidas(qint32 lngID, const QString& strTextDescription) override;

    // Empadronados and colaboradores are created and removed by role; cargos and actividades as
    // plain records.
    void NuevoEmpadronado() override;
    void NuevoColaborador() override;
    void NuevoCargo() override;
    void NuevaActividad() override;
    void EditaEmpadronado(qint32 lngID) override;
    void EditaColaborador(qint32 lngID) override;
    void EditaCargo(qint32 lngID) override;
    void EditaActividad(qint32 lngID) override;
    void EliminaEmpadronado(qint32 lngID) override;
    void EliminaColaborador(qint32 lngID) override;
    void EliminaCargo(qint32 lngID) override;
    void EliminaActividad(qint32 lngID) override;

    // Throws for a document that the sacrament has not got; the signer strings are used only
    // outside marriage.
    void Informe(DocumentoParroquia documento, Sacramento sacramento, qint32 lngID, const QString& strFirmante,
                 const QString& strCargo) override;
    // Returns the chosen signer's name and sets strCargo; on cancel it returns an empty string.
    QString selecencargado(Sacramento sacramento, qint32 lngID, QString& strCargo) override;
    void ImprimirPartidaSinLibro() override;
    void InformeExpedienteFormato1(const QString& strClave) override;
    void InformeExpedienteFormato2(const QString& strClave) override;
    void InformeExpedienteFormato3(const QString& strClave, bool& TramitaParroquia, bool& EnviaCuria,
                                   bool& EnviaCuriaAntes) override;
    void InformeResumenMatrimonio(const QString& strClave) override;
    void InformeResumenMatrimonio2(const QString& strClave) override;
    void InformeExpedienteFormato3Plantilla(bool& TramitaParroquia, bool& EnviaCuria, bool& EnviaCuriaAntes) override;

    // strOrden receives the sort formula, or stays empty.
    void imprimirduplicadas(const QString& strInforme, QString& strOrden) override;
    void SelInfTareasAgenda() override;
    void SelInfActividad() override;
    void SelInfColaborador() override;
    void SelInfColaboradorExt() override;
    void InformeAgenda(QProgressBar* nvbpInformes) override;
    void InformeActividad(QProgressBar* nvbpInformes) override;
    void InformeColaborador(QProgressBar* nvbpInformes) override;
    void InformeColaboradorExt(QProgressBar* nvbpInformes) override;

    // Of these parameters, only the folders, institution, century, progress bar, labels and
    // bytOrdenNombres are read.
    void ImportarKaldexGP(QList<QLabel*>& colEtiquetas, const QString& strPathBautismo,
                          const QString& strPathConfirmacion, const QString& strPathMatrimonio,
                          const QString& strPathDefuncion, qint32 lngIDInstitucion,
                          const QString& strSiglo, QProgressBar* prgProgreso, qint16 intDatosBautismo,
                          const QString& strParroquiaBautismo, const QString& strDiocesisBautismo,
                          qint32 lngMunicipioBautismo, qint16 intDatosConfirmacion,
                          const QString& strParroquiaConfirmacion, const QString& strDiocesisConfirmacion,
                          qint32 lngMunicipioConfirmacion, qint16 intDatosMatrimonio,
                          const QString& strParroquiaMatrimonio, const QString& strDiocesisMatrimonio,
                          qint32 lngMunicipioMatrimonio, qint16 intDatosDefuncion,
                          const QString& strParroquiaDefuncion, const QString& strDiocesisDefuncion,
                          qint32 lngMunicipioDefuncion, quint8 bytOrdenNombres, qint32 lngFormatoBautismo,
                          qint32 lngFormatoConfirmacion, qint32 lngFormatoMatrimonio,
                          qint32 lngFormatoDefuncion) override;

private:
    // Asks for the marriage's signer and fills the marriage rows only when one is chosen.
    void LlenarMatrimonioFirmado(qint32 id);
};

} // namespace addins
