#pragma once

#include "platform/report/DatosInforme.h"
#include "platform/report/FormatoValor.h"
#include "platform/report/Plantilla.h"
#include "platform/report/TablaFormulas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace report {

// Where a text is evaluated: the main row (-1: none), the related row of a
// repeated section, the rows a sum covers (the group of that level so far,
// -1: every row so far), the page and the page count (-1: not known yet;
// the text then holds kMarcaPaginas where the count goes).
struct Contexto {
    int fila = -1;
    int relacion = -1;
    int filaRelacion = -1;
    int nivelSuma = -1;
    int pagina = 0;
    int paginas = 0;
};

// Stands for the page count in a text evaluated before the count is known.
inline const QString kMarcaPaginas = QStringLiteral("\uE000");

// A piece with its names resolved against the rows read: formulas and the
// print date are already text, fields point at their table and column.
struct TrozoEnlazado {
    Trozo::Tipo tipo = Trozo::Tipo::Literal;
    QString literal;
    bool valor = false;      // a literal that holds a value (a formula's, the date)
    bool referencia = false; // written as a reference, not as literal text
    int relacion = -1;  // -1: the main table
    int columna = -1;
    Formato::Tipo formato = Formato::Tipo::TalCual;
    int decimales = 0;
};

struct CondicionEnlazada {
    bool activa = false;
    bool negada = false;
    std::optional<ValorFormula> formula; // set: the operand is this formula
    TrozoEnlazado campo;                 // otherwise this field
    std::optional<QString> igualA;
    std::vector<CondicionEnlazada> o;    // alternatives: any holds
};

struct NodoEnlazado {
    NodoTexto::Tipo tipo = NodoTexto::Tipo::Trozo;
    TrozoEnlazado trozo;
    CondicionEnlazada cuando;
    QString separador;
    QString ultimo;
    std::vector<NodoEnlazado> hijos;
    bool referencias = false; // Si: holds a field or formula; without, it always shows
};

struct TextoEnlazado {
    std::vector<NodoEnlazado> nodos;
    bool constante = true;  // the same on every row and page
    bool dePaginas = false; // shows the page count, known only at the end
};

// Whether a value counts as missing for the parts of a text and the
// conditions: nothing, blanks, or "---", the system's mark of a missing
// value.
bool Vacio(const QString& texto);

// Appends a piece of a text (a template's words, a field's value, a part or
// its separator) as Spanish is written where two pieces meet: "a" or "de"
// before the article "el" make "al", "del" ("del Santuario", whatever the
// template could know of the value), and a value that ends in an
// abbreviation's full stop takes no second one ("S.V.D.", not "S.V.D..").
// Each piece itself is kept as it stands.
void Juntar(QString& texto, const QString& siguiente);

// Resolves the names of a template against the rows and formulas of one
// print and evaluates texts and conditions. Unknown tables and fields raise
// err::TablaDesconocida / err::CampoDesconocido; references the template
// cannot use (an undeclared formula, a sum over a related table, a field in
// a form without data) err::PlantillaIncoherente.
class Evaluador {
public:
    Evaluador(const Plantilla& plantilla, const DatosInforme* datos, const TablaFormulas& formulas, QDate fecha);

    TextoEnlazado Enlazar(const std::vector<NodoTexto>& nodos) const;
    TrozoEnlazado EnlazarCampoDeGrupo(const Trozo& campo) const;
    CondicionEnlazada Enlazar(const Condicion& condicion) const;
    // The relation a section repeats over, by its table name; -1 for none.
    int Relacion(const QString& tabla) const;

    QString Evaluar(const TextoEnlazado& texto, const Contexto& c);
    // Whether sums may be bound from now on (group and report footers).
    void PermitirSumas(bool permitir) { m_sumasPermitidas = permitir; }
    // Row `fila` is laid out next: the sums of the groups from level
    // `primerGrupoNuevo` on start again, and every sum takes its values.
    void EmpezarFila(int fila, std::size_t primerGrupoNuevo);
    bool Cumple(const CondicionEnlazada& condicion, const Contexto& c) const;
    // The value of a field at a row: nullptr when there is no such row.
    const db::Value* Valor(const TrozoEnlazado& campo, const Contexto& c) const;

    const DatosInforme* datos() const { return m_datos; }
    const QString& Archivo() const { return m_plantilla.archivo; }

private:
    TrozoEnlazado EnlazarTrozo(const Trozo& trozo) const;
    std::vector<NodoEnlazado> EnlazarNodos(const std::vector<NodoTexto>& nodos, TextoEnlazado& texto) const;
    QString EvaluarNodos(const std::vector<NodoEnlazado>& nodos, const Contexto& c, bool& conValor);
    QString EvaluarTrozo(const TrozoEnlazado& t, const Contexto& c, bool& conValor);
    // Whether a <si> or <parte> shows: its condition, else a value inside
    // (a part without references always shows).
    bool Muestra(const NodoEnlazado& parte, bool conValor, const Contexto& c) const;
    void EnlazarCampo(const Trozo& trozo, TrozoEnlazado& t) const;
    const ValorFormula& Formula(const QString& nombre) const;
    [[noreturn]] void Incoherente(const QString& mensaje) const;
    double Suma(int columna, int nivel) const;

    const Plantilla& m_plantilla;
    const DatosInforme* m_datos;
    const TablaFormulas& m_formulas;
    QDate m_fecha;
    bool m_sumasPermitidas = false;
    mutable std::vector<int> m_columnasSumadas;
    std::vector<std::vector<double>> m_sumas; // [level + 1][summed column]: running sums
    FormatosRecordados m_formatos; // the fields' values as printed
};

} // namespace report
