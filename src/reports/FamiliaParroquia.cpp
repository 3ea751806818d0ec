// The parish-management reports: the parish lists (all records or a
// selection), the duplicate books and the blank templates and marriage-file
// forms.

#include "core/CcNodos.h"
#include "core/cConstante.h"
#include "platform/addins/cGestPar.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/ui/HourglassGuard.h"
#include "reports/BotoneraInformes.h"
#include "reports/InformesFamilias_p.h"
#include "reports/PasosInforme.h"
#include "stores/InstitucionStore.h"
#include "stores/NombreInstitucion.h"
#include "stores/TablasInforme.h"

#include <QStringList>

#include <stdexcept>

using informes::Aviso;
using informes::DefinicionLista;
using PVAPI::cCAplicacion;
using PVAPI::cCRegistry;

namespace {

// Default read message for every parish list; only the agenda selection replaces it.
const Aviso kRecordset{QStringLiteral("¡Ocurrió un error al crear el recordset!")};
const Aviso kLecturaAgenda{
    QStringLiteral("¡Ocurrió un error mientras se listaba el informe de tareas de la agenda!")};

// A duplicate book: its work tables (the first one tells whether anything
// was found), template and title.
struct Duplicada {
    QStringList tablas;
    QString plantilla;
    QString titulo;
};

// Template file and window title of a blank form.
struct Formulario {
    QString plantilla;
    QString titulo;
};

// The formula that heads a blank form: the institution's name when the
// database holds one institution only ("Parroquia San Juan"), as the filled
// documents head it; with several (or none) the form cannot know which
// prints it, and the template leaves a line to write it.
QString FormulaInstitucion(db::Connection& conLocal)
{
    // The store is opened on the local connection, the same one the documents use.
    InstitucionStore store(conLocal);
    const QList<QPair<qint64, QString>> todas = store.Todas();
    QString nombre;
    // Zero or several institutions leave nombre empty, as does a Membrete that returns no value.
    if (todas.size() == 1) {
        if (const std::optional<MembreteInstitucion> m = store.Membrete(todas.front().first))
            nombre = nombre_institucion::Encabezado(m->InstitucionTipo, m->InstitucionNombre);
    }
    // Single quotes are doubled for the formula. For example, "Parroquia d'Alba" becomes
    // Institucion='Parroquia d''Alba'.
    return QStringLiteral("Institucion='%1'").arg(nombre.replace(u'\'', QStringLiteral("''")));
}

} // namespace

void informes_p::ListaParroquia(const EntornoInforme& e, const CcNodos& n, const QString& nodo, bool todos)
{
    using Seleccion = void (addins::IInformesParroquia::*)();
    using Todos = void (addins::IInformesParroquia::*)(QProgressBar*);
    // Built directly rather than through Lista, so the margins are set here and ptsEur keeps the
    // DefinicionLista default.
    DefinicionLista d;
    d.margenSup = cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP();
    d.margenIzq = cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ();
    d.avisoLectura = &kRecordset;
    Seleccion seleccion = nullptr;
    Todos llenarTodos = nullptr;

    // The agenda sets only the member for the current mode, while the other lists set both. The
    // member chosen below is therefore never null.
    if (nodo == n.INFAGENDA()) {
        d.tabla = QStringLiteral("Tareas_Agenda");
        d.plantilla = QStringLiteral("infGP_TareasAgenda.rpt");
        d.titulo = QStringLiteral("Informe de Tareas de la Agenda");
        if (todos) {
            d.avisoVaciado.mensaje = QStringLiteral("¡Ocurrió un error mientras se borraban los informes de tareas!");
            llenarTodos = &addins::IInformesParroquia::InformeAgenda;
        } else {
            d.avisoLectura = &kLecturaAgenda;
            d.avisoVaciado.mensaje = QStringLiteral("¡Ocurrió un error mientras se borraban las tareas del informe!");
            // ajuste24 is set only for the agenda selection.
            d.ajuste24 = true;
            seleccion = &addins::IInformesParroquia::SelInfTareasAgenda;
        }
    } else if (nodo == n.INFACTIVIDADES()) {
        // Actividades, Colaboradores and the extended Colaboradores list all use
        // Informe_Colaboradores, differing in template and titles.
        d.tabla = QStringLiteral("Informe_Colaboradores");
        d.plantilla = QStringLiteral("infGP_Actividad.rpt");
        d.titulo = QStringLiteral("Informe de Actividades");
        d.avisoVaciado.mensaje =
            QStringLiteral("¡Ocurrió un error mientras se borraban los Informes de colaboradores!");
        seleccion = &addins::IInformesParroquia::SelInfActividad;
        llenarTodos = &addins::IInformesParroquia::InformeActividad;
    } else if (nodo == n.INFCOLABORADORES()) {
        d.tabla = QStringLiteral("Informe_Colaboradores");
        d.plantilla = QStringLiteral("infGP_Colabora.rpt");
        d.titulo = QStringLiteral("Informe de Colaboradores");
        d.avisoVaciado.mensaje =
            todos ? QStringLiteral("¡Ocurrió un error mientras se borraban los informes de colaboradores!")
                  : QStringLiteral("¡Ocurrió un error mientras se borraban los informes de de colaboradores!");
        seleccion = &addins::IInformesParroquia::SelInfColaborador;
        llenarTodos = &addins::IInformesParroquia::InformeColaborador;
    } else if (nodo == n.INFCOLABORADORESEXTENDIDO()) {
        d.tabla = QStringLiteral("Informe_Colaboradores");
        d.plantilla = QStringLiteral("infGP_ColaboraExt.rpt");
        d.titulo = todos ? QStringLiteral("Informe de Colaboradores (extendido)")
                         : QStringLiteral("Informe de Colaboradores  (extendido)");
        d.avisoVaciado.mensaje =
            todos ? QStringLiteral("¡Ocurrió un error mientras se borraban los informes de colaboradores extendido!")
                  : QStringLiteral("¡Ocurrió un error mientras se borraban los informes de colaboradores!");
        seleccion = &addins::IInformesParroquia::SelInfColaboradorExt;
        llenarTodos = &addins::IInformesParroquia::InformeColaboradorExt;
    } else {
        // An unknown caption prints nothing.
        return;
    }
    std::function<void()> llenar;
    // The member pointer is captured by value, and e by reference, which holds because PasadaLista
    // runs the lambda before returning.
    if (todos)
        llenar = [&e, llenarTodos] { (e.gestPar<addins::IInformesParroquia>().*llenarTodos)(e.nvbpInformes); };
    else
        llenar = [&e, seleccion] { (e.gestPar<addins::IInformesParroquia>().*seleccion)(); };
    // The emptying callable is passed uncalled, for PasadaLista to run.
    informes::PasadaLista(e, d, todos, llenar, informes::VaciarTabla(e, d.tabla));
}

// The add-in fills the book's tables for the selected node and hands back the sort. The book
// prints only when its first table has rows, and the tables are emptied afterwards.
void informes_p::Duplicadas(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    Duplicada d;
    if (nodo == n.INFDUPLICADASBAUTISMO()) {
        d = {{QStringLiteral("Documentos_Bautismo")}, QStringLiteral("infGP_DuplicadasBautismo.rpt"),
             QStringLiteral("Duplicadas de Bautismo")};
    } else if (nodo == n.INFDUPLICADASCONFIRMACION()) {
        d = {{QStringLiteral("Documentos_Confirmacion")}, QStringLiteral("infGP_DuplicadasConfirmacion.rpt"),
             QStringLiteral("Duplicadas de Confirmación")};
    } else if (nodo == n.INFDUPLICADASMATRIMONIO()) {
        d = {{QStringLiteral("Documentos_Matrimonio"), QStringLiteral("Documentos_Matrimonio_Novios"),
              QStringLiteral("Documentos_Matrimonio_Novias"), QStringLiteral("Documentos_Matrimonio_Otros")},
             QStringLiteral("infGP_DuplicadasMatrimonio.rpt"),
             QStringLiteral("Duplicadas de Matrimonio")};
    } else if (nodo == n.INFDUPLICADASDEFUNCION()) {
        d = {{QStringLiteral("Documentos_Defuncion")}, QStringLiteral("infGP_DuplicadasDefuncion.rpt"),
             QStringLiteral("Duplicadas de Defunción")};
    } else {
        return;
    }
    PVAPI::IControlInforme& c = e.control();
    // Sort entries go back to "" and the tables are emptied on every path.
    report::GuardaImpresion guarda(c, TablasInforme::Vaciado(e.conInformes(), d.tablas));
    try {
        QString orden;
        // orden comes back as comma-separated sort fields; it is empty when there is no sort.
        e.gestPar<addins::IInformesParroquia>().imprimirduplicadas(e.nodoSeleccionado, orden);
        // Only the first table decides. For marriage, Documentos_Matrimonio must have rows even if
        // the bride, groom and other tables do too.
        if (TablasInforme(e.conInformes()).Filas(d.tablas.first()) != 0) {
            informes::PrepararFormulario(e, d.plantilla, d.titulo);
            if (!orden.isEmpty()) {
                // Each field goes to its own sort slot. For example, "+{A},+{B}" gives slot 0
                // "+{A}" and slot 1 "+{B}".
                const QStringList campos = orden.split(QLatin1Char(','));
                for (int i = 0; i < campos.size(); ++i)
                    guarda.PonerOrden(i, campos[i]);
            }
            c.PrintReport();
            report::InformarErrorMotor(c, e.obj.servicio);
            // Reached only after a print.
            guarda.LimpiarControl();
        }
    } catch (const std::runtime_error&) {
        // Reported with an empty Aviso, as the other parish failures are.
        informes::InformarExcepcion(e, {});
    }
    try {
        // A separate try block, so the emptying runs after a caught print failure and reports its
        // own error.
        guarda.VaciarTablas();
    } catch (const std::runtime_error&) {
        informes::InformarExcepcion(e, {});
    }
}

void informes_p::Plantilla(const EntornoInforme& e, const CcNodos& n, const QString& nodo)
{
    // Format 3 asks the add-in for its options first, so it has its own routine; here only its
    // failures are caught.
    if (nodo == n.INFEXPEDIENTEMATRIMONIALFORMATO3()) {
        try {
            ImprimirPlantillaExpedienteFormato3(e);
        } catch (const std::runtime_error&) {
            informes::InformarExcepcion(e, {});
        }
        return;
    }
    // Edition text from the context, compared with the application texts of the Valdena and
    // Corbela editions.
    const QString edicion = cConstante(e.ctx.edicion).Aplicacion();
    const bool valdena = edicion == cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_VALDENA);
    const bool corbela = edicion == cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_CORBELA);
    Formulario f;
    if (nodo == n.INFSOLICITUD_BAUTISMO()) {
        f = {QStringLiteral("infGP_SolicitudBautismoBlanco.rpt"), QStringLiteral("Solicitud de Bautismo")};
    } else if (nodo == n.INFNOTIFICACIONCONFIRMACION()) {
        f = {QStringLiteral("infGP_NotificacionConfirmacionPlantilla.rpt"),
             QStringLiteral("Notificación de confirmación a la parroquia de bautismo")};
    } else if (nodo == n.INFEXPEDIENTEMATRIMONIALVALDENA() || nodo == n.INFEXPEDIENTEMATRIMONIAL() ||
               nodo == n.INFEXPEDIENTEMATRIMONIALFORMATO1()) {
        // Three captions share this branch. Valdena gets its own template, Corbela the plain one,
        // and any other edition format 1.
        if (valdena)
            f = {QStringLiteral("infGP_ExpedienteMatrimonioValdenaPlantilla.rpt"),
                 QStringLiteral("Expediente matrimonial en Valdena")};
        else if (corbela)
            f = {QStringLiteral("infGP_ExpedienteMatrimonioPlantilla.rpt"), QStringLiteral("Expediente matrimonial")};
        else
            f = {QStringLiteral("infGP_ExpedienteMatrimonioFormato1Plantilla.rpt"),
                 QStringLiteral("Expediente matrimonial (formato 1)")};
    } else if (nodo == n.INFEXPEDIENTEMATRIMONIALOTRASDIOCESIS() || nodo == n.INFEXPEDIENTEMATRIMONIALFORMATO2()) {
        // Only Valdena gets the other-dioceses template; every other edition gets format 2.
        if (valdena)
            f = {QStringLiteral("infGP_ExpedienteMatrimonioOtrasPlantilla.rpt"),
                 QStringLiteral("Expediente matrimonial en otras diócesis")};
        else
            f = {QStringLiteral("infGP_ExpedienteMatrimonioFormato2Plantilla.rpt"),
                 QStringLiteral("Expediente matrimonial (formato 2)")};
    } else if (nodo == n.INFATESTADO() || nodo == n.INFRESUMENMATRIMONIAL()) {
        // Corbela gets the atestado; every other edition gets page 1 of Allegato V.
        if (corbela)
            f = {QStringLiteral("infGP_AtestadoPlantilla.rpt"), QStringLiteral("Atestado para otras Diócesis")};
        else
            f = {QStringLiteral("infGP_Allegato_V_1_Plantilla.rpt"),
                 QStringLiteral("Resumen Matrimonial (Allegato V) Página 1")};
    } else if (nodo == n.INFRESUMENMATRIMONIAL2()) {
        f = {QStringLiteral("infGP_Allegato_V_2_Plantilla.rpt"),
             QStringLiteral("Resumen Matrimonial (Allegato V) Página 2")};
    } else {
        // An unknown caption prints nothing.
        return;
    }
    try {
        // The hourglass lasts for the whole preparation and print.
        const ui::HourglassGuard reloj;
        report::GuardaImpresion guarda(e.control());
        informes::PrepararFormulario(e, f.plantilla, f.titulo);
        // Formula slot 0 carries the institution's name.
        guarda.PonerFormula(0, FormulaInstitucion(e.conLocal()));
        e.control().PrintReport();
        report::InformarErrorMotor(e.control(), e.obj.servicio);
    } catch (const std::runtime_error&) {
        informes::InformarExcepcion(e, {});
    }
}

void ImprimirPlantillaExpedienteFormato3(const EntornoInforme& e)
{
    bool tramitaParroquia = false;
    bool enviaCuria = false;
    bool enviaCuriaAntes = false;
    // The add-in's dialog sets the three options, which start as false.
    e.gestPar<addins::IDocumentosParroquia>().InformeExpedienteFormato3Plantilla(tramitaParroquia, enviaCuria,
                                                                                 enviaCuriaAntes);
    // With all three options off, nothing prints.
    if (!tramitaParroquia && !enviaCuria && !enviaCuriaAntes)
        return;
    auto digito = [](bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); };
    PVAPI::IControlInforme& c = e.control();
    {
        const ui::HourglassGuard reloj;
        report::GuardaImpresion guarda(c);
        informes::PrepararFormulario(e, QStringLiteral("infGP_ExpedienteMatrimonioFormato3Plantilla.rpt"),
                                     QStringLiteral("Expediente matrimonial (formato 3)"));
        // Slots 0 to 2 carry the options as 1 or 0. For example, with only EnviaCuria ticked they
        // are TramitaParroquia=0, EnviaCuria=1 and EnviaCuriaAntes=0; slot 3 holds the
        // institution.
        guarda.PonerFormula(0, QStringLiteral("TramitaParroquia=") + digito(tramitaParroquia));
        guarda.PonerFormula(1, QStringLiteral("EnviaCuria=") + digito(enviaCuria));
        guarda.PonerFormula(2, QStringLiteral("EnviaCuriaAntes=") + digito(enviaCuriaAntes));
        guarda.PonerFormula(3, FormulaInstitucion(e.conLocal()));
        c.PrintReport();
    }
    // Reported after the guard and the hourglass have closed. Nothing here catches, so failures
    // reach the caller.
    report::InformarErrorMotor(c, e.obj.servicio);
}
