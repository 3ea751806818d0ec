/*
 * Builds the list of people who may sign a parish document and lets the user pick one or type
 * another. Candidatos gathers the parish priest, then each office holder of the parish's
 * activities in the census, then its archivist. It skips a pair with an empty name or office, and
 * any pair already listed. DialogoFirmante shows them plus a last "Otra persona" row; choosing a
 * row fills the name and office boxes, which stay editable, and Elegida reads the boxes, not the
 * row. PedirFirmante joins both steps and gives nothing on cancel.
 */
#include "PVGestionParroquial/FirmanteParroquia.h"

#include "core/LimiteCaja.h"
#include "platform/ui/UiConstants.h"
#include "platform/widgets/BotonesDialogo.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/InstitucionStore.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace firmante_parroquia {

namespace {

// Always the last row of the list; selecting it, or no row at all, empties both boxes for typing.
const QString kOtraPersona = QStringLiteral("Otra persona (escriba su nombre y su cargo)");

} // namespace

QList<Firma> Candidatos(db::Connection& conLocal, qint64 idInstitucion)
{
    QList<Firma> candidatos;
    const auto anadir = [&candidatos](const Firma& f) {
        // The comparison uses Firma's defaulted operator==, so the same name under two different
        // offices is kept twice.
        if (!f.firmante.isEmpty() && !f.cargo.isEmpty() && !candidatos.contains(f))
            candidatos << f;
    };
    const std::optional<MembreteInstitucion> parroquia = InstitucionStore(conLocal).Membrete(idInstitucion);
    // With no parish found the list is empty and the dialog offers only "Otra persona".
    if (!parroquia)
        return candidatos;
    anadir({parroquia->Parroco.trimmed(), QStringLiteral("Párroco")});
    for (const CargoActividad& c : PadronStore(conLocal).CargosEnActividades(idInstitucion)) {
        const QString nombre = documentos_parroquia::NombreConTratamiento(
            nombre_persona::Natural({c.Nombre.trimmed(), c.PrimerApellido.trimmed(), c.SegundoApellido.trimmed()}),
            c.Cargo);
        // The office is agreed with the name after "D." may have been added: "Encargado de
        // catequesis" for "Dña. Ana Ruiz" becomes "Encargada de catequesis".
        anadir({nombre, documentos_parroquia::CargoSegunFirmante(c.Cargo.trimmed(), nombre)});
    }
    const QString archivero = parroquia->EncargadoArchivo.trimmed();
    anadir({archivero, documentos_parroquia::CargoArchivo(archivero)});
    return candidatos;
}

DialogoFirmante::DialogoFirmante(const QList<Firma>& candidatos, QWidget* parent)
    : QDialog(parent), m_candidatos(candidatos)
{
    setObjectName(QStringLiteral("frmFirmante"));
    setWindowTitle(QStringLiteral("Firma del documento"));
    auto* disposicion = new QVBoxLayout(this);
    auto* pregunta = new QLabel(QStringLiteral("¿Quién &firma el documento?"), this);
    disposicion->addWidget(pregunta);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("lstFirmantes"));
    // Row i shows candidate i as "name, office", which the row handler relies on to index
    // m_candidatos.
    for (const Firma& f : m_candidatos)
        m_lista->addItem(f.firmante + QStringLiteral(", ") + f.cargo);
    m_lista->addItem(kOtraPersona);
    pregunta->setBuddy(m_lista);
    disposicion->addWidget(m_lista);

    auto* datos = new QFormLayout;
    m_firmante = new QLineEdit(this);
    m_firmante->setObjectName(QStringLiteral("txtFirmante"));
    LimitarCaja(*m_firmante, 120);
    m_cargo = new QLineEdit(this);
    m_cargo->setObjectName(QStringLiteral("txtCargo"));
    LimitarCaja(*m_cargo, 120);
    datos->addRow(QStringLiteral("&Nombre:"), m_firmante);
    datos->addRow(QStringLiteral("&Cargo:"), m_cargo);
    disposicion->addLayout(datos);
    disposicion->addWidget(widgets::BotonesAceptarCancelar(*this, [this] { Aceptar(); }));

    // Connected before Elegir(0) so the first selection already fills the boxes; focus moves only
    // when visible, since the constructor selects before the dialog is shown.
    connect(m_lista, &QListWidget::currentRowChanged, this, [this](int fila) {
        const bool otra = fila < 0 || fila >= m_candidatos.size();
        m_firmante->setText(otra ? QString() : m_candidatos[fila].firmante);
        m_cargo->setText(otra ? QString() : m_candidatos[fila].cargo);
        if (otra && isVisible())
            m_firmante->setFocus(Qt::OtherFocusReason);
    });
    // Selects the first candidate, or "Otra persona" when there are none, because it is then row
    // 0.
    Elegir(0);
    resize(420, sizeHint().height());
}

void DialogoFirmante::Elegir(int fila)
{
    m_lista->setCurrentRow(fila);
}

Firma DialogoFirmante::Elegida() const
{
    return {m_firmante->text().trimmed(), m_cargo->text().trimmed()};
}

bool DialogoFirmante::Aceptar()
{
    const Firma f = Elegida();
    // The name is checked before the office, so with both empty the message asks for the name.
    QLineEdit* falta = f.firmante.isEmpty() ? m_firmante : f.cargo.isEmpty() ? m_cargo : nullptr;
    if (falta) {
        widgets::DialogoRegistroEjecutor::Mensaje(falta == m_firmante
                                                      ? QStringLiteral("¡Escriba el nombre de quien firma el documento!")
                                                      : QStringLiteral("¡Escriba el cargo de quien firma el documento!"),
                                                  ui::vbOKOnly + ui::vbExclamation);
        falta->setFocus(Qt::OtherFocusReason);
        return false;
    }
    accept();
    return true;
}

std::optional<Firma> PedirFirmante(db::Connection& conLocal, qint64 idInstitucion)
{
    DialogoFirmante dialogo(Candidatos(conLocal, idInstitucion), QApplication::activeWindow());
    if (widgets::DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
        return std::nullopt;
    // Read after Ejecutar returns, while the dialog still exists, from the boxes as the user left
    // them.
    return dialogo.Elegida();
}

} // namespace firmante_parroquia
