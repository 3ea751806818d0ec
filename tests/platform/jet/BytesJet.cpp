/*
 * Finds byte offsets inside a Jet database file held in memory, so that tests can change one value
 * and watch how the reader reacts. The page size comes from the byte at 0x14. A definition is
 * rebuilt from its chain of pages and parsed with the reader's own ReadTableDefinition. CadaFila
 * walks the rows: it finds the data pages that belong to a definition page and cracks each live
 * row with FindRow and CrackRow. The public functions turn the cracked fields into absolute
 * offsets, each one page index times page size plus the field's start within the page. Column
 * entries are instead reached from fixed header positions for each format.
 */
#include "BytesJet.h"

#include "platform/jet/JetStructures.h"

#include <functional>
#include <set>
#include <stdexcept>

namespace bytesjet {
namespace {

using namespace jet::structures;

// A file is taken as Jet 3 only when its pages are 2048 bytes.
bool EsJet3(const QByteArray& archivo) { return TamanoPagina(archivo) == 2048; }

const unsigned char* Pagina(const QByteArray& archivo, qsizetype n)
{
    // There is no bounds check, so `n` must be a page inside the file.
    return reinterpret_cast<const unsigned char*>(archivo.constData()) + n * TamanoPagina(archivo);
}

// Names as Jet 4 (UTF-16) or Jet 3 (Windows-1252, read as Latin-1 here)
// keeps them.
TextDecoder Nombres(bool jet3)
{
    // In Jet 3, `n` counts one-byte characters. In Jet 4, `n` counts bytes and is halved to get
    // UTF-16 code units, so a 10-byte name gives 5 characters.
    return [jet3](const unsigned char* p, int n) {
        return jet3 ? QString::fromLatin1(reinterpret_cast<const char*>(p), n)
                    : QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n / 2);
    };
}

// The definition on `pagina` and its continuation pages.
QByteArray Definicion(const QByteArray& archivo, quint32 pagina)
{
    const int tam = TamanoPagina(archivo);
    QByteArray bytes;
    // Each page links to the next through the 32-bit value at offset 4, and a zero link ends the
    // chain. The loop stops after 64 pages, which caps a chain that loops back on itself.
    for (quint32 p = pagina, vueltas = 0; p != 0 && vueltas < 64; ++vueltas) {
        const QByteArray pag = archivo.mid(qsizetype(p) * tam, tam);
        // The first page is kept whole. Later pages drop their first 8 bytes so the definition
        // reads as one run.
        bytes += p == pagina ? pag : pag.mid(8);
        p = Le32(pag, 4);
    }
    return bytes;
}

} // namespace

// A zero byte at 0x14 means 2048-byte pages. Any other value gives 4096, and so does a file too
// short to hold that byte.
int TamanoPagina(const QByteArray& archivo) { return archivo.size() > 0x14 && archivo.at(0x14) == 0 ? 2048 : 4096; }

quint32 Le32(const QByteArray& b, qsizetype at)
{
    return jet::structures::Le32(reinterpret_cast<const unsigned char*>(b.constData()) + at);
}

quint16 Le16(const QByteArray& b, qsizetype at)
{
    return jet::structures::Le16(reinterpret_cast<const unsigned char*>(b.constData()) + at);
}

std::vector<qsizetype> PaginasDeDatos(const QByteArray& archivo, quint32 pagina)
{
    const int tam = TamanoPagina(archivo);
    std::vector<qsizetype> paginas;
    // Page 0 is skipped. A page belongs to the table when its first byte is the data-page type and
    // its owner, at offset 4, equals `pagina`. Pages are returned in file order.
    for (qsizetype p = 1; p < archivo.size() / tam; ++p)
        if (archivo.at(p * tam) == char(kDataPage) && Le32(archivo, p * tam + 4) == pagina)
            paginas.push_back(p);
    return paginas;
}

namespace {

// Each live row of the table whose definition is on page `pagina`, cracked
// by the reader's own code: its page, its place in the row table, its
// entry and where each value lies.
void CadaFila(const QByteArray& archivo, const Format& formato, quint32 pagina, const TableDefinition& tabla,
              const std::function<void(qsizetype, int, const RowEntry&, const std::vector<Field>&)>& hacer)
{
    std::vector<Field> campos;
    for (const qsizetype p : PaginasDeDatos(archivo, pagina)) {
        const unsigned char* pag = Pagina(archivo, p);
        for (int r = 0; r < RowCount(pag, formato); ++r) {
            const std::optional<RowEntry> fila = FindRow(pag, formato, r);
            // Only rows whose flags are all zero are handed on.
            if (!fila || fila->flags != 0)
                continue;
            // CrackRow refills `campos` for each row, so the callback must read it before the next
            // row.
            CrackRow(pag, formato, *fila, tabla, campos);
            hacer(p, r, *fila, campos);
        }
    }
}

} // namespace

std::vector<FilaCatalogo> FilasCatalogo(const QByteArray& archivo)
{
    const Format formato = Format::Of(EsJet3(archivo));
    // The catalogue's definition is on page 2.
    const TableDefinition catalogo = ReadTableDefinition(Definicion(archivo, 2), formato, Nombres(formato.jet3));
    auto columna = [&](const QString& nombre) {
        for (std::size_t i = 0; i < catalogo.columns.size(); ++i)
            if (catalogo.columns[i].name == nombre)
                return i;
        throw std::runtime_error("el catálogo no tiene la columna");
    };
    const std::size_t id = columna(QStringLiteral("Id")), nombre = columna(QStringLiteral("Name")),
                      tipo = columna(QStringLiteral("Type"));
    std::vector<FilaCatalogo> filas;
    CadaFila(archivo, formato, 2, catalogo, [&](qsizetype p, int r, const RowEntry&, const std::vector<Field>& campos) {
        const unsigned char* pagina = Pagina(archivo, p);
        FilaCatalogo f;
        const Field& n = campos[nombre];
        f.nombre = Nombres(formato.jet3)(pagina + n.start, n.size);
        f.tipo = qint16(jet::structures::Le16(pagina + campos[tipo].start));
        // The top byte of Id is masked off to get the page number. For example, 0x01000003 gives
        // page 3.
        f.pagina = jet::structures::Le32(pagina + campos[id].start) & 0x00ffffffu;
        f.tipoEn = p * formato.pageSize + campos[tipo].start;
        // The row table starts 2 bytes after the row count, with one 2-byte entry per row. Row 2's
        // entry therefore lies at rowCountOffset + 6.
        f.entradaEn = p * formato.pageSize + formato.rowCountOffset + 2 + 2 * r;
        filas.push_back(f);
    });
    return filas;
}

std::vector<qsizetype> FlagsDeColumnasVariables(const QByteArray& archivo, quint32 pagina)
{
    const bool jet3 = EsJet3(archivo);
    const int tam = TamanoPagina(archivo);
    // Where the column entries start, their size and the flags' place.
    const qsizetype inicio = qsizetype(pagina) * tam;
    const int columnas = Le16(archivo, inicio + (jet3 ? 25 : 45));
    const quint32 reales = Le32(archivo, inicio + (jet3 ? 31 : 51));
    // Column entries follow the header (offset 43 in Jet 3, 63 in Jet 4) after one record per real
    // index (8 bytes in Jet 3, 12 in Jet 4). For example, Jet 4 with 2 real indexes puts the
    // entries at offset 63 + 24 = 87.
    const qsizetype entradas = inicio + (jet3 ? 43 : 63) + qsizetype(reales) * (jet3 ? 8 : 12);
    const int tamEntrada = jet3 ? 18 : 25;
    const int flags = jet3 ? 13 : 15;
    std::vector<qsizetype> variables;
    for (int c = 0; c < columnas; ++c) {
        const qsizetype en = entradas + qsizetype(c) * tamEntrada + flags;
        // A clear bit 0 marks a variable-length column. Entries that would run past the first page
        // are left out.
        if (en < inicio + tam && !(quint8(archivo.at(en)) & 0x01))
            variables.push_back(en);
    }
    return variables;
}

std::vector<qsizetype> TiposDeColumnasVariables(const QByteArray& archivo, quint32 pagina)
{
    // The type is an entry's first byte; the flags, 13 (Jet 3) or 15 after it.
    const int flags = EsJet3(archivo) ? 13 : 15;
    std::vector<qsizetype> tipos;
    for (const qsizetype en : FlagsDeColumnasVariables(archivo, pagina))
        tipos.push_back(en - flags);
    return tipos;
}

std::vector<ValorVariable> ValoresVariables(const QByteArray& archivo, quint32 pagina)
{
    const Format formato = Format::Of(EsJet3(archivo));
    const TableDefinition tabla = ReadTableDefinition(Definicion(archivo, pagina), formato, Nombres(formato.jet3));
    std::vector<ValorVariable> valores;
    std::set<std::size_t> hallados;
    CadaFila(archivo, formato, pagina, tabla, [&](qsizetype p, int, const RowEntry& fila, const std::vector<Field>& campos) {
        const qsizetype inicio = p * formato.pageSize + fila.start;
        // A Jet 3 row opens with a one-byte column count, a Jet 4 row with a two-byte count.
        const int columnas = formato.jet3 ? quint8(archivo.at(inicio)) : Le16(archivo, inicio);
        // The null mask takes the last (columns + 7) / 8 bytes of the row, so a row of 3 columns
        // keeps it in its final byte.
        const qsizetype mascara = inicio + fila.size - (columnas + 7) / 8;
        for (std::size_t i = 0; i < tabla.columns.size(); ++i) {
            const ColumnDefinition& c = tabla.columns[i];
            // The set `hallados` lets through only the first non-Null, non-empty value of each
            // variable column, across all rows.
            if (c.fixed || campos[i].isNull || campos[i].size <= 0 || !hallados.insert(i).second)
                continue;
            // Column number 10 maps to mask byte 1 (10 / 8) and bit value 0x04 (1 << 2).
            valores.push_back({c.name, c.type, mascara + c.number / 8, quint8(1 << (c.number % 8))});
        }
    });
    return valores;
}

std::vector<ColumnaDefinida> ColumnasDefinidas(const QByteArray& archivo, quint32 pagina)
{
    const bool jet3 = EsJet3(archivo);
    const qsizetype inicio = qsizetype(pagina) * TamanoPagina(archivo);
    const int columnas = Le16(archivo, inicio + (jet3 ? 25 : 45));
    const quint32 reales = Le32(archivo, inicio + (jet3 ? 31 : 51));
    const qsizetype entradas = inicio + (jet3 ? 43 : 63) + qsizetype(reales) * (jet3 ? 8 : 12);
    const int tamEntrada = jet3 ? 18 : 25;
    std::vector<ColumnaDefinida> definidas;
    // The names follow the last entry. Each carries a length prefix, 1 byte in Jet 3 and 2 in Jet
    // 4, and the cursor advances by prefix plus length.
    qsizetype nombre = entradas + qsizetype(columnas) * tamEntrada;
    for (int c = 0; c < columnas; ++c) {
        const qsizetype en = entradas + qsizetype(c) * tamEntrada;
        const int largo = jet3 ? quint8(archivo.at(nombre)) : Le16(archivo, nombre);
        nombre += jet3 ? 1 : 2;
        const QString texto = Nombres(jet3)(reinterpret_cast<const unsigned char*>(archivo.constData()) + nombre, largo);
        nombre += largo;
        // A set bit 0 in the flags byte marks the column as fixed-length.
        definidas.push_back({texto, quint8(archivo.at(en)), (quint8(archivo.at(en + Campos(archivo).flags)) & 0x01) != 0, en});
    }
    return definidas;
}

// These are the offsets of the number, flags and length fields within one column entry, for Jet 3
// and for Jet 4.
CamposEntrada Campos(const QByteArray& archivo) { return EsJet3(archivo) ? CamposEntrada{1, 13, 16} : CamposEntrada{5, 15, 23}; }

std::vector<FilaEnArchivo> Filas(const QByteArray& archivo, quint32 pagina)
{
    const Format formato = Format::Of(EsJet3(archivo));
    const TableDefinition tabla = ReadTableDefinition(Definicion(archivo, pagina), formato, Nombres(formato.jet3));
    std::vector<FilaEnArchivo> filas;
    CadaFila(archivo, formato, pagina, tabla, [&](qsizetype p, int, const RowEntry& fila, const std::vector<Field>& campos) {
        FilaEnArchivo f;
        for (std::size_t i = 0; i < tabla.columns.size(); ++i)
            if (!campos[i].isNull)
                f.valores[tabla.columns[i].name] = {p * formato.pageSize + campos[i].start, campos[i].size};
        if (!formato.jet3 && tabla.varColumns > 0) {
            const qsizetype inicio = p * formato.pageSize + fila.start;
            const qsizetype fin = inicio + fila.size - 1;
            const int mascara = (Le16(archivo, inicio) + 7) / 8;
            // `fin` is the row's last byte, and the mask takes (column count + 7) / 8 bytes before
            // it. The 16-bit count of variable values sits just before the mask.
            const int variables = Le16(archivo, fin - mascara - 1);
            // The loop records count + 1 offsets, each 2 bytes, stepping backward from just before
            // that count. The last offset marks where the variable data ends.
            for (int i = 0; i <= variables; ++i)
                f.lugares.push_back(fin - mascara - 3 - 2 * i);
        }
        filas.push_back(f);
    });
    return filas;
}

} // namespace bytesjet

namespace bytesjet {

bool ConColumnasBorradas(const QByteArray& archivo, quint32 pagina)
{
    const Format formato = Format::Of(EsJet3(archivo));
    const TableDefinition tabla = ReadTableDefinition(Definicion(archivo, pagina), formato, Nombres(formato.jet3));
    // A maxColumns above the number of columns listed is taken to mean that columns were deleted.
    return tabla.maxColumns > int(tabla.columns.size());
}

std::vector<LugarFila> LugaresFilas(const QByteArray& archivo, quint32 pagina)
{
    const Format formato = Format::Of(EsJet3(archivo));
    const TableDefinition tabla = ReadTableDefinition(Definicion(archivo, pagina), formato, Nombres(formato.jet3));
    std::vector<LugarFila> lugares;
    CadaFila(archivo, formato, pagina, tabla, [&](qsizetype p, int r, const RowEntry& fila, const std::vector<Field>&) {
        const qsizetype pagina0 = p * formato.pageSize;
        // For each row, this records the row's first byte and its 2-byte entry in the page's row
        // table.
        lugares.push_back({pagina0 + fila.start, pagina0 + formato.rowCountOffset + 2 + 2 * r});
    });
    return lugares;
}

} // namespace bytesjet
