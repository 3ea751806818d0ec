/*
 * Builds and runs the question of whether a new record is one of the rows already kept. The
 * constructor fills the combo from the query and proposes a row. Elegir runs the dialog through
 * DialogoRegistroEjecutor. The two buttons set m_eleccion before accepting, so a dialog closed any
 * other way keeps Cancelada.
 */
#include "recorddialogs/DialogoRegistroEleccion.h"

#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

DialogoRegistroEleccion::DialogoRegistroEleccion(db::Connection& con, const QString& consulta, const Textos& textos,
                                                 QWidget* parent)
    : QDialog(parent), m_lista(new DialogoRegistroCombo(false, this)), m_textoNueva(textos.nueva)
{
    setObjectName(QStringLiteral("DialogoRegistroEleccion"));
    setWindowTitle(textos.titulo);
    m_lista->setObjectName(QStringLiteral("lista"));
    m_lista->Llenar(con, consulta);
    m_lista->setMinimumContentsLength(40);
    // The list opens with no row chosen and no search text, so the user must pick or type.
    m_lista->setCurrentIndex(-1);
    m_lista->setEditText(QString());
    // findData confirms the proposed key is in the list before it is chosen. If the proposal is
    // missing and exactly one option is offered, the last item is chosen instead.
    if (textos.propuesta > 0 && m_lista->findData(textos.propuesta) >= 0)
        m_lista->ElegirClave(textos.propuesta);
    else if (m_lista->Opciones() == 1)
        m_lista->setCurrentIndex(m_lista->count() - 1);

    auto* raiz = new QVBoxLayout(this);
    auto* pregunta = new QLabel(textos.pregunta, this);
    pregunta->setWordWrap(true);
    raiz->addWidget(pregunta);
    auto* form = new QFormLayout;
    auto* etiqueta = new QLabel(textos.etiqueta + QLatin1Char(':'), this);
    etiqueta->setBuddy(m_lista);
    form->addRow(etiqueta, m_lista);
    raiz->addLayout(form);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* usar = botones->addButton(textos.usar, QDialogButtonBox::AcceptRole);
    usar->setDefault(true);
    connect(usar, &QPushButton::clicked, this, &DialogoRegistroEleccion::Usar);
    // Keyboard order is list, use, the optional new button, then Cancelar; each setTabOrder links
    // to the widget added before it.
    setTabOrder(m_lista, usar);
    QWidget* anterior = usar;
    if (!textos.nueva.isEmpty()) {
        QPushButton* nueva = botones->addButton(textos.nueva, QDialogButtonBox::ActionRole);
        // Not auto-default, so focusing it does not take the default from the use button.
        nueva->setAutoDefault(false);
        connect(nueva, &QPushButton::clicked, this, &DialogoRegistroEleccion::CrearNueva);
        setTabOrder(usar, nueva);
        anterior = nueva;
    }
    QPushButton* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(anterior, cancelar);
    raiz->addWidget(botones);
    m_lista->setFocus();
}

qint64 DialogoRegistroEleccion::Elegir(db::Connection& con, const QString& consulta, const Textos& textos,
                                      QString* escrito, QString* elegida)
{
    DialogoRegistroEleccion dialogo(con, consulta, textos, QApplication::activeWindow());
    // With no rows the dialog is never shown; the caller gets Nueva, and escrito and elegida are
    // left untouched.
    if (dialogo.m_lista->count() == 0)
        return Nueva;
    DialogoRegistroEjecutor::Ejecutar(dialogo);
    // The typed search is handed back only when the answer is Nueva and the text matches no row
    // (Clave below zero).
    if (escrito && dialogo.m_eleccion == Nueva && dialogo.m_lista->Clave() < 0)
        *escrito = dialogo.m_lista->currentText().trimmed();
    // Any positive key means a row was used.
    if (elegida && dialogo.m_eleccion > 0)
        *elegida = dialogo.m_lista->currentText().trimmed();
    return dialogo.m_eleccion;
}

void DialogoRegistroEleccion::Usar()
{
    const qint64 clave = m_lista->Clave();
    // A key of zero or less means no row is chosen: the dialog stays open with a warning. The
    // warning names the new button without its '&' mnemonic, so "&Nueva" reads "Nueva".
    if (clave <= 0) {
        const QString texto = m_textoNueva.isEmpty()
                                  ? QStringLiteral("¡Elija una de la lista!")
                                  : QStringLiteral("¡Elija una de la lista o pulse «%1»!")
                                        .arg(QString(m_textoNueva).remove(QLatin1Char('&')));
        ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation);
        m_lista->setFocus();
        return;
    }
    m_eleccion = clave;
    accept();
}

void DialogoRegistroEleccion::CrearNueva()
{
    m_eleccion = Nueva;
    accept();
}

} // namespace widgets
