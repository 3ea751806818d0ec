// The donation reports: all records (Todos) or the records the add-in's
// selection dialog chose (Seleccionar), and the labels after certificates.

#include "core/CcNodos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/vb/VbError.h"
#include "reports/BotoneraInformes.h"
#include "reports/InformesFamilias_p.h"
#include "reports/PasosInforme.h"

#include <QDir>
#include <QFileInfo>

using informes::Aviso;
using informes::DefinicionLista;
using PVAPI::cCRegistry;

namespace {

// kVerError has an empty message, so Informar passes its failures to the service's error report.
// kM1 to kM6 are the texts that the report steps below use for their failures.
const Aviso kVerError{};
const Aviso kM1{QStringLiteral("¡Ocurrió un error mientras se borraban los Donantes del informe!")};
const Aviso kM2{QStringLiteral("¡Ocurrió un error mientras se listaban los informes de donantes con donativos!")};
const Aviso kM3{QStringLiteral("¡Ocurrió un error mientras se listaban los informes de etiquetas!")};
const Aviso kM4{QStringLiteral("¡Ocurrió un error al crear el recordset!")};
const Aviso kM5{QStringLiteral("¡Ocurrió un error mientras se borraban los Informes de Remesas!")};
const Aviso kM6{QStringLiteral("¡Ocurrió un error mientras se borraban los informes de Donantes!")};

// Fills the definition with the registry's default top and left margin keys; the certificate and
// label reports replace these keys afterwards. ptsEur tells ImprimirLista whether to add the
// PtsEur formula.
DefinicionLista Lista(const QString& consulta, const QString& plantilla, const QString& titulo, bool ptsEur)
{
    DefinicionLista d;
    d.consulta = consulta;
    d.plantilla = plantilla;
    d.titulo = titulo;
    d.margenSup = cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP();
    d.margenIzq = cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ();
    d.ptsEur = ptsEur;
    return d;
}

// A certificate template the add-in names must be a plain file name of the
// program folder: no folder part, no way out of the folder.
QString PlantillaCertificado(const QString& nombre)
{
    // Example: "cert.rpt" passes. "..\cert.rpt" fails on its backslash and raises ErrInvalidCall,
    // with the name in the message. "." and ".." are refused as whole names.
    const bool valido = !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) &&
                        !nombre.contains(QLatin1Char('\\')) && nombre != QLatin1String(".") &&
                        nombre != QLatin1String("..");
    if (!valido)
        throw vb::VbError(vb::ErrInvalidCall,
                          QStringLiteral("La plantilla de certificados «%1» que indicó el complemento de "
                                         "donativos no es un archivo de la carpeta del programa.")
                              .arg(nombre));
    return nombre;
}

// The add-in's dialog fills the certificate work table and sets three outputs: cancelar, the
// template name and whether labels should follow. Certificates are printed only if the table has a
// row. Labels are printed after a certificate print that reports no engine error, or on their own
// when the dialog was cancelled with labels asked for. Both work tables are emptied afterwards.
void CertificadosSeleccion(const EntornoInforme& e)
{
    bool cancelar = false;
    bool etiquetas = false;
    // Records whether ImprimirEtiquetas was reached. ImprimirEtiquetas empties the label table
    // itself, so the second block deletes labels only when they were asked for and never printed.
    bool etiquetasImpresas = false;
    QString plantilla;
    // If anything below escapes, the guard calls EliminaCertificadoRecibos at scope end. The
    // explicit Ejecutar further down runs it first, so that its failure can be told with kM1.
    informes::VaciadoPendiente vaciado([&e] { e.vodidazaz<addins::IInformesDonativos>().EliminaCertificadoRecibos(); });
    try {
        e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfCertificadoRecibos(cancelar, plantilla,
                                               etiquetas);
        if (!cancelar) {
            DefinicionLista d = Lista(QStringLiteral("SELECT * FROM Informe_Certificado_Recibo"), QString(),
                                      QStringLiteral("Informe de certificado de donativos"), true);
            // Certificates take their top margin from the single DOCUMENTOS_MARGEN key. Clearing
            // the left key makes Margen return a left margin of 0.
            d.margenSup = cCRegistry::DOCUMENTOS_MARGEN();
            d.margenIzq.clear();
            d.orden = QStringLiteral("+{Informe_Certificado_Recibo.Orden}");
            // This probe reads the first row. If the table is empty, the template check, the print
            // and the labels are all skipped, and the cleanup below deletes the labels the add-in
            // filled.
            const bool hayFilas = !e.conInformes().Execute(d.consulta).isEOF();
            if (hayFilas) {
                // The template name is checked only once there is data to print. A bad name raises
                // into the catch below and is told with kM1.
                d.plantilla = PlantillaCertificado(plantilla);
                // A false result means an engine error. The labels then stay unprinted and are
                // deleted in the cleanup.
                if (informes::ImprimirLista(e, d) && etiquetas) {
                    etiquetasImpresas = true;
                    ImprimirEtiquetas(e);
                }
            }
        } else if (etiquetas) {
            // The dialog was cancelled, but labels were still asked for, so they print without any
            // certificate.
            etiquetasImpresas = true;
            ImprimirEtiquetas(e);
        }
    } catch (...) {
        // Any failure in the dialog, the probe or the print ends up here and is told with kM1. The
        // cleanup block still runs afterwards.
        informes::InformarExcepcion(e, kM1);
    }
    try {
        // This empties the certificate table now. After this call the guard's destructor does
        // nothing, even if the call threw.
        vaciado.Ejecutar();
        // Labels the add-in filled for a print that did not happen.
        if (etiquetas && !etiquetasImpresas)
            e.vodidazaz<addins::IInformesDonativos>().EliminaEtiqueta();
    } catch (...) {
        informes::InformarExcepcion(e, kM1);
    }
}

} // namespace

// Prints the Etiquetas work table with the label template, the label margin keys and a sort on
// Etiquetas.Orden, then empties the table through EliminaEtiqueta.
void ImprimirEtiquetas(const EntornoInforme& e)
{
    informes::VaciadoPendiente vaciado([&e] { e.vodidazaz<addins::IInformesDonativos>().EliminaEtiqueta(); });
    PVAPI::IControlInforme& c = e.control();
    {
        // The braces close the print guard before the table is emptied.
        report::GuardaImpresion guarda(c);
        informes::PrepararLista(e, QStringLiteral("infDO_Etiqueta.rpt"), QStringLiteral("Informe de etiquetas"),
                                cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP(),
                                cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ());
        guarda.PonerOrden(0, QStringLiteral("+{Etiquetas.Orden}"));
        c.PrintReport();
        // The engine-error result is ignored here, so the labels are emptied whether or not the
        // print succeeded.
        report::InformarErrorMotor(c, e.obj.servicio);
    }
    // Emptied now so that a failure raises to the caller. If the print threw, the guard's
    // destructor empties the table instead and drops any failure of its own.
    vaciado.Ejecutar();
}

void informes_p::DonativosTodos(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    // v caches the add-in interface. The first call of vod from a fill or an empty step fetches
    // it, and later calls reuse it.
    addins::IInformesDonativos* v = nullptr;
    auto vod = [&e, &v]() -> addins::IInformesDonativos& {
        if (!v)
            v = &e.vodidazaz<addins::IInformesDonativos>();
        return *v;
    };
    // Turns a DELETE statement into an empty step through informes::VaciarCon.
    auto sentencia = [&e](const QString& s) { return informes::VaciarCon(e, s); };
    QProgressBar* barra = e.nvbpInformes;
    DefinicionLista d;
    // These steps capture locals such as barra and vod by reference. That is sound only because
    // PasadaLista runs them before this function returns.
    std::function<void()> llenar;
    std::function<void()> vaciar;

    if (nodo == n.INFORMECERTIFICADORECIBOS()) {
        d = Lista(QStringLiteral("SELECT * FROM Informe_Certificado_Recibo"),
                  QStringLiteral("infDO_CertificadoRecibos.rpt"),
                  QStringLiteral("Informe de certificado de donativos"), true);
        d.margenSup = cCRegistry::DOCUMENTOS_MARGEN();
        d.margenIzq.clear();
        // avisoLectura is left null, so a failed fill also falls back to kM1.
        d.avisoVaciado = kM1;
        llenar = [&] { vod().INFORMECERTIFICADORECIBOS(barra); };
        vaciar = [&] { vod().EliminaCertificadoRecibos(); };
    } else if (nodo == n.INFORMEPERSONADONATIVO()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Persona_Donativo"), QStringLiteral("infDO_PersonaDonativo.rpt"),
                  QStringLiteral("Informe de donativos por donante"), true);
        // avisoVaciado stays empty, so failures of the print and of the delete also go to the
        // service's error report.
        d.avisoLectura = &kVerError;
        llenar = [&] { vod().InformeVodidazazPorDonante(barra); };
        vaciar = sentencia(QStringLiteral("DELETE * FROM Informe_Persona_Donativo"));
    } else if (nodo == n.INFORMEREMESA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Remesa"), QStringLiteral("infDO_Remesa.rpt"),
                  QStringLiteral("Informe de remesas"), true);
        d.avisoLectura = &kM4;
        d.avisoVaciado = kM5;
        llenar = [&] { vod().InformeRemesas(barra); };
        vaciar = sentencia(QStringLiteral("DELETE * FROM Informe_Remesa"));
    } else if (nodo == n.INFORMEPERSONA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Persona"), QStringLiteral("infDO_Persona.rpt"),
                  QStringLiteral("Informe de donantes"), false);
        d.avisoLectura = &kM4;
        d.avisoVaciado = kM6;
        llenar = [&] { vod().InformePersonas(barra); };
        vaciar = sentencia(QStringLiteral("DELETE * FROM Informe_Persona"));
    } else if (nodo == n.INFORMEDONANTE() || nodo == n.INFORMEDONATIVO()) {
        // The donor and donation nodes share the Vodidazaz_Donantes table, its messages and its
        // DELETE. Only the template, the title and the fill method differ between them.
        const bool donante = nodo == n.INFORMEDONANTE();
        d = Lista(QStringLiteral("SELECT * FROM  Vodidazaz_Donantes"),
                  donante ? QStringLiteral("infDO_Donante.rpt") : QStringLiteral("infDO_Donativo.rpt"),
                  donante ? QStringLiteral("Informe de donantes con donativo")
                          : QStringLiteral("Informe de donativos con donante"),
                  true);
        d.avisoLectura = &kM2;
        d.avisoVaciado = kM1;
        if (donante)
            llenar = [&] { vod().InformeDonantesConDonativo(barra); };
        else
            llenar = [&] { vod().InformeVodidazazConDonante(barra); };
        vaciar = sentencia(QStringLiteral("DELETE * FROM Vodidazaz_Donantes"));
    } else if (nodo == n.INFORMEETIQUETA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Etiquetas"), QStringLiteral("infDO_Etiqueta.rpt"),
                  QStringLiteral("Informe de etiquetas"), false);
        // Labels use their own top and left margin keys instead of the default document keys.
        d.margenSup = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP();
        d.margenIzq = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ();
        d.avisoLectura = &kM3;
        d.avisoVaciado = kM1;
        llenar = [&] { vod().InformeEtiquetas(barra); };
        vaciar = sentencia(QStringLiteral("DELETE * FROM etiquetas"));
    } else if (nodo == n.INFORMEIMPAGADOS()) {
        d = Lista(QStringLiteral("SELECT * FROM Impagados"), QStringLiteral("infDO_impagados.rpt"),
                  QStringLiteral("Informe de donativos impagados"), true);
        d.avisoLectura = &kVerError;
        llenar = [&] { vod().InformeVodidazazImpagados(barra); };
        vaciar = [&] { vod().EliminaImpagados(); };
    } else if (nodo == n.INFORMETOTALESVODIDAZAZ()) {
        d = Lista(QStringLiteral("SELECT * FROM Informe_Totales_Vodidazaz"),
                  QStringLiteral("infDO_TotalesVodidazaz.rpt"), QStringLiteral("Informe de totales de donativos"),
                  true);
        // The totals fill is given the report control as well as the bar. Neither message is set,
        // so every failure here goes to the service's error report.
        llenar = [&] {
            vod().INFORMETOTALESVODIDAZAZ(barra, e.control());
        };
        vaciar = sentencia(QStringLiteral("DELETE * FROM Informe_Totales_Vodidazaz"));
    } else {
        return;
    }
    informes::PasadaLista(e, d, true, llenar, vaciar);
}

void informes_p::DonativosSeleccion(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    if (nodo == n.INFORMECERTIFICADORECIBOS()) {
        CertificadosSeleccion(e);
        return;
    }
    using Seleccion = void (addins::ISeleccionInformesDonativos::*)();
    using Vaciado = void (addins::IInformesDonativos::*)();
    DefinicionLista d;
    Seleccion seleccion = nullptr;
    Vaciado vaciado = nullptr;

    if (nodo == n.INFORMEPERSONADONATIVO()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Persona_Donativo"), QStringLiteral("infDO_PersonaDonativo.rpt"),
                  QStringLiteral("Informe de donativos por donante"), true);
        d.avisoLectura = &kM2;
        d.avisoVaciado = kM1;
        seleccion = &addins::ISeleccionInformesDonativos::SelInfVodidazazPorDonante;
        vaciado = &addins::IInformesDonativos::EliminaVodidazazPorDonante;
    } else if (nodo == n.INFORMEREMESA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Remesa"), QStringLiteral("infDO_Remesa.rpt"),
                  QStringLiteral("Informe de remesas"), true);
        seleccion = &addins::ISeleccionInformesDonativos::SelInfRemesas;
        vaciado = &addins::IInformesDonativos::EliminaRemesas;
    } else if (nodo == n.INFORMEPERSONA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Informe_Persona"), QStringLiteral("infDO_Persona.rpt"),
                  QStringLiteral("Informe de donantes"), false);
        seleccion = &addins::ISeleccionInformesDonativos::SelInfPersonas;
        vaciado = &addins::IInformesDonativos::EliminaPersona;
    } else if (nodo == n.INFORMEDONANTE() || nodo == n.INFORMEDONATIVO()) {
        const bool donante = nodo == n.INFORMEDONANTE();
        d = Lista(QStringLiteral("SELECT * FROM  Vodidazaz_Donantes"),
                  donante ? QStringLiteral("infDO_Donante.rpt") : QStringLiteral("infDO_Donativo.rpt"),
                  donante ? QStringLiteral("Informe de donantes con donativo")
                          : QStringLiteral("Informe de donativos con donante"),
                  true);
        d.avisoLectura = &kM2;
        d.avisoVaciado = kM1;
        seleccion = donante ? &addins::ISeleccionInformesDonativos::SelInfDonantes
                            : &addins::ISeleccionInformesDonativos::SelInfVodidazazConDonante;
        // Both nodes empty their table through EliminaDonanteDonativo, whichever selection method
        // filled it.
        vaciado = &addins::IInformesDonativos::EliminaDonanteDonativo;
    } else if (nodo == n.INFORMEETIQUETA()) {
        d = Lista(QStringLiteral("SELECT * FROM  Etiquetas"), QStringLiteral("infDO_Etiqueta.rpt"),
                  QStringLiteral("Informe de etiquetas"), false);
        d.margenSup = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP();
        d.margenIzq = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ();
        // The selection label report sets a sort on Etiquetas.Orden. The all-records label branch
        // above sets no sort field.
        d.orden = QStringLiteral("+{Etiquetas.Orden}");
        d.avisoLectura = &kM3;
        d.avisoVaciado = kM1;
        seleccion = &addins::ISeleccionInformesDonativos::SelInfEtiquetas;
        vaciado = &addins::IInformesDonativos::EliminaEtiqueta;
    } else if (nodo == n.INFORMEIMPAGADOS()) {
        d = Lista(QStringLiteral("SELECT * FROM  Impagados"), QStringLiteral("infDO_impagados.rpt"),
                  QStringLiteral("Informe de donativos impagados"), true);
        seleccion = &addins::ISeleccionInformesDonativos::SelInfImpagados;
        vaciado = &addins::IInformesDonativos::EliminaImpagados;
    } else if (nodo == n.INFORMETOTALESVODIDAZAZ()) {
        d = Lista(QStringLiteral("SELECT * FROM Informe_Totales_Vodidazaz"),
                  QStringLiteral("infDO_TotalesVodidazaz.rpt"), QStringLiteral("Informe de totales de donativos"),
                  true);
        // The totals selection needs the report control as an argument, which does not fit the
        // no-argument Seleccion type, so this branch runs its own pass and returns.
        informes::PasadaLista(
            e, d, false,
            [&e] { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfTotalesVodidazaz(e.control()); },
            informes::VaciarCon(e, QStringLiteral("DELETE * FROM Informe_Totales_Vodidazaz")));
        return;
    } else {
        return;
    }
    // Every branch that reaches this line has set both pointers, and the lambdas capture them by
    // value.
    informes::PasadaLista(
        e, d, false, [&e, seleccion] { (e.vodidazaz<addins::ISeleccionInformesDonativos>().*seleccion)(); },
        [&e, vaciado] { (e.vodidazaz<addins::IInformesDonativos>().*vaciado)(); });
}
