#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace PVAPI {

class ListaControl;

// The component library's list fillers ("PVAPI.cIListas") that the import
// wizard uses: the provinces, and the towns of one province, each line with
// its id as item data. The caller reads the rows (id, name, in the order
// shown) from the parish database's store of towns and provinces; the
// component only fills the lists.
class RellenoListas {
public:
    using Filas = QList<QPair<qint64, QString>>;

    // Fills `lista` with the provinces and makes `lngIDProvincia` the
    // current line (none when no province has that id). `blnTodos` is kept
    // for the callers' argument lists; the program always passes False and
    // it changes nothing.
    void fillProvincias(const Filas& provincias, ListaControl& lista, qint32 lngIDProvincia, bool blnTodos);
    // Fills `lista` with the towns of one province and makes
    // `lngIDMunicipio` the current line (none for 0 or an id not listed).
    void fillMunicipios(const Filas& municipios, ListaControl& lista, qint32 lngIDMunicipio, bool blnTodos);
};

} // namespace PVAPI
