/*
 * Asks the user for the extra data a parish report needs. The dialog lays out one label and line
 * edit per DatosGP::Cajas entry in three frames and shows or hides them by document. On Aceptar it
 * copies the texts into its DatosGP, lets DatosGP::Aceptar rework them and writes them back.
 * PedirDatosGP is the entry point: when a replacement has been set through
 * EstablecerMostrarDatosGP, it calls that instead of showing the dialog. The quote key and focus
 * changes of every box go through eventFilter, which leaves quote handling to DatosGP.
 */
#include "printing/frmDatosGP.h"

#include "core/LimiteCaja.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

MostrarDatosGP& Mostrar()
{
    // One replacement holds for the whole program; an empty function means the dialog is shown.
    static MostrarDatosGP mostrar;
    return mostrar;
}

// Row and column of each box in its frame's grid (label above the box).
struct Lugar {
    int fila;
    int columna;
    int ancho;
};

Lugar LugarDe(int indice)
{
    // Indices 0 to 6 are the first frame's boxes, 7 to 13 the second's and 14 to 16 the third's.
    // Example: index 11 is {1, 0, 2}, so its label sits in grid row 2 and its box in row 3, both
    // spanning columns 0 and 1.
    static const Lugar lugares[] = {
        {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {1, 0, 2}, {1, 2, 1}, {1, 3, 1},
        {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {1, 0, 2}, {1, 2, 1}, {1, 3, 1},
        {0, 0, 2}, {0, 2, 2}, {1, 0, 3},
    };
    return lugares[indice];
}

} // namespace

frmDatosGP::frmDatosGP(const QString& mstrDocumento, QWidget* parent) : QDialog(parent)
{
    datos.mstrDocumento = mstrDocumento;
    // Starts as cancelled, so closing the window without either button returns cancelled data
    // unless datos.Aceptar changes it.
    datos.mblnCancelar = true;
    setWindowTitle(QStringLiteral("Datos necesarios para el informe"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const QStringList titulos = {QStringLiteral("Datos del contrayente: "), QStringLiteral("Datos de la contrayente: "),
                                 QStringLiteral("Datos del expediente: ")};
    QList<QGridLayout*> rejillas;
    for (int m = 0; m < 3; ++m) {
        auto* marco = new QGroupBox(titulos[m], this);
        marco->setObjectName(QStringLiteral("fraDatos(%1)").arg(m));
        rejillas << new QGridLayout(marco);
        fraDatos << marco;
        principal->addWidget(marco);
    }
    for (const DatosGP::Caja& c : DatosGP::Cajas()) {
        auto* etiqueta = new QLabel(c.etiqueta, fraDatos[c.marco]);
        auto* caja = new QLineEdit(fraDatos[c.marco]);
        caja->setObjectName(QStringLiteral("txtDatos(%1)").arg(c.indice));
        LimitarCaja(*caja, c.maximo);
        caja->installEventFilter(this);
        etiqueta->setBuddy(caja);
        // Each row of Lugar takes two grid rows, with the label above its box.
        const Lugar l = LugarDe(c.indice);
        rejillas[c.marco]->addWidget(etiqueta, l.fila * 2, l.columna, 1, l.ancho);
        rejillas[c.marco]->addWidget(caja, l.fila * 2 + 1, l.columna, 1, l.ancho);
        const bool visible = DatosGP::Visible(mstrDocumento, c.indice);
        etiqueta->setVisible(visible);
        caja->setVisible(visible);
        txtDatos << caja;
        lblDatos << etiqueta;
    }
    // The third frame is hidden for documents DatosGP::Reducido marks.
    fraDatos[2]->setVisible(!DatosGP::Reducido(mstrDocumento));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdAceptar->setDefault(true);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    principal->addLayout(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmDatosGP::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        datos.Cancelar();
        reject();
    });
}

bool frmDatosGP::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->text() == QStringLiteral("\"")) {
        QString texto = caja->text();
        int posicion = caja->cursorPosition();
        const int inicio = caja->hasSelectedText() ? caja->selectionStart() : posicion;
        posicion = inicio;
        DatosGP::TeclearComilla(texto, posicion);
        if (texto.size() <= caja->maxLength()) {
            caja->setText(texto);
            caja->setCursorPosition(posicion);
        }
        return true;
    }
    // Deferred through a zero timer, so the selection is made after Qt has finished its own focus
    // handling.
    if (caja && evento->type() == QEvent::FocusIn) {
        // The whole text is selected, so typing replaces it.
        QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    }
    // Leaving a box rewrites its text through SinComillas before the event goes on to the dialog.
    if (caja && evento->type() == QEvent::FocusOut)
        caja->setText(DatosGP::SinComillas(caja->text()));
    return QDialog::eventFilter(objeto, evento);
}

void frmDatosGP::Aceptar()
{
    // txtDatos and datos.txtDatos share the Cajas order, index for index.
    for (int i = 0; i < txtDatos.size(); ++i)
        datos.txtDatos[i] = txtDatos[i]->text();
    datos.Aceptar();
    // The boxes then show what DatosGP::Aceptar made of the texts.
    for (int i = 0; i < txtDatos.size(); ++i)
        txtDatos[i]->setText(datos.txtDatos[i]);
    accept();
}

void EstablecerMostrarDatosGP(MostrarDatosGP mostrar)
{
    Mostrar() = std::move(mostrar);
}

DatosGP PedirDatosGP(const QString& documento)
{
    // The replacement gets a DatosGP with only the document set and fills it in place; whatever it
    // leaves is returned as is.
    if (Mostrar()) {
        DatosGP datos;
        datos.mstrDocumento = documento;
        Mostrar()(datos);
        return datos;
    }
    // Modal; the result is read after exec returns, however the dialog was closed.
    frmDatosGP dialogo(documento);
    dialogo.exec();
    return dialogo.datos;
}
