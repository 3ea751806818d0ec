/*
 * Prints three of the program's documents: cash receipts, the marriage banns exhortation and the
 * confirmation notification without a book. ImprimirRecibos builds the rows of `Recibos` itself.
 * RecibosEnLetras reads the cash receipts through ReciboStore, formats each amount, writes it in
 * words through ImporteEnLetras and fills the donor and institution columns in kColumnasRecibos
 * order; the method then sets up and runs the report control. The other two describe their
 * document with impresion::Documento and hand the sequence to ImprimirDocumento, with the add-in's
 * fill call as the fill step. Every method catches std::runtime_error and reports it through
 * Informar under its own name.
 */
#include "printing/cInformes.h"

#include "core/IdentificacionFiscal.h"
#include "core/cCurrency.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/pvapi/NumerosEnLetras.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Format.h"
#include "platform/vb/Texto.h"
#include "platform/vb/VbError.h"
#include "printing/MargenesDocumento.h"
#include "printing/SecuenciaDocumento.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"
#include "stores/TablasInforme.h"

#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

using PVAPI::cCRegistry;

namespace {

// The donor as a sentence names a person ("Recibí de Begoña Ordóñez
// Ibáñez"), cut to the 122 characters of the column.
QString NombreRecibo(const ReciboImpresion& r)
{
    return nombre_persona::Natural(
               {r.Persona_Nombre, r.Persona_PrimerApellido, r.Persona_SegundoApellido, r.Persona_Entidad})
        .left(122);
}

const QString kProyecto = QStringLiteral("NorviaParvanta2000.vbp");
const QString kRecibos = QStringLiteral("Recibos");

// The columns of `Recibos`, in the order RecibosEnLetras gives the values.
const QStringList kColumnasRecibos = {
    QStringLiteral("NumeroRecibo"),          QStringLiteral("Importe_Recibo"),
    QStringLiteral("Fecha_Recibo"),          QStringLiteral("Donativo"),
    QStringLiteral("Persona_Nombre"),        QStringLiteral("Persona_Domicilio"),
    QStringLiteral("Persona_NIF"),           QStringLiteral("Persona_Provincia"),
    QStringLiteral("Persona_Poblacion"),     QStringLiteral("Persona_CP"),
    QStringLiteral("InstitucionTipo"),       QStringLiteral("InstitucionNombre"),
    QStringLiteral("Institucion_Domicilio"), QStringLiteral("Institucion_CIF"),
    QStringLiteral("Institucion_Poblacion"), QStringLiteral("Institucion_Provincia"),
    QStringLiteral("Institucion_CP"),        QStringLiteral("Importe_Recibo_Texto")};

// "yyyymmdd" in the short date form; a text that is no date is an error,
// as a receipt without a valid date must not be printed.
QString FechaRecibo(const QString& fecha)
{
    // An empty result is the only case treated as invalid. It raises error 13 inside
    // RecibosEnLetras, so one receipt with a bad date stops the whole row list.
    const QString corta = vb::FechaTextoAFecha(fecha);
    if (corta.isEmpty())
        throw vb::VbError(13, QStringLiteral("La fecha «%1» de un recibo no es válida.").arg(fecha));
    return corta;
}

QString Redactar(QString texto)
{
    // Example: "  una   peseta." is trimmed, its run of spaces made one and its first letter
    // raised, giving "Una peseta.".
    texto = vb::Trim(texto);
    texto.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

} // namespace

QString cInformes::ImporteEnLetras(double importe, bool blnPesetas)
{
    const PVAPI::NumerosEnLetras letras;
    // Pesetas have no fraction: the amount is rounded to whole pesetas and read in the feminine,
    // so 1.4 reads "una" and gives "Una peseta.".
    if (blnPesetas) {
        const double pesetas = std::round(importe);
        const QString w = letras.NumerosALetrasfemenino(pesetas);
        if (w == QStringLiteral("una"))
            return Redactar(QStringLiteral("una peseta."));
        if (w == QStringLiteral("cero"))
            return Redactar(QStringLiteral("cero pesetas."));
        return Redactar(PVAPI::NumerosEnLetras::FormaAntesDeNombre(w) + QStringLiteral(" pesetas."));
    }
    // Cents as the amount's decimal text gives them (15 significant digits),
    // so 2,675 is 268 cents as it is shown, not 267 of its binary value.
    const long long centimos = std::llround(QString::number(importe * 100.0, 'g', 15).toDouble());
    // Example: 25.5 gives 2550 cents, so 25 whole euros and 50 cents; 0.75 gives 0 whole euros and
    // 75 cents.
    const long long enteros = centimos / 100;
    const long long resto = std::llabs(centimos % 100);
    // Only an amount that rounds to zero cents reaches this literal, already capitalised.
    if (centimos == 0)
        return QStringLiteral("Cero euros.");
    const QString e = letras.NumerosALetrasMasculino(double(enteros));
    const QString c = letras.NumerosALetrasMasculino(double(resto));
    QString texto;
    // The singular is written apart. A whole part that reads "cero" leaves `texto` empty, so 0.75
    // prints only its cents, with no leading " con ".
    if (e == QStringLiteral("uno"))
        texto = QStringLiteral("un euro");
    else if (e != QStringLiteral("cero"))
        texto = PVAPI::NumerosEnLetras::FormaAntesDeNombre(e) + QStringLiteral(" euros");
    // With no cents, the sentence ends right after the euros with a full stop.
    if (c == QStringLiteral("cero")) {
        texto += QLatin1Char('.');
    } else {
        if (!texto.isEmpty())
            texto += QStringLiteral(" con ");
        texto += c == QStringLiteral("uno")
                     ? QStringLiteral("un céntimo de euro.")
                     : PVAPI::NumerosEnLetras::FormaAntesDeNombre(c) + QStringLiteral(" céntimos de euro.");
    }
    return Redactar(texto);
}

QList<QList<db::Value>> cInformes::RecibosEnLetras(const addins::ColeccionRecibos& colRecibos, bool blnPesetas,
                                                   QStringList& sinCif) const
{
    const cCurrency moneda;
    QList<QList<db::Value>> filas;
    // DeCaja chooses which receipts of colRecibos are printed and in what order; the rows follow
    // that order.
    for (const ReciboImpresion& r : ReciboStore(*m_ctx.conLocal).DeCaja(colRecibos, blnPesetas)) {
        const QString nombre = NombreRecibo(r);
        // In pesetas the figure is rounded as the words are, and the second argument is false; for
        // euros it is true.
        const QString importeTexto = moneda.FormatearCurrency(
            vb::CStrDouble(blnPesetas ? std::round(r.Importe) : r.Importe), !blnPesetas);
        // Cut to 255 characters before trimming, so the column never receives more.
        const QString letras = ImporteEnLetras(r.Importe, blnPesetas).left(255).trimmed();
        const QString institucion = nombre_institucion::EnMensaje(r.Institucion, r.InstitucionTipo, r.InstitucionNombre);
        // sinCif is keyed by the institution's name as EnMensaje writes it, so two receipts of one
        // institution without a C.I.F. give one warning.
        if (r.Institucion_CIF.trimmed().isEmpty() && !sinCif.contains(institucion))
            sinCif << institucion;
        // A passport or another foreign document is no N.I.F.: as on the
        // certificate, it is not written as one.
        const QString nif = identificacion_fiscal::TieneFormaFiscal(r.Persona_NIF) ? r.Persona_NIF : QString();
        // The values match kColumnasRecibos one for one; a new column must go in the same place in
        // both lists. FechaRecibo throws here for a receipt with an unreadable date.
        filas.append({ReciboStore::NumeroImpreso(r.NumeroRecibo), importeTexto, FechaRecibo(r.Fecha), r.Donativo, nombre, r.Persona_Domicilio,
                      nif, r.Persona_Provincia, r.Persona_Poblacion, r.Persona_CP, r.InstitucionTipo,
                      r.InstitucionNombre, r.Institucion_Domicilio, r.Institucion_CIF, r.Institucion_Poblacion,
                      r.Institucion_Provincia, r.Institucion_CP, letras});
    }
    return filas;
}

void cInformes::Informar(const char* procedimiento) const
{
    // Must be called from inside a catch block, since it reads std::current_exception.
    ui::ReportException(std::current_exception(), QString::fromLatin1(procedimiento), QStringLiteral("cInformes"),
                        kProyecto);
}

void cInformes::ImprimirRecibos(const addins::ColeccionRecibos& colRecibos)
{
    const ui::HourglassGuard puntero;
    // A refused print returns with nothing read or written; the hourglass guard restores the
    // pointer either way.
    const impresion::ImpresionEnCurso enCurso(m_ctx);
    if (!enCurso.Libre())
        return;
    PVAPI::IControlInforme& c = *m_ctx.control;
    // Rows of this print's own: another workstation printing its receipts
    // at the same moment neither prints nor empties these.
    std::optional<report::TablasPropias> propias;
    // A failure to claim rows is reported and ends the method before GuardaImpresion exists, so
    // nothing is emptied.
    try {
        propias.emplace(*m_ctx.conInformes);
    } catch (const std::runtime_error&) {
        Informar("ImprimirRecibos");
        return;
    }
    TablasInforme tablas(*m_ctx.conInformes);
    // Formulas set here go on every path; `Recibos` is emptied at the end
    // on every path, and before writing, so no earlier failed print's rows
    // are printed again.
    report::GuardaImpresion guarda(c, TablasInforme::Vaciado(*m_ctx.conInformes, {kRecibos}));
    try {
        const PVAPI::cDuzediv servicio(m_ctx.appTitle);
        const bool blnPesetas = m_ctx.config->TrabajarConPesetas;
        // Emptying first drops rows left by an earlier print that failed before its own emptying.
        tablas.Vaciar(kRecibos);
        QStringList sinCif;
        tablas.Anadir(kRecibos, kColumnasRecibos, RecibosEnLetras(colRecibos, blnPesetas, sinCif));

        // The table is checked after writing, so when DeCaja leaves out every receipt the user
        // also gets the message and nothing is printed.
        if (tablas.Vacia(kRecibos)) {
            ui::Beep();
            ui::MsgBox(QStringLiteral("¡No se ha encontrado ningún registro!"), ui::vbOKOnly + ui::vbInformation,
                       m_ctx.appTitle);
        } else {
            // Printed all the same, with a line to write it by hand.
            if (!sinCif.isEmpty())
                ui::MsgBox(ReciboStore::TextoSinCif(sinCif, false), ui::vbOKOnly + ui::vbExclamation, m_ctx.appTitle);
            // The control is set up here by hand, not through PrepararControl: there is no setting
            // 24, and the right and bottom margins are fixed at zero.
            c.setReportFileName(m_ctx.Archivo(QStringLiteral("\\infDO_Recibo.rpt")));
            c.setDataFiles(0, report::ArchivoDatos(*m_ctx.conInformes));
            c.setPassword(QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
            c.setWindowTitle(QStringLiteral("Recibos por caja"));
            c.setEngineSetting67(2);
            c.setMarginLeft(margenes::Margen(m_ctx, cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("0")));
            c.setMarginRight(0);
            c.setMarginBottom(0);
            c.setMarginTop(margenes::Margen(m_ctx, cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("0")));
            // The formula follows the currency setting. It is registered with the guard rather
            // than set on the control directly.
            guarda.AnadirFormula(blnPesetas ? QStringLiteral("PtsEur=0") : QStringLiteral("PtsEur=2"));
            c.PrintReport();
            report::InformarErrorMotor(c, servicio);
            // After a print the control is cleared here, and the formulas from index one on are
            // emptied as well.
            guarda.LimpiarControl();
            report::VaciarFormulasDesdeUno(c);
        }
    } catch (const std::runtime_error&) {
        Informar("ImprimirRecibos");
    }
    // Emptying has its own try block, so it still runs after a printing error, and its own failure
    // is reported separately.
    try {
        guarda.VaciarTablas();
    } catch (const std::runtime_error&) {
        Informar("ImprimirRecibos");
    }
}

void cInformes::ImprimirExhortoAmonestacionesMatrimonio(qint32 lngID)
{
    const ui::HourglassGuard puntero;
    try {
        // The add-in object is created before the sequence starts and lives until the catch, so
        // the fill step can use it. Events are processed once after it is created.
        std::unique_ptr<addins::cGestPar> gestPar = m_ctx.NuevoGestPar();
        ui::DoEvents();
        impresion::Documento d;
        d.titulo = QStringLiteral("Exhorto de amonestaciones");
        d.claveMargenSup = cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP();
        d.claveMargenIzq = cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ();
        d.defectoMargenSup = QStringLiteral("0");
        d.defectoMargenIzq = QStringLiteral("0");
        // No row in Documentos_Matrimonio after the fill means nothing to print, and the guard
        // ends the print there.
        d.guarda = impresion::Guarda::FilaTrasLlenar;
        d.tablaGuarda = QStringLiteral("Documentos_Matrimonio");
        // The window stays enabled while the add-in fills the tables and is disabled only once a
        // row is found.
        d.deshabilitar = impresion::Deshabilitar::TrasGuarda;
        d.vaciar = impresion::TablasMatrimonio();
        // Captures `d` by reference; it runs inside ImprimirDocumento while `d` is alive. It reads
        // the first row's ParroquiaResidenciaNovio: "---" after trimming picks the template
        // without "Datos", while null or any other value picks the one with it.
        d.elegirPlantilla = [this, &d] {
            const db::Value parroquia = TablasInforme(*m_ctx.conInformes)
                                            .Primero(d.tablaGuarda, QStringLiteral("ParroquiaResidenciaNovio"));
            const bool sinDatos = !parroquia.isNull() && vb::Trim(parroquia.toString()) == QStringLiteral("---");
            return sinDatos ? QStringLiteral("\\infGP_ExhortoAmonestacionesMatrimonio.rpt")
                            : QStringLiteral("\\infGP_ExhortoAmonestacionesMatrimonioDatos.rpt");
        };
        // The fill step asks the add-in to write the exhortation for record lngID into the
        // marriage tables; its errors reach the catch below through ImprimirDocumento.
        impresion::ImprimirDocumento(m_ctx, d, [&] {
            gestPar->Capacidad<addins::IDocumentosParroquia>().Informe(
                addins::DocumentoParroquia::ExhortoAmonestaciones, addins::Sacramento::Matrimonio, lngID, {}, {});
        });
    } catch (const std::runtime_error&) {
        Informar("ImprimirExhortoAmonestacionesMatrimonio");
    }
}

// Unlike the exhortation, this method holds no hourglass guard.
void cInformes::ImprimirPartidaSinLibro()
{
    try {
        std::unique_ptr<addins::cGestPar> gestPar = m_ctx.NuevoGestPar();
        ui::DoEvents();
        impresion::Documento d;
        d.plantilla = QStringLiteral("\\infGP_NotificacionConfirmacion.rpt");
        d.titulo = QStringLiteral("Notificación de confirmación");
        d.claveMargenSup = cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP();
        d.claveMargenIzq = cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ();
        d.defectoMargenSup = QStringLiteral("0");
        d.defectoMargenIzq = QStringLiteral("0");
        d.guarda = impresion::Guarda::FilaTrasLlenar;
        d.tablaGuarda = QStringLiteral("Documentos_Confirmacion");
        // The main window is never disabled for this print.
        d.deshabilitar = impresion::Deshabilitar::Nunca;
        d.vaciar = {QStringLiteral("Documentos_Confirmacion")};
        impresion::ImprimirDocumento(m_ctx, d, [&] {
            // The add-in fills Documentos_Confirmacion, the only table the guard checks and the
            // print empties.
            gestPar->Capacidad<addins::IDocumentosParroquia>().ImprimirPartidaSinLibro();
        });
    } catch (const std::runtime_error&) {
        Informar("ImprimirPartidaSinLibro");
    }
}
