#pragma once

#include "platform/report/ValorFormula.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A report template as read from its XML file (see docs/PlantillasInformes.md).
// Lengths are millimetres, font sizes points; positions inside a section are
// relative to the section's top-left corner, which lies on the left margin.
namespace report {

enum class Letra { Serif, Sans, Mono };
enum class Alineacion { Izquierda, Centro, Derecha, Justificado };

struct EstiloTexto {
    Letra letra = Letra::Serif;
    double puntos = 11;
    bool negrita = false;
    bool cursiva = false;
    bool operator==(const EstiloTexto&) const = default;
};

size_t qHash(const EstiloTexto& estilo, size_t semilla = 0);

// How a value is written: as stored, "yyyymmdd" as dd/mm/yyyy or as a long
// Spanish date, "hhmm" as hh:mm (with its article, "la 01:30", "las
// 18:30", to follow "a" in a sentence), a number with thousands and a fixed number
// of decimals or as many as a formula says, or an amount in the working
// currency ("1.234,56 €", or "1.234 pts" when the formula says 0 decimals),
// or a bank account in groups of four ("ES63 2085 2144 4012 3456 7890").
struct Formato {
    enum class Tipo { TalCual, Fecha, FechaLarga, Hora, HoraConArticulo, Libro, Numero, Importe, Cuenta };
    Tipo tipo = Tipo::TalCual;
    int decimales = 0;
    QString formulaDecimales; // set: the decimals are this formula's value
};

// One piece of a text: literal text, a field "{Tabla.Campo}", a formula
// "{@Nombre}", a page number, the page count, the print date, or the sum of
// a field over the rows of the enclosing group or of the whole report.
struct Trozo {
    enum class Tipo { Literal, Campo, Formula, Pagina, Paginas, Fecha, Suma };
    Tipo tipo = Tipo::Literal;
    QString texto;  // literal text, or the formula's name
    QString tabla;  // Campo, Suma
    QString campo;  // Campo, Suma
    Formato formato;
};

// "si" of a section: shown when the operand's value is true (not empty,
// not "---", not 0, not False), or equal to a given value; "!" negates;
// alternatives joined by "|" hold when any does.
struct Condicion {
    bool activa = false;
    bool negada = false;
    Trozo operando;
    std::optional<QString> igualA;
    std::vector<Condicion> o;
};

// A piece of a text's content: a reference or literal text, or a part
// shown only when it has something to show (<si>, or <parte> of <unir>),
// or a list of parts joined by separators that go only between the parts
// shown (<unir>).
struct NodoTexto {
    enum class Tipo { Trozo, Si, Unir };
    Tipo tipo = Tipo::Trozo;
    Trozo trozo;                  // Trozo
    Condicion cuando;             // Si: decides when set; otherwise a value inside
    QString separador;            // Unir: between two parts
    QString ultimo;               // Unir: before the last part (empty: `separador`)
    std::vector<NodoTexto> hijos; // Si: its content; Unir: its parts
};

struct ElementoTexto {
    QRectF caja;
    std::vector<NodoTexto> contenido;
    EstiloTexto estilo;
    Alineacion alineacion = Alineacion::Izquierda;
    bool crece = true;        // a long text makes the section taller instead of being cut
    double puntosMinimos = 0; // the font may shrink down to this size first (0: never)
};

// Below this size a printed text is hard to read: no text shrinks further.
inline constexpr double kPuntosLegibles = 6.5;

struct ElementoLinea {
    QLineF linea;
    double grosor = 0.3;
};

struct ElementoCaja {
    QRectF caja;
    double grosor = 0.3;
};

struct ElementoImagen {
    QRectF caja;
    QString archivo;
    QImage imagen;
};

// A piece of a band with its own height and condition. A section of the
// detail with a relation repeats for every related row of the current row.
struct Seccion {
    double alto = 0;
    Condicion si;
    QString relacion; // table name of a relation, or empty
    // Never starts a page: it stays on the page of the end of the section
    // placed before it, taking that section's last lines along when it
    // does not fit below them (closing blocks: place and date, seal,
    // signature). Ignored in page headers and footers.
    bool conAnterior = false;
    // At a page's end it is cut between two of its lines (two of them at
    // least on either side) rather than move whole to the next page: long
    // texts such as margin notes flow on and leave no page half empty.
    bool partir = false;
    std::vector<ElementoTexto> textos;
    std::vector<ElementoLinea> lineas;
    std::vector<ElementoCaja> cajas;
    std::vector<ElementoImagen> imagenes;
};

using Banda = std::vector<Seccion>;

struct Grupo {
    Trozo campo; // the field whose change starts a new group
    // More fields of the group's key: a change in any of them starts a new
    // group too (a remittance is its date, presenter and total).
    std::vector<Trozo> mas;
    bool nuevaPagina = false;
    bool numeraPaginas = false; // each group numbers its own pages from 1 (and starts a page)
    Banda cabecera;
    // Printed under the page header of every page the group goes on to, so
    // that a later sheet says what it continues (a remittance's heading, the
    // document and entry a certificate's second sheet belongs to).
    Banda continuacion;
    bool repiteCabecera = false; // the header itself is the continuation heading
    Banda pie;
};

// Labels and several receipts per page: the detail of each row fills one
// cell, left to right and then down.
struct Cuadricula {
    int columnas = 1;
    int filas = 1;
    double anchoCelda = 0;
    double altoCelda = 0;
    double separacionH = 0;
    double separacionV = 0;
};

// Rows of another work table that belong to the current row: those whose
// `campo` equals the current row's `clave`, optionally only those whose
// `filtroCampo` equals `filtroValor`. Its fields read the first such row;
// a section with this relation repeats over all of them.
struct Relacion {
    QString tabla;
    QString campo;
    QString clave;
    QStringList orden;
    QString filtroCampo;
    QString filtroValor;
};

struct DeclaracionFormula {
    QString nombre;
    ValorFormula valor;
};

struct Plantilla {
    QString archivo;
    QSizeF pagina{210, 297};
    QMarginsF margenes{20, 20, 20, 20}; // left, top, right, bottom
    EstiloTexto estilo;

    QString tabla;     // empty: a form with no data
    QStringList orden; // default sort, "+{Tabla.Campo}" entries
    std::vector<Relacion> relaciones;
    std::vector<DeclaracionFormula> formulas;

    Banda cabeceraInforme;
    Banda cabeceraPagina;
    std::vector<Grupo> grupos; // outermost first
    Banda detalle;
    bool detalleNuevaPagina = false; // one page (or more) per row
    std::optional<Cuadricula> cuadricula;
    Banda pieInforme;
    Banda piePagina;
};

} // namespace report
