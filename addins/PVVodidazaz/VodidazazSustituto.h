#pragma once

#include "platform/addins/cVodidazaz.h"
#include "stores/CertificadosReemitidos.h"

#include <QList>

namespace addins {

// Stand-in of the donations add-in. It sets up its data at start-up (the
// institutions it works on must be readable), edits donors, presenters,
// donation types, remittances and cash receipts through the shared record
// dialog, makes remittances, cash receipts and certificate numbers, fills
// the donation reports, moves the accounting link at a year close and
// imports older data; every other command answers with the "not available"
// message, doing nothing: cancel flags come back set, change flags clear,
// lists empty.
class VodidazazSustituto : public cVodidazaz,
                           public IPreparacionDatos,
                           public IRegistrosDonativos,
                           public IDocumentosDonativos,
                           public ISeleccionInformesDonativos,
                           public IInformesDonativos,
                           public IEnlaceContable,
                           public IImportacionDonativos {
public:
    bool DatosSetup() override;

    void NuevoDonante(quint8 bytOrigen) override;
    void NuevoPresentador() override;
    void NuevoTipoDonativo() override;
    void EditaDonante(quint8 bytOrigen, qint32 lngID) override;
    void EditaPresentador(qint32 lngID) override;
    void EditaTipoDonativo(qint32 lngID) override;
    void EditaRecibosRemesa(qint32 lngID) override;
    void EliminaDonante(qint32 lngID) override;
    void EliminaPresentador(qint32 lngID) override;
    void EliminaTipoDonativo(qint32 lngID) override;
    void EliminaRemesa(qint32 lngID) override;
    void EliminaRecibosCaja(qint32 lngID) override;

    void GenerarRemesa() override;
    ColeccionRecibos GenerarReciboCaja() override;
    ColeccionRecibos ImprimirRecibosCaja(qint32 lngIDRecibo) override;
    void GenerarCertificado() override;
    void GenerarDisco(qint32 lngIDRemesa) override;
    void ModeloHacienda(PVAPI::IControlInforme& crptInformes) override;
    void CambiarDeduccionComAut() override;
    void ExportarTotales() override;

    void SelInfCertificadoRecibos(bool& blnCancelar, QString& strPlantilla, bool& blnEtiquetas) override;
    void SelInfVodidazazPorDonante() override;
    void SelInfRemesas() override;
    void SelInfPersonas() override;
    void SelInfDonantes() override;
    void SelInfVodidazazConDonante() override;
    void SelInfEtiquetas() override;
    void SelInfImpagados() override;
    void SelInfTotalesVodidazaz(PVAPI::IControlInforme& crptInformes) override;

    void INFORMECERTIFICADORECIBOS(QProgressBar* nvbpInformes) override;
    void InformeVodidazazPorDonante(QProgressBar* nvbpInformes) override;
    void InformeRemesas(QProgressBar* nvbpInformes) override;
    void InformePersonas(QProgressBar* nvbpInformes) override;
    void InformeDonantesConDonativo(QProgressBar* nvbpInformes) override;
    void InformeVodidazazConDonante(QProgressBar* nvbpInformes) override;
    void InformeEtiquetas(QProgressBar* nvbpInformes) override;
    void InformeVodidazazImpagados(QProgressBar* nvbpInformes) override;
    void INFORMETOTALESVODIDAZAZ(QProgressBar* nvbpInformes, PVAPI::IControlInforme& crptInformes) override;
    void EliminaCertificadoRecibos() override;
    void EliminaVodidazazPorDonante() override;
    void EliminaRemesas() override;
    void EliminaPersona() override;
    void EliminaDonanteDonativo() override;
    void EliminaEtiqueta() override;
    void EliminaImpagados() override;
    std::function<void()> EntregaCertificados() override;

    void EnlaceContabilidad() override;
    void EnlaceContabManual() override;
    void TraspasaEnlace(qint32 lngEmpresaOrigen, qint32 lngEmpresaDestino, quint8 bytOrigen) override;

    QString ImportarDuzediv1(const QString& strPath, qint16 intModo, QList<QLabel*>& colEtiquetas,
                             QProgressBar* prgProgreso, ColeccionTrasvase& col1, ColeccionTrasvase& col2,
                             ColeccionTrasvase& col3, ColeccionTrasvase& col4, ColeccionTrasvase& col5,
                             ColeccionTrasvase& col6, ColeccionTrasvase& col7, ColeccionTrasvase& col8,
                             ColeccionTrasvase& col9, ColeccionInstituciones& colInstituciones,
                             ColeccionTrasvase& col11) override;
    void ImportarKaldex(qint32 lngIDInstitucion, const QString& strPath, QProgressBar* prgProgreso, QLabel* lblBancos,
                        QLabel* lblDonantes, quint8 bytOrdenNombres) override;

private:
    static void NoDisponible(const char* funcion);

    // What the certificates filled last hand out once printed.
    CertificadosReemitidos::Entregas m_entregas;
};

} // namespace addins
