#pragma once

class AsistenteImportar;

// The import wizard's flow for the older parish program's dBase tables:
// the sacraments of page 10 and Finalizar, which checks the tables and the
// institution and hands the import to the donations or the parish add-in.
class FlujoKaldex {
public:
    explicit FlujoKaldex(AsistenteImportar& asistente);

    // Siguiente on page 10: false (told) when no sacrament is chosen.
    bool SalirPagina10();
    void Importar();

private:
    AsistenteImportar& a;
};
