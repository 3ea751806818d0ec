#pragma once

#include "platform/addins/Complemento.h"
#include "platform/addins/IPreparacionDatos.h"
#include "platform/addins/TiposComplemento.h"

#include <functional>

namespace addins {

// The donations add-in ("PVVodidazaz.cVodidazaz"): donors, donation types,
// presenters, remittances, cash receipts, the tax declaration, the link with
// the accounting, the donation reports and the import of older data. Its
// capabilities: IPreparacionDatos, IRegistrosDonativos, IDocumentosDonativos,
// ISeleccionInformesDonativos, IInformesDonativos, IEnlaceContable,
// IImportacionDonativos.
//
// Every member is the add-in's whole command, dialogs and messages included.
// A non-const reference is an argument the add-in may change for the caller.
class cVodidazaz : public Complemento {
public:
    static constexpr const char* NombreClase = "PVVodidazaz.cVodidazaz";
    ~cVodidazaz() override;
};

// Records. `bytOrigen` is the origin code of the donor record.
class IRegistrosDonativos {
public:
    virtual ~IRegistrosDonativos();
    virtual void NuevoDonante(quint8 bytOrigen) = 0;
    virtual void NuevoPresentador() = 0;
    virtual void NuevoTipoDonativo() = 0;
    virtual void EditaDonante(quint8 bytOrigen, qint32 lngID) = 0;
    virtual void EditaPresentador(qint32 lngID) = 0;
    virtual void EditaTipoDonativo(qint32 lngID) = 0;
    virtual void EditaRecibosRemesa(qint32 lngID) = 0;
    virtual void EliminaDonante(qint32 lngID) = 0;
    virtual void EliminaPresentador(qint32 lngID) = 0;
    virtual void EliminaTipoDonativo(qint32 lngID) = 0;
    virtual void EliminaRemesa(qint32 lngID) = 0;
    virtual void EliminaRecibosCaja(qint32 lngID) = 0;
};

// Documents: remittances, cash receipts (the new ones, or those the user
// picks, to print), certificate numbers, the remittance's bank file, the tax
// declaration (Model 182) and its deductions, the totals for the diocese.
class IDocumentosDonativos {
public:
    virtual ~IDocumentosDonativos();
    virtual void GenerarRemesa() = 0;
    virtual ColeccionRecibos GenerarReciboCaja() = 0;
    // `lngIDRecibo`: the receipt selected in the list of cash receipts; 0
    // for none.
    virtual ColeccionRecibos ImprimirRecibosCaja(qint32 lngIDRecibo) = 0;
    virtual void GenerarCertificado() = 0;
    virtual void GenerarDisco(qint32 lngIDRemesa) = 0;
    virtual void ModeloHacienda(PVAPI::IControlInforme& crptInformes) = 0;
    virtual void CambiarDeduccionComAut() = 0;
    virtual void ExportarTotales() = 0;
};

// Report selections: the add-in's dialog leaves the chosen rows in the
// report's work table of "Informes.mdb" (none when cancelled). For the
// certificates it also says whether to print them, with which template
// (relative to the program folder) and whether labels were asked for.
class ISeleccionInformesDonativos {
public:
    virtual ~ISeleccionInformesDonativos();
    virtual void SelInfCertificadoRecibos(bool& blnCancelar, QString& strPlantilla, bool& blnEtiquetas) = 0;
    virtual void SelInfVodidazazPorDonante() = 0;
    virtual void SelInfRemesas() = 0;
    virtual void SelInfPersonas() = 0;
    virtual void SelInfDonantes() = 0;
    virtual void SelInfVodidazazConDonante() = 0;
    virtual void SelInfEtiquetas() = 0;
    virtual void SelInfImpagados() = 0;
    virtual void SelInfTotalesVodidazaz(PVAPI::IControlInforme& crptInformes) = 0;
};

// Reports over all records, with the viewer's progress bar (may be null),
// and the emptying of their work tables after a print. The two upper-case
// names are the add-in's own spelling.
class IInformesDonativos {
public:
    virtual ~IInformesDonativos();
    virtual void INFORMECERTIFICADORECIBOS(QProgressBar* nvbpInformes) = 0;
    virtual void InformeVodidazazPorDonante(QProgressBar* nvbpInformes) = 0;
    virtual void InformeRemesas(QProgressBar* nvbpInformes) = 0;
    virtual void InformePersonas(QProgressBar* nvbpInformes) = 0;
    virtual void InformeDonantesConDonativo(QProgressBar* nvbpInformes) = 0;
    virtual void InformeVodidazazConDonante(QProgressBar* nvbpInformes) = 0;
    virtual void InformeEtiquetas(QProgressBar* nvbpInformes) = 0;
    virtual void InformeVodidazazImpagados(QProgressBar* nvbpInformes) = 0;
    virtual void INFORMETOTALESVODIDAZAZ(QProgressBar* nvbpInformes, PVAPI::IControlInforme& crptInformes) = 0;

    virtual void EliminaCertificadoRecibos() = 0;
    virtual void EliminaVodidazazPorDonante() = 0;
    virtual void EliminaRemesas() = 0;
    virtual void EliminaPersona() = 0;
    virtual void EliminaDonanteDonativo() = 0;
    virtual void EliminaEtiqueta() = 0;
    virtual void EliminaImpagados() = 0;

    // What the certificates the object filled last (all records or a
    // selection) hand out, for the print to tell once its output really
    // happened (PVAPI::IControlInforme::setAvisoSalida): a call that
    // records them as handed out, made after the print and perhaps after
    // this object is gone; empty when that print hands nothing out (every
    // certificate in it a copy). Taken once.
    virtual std::function<void()> EntregaCertificados() = 0;
};

// Links between the donations and the accounting; TraspasaEnlace moves the
// institutions' link from one company to another.
class IEnlaceContable {
public:
    virtual ~IEnlaceContable();
    virtual void EnlaceContabilidad() = 0;
    virtual void EnlaceContabManual() = 0;
    virtual void TraspasaEnlace(qint32 lngEmpresaOrigen, qint32 lngEmpresaDestino, quint8 bytOrigen) = 0;
};

// Import of older data.
class IImportacionDonativos {
public:
    virtual ~IImportacionDonativos();
    // The previous version's database: a check run (`intModo` 0) and a
    // transfer run (1). The check run answers "ERROR", "ERRORBD", the path of
    // an incidences file or ""; the transfer run the path of its log, or
    // "CANCELADO" when the user cancelled it from the wizard (told). The
    // eleven collections go from one run to the other; the tenth holds the
    // institutions found.
    virtual QString ImportarDuzediv1(const QString& strPath, qint16 intModo, QList<QLabel*>& colEtiquetas,
                                     QProgressBar* prgProgreso, ColeccionTrasvase& col1, ColeccionTrasvase& col2,
                                     ColeccionTrasvase& col3, ColeccionTrasvase& col4, ColeccionTrasvase& col5,
                                     ColeccionTrasvase& col6, ColeccionTrasvase& col7, ColeccionTrasvase& col8,
                                     ColeccionTrasvase& col9, ColeccionInstituciones& colInstituciones,
                                     ColeccionTrasvase& col11) = 0;
    // The donations of the older parish program (dBase tables).
    virtual void ImportarKaldex(qint32 lngIDInstitucion, const QString& strPath, QProgressBar* prgProgreso,
                                QLabel* lblBancos, QLabel* lblDonantes, quint8 bytOrdenNombres) = 0;
};

} // namespace addins
