#pragma once

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class AsistenteImportar;

// The seventeen pages of the import wizard's window, as they are built: each
// page's widget and layout, and the `lblImportar` labels shared by all.
struct PaginasImportar {
    std::array<QWidget*, 17> paginas{};
    std::array<QVBoxLayout*, 17> capas{};
    std::array<QWidget*, 27> lblImportar{};

    // Label `lblImportar`(indice), word-wrapped, added to the page.
    void Etiqueta(int pagina, int indice);
    // The list `lstImportar`(indice) of several choices, added to the page.
    QListWidget* Lista(int pagina, int indice);
};

// A label named as its control, word-wrapped.
QLabel* NuevaEtiqueta(const QString& nombre, QWidget* padre);

// The widgets of the previous version's pages (5 to 9).
struct VentanaVersionAnterior {
    QWidget* picIncidencias = nullptr;
    QPlainTextEdit* txtIncidencias = nullptr;
    QListWidget* lstDatos = nullptr;
    std::array<QLineEdit*, 4> txtDatos{};
    std::array<QWidget*, 5> lblDatos{};
    QComboBox* cboDeduccion = nullptr;
    std::array<QPushButton*, 2> cmdDato{};
};
VentanaVersionAnterior ConstruirPaginasVersionAnterior(PaginasImportar& p, AsistenteImportar& a);

// The widgets of the older program's own pages (4, 10 and 11).
struct VentanaKaldex {
    QListWidget* lstSacramentos = nullptr; // lstImportar(2)
    std::array<QRadioButton*, 2> optSiglo{};
};
VentanaKaldex ConstruirPaginasKaldex(PaginasImportar& p, AsistenteImportar& a);

// The widgets of the parish data pages of the older program's books (12 to
// 16).
struct VentanaDatosParroquia {
    std::array<QComboBox*, 4> cboFolio{};
    std::array<QCheckBox*, 4> chkDatos{};
    std::array<QGroupBox*, 4> fraDatos{};
    std::array<std::array<QLineEdit*, 2>, 4> txtDatosS{};
    std::array<std::array<QComboBox*, 2>, 4> cboDatosS{};
    std::array<std::array<QWidget*, 4>, 4> lblDatosS{};
    std::array<QRadioButton*, 2> optOrdenNombres{};
};
VentanaDatosParroquia ConstruirPaginasDatosParroquia(PaginasImportar& p, AsistenteImportar& a);
