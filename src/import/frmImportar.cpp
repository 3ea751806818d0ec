/*
 * Qt dialog for the import wizard. AsistenteImportar holds the logic and the state, kept in
 * control-like models (captions, texts, lists, enabled and visible flags). This form builds the
 * seventeen stacked pages, copies those models into the widgets and writes user input back. A user
 * action goes through Ejecutar, which runs the wizard's handler and then Refrescar. Refrescar
 * copies every model onto its widget under m_refrescando and signal blockers, so the copying
 * starts no new handler. Focus and key events reach the wizard through an application-wide event
 * filter, which lets only cancelling through during an add-in call. The wizard asks for focus by
 * object name, and AplicarFoco applies it after the current event.
 */
#include "import/frmImportar.h"

#include "import/PaginasImportar.h"
#include "platform/pvapi/ListaControl.h"
#include "platform/ui/RunHandler.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Copies a model's enabled and visible flags; every Mostrar helper ends with it.
void MostrarControl(QWidget* widget, const Control& control)
{
    widget->setEnabled(control.Enabled);
    widget->setVisible(control.Visible);
}

void MostrarLista(QComboBox* combo, const PVAPI::ListaControl& lista)
{
    // The combo emits nothing while it is brought in line with the model.
    const QSignalBlocker bloqueo(combo);
    // Items are rebuilt only when count, texts or data differ. With the same three texts but item
    // 2's data at 5 in the combo and 6 in the model, the whole list is rebuilt.
    bool igual = combo->count() == lista.ListCount();
    for (int i = 0; igual && i < lista.ListCount(); ++i)
        igual = combo->itemText(i) == lista.List(i) && combo->itemData(i).toInt() == lista.ItemData(i);
    if (!igual) {
        combo->clear();
        for (int i = 0; i < lista.ListCount(); ++i)
            combo->addItem(lista.List(i), lista.ItemData(i));
    }
    // A ListIndex of -1 leaves the combo showing no item.
    combo->setCurrentIndex(lista.ListIndex());
    combo->setEnabled(lista.Enabled);
}

void MostrarLista(QListWidget* widget, const PVAPI::ListaControl& lista)
{
    const QSignalBlocker bloqueo(widget);
    // Only texts are compared, since this list's items carry no data.
    bool igual = widget->count() == lista.ListCount();
    for (int i = 0; igual && i < lista.ListCount(); ++i)
        igual = widget->item(i)->text() == lista.List(i);
    if (!igual) {
        widget->clear();
        for (int i = 0; i < lista.ListCount(); ++i)
            widget->addItem(lista.List(i));
    }
    // Marks are set item by item after any rebuild, so the list shows exactly the model's marks.
    for (int i = 0; i < lista.ListCount(); ++i)
        widget->item(i)->setSelected(lista.Selected(i));
    // NoUpdate moves the current row without touching the marks just set. A negative index leaves
    // the current row as it was.
    if (lista.ListIndex() >= 0)
        widget->setCurrentRow(lista.ListIndex(), QItemSelectionModel::NoUpdate);
    widget->setEnabled(lista.Enabled);
}

// The selection marks of a multi-selection list as the user left them.
void LeerMarcas(QListWidget* widget, PVAPI::ListaControl& lista)
{
    // Bounded by both counts: a widget with fewer items than the model is read only as far as it
    // goes.
    for (int i = 0; i < lista.ListCount() && i < widget->count(); ++i)
        lista.setSelected(i, widget->item(i)->isSelected());
}

void MostrarTexto(QLineEdit* caja, const Texto& texto)
{
    // The text is set only when it differs, since setText would reset the cursor and selection of
    // a box the user is in.
    if (caja->text() != texto.Text) {
        const QSignalBlocker bloqueo(caja);
        caja->setText(texto.Text);
    }
    MostrarControl(caja, texto);
}

void MostrarEtiqueta(QWidget* widget, const Etiqueta& etiqueta)
{
    // Only a QLabel takes the caption. Any other widget just gets the flags.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(etiqueta.Caption);
    MostrarControl(widget, etiqueta);
}

} // namespace

namespace {

// The folder button's Open dialog, unless the opener gave another.
ContextoImportar ConDialogoAbrir(ContextoImportar contexto, QWidget* padre)
{
    // A chooser given by the opener is kept. Otherwise an Open dialog parented to the form is
    // installed, taking the filter the wizard passes.
    if (!contexto.elegirArchivo) {
        contexto.elegirArchivo = [padre](const QString& filtro) {
            // The wizard keeps the chosen file's folder: the title says so.
            return QFileDialog::getOpenFileName(
                padre, QStringLiteral("Elija un archivo de los datos que desea importar (se usará su carpeta)"),
                QString(), filtro);
        };
    }
    return contexto;
}

} // namespace

// The wizard is constructed first, with the dialog chooser already in its context. The widgets and
// connections follow. Form_Load runs last, so the refresh after it finds every widget in place.
frmImportar::frmImportar(ContextoImportar contexto, QWidget* parent)
    : QDialog(parent), m_asistente(ConDialogoAbrir(std::move(contexto), this))
{
    setObjectName(QStringLiteral("frmImportar"));
    setWindowTitle(QStringLiteral("Asistente para importar datos"));
    setModal(true);
    Construir();
    Conectar();
    // The wizard closes the dialog, as accepted, through this callback.
    m_asistente.alDescargar = [this] { done(QDialog::Accepted); };
    // When the wizard reports a page change, the form refreshes at that moment, unless a refresh
    // is already running.
    m_asistente.alCambiarPagina = [this] {
        if (!m_refrescando)
            Refrescar();
    };
    Ejecutar("Form_Load", [this] { m_asistente.Form_Load(); });
}

// The callbacks are cleared because the wizard is a member that outlives this body; they capture
// this. The application-wide filter from Conectar is removed too.
frmImportar::~frmImportar()
{
    m_asistente.alDescargar = nullptr;
    m_asistente.alCambiarPagina = nullptr;
    qApp->removeEventFilter(this);
}

void frmImportar::Construir()
{
    auto* principal = new QVBoxLayout(this);
    // All seventeen pages live in one stacked widget, and Refrescar shows the one at index
    // mintPaso.
    m_paginas = new QStackedWidget(this);
    principal->addWidget(m_paginas);
    // p only collects pointers during building. Qt parents own the widgets, and the form keeps the
    // ones it needs.
    PaginasImportar p;
    for (int i = 0; i < 17; ++i) {
        p.paginas[i] = new QWidget(m_paginas);
        p.paginas[i]->setObjectName(QStringLiteral("fraImportar(%1)").arg(i));
        p.capas[i] = new QVBoxLayout(p.paginas[i]);
        m_paginas->addWidget(p.paginas[i]);
    }
    // m_lstImportar[2] only exists once the older program's pages are built. m_lblImportar is
    // copied after every builder has filled its labels.
    ConstruirPaginasComunes(p);
    m_versionAnterior = ConstruirPaginasVersionAnterior(p, m_asistente);
    m_kaldex = ConstruirPaginasKaldex(p, m_asistente);
    m_lstImportar[2] = m_kaldex.lstSacramentos;
    m_datosParroquia = ConstruirPaginasDatosParroquia(p, m_asistente);
    m_lblImportar = p.lblImportar;

    auto* barra = new QHBoxLayout;
    barra->setObjectName(QStringLiteral("PicImportar"));
    // Five buttons along the bottom. The stretch before button 1 keeps button 0 on the left and
    // buttons 1 to 4 on the right.
    for (int i = 0; i < 5; ++i) {
        m_cmdImportar[i] = new QPushButton(m_asistente.cmdImportar[i].Caption, this);
        m_cmdImportar[i]->setObjectName(QStringLiteral("cmdImportar(%1)").arg(i));
        // No button becomes the default on focus, so Enter in a box presses none of them.
        m_cmdImportar[i]->setAutoDefault(false);
        if (i == 1)
            barra->addStretch();
        barra->addWidget(m_cmdImportar[i]);
    }
    principal->addLayout(barra);
    resize(640, 460);
}

void frmImportar::ConstruirPaginasComunes(PaginasImportar& p)
{
    // Page 0: source and folder.
    p.Etiqueta(0, 0);
    m_cboImportar = new QComboBox(p.paginas[0]);
    m_cboImportar->setObjectName(QStringLiteral("cboImportar"));
    p.capas[0]->addWidget(m_cboImportar);
    // The box takes a folder, where the older program's tables or the
    // previous version's database lie, whichever the source.
    m_fraUbicacion = new QGroupBox(QStringLiteral("Carpeta de los datos"), p.paginas[0]);
    m_fraUbicacion->setObjectName(QStringLiteral("fraUbicacion"));
    auto* ubicacion = new QGridLayout(m_fraUbicacion);
    // lblImportar(1) spans both columns, above the path box and its button.
    p.lblImportar[1] = NuevaEtiqueta(QStringLiteral("lblImportar(1)"), m_fraUbicacion);
    ubicacion->addWidget(p.lblImportar[1], 0, 0, 1, 2);
    m_txtPath = new QLineEdit(m_fraUbicacion);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    ubicacion->addWidget(m_txtPath, 1, 0);
    m_cmdPath = new QToolButton(m_fraUbicacion);
    m_cmdPath->setObjectName(QStringLiteral("cmdPath"));
    m_cmdPath->setText(QStringLiteral("…"));
    ubicacion->addWidget(m_cmdPath, 1, 1);
    p.capas[0]->addWidget(m_fraUbicacion);
    p.capas[0]->addStretch();

    // Pages 1 and 2: module, institution.
    p.Etiqueta(1, 2);
    m_lstImportar[0] = p.Lista(1, 0);
    p.Etiqueta(2, 3);
    m_lstImportar[1] = p.Lista(2, 1);

    // Page 3: summary.
    for (int indice : {13, 10, 9, 8, 7})
        p.Etiqueta(3, indice);
    p.capas[3]->addStretch();
}

// Each connection writes the widget's new value into the wizard's model before calling the
// handler, because the handlers read the model and not the widget.
void frmImportar::Conectar()
{
    AsistenteImportar& a = m_asistente;
    for (int i = 0; i < 5; ++i) {
        connect(m_cmdImportar[i], &QPushButton::clicked, this,
                [this, i] { Ejecutar("cmdImportar_Click", [this, i] { m_asistente.cmdImportar_Click(i); }); });
    }
    // Connected to activated, not currentIndexChanged, so only the user's choice reaches the
    // wizard and not Refrescar's own setCurrentIndex.
    connect(m_cboImportar, &QComboBox::activated, this, [this, &a](int indice) {
        Ejecutar("cboImportar_Click", [&a, indice] {
            a.cboImportar.setListIndex(indice);
            a.cboImportar_Click();
        });
    });
    // Typing only updates the model. The folder is acted on when the box loses focus, in
    // eventFilter.
    connect(m_txtPath, &QLineEdit::textEdited, this, [&a](const QString& texto) { a.txtPath.Text = texto; });
    connect(m_cmdPath, &QToolButton::clicked, this,
            [this, &a] { Ejecutar("cmdPath_Click", [&a] { a.cmdPath_Click(); }); });
    for (int i = 0; i < 3; ++i) {
        // Marks are read back only for changes the user makes; during Refrescar the model already
        // holds them.
        connect(m_lstImportar[i], &QListWidget::itemSelectionChanged, this, [this, &a, i] {
            if (!m_refrescando)
                LeerMarcas(m_lstImportar[i], a.lstImportar[i]);
        });
    }
    // A row of -1 means no current row, which is no choice.
    connect(m_versionAnterior.lstDatos, &QListWidget::currentRowChanged, this, [this, &a](int fila) {
        if (m_refrescando || fila < 0)
            return;
        Ejecutar("lstDatos_Click", [&a, fila] {
            a.lstDatos.setListIndex(fila);
            a.versionAnterior.lstDatos_Click();
        });
    });
    // A click reports a mouse-up even on the row already current, where currentRowChanged does not
    // fire.
    connect(m_versionAnterior.lstDatos, &QListWidget::itemClicked, this,
            [this, &a] { Ejecutar("lstDatos_MouseUp", [&a] { a.versionAnterior.lstDatos_MouseUp(); }); });
    for (int i = 0; i < 4; ++i) {
        // Connected to textEdited, so only typing reaches the wizard and not MostrarTexto's
        // setText.
        connect(m_versionAnterior.txtDatos[i], &QLineEdit::textEdited, this, [this, &a, i](const QString& texto) {
            Ejecutar("txtDatos_Change", [&a, i, texto] {
                a.txtDatos[i].Text = texto;
                a.versionAnterior.txtDatos_Change(i);
            });
        });
    }
    connect(m_versionAnterior.cboDeduccion, &QComboBox::activated, this, [this, &a](int indice) {
        Ejecutar("cboDeduccion_Click", [&a, indice] {
            a.cboDeduccion.setListIndex(indice);
            a.versionAnterior.cboDeduccion_Click();
        });
    });
    for (int i = 0; i < 2; ++i) {
        connect(m_versionAnterior.cmdDato[i], &QPushButton::clicked, this,
                [this, &a, i] { Ejecutar("cmdDato_Click", [&a, i] { a.versionAnterior.cmdDato_Click(i); }); });
    }
    for (int i = 0; i < 2; ++i) {
        // toggled fires for both buttons when the choice moves, so each model Value follows its
        // own button. Refrescar blocks these signals while it checks the buttons.
        connect(m_kaldex.optSiglo[i], &QRadioButton::toggled, this, [&a, i](bool marcado) { a.optSiglo[i].Value = marcado; });
        connect(m_datosParroquia.optOrdenNombres[i], &QRadioButton::toggled, this,
                [&a, i](bool marcado) { a.optOrdenNombres[i].Value = marcado; });
    }
    for (int s = 0; s < 4; ++s) {
        // The wizard's chkDatos and cboDatosS are indexed by this value, while the form's widget
        // arrays use s.
        const auto sacramento = Sacramento(s);
        // The book format is only recorded: no handler runs, so no refresh follows.
        connect(m_datosParroquia.cboFolio[s], &QComboBox::activated, this,
                [&a, s](int indice) { a.cboFolio[s].setListIndex(indice); });
        connect(m_datosParroquia.chkDatos[s], &QCheckBox::clicked, this, [this, &a, sacramento](bool marcado) {
            Ejecutar("chkDatos_Click", [&a, sacramento, marcado] {
                a.chkDatos[sacramento].Value = marcado ? 1 : 0;
                a.datosParroquia.chkDatos_Click(sacramento);
            });
        });
        for (int i = 0; i < 2; ++i) {
            // The parish names are only stored here. The wizard acts when the box loses focus, in
            // eventFilter.
            connect(m_datosParroquia.txtDatosS[s][i], &QLineEdit::textEdited, this,
                    [&a, s, i](const QString& texto) { a.txtDatosS[s][i].Text = texto; });
            connect(m_datosParroquia.cboDatosS[s][i], &QComboBox::activated, this, [this, &a, sacramento, i](int indice) {
                Ejecutar("cboDatos_Click", [&a, sacramento, i, indice] {
                    a.cboDatosS[sacramento][i].setListIndex(indice);
                    a.datosParroquia.cboDatos_Click(sacramento, i);
                });
            });
        }
    }
    // Focus and keys of the controls whose leaving or Shift state matters.
    qApp->installEventFilter(this);
}

// The folder box and the institution's data boxes are entered with their
// whole text selected, so typing replaces it. After the event in hand: a
// click's own press would place the cursor over the selection.
void frmImportar::SeleccionarAlEntrar(QWidget* widget)
{
    // Only the folder box and the four txtDatos boxes qualify. The parish boxes of pages 12 to 15
    // keep the cursor where the click put it.
    auto* caja = qobject_cast<QLineEdit*>(widget);
    if (!caja || (caja != m_txtPath && std::find(m_versionAnterior.txtDatos.begin(), m_versionAnterior.txtDatos.end(), caja) == m_versionAnterior.txtDatos.end()))
        return;
    // A zero-delay timer runs selectAll once control is back in the event loop. It is bound to the
    // box, so it is dropped if the box is destroyed first.
    QTimer::singleShot(0, caja, &QLineEdit::selectAll);
}

// While an add-in call runs, an import the user may cancel lets the user's
// input in at its progress reports (ui::Cancelacion.h): only "Cancelar" and
// Escape reach this wizard then, so no other control acts under the call.
// Other windows are the call's own (its messages) or kept out by this
// modal wizard.
bool frmImportar::InputDuranteLlamada(QObject* objeto, QEvent* event)
{
    // Objects that are not widgets, and widgets of other windows, return false and go through.
    const auto* widget = qobject_cast<QWidget*>(objeto);
    if (!widget || widget->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Every mouse press, release and double click in the wizard is eaten except on
        // cmdImportar(1), whose connected click cancels.
        return objeto != m_cmdImportar[1];
    case QEvent::KeyPress:
        // Escape cancels once per press and ignores auto-repeats. Every key press, Escape
        // included, is eaten.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            Ejecutar("cmdImportar_Click", [this] { m_asistente.cmdImportar_Click(1); });
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        // Wheel, context-menu, touch and tablet input could still change lists and combos, so
        // these are eaten as well.
        return true;
    default:
        return false;
    }
}

// The focus that left `widget` went to another control of the wizard, not
// to a pop-up (a list, a context menu) nor out of the window.
bool frmImportar::HaciaOtroControl(const QWidget* widget) const
{
    const QWidget* ahora = QApplication::focusWidget();
    // Null when the focus went to no widget. A widget of another top-level window, such as a
    // combo's pop-up list, also gives false.
    return ahora && ahora != widget && ahora->window() == this;
}

bool frmImportar::eventFilter(QObject* objeto, QEvent* event)
{
    // During an add-in call, restricted input is checked first. Events it lets through carry on
    // below.
    if (!m_asistente.PuedeCerrar() && InputDuranteLlamada(objeto, event))
        return true;
    auto* widget = qobject_cast<QWidget*>(objeto);
    // While refreshing, focus and key events come from the form's own changes and are not reported
    // to the wizard.
    if (!widget || widget->window() != this || m_refrescando)
        return QDialog::eventFilter(objeto, event);
    AsistenteImportar& a = m_asistente;
    const auto tipo = event->type();
    // True when the focus widget is a button other than a radio button or check box. It is read
    // when the event arrives and passed to txtPath_LostFocus.
    const bool esBoton = qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr &&
                         !qobject_cast<QRadioButton*>(QApplication::focusWidget()) &&
                         !qobject_cast<QCheckBox*>(QApplication::focusWidget());
    if (tipo == QEvent::FocusIn) {
        // The user's own focus updates both the wizard's record and m_focoAplicado, so AplicarFoco
        // does not move the focus back to an older request.
        a.foco = widget->objectName();
        m_focoAplicado = a.foco;
        if (widget == m_versionAnterior.cmdDato[0] || widget == m_versionAnterior.cmdDato[1])
            a.versionAnterior.cmdDato_GotFocus();
        SeleccionarAlEntrar(widget);
    } else if (tipo == QEvent::FocusOut) {
        // The focus that leaves for another window (the folder button's
        // Open dialog, another program) has not gone to a control of the
        // wizard: nothing to check yet.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(event)->reason();
        // ActiveWindowFocusReason covers switching windows, and PopupFocusReason a menu or list
        // opening. In both, the focus returns without the user having left the control.
        const bool otraVentana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
        if (widget == m_txtPath) {
            if (!otraVentana)
                Ejecutar("txtPath_LostFocus", [&a, esBoton] { a.txtPath_LostFocus(esBoton); });
        } else if (widget == m_versionAnterior.cboDeduccion) {
            // Its own list takes the focus while the user chooses: stepping
            // to the next institution then gave that one the regime chosen.
            if (HaciaOtroControl(widget))
                Ejecutar("cboDeduccion_LostFocus", [&a] { a.versionAnterior.cboDeduccion_LostFocus(); });
        } else if (widget == m_versionAnterior.cmdDato[0] || widget == m_versionAnterior.cmdDato[1]) {
            // Leaving Anterior or Siguiente is reported without checking where the focus went.
            a.versionAnterior.cmdDato_LostFocus();
        }
        // A name box reports leaving only when the focus goes to another wizard control. The
        // parish boxes below report any loss of focus, including to another window.
        for (int i = 0; i < 4; ++i) {
            if (widget == m_versionAnterior.txtDatos[i] && HaciaOtroControl(widget))
                Ejecutar("txtDatos_LostFocus", [&a, i] { a.versionAnterior.txtDatos_LostFocus(i); });
        }
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < 2; ++i) {
                if (widget == m_datosParroquia.txtDatosS[s][i])
                    Ejecutar("txtDatos_LostFocus", [&a, s, i] { a.datosParroquia.txtDatos_LostFocus(Sacramento(s), i); });
            }
        }
    } else if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modificadores = tecla->modifiers();
        // Shift, Ctrl and Alt are packed as bits 1, 2 and 4, so Shift+Alt gives 5.
        int shift = 0;
        if (modificadores & Qt::ShiftModifier)
            shift |= 1;
        if (modificadores & Qt::ControlModifier)
            shift |= 2;
        if (modificadores & Qt::AltModifier)
            shift |= 4;
        const bool pulsada = tipo == QEvent::KeyPress;
        for (int i = 0; i < 4; ++i) {
            if (widget == m_versionAnterior.txtDatos[i]) {
                // A press reports KeyDown and then KeyPress, in that order; auto-repeated presses
                // report again.
                if (pulsada) {
                    a.versionAnterior.txtDatos_KeyDown(i, shift);
                    a.versionAnterior.txtDatos_KeyPress(i);
                } else {
                    a.versionAnterior.txtDatos_KeyUp(i, shift);
                }
            }
        }
        if (widget == m_versionAnterior.cboDeduccion) {
            if (pulsada)
                a.versionAnterior.cboDeduccion_KeyDown(shift);
            else
                a.versionAnterior.cboDeduccion_KeyUp(shift);
        }
    }
    // Passed to the base filter. This code only consumes events through InputDuranteLlamada.
    return QDialog::eventFilter(objeto, event);
}

void frmImportar::Ejecutar(const char* procedimiento, const std::function<void()>& manejador)
{
    // The procedure name gets "()" appended, so cmdImportar_Click becomes cmdImportar_Click(), and
    // is passed to ui::RunHandler with the form and project names.
    const std::string nombre = std::string(procedimiento) + "()";
    ui::RunHandler(nombre.c_str(), "frmImportar", "NorviaParvanta2000", manejador);
    // The form is refreshed after the handler, unless the wizard has unloaded.
    if (!m_asistente.Descargado())
        Refrescar();
}

void frmImportar::Refrescar()
{
    // Reentry guard: a refresh asked for while one runs returns at once.
    if (m_refrescando)
        return;
    m_refrescando = true;
    const AsistenteImportar& a = m_asistente;
    // A mintPaso outside the pages leaves the current page shown.
    if (a.mintPaso >= 0 && a.mintPaso < m_paginas->count())
        m_paginas->setCurrentIndex(a.mintPaso);
    for (int i = 0; i < 5; ++i)
        MostrarControl(m_cmdImportar[i], a.cmdImportar[i]);
    MostrarLista(m_cboImportar, a.cboImportar);
    MostrarControl(m_fraUbicacion, a.fraUbicacion);
    MostrarTexto(m_txtPath, a.txtPath);
    for (int i = 0; i < 3; ++i)
        MostrarLista(m_lstImportar[i], a.lstImportar[i]);
    // Slots that no builder filled stay null and are skipped.
    for (int i = 0; i < 27; ++i) {
        if (m_lblImportar[i])
            MostrarEtiqueta(m_lblImportar[i], a.lblImportar[i]);
    }
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b1(m_kaldex.optSiglo[i]);
        const QSignalBlocker b2(m_datosParroquia.optOrdenNombres[i]);
        m_kaldex.optSiglo[i]->setChecked(a.optSiglo[i].Value);
        m_datosParroquia.optOrdenNombres[i]->setChecked(a.optOrdenNombres[i].Value);
    }
    MostrarControl(m_versionAnterior.picIncidencias, a.picIncidencias);
    // Compared first, so an unchanged text keeps its scroll position.
    if (m_versionAnterior.txtIncidencias->toPlainText() != a.txtIncidencias.Text)
        m_versionAnterior.txtIncidencias->setPlainText(a.txtIncidencias.Text);
    MostrarLista(m_versionAnterior.lstDatos, a.lstDatos);
    for (int i = 0; i < 4; ++i)
        MostrarTexto(m_versionAnterior.txtDatos[i], a.txtDatos[i]);
    for (int i = 0; i < 5; ++i)
        MostrarEtiqueta(m_versionAnterior.lblDatos[i], a.lblDatos[i]);
    MostrarLista(m_versionAnterior.cboDeduccion, a.cboDeduccion);
    for (int s = 0; s < 4; ++s) {
        MostrarLista(m_datosParroquia.cboFolio[s], a.cboFolio[s]);
        {
            const QSignalBlocker bloqueo(m_datosParroquia.chkDatos[s]);
            // Checked only for a Value of 1; any other value shows unchecked.
            m_datosParroquia.chkDatos[s]->setChecked(a.chkDatos[s].Value == 1);
        }
        MostrarControl(m_datosParroquia.chkDatos[s], a.chkDatos[s]);
        MostrarControl(m_datosParroquia.fraDatos[s], a.fraDatos[s]);
        for (int i = 0; i < 2; ++i) {
            MostrarTexto(m_datosParroquia.txtDatosS[s][i], a.txtDatosS[s][i]);
            MostrarLista(m_datosParroquia.cboDatosS[s][i], a.cboDatosS[s][i]);
        }
        for (int i = 0; i < 4; ++i)
            MostrarEtiqueta(m_datosParroquia.lblDatosS[s][i], a.lblDatosS[s][i]);
    }
    // Focus is requested while m_refrescando still holds, but the move itself waits for a
    // zero-delay timer.
    AplicarFoco();
    m_refrescando = false;
    // repaint draws the page at once instead of waiting for the next pass of the event loop.
    m_paginas->currentWidget()->repaint();
}

void frmImportar::AplicarFoco()
{
    // Nothing to do when the wizard's request is already applied or came from the user's own
    // focus.
    if (m_asistente.foco == m_focoAplicado)
        return;
    m_focoAplicado = m_asistente.foco;
    m_focoPedido = m_asistente.foco;
    // After the event being handled: a handler of a focus change may not
    // move the focus while Qt is still moving it. Qt then gives the focus to
    // the control the key led to (Tab out of the regime list: Anterior),
    // which must not cancel the request; a later request replaces it.
    QTimer::singleShot(0, this, [this, nombre = m_asistente.foco] {
        // Only the latest request runs: an older timer finds m_focoPedido changed and stops. A
        // name matching no widget does nothing.
        if (m_focoPedido != nombre)
            return;
        m_focoPedido.clear();
        // findChild searches all descendants by object name, such as txtDatos(2) or cmdDato(1).
        if (auto* widget = findChild<QWidget*>(nombre))
            widget->setFocus(Qt::OtherFocusReason);
    });
}

void frmImportar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once: the window becomes active again after every message box, and
    // those returns must not put the wizard back on page 0.
    if (!m_activado) {
        m_activado = true;
        Ejecutar("Form_Activate", [this] { m_asistente.Form_Activate(); });
    }
}

void frmImportar::closeEvent(QCloseEvent* event)
{
    if (!m_asistente.PuedeCerrar()) {
        // As "Cancelar": the wizard closes once the call has returned.
        m_asistente.cmdImportar_Click(1);
        event->ignore();
        return;
    }
    // If the wizard has not unloaded, closing acts as Cancelar before the window goes.
    if (!m_asistente.Descargado())
        m_asistente.cmdImportar_Click(1);
    event->accept();
}

// Escape and the dialog's own rejection come here. During an add-in call nothing happens.
// Otherwise an unloaded wizard lets the base reject close the dialog, and any other state runs
// Cancelar instead.
void frmImportar::reject()
{
    if (!m_asistente.PuedeCerrar())
        return;
    if (!m_asistente.Descargado())
        m_asistente.cmdImportar_Click(1);
    else
        QDialog::reject();
}
