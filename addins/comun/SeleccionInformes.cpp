/*
 * Builds a report-selection dialog whose boxes depend on the `Opciones::campos` flags, checks the
 * user's answer into a `Seleccion`, and turns that `Seleccion` into conditions on a
 * `FiltroInforme`. `Preguntar` creates the dialog and runs it through the dialog runner. It
 * returns the selection only when the dialog ends as Accepted and `Aceptar` has also set
 * `m_aceptado`. `Aceptar` reads only the boxes that were created and skips the null ones, so the
 * flags decide both the layout and which `Seleccion` fields can hold a value. The `Por*` helpers
 * add nothing for 0 or empty values, and text matches go through `PatronContiene` so that
 * characters the user types match as themselves.
 */
#include "comun/SeleccionInformes.h"

#include "core/LimiteCaja.h"
#include "platform/db/Connection.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroFecha.h"
#include "platform/widgets/BotonesDialogo.h"
#include "stores/InstitucionStore.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace seleccion_informes {

namespace {

// The "all" entries get key 0 in `Lista`, so choosing one leaves the matching `Seleccion` field at
// 0, which the `Por*` helpers treat as no condition.
const QString kTodas = QStringLiteral("(Todas)");
const QString kTodos = QStringLiteral("(Todos)");

// With an empty `todas` the box gets no key-0 entry; the book box is built this way, so it has
// nothing that means "all".
widgets::DialogoRegistroCombo* Lista(QWidget* padre, const QString& nombre, const QString& todas)
{
    auto* caja = new widgets::DialogoRegistroCombo(false, padre);
    caja->setObjectName(nombre);
    if (!todas.isEmpty())
        caja->AnadirOpcion(0, todas);
    return caja;
}

} // namespace

// Boxes whose flag is not set are never created and their members stay null; `Aceptar` and the
// `Caja*` accessors rely on that.
DialogoSeleccionInforme::DialogoSeleccionInforme(db::Connection& conLocal, const Opciones& o, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoSeleccionInforme"));
    setWindowTitle(QStringLiteral("Seleccionar: ") + o.titulo);
    auto* raiz = new QVBoxLayout(this);
    // A duplicate is the copy of one book: the book is the one box that
    // must be filled, and the text says so.
    auto* explicacion =
        new QLabel(o.campos & Libro ? QStringLiteral("Indique qué registros desea imprimir. El libro es obligatorio; "
                                                     "lo demás que deje en blanco no limita la selección.")
                                    : QStringLiteral("Indique qué registros desea imprimir. Lo que deje en blanco "
                                                     "no limita la selección."),
                   this);
    explicacion->setWordWrap(true);
    raiz->addWidget(explicacion);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    // The label is the box's buddy, so the `&` letter in each label moves focus to its box.
    auto fila = [this, form](const QString& etiqueta, QWidget* caja) {
        auto* l = new QLabel(etiqueta + QLatin1Char(':'), this);
        l->setBuddy(caja);
        form->addRow(l, caja);
    };

    if (o.campos & Libro) {
        m_libro = Lista(this, QStringLiteral("cboLibro"), QString());
        m_libro->Llenar(conLocal, o.consultaLibros);
        // The current index is cleared and the edit text emptied so that no book is chosen by
        // default; until one is picked, `Aceptar` rejects key 0.
        m_libro->setCurrentIndex(-1);
        m_libro->setEditText(QString());
        // When `Opciones()` returns 1, the last entry is selected up front instead of leaving the
        // box blank.
        if (m_libro->Opciones() == 1)
            m_libro->setCurrentIndex(m_libro->count() - 1);
        // The "(*)" matches the explanation above, which says only the book is mandatory.
        fila(QStringLiteral("(*) &Libro"), m_libro);
    }
    if (o.campos & Institucion) {
        m_institucion = Lista(this, QStringLiteral("cboInstitucion"), kTodas);
        m_institucion->Llenar(conLocal, InstitucionStore::ConsultaNombres());
        fila(QStringLiteral("&Institución"), m_institucion);
    }
    if (o.campos & Remesa) {
        m_remesa = Lista(this, QStringLiteral("cboRemesa"), kTodas);
        for (const RemesaLista& r : RemesaStore(conLocal).RecientesConPresentador()) {
            // Each entry reads "Remesa del" and the converted date, then the presenter in
            // parentheses only when it is not empty, and it is keyed by `IDRemesa`.
            QString texto = QStringLiteral("Remesa del ") + vb::FechaTextoAFecha(r.Fecha);
            if (!r.Presentador.isEmpty())
                texto += QStringLiteral(" (") + r.Presentador + QLatin1Char(')');
            m_remesa->AnadirOpcion(r.IDRemesa, texto);
        }
        fila(QStringLiteral("&Remesa"), m_remesa);
    }
    if (o.campos & TipoDonativo) {
        m_tipo = Lista(this, QStringLiteral("cboTipoDonativo"), kTodos);
        m_tipo->Llenar(conLocal, ReciboStore::ConsultaTiposDonativo());
        fila(QStringLiteral("&Tipo de donativo"), m_tipo);
    }
    if (o.campos & Actividad) {
        m_actividad = Lista(this, QStringLiteral("cboActividad"), kTodas);
        m_actividad->Llenar(conLocal, PadronStore::ConsultaActividades());
        fila(QStringLiteral("&Actividad"), m_actividad);
    }
    if (o.campos & Fechas) {
        // Both date boxes are created under the one flag, so `Aceptar` tests only `m_desde` and
        // then reads `m_hasta` as well.
        m_desde = new widgets::DialogoRegistroFecha(this);
        m_desde->setObjectName(QStringLiteral("txtDesde"));
        m_hasta = new widgets::DialogoRegistroFecha(this);
        m_hasta->setObjectName(QStringLiteral("txtHasta"));
        fila(o.etiquetaFechas + QStringLiteral(", &desde"), m_desde);
        fila(o.etiquetaFechas + QStringLiteral(", &hasta"), m_hasta);
    }
    if (o.campos & Nombre) {
        m_nombre = new QLineEdit(this);
        m_nombre->setObjectName(QStringLiteral("txtNombre"));
        LimitarCaja(*m_nombre, 120);
        fila(o.etiquetaNombre + QStringLiteral(" &contiene"), m_nombre);
    }
    if (o.campos & Etiquetas) {
        // The check box goes below the form as a widget of its own rather than as a labelled row.
        m_etiquetas = new QCheckBox(QStringLiteral("Imprimir también las &etiquetas de los donantes"), this);
        m_etiquetas->setObjectName(QStringLiteral("chkEtiquetas"));
        raiz->addWidget(m_etiquetas);
    }

    // The accept button runs `Aceptar`, which calls `accept()` only after every check passes; a
    // failed check leaves the dialog open.
    raiz->addWidget(widgets::BotonesAceptarCancelar(*this, [this] { Aceptar(); }));
}

// Returns false so that callers can write `return Rechazar(...)`; focus goes back to the faulty
// box so the user can correct it at once.
bool DialogoSeleccionInforme::Rechazar(QWidget* caja, const QString& texto)
{
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
    caja->setFocus();
    return false;
}

// A blank box is valid and gives an empty `fechaTexto`, which leaves that end of the range open. A
// typed date is parsed and stored as "yyyymmdd" text.
bool DialogoSeleccionInforme::LeerFecha(widgets::DialogoRegistroFecha* caja, QString& fechaTexto)
{
    const QString escrita = caja->text().trimmed();
    fechaTexto.clear();
    if (escrita.isEmpty())
        return true;
    const QDate fecha = vb::FechaADate(escrita);
    if (!fecha.isValid())
        return Rechazar(caja, QStringLiteral("¡«%1» no es una fecha válida! Escríbala como dd/mm/aaaa.").arg(escrita));
    fechaTexto = vb::DateAFechaTexto(fecha);
    return true;
}

// Each combo that exists writes its `Clave()` into its `Seleccion` field. A negative key is
// refused for every box, and key 0 is refused only for the book, because the book has no "all"
// entry.
bool DialogoSeleccionInforme::Aceptar()
{
    Seleccion s;
    struct Eleccion {
        widgets::DialogoRegistroCombo* caja;
        qint64* clave;
        const char* que;
    };
    for (const Eleccion& e : {Eleccion{m_libro, &s.libro, "el libro"},
                              Eleccion{m_institucion, &s.institucion, "la institución"},
                              Eleccion{m_remesa, &s.remesa, "la remesa"},
                              Eleccion{m_tipo, &s.tipoDonativo, "el tipo de donativo"},
                              Eleccion{m_actividad, &s.actividad, "la actividad"}}) {
        if (!e.caja)
            continue;
        *e.clave = e.caja->Clave();
        if (*e.clave < 0 || (e.caja == m_libro && *e.clave == 0))
            return Rechazar(e.caja, QStringLiteral("¡Elija de la lista %1 que desea imprimir!")
                                        .arg(QString::fromUtf8(e.que)));
    }
    if (m_desde) {
        if (!LeerFecha(m_desde, s.desde) || !LeerFecha(m_hasta, s.hasta))
            return false;
        // Both ends are fixed-width "yyyymmdd" text, so comparing the strings orders them by date.
        // The check runs only when both ends are given.
        if (!s.desde.isEmpty() && !s.hasta.isEmpty() && s.desde > s.hasta)
            return Rechazar(m_hasta, QStringLiteral("¡La fecha final es anterior a la inicial!"));
    }
    if (m_nombre)
        s.nombre = m_nombre->text().trimmed();
    if (m_etiquetas)
        s.etiquetas = m_etiquetas->isChecked();
    // The result is stored and `m_aceptado` set before `accept()`, so `Preguntar` finds both once
    // the runner returns.
    m_seleccion = s;
    m_aceptado = true;
    accept();
    return true;
}

std::optional<Seleccion> Preguntar(db::Connection& conLocal, const Opciones& opciones)
{
    DialogoSeleccionInforme dialogo(conLocal, opciones, QApplication::activeWindow());
    const int resultado = widgets::DialogoRegistroEjecutor::Ejecutar(dialogo);
    // Both tests are needed: an Accepted result that did not pass through `Aceptar` still yields
    // nothing.
    if (resultado != QDialog::Accepted || !dialogo.Aceptado())
        return std::nullopt;
    return dialogo.Resultado();
}

// Only positive keys filter, so 0 ("all") and negative keys add no condition.
void PorClave(FiltroInforme& filtro, const QString& columna, qint64 clave)
{
    if (clave > 0)
        filtro.Y(columna + QStringLiteral(" = ?"), {clave});
}

// Each end is used on its own and both bounds are inclusive; a range with only `desde` keeps that
// date and every later one.
void PorFechas(FiltroInforme& filtro, const QString& columna, const Seleccion& s)
{
    if (!s.desde.isEmpty())
        filtro.Y(columna + QStringLiteral(" >= ?"), {s.desde});
    if (!s.hasta.isEmpty())
        filtro.Y(columna + QStringLiteral(" <= ?"), {s.hasta});
}

// The concatenated name is tried in two readings, "Nombre Apellido Apellido" and "Apellido
// Apellido, Nombre", with the same pattern bound to both parameters. `&` joins texts in this SQL
// dialect.
void PorNombrePersona(FiltroInforme& filtro, const QString& tabla, const QString& texto)
{
    if (texto.isEmpty())
        return;
    const QString n = tabla + QStringLiteral(".Nombre");
    const QString p = tabla + QStringLiteral(".PrimerApellido");
    const QString s = tabla + QStringLiteral(".SegundoApellido");
    const QString patron = PatronContiene(texto);
    filtro.Y(QStringLiteral("(%1 & ' ' & %2 & ' ' & %3) LIKE ? OR (%2 & ' ' & %3 & ', ' & %1) LIKE ?")
                 .arg(n, p, s),
             {patron, patron});
}

void PorTexto(FiltroInforme& filtro, const QString& columna, const QString& texto)
{
    if (!texto.isEmpty())
        filtro.Y(columna + QStringLiteral(" LIKE ?"), {PatronContiene(texto)});
}

// Wraps the text in `*` and encloses each wildcard character in brackets. For example, "50%"
// becomes "*50[%]*", so the `%` matches only itself.
QString PatronContiene(const QString& texto)
{
    static const QString kComodines = QStringLiteral("*%?_#[");
    // As the database receives it: what UTF-8 cannot hold arrives as "?",
    // which must stay a plain character too.
    const QString enviado = QString::fromUtf8(texto.toUtf8());
    QString patron = QStringLiteral("*");
    for (const QChar c : enviado) {
        if (kComodines.contains(c))
            patron += QLatin1Char('[') + c + QLatin1Char(']');
        else
            patron += c;
    }
    return patron + QLatin1Char('*');
}

// Beeps before the message.
void AvisarSinRegistros()
{
    ui::Beep();
    widgets::DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("¡No se ha encontrado ningún registro que cumpla la selección!"),
        ui::vbOKOnly + ui::vbInformation);
}

} // namespace seleccion_informes
