#include "recorddialogs/DialogoRegistroCombo.h"

#include "platform/db/JetCollation.h"
#include "stores/RegistroStore.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>

namespace widgets {

namespace {

std::u32string ClaveJet(const QString& texto)
{
    return db::JetCollation::key(texto.trimmed().toUtf8().toStdString());
}

} // namespace

// The rows whose text holds the one typed, as the collation compares; none
// when the text already is the only such row: there is nothing to choose,
// and the list would only cover the next box.
class FiltroJet : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void Buscar(const QString& texto)
    {
        m_buscada = ClaveJet(texto);
        m_elegida = false;
        invalidateRowsFilter();
        if (rowCount() == 1 && ClaveJet(index(0, 0).data().toString()) == m_buscada) {
            m_elegida = true;
            invalidateRowsFilter();
        }
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override
    {
        if (m_elegida)
            return false;
        const QString texto = sourceModel()->index(fila, 0, padre).data().toString();
        return !texto.isEmpty() && ClaveJet(texto).find(m_buscada) != std::u32string::npos;
    }

private:
    std::u32string m_buscada;
    bool m_elegida = false;
};

DialogoRegistroCombo::DialogoRegistroCombo(bool conVacio, QWidget* parent)
    : QComboBox(parent), m_filtro(new FiltroJet(this)), m_conVacio(conVacio)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
    m_filtro->setSourceModel(model());
    // The filter chooses the rows; the pop-up shows them all.
    auto* buscador = new QCompleter(m_filtro, this);
    buscador->setCaseSensitivity(Qt::CaseInsensitive);
    buscador->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setCompleter(buscador);
    // Qt on X11 lets a click outside a pop-up only close it. This list shows
    // itself as the user types: the click on another box must reach it, or
    // what is typed next lands here (eventFilter).
    buscador->popup()->installEventFilter(this);
    buscador->popup()->viewport()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DialogoRegistroCombo::Buscar);
    connect(this, &QComboBox::currentTextChanged, this, [this] { MostrarPrincipio(); });
    // A row chosen in the search's list (or the box's) is put in the box
    // with the caret at its end, the box keeping the focus: a long entry
    // showed its end. Once the choice is made, it shows its beginning,
    // selected whole so that typing still replaces it.
    const auto alElegir = [this] {
        const QWidget* foco = window()->focusWidget();
        if (foco == this || foco == lineEdit())
            SeleccionarTodo();
        else
            MostrarPrincipio();
    };
    connect(buscador, qOverload<const QModelIndex&>(&QCompleter::activated), this, alElegir, Qt::QueuedConnection);
    connect(this, &QComboBox::activated, this, alElegir, Qt::QueuedConnection);
    if (conVacio)
        addItem(QString(), qint64(0));
}

DialogoRegistroCombo::~DialogoRegistroCombo()
{
    SoltarRaton();
}

// Runs before the completer's own filter, which would swallow the click.
bool DialogoRegistroCombo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (m_soltarEn && objeto == m_soltarEn
        && (evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::Hide)) {
        // The release reaches the button (a click) once the mouse is let go.
        SoltarRaton();
        return false;
    }
    QAbstractItemView* lista = evento->type() == QEvent::MouseButtonPress && completer() ? completer()->popup() : nullptr;
    if (lista && (objeto == lista || objeto == lista->viewport())) {
        // A press on the list's rows reaches its viewport; one on its frame
        // or below its last row, like one outside it, chooses nothing: the
        // list lies over the next box, and that is where the user clicked.
        const auto* raton = static_cast<const QMouseEvent*>(evento);
        const QPoint enLista = lista->viewport()->mapFromGlobal(raton->globalPosition().toPoint());
        if (!lista->indexAt(enLista).isValid() || !lista->viewport()->rect().contains(enLista)) {
            // The press is passed on here, on every platform: Qt's own
            // replay (Windows) would deliver it twice.
            lista->setAttribute(Qt::WA_NoMouseReplay);
            lista->hide();
            PasarClic(*raton);
            return true;
        }
    }
    return QComboBox::eventFilter(objeto, evento);
}

// The press goes to the widget of this window under the pointer, which takes
// the focus as a click gives it; the release that follows reaches it from
// the window itself, so a button clicked is clicked.
void DialogoRegistroCombo::PasarClic(const QMouseEvent& raton)
{
    // Looked for in this window: the list, just hidden, may still be the
    // window the platform finds under the pointer.
    const QPoint global = raton.globalPosition().toPoint();
    QWidget* destino = window()->childAt(window()->mapFromGlobal(global));
    if (!destino)
        return;
    for (QWidget* w = destino; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
    }
    const QPointF local = destino->mapFromGlobal(raton.globalPosition());
    QMouseEvent pulsacion(QEvent::MouseButtonPress, local, local, raton.globalPosition(), raton.button(),
                          raton.buttons(), raton.modifiers(), raton.pointingDevice());
    QCoreApplication::sendEvent(destino, &pulsacion);
    // The window did not see this press, so it would drop the release that
    // follows: a button ("Aceptar", a check box) pressed here would never be
    // clicked. It holds the mouse until that release.
    if (qobject_cast<QAbstractButton*>(destino) && pulsacion.isAccepted() && !QWidget::mouseGrabber()) {
        m_soltarEn = destino;
        destino->installEventFilter(this);
        destino->grabMouse();
    }
}

void DialogoRegistroCombo::SoltarRaton()
{
    if (!m_soltarEn)
        return;
    m_soltarEn->removeEventFilter(this);
    m_soltarEn->releaseMouse();
    m_soltarEn = nullptr;
}

void DialogoRegistroCombo::Buscar(const QString& texto)
{
    m_filtro->Buscar(texto);
    if (texto.trimmed().isEmpty() || m_filtro->rowCount() == 0) {
        completer()->popup()->hide();
        return;
    }
    // As wide as its longest offer, as the box's own list: a long row ("a
    // donor - a donation - its institution") shows its end too.
    QAbstractItemView* lista = completer()->popup();
    int ancho = 0;
    for (const QString& oferta : Ofrecidas())
        ancho = qMax(ancho, lista->fontMetrics().horizontalAdvance(oferta));
    ancho += lista->verticalScrollBar()->sizeHint().width() + 2 * lista->frameWidth() + 12;
    if (const QScreen* pantalla = screen())
        ancho = qMin(ancho, pantalla->availableGeometry().width());
    QRect donde = rect();
    donde.setWidth(qMax(width(), ancho));
    completer()->complete(donde);
}

void DialogoRegistroCombo::Llenar(db::Connection& con, const QString& consulta)
{
    Llenar(RegistroStore(con).FilasReferencia(consulta));
}

void DialogoRegistroCombo::Llenar(const QList<QPair<qint64, QString>>& filas)
{
    for (const auto& [clave, texto] : filas)
        AnadirOpcion(clave, texto);
}

void DialogoRegistroCombo::Recargar(const QList<QPair<qint64, QString>>& filas)
{
    const qint64 elegida = currentIndex() >= 0 ? itemData(currentIndex()).toLongLong() : 0;
    const QString escrita = currentText();
    const bool porClave = currentIndex() >= 0 && itemText(currentIndex()) == escrita;
    clear();
    if (m_conVacio)
        addItem(QString(), qint64(0));
    Llenar(filas);
    if (porClave && elegida != 0) {
        ElegirClave(elegida);
    } else {
        setCurrentIndex(m_conVacio ? 0 : -1);
        setEditText(escrita);
    }
}

void DialogoRegistroCombo::AnadirOpcion(qint64 clave, const QString& texto)
{
    addItem(texto, clave);
}

void DialogoRegistroCombo::showPopup()
{
    QAbstractItemView* lista = view();
    const int ancho =
        lista->sizeHintForColumn(0) + lista->verticalScrollBar()->sizeHint().width() + 2 * lista->frameWidth();
    lista->setMinimumWidth(qMax(width(), ancho));
    QComboBox::showPopup();
}

int DialogoRegistroCombo::Opciones() const
{
    return count() - (m_conVacio ? 1 : 0);
}

int DialogoRegistroCombo::Indice(const QString& texto) const
{
    const std::u32string buscada = ClaveJet(texto);
    for (int i = 0; i < count(); ++i) {
        if (ClaveJet(itemText(i)) == buscada)
            return i;
    }
    return -1;
}

qint64 DialogoRegistroCombo::Clave() const
{
    const QString texto = currentText().trimmed();
    if (texto.isEmpty())
        return 0;
    // Two rows may read alike: the one chosen in the list wins.
    const int actual = currentIndex();
    if (actual >= 0 && ClaveJet(itemText(actual)) == ClaveJet(texto))
        return itemData(actual).toLongLong();
    const int encontrado = Indice(texto);
    return encontrado >= 0 ? itemData(encontrado).toLongLong() : -1;
}

void DialogoRegistroCombo::ElegirClave(qint64 clave)
{
    int indice = findData(clave);
    if (indice < 0 && clave != 0) {
        addItem(QStringLiteral("(n.º %1, que ya no existe)").arg(clave), clave);
        indice = count() - 1;
    }
    setCurrentIndex(indice);
    if (indice < 0)
        setEditText(QString());
}

bool DialogoRegistroCombo::ElegirTexto(const QString& texto)
{
    const int indice = Indice(texto);
    if (indice < 0)
        return false;
    setCurrentIndex(indice);
    return true;
}

void DialogoRegistroCombo::Completar()
{
    if (Clave() >= 0)
        return;
    const std::u32string escrita = ClaveJet(currentText());
    int unica = -1;
    for (int i = 0; i < count(); ++i) {
        if (ClaveJet(itemText(i)).starts_with(escrita)) {
            if (unica >= 0)
                return;
            unica = i;
        }
    }
    if (unica >= 0) {
        setCurrentIndex(unica);
        return;
    }
    if (const int propia = PorSuNombre(currentText()); propia >= 0) {
        setCurrentIndex(propia);
        return;
    }
    if (m_reconocedor) {
        if (const qint64 clave = m_reconocedor(currentText().trimmed()); clave > 0 && findData(clave) >= 0)
            ElegirClave(clave);
    }
}

// Rows of a thing under its owner read "Owner - Name" (a book: "Parroquia
// de San Antolín - Tomo XII", "… (cerrado)" when closed): the name alone,
// typed as the user knows it, is the row when exactly one row has it.
int DialogoRegistroCombo::PorSuNombre(const QString& texto) const
{
    static const QRegularExpression kNota(QStringLiteral("\\s*\\([^()]*\\)$"));
    const std::u32string escrita = ClaveJet(texto.trimmed());
    if (escrita.empty())
        return -1;
    const std::u32string sinNota = ClaveJet(QString(texto.trimmed()).remove(kNota));
    int unica = -1;
    for (int i = 0; i < count(); ++i) {
        if (!m_nombres.isEmpty()) {
            const std::u32string nombre = ClaveJet(m_nombres.value(itemData(i).toLongLong()));
            if (nombre.empty() || (nombre != escrita && nombre != sinNota))
                continue;
            if (unica >= 0)
                return -1;
            unica = i;
            continue;
        }
        const QString fila = itemText(i);
        const qsizetype guion = fila.lastIndexOf(QStringLiteral(" - "));
        if (guion < 0)
            continue;
        const QString nombre = fila.mid(guion + 3).trimmed();
        if (ClaveJet(nombre) != escrita && ClaveJet(QString(nombre).remove(kNota)) != escrita)
            continue;
        if (unica >= 0)
            return -1;
        unica = i;
    }
    return unica;
}

// Entered with Tab or as a dialog's first box the text is selected whole
// with the caret at its end, which would scroll a long entry to its end.
void DialogoRegistroCombo::focusInEvent(QFocusEvent* evento)
{
    QComboBox::focusInEvent(evento);
    const QLineEdit* linea = lineEdit();
    if (linea && !linea->text().isEmpty() && linea->selectedText() == linea->text())
        SeleccionarTodo();
}

void DialogoRegistroCombo::SeleccionarTodo()
{
    QLineEdit* linea = lineEdit();
    linea->setSelection(int(linea->text().size()), -int(linea->text().size()));
}

void DialogoRegistroCombo::focusOutEvent(QFocusEvent* evento)
{
    if (evento->reason() != Qt::PopupFocusReason && isEditable())
        Completar();
    QComboBox::focusOutEvent(evento);
    MostrarPrincipio();
}

// A long entry shows its beginning (a parish's name, the donor of a
// donation), not its end; the whole text is in the tooltip. While the user
// types, the caret stays where it is.
void DialogoRegistroCombo::MostrarPrincipio()
{
    QLineEdit* linea = lineEdit();
    linea->setToolTip(currentText());
    if (!linea->hasFocus())
        linea->setCursorPosition(0);
}

QStringList DialogoRegistroCombo::Ofrecidas() const
{
    QStringList textos;
    for (int i = 0; i < m_filtro->rowCount(); ++i)
        textos << m_filtro->index(i, 0).data().toString();
    return textos;
}

} // namespace widgets
