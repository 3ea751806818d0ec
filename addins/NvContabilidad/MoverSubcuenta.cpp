/*
 * A dialog for choosing a sub-account whose entries are to be moved and the sub-account that
 * receives them. Both combo boxes are filled from the same company's sub-account list, with each
 * sub-account's id stored as item data. The OK button runs Aceptar, which closes the dialog only
 * when the two chosen ids differ. Origen, Destino and Texto then expose the selection.
 */
#include "NvContabilidad/MoverSubcuenta.h"

#include "platform/ui/UiConstants.h"
#include "platform/widgets/BotonesDialogo.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/CuentaStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace addins {

// With no parent given, the dialog is parented to the active window.
DialogoMoverSubcuenta::DialogoMoverSubcuenta(db::Connection& con, qint64 empresa, QWidget* padre)
    : QDialog(padre ? padre : QApplication::activeWindow()),
      m_origen(new QComboBox(this)),
      m_destino(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Mover apuntes de subcuenta"));
    m_origen->setObjectName(QStringLiteral("cboOrigen"));
    m_destino->setObjectName(QStringLiteral("cboDestino"));
    for (const auto& [id, codigo, descripcion] : CuentaStore(con).Subcuentas(empresa)) {
        const QString texto = codigo + QStringLiteral(" - ") + descripcion;
        m_origen->addItem(texto, id);
        m_destino->addItem(texto, id);
    }
    // Destination starts on the second item so the two choices differ at first. With a single
    // sub-account both stay equal, and Aceptar refuses.
    if (m_destino->count() > 1)
        m_destino->setCurrentIndex(1);

    auto* disposicion = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("&Pasar los apuntes de:"), m_origen);
    campos->addRow(QStringLiteral("&A la subcuenta:"), m_destino);
    disposicion->addLayout(campos);
    disposicion->addWidget(widgets::BotonesAceptarCancelar(*this, [this] { Aceptar(); }));
}

int DialogoMoverSubcuenta::Subcuentas() const
{
    return m_origen->count();
}

qint64 DialogoMoverSubcuenta::Origen() const
{
    // An empty combo has no current data, which converts to 0.
    return m_origen->currentData().toLongLong();
}

qint64 DialogoMoverSubcuenta::Destino() const
{
    return m_destino->currentData().toLongLong();
}

QString DialogoMoverSubcuenta::Texto(bool origen) const
{
    return (origen ? m_origen : m_destino)->currentText();
}

void DialogoMoverSubcuenta::Aceptar()
{
    // Choices are compared by id, not by text. On a match the dialog stays open with focus on the
    // destination.
    if (Origen() == Destino()) {
        widgets::DialogoRegistroEjecutor::Mensaje(QStringLiteral("¡La subcuenta de destino debe ser otra!"),
                                                  ui::vbOKOnly + ui::vbExclamation);
        m_destino->setFocus();
        return;
    }
    accept();
}

} // namespace addins
