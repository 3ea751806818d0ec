#pragma once

#include <QComboBox>
#include <QHash>
#include <QPointer>

class QMouseEvent;
#include <QString>
#include <QtGlobal>

#include <functional>

namespace db {
class Connection;
}

namespace widgets {

class FiltroJet;

// The editor of a reference: the rows of another table by their text, with
// a search as the user types. Texts compare as the databases' JET collation
// does (without regard to letter case or accents, "ñ" a letter of its own):
// the list offers the rows holding what was typed anywhere in their text,
// and a typed text stands for the row equal to it. Each row keeps its key.
class DialogoRegistroCombo : public QComboBox {
    Q_OBJECT

public:
    // `conVacio`: the first entry is an empty one, for "none" (key 0).
    explicit DialogoRegistroCombo(bool conVacio, QWidget* parent = nullptr);
    ~DialogoRegistroCombo() override;

    // Adds the rows of a query of two columns: key, text.
    void Llenar(db::Connection& con, const QString& consulta);
    // Adds the rows (key, text).
    void Llenar(const QList<QPair<qint64, QString>>& filas);
    // Offers these rows instead of those it offered (the empty entry
    // stays); the row chosen, or the text typed, stays.
    void Recargar(const QList<QPair<qint64, QString>>& filas);
    void AnadirOpcion(qint64 clave, const QString& texto);
    // How many rows it offers, the empty entry aside.
    int Opciones() const;

    // The key of what the box shows: 0 when empty, -1 when its text is none
    // of the rows offered.
    qint64 Clave() const;
    // Shows the row of that key; a key no row has (its row was deleted) is
    // shown as such, so that nothing is changed behind the user's back.
    void ElegirClave(qint64 clave);
    // Shows the row of that text; false when none has it.
    bool ElegirTexto(const QString& texto);

    // A text typed that is none of the rows but begins exactly one of them
    // chooses that row ("Aranda de Duero" for "Aranda de Duero (Burgos)"), as
    // leaving the box does; so does the name of a row "Owner - Name" that
    // only one row has ("Tomo XII" for "Parroquia de San Antolín - Tomo
    // XII"), and one the recogniser reads as the codes of a row offered
    // ("2100 0418").
    void Completar();
    // Each row's own name, by key (a book's name without its parish): a
    // name typed whole chooses the row it names when one row has it, even
    // when the name itself holds " - ". Without them, a row "Owner - Name"
    // is named by what follows its last " - ".
    void PonerNombres(QHash<qint64, QString> nombres) { m_nombres = std::move(nombres); }
    // Gives the key of the row a text names by its codes; 0: none.
    void EstablecerReconocedor(std::function<qint64(const QString&)> reconocedor)
    {
        m_reconocedor = std::move(reconocedor);
    }

    // The texts the search offers now, in order.
    QStringList Ofrecidas() const;

    // The list opens as wide as its longest text, so no entry is cut.
    void showPopup() override;

    // Selects the whole text with the caret at its start, so typing still
    // replaces it and a long entry shows its beginning.
    void SeleccionarTodo();

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    // A click outside the search's list closes it and goes on to what was
    // clicked: another box takes the focus, a button is pressed.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PasarClic(const QMouseEvent& raton);
    void SoltarRaton();
    void Buscar(const QString& texto);
    void MostrarPrincipio();
    int Indice(const QString& texto) const;
    int PorSuNombre(const QString& texto) const;

    FiltroJet* m_filtro;
    bool m_conVacio;
    std::function<qint64(const QString&)> m_reconocedor;
    QHash<qint64, QString> m_nombres;
    // The button a click passed on pressed, holding the mouse until its
    // release.
    QPointer<QWidget> m_soltarEn;
};

} // namespace widgets
