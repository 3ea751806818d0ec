#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

// The description of one kind of record that the shared record dialog edits:
// which rows of which tables it is made of, the fields the user sees, the
// lists of dependent records edited inside it, and the hooks its owner adds.
// Owners write one such table by hand per record kind; table and column
// names come only from these tables, never from what a user types.
namespace widgets {

class DialogoRegistroDatos;
struct DefinicionRegistro;

enum class TipoCampo {
    Texto,      // one line, at most `ancho` characters
    Memo,       // long text, several lines
    Fecha,      // stored "yyyymmdd", shown and typed dd/mm/yyyy
    SiNo,       // check box; stored -1 / 0
    Entero,     // whole number between `minimo` and `maximo`
    Importe,    // amount typed in the working currency; `columna` pesetas, `columnaEuros` euros
    Referencia, // the key of a row of another table, chosen by its text
};

// The rows a reference offers, (key, text shown) in the order they are
// offered: read by a store (`filas`), or, for the definitions that still
// carry one, a Jet SELECT of two columns, the key and the text (`consulta`),
// which the record store runs. `tabla` and `clave` name the row the stored
// key must still find when the record is written. `alta` names the kind of
// record its rows are, as registered by their owner (`RegistrarAlta`), when
// a row it lacks may be added from the box; empty: it may not.
struct ReferenciaCampo {
    using Filas = QList<QPair<qint64, QString>>;
    using LectorFilas = std::function<Filas(db::Connection&)>;

    ReferenciaCampo() = default;
    ReferenciaCampo(QString tabla_, QString clave_, QString consulta_, QString alta_ = {})
        : tabla(std::move(tabla_)), clave(std::move(clave_)), consulta(std::move(consulta_)), alta(std::move(alta_))
    {
    }
    ReferenciaCampo(QString tabla_, QString clave_, LectorFilas filas_, QString alta_ = {})
        : tabla(std::move(tabla_)), clave(std::move(clave_)), filas(std::move(filas_)), alta(std::move(alta_))
    {
    }

    // The rows offered now; whether there is any.
    Filas Leer(db::Connection& con) const;
    bool HayFilas(db::Connection& con) const;

    QString tabla;
    QString clave;
    QString consulta;
    LectorFilas filas;
    QString alta;
    // Each row's own name by key, when its text is "Owner - Name" (a book
    // under its parish): the name typed alone chooses the row.
    std::function<QHash<qint64, QString>(db::Connection&)> nombres;
    // A new record proposes a row: the only one there is, or else the one
    // last chosen in such a box during this session (the institution, the
    // book of an entry, the presenter of a remittance).
    bool recordada = false;
    // Of a remembered reference whose list offers rows that do not fit (the
    // closed books, listed as such): the only row that fits, proposed before
    // the one last chosen; nothing when none or several do.
    std::function<std::optional<qint64>(db::Connection&)> unicaQueSirve;
    // A remembered reference that proposes its row in an existing record too,
    // while its box is empty (the book of a request that passes into one).
    bool recordadaAlEditar = false;
};

struct CampoRegistro {
    QString etiqueta;
    QString columna;
    TipoCampo tipo = TipoCampo::Texto;
    int seccion = 0;
    int ancho = 0;
    // Required: a text or memo not blank, a date given, a reference chosen,
    // a number or amount typed. A date that is not required may stay empty.
    bool obligatorio = false;
    // Required of a new record, and of one that has it: a record stored
    // without it (an entry the older program's data brought without a date)
    // may be edited and saved still without it, but it is not emptied.
    bool salvoSiFaltaba = false;
    qint64 minimo = 0;
    qint64 maximo = 0;
    QString columnaEuros;
    ReferenciaCampo referencia;
    // Editable only while the record is new (the book of an entry).
    bool soloAlCrear = false;
    bool soloLectura = false;
    // A text of digits only (codes and numbers of bank accounts), refused
    // as soon as it is taken from its box.
    bool soloCifras = false;
    // A time of day typed "hh:mm" (00:00 to 23:59; "9:30" is "09:30"),
    // refused as soon as it is taken from its box; see CampoHora.
    bool hora = false;
    // A date of what has already happened (a sacrament celebrated): a date
    // after today, typed or changed, is asked about before the record is
    // taken, "No" going back to the field.
    bool pasada = false;
    // A N.I.F., N.I.E. or C.I.F., kept in capitals without blanks or
    // hyphens; one whose letter or control digit is wrong is refused, saying
    // which it should be, as soon as it is taken from its box. What is
    // stored already is not checked until it is changed.
    bool identificacionFiscal = false;
    // A person's identity document: a valid N.I.F., N.I.E. or C.I.F. is
    // kept as `identificacionFiscal` keeps it; any other (a passport, a
    // foreign identity card, one of those forms failing its check) is kept
    // as typed, for the owner to ask about.
    bool documentoIdentidad = false;
    // A box of its own for fields of one row that belong together ("Responsable
    // de donativos"); empty: the box of its section, if it has one.
    QString grupo;
    // How a read-only text is shown, in its box and in lists (a receipt
    // number as the documents print it); nothing: as stored.
    std::function<QString(const QString&)> mostrar;
    // A read-only field shown only when it holds a value (a number that a
    // receipt brought from another database carried there).
    bool soloConValor = false;

    CampoRegistro Obligatorio() const { CampoRegistro c = *this; c.obligatorio = true; return c; }
    CampoRegistro SalvoSiFaltaba() const { CampoRegistro c = *this; c.salvoSiFaltaba = true; return c; }
    CampoRegistro EnSeccion(int s) const { CampoRegistro c = *this; c.seccion = s; return c; }
    CampoRegistro SoloAlCrear() const { CampoRegistro c = *this; c.soloAlCrear = true; return c; }
    CampoRegistro SoloLectura() const { CampoRegistro c = *this; c.soloLectura = true; return c; }
    CampoRegistro SoloCifras() const { CampoRegistro c = *this; c.soloCifras = true; return c; }
    CampoRegistro Pasada() const { CampoRegistro c = *this; c.pasada = true; return c; }
    CampoRegistro IdentificacionFiscal() const { CampoRegistro c = *this; c.identificacionFiscal = true; return c; }
    CampoRegistro DocumentoIdentidad() const { CampoRegistro c = *this; c.documentoIdentidad = true; return c; }
    CampoRegistro EnGrupo(const QString& g) const { CampoRegistro c = *this; c.grupo = g; return c; }
    CampoRegistro SoloConValor() const
    {
        CampoRegistro c = *this;
        c.soloLectura = true;
        c.soloConValor = true;
        return c;
    }
    CampoRegistro Mostrado(std::function<QString(const QString&)> m) const
    {
        CampoRegistro c = *this;
        c.mostrar = std::move(m);
        return c;
    }
};

CampoRegistro CampoTexto(const QString& etiqueta, const QString& columna, int ancho);
CampoRegistro CampoMemo(const QString& etiqueta, const QString& columna);
CampoRegistro CampoFecha(const QString& etiqueta, const QString& columna);
// A time of day kept as the text "hh:mm" in a column of five characters.
CampoRegistro CampoHora(const QString& etiqueta, const QString& columna);
CampoRegistro CampoSiNo(const QString& etiqueta, const QString& columna);
CampoRegistro CampoEntero(const QString& etiqueta, const QString& columna, qint64 minimo, qint64 maximo);
CampoRegistro CampoImporte(const QString& etiqueta, const QString& columnaPesetas, const QString& columnaEuros);
CampoRegistro CampoReferencia(const QString& etiqueta, const QString& columna, const ReferenciaCampo& referencia);

// What a text typed in a reference box names by the codes of its rows
// (a bank's and branch's codes, "2100 0418"), read by the owner of those rows.
struct TextoReconocido {
    // The row it names: the box chooses it.
    qint64 clave = 0;
    // Otherwise what the user is asked ("¿Desea añadir…?") or, when nothing
    // can be added, told.
    QString mensaje;
    // Makes the record that adds the row from the codes: a new one with the
    // codes filled in, or an existing one loaded and given the new row;
    // empty when there is nothing to add.
    std::function<void(db::Connection&, DialogoRegistroDatos&)> preparar;
};

// How a reference box adds a row its list lacks: through the record dialog
// of the node that lists those rows, registered under a kind's name (the
// table's, "Municipio") by the owner of that kind of record. A record dialog
// offers it when the text typed in the box is none of its rows, or when a
// required box's list is empty, and then chooses the row made.
struct AltaReferencia {
    std::function<std::shared_ptr<const DefinicionRegistro>()> definicion;
    // The new record's column given the text typed; empty: its first text
    // field that can hold it.
    QString columnaTexto;
    // How the question names the kind: "la lista de municipios", "un municipio".
    QString lista;
    QString uno;
    // "añadirla", "ninguna".
    bool femenina = false;
    // A sentence added to the question (where such rows are made).
    QString aviso;
    // The row to choose once the record is written; empty: the record's own key.
    std::function<qint64(db::Connection&, qint64 id)> claveElegida;
    // Reads a text that is none of the rows as codes; nothing when it is not
    // such a text (the text then goes into the new record as typed).
    std::function<std::optional<TextoReconocido>(db::Connection&, const QString& texto)> reconocer;
};

// A kind added through its own record dialog, the text typed going to
// `columnaTexto` (the first text field that can hold it when empty), named
// in questions by `lista` and `uno`.
AltaReferencia AltaPorDialogo(std::function<std::shared_ptr<const DefinicionRegistro>()> definicion,
                              const QString& columnaTexto, const QString& lista, const QString& uno,
                              bool femenina = false);

// Registers (or replaces) how records of a kind are added; names match in any
// letter case.
void RegistrarAlta(const QString& tipo, const AltaReferencia& alta);
// nullptr for an empty name or one no owner registered.
const AltaReferencia* AltaDe(const QString& tipo);

enum class VinculoSeccion {
    Principal, // the record's own row; section 0
    UnoAUno,   // a row keyed by its parent's key (`Bautismo_Hijo.CodBautismo`)
    Referida,  // a row whose key the parent holds (`Bautismo.CodPadres`)
};

struct SeccionRegistro {
    QString tabla;
    QString clave;
    VinculoSeccion vinculo = VinculoSeccion::Principal;
    int padre = 0;
    // Referida: the parent's column that holds this row's key.
    QString columnaEnPadre;
    // Referida: one row may serve several parent rows. Changing it asks
    // whether the change is for all of them or for this record only (a copy).
    bool compartida = false;
    // Box title in the dialog ("Padre"); empty: the fields go with the main ones.
    QString titulo;
    // How messages name it ("los datos del padre").
    QString nombre;
    // Other tables whose column refers to a Referida row: it is deleted only
    // when neither its parent table nor these refer to it any more.
    QList<QPair<QString, QString>> otrasReferencias;
    // Columns that no field shows but that are read with the row, kept and
    // checked for changes by others like the fields (`Bautismo.Numero`).
    QStringList columnasLeidas;
    // Its box takes the whole width of the dialog instead of sharing a row.
    bool anchoCompleto = false;

    SeccionRegistro AnchoCompleto() const { SeccionRegistro s = *this; s.anchoCompleto = true; return s; }
    SeccionRegistro Compartida() const { SeccionRegistro s = *this; s.compartida = true; return s; }
    SeccionRegistro Leyendo(const QStringList& columnas) const { SeccionRegistro s = *this; s.columnasLeidas += columnas; return s; }
    SeccionRegistro ReferidaTambienPor(const QString& tabla, const QString& columna) const
    {
        SeccionRegistro s = *this;
        s.otrasReferencias.append({tabla, columna});
        return s;
    }
};

SeccionRegistro SeccionPrincipal(const QString& tabla, const QString& clave);
SeccionRegistro SeccionUnoAUno(const QString& tabla, const QString& clave, int padre, const QString& titulo,
                               const QString& nombre);
SeccionRegistro SeccionReferida(const QString& tabla, const QString& clave, int padre, const QString& columnaEnPadre,
                                const QString& titulo, const QString& nombre);

// Records that depend on this one and are edited inside its dialog (the
// donations of a donor). Their rows are kept in memory and written with the
// record, in the same transaction.
struct DetalleRegistro {
    QString titulo;
    std::shared_ptr<const DefinicionRegistro> definicion;
    // The column of the dependent record's main row that holds this record's key.
    QString columnaPadre;
    // The dependent record's fields shown as the list's columns, by column name.
    QStringList columnas;
    // What the dialog says when the user deletes a row its owner has marked
    // as not deletable.
    QString mensajeNoEliminable;
};

DetalleRegistro Detalle(const QString& titulo, std::shared_ptr<const DefinicionRegistro> definicion,
                        const QString& columnaPadre, const QStringList& columnas,
                        const QString& mensajeNoEliminable = {});

// A change offered for a text field when the user accepts: the question and
// the field's value once changed.
struct CorreccionRegistro {
    QString pregunta;
    QString columna;
    QString valor;
};

// A question the owner asks about what was typed that may well be meant
// (a document that is no Spanish tax number): "Sí" goes on, "No" goes back
// to the field.
struct PreguntaRegistro {
    QString texto;
    QString columna;
    int seccion = 0;
};

// Hooks of the owner, all optional. Those that take the connection run
// inside the write transaction; a refusal is a DialogoRegistroError naming
// the field.
struct GanchosRegistro {
    // A new record: values the user does not type (fixed columns, defaults).
    std::function<void(DialogoRegistroDatos&)> alCrear;
    // Before any row is written: derived values, checks against the data.
    std::function<void(db::Connection&, DialogoRegistroDatos&)> antesDeEscribir;
    // After the rows are written: companion rows (roles, totals).
    std::function<void(db::Connection&, DialogoRegistroDatos&)> despuesDeEscribir;
    // Why the record may not be deleted ("" when it may): asked before the
    // user is asked to confirm, so only what can be done is asked, and again
    // inside the deletion's write, where another workstation's changes
    // meanwhile count. Changes nothing.
    std::function<QString(db::Connection&, const DialogoRegistroDatos&)> porQueNoEliminar;
    // Before the rows of a record are deleted: rows that hang from it and
    // are no section or detail of its own.
    std::function<void(db::Connection&, DialogoRegistroDatos&)> antesDeEliminar;
    // While the user types, on a copy of the record holding what the editors
    // show: values worked out from them (the control digits of an account),
    // which the read-only fields show at once, and values proposed for
    // editable fields (the amount of the donation chosen), shown while the
    // user has typed nothing of his own there. Nothing is written.
    std::function<void(db::Connection&, DialogoRegistroDatos&)> alEditar;
    // When the dialog of a dependent record is accepted into its owner's
    // list, which writes it later: values worked out as the write works them
    // out (the control digits of an account), so that the list shows the
    // row as it will be stored.
    std::function<void(db::Connection&, DialogoRegistroDatos&)> alAceptarSinEscribir;
    // When the user accepts, once the checks pass: a warning about what was
    // typed that does not stop it ("" for none); the dialog shows it and
    // takes the record.
    std::function<QString(db::Connection&, const DialogoRegistroDatos&)> aviso;
    // When the user accepts, once the checks pass and before anything is
    // written: the owner's questions, asked in turn (PreguntaRegistro).
    std::function<QList<PreguntaRegistro>(db::Connection&, const DialogoRegistroDatos&)> preguntas;
    // When the user accepts, once the checks pass: a change the owner
    // offers to make to what was typed (the institution's type written again
    // in its name). The dialog asks; "Sí" makes it and goes on, "No" goes on
    // with the text as typed, "Cancelar" goes back to the field.
    std::function<std::optional<CorreccionRegistro>(const DialogoRegistroDatos&)> correccion;
};

struct DefinicionRegistro {
    QString tituloNuevo;    // window title of a new record: "Nuevo donante"
    QString titulo;         // of an existing one: "Donante"
    QString nombre;         // in messages: "el donante"
    QList<SeccionRegistro> secciones;
    QList<CampoRegistro> campos;
    QList<DetalleRegistro> detalles;
    GanchosRegistro ganchos;
    // Shown, never written (a received message).
    bool soloLectura = false;

    // Index of the field of a column (in any section when `seccion` < 0); -1 when none.
    int IndiceCampo(const QString& columna, int seccion = -1) const;
};

// Amounts: the working currency chosen by the user, and the rule that gives
// the other column of a pair (pesetas <-> euros).
struct MonedaRegistro {
    bool trabajarConPesetas = false;
    std::function<double(double importe, bool aEuros)> convertir;
};

} // namespace widgets
