#pragma once

#include <QtGlobal>

class AsistenteImportar;

namespace PVAPI {
class ListaControl;
}

enum Sacramento : int;

// The import wizard's parish data pages of the older program's books (12
// to 15, one per sacrament): proposed from the chosen institution, their
// book formats, and which of them the chosen sacraments visit.
class FlujoDatosParroquia {
public:
    explicit FlujoDatosParroquia(AsistenteImportar& asistente);

    // The pages of the institution `lngIDInstitucion` and the book formats.
    void Prerrellenar(qint32 lngIDInstitucion);
    void fillFormatoLibro(PVAPI::ListaControl& objLista);
    // Siguiente on the page of sacrament `s`: false (told) without a format.
    bool SalirPaginaSacramento(int s);

    bool SacramentoMarcado(int s) const;
    // The page of the first marked sacrament from `desde` on; `pagina` when none.
    int PrimerSacramento(int desde, int pagina) const;
    // The page of the last marked sacrament before `antesDe`; page 2 when none.
    int SacramentoAnterior(int antesDe) const;

    void chkDatos_Click(Sacramento s);
    void cboDatos_Click(Sacramento s, int Index);
    void txtDatos_LostFocus(Sacramento s, int Index);

private:
    AsistenteImportar& a;
};
