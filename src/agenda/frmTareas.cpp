/*
 * Runs the task dialog for one task row. Form_Load must come first: it sets the caption and reads
 * the row into `m_tarea`. Accept checks the title, writes title and description through the store
 * and closes. Every ending goes through Terminar, which records the Resultado that callers read
 * after the dialog closes. While the user types, the counters and the description limit follow
 * every change of text.
 */
#include "agenda/frmTareas.h"

#include "stores/TareaStore.h"
#include "core/LimiteCaja.h"
#include "core/SelText.h"
#include "core/TextoEscrito.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kModulo[] = "frmTareas";

// The stored descriptions keep the line ends of the old text boxes.
QString DescripcionGuardada(const QString& texto)
{
    // Example: "a\nb" is stored as "a\r\nb", and DescripcionMostrada turns it back for the box.
    QString guardada = texto;
    return guardada.replace(u'\n', QStringLiteral("\r\n"));
}

QString DescripcionMostrada(const QString& guardada)
{
    QString texto = guardada;
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

frmTareas::frmTareas(TareaStore& tareas, bool& refresh, const QString& appTitle, QWidget* parent)
    : QDialog(parent), m_tareas(tareas), mblnRefresh(refresh), m_appTitle(appTitle)
{
    setObjectName(QStringLiteral("frmTareas"));
    setWindowTitle(QStringLiteral("Tarea"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    CrearControles();
    // The layout's natural size, grown to at least the old form's size, then fixed.
    setFixedSize(sizeHint().expandedTo({vb::TwipsToPixelsX(4740), vb::TwipsToPixelsY(3030)}));
}

void frmTareas::CrearControles()
{
    m_etiquetas[0] = new QLabel(QStringLiteral("(*) Título:"), this);
    m_etiquetas[1] = new QLabel(QStringLiteral("Descripción:"), this);
    m_titulo = new QLineEdit(this);
    m_titulo->setObjectName(QStringLiteral("txtTarea0"));
    // The title box is as wide as its 30 characters, and the counters
    // beside the labels show how many are left of each box's limit.
    LimitarCaja(*m_titulo, kLongitudTitulo, QStringLiteral("Tareas.Nombre"));
    QuitarControlesAlEscribir(*m_titulo);
    for (std::size_t i = 0; i < m_contadores.size(); ++i) {
        m_contadores[i] = new QLabel(this);
        m_contadores[i]->setObjectName(QStringLiteral("lblContador%1").arg(i));
        m_contadores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_contadores[i]->setForegroundRole(QPalette::PlaceholderText);
    }
    m_descripcion = new QPlainTextEdit(this);
    m_descripcion->setObjectName(QStringLiteral("txtTarea1"));
    // Tab moves on to the buttons instead of typing a tab into the description.
    m_descripcion->setTabChangesFocus(true);
    m_descripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_descripcion->setFixedHeight(vb::TwipsToPixelsY(1125));
    m_descripcion->setToolTip(TextoLimite(kLongitudDescripcion));
    m_descripcion->setProperty("columnaGuardada", QStringLiteral("Tareas.Descripcion"));
    m_etiquetas[0]->setBuddy(m_titulo);
    m_etiquetas[1]->setBuddy(m_descripcion);
    // Connected before Contar, so the trim runs first and the counter never shows more than the
    // limit.
    connect(m_descripcion, &QPlainTextEdit::textChanged, this, &frmTareas::LimitarDescripcion);
    connect(m_titulo, &QLineEdit::textChanged, this, &frmTareas::Contar);
    connect(m_descripcion, &QPlainTextEdit::textChanged, this, &frmTareas::Contar);
    // Fills the counters for the empty boxes ("0 de 30", "0 de 150").
    Contar();

    m_botones[kAceptar] = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_botones[kCancelar] = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (int i : {kAceptar, kCancelar}) {
        // Without auto-default, Enter acts only on the button marked default, which the event
        // filter switches.
        m_botones[std::size_t(i)]->setAutoDefault(false);
        m_botones[std::size_t(i)]->setMinimumWidth(vb::TwipsToPixelsX(1095));
        // Each button passes its own index, kAceptar or kCancelar, to the click handler.
        connect(m_botones[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdTarea_Click(i); });
    }
    m_botones[kAceptar]->setDefault(true);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_botones[kAceptar]);
    botones->addWidget(m_botones[kCancelar]);
    auto* principal = new QVBoxLayout(this);
    const auto encabezado = [this](int i) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(m_etiquetas[std::size_t(i)]);
        fila->addStretch();
        fila->addWidget(m_contadores[std::size_t(i)]);
        return fila;
    };
    principal->addLayout(encabezado(0));
    principal->addWidget(m_titulo);
    principal->addSpacing(6);
    principal->addLayout(encabezado(1));
    principal->addWidget(m_descripcion);
    principal->addSpacing(6);
    principal->addLayout(botones);

    setTabOrder(m_titulo, m_descripcion);
    setTabOrder(m_descripcion, m_botones[kAceptar]);
    setTabOrder(m_botones[kAceptar], m_botones[kCancelar]);
    // The filter handles the default button on focus changes and the typed double quote.
    m_titulo->installEventFilter(this);
    m_descripcion->installEventFilter(this);
}

bool frmTareas::Form_Load()
{
    // Any other operation keeps the caption "Tarea".
    if (mbytOperacion == OperacionAgenda::ANADIR)
        setWindowTitle(QStringLiteral("Agregar tarea"));
    else if (mbytOperacion == OperacionAgenda::Editar)
        setWindowTitle(QStringLiteral("Propiedades de la tarea"));
    bool existe = false;
    const bool leida = ui::RunHandler("Form_Load()", kModulo, m_appTitle.toUtf8().constData(), [&] {
        const std::optional<TareaAgenda> fila = m_tareas.Leer(mlngIDTareaBD);
        existe = fila.has_value();
        if (!existe)
            return;
        m_tarea = *fila;
        // For ANADIR the boxes stay empty: the new row has no title yet.
        if (mbytOperacion == OperacionAgenda::Editar) {
            m_titulo->setText(m_tarea.Nombre);
            m_descripcion->setPlainText(DescripcionMostrada(m_tarea.Descripcion));
        }
    });
    // The warning here is given only when the read ran through and found no row.
    if (leida && !existe) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡La tarea ya no existe!"), ui::vbOKOnly + ui::vbExclamation, m_appTitle);
    }
    return existe;
}

void frmTareas::cmdTarea_Click(int index)
{
    // The name given to the handler carries the index, for example "cmdTarea_Click(1)".
    const QByteArray procedimiento = QStringLiteral("cmdTarea_Click(%1)").arg(index).toUtf8();
    ui::RunHandler(procedimiento.constData(), kModulo, m_appTitle.toUtf8().constData(), [&] {
        // Set before the action, so a refused Accept also sets it.
        mblnRefresh = true;
        if (index == kAceptar)
            Aceptar();
        else if (index == kCancelar)
            Terminar(Resultado::Cancelado);
    });
}

void frmTareas::reject()
{
    // Escape and the close box take the Cancel path, so they set `mblnRefresh` and end with
    // Cancelado.
    cmdTarea_Click(kCancelar);
}

void frmTareas::Aceptar()
{
    const QString titulo = SinControles(m_titulo->text());
    if (!TituloValido(titulo))
        return;
    // With any other operation, Accept leaves the dialog open and writes nothing.
    if (mbytOperacion != OperacionAgenda::ANADIR && mbytOperacion != OperacionAgenda::Editar)
        return;
    // The description gets its stored line ends before it is cleaned and written.
    const QString descripcion = SinControles(DescripcionGuardada(m_descripcion->toPlainText()), true);
    switch (m_tareas.ActualizarTexto(m_tarea, titulo, descripcion)) {
    case TareaStore::Guardado::Hecho:
        break;
    case TareaStore::Guardado::NoExiste:
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡La tarea ya no existe!"), ui::vbOKOnly + ui::vbExclamation, m_appTitle);
        Terminar(Resultado::NoExiste);
        return;
    case TareaStore::Guardado::CambiadaPorOtro:
        // What the user typed stays in the window, to be copied before it is
        // closed.
        Rehusar(QStringLiteral("¡Otro puesto ha cambiado la tarea mientras la editaba! No se ha guardado ningún "
                               "cambio: cierre la ventana sin guardar y vuelva a abrirla para ver los datos actuales."));
        return;
    }
    // Updated only after a successful write, so Tarea() returns what was written.
    m_tarea.Nombre = titulo;
    m_tarea.Descripcion = descripcion;
    Terminar(Resultado::Aceptado);
}

// The title is stored as typed; only the check for a blank one trims it.
// Titles are unique within the task's own day.
bool frmTareas::TituloValido(const QString& titulo)
{
    // A title of spaces alone is refused, but " a " is stored with its spaces.
    if (vb::Trim(titulo).isEmpty()) {
        Rehusar(QStringLiteral("¡Debe asignar un título para la tarea!"));
        return false;
    }
    if (m_tareas.ExisteTitulo(titulo, m_tarea.Fecha, m_tarea.IDTarea)) {
        Rehusar(QStringLiteral("¡Ya existe una tarea con este título!"));
        return false;
    }
    return true;
}

void frmTareas::Rehusar(const QString& mensaje)
{
    ui::Beep();
    ui::MsgBox(mensaje, ui::vbOKOnly + ui::vbExclamation, m_appTitle);
    // Focus returns to the title, where the user can correct it.
    m_titulo->setFocus();
}

void frmTareas::Terminar(Resultado resultado)
{
    // The result is set before done() so that callers can read it once the dialog has closed;
    // NoExiste and Cancelado both close as Rejected.
    m_resultado = resultado;
    m_terminado = true;
    done(resultado == Resultado::Aceptado ? QDialog::Accepted : QDialog::Rejected);
}

void frmTareas::Contar()
{
    // Counts characters as typed; line breaks in the description count as one each.
    m_contadores[0]->setText(
        QStringLiteral("%1 de %2").arg(m_titulo->text().size()).arg(kLongitudTitulo));
    m_contadores[1]->setText(
        QStringLiteral("%1 de %2").arg(m_descripcion->toPlainText().size()).arg(kLongitudDescripcion));
}

void frmTareas::LimitarDescripcion()
{
    // Example: a paste leaves 155 characters with the caret at 80, so sobra is 5 and characters 75
    // to 80 go.
    const qsizetype sobra = m_descripcion->toPlainText().size() - kLongitudDescripcion;
    if (sobra <= 0)
        return;
    // What was just typed or pasted ends at the caret: that is what goes.
    QTextCursor cursor = m_descripcion->textCursor();
    // When the caret lies before position sobra, the excess is taken from the end instead: with
    // the caret at 3 and sobra 5, characters 150 to 155 go.
    const int fin = cursor.position() >= sobra ? cursor.position() : int(m_descripcion->toPlainText().size());
    cursor.setPosition(fin - int(sobra));
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool frmTareas::eventFilter(QObject* objeto, QEvent* evento)
{
    const bool esDescripcion = objeto == m_descripcion;
    if (evento->type() == QEvent::FocusIn) {
        if (esDescripcion)
            SelText(*m_descripcion);
        else
            SelText(*m_titulo);
        // Enter starts a new line in the description, so Accept is not the
        // default button there.
        m_botones[kAceptar]->setDefault(!esDescripcion);
    } else if (evento->type() == QEvent::FocusOut && esDescripcion) {
        // Leaving the description makes Accept the default again.
        m_botones[kAceptar]->setDefault(true);
    } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == u"\"") {
        // A typed double quote is written as two apostrophes.
        if (esDescripcion)
            m_descripcion->insertPlainText(QStringLiteral("''"));
        else
            m_titulo->insert(QStringLiteral("''"));
        // The key is consumed, so the quote itself never reaches the box.
        return true;
    }
    // All other events go on to the box as usual.
    return QDialog::eventFilter(objeto, evento);
}
