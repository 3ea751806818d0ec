#pragma once

#include "PVGestionParroquial/DocumentosParroquia.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLineEdit;
class QListWidget;

namespace db {
class Connection;
}

// Who signs a document of the parish: the parish stand-in asks the user,
// offering the parish priest, the persons who hold an office in one of the
// parish's activities (a vicar, a deacon...) and the archivist, or a name and
// office typed by hand.
namespace firmante_parroquia {

using documentos_parroquia::Firma;

// The persons who may sign for parish `idInstitucion`, in this order: its
// priest ("Párroco"), the holders of an office in its activities (the
// office's name, "Encargada…" for a woman), its archivist (CargoArchivo).
// Each name and office once; none for an unknown parish.
QList<Firma> Candidatos(db::Connection& conLocal, qint64 idInstitucion);

// The list of candidates ("lstFirmantes", the last line "Otra persona…"),
// the name ("txtFirmante") and office ("txtCargo") of the line chosen, which
// the user may change or type, "Aceptar" ("cmdAceptar") and "Cancelar".
// Accepting without a name or an office is refused with a message.
class DialogoFirmante : public QDialog {
    Q_OBJECT

public:
    explicit DialogoFirmante(const QList<Firma>& candidatos, QWidget* parent = nullptr);

    // The name and office in the boxes, trimmed.
    Firma Elegida() const;
    // Chooses line `fila` of the list (the last: another person).
    void Elegir(int fila);
    // The "Aceptar" button; true when the dialog was accepted.
    bool Aceptar();

private:
    QList<Firma> m_candidatos;
    QListWidget* m_lista;
    QLineEdit* m_firmante;
    QLineEdit* m_cargo;
};

// Shows the dialog through the dialog runner; nothing when cancelled.
std::optional<Firma> PedirFirmante(db::Connection& conLocal, qint64 idInstitucion);

} // namespace firmante_parroquia
