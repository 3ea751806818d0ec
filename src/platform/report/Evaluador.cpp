/*
 * Binds a template's texts and conditions once per print, then evaluates them row by row. The
 * Enlazar methods resolve names: formulas and the print date become literal text at once, fields
 * become a relation index and a column, and sums add their column to m_columnasSumadas. Anything
 * unknown or unusable raises through err::Lanzar while binding. Evaluar and Cumple then read the
 * bound pieces against a Contexto, and EmpezarFila feeds the running sums that Suma reads back.
 * Pieces are put together with Juntar, which applies Spanish contractions and merges full stops
 * where two pieces meet.
 */
#include "platform/report/Evaluador.h"

#include "platform/report/ErroresInforme.h"
#include "platform/report/FormatoValor.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace report {

namespace {

// Empty text, blanks, "---", "0", "Falso" and "False" (in any letter case) are false; any other
// text is true, so "No" counts as true.
bool TextoVerdadero(const QString& texto)
{
    const QString t = texto.trimmed();
    return !Vacio(t) && t != QLatin1String("0") && t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) != 0
           && t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

// A missing or Null value is false, a Boolean is itself, and a number or numeric text is true
// unless it is zero; other text goes to TextoVerdadero.
bool ValorVerdadero(const db::Value* v)
{
    if (!v || v->isNull())
        return false;
    if (v->type() == db::Value::Kind::Boolean)
        return v->toBool();
    if (const auto n = NumeroDe(*v))
        return *n != 0;
    return TextoVerdadero(v->toString());
}

// Numbers compare as numbers, everything else as trimmed text without
// regard to letter case.
bool Iguales(const double* numero, const QString& texto, const QString& esperado)
{
    // When the value is a number and the expected text reads as a number, the two compare by
    // value. Otherwise the texts compare, using the text Leer returns when the expected text reads
    // as text.
    const auto leido = ValorFormula::Leer(esperado);
    if (numero && leido && !leido->esTexto)
        return *numero == leido->numero;
    const QString e = leido && leido->esTexto ? leido->texto : esperado;
    return texto.trimmed().compare(e.trimmed(), Qt::CaseInsensitive) == 0;
}

bool Blanco(QChar c)
{
    return c == u' ' || c == u'\u00a0';
}

// Whether `texto` ends with the preposition "a" or "de" as a word, blanks
// after it aside; `fin` is where those blanks begin.
bool TerminaEnAoDe(const QString& texto, qsizetype& fin)
{
    // Trailing blanks, no-break spaces included, are skipped first: "casa de  " gives fin 7, so
    // the word tested ends "casa de".
    fin = texto.size();
    while (fin > 0 && Blanco(texto.at(fin - 1)))
        --fin;
    const QStringView sin(QStringView(texto).left(fin));
    for (const QLatin1StringView palabra : {QLatin1StringView("a"), QLatin1StringView("de")}) {
        // The preposition must stand alone. "casa" ends with "a" but after the letter "s", so it
        // does not count, while "va a" does.
        if (sin.endsWith(palabra, Qt::CaseInsensitive)
            && (sin.size() == palabra.size() || !sin.at(sin.size() - palabra.size() - 1).isLetter()))
            return true;
    }
    return false;
}

} // namespace

void Juntar(QString& texto, const QString& siguiente)
{
    // An empty piece leaves texto unchanged.
    if (siguiente.isEmpty())
        return;
    // "S.V.D." and ". Son sus padres": one full stop.
    if (texto.endsWith(u'.') && siguiente.startsWith(u'.') && (siguiente.size() == 1 || siguiente.at(1) != u'.')) {
        // Only the leading full stop of the next piece is dropped, so "S.V.D." + ". Son" gives
        // "S.V.D. Son". A piece that starts with ".." is appended whole below.
        texto += QStringView(siguiente).mid(1);
        return;
    }
    // "de " and "el Santuario": "del Santuario". Only the lower-case article
    // contracts; a name's own "El" ("de El Escorial") does not.
    qsizetype fin = 0;
    // inicio counts the leading blanks of the next piece. A blank must separate the two pieces,
    // either there or at the end of texto.
    qsizetype inicio = 0;
    while (inicio < siguiente.size() && Blanco(siguiente.at(inicio)))
        ++inicio;
    const QStringView resto = QStringView(siguiente).mid(inicio);
    // Trace of "casa de " + "el Santuario": texto ends in a blank, resto is "el Santuario" and
    // TerminaEnAoDe gives fin 7. texto becomes "casa de" + "l" + " Santuario", which is "casa del
    // Santuario". A bare "el" of size 2 is not contracted.
    if ((inicio > 0 || (!texto.isEmpty() && Blanco(texto.back()))) && resto.size() > 2 && resto.startsWith(u"el")
        && Blanco(resto.at(2)) && TerminaEnAoDe(texto, fin)) {
        // Truncating at fin drops the blanks between the preposition and the article.
        texto.truncate(fin);
        texto += u'l';
        texto += resto.mid(2);
        return;
    }
    texto += siguiente;
}

bool Vacio(const QString& texto)
{
    // Trimmed first, so "  ---  " also counts as empty.
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("---");
}

Evaluador::Evaluador(const Plantilla& plantilla, const DatosInforme* datos, const TablaFormulas& formulas,
                     QDate fecha)
    : m_plantilla(plantilla), m_datos(datos), m_formulas(formulas), m_fecha(fecha)
{
}

void Evaluador::Incoherente(const QString& mensaje) const
{
    err::Lanzar(err::PlantillaIncoherente, {m_plantilla.archivo, mensaje});
}

const ValorFormula& Evaluador::Formula(const QString& nombre) const
{
    const ValorFormula* v = m_formulas.Buscar(nombre);
    // Incoherente throws, so *v is reached only for a declared formula.
    if (!v)
        Incoherente(QStringLiteral("usa la fórmula «%1» sin declararla.").arg(nombre));
    return *v;
}

int Evaluador::Relacion(const QString& tabla) const
{
    // An empty table name means the section repeats over no relation.
    if (tabla.isEmpty())
        return -1;
    // Names match without regard to letter case; the index returned is a position in the
    // template's relaciones.
    for (std::size_t i = 0; i < m_plantilla.relaciones.size(); ++i) {
        if (m_plantilla.relaciones[i].tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    Incoherente(QStringLiteral("la sección repite la relación «%1», que «datos» no declara.").arg(tabla));
}

void Evaluador::EnlazarCampo(const Trozo& trozo, TrozoEnlazado& t) const
{
    // Throws before m_datos is read below.
    if (!m_datos)
        Incoherente(QStringLiteral("usa el campo «%1.%2» sin tabla de datos.").arg(trozo.tabla, trozo.campo));
    // The main table is tried first, so t.relacion stays -1 for it, even when a relation has the
    // same name.
    if (trozo.tabla.compare(m_datos->principal.nombre(), Qt::CaseInsensitive) == 0) {
        t.columna = m_datos->principal.columna(trozo.campo);
        if (t.columna < 0)
            err::Lanzar(err::CampoDesconocido, {m_datos->principal.nombre(), trozo.campo});
        return;
    }
    // Otherwise, the first relation whose name matches sets t.relacion to its index in
    // m_datos->relaciones, the index Valor reads.
    for (std::size_t i = 0; i < m_datos->relaciones.size(); ++i) {
        const TablaDatos& tabla = m_datos->relaciones[i].tabla;
        if (trozo.tabla.compare(tabla.nombre(), Qt::CaseInsensitive) == 0) {
            t.relacion = int(i);
            t.columna = tabla.columna(trozo.campo);
            if (t.columna < 0)
                err::Lanzar(err::CampoDesconocido, {tabla.nombre(), trozo.campo});
            return;
        }
    }
    err::Lanzar(err::TablaDesconocida, {trozo.tabla});
}

TrozoEnlazado Evaluador::EnlazarTrozo(const Trozo& trozo) const
{
    TrozoEnlazado t;
    t.tipo = trozo.tipo;
    t.formato = trozo.formato.tipo;
    t.decimales = trozo.formato.decimales;
    // A formula named for the decimals overrides the fixed count. Its value is truncated and
    // clamped, so 12.7 gives 9 and -1 gives 0.
    if (!trozo.formato.formulaDecimales.isEmpty()) {
        const ValorFormula& d = Formula(trozo.formato.formulaDecimales);
        if (d.esTexto)
            Incoherente(QStringLiteral("los decimales de la fórmula «%1» no son un número.").arg(trozo.formato.formulaDecimales));
        t.decimales = std::clamp(int(d.numero), 0, 9);
    }
    switch (trozo.tipo) {
    case Trozo::Tipo::Literal:
        t.literal = trozo.texto;
        break;
    case Trozo::Tipo::Formula: {
        // A formula has one value for the whole print, so the piece becomes literal text now.
        // valor marks it as a value when that text is not Vacio, so it counts for Muestra.
        const ValorFormula& f = Formula(trozo.texto);
        t.tipo = Trozo::Tipo::Literal;
        t.literal = f.esTexto ? FormatearValor(db::Value(f.texto), t.formato, t.decimales)
                              : FormatearValor(db::Value(f.numero), t.formato, t.decimales);
        t.valor = !Vacio(t.literal);
        break;
    }
    case Trozo::Tipo::Fecha:
        t.tipo = Trozo::Tipo::Literal;
        // The print date is turned into text with vb::DateAFechaTexto and then formatted like a
        // field value, always with 0 decimals.
        t.literal = FormatearValor(db::Value(vb::DateAFechaTexto(m_fecha)), t.formato, 0);
        t.valor = true;
        break;
    case Trozo::Tipo::Suma:
        // A sum is printed once its rows are read: the rows of a group at its
        // footer, every row at the report's.
        if (!m_sumasPermitidas)
            Incoherente(QStringLiteral("la suma de «%1.%2» solo puede ir en el pie de un grupo o del informe.")
                            .arg(trozo.tabla, trozo.campo));
        // Binding as a field reuses the table and column checks; a related table is refused just
        // after.
        EnlazarCampo(trozo, t);
        if (t.relacion >= 0)
            Incoherente(QStringLiteral("solo se suman campos de la tabla principal, no «%1».").arg(trozo.tabla));
        // Each column is recorded once; m_columnasSumadas is mutable because binding is const.
        // EmpezarFila sizes the running sums by the columns recorded when it first runs, so sums
        // are bound before rows are laid out.
        if (std::find(m_columnasSumadas.begin(), m_columnasSumadas.end(), t.columna) == m_columnasSumadas.end())
            m_columnasSumadas.push_back(t.columna);
        break;
    case Trozo::Tipo::Campo:
        EnlazarCampo(trozo, t);
        break;
    // The page number and count are known only during layout, so EvaluarTrozo supplies them.
    case Trozo::Tipo::Pagina:
    case Trozo::Tipo::Paginas:
        break;
    }
    return t;
}

std::vector<NodoEnlazado> Evaluador::EnlazarNodos(const std::vector<NodoTexto>& nodos, TextoEnlazado& texto) const
{
    std::vector<NodoEnlazado> enlazados;
    for (const NodoTexto& n : nodos) {
        NodoEnlazado e;
        e.tipo = n.tipo;
        if (n.tipo == NodoTexto::Tipo::Trozo) {
            e.trozo = EnlazarTrozo(n.trozo);
            // referencia comes from the unbound piece, so a formula or the date still counts as a
            // reference after it has become literal.
            e.trozo.referencia = n.trozo.tipo != Trozo::Tipo::Literal;
            // The text stays constant only while every piece binds to a literal; a single field,
            // sum or page piece makes it vary.
            texto.constante = texto.constante && e.trozo.tipo == Trozo::Tipo::Literal;
            texto.dePaginas = texto.dePaginas || e.trozo.tipo == Trozo::Tipo::Paginas;
            // Neighbouring texts are joined once here instead of on every row.
            if (e.trozo.tipo == Trozo::Tipo::Literal && !enlazados.empty()
                && enlazados.back().tipo == NodoTexto::Tipo::Trozo
                && enlazados.back().trozo.tipo == Trozo::Tipo::Literal) {
                // Adjacent literals merge into one piece, which keeps the valor and referencia
                // flags of either.
                enlazados.back().trozo.literal += e.trozo.literal;
                enlazados.back().trozo.valor = enlazados.back().trozo.valor || e.trozo.valor;
                enlazados.back().trozo.referencia = enlazados.back().trozo.referencia || e.trozo.referencia;
                continue;
            }
        } else {
            // A condition on a formula is fixed for the print; a condition on a field, or one with
            // alternatives, makes the text vary.
            e.cuando = Enlazar(n.cuando);
            texto.constante = texto.constante && (!e.cuando.activa || (e.cuando.formula && e.cuando.o.empty()));
            e.separador = n.separador;
            e.ultimo = n.ultimo;
            // The children write to the same TextoEnlazado, so their constante and dePaginas flags
            // reach the whole text.
            e.hijos = EnlazarNodos(n.hijos, texto);
            // referencias is set when any child, at any depth, was written as a reference. Muestra
            // relies on it to always show parts that have none.
            e.referencias = std::any_of(e.hijos.begin(), e.hijos.end(), [](const NodoEnlazado& h) {
                return h.tipo == NodoTexto::Tipo::Trozo ? h.trozo.referencia : h.referencias;
            });
        }
        enlazados.push_back(std::move(e));
    }
    return enlazados;
}

TextoEnlazado Evaluador::Enlazar(const std::vector<NodoTexto>& nodos) const
{
    TextoEnlazado texto;
    texto.nodos = EnlazarNodos(nodos, texto);
    return texto;
}

TrozoEnlazado Evaluador::EnlazarCampoDeGrupo(const Trozo& campo) const
{
    return EnlazarTrozo(campo);
}

CondicionEnlazada Evaluador::Enlazar(const Condicion& condicion) const
{
    CondicionEnlazada c;
    c.activa = condicion.activa;
    if (!c.activa)
        return c;
    c.negada = condicion.negada;
    c.igualA = condicion.igualA;
    // A formula operand stores its value now; a field operand is bound as a piece.
    if (condicion.operando.tipo == Trozo::Tipo::Formula)
        c.formula = Formula(condicion.operando.texto);
    else
        c.campo = EnlazarTrozo(condicion.operando);
    for (const Condicion& otra : condicion.o)
        c.o.push_back(Enlazar(otra));
    return c;
}

const db::Value* Evaluador::Valor(const TrozoEnlazado& campo, const Contexto& c) const
{
    // No data (a form without tables) or no current row gives nullptr.
    if (!m_datos || c.fila < 0)
        return nullptr;
    if (campo.relacion < 0)
        return &m_datos->principal.valor(c.fila, campo.columna);
    const DatosRelacion& r = m_datos->relaciones[std::size_t(campo.relacion)];
    int fila = -1;
    // Inside a section repeated over this relation, the current related row is used. Otherwise the
    // first row related to the main row through its key column is used, or nullptr when there is
    // none.
    if (c.relacion == campo.relacion) {
        fila = c.filaRelacion;
    } else {
        const QList<int>& filas = r.filasDe(m_datos->principal.valor(c.fila, r.columnaClave));
        fila = filas.isEmpty() ? -1 : filas.front();
    }
    return fila < 0 ? nullptr : &r.tabla.valor(fila, campo.columna);
}

void Evaluador::EmpezarFila(int fila, std::size_t primerGrupoNuevo)
{
    if (m_columnasSumadas.empty())
        return;
    // There is one level per group plus one for the whole report at index 0; group g keeps its
    // sums at index g + 1.
    const std::size_t niveles = m_plantilla.grupos.size() + 1;
    if (m_sumas.empty())
        m_sumas.assign(niveles, std::vector<double>(m_columnasSumadas.size(), 0.0));
    // Trace with two groups (niveles 3): primerGrupoNuevo 0 zeroes levels 1 and 2, 1 zeroes only
    // level 2, and 2 zeroes none. Level 0, the report, is never reset.
    for (std::size_t g = primerGrupoNuevo; g + 1 < niveles; ++g)
        std::fill(m_sumas[g + 1].begin(), m_sumas[g + 1].end(), 0.0);
    for (std::size_t k = 0; k < m_columnasSumadas.size(); ++k) {
        // A value that is not a number adds 0. Each value is added to every level, so each level
        // holds its own running total.
        const double v = NumeroDe(m_datos->principal.valor(fila, m_columnasSumadas[k])).value_or(0);
        for (std::vector<double>& nivel : m_sumas)
            nivel[k] += v;
    }
}

double Evaluador::Suma(int columna, int nivel) const
{
    // k equals the size of m_columnasSumadas for a column that was never bound, and the check
    // below then returns 0.
    const auto k = std::size_t(std::find(m_columnasSumadas.begin(), m_columnasSumadas.end(), columna)
                               - m_columnasSumadas.begin());
    // nivel -1 reads the report's sums at index 0, and group g reads index g + 1. Before the first
    // row m_sumas is empty, so every sum is 0.
    const std::size_t fila = std::size_t(nivel + 1);
    if (fila >= m_sumas.size() || k >= m_columnasSumadas.size())
        return 0;
    return m_sumas[fila][k];
}

QString Evaluador::EvaluarTrozo(const TrozoEnlazado& t, const Contexto& c, bool& conValor)
{
    QString texto;
    switch (t.tipo) {
    case Trozo::Tipo::Literal:
        // A template's own words never set conValor; only literals that came from formulas or the
        // date do.
        conValor = conValor || t.valor;
        return t.literal;
    case Trozo::Tipo::Campo:
        // A field with no row gives empty text. TalCual goes straight to FormatearValor, while
        // other formats go through the texts remembered in m_formatos.
        if (const db::Value* v = Valor(t, c))
            texto = t.formato == Formato::Tipo::TalCual ? FormatearValor(*v, t.formato, t.decimales)
                                                        : m_formatos.Formatear(*v, t.formato, t.decimales);
        break;
    case Trozo::Tipo::Suma: {
        const double suma = m_datos ? Suma(t.columna, c.nivelSuma) : 0;
        texto = t.formato == Formato::Tipo::TalCual ? vb::CStrDouble(suma)
                                                    : FormatearValor(db::Value(suma), t.formato, t.decimales);
        break;
    }
    case Trozo::Tipo::Pagina:
        texto = QString::number(c.pagina);
        break;
    case Trozo::Tipo::Paginas:
        // An unknown count leaves kMarcaPaginas in the text, to be replaced once the count is
        // known.
        texto = c.paginas < 0 ? kMarcaPaginas : QString::number(c.paginas);
        break;
    default:
        break;
    }
    // Blank text or "---" does not count as a value.
    conValor = conValor || !Vacio(texto);
    return texto;
}

bool Evaluador::Muestra(const NodoEnlazado& parte, bool conValor, const Contexto& c) const
{
    // When a condition is active it alone decides, whatever values the part holds.
    if (parte.cuando.activa)
        return Cumple(parte.cuando, c);
    return conValor || !parte.referencias;
}

QString Evaluador::EvaluarNodos(const std::vector<NodoEnlazado>& nodos, const Contexto& c, bool& conValor)
{
    QString resultado;
    for (const NodoEnlazado& n : nodos) {
        switch (n.tipo) {
        case NodoTexto::Tipo::Trozo:
            Juntar(resultado, EvaluarTrozo(n.trozo, c, conValor));
            break;
        case NodoTexto::Tipo::Si: {
            // The part keeps its own flag, so the values of a hidden <si> never reach the caller's
            // conValor.
            bool propio = false;
            const QString parte = EvaluarNodos(n.hijos, c, propio);
            if (Muestra(n, propio, c)) {
                Juntar(resultado, parte);
                conValor = conValor || propio;
            }
            break;
        }
        case NodoTexto::Tipo::Unir: {
            QStringList partes;
            for (const NodoEnlazado& hijo : n.hijos) {
                bool propio = false;
                const QString parte = EvaluarNodos(hijo.hijos, c, propio);
                if (Muestra(hijo, propio, c)) {
                    // Each shown part is trimmed, so any spacing comes from the separators.
                    partes << parte.trimmed();
                    conValor = conValor || propio;
                }
            }
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0)
                    Juntar(resultado, i + 1 == partes.size() && !n.ultimo.isEmpty() ? n.ultimo : n.separador);
                Juntar(resultado, partes[i]);
            }
            break;
        }
        }
    }
    return resultado;
}

QString Evaluador::Evaluar(const TextoEnlazado& texto, const Contexto& c)
{
    // The flag for the whole text is not used.
    bool conValor = false;
    return EvaluarNodos(texto.nodos, c, conValor);
}

bool Evaluador::Cumple(const CondicionEnlazada& condicion, const Contexto& c) const
{
    // An inactive condition always holds.
    if (!condicion.activa)
        return true;
    bool cumple = false;
    if (condicion.formula) {
        const ValorFormula& f = *condicion.formula;
        // A formula is compared by its shown text, or by number when it is a number; without
        // igualA it is tested for truth.
        cumple = condicion.igualA ? Iguales(f.esTexto ? nullptr : &f.numero, f.mostrar(), *condicion.igualA)
                                  : (f.esTexto ? TextoVerdadero(f.texto) : f.numero != 0);
    } else {
        const db::Value* v = Valor(condicion.campo, c);
        // A missing row gives no number and empty text, so it compares as empty text and is false
        // as a truth test.
        const std::optional<double> numero = v ? NumeroDe(*v) : std::nullopt;
        cumple = condicion.igualA ? Iguales(numero ? &*numero : nullptr, v ? v->toString() : QString(),
                                            *condicion.igualA)
                                  : ValorVerdadero(v);
    }
    // negada inverts the test, so with it a false result holds. When the test fails, the condition
    // still holds if any alternative holds.
    if (cumple != condicion.negada)
        return true;
    return std::any_of(condicion.o.begin(), condicion.o.end(), [&](const CondicionEnlazada& o) { return Cumple(o, c); });
}

} // namespace report
