#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace bytesjet
