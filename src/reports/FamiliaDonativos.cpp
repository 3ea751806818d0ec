// The donation reports: all records (Todos) or the records the add-in's
// selection dialog chose (Seleccionar), and the labels after certificates.

#include "core/CcNodos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/vb/VbError.h"
#include "reports/BotoneraInformes.h"
#include "reports/InformesFamilias_p.h"
#include "reports/PasosInforme.h"
#include "stores/ReciboStore.h"
#include "stores/TablasInforme.h"

#include <QDir>
#include <QFileInfo>

using informes::Aviso;
using informes::DefinicionLista;
using PVAPI::cCRegistry;

namespace {

const Aviso kVerError{};
// kM1 is used in several places: both catch blocks of CertificadosSeleccion, and the emptying step
// of most rows in both chains.
const Aviso kM1{QStringLiteral("¡Ocurrió un error mientras se borraban los Donantes del informe!")};
const Aviso kM2{QStringLiteral("¡Ocurrió un error mientras se listaban los informes de donantes con donativos!")};
const Aviso kM3{QStringLiteral("¡Ocurrió un error mientras se listaban los informes de etiquetas!")};
const Aviso kM4{QStringLiteral("¡Ocurrió un error al crear el recordset!")};
const Aviso kM5{QStringLiteral("¡Ocurrió un error mientras se borraban los Informes de Remesas!")};
const Aviso kM6{QStringLiteral("¡Ocurrió un error mientras se borraban los informes de Donantes!")};

// Builds a list definition with the default top and left margins from the registry. Callers that
// need other margins overwrite them afterwards, as PonerMargenes and CertificadosSeleccion do.
DefinicionLista Lista(const QString& tabla, const QString& plantilla, const QString& titulo, bool ptsEur)
{
    DefinicionLista d;
    d.tabla = tabla;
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
    // Accepts only a bare name. For example, "infDO_Cert.rpt" passes, "../x.rpt" fails on '/',
    // "sub\x.rpt" fails on '\', and "", "." and ".." are refused outright.
    const bool valido = !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) &&
                        !nombre.contains(QLatin1Char('\\')) && nombre != QLatin1String(".") &&
                        nombre != QLatin1String("..");
    // Raising here stops the print before the template is handed to the engine.
    if (!valido)
        throw vb::VbError(vb::ErrInvalidCall,
                          QStringLiteral("La plantilla de certificados «%1» que indicó el complemento de "
                                         "donativos no es un archivo de la carpeta del programa.")
                              .arg(nombre));
    return nombre;
}

// What a certificate print hands out, from the add-in that filled it; a
// print without the add-in hands out nothing.
std::function<void()> EntregaCertificados(const EntornoInforme& e)
{
    // Without the add-in object, vodidazaz<I>() would raise error 91, so an empty function is
    // returned instead.
    if (!e.obj.vodidazaz)
        return {};
    return e.vodidazaz<addins::IInformesDonativos>().EntregaCertificados();
}

// Certificates for the Seleccionar chain. The add-in's dialog chooses the receipts, the template
// and whether labels follow. The certificate table is emptied afterwards whatever happened in the
// first try block.
void CertificadosSeleccion(const EntornoInforme& e)
{
    // Out parameters that SelInfCertificadoRecibos fills; the false defaults hold if it leaves
    // them untouched.
    bool cancelar = false;
    bool etiquetas = false;
    bool etiquetasImpresas = false;
    QString plantilla;
    // Runs EliminaCertificadoRecibos only when Ejecutar is called in the second try block, so it
    // also runs after a failure caught in the first block.
    informes::VaciadoPendiente vaciado([&e] { e.vodidazaz<addins::IInformesDonativos>().EliminaCertificadoRecibos(); });
    try {
        e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfCertificadoRecibos(cancelar, plantilla,
                                               etiquetas);
        // Not cancelled: print the certificates, and the labels after them only if that print
        // succeeds.
        if (!cancelar) {
            DefinicionLista d = Lista(QStringLiteral("Informe_Certificado_Recibo"), QString(),
                                      QStringLiteral("Informe de certificado de donativos"), true);
            // Same margins as Margenes::Certificado: the top margin comes from DOCUMENTOS_MARGEN
            // and the left one is cleared.
            d.margenSup = cCRegistry::DOCUMENTOS_MARGEN();
            d.margenIzq.clear();
            d.orden = QStringLiteral("+{Informe_Certificado_Recibo.Orden}");
            // The lambda looks up the add-in's hand-out routine only when the print asks for it.
            d.entrega = [&e] { return EntregaCertificados(e); };
            // The row check comes before the template check, so an empty selection neither
            // validates the template name nor prints.
            const bool hayFilas = !TablasInforme(e.conInformes()).Vacia(d.tabla);
            if (hayFilas) {
                d.plantilla = PlantillaCertificado(plantilla);
                // Labels follow only when the certificate list really printed and the dialog asked
                // for labels.
                if (informes::ImprimirLista(e, d) && etiquetas) {
                    etiquetasImpresas = true;
                    ImprimirEtiquetas(e);
                }
            }
        } else if (etiquetas) {
            etiquetasImpresas = true;
            ImprimirEtiquetas(e);
        }
    } catch (const std::runtime_error&) {
        // Selection, template and print failures all report kM1.
        informes::InformarExcepcion(e, kM1);
    }
    // A separate try block, so a failed print does not skip the emptying, and a failed emptying is
    // reported on its own.
    try {
        vaciado.Ejecutar();
        // Labels the add-in filled for a print that did not happen.
        if (etiquetas && !etiquetasImpresas)
            e.vodidazaz<addins::IInformesDonativos>().EliminaEtiqueta();
    } catch (const std::runtime_error&) {
        informes::InformarExcepcion(e, kM1);
    }
}

} // namespace

// Prints the label table with the label margins and a sort on Etiquetas.Orden, then empties it
// through the add-in.
void ImprimirEtiquetas(const EntornoInforme& e)
{
    informes::VaciadoPendiente vaciado([&e] { e.vodidazaz<addins::IInformesDonativos>().EliminaEtiqueta(); });
    PVAPI::IControlInforme& c = e.control();
    {
        // GuardaImpresion is scoped to the print so its cleanup of the control happens before the
        // label table is emptied.
        report::GuardaImpresion guarda(c);
        informes::PrepararLista(e, QStringLiteral("infDO_Etiqueta.rpt"), QStringLiteral("Informe de etiquetas"),
                                cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP(),
                                cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ());
        guarda.PonerOrden(0, QStringLiteral("+{Etiquetas.Orden}"));
        c.PrintReport();
        // The engine's own error after PrintReport is reported through the press's service object.
        report::InformarErrorMotor(c, e.obj.servicio);
    }
    // Reached only when the block above did not raise.
    vaciado.Ejecutar();
}

namespace {

// Which settings give a report's margins.
enum class Margenes { Predeterminados, Certificado, Etiquetas };

void PonerMargenes(DefinicionLista& d, Margenes m)
{
    // Predeterminados keeps the defaults Lista already set.
    switch (m) {
    case Margenes::Predeterminados:
        break;
    case Margenes::Certificado:
        d.margenSup = cCRegistry::DOCUMENTOS_MARGEN();
        d.margenIzq.clear();
        break;
    // Both label margins come from the label-specific registry entries.
    case Margenes::Etiquetas:
        d.margenSup = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP();
        d.margenIzq = cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ();
        break;
    }
}

using Paso = void (*)(const EntornoInforme&);

// One report of a chain: its node, work table, template, title,
// currency formula, margins, messages, and the add-in's fill and emptying.
struct FilaDonativos {
    // Member function of CcNodos that gives the tree caption Buscar compares against.
    QString (CcNodos::*nodo)() const;
    // Work table the report reads; in most rows it is also the table Vaciar empties.
    const char* tabla;
    const char* plantilla;
    const char* titulo;
    // Passed to Lista as its ptsEur flag.
    bool ptsEur;
    Margenes margenes;
    const char* orden; // sort field 0, or nullptr
    // Copied as-is, nullptr included.
    const Aviso* avisoLectura;
    const Aviso* avisoVaciado; // nullptr: VerError
    // Fills the work table before the print.
    Paso llenar;
    // Empties the work table after the print.
    Paso vaciar;
};

// Turns a row into a list definition. Note that the certificate extras (motivoSinRegistros,
// entrega) are not added here; DonativosTodos adds them.
DefinicionLista Definicion(const FilaDonativos& f)
{
    DefinicionLista d = Lista(QString::fromUtf8(f.tabla), QString::fromUtf8(f.plantilla),
                              QString::fromUtf8(f.titulo), f.ptsEur);
    PonerMargenes(d, f.margenes);
    // Without a sort, d.orden keeps DefinicionLista's default.
    if (f.orden)
        d.orden = QString::fromUtf8(f.orden);
    d.avisoLectura = f.avisoLectura;
    // Only overwritten when the row gives a message; nullptr keeps the default, which is VerError
    // per the field comment.
    if (f.avisoVaciado)
        d.avisoVaciado = *f.avisoVaciado;
    return d;
}

// VaciarTabla returns a callable; it is invoked at once here, whereas ListaParroquia passes it
// uncalled to PasadaLista.
void Vaciar(const EntornoInforme& e, const char* tabla)
{
    informes::VaciarTabla(e, QString::fromUtf8(tabla))();
}

// The Todos chain: fills over all records, given the progress bar.
const FilaDonativos kTodos[] = {
    {&CcNodos::INFORMECERTIFICADORECIBOS, "Informe_Certificado_Recibo",
     "infDO_CertificadoRecibos.rpt", "Informe de certificado de donativos", true, Margenes::Certificado, nullptr,
     nullptr, &kM1,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().INFORMECERTIFICADORECIBOS(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaCertificadoRecibos(); }},
    {&CcNodos::INFORMEPERSONADONATIVO, "Informe_Persona_Donativo", "infDO_PersonaDonativo.rpt",
     "Informe de donativos por donante", true, Margenes::Predeterminados, nullptr, &kVerError, nullptr,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformeVodidazazPorDonante(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "Informe_Persona_Donativo"); }},
    {&CcNodos::INFORMEREMESA, "Informe_Remesa", "infDO_Remesa.rpt", "Informe de remesas", true,
     Margenes::Predeterminados, nullptr, &kM4, &kM5,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformeRemesas(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "Informe_Remesa"); }},
    {&CcNodos::INFORMEPERSONA, "Informe_Persona", "infDO_Persona.rpt", "Informe de donantes", false,
     Margenes::Predeterminados, nullptr, &kM4, &kM6,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformePersonas(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "Informe_Persona"); }},
    {&CcNodos::INFORMEDONANTE, "Vodidazaz_Donantes", "infDO_Donante.rpt",
     "Informe de donantes con donativo", true, Margenes::Predeterminados, nullptr, &kM2, &kM1,
     [](const EntornoInforme& e) {
         // This row and the next share the Vodidazaz_Donantes table, messages and emptying; they
         // differ only in fill and template.
         e.vodidazaz<addins::IInformesDonativos>().InformeDonantesConDonativo(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "Vodidazaz_Donantes"); }},
    {&CcNodos::INFORMEDONATIVO, "Vodidazaz_Donantes", "infDO_Donativo.rpt",
     "Informe de donativos con donante", true, Margenes::Predeterminados, nullptr, &kM2, &kM1,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformeVodidazazConDonante(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "Vodidazaz_Donantes"); }},
    {&CcNodos::INFORMEETIQUETA, "Etiquetas", "infDO_Etiqueta.rpt", "Informe de etiquetas", false,
     Margenes::Etiquetas, nullptr, &kM3, &kM1,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformeEtiquetas(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { Vaciar(e, "etiquetas"); }},
    {&CcNodos::INFORMEIMPAGADOS, "Impagados", "infDO_impagados.rpt",
     "Informe de donativos impagados", true, Margenes::Predeterminados, nullptr, &kVerError, nullptr,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::IInformesDonativos>().InformeVodidazazImpagados(e.nvbpInformes);
     },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaImpagados(); }},
    {&CcNodos::INFORMETOTALESVODIDAZAZ, "Informe_Totales_Vodidazaz", "infDO_TotalesVodidazaz.rpt",
     "Informe de totales de donativos", true, Margenes::Predeterminados, nullptr, nullptr, nullptr,
     [](const EntornoInforme& e) {
         // The totals fill also takes the report control.
         e.vodidazaz<addins::IInformesDonativos>().INFORMETOTALESVODIDAZAZ(e.nvbpInformes, e.control());
     },
     [](const EntornoInforme& e) { Vaciar(e, "Informe_Totales_Vodidazaz"); }},
};

// The Seleccionar chain but the certificates (CertificadosSeleccion): the
// add-in's selection dialog fills the table.
const FilaDonativos kSeleccion[] = {
    {&CcNodos::INFORMEPERSONADONATIVO, "Informe_Persona_Donativo", "infDO_PersonaDonativo.rpt",
     "Informe de donativos por donante", true, Margenes::Predeterminados, nullptr, &kM2, &kM1,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfVodidazazPorDonante(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaVodidazazPorDonante(); }},
    {&CcNodos::INFORMEREMESA, "Informe_Remesa", "infDO_Remesa.rpt", "Informe de remesas", true,
     Margenes::Predeterminados, nullptr, nullptr, nullptr,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfRemesas(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaRemesas(); }},
    {&CcNodos::INFORMEPERSONA, "Informe_Persona", "infDO_Persona.rpt", "Informe de donantes", false,
     Margenes::Predeterminados, nullptr, nullptr, nullptr,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfPersonas(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaPersona(); }},
    {&CcNodos::INFORMEDONANTE, "Vodidazaz_Donantes", "infDO_Donante.rpt",
     "Informe de donantes con donativo", true, Margenes::Predeterminados, nullptr, &kM2, &kM1,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfDonantes(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaDonanteDonativo(); }},
    {&CcNodos::INFORMEDONATIVO, "Vodidazaz_Donantes", "infDO_Donativo.rpt",
     "Informe de donativos con donante", true, Margenes::Predeterminados, nullptr, &kM2, &kM1,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfVodidazazConDonante(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaDonanteDonativo(); }},
    {&CcNodos::INFORMEETIQUETA, "Etiquetas", "infDO_Etiqueta.rpt", "Informe de etiquetas", false,
     Margenes::Etiquetas, "+{Etiquetas.Orden}", &kM3, &kM1,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfEtiquetas(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaEtiqueta(); }},
    {&CcNodos::INFORMEIMPAGADOS, "Impagados", "infDO_impagados.rpt", "Informe de donativos impagados",
     true, Margenes::Predeterminados, nullptr, nullptr, nullptr,
     [](const EntornoInforme& e) { e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfImpagados(); },
     [](const EntornoInforme& e) { e.vodidazaz<addins::IInformesDonativos>().EliminaImpagados(); }},
    {&CcNodos::INFORMETOTALESVODIDAZAZ, "Informe_Totales_Vodidazaz", "infDO_TotalesVodidazaz.rpt",
     "Informe de totales de donativos", true, Margenes::Predeterminados, nullptr, nullptr, nullptr,
     [](const EntornoInforme& e) {
         e.vodidazaz<addins::ISeleccionInformesDonativos>().SelInfTotalesVodidazaz(e.control());
     },
     [](const EntornoInforme& e) { Vaciar(e, "Informe_Totales_Vodidazaz"); }},
};

// Linear scan returning the first row whose node caption equals nodo, or nullptr when none does.
// The array reference keeps N, so the range loop walks the whole table.
template <std::size_t N>
const FilaDonativos* Buscar(const FilaDonativos (&tabla)[N], const CcNodos& n, const QString& nodo)
{
    for (const FilaDonativos& f : tabla) {
        // Calls the row's CcNodos member on n to get that report's caption.
        if (nodo == (n.*f.nodo)())
            return &f;
    }
    return nullptr;
}

void Pasada(const EntornoInforme& e, const FilaDonativos& f, bool todos)
{
    informes::PasadaLista(e, Definicion(f), todos, [&e, &f] { f.llenar(e); }, [&e, &f] { f.vaciar(e); });
}

} // namespace

// A node with no row in kTodos returns without printing.
void informes_p::DonativosTodos(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    const FilaDonativos* f = Buscar(kTodos, n, nodo);
    if (!f)
        return;
    DefinicionLista d = Definicion(*f);
    // No certificate to print while receipts wait for their numbers: the one
    // message says where they are given.
    if (nodo == n.INFORMECERTIFICADORECIBOS()) {
        // An empty certificate table gets a specific reason: the receipts without a certificate
        // number, from the local connection.
        d.motivoSinRegistros = [&e] {
            return ReciboStore::TextoSinNumeroCertificado(ReciboStore(e.conLocal()).SinCertificado({}), true);
        };
        // A certificate is handed out when it is printed or saved, not when
        // its work table is filled nor when its preview is only looked at.
        d.entrega = [&e] { return EntregaCertificados(e); };
    }
    // The same as Pasada, but it uses the definition amended above; the lambdas capture the row
    // pointer by value.
    informes::PasadaLista(e, d, true, [&e, f] { f->llenar(e); }, [&e, f] { f->vaciar(e); });
}

void informes_p::DonativosSeleccion(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    // Certificates go to CertificadosSeleccion before Buscar, since kSeleccion has no certificate
    // row.
    if (nodo == n.INFORMECERTIFICADORECIBOS()) {
        CertificadosSeleccion(e);
        return;
    }
    // A node with no row in kSeleccion does nothing.
    if (const FilaDonativos* f = Buscar(kSeleccion, n, nodo))
        Pasada(e, *f, false);
}
