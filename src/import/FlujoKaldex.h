#pragma once

class AsistenteImportar;

// The import wizard's flow for the older parish program's dBase tables:
// the sacraments of page 10 and Finalizar, which checks the tables and the
// institution and hands the import to the donations or the parish add-in.
class FlujoKaldex {
public:
    explicit FlujoKaldex(AsistenteImportar& asistente);

    // Siguiente on page 0: false (told) when the folder holds none of the
    // program's tables.
    bool SalirPagina0();
    // Siguiente on page 1, the donations module chosen: false (told) when a
    // table of the donations is missing.
    bool SalirPagina1Donativos();
    // Siguiente on page 10: false (told) when no sacrament is chosen or the
    // table of one chosen is missing.
    bool SalirPagina10();
    void Importar();

private:
    // What is missing in the folder for the module chosen ("" when
    // nothing); each sacrament's folder (empty when not chosen) into
    // `carpetas`, when given.
    QString TablaQueFalta(bool parroquia, QString* carpetas = nullptr) const;

    AsistenteImportar& a;
};
