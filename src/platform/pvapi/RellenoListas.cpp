/*
 * Fills a list control from (id, text) rows. Both public fillers pass their rows and wanted id to
 * one helper, which clears the list, adds each line with its id as item data, then picks the
 * current line.
 */
#include "platform/pvapi/RellenoListas.h"

#include "platform/pvapi/ListaControl.h"

namespace PVAPI {

namespace {

void Rellenar(ListaControl& lista, const RellenoListas::Filas& filas, qint32 seleccion)
{
    lista.Clear();
    for (const auto& [id, texto] : filas) {
        lista.AddItem(texto);
        lista.setItemData(lista.ListCount() - 1, qint32(id));
    }
    // An id of 0 selects no line (-1) without looking it up; any other id goes to IndiceDe.
    lista.setListIndex(seleccion == 0 ? -1 : lista.IndiceDe(seleccion));
}

} // namespace

void RellenoListas::fillProvincias(const Filas& provincias, ListaControl& lista, qint32 lngIDProvincia, bool)
{
    Rellenar(lista, provincias, lngIDProvincia);
}

void RellenoListas::fillMunicipios(const Filas& municipios, ListaControl& lista, qint32 lngIDMunicipio, bool)
{
    Rellenar(lista, municipios, lngIDMunicipio);
}

} // namespace PVAPI
