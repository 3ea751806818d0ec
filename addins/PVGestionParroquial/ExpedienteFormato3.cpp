/*
 * Asks which parts of the format-3 marriage file to print, then who signs, and only then copies
 * the marriage entry into the marriage work tables. DialogoPartes holds three check boxes and will
 * not close through its OK button until at least one is marked. LlenarExpediente runs PedirPartes,
 * then firmante_parroquia::PedirFirmante for the marriage's parish, then LlenarMatrimonio, in that
 * order. Its three output flags are cleared first and set only after both dialogs were accepted
 * and the copy ran.
 */
#include "PVGestionParroquial/ExpedienteFormato3.h"

#include "PVGestionParroquial/DocumentosParroquia.h"
#include "PVGestionParroquial/FirmanteParroquia.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "platform/widgets/BotonesDialogo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace expediente_formato3 {

DialogoPartes::DialogoPartes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpedienteFormato3"));
    setWindowTitle(QStringLiteral("Expediente matrimonial (formato 3)"));
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(new QLabel(QStringLiteral("Marque las partes del expediente que quiere imprimir:"), this));
    // Each call parents the new box to the dialog and appends it to the layout, so the boxes
    // appear in the order of the calls below.
    const auto casilla = [this, disposicion](const char* nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        disposicion->addWidget(c);
        return c;
    };
    m_tramita = casilla("chkTramitaParroquia", QStringLiteral("&Tramitación en la parroquia"));
    m_curia = casilla("chkEnviaCuria", QStringLiteral("&Envío a la curia"));
    m_curiaAntes = casilla("chkEnviaCuriaAntes", QStringLiteral("Envío a la curia a&ntes de la celebración"));

    // The OK button goes through Aceptar instead of accept(), so the check for an empty choice
    // always runs.
    disposicion->addWidget(widgets::BotonesAceptarCancelar(*this, [this] { Aceptar(); }));
}

Partes DialogoPartes::Elegidas() const
{
    return {m_tramita->isChecked(), m_curia->isChecked(), m_curiaAntes->isChecked()};
}

bool DialogoPartes::Aceptar()
{
    const Partes p = Elegidas();
    // With nothing marked the dialog stays open and focus returns to the first box.
    if (!p.tramitaParroquia && !p.enviaCuria && !p.enviaCuriaAntes) {
        widgets::DialogoRegistroEjecutor::Mensaje(
            QStringLiteral("¡Marque al menos una de las partes del expediente que quiere imprimir!"),
            ui::vbOKOnly + ui::vbExclamation);
        m_tramita->setFocus(Qt::OtherFocusReason);
        return false;
    }
    accept();
    return true;
}

std::optional<Partes> PedirPartes()
{
    DialogoPartes dialogo(QApplication::activeWindow());
    if (widgets::DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
        return std::nullopt;
    return dialogo.Elegidas();
}

void LlenarExpediente(db::Connection& conLocal, db::Connection& conInformes, const QString& strClave,
                      bool& TramitaParroquia, bool& EnviaCuria, bool& EnviaCuriaAntes)
{
    // Cleared before either dialog, so every early return below leaves all three parts false.
    TramitaParroquia = false;
    EnviaCuria = false;
    EnviaCuriaAntes = false;
    const std::optional<Partes> partes = PedirPartes();
    if (!partes)
        return;
    const qint32 id = strClave.toInt();
    // The candidates offered come from the marriage's own parish, so the list matches the entry
    // being printed.
    const auto firma =
        firmante_parroquia::PedirFirmante(conLocal, documentos_parroquia::ParroquiaDeMatrimonio(conLocal, id));
    if (!firma)
        return;
    // Partida scope copies only entry `id`; passing the chosen signature keeps LlenarMatrimonio
    // from falling back to the parish's priest or archivist.
    documentos_parroquia::LlenarMatrimonio(conLocal, conInformes, documentos_parroquia::Alcance::Partida, id, &*firma);
    TramitaParroquia = partes->tramitaParroquia;
    EnviaCuria = partes->enviaCuria;
    EnviaCuriaAntes = partes->enviaCuriaAntes;
}

} // namespace expediente_formato3
