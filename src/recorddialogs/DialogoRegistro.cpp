#include "recorddialogs/DialogoRegistro.h"

#include "core/TextoEscrito.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroDetalle.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "recorddialogs/DialogoRegistroFecha.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace widgets {

namespace {

constexpr const char* kModulo = "DialogoRegistro";
constexpr const char* kProyecto = "PVAPI";

// Consecutive fields of one section and group: one form, in a box titled
// by the group or by the section when either has a title.
struct Bloque {
    int seccion = 0;
    QString titulo;
    bool anchoCompleto = false;
    QList<int> campos;
};

QList<Bloque> Bloques(const DefinicionRegistro& def)
{
    QList<Bloque> bloques;
    for (int i = 0; i < def.campos.size(); ++i) {
        const CampoRegistro& c = def.campos[i];
        const QString titulo = !c.grupo.isEmpty() ? c.grupo
                               : c.seccion != 0  ? def.secciones[c.seccion].titulo
                                                 : QString();
        if (bloques.isEmpty() || bloques.last().seccion != c.seccion || bloques.last().titulo != titulo)
            bloques.append(Bloque{c.seccion, titulo, c.grupo.isEmpty() && def.secciones[c.seccion].anchoCompleto, {}});
        bloques.last().campos << i;
    }
    return bloques;
}

QFormLayout* Formulario(QWidget* contenedor)
{
    auto* form = new QFormLayout(contenedor);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

int AnchoCaracteres(const QWidget* w, int caracteres)
{
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 16;
}

// Long texts are stored with CR LF line ends, as the program has always
// kept them; the editor works with LF. An untouched text reads back equal.
QString LineasEditor(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString LineasGuardadas(QString texto)
{
    return LineasEditor(std::move(texto)).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QLineEdit* LineaDe(QWidget* editor)
{
    if (auto* linea = qobject_cast<QLineEdit*>(editor))
        return linea;
    if (auto* fecha = qobject_cast<DialogoRegistroFecha*>(editor))
        return fecha->Linea();
    return nullptr;
}

} // namespace

DialogoRegistro::DialogoRegistro(db::Connection& con, DialogoRegistroDatos& datos, Modo modo, QWidget* parent)
    : QDialog(parent), m_con(con), m_datos(datos), m_modo(datos.Definicion().soloLectura ? Modo::Consulta : modo)
{
    const DefinicionRegistro& def = datos.Definicion();
    setObjectName(QStringLiteral("DialogoRegistro_") + def.secciones.value(0).tabla);
    setWindowTitle(datos.EsNuevo() ? def.tituloNuevo : def.titulo);
    setSizeGripEnabled(true);
    Construir();
    MostrarValores();
    // Values worked out while typing follow the user's changes from now on.
    if (def.ganchos.alEditar) {
        for (int i = 0; i < m_editores.size(); ++i) {
            if (Editable(i))
                ConectarCambios(m_editores[i]);
        }
    }
    OrdenarTabulacion();
    m_mostradoAlAbrir = Mostrado();
}

DialogoRegistro::~DialogoRegistro() = default;

bool DialogoRegistro::Editar(db::Connection& con, DialogoRegistroDatos& datos, const QString& titulo)
{
    DialogoRegistro dialogo(con, datos, Modo::Escribir, QApplication::activeWindow());
    if (!titulo.isEmpty())
        dialogo.setWindowTitle(titulo);
    return DialogoRegistroEjecutor::Ejecutar(dialogo) == QDialog::Accepted && dialogo.m_modo == Modo::Escribir;
}

bool DialogoRegistro::EditarRegistro(db::Connection& con, std::shared_ptr<const DefinicionRegistro> definicion,
                                     qint64 id, const MonedaRegistro& moneda)
{
    DialogoRegistroDatos datos(std::move(definicion), moneda);
    try {
        if (id == 0)
            datos.Nuevo();
        else
            datos.Cargar(con, id);
    } catch (const DialogoRegistroError& error) {
        DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
    return Editar(con, datos);
}

// A record that is gone, or that its definition refuses to delete, is told
// before the question: the user is asked only what can be done.
bool DialogoRegistro::EliminarRegistro(db::Connection& con, std::shared_ptr<const DefinicionRegistro> definicion,
                                       qint64 id, const QString& pregunta)
{
    const auto intentar = [](const std::function<void()>& paso) {
        try {
            ui::HourglassGuard reloj;
            paso();
        } catch (const DialogoRegistroError& error) {
            DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
            return false;
        }
        return true;
    };
    // Only what can be done is asked: the record's own reason to stay (a
    // certified receipt), then the deletion itself tried and undone, so a
    // record its owner refuses to let go (a book with entries) is refused,
    // saying why, before any question. The write after the answer checks
    // again: another workstation may have added what stops it meanwhile.
    const bool posible = intentar([&] {
        DialogoRegistroDatos prueba(definicion);
        prueba.Cargar(con, id);
        if (const QString motivo = prueba.PorQueNoEliminar(con); !motivo.isEmpty())
            throw DialogoRegistroError(motivo);
        db::Transaction deshecha(con);
        prueba.Eliminar(con);
    });
    if (!posible)
        return false;
    if (DialogoRegistroEjecutor::Mensaje(pregunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) != ui::vbYes)
        return false;
    return intentar([&] {
        DialogoRegistroDatos datos(std::move(definicion));
        datos.Cargar(con, id);
        datos.Eliminar(con);
    });
}

bool DialogoRegistro::Editable(int campo) const
{
    const CampoRegistro& c = m_datos.Definicion().campos[campo];
    return m_modo != Modo::Consulta && !c.soloLectura && !(c.soloAlCrear && !m_datos.EsNuevo());
}

void DialogoRegistro::Construir()
{
    const DefinicionRegistro& def = m_datos.Definicion();
    auto* raiz = new QVBoxLayout(this);
    m_campos = new QWidget(this);
    auto* rejilla = new QGridLayout(m_campos);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setHorizontalSpacing(12);
    raiz->addWidget(m_campos);

    for (int i = 0; i < def.campos.size(); ++i)
        m_editores << nullptr;

    int fila = 0;
    int columna = 0;
    const QList<Bloque> bloques = Bloques(def);
    QList<QLabel*> etiquetasSinCaja;
    for (int b = 0; b < bloques.size(); ++b) {
        const Bloque& bloque = bloques[b];
        const bool enCaja = !bloque.titulo.isEmpty();
        QWidget* contenedor = enCaja ? new QGroupBox(bloque.titulo, this) : new QWidget(this);
        QFormLayout* form = Formulario(contenedor);
        if (!enCaja)
            form->setContentsMargins(0, 0, 0, 0);
        for (int campo : bloque.campos) {
            QWidget* editor = CrearEditor(campo);
            const CampoRegistro& c = def.campos[campo];
            auto* etiqueta = new QLabel(c.etiqueta + QLatin1Char(':'), contenedor);
            etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!enCaja)
                etiquetasSinCaja << etiqueta;
            if (c.tipo == TipoCampo::Importe) {
                auto* conMoneda = new QWidget(contenedor);
                auto* linea = new QHBoxLayout(conMoneda);
                linea->setContentsMargins(0, 0, 0, 0);
                linea->addWidget(editor);
                linea->addWidget(new QLabel(m_datos.Moneda().trabajarConPesetas ? QStringLiteral("pesetas")
                                                                                 : QStringLiteral("euros"),
                                            conMoneda));
                linea->addStretch();
                form->addRow(etiqueta, conMoneda);
            } else {
                form->addRow(etiqueta, editor);
            }
            etiqueta->setBuddy(editor);
            if (c.soloConValor && m_datos.Texto(campo).isEmpty())
                form->setRowVisible(editor, false);
        }
        // Boxes go two by two; the main fields, a box asked to, and a box
        // that would stand alone in its row take the whole width.
        const bool siguienteEnCaja = b + 1 < bloques.size() && !bloques[b + 1].titulo.isEmpty()
                                     && !bloques[b + 1].anchoCompleto;
        if (!enCaja || bloque.anchoCompleto || (columna == 0 && !siguienteEnCaja)) {
            if (columna != 0)
                ++fila;
            rejilla->addWidget(contenedor, fila++, 0, 1, 2);
            columna = 0;
        } else {
            rejilla->addWidget(contenedor, fila, columna, Qt::AlignTop);
            columna = 1 - columna;
            if (columna == 0)
                ++fila;
        }
    }

    // The main fields' labels line up, whichever boxes come between them.
    int anchoEtiquetas = 0;
    for (QLabel* etiqueta : etiquetasSinCaja)
        anchoEtiquetas = qMax(anchoEtiquetas, etiqueta->sizeHint().width());
    for (QLabel* etiqueta : etiquetasSinCaja)
        etiqueta->setMinimumWidth(anchoEtiquetas);

    for (int d = 0; d < def.detalles.size(); ++d) {
        auto* detalle = new DialogoRegistroDetalle(m_con, m_datos, d, m_modo == Modo::Consulta, this);
        m_detalles << detalle;
        raiz->addWidget(detalle, 1);
    }

    auto* botones = new QDialogButtonBox(this);
    if (m_modo == Modo::Consulta) {
        m_cancelar = botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
        m_cancelar->setDefault(true);
    } else {
        m_aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
        m_cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        m_aceptar->setDefault(true);
        connect(m_aceptar, &QPushButton::clicked, this, &DialogoRegistro::Aceptar);
    }
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addWidget(botones);
    if (def.detalles.isEmpty())
        raiz->addStretch();
}

QWidget* DialogoRegistro::CrearEditor(int campo)
{
    const CampoRegistro& c = m_datos.Definicion().campos[campo];
    const bool editable = Editable(campo);
    QWidget* editor = nullptr;
    switch (c.tipo) {
    case TipoCampo::Texto: {
        auto* linea = new QLineEdit(this);
        linea->setReadOnly(!editable);
        linea->setToolTip(QStringLiteral("Hasta %1 caracteres").arg(c.ancho));
        // As wide as the column allows, within reason: codes stay short,
        // names and addresses get room.
        linea->setMaximumWidth(AnchoCaracteres(linea, qMin(c.ancho, 60) + 2));
        linea->setMinimumWidth(AnchoCaracteres(linea, qMin(c.ancho, 30) + 1));
        QuitarControlesAlEscribir(*linea);
        editor = linea;
        break;
    }
    case TipoCampo::Memo: {
        auto* texto = new QPlainTextEdit(this);
        texto->setTabChangesFocus(true);
        texto->setReadOnly(!editable);
        texto->setFixedHeight(texto->fontMetrics().lineSpacing() * 4 + 12);
        texto->setMinimumWidth(AnchoCaracteres(texto, 40));
        editor = texto;
        break;
    }
    case TipoCampo::Fecha: {
        auto* fecha = new DialogoRegistroFecha(this);
        fecha->setReadOnly(!editable);
        editor = fecha;
        break;
    }
    case TipoCampo::SiNo: {
        auto* marca = new QCheckBox(this);
        marca->setEnabled(editable);
        editor = marca;
        break;
    }
    case TipoCampo::Entero:
    case TipoCampo::Importe: {
        auto* numero = new QLineEdit(this);
        numero->setReadOnly(!editable);
        numero->setAlignment(Qt::AlignRight);
        numero->setMaximumWidth(AnchoCaracteres(numero, c.tipo == TipoCampo::Importe ? 16 : 11));
        editor = numero;
        break;
    }
    case TipoCampo::Referencia: {
        auto* combo = new DialogoRegistroCombo(!c.obligatorio, this);
        combo->Llenar(c.referencia.Leer(m_con));
        if (c.referencia.nombres)
            combo->PonerNombres(c.referencia.nombres(m_con));
        combo->setEnabled(editable);
        if (const AltaReferencia* alta = AltaDe(c.referencia.alta); alta && editable) {
            combo->setToolTip(QStringLiteral("Si no está en la lista, escríbalo y se le ofrecerá añadir %1.").arg(alta->uno));
            if (combo->Opciones() == 0)
                combo->lineEdit()->setPlaceholderText(QStringLiteral("Escriba para añadir ") + alta->uno);
            if (alta->reconocer) {
                combo->EstablecerReconocedor([this, reconocer = alta->reconocer](const QString& texto) {
                    const std::optional<TextoReconocido> r = reconocer(m_con, texto);
                    return r ? r->clave : qint64(0);
                });
            }
        }
        editor = combo;
        break;
    }
    }
    editor->setObjectName(m_datos.Definicion().secciones[c.seccion].tabla + QLatin1Char('.') + c.columna);
    m_editores[campo] = editor;
    return editor;
}

void DialogoRegistro::ConectarCambios(QWidget* editor)
{
    if (auto* linea = qobject_cast<QLineEdit*>(editor))
        connect(linea, &QLineEdit::textChanged, this, &DialogoRegistro::Recalcular);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        connect(combo, &QComboBox::currentTextChanged, this, &DialogoRegistro::Recalcular);
    else if (auto* marca = qobject_cast<QCheckBox*>(editor))
        connect(marca, &QCheckBox::toggled, this, &DialogoRegistro::Recalcular);
    else if (auto* texto = qobject_cast<QPlainTextEdit*>(editor))
        connect(texto, &QPlainTextEdit::textChanged, this, &DialogoRegistro::Recalcular);
    else if (auto* fecha = qobject_cast<DialogoRegistroFecha*>(editor))
        connect(fecha->Linea(), &QLineEdit::textChanged, this, &DialogoRegistro::Recalcular);
}

// What the editors show now, on a copy: the owner works out its values and
// the read-only fields show them; the record itself is not touched.
DialogoRegistroDatos DialogoRegistro::ComoSeMuestra() const
{
    DialogoRegistroDatos copia = m_datos;
    TomarEditores(copia, false);
    return copia;
}

void DialogoRegistro::Recalcular()
{
    ui::RunHandler("Recalcular()", kModulo, kProyecto, [this] {
        const DialogoRegistroDatos mostrado = ComoSeMuestra();
        DialogoRegistroDatos copia = mostrado;
        m_datos.Definicion().ganchos.alEditar(m_con, copia);
        MostrarCalculados(mostrado, copia);
    });
}

// Read-only fields show what the hook worked out. An editable one shows a
// new proposal (the amount of another donation chosen) while the user has
// not typed anything of his own there: empty, or still the last proposal.
// A box the user emptied is not filled again with the same proposal.
void DialogoRegistro::MostrarCalculados(const DialogoRegistroDatos& mostrado, const DialogoRegistroDatos& datos)
{
    const DefinicionRegistro& def = datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        auto* linea = qobject_cast<QLineEdit*>(m_editores[i]);
        if (!linea)
            continue;
        const QString texto = datos.Texto(i);
        if (def.campos[i].soloLectura) {
            linea->setText(texto);
        } else if (texto != mostrado.Texto(i) && texto != m_propuestos.value(i) && Editable(i)
                   && (linea->text().trimmed().isEmpty() || linea->text() == m_propuestos.value(i))) {
            m_propuestos.insert(i, texto);
            linea->setText(texto);
        }
    }
}

namespace {

// The row last chosen in the boxes of a remembered reference during this
// session, by database file and table.
QHash<QString, qint64>& Recordadas()
{
    static QHash<QString, qint64> recordadas;
    return recordadas;
}

QString ClaveRecordada(const db::Connection& con, const QString& tabla)
{
    return con.Property(QStringLiteral("Data Source")) + QLatin1Char('|') + tabla.toLower();
}

void ProponerRecordada(db::Connection& con, DialogoRegistroCombo& combo, const ReferenciaCampo& referencia)
{
    const QString& tabla = referencia.tabla;
    const std::optional<qint64> unica = referencia.unicaQueSirve ? referencia.unicaQueSirve(con) : std::nullopt;
    if (combo.Opciones() == 1)
        combo.setCurrentIndex(combo.count() - 1);
    else if (unica && combo.findData(*unica) >= 0)
        combo.ElegirClave(*unica);
    else if (const qint64 ultima = Recordadas().value(ClaveRecordada(con, tabla)); ultima != 0 && combo.findData(ultima) >= 0)
        combo.ElegirClave(ultima);
}

} // namespace

void DialogoRegistro::RecordarReferencias()
{
    const DefinicionRegistro& def = m_datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        if (def.campos[i].tipo == TipoCampo::Referencia && def.campos[i].referencia.recordada && m_datos.Referencia(i) > 0)
            Recordadas().insert(ClaveRecordada(m_con, def.campos[i].referencia.tabla), m_datos.Referencia(i));
    }
}

void DialogoRegistro::MostrarValores()
{
    const DefinicionRegistro& def = m_datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        QWidget* editor = m_editores[i];
        switch (def.campos[i].tipo) {
        case TipoCampo::SiNo: static_cast<QCheckBox*>(editor)->setChecked(m_datos.Marcado(i)); break;
        case TipoCampo::Referencia: {
            auto* combo = static_cast<DialogoRegistroCombo*>(editor);
            combo->ElegirClave(m_datos.Referencia(i));
            const ReferenciaCampo& r = def.campos[i].referencia;
            if ((m_datos.EsNuevo() || r.recordadaAlEditar) && m_datos.Referencia(i) == 0 && r.recordada && Editable(i))
                ProponerRecordada(m_con, *combo, r);
            break;
        }
        case TipoCampo::Memo: static_cast<QPlainTextEdit*>(editor)->setPlainText(LineasEditor(m_datos.Texto(i))); break;
        case TipoCampo::Fecha: static_cast<DialogoRegistroFecha*>(editor)->setText(m_datos.Texto(i)); break;
        default: {
            auto* linea = static_cast<QLineEdit*>(editor);
            linea->setText(m_datos.Texto(i));
            if (def.campos[i].soloLectura && m_datos.EsNuevo() && linea->text().isEmpty()) {
                linea->setPlaceholderText(QStringLiteral("(automático)"));
                const int ancho = linea->fontMetrics().horizontalAdvance(linea->placeholderText()) + 16;
                linea->setMinimumWidth(qMax(linea->minimumWidth(), ancho));
                linea->setMaximumWidth(qMax(linea->maximumWidth(), ancho));
            }
        }
        }
    }
}

void DialogoRegistro::OrdenarTabulacion()
{
    QList<QWidget*> orden;
    for (QWidget* editor : m_editores)
        orden << editor;
    for (DialogoRegistroDetalle* detalle : m_detalles) {
        orden << detalle->Tabla();
        for (QPushButton* boton : detalle->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            orden << boton;
    }
    if (m_aceptar)
        orden << m_aceptar;
    orden << m_cancelar;
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    if (!m_editores.isEmpty())
        m_editores.first()->setFocus(Qt::OtherFocusReason);
}

// The window's frame and title bar are not known before the window is
// mapped; the style's title bar, with room for a thicker one, stands in.
void DialogoRegistro::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous()) {
        if (QScreen* pantalla = parentWidget() ? parentWidget()->screen() : screen())
            Encajar(pantalla->availableGeometry().height() - 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    // The base class centres the dialog over its parent at the size set here.
    QDialog::showEvent(evento);
}

void DialogoRegistro::Encajar(int altoMaximo)
{
    ensurePolished();
    const QSize completo = TamanoCompleto();
    if (completo.height() <= altoMaximo && !m_desplazamiento)
        return;
    if (!m_desplazamiento) {
        Desplazar();
        // The minimum height the fields set goes now, not at the next event.
        layout()->activate();
    }
    resize(qMax(width(), completo.width()), qMin(completo.height(), altoMaximo));
}

// The size the dialog asks for with every field in sight, scrolling or not
// (with room for the scroll bar once they scroll).
QSize DialogoRegistro::TamanoCompleto() const
{
    const QSize pedido = sizeHint();
    QSize campos = m_campos->sizeHint();
    if (!m_desplazamiento)
        return pedido;
    campos.rwidth() += m_desplazamiento->verticalScrollBar()->sizeHint().width();
    const QMargins margenes = layout()->contentsMargins();
    return {qMax(pedido.width(), campos.width() + margenes.left() + margenes.right()),
            pedido.height() - m_desplazamiento->sizeHint().height() + campos.height()};
}

// The fields move into a frameless scroll area in their place: the boxes
// look as before, the buttons stay below them, and the field that takes the
// focus (Tab either way, a refused field, a click) is scrolled into sight.
void DialogoRegistro::Desplazar()
{
    m_desplazamiento = new QScrollArea(this);
    m_desplazamiento->setFrameShape(QFrame::NoFrame);
    m_desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desplazamiento->setWidgetResizable(true);
    m_desplazamiento->setFocusPolicy(Qt::NoFocus);
    // Moving the fields takes the focus from them; the field that had it
    // keeps it, or the dialog would open on its default button.
    QWidget* foco = focusWidget();
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    delete raiz->replaceWidget(m_campos, m_desplazamiento);
    // The height there is goes to the fields, none below the buttons.
    raiz->setStretchFactor(m_desplazamiento, 1);
    m_desplazamiento->setWidget(m_campos);
    m_desplazamiento->setMinimumWidth(m_campos->minimumSizeHint().width()
                                      + m_desplazamiento->verticalScrollBar()->sizeHint().width());
    // A dialog made taller than its fields keeps them together at the top.
    auto* rejilla = static_cast<QGridLayout*>(m_campos->layout());
    rejilla->setRowStretch(rejilla->rowCount(), 1);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
    connect(qApp, &QApplication::focusChanged, m_desplazamiento, [this](QWidget*, QWidget* ahora) {
        if (ahora && m_campos->isAncestorOf(ahora))
            m_desplazamiento->ensureWidgetVisible(ahora);
    });
}

QWidget* DialogoRegistro::Editor(const QString& columna, int seccion) const
{
    const int campo = m_datos.Definicion().IndiceCampo(columna, seccion);
    return campo < 0 ? nullptr : m_editores[campo];
}

DialogoRegistroDetalle* DialogoRegistro::Detalle(int detalle) const
{
    return m_detalles.value(detalle);
}

void DialogoRegistro::Rellenar(const QString& columna, const QVariant& valor, int seccion)
{
    const int campo = m_datos.Definicion().IndiceCampo(columna, seccion);
    if (campo < 0)
        return;
    QWidget* editor = m_editores[campo];
    switch (m_datos.Definicion().campos[campo].tipo) {
    case TipoCampo::SiNo: static_cast<QCheckBox*>(editor)->setChecked(valor.toBool()); break;
    case TipoCampo::Referencia: {
        auto* combo = static_cast<DialogoRegistroCombo*>(editor);
        if (valor.typeId() == QMetaType::QString) {
            if (!combo->ElegirTexto(valor.toString()))
                combo->setEditText(valor.toString());
        } else {
            combo->ElegirClave(valor.toLongLong());
        }
        break;
    }
    case TipoCampo::Memo: static_cast<QPlainTextEdit*>(editor)->setPlainText(LineasEditor(valor.toString())); break;
    case TipoCampo::Fecha: static_cast<DialogoRegistroFecha*>(editor)->setText(valor.toString()); break;
    default: static_cast<QLineEdit*>(editor)->setText(valor.toString());
    }
}

// Strict: the first value that cannot be stored is refused. Otherwise such
// a field keeps its value (the copy worked on while the user types).
void DialogoRegistro::TomarEditores(DialogoRegistroDatos& datos, bool estricto) const
{
    const DefinicionRegistro& def = datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        if (!Editable(i))
            continue;
        QWidget* editor = m_editores[i];
        try {
            switch (def.campos[i].tipo) {
            case TipoCampo::SiNo: datos.EstablecerMarcado(i, static_cast<QCheckBox*>(editor)->isChecked()); break;
            case TipoCampo::Referencia:
                datos.EstablecerReferencia(i, static_cast<DialogoRegistroCombo*>(editor)->Clave());
                break;
            case TipoCampo::Memo:
                datos.EstablecerTexto(i, LineasGuardadas(static_cast<QPlainTextEdit*>(editor)->toPlainText()));
                break;
            case TipoCampo::Fecha: datos.EstablecerTexto(i, static_cast<DialogoRegistroFecha*>(editor)->text()); break;
            default: datos.EstablecerTexto(i, static_cast<QLineEdit*>(editor)->text());
            }
        } catch (const DialogoRegistroError&) {
            if (estricto)
                throw;
        }
    }
}

bool DialogoRegistro::PreguntarCompartidas()
{
    const DefinicionRegistro& def = m_datos.Definicion();
    for (int s : m_datos.CompartidasCambiadas()) {
        const int otros = m_datos.OtrosUsos(s);
        const QString texto =
            QStringLiteral("¿Desea cambiar %1 en los %2 registros que los comparten?\r\n\r\n"
                           "«Sí»: se cambian en todos ellos.\r\n"
                           "«No»: se cambian sólo en %3, que pasa a tener sus propios datos.\r\n"
                           "«Cancelar»: vuelve al formulario sin guardar.")
                .arg(def.secciones[s].nombre)
                .arg(otros + 1)
                .arg(def.nombre);
        const int respuesta = ui::MsgBox(texto, ui::vbYesNoCancel + ui::vbQuestion);
        if (respuesta == ui::vbCancel)
            return false;
        m_datos.DecidirCompartida(s, respuesta == ui::vbYes);
    }
    return true;
}

QStringList DialogoRegistro::Mostrado() const
{
    QStringList textos;
    for (int i = 0; i < m_editores.size(); ++i) {
        if (!Editable(i))
            continue;
        QWidget* editor = m_editores[i];
        if (auto* marca = qobject_cast<QCheckBox*>(editor))
            textos << (marca->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            textos << combo->currentText();
        else if (auto* texto = qobject_cast<QPlainTextEdit*>(editor))
            textos << texto->toPlainText();
        else if (QLineEdit* linea = LineaDe(editor))
            textos << linea->text();
    }
    return textos;
}

bool DialogoRegistro::HayCambios() const
{
    return m_modo != Modo::Consulta
           && (m_sinGuardar || Mostrado() != m_mostradoAlAbrir || m_datos.DetallesCambiados());
}

void DialogoRegistro::reject()
{
    if (HayCambios()
        && ui::MsgBox(QStringLiteral("¿Desea descartar los cambios?"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
               != ui::vbYes)
        return;
    QDialog::reject();
}

bool DialogoRegistro::Aceptar()
{
    bool aceptado = false;
    ui::RunHandler("cmdAceptar_Click()", kModulo, kProyecto, [this, &aceptado] { aceptado = AceptarSinProteger(); });
    return aceptado;
}

bool DialogoRegistro::AceptarSinProteger()
{
    if (m_modo != Modo::Consulta) {
        if (!CambiosPermitidos() || !OfrecerAltas())
            return false;
        try {
            TomarEditores(m_datos, true);
            m_datos.Validar();
            if (!PreguntarFechasPorVenir() || !HacerPreguntas() || !OfrecerCorreccion() || !PreguntarCompartidas()
                || !PreguntarReemision())
                return false;
            const auto& alAceptarSinEscribir = m_datos.Definicion().ganchos.alAceptarSinEscribir;
            if (m_modo == Modo::Memoria && alAceptarSinEscribir)
                alAceptarSinEscribir(m_con, m_datos);
            Avisar();
            if (m_modo == Modo::Escribir) {
                ui::HourglassGuard reloj;
                m_datos.Escribir(m_con);
            }
            RecordarReferencias();
        } catch (const DialogoRegistroError& error) {
            ui::MsgBox(error.texto(), ui::vbOKOnly + ui::vbExclamation);
            Enfocar(error);
            return false;
        }
    }
    accept();
    return true;
}

// What the data's rules keep as it is (a certified receipt's amount) is
// refused as the editors show it, before any question: nothing is asked
// about a record that cannot be taken.
bool DialogoRegistro::CambiosPermitidos()
{
    try {
        ComoSeMuestra().ComprobarCambios(m_con);
    } catch (const DialogoRegistroError& error) {
        ui::MsgBox(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        Enfocar(error);
        return false;
    }
    return true;
}

// A certified donor's or institution's identity stays correctable: the
// user is told which certificates are issued again with the new data and
// says whether to save. "No" stays in the dialog.
bool DialogoRegistro::PreguntarReemision()
{
    QStringList aceptados;
    for (const CertificadoEmitido::Reemision& reemision : m_datos.Reemisiones(m_con)) {
        if (ui::MsgBox(CertificadoEmitido::TextoPregunta(reemision), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
            != ui::vbYes)
            return false;
        aceptados << reemision.numeros;
    }
    m_datos.AceptarReemision(aceptados);
    return true;
}

void DialogoRegistro::Avisar()
{
    const auto& aviso = m_datos.Definicion().ganchos.aviso;
    if (!aviso)
        return;
    if (const QString texto = aviso(m_con, m_datos); !texto.isEmpty())
        ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation);
}

// A date of what has already happened that has not come yet is most often a
// slip of the year: the user says whether it is meant. "No" goes back to
// the field.
bool DialogoRegistro::PreguntarFechasPorVenir()
{
    for (int i : m_datos.FechasPorVenir(QDate::currentDate())) {
        const CampoRegistro& c = m_datos.Definicion().campos[i];
        const QString texto = QStringLiteral("%1 es el %2, un día que todavía no ha llegado.\r\n\r\n"
                                             "¿Es correcta esa fecha? «No» vuelve al dato para corregirlo.")
                                  .arg(m_datos.NombreCampo(i), m_datos.Texto(i));
        if (ui::MsgBox(texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) != ui::vbYes) {
            Enfocar(DialogoRegistroError(QString(), c.columna, c.seccion));
            return false;
        }
    }
    return true;
}

// The owner's questions about what was typed; "No" goes back to the field
// the question is about.
bool DialogoRegistro::HacerPreguntas()
{
    const auto& preguntas = m_datos.Definicion().ganchos.preguntas;
    if (!preguntas)
        return true;
    for (const PreguntaRegistro& p : preguntas(m_con, m_datos)) {
        if (ui::MsgBox(p.texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) != ui::vbYes) {
            Enfocar(DialogoRegistroError(QString(), p.columna, p.seccion));
            return false;
        }
    }
    return true;
}

// The owner's offer to change what was typed: "Sí" changes it in the box
// and the record, "No" keeps it, "Cancelar" goes back to the box.
bool DialogoRegistro::OfrecerCorreccion()
{
    const auto& correccion = m_datos.Definicion().ganchos.correccion;
    const std::optional<CorreccionRegistro> oferta = correccion ? correccion(m_datos) : std::nullopt;
    if (!oferta)
        return true;
    const int campo = m_datos.Definicion().IndiceCampo(oferta->columna);
    const int respuesta = ui::MsgBox(oferta->pregunta, ui::vbYesNoCancel + ui::vbQuestion);
    if (respuesta == ui::vbCancel) {
        Enfocar(DialogoRegistroError(QString(), oferta->columna));
        return false;
    }
    if (respuesta == ui::vbYes) {
        m_datos.EstablecerValor(oferta->columna, oferta->valor);
        if (QLineEdit* linea = campo >= 0 ? LineaDe(m_editores[campo]) : nullptr)
            linea->setText(oferta->valor);
    }
    return true;
}

// A reference's text that begins one row only is that row. Every reference
// whose text is none of its rows, and every required one whose list is
// empty, is offered to be added where the owner of its rows
// registered how. False when the user did not add one: the focus is then on
// its box and the dialog stays open.
bool DialogoRegistro::OfrecerAltas()
{
    const DefinicionRegistro& def = m_datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        if (def.campos[i].tipo != TipoCampo::Referencia || !Editable(i))
            continue;
        static_cast<DialogoRegistroCombo*>(m_editores[i])->Completar();
        if (!OfrecerAlta(i))
            return false;
    }
    return true;
}

namespace {

QString Mayuscula(QString texto)
{
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

// The required references of the new kind whose lists are empty: what must
// be added first ("Un municipio necesita su provincia…").
QString LoQueNecesita(db::Connection& con, const AltaReferencia& alta)
{
    QStringList avisos;
    for (const CampoRegistro& c : alta.definicion()->campos) {
        const AltaReferencia* otra = c.tipo == TipoCampo::Referencia && c.obligatorio ? AltaDe(c.referencia.alta) : nullptr;
        if (!otra || c.referencia.HayFilas(con))
            continue;
        const QString a = otra->femenina ? QStringLiteral("a") : QStringLiteral("o");
        avisos << QStringLiteral("%1 necesita su %2 y todavía no hay ningun%3: escríbal%3 en su formulario y se le "
                                 "ofrecerá añadirl%3.")
                      .arg(Mayuscula(alta.uno), c.etiqueta.toLower(), a);
    }
    return avisos.join(QStringLiteral("\r\n"));
}

} // namespace

bool DialogoRegistro::OfrecerAlta(int campo)
{
    const CampoRegistro& c = m_datos.Definicion().campos[campo];
    const AltaReferencia* alta = AltaDe(c.referencia.alta);
    auto* combo = static_cast<DialogoRegistroCombo*>(m_editores[campo]);
    const qint64 clave = combo->Clave();
    const bool noEsta = clave < 0;
    if (!alta || !(noEsta || (clave == 0 && c.obligatorio && combo->Opciones() == 0)))
        return true;
    const QString texto = combo->currentText().trimmed();
    const std::optional<TextoReconocido> reconocido =
        noEsta && alta->reconocer ? alta->reconocer(m_con, texto) : std::nullopt;
    if (reconocido && reconocido->clave > 0) {
        RecargarReferencias(c.referencia.tabla);
        combo->ElegirClave(reconocido->clave);
        return true;
    }
    if (reconocido && !reconocido->preparar) {
        ui::MsgBox(reconocido->mensaje, ui::vbOKOnly + ui::vbExclamation);
        combo->setFocus(Qt::OtherFocusReason);
        combo->SeleccionarTodo();
        return false;
    }
    const QString lo = alta->femenina ? QStringLiteral("la") : QStringLiteral("lo");
    QString pregunta = noEsta ? QStringLiteral("«%1» no está en la lista de %2. ¿Desea añadir%3?").arg(texto, alta->lista, lo)
                              : QStringLiteral("La lista de %1 está vacía. ¿Desea añadir %2?").arg(alta->lista, alta->uno);
    for (const QString& aviso : {alta->aviso, LoQueNecesita(m_con, *alta)}) {
        if (!aviso.isEmpty())
            pregunta += QStringLiteral("\r\n\r\n") + aviso;
    }
    if (reconocido)
        pregunta = reconocido->mensaje;
    if (ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
        if (const qint64 nueva = AnadirReferencia(*alta, noEsta ? texto : QString(), reconocido)) {
            RecargarReferencias(c.referencia.tabla);
            combo->ElegirClave(nueva);
            return true;
        }
    }
    // Without the row, a required box left empty gets the usual message.
    if (!noEsta)
        return true;
    combo->setFocus(Qt::OtherFocusReason);
    combo->SeleccionarTodo();
    return false;
}

// The record dialog of the referenced kind, as its node's New opens it, with
// the text typed, or as the codes typed prepare it; the key of the row to
// choose, 0 when nothing was written.
qint64 DialogoRegistro::AnadirReferencia(const AltaReferencia& alta, const QString& texto,
                                         const std::optional<TextoReconocido>& reconocido)
{
    DialogoRegistroDatos datos(alta.definicion(), m_datos.Moneda());
    try {
        if (reconocido) {
            reconocido->preparar(m_con, datos);
        } else {
            datos.Nuevo();
            datos.LlevarTextoEscrito(texto, alta.columnaTexto);
        }
    } catch (const DialogoRegistroError& error) {
        DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        return 0;
    }
    if (!Editar(m_con, datos))
        return 0;
    // The codes typed name the row now, unless the user changed them.
    if (reconocido) {
        if (const std::optional<TextoReconocido> ahora = alta.reconocer(m_con, texto); ahora && ahora->clave > 0)
            return ahora->clave;
    }
    return alta.claveElegida ? alta.claveElegida(m_con, datos.Id()) : datos.Id();
}

// Every box offering rows of `tabla` offers them again, the new one too.
void DialogoRegistro::RecargarReferencias(const QString& tabla)
{
    const DefinicionRegistro& def = m_datos.Definicion();
    for (int i = 0; i < def.campos.size(); ++i) {
        const CampoRegistro& c = def.campos[i];
        if (c.tipo != TipoCampo::Referencia || c.referencia.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            continue;
        auto* combo = static_cast<DialogoRegistroCombo*>(m_editores[i]);
        combo->Recargar(c.referencia.Leer(m_con));
        if (c.referencia.nombres)
            combo->PonerNombres(c.referencia.nombres(m_con));
    }
}

void DialogoRegistro::Enfocar(const DialogoRegistroError& error)
{
    QWidget* destino = nullptr;
    if (error.detalle() >= 0) {
        if (DialogoRegistroDetalle* detalle = Detalle(error.detalle()))
            destino = detalle->Tabla();
    } else {
        const DefinicionRegistro& def = m_datos.Definicion();
        int campo = error.columna().isEmpty() ? -1 : def.IndiceCampo(error.columna(), error.seccion());
        for (int i = 0; campo < 0 && error.seccion() >= 0 && i < def.campos.size(); ++i) {
            if (def.campos[i].seccion == error.seccion())
                campo = i;
        }
        if (campo >= 0)
            destino = m_editores[campo];
    }
    if (!destino)
        return;
    destino->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* linea = LineaDe(destino))
        linea->selectAll();
}

} // namespace widgets
