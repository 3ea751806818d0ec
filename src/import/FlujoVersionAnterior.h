#pragma once

#include "import/ControlesImportar.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QProgressBar;

class AsistenteImportar;

namespace PVAPI {
class cInstitucion;
}

// The import wizard's flow for the previous version's database (pages 5 to
// 9): the check run, the incidences, the institutions' data of page 7 and
// the transfer run, handed to the donations add-in. It works on the
// wizard's controls.
class FlujoVersionAnterior {
public:
    explicit FlujoVersionAnterior(AsistenteImportar& asistente);

    // Siguiente on page 0: false (told) when the folder has no database of
    // the previous version.
    bool SalirPagina0();
    // Siguiente on page 5, 6 and 7; Finalizar on page 8.
    void Comprobar();
    void SalirPagina6();
    bool SalirPagina7();
    void Trasvasar();

    void fillDatosInstituciones();
    void CargarIncidencias(const QString& strArchivo, Texto& txt);

    // Page 7.
    void lstDatos_Click();
    void lstDatos_MouseUp();
    void txtDatos_Change(int Index);
    void txtDatos_KeyPress(int Index);
    void txtDatos_KeyDown(int Index, int Shift);
    void txtDatos_KeyUp(int Index, int Shift);
    void txtDatos_LostFocus(int Index);
    void cboDeduccion_Click();
    void cboDeduccion_KeyPress();
    void cboDeduccion_KeyDown(int Shift);
    void cboDeduccion_KeyUp(int Shift);
    void cboDeduccion_LostFocus();
    void cmdDato_Click(int Index);
    void cmdDato_GotFocus();
    void cmdDato_LostFocus();

private:
    // Why the folder is no previous version's ("" when it holds its database).
    QString BaseQueFalta() const;
    std::shared_ptr<PVAPI::cInstitucion> InstitucionSeleccionada() const;
    // One run of the donations add-in (0 the check, 1 the transfer) with
    // the page's step labels and bar; `fallo` says why it could not run.
    template <std::size_t N>
    QString LlamarComplemento(qint16 modo, const std::array<QLabel*, N>& etiquetas, QProgressBar* barra,
                              QString& fallo);

    AsistenteImportar& a;
};
