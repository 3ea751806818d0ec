#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

// Where things are in the bytes of a Jet file, for tests that change them
// one at a time: read with the reader's own structures, so a place found is
// the place the reader uses.
namespace bytesjet {

int TamanoPagina(const QByteArray& archivo);
quint32 Le32(const QByteArray& b, qsizetype at);
quint16 Le16(const QByteArray& b, qsizetype at);

// A row of the catalogue (MSysObjects): its object's name and type, and
// where in the file its Type value and its place in the row table lie.
struct FilaCatalogo {
    QString nombre;
    qint64 tipo = 0;
    quint32 pagina = 0;     // the definition page its Id names
    qsizetype tipoEn = 0;   // the Type value's first byte
    qsizetype entradaEn = 0; // its offset's two bytes in the row table
};
std::vector<FilaCatalogo> FilasCatalogo(const QByteArray& archivo);

// The flags byte of each variable-length column of the definition on page
// `pagina` (those on its first page).
std::vector<qsizetype> FlagsDeColumnasVariables(const QByteArray& archivo, quint32 pagina);

// The type byte of each variable-length column of the same definition, in
// the same order.
std::vector<qsizetype> TiposDeColumnasVariables(const QByteArray& archivo, quint32 pagina);

// The data pages of the table whose definition is on page `pagina`.
std::vector<qsizetype> PaginasDeDatos(const QByteArray& archivo, quint32 pagina);

// A variable-length value a row holds, and where its bit of the row's null
// mask lies.
struct ValorVariable {
    QString columna;
    int tipo = 0;          // the column's type code
    qsizetype bitEn = 0;   // the null mask's byte
    quint8 mascara = 0;    // the column's bit in it
};
// Of the table whose definition is on page `pagina`, the first value each
// variable-length column holds (not Null, of one byte or more), in the
// order its rows give them.
std::vector<ValorVariable> ValoresVariables(const QByteArray& archivo, quint32 pagina);

// A column's entry in the definition on page `pagina` (its first page),
// in the order the definition keeps them: the entry's first byte (its type)
// in the file and the place of its fields within the entry.
struct ColumnaDefinida {
    QString nombre;
    int tipo = 0;
    bool fija = false;
    qsizetype entradaEn = 0;
};
std::vector<ColumnaDefinida> ColumnasDefinidas(const QByteArray& archivo, quint32 pagina);
// Where in an entry lie the column's number, flags and length.
struct CamposEntrada {
    int numero, flags, largo;
};
CamposEntrada Campos(const QByteArray& archivo);

// A live row of the table whose definition is on page `pagina`: where each
// value it holds lies in the file (by column name), and, in Jet 4, where
// each offset of its variable values lies, the last one that of the end of
// their data.
struct FilaEnArchivo {
    std::map<QString, std::pair<qsizetype, int>> valores; // its first byte, its length
    std::vector<qsizetype> lugares;
};
std::vector<FilaEnArchivo> Filas(const QByteArray& archivo, quint32 pagina);

// Whether the table whose definition is on page `pagina` had columns
// deleted: its rows may keep their bytes.
bool ConColumnasBorradas(const QByteArray& archivo, quint32 pagina);

// Where each live row of that table lies: its first byte (its column count)
// and its entry in its page's row table.
struct LugarFila {
    qsizetype cuentaEn = 0;
    qsizetype entradaEn = 0;
};
std::vector<LugarFila> LugaresFilas(const QByteArray& archivo, quint32 pagina);

} // namespace bytesjet
