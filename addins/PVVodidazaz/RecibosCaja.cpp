/*
 * Lets the user choose which cash receipts to print: either the one selected in the list, or all
 * cash receipts within a date range. The choice is returned as a collection of receipt ids.
 * NombreRecibo names a receipt for the dialog's option and for delete questions. Elegir runs
 * DialogoRecibosCaja and returns its receipts only when it is accepted. Aceptar validates the
 * choice, fills `m_recibos` and only then calls accept().
 */
#include "PVVodidazaz/RecibosCaja.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroFecha.h"
#include "platform/widgets/BotonesDialogo.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recibos_caja {

addins::ColeccionRecibos RecibosEntre(db::Connection& conLocal, const QDate& desde, const QDate& hasta)
{
    // Both dates are converted to the stored text form before the query.
    return ReciboStore(conLocal).DeCajaEntre(vb::DateAFechaTexto(desde), vb::DateAFechaTexto(hasta));
}

namespace {

std::optional<ReciboImpresion> ReciboDeCaja(db::Connection& conLocal, qint32 idRecibo)
{
    // A zero or negative id is treated as no receipt, without querying.
    if (idRecibo <= 0)
        return std::nullopt;
    // Asks for the one id and takes the first receipt returned, if any.
    const QList<ReciboImpresion> recibos = ReciboStore(conLocal).DeCaja({idRecibo}, false);
    if (recibos.isEmpty())
        return std::nullopt;
    return recibos.first();
}

} // namespace

std::optional<QString> NombreRecibo(db::Connection& conLocal, qint32 idRecibo)
{
    const std::optional<ReciboImpresion> recibo = ReciboDeCaja(conLocal, idRecibo);
    if (!recibo)
        return std::nullopt;
    // The donor's name comes from the person's name parts and entity, and may be empty.
    const QString donante = nombre_persona::Natural({recibo->Persona_Nombre, recibo->Persona_PrimerApellido,
                                                     recibo->Persona_SegundoApellido, recibo->Persona_Entidad});
    // Each part is added only when present. With a date and a donor this gives "el recibo N del
    // dd/mm/aaaa, de X"; with neither, just "el recibo N".
    QString nombre = QStringLiteral("el recibo %1").arg(ReciboStore::NumeroImpreso(recibo->NumeroRecibo));
    if (const QString fecha = vb::FechaTextoAFecha(recibo->Fecha); !fecha.isEmpty())
        nombre += QStringLiteral(" del %1").arg(fecha);
    if (!donante.isEmpty())
        nombre += QStringLiteral(", de %1").arg(donante);
    return nombre;
}

DialogoRecibosCaja::DialogoRecibosCaja(db::Connection& conLocal, qint32 idRecibo, QWidget* parent)
    : QDialog(parent), m_con(conLocal)
{
    setObjectName(QStringLiteral("frmRecibosCaja"));
    setWindowTitle(QStringLiteral("Imprimir recibos por caja"));
    auto* disposicion = new QVBoxLayout(this);
    m_desde = new widgets::DialogoRegistroFecha(this);
    m_desde->setObjectName(QStringLiteral("txtDesde"));
    m_hasta = new widgets::DialogoRegistroFecha(this);
    m_hasta->setObjectName(QStringLiteral("txtHasta"));
    // The receipt double-clicked is the one printed; its day, not today,
    // is the one proposed for the others.
    const std::optional<QString> nombre = NombreRecibo(conLocal, idRecibo);
    // The receipt is read again only when it could be named, so an unknown id leaves `elegido`
    // empty and the dialog offers dates alone.
    const std::optional<ReciboImpresion> elegido = nombre ? ReciboDeCaja(conLocal, idRecibo) : std::nullopt;
    // Today, in display form, is the default day.
    QString dia = vb::DateAFecha(QDate::currentDate());
    if (elegido) {
        // `m_idRecibo` and `m_soloRecibo` are set only here. With no receipt, `m_soloRecibo` stays
        // null, and Aceptar relies on that.
        m_idRecibo = idRecibo;
        m_soloRecibo = new QRadioButton(QStringLiteral("&Sólo %1").arg(*nombre), this);
        m_soloRecibo->setObjectName(QStringLiteral("optRecibo"));
        m_soloRecibo->setChecked(true);
        auto* porFechas = new QRadioButton(QStringLiteral("&Los recibos por caja de estas fechas:"), this);
        porFechas->setObjectName(QStringLiteral("optFechas"));
        disposicion->addWidget(m_soloRecibo);
        disposicion->addWidget(porFechas);
        // The receipt's own date replaces today only when it converts to a non-empty text.
        if (const QString suyo = vb::FechaTextoAFecha(elegido->Fecha); !suyo.isEmpty())
            dia = suyo;
        // The date boxes are disabled while "Sólo" is checked. The two radio buttons share this
        // parent, so checking the other option unchecks "Sólo" and fires toggled(false).
        const auto habilitar = [this](bool soloRecibo) {
            m_desde->setEnabled(!soloRecibo);
            m_hasta->setEnabled(!soloRecibo);
        };
        connect(m_soloRecibo, &QRadioButton::toggled, this, habilitar);
        // `setChecked(true)` ran before the connection, so no signal came; this first call
        // disables the dates.
        habilitar(true);
    } else {
        disposicion->addWidget(new QLabel(QStringLiteral("Se imprimen los recibos por caja de estas fechas:"), this));
    }
    // Both boxes get the same day, so the proposed range is that single day.
    m_desde->setText(dia);
    m_hasta->setText(dia);
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("&Desde:"), m_desde);
    fechas->addRow(QStringLiteral("&Hasta:"), m_hasta);
    disposicion->addLayout(fechas);

    // The accept button calls Aceptar. Aceptar calls accept() only on success, so any refusal
    // keeps the dialog open.
    disposicion->addWidget(widgets::BotonesAceptarCancelar(*this, [this] { Aceptar(); }));
}

bool DialogoRecibosCaja::Aceptar()
{
    // Shows the message, puts the focus in the box's line edit and selects its text so it can be
    // retyped. It always returns false.
    const auto rechazar = [](widgets::DialogoRegistroFecha* caja, const QString& texto) {
        widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
        caja->Linea()->setFocus(Qt::OtherFocusReason);
        caja->Linea()->selectAll();
        return false;
    };
    // `m_soloRecibo` is null when no receipt was given, so this branch is taken only for a
    // selected receipt that is checked.
    if (m_soloRecibo && m_soloRecibo->isChecked()) {
        // The receipt is checked again on accepting, since another station may have deleted it
        // while the dialog was open.
        if (!ReciboDeCaja(m_con, m_idRecibo)) {
            widgets::DialogoRegistroEjecutor::Mensaje(
                QStringLiteral("¡El recibo ya no existe: otro puesto lo ha eliminado!"), ui::vbOKOnly + ui::vbExclamation);
            return false;
        }
        m_recibos = {m_idRecibo};
        accept();
        return true;
    }
    // Text that does not parse as a date gives an invalid QDate and is refused with the focus on
    // that box.
    const QDate desde = vb::FechaADate(m_desde->text());
    if (!desde.isValid())
        return rechazar(m_desde, QStringLiteral("¡«Desde» no es una fecha válida! Escríbala como dd/mm/aaaa."));
    const QDate hasta = vb::FechaADate(m_hasta->text());
    if (!hasta.isValid())
        return rechazar(m_hasta, QStringLiteral("¡«Hasta» no es una fecha válida! Escríbala como dd/mm/aaaa."));
    // Equal dates are accepted and mean a single day.
    if (hasta < desde)
        return rechazar(m_hasta, QStringLiteral("¡«Hasta» es anterior a «Desde»!"));
    // An empty result is refused with the focus on Desde, and the dialog stays open.
    m_recibos = RecibosEntre(m_con, desde, hasta);
    if (m_recibos.isEmpty())
        return rechazar(m_desde, QStringLiteral("¡No hay recibos por caja entre esas fechas!"));
    accept();
    return true;
}

addins::ColeccionRecibos Elegir(db::Connection& conLocal, qint32 idRecibo)
{
    DialogoRecibosCaja dialogo(conLocal, idRecibo, QApplication::activeWindow());
    // A cancel returns an empty collection.
    if (widgets::DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
        return {};
    return dialogo.Recibos();
}

} // namespace recibos_caja
