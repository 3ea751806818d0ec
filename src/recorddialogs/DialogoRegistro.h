#pragma once

#include "recorddialogs/DialogoRegistroDefinicion.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;

namespace db {
class Connection;
}

namespace widgets {

class DialogoRegistroDatos;
class DialogoRegistroDetalle;
class DialogoRegistroError;

// The shared record dialog: one editor per field of the record's definition,
// in its order (which is also the tab order), the lists of dependent
// records, and "Aceptar" / "Cancelar". Enter accepts, Escape cancels; so do
// "Cancelar" and the close box, which ask first whether to discard what was
// typed or changed in the lists, if anything was.
//
// Accepting takes every editor into the record, checks it and writes it;
// a refusal shows its message, puts the focus on the field it names and
// leaves the dialog open with nothing written. All the rules live in
// DialogoRegistroDatos; this class only wires the widgets to it.
class DialogoRegistro : public QDialog {
    Q_OBJECT

public:
    enum class Modo {
        Escribir, // accepting writes the record
        Memoria,  // accepting keeps the values (a dependent record, written with its owner)
        Consulta, // shown only; one "Cerrar" button
    };

    DialogoRegistro(db::Connection& con, DialogoRegistroDatos& datos, Modo modo = Modo::Escribir,
                    QWidget* parent = nullptr);
    ~DialogoRegistro() override;

    // Shows the dialog of `datos` through the dialog runner over the active
    // window, `titulo` replacing the definition's; true when the record was
    // accepted and written.
    static bool Editar(db::Connection& con, DialogoRegistroDatos& datos, const QString& titulo = {});

    // The New and Properties commands of a record kind: record `id` (0: a
    // new one) read and shown; a record no longer there is told. True when
    // it was written.
    static bool EditarRegistro(db::Connection& con, std::shared_ptr<const DefinicionRegistro> definicion, qint64 id,
                               const MonedaRegistro& moneda = {});
    // The Delete command: asks `pregunta` (Yes/No, No by default), then
    // deletes the record with all its rows in one transaction; a refusal of
    // the owner's rules or a record already gone is told. True when deleted.
    static bool EliminarRegistro(db::Connection& con, std::shared_ptr<const DefinicionRegistro> definicion, qint64 id,
                                 const QString& pregunta);

    DialogoRegistroDatos& Datos() { return m_datos; }
    // A copy of the record holding what the editors show now.
    DialogoRegistroDatos ComoSeMuestra() const;

    // The editor of a column (in any section when `seccion` < 0); nullptr when none.
    QWidget* Editor(const QString& columna, int seccion = -1) const;
    // Gives a field what a user would: the text typed (texts, dates,
    // numbers, amounts), a bool (check boxes), the text or the key of a row
    // (references; a text no row has stays typed).
    void Rellenar(const QString& columna, const QVariant& valor, int seccion = -1);
    DialogoRegistroDetalle* Detalle(int detalle) const;
    QPushButton* BotonAceptar() const { return m_aceptar; }

    // The "Aceptar" button. True when the dialog was accepted.
    bool Aceptar();

    // Whether a field shows something else than when the dialog opened, or
    // a row was added, changed or removed in a list of dependent records,
    // or the record came in already holding changes (MarcarSinGuardar).
    bool HayCambios() const;
    // The record already holds what the user typed and nothing of it is
    // written: a dialog shown again after its owner refused what was
    // accepted. Cancelling it then asks before discarding.
    void MarcarSinGuardar() { m_sinGuardar = true; }
    // Escape, "Cancelar" and the close box: closes at once when nothing was
    // changed, otherwise once the user agrees to discard the changes. Nothing
    // has been written: the dependent rows are written only with the record.
    void reject() override;

    // Keeps the dialog within `altoMaximo` pixels: when its fields need
    // more, they scroll above the buttons, which stay in sight. A dialog
    // that fits keeps its size. Shown, it fits the screen it opens on.
    void Encajar(int altoMaximo);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Construir();
    QWidget* CrearEditor(int campo);
    void MostrarValores();
    void RecordarReferencias();
    void MostrarCalculados(const DialogoRegistroDatos& mostrado, const DialogoRegistroDatos& datos);
    void ConectarCambios(QWidget* editor);
    void Recalcular();
    void TomarEditores(DialogoRegistroDatos& datos, bool estricto) const;
    bool OfrecerAltas();
    bool OfrecerAlta(int campo);
    qint64 AnadirReferencia(const AltaReferencia& alta, const QString& texto,
                            const std::optional<TextoReconocido>& reconocido);
    void RecargarReferencias(const QString& tabla);
    bool PreguntarCompartidas();
    bool PreguntarReemision();
    // The definition's warning about what was typed, if it has one.
    bool CambiosPermitidos();
    void Avisar();
    bool PreguntarFechasPorVenir();
    bool HacerPreguntas();
    bool OfrecerCorreccion();
    bool AceptarSinProteger();
    void Enfocar(const DialogoRegistroError& error);
    bool Editable(int campo) const;
    void OrdenarTabulacion();
    QSize TamanoCompleto() const;
    void Desplazar();
    // What the editable fields show, one text per field.
    QStringList Mostrado() const;

    db::Connection& m_con;
    DialogoRegistroDatos& m_datos;
    Modo m_modo;
    QList<QWidget*> m_editores;
    // The boxes of the fields; inside m_desplazamiento once they scroll.
    QWidget* m_campos = nullptr;
    QScrollArea* m_desplazamiento = nullptr;
    QList<DialogoRegistroDetalle*> m_detalles;
    // What the hook last proposed for an editable field, by field.
    QHash<int, QString> m_propuestos;
    // What the editable fields showed when the dialog opened.
    QStringList m_mostradoAlAbrir;
    bool m_sinGuardar = false;
    QPushButton* m_aceptar = nullptr;
    QPushButton* m_cancelar = nullptr;
};

} // namespace widgets
