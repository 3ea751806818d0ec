/*
 * Checks and saves the options dialog's values. Three range checks run first, and any refusal
 * returns before a write. Each write then runs inside Pasos, which keeps the first failure and
 * lets the later steps go on. The password step can instead set a refusal, which skips the
 * percentages. The settings batch is committed last, with retry, and one failure at most is
 * reported through the shared error object. The outcome, focus and boxes to clear go back in
 * SalidaOpciones.
 */
#include "dialogs/GuardarOpciones.h"

#include "core/AjustesUsuario.h"
#include "core/EstadoPrincipal.h"
#include "dialogs/ReglasOpciones.h"
#include "navigation/ConsultasNodo.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCodificadorPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Texto.h"
#include "platform/vb/VbError.h"

namespace {

using PVAPI::cCRegistry;
using namespace ReglasOpciones;

// Beeps, then shows an OK-only warning box under the application's title.
void Avisar(const QString& texto, const QString& titulo)
{
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, titulo);
}

// Runs one step; its failure is kept (the first only) and the save goes on.
class Pasos {
public:
    // A VbError is kept as it is; any other std::exception becomes error 51 with its what() text.
    // Other exception types are not caught here.
    void Ejecutar(const std::function<void()>& paso)
    {
        try {
            paso();
        } catch (const vb::VbError& error) {
            Anotar(error);
        } catch (const std::exception& error) {
            Anotar(vb::VbError(51, QString::fromLocal8Bit(error.what())));
        }
    }
    void Anotar(const vb::VbError& error)
    {
        // Only the first failure is kept, so the report names the earliest step that failed.
        if (!m_fallo)
            m_fallo = error;
    }
    const std::optional<vb::VbError>& Fallo() const { return m_fallo; }

private:
    std::optional<vb::VbError> m_fallo;
};

// Writes the batch; when the file cannot be written the user retries or
// gives up, and then the save has failed.
bool EscribirLote(settings::Batch& lote, Pasos& pasos)
{
    // Loops until Commit succeeds or the user answers anything but Retry. Giving up discards the
    // batch and records the error as the save's failure.
    for (;;) {
        try {
            lote.Commit();
            return true;
        } catch (const vb::VbError& error) {
            if (ui::MsgBox(LoteAjustes::TextoReintento(error.description()), ui::vbRetryCancel + ui::vbExclamation)
                != ui::vbRetry) {
                lote.Discard();
                pasos.Anotar(error);
                return false;
            }
        }
    }
}

} // namespace

SalidaOpciones GuardarOpciones(const ValoresOpciones& valores, ContextoOpciones& contexto)
{
    SalidaOpciones salida;
    const QString& titulo = contexto.appTitle;

    // An empty box counts as 24. `filas` is dereferenced later, so this check must stay ahead of
    // the writes.
    const std::optional<int> filas = RegistrosPorPagina(valores.txtOpciones[kNRegMax]);
    // The checks run in a fixed order, rows, then pages, then margin, so rows "0" with margin
    // "150" reports only the rows.
    if (!filas) {
        Avisar(QStringLiteral("¡El número de registros a mostrar debe estar entre 1 y 9999!"), titulo);
        salida.resultado = ResultadoOpciones::RegistrosRechazados;
        salida.foco = kNRegMax;
        salida.seleccionarGeneral = true;
        return salida;
    }
    if (!PaginasLibro(valores.txtOpciones[kMaxPagLibro])) {
        Avisar(QStringLiteral("¡El número de páginas para un libro debe estar entre 1 y 9999!"), titulo);
        salida.resultado = ResultadoOpciones::PaginasRechazadas;
        salida.foco = kMaxPagLibro;
        salida.seleccionarDocumentos = true;
        return salida;
    }
    if (!MargenCertificados(valores.txtOpciones[kMargen])) {
        Avisar(QStringLiteral("¡El valor del márgen no debe ser superior a 99!"), titulo);
        salida.resultado = ResultadoOpciones::MargenRechazado;
        salida.foco = kMargen;
        salida.seleccionarDocumentos = true;
        return salida;
    }

    // Settings are scoped by application title, user and language. The main section is read again
    // after the password write.
    const AjustesUsuario ajustes {titulo, contexto.gobjInfoConfig.Usuario, contexto.gobjInfoConfig.idioma};
    const QString seccionPrincipal = ajustes.Seccion(cCRegistry::PRINCIPAL());
    Pasos pasos;
    std::optional<ResultadoOpciones> rechazo;
    settings::Batch lote;

    // The main state's row count changes only after the write returned without throwing.
    pasos.Ejecutar([&] {
        ajustes.Guardar(ajustes.Seccion(cCRegistry::INTERFACE()), cCRegistry::INTERFACE_NREGMAX(),
                        QString::number(*filas));
        contexto.estado.gintNRegMax = qint16(*filas);
    });
    pasos.Ejecutar([&] {
        ajustes.Guardar(ajustes.Seccion(cCRegistry::DOCUMENTOS()), cCRegistry::DOCUMENTOS_MARGEN(),
                        valores.txtOpciones[kMargen]);
    });
    pasos.Ejecutar([&] {
        ajustes.Guardar(ajustes.Seccion(cCRegistry::DOCUMENTOS()), cCRegistry::DOCUMENTOS_MAXPAGLIBRO(),
                        valores.txtOpciones[kMaxPagLibro]);
    });
    // Switches the lists' queries to pesetas or euros. A failure is recorded and does not stop the
    // later steps.
    pasos.Ejecutar([&] {
        if (valores.pesetas)
            ActualizarSQLPesetas(contexto.estado, contexto.gobjInfoConfig, contexto.conLocal, ajustes);
        else
            ActualizarSQLEuros(contexto.estado, contexto.gobjInfoConfig, contexto.conLocal, ajustes);
    });

    bool claveCambiada = false;
    // The password steps run only when a password box was touched.
    if (valores.mblnCambiarClave) {
        pasos.Ejecutar([&] {
            // Trims the text, then encodes any non-empty result in place. An empty password stays
            // empty, which stores "no password".
            const auto codificar = [&](QString texto) {
                texto = vb::Trim(texto);
                if (!texto.isEmpty())
                    PVAPI::cCodificadorPassword().Codificar(texto);
                return texto;
            };
            if (valores.claveAnteriorHabilitada) {
                const QString anterior = vb::Trim(valores.txtOpciones[kClaveAnterior]);
                const QString guardada = ajustes.Leer(seccionPrincipal, cCRegistry::PRINCIPAL_CLAVE());
                // No password stored: an empty previous one is right.
                if (anterior.isEmpty() ? !guardada.isEmpty()
                                       : !PVAPI::cCodificadorPassword::Coincide(anterior, guardada)) {
                    Avisar(QStringLiteral("¡La contraseña anterior no es válida!"), titulo);
                    rechazo = ResultadoOpciones::ClaveAnteriorRechazada;
                    salida.vaciarClaveAnterior = true;
                    salida.foco = kClaveAnterior;
                    // Leaves only the step's lambda. The percentages are skipped because `rechazo`
                    // is set, but the batch is still written.
                    return;
                }
            }
            // Compared untrimmed, so "abc" and "abc " count as different.
            if (valores.txtOpciones[kClaveNueva] != valores.txtOpciones[kClaveConfirmacion]) {
                Avisar(QStringLiteral("¡La nueva contraseña no coincide!"), titulo);
                rechazo = ResultadoOpciones::ConfirmacionRechazada;
                salida.foco = kClaveConfirmacion;
                return;
            }
            ajustes.Guardar(seccionPrincipal, cCRegistry::PRINCIPAL_CLAVE(),
                            codificar(valores.txtOpciones[kClaveNueva]));
            claveCambiada = true;
        });
    }

    if (!rechazo) {
        PorcentajesModelo182 porcentajes;
        // Each percentage is normalised first: "12.7" gives "12" and "150" gives "100".
        for (std::size_t i = 0; i < porcentajes.size(); ++i)
            porcentajes[i] = Porcentaje(valores.modelo182[i]);
        pasos.Ejecutar([&] {
            Modelo182Store(contexto.conLocal).Guardar(porcentajes);
            // Filled only when the store's save returned.
            salida.modelo182 = porcentajes;
        });
    }

    // The commit runs even after a refusal or a failure. Its result is not used here because a
    // failure is already held in `pasos`.
    EscribirLote(lote, pasos);
    if (claveCambiada) {
        // Read after the write: what the file holds decides the box.
        salida.claveAnteriorHabilitada = !ajustes.Leer(seccionPrincipal, cCRegistry::PRINCIPAL_CLAVE()).isEmpty();
        salida.vaciarClaves = true;
    }

    // A refusal keeps its own result even when a write also failed.
    if (rechazo)
        salida.resultado = *rechazo;
    if (pasos.Fallo()) {
        // The failure is placed in the shared error object for the report, then cleared
        // afterwards.
        vb::Err().Set(*pasos.Fallo());
        ui::ReportError(QStringLiteral("GuardarOpciones()"), QStringLiteral("frmOpciones"),
                        QStringLiteral("NorviaParvanta2000.vbp"));
        vb::Err().Clear();
        if (!rechazo)
            salida.resultado = ResultadoOpciones::Fallo;
        return salida;
    }
    // Only a save with no refusal and no failure clears blnCancelar and lets the dialog close.
    if (!rechazo) {
        salida.resultado = ResultadoOpciones::Guardado;
        salida.blnCancelar = false;
    }
    return salida;
}
