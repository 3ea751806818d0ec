/*
 * Fills a parish or an accounting test database with example rows laid out for a given schema
 * version. Each generator hands InsertarFila a table name and column/value pairs. InsertarFila
 * drops the pairs whose column the layout lacks and skips tables it lacks altogether, so one set
 * of data serves every version. Values from the shared text tables go through ValorEjemplo, which
 * turns "<null>" into a null and comma decimals into currency. LlenarBDParroquia and
 * LlenarBDContabilidad each run their generators inside one transaction and commit once at the
 * end.
 */
#include "DatosEjemplo.h"

#include "core/IdentificacionFiscal.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "seed/SemillasContabilidad.h"
#include "seed/SemillasDuzediv.h"

#include <QStringList>

namespace {

using Fila = QList<QPair<QString, db::Value>>;

// Plain string comparison of version texts, e.g. "2.0.2" < "2.1.0" is true; it decides whether a
// layout predates the given version.
bool Antes(const EsquemaDef& e, const char* version)
{
    return e.version < QString::fromUtf8(version);
}

// Appends texto until the result reaches longitud characters, then cuts it there: ("ab", 5) gives
// "ababa"; a longitud of zero or less gives an empty string.
QString Repetir(const QString& texto, int longitud)
{
    QString r;
    while (r.size() < longitud)
        r += texto;
    return r.left(longitud);
}

// True only when the layout has both the table and the column and the column's type is TEXT in any
// letter case; a missing table or column counts as not memo.
bool EsMemo(const EsquemaDef& e, const char* tabla, const char* columna)
{
    const TablaDef* t = e.tabla(QString::fromUtf8(tabla));
    const ColumnaDef* c = t ? t->columna(QString::fromUtf8(columna)) : nullptr;
    return c && c->tipo.compare(QStringLiteral("TEXT"), Qt::CaseInsensitive) == 0;
}

// Writes the special institutions first, then four plain ones named Santa María 1 to 4, twelve
// rows in all; type and stored-name columns vanish in layouts without them, and "<null>" becomes a
// null Nombre.
void Instituciones(db::Connection& con, const EsquemaDef& e)
{
    struct Especial {
        const char* nombre;
        const char* tipo;
        const char* nombreInstitucion;
    };
    // Stored parts only where the version has them (2.1.0 and later).
    const Especial especiales[] = {
        {"Parroquia San Juan", "Parroquia", "San Juan"},
        {"Caritas", "", "Caritas"},
        {"  Parroquia   de Santa Ana ", "", ""},
        {"", "", ""},
        {"<null>", "", ""},
        {"Hermandaddelasanimasbenditas de Jesús", "", ""},
        {"Parroquia San Pedro", "parroquia", "San Pedro"},
        {"Archicofradía Sacramental del Santísimo Cristo", "", ""},
    };
    // Keeps this table's row count equal to ejemplo::kInstitucionesEspeciales, so the two cannot
    // drift apart.
    static_assert(std::size(especiales) == ejemplo::kInstitucionesEspeciales);
    for (const Especial& i : especiales)
        InsertarFila(con, e, QStringLiteral("Institucion"),
                     {{QStringLiteral("Nombre"), ValorEjemplo(i.nombre)},
                      {QStringLiteral("InstitucionTipo"), QString::fromUtf8(i.tipo)},
                      {QStringLiteral("InstitucionNombre"), QString::fromUtf8(i.nombreInstitucion)},
                      {QStringLiteral("Parroco"), QStringLiteral("D. Tomás Ruiz Peña")},
                      {QStringLiteral("CP"), QStringLiteral("28001")}});
    for (int i = 0; i < 4; ++i)
        InsertarFila(con, e, QStringLiteral("Institucion"),
                     {{QStringLiteral("Nombre"), QStringLiteral("Parroquia Santa María %1").arg(i + 1)}});
}

// A company's valid C.I.F. "B" + the seven digits + its control digit.
QString CifValido(int cifras)
{
    // cifras is taken modulo 10000000 and zero-padded to seven digits, e.g. 1000005 gives
    // "B1000005"; control digits 0 to 9 are tried in turn and the first one EsNumeroFiscal accepts
    // is appended, else the eight-character base is returned.
    const QString base = QStringLiteral("B%1").arg(cifras % 10000000, 7, 10, QLatin1Char('0'));
    for (int control = 0; control < 10; ++control) {
        if (identificacion_fiscal::EsNumeroFiscal(base + QString::number(control)))
            return base + QString::number(control);
    }
    return base;
}

void Personas(db::Connection& con, const EsquemaDef& e, int personas)
{
    const QStringList nombres{QStringLiteral("María"), QStringLiteral("José"), QStringLiteral("Begoña"),
                              QStringLiteral("Íñigo"), QStringLiteral("Carmen")};
    const QStringList apellidos{QStringLiteral("García"), QStringLiteral("Núñez"), QStringLiteral("Pérez"),
                                QStringLiteral("Ibáñez"), QStringLiteral("López")};
    // At least as many persons as special DNIs are written, even when personas is smaller, so
    // every special value reaches the table.
    const int especiales = int(std::size(ejemplo::kDnisEspeciales));
    for (int i = 0; i < std::max(personas, especiales); ++i) {
        // After the special values every fifth person gets a company CIF and the rest a
        // zero-padded number plus T: i = 7 gives "50000007T", i = 10 the CIF built from 1000010.
        const db::Value dni = i < especiales ? ValorEjemplo(ejemplo::kDnisEspeciales[i])
                              : i % 5 == 0   ? db::Value(CifValido(1000000 + i))
                                             : db::Value(QStringLiteral("%1T").arg(50000000 + i, 8, 10, QLatin1Char('0')));
        InsertarFila(con, e, QStringLiteral("Padron"),
                     {{QStringLiteral("Nombre"), nombres.at(i % nombres.size())},
                      {QStringLiteral("PrimerApellido"), apellidos.at(i % apellidos.size())},
                      {QStringLiteral("SegundoApellido"), apellidos.at((i + 2) % apellidos.size())},
                      {QStringLiteral("DNI"), dni},
                      {QStringLiteral("Comentarios"), QStringLiteral("Colabora con Cáritas")},
                      {QStringLiteral("CodInstitucionEmpadronado"), 1}});
        // Links use i + 1, the person's position counted from one; the person type cycles 1, 2, 3.
        InsertarFila(con, e, QStringLiteral("Padron_TipoPersona"),
                     {{QStringLiteral("CodPadron"), i + 1}, {QStringLiteral("CodTipoPersona"), 1 + i % 3}});
        // Every fourth person, starting with the first, gets a death row; i = 4 has a null amount
        // and the others 5000 + 17 * i, e.g. i = 8 gives 5136.
        if (i % 4 == 0)
            InsertarFila(con, e, QStringLiteral("Padron_Defuncion"),
                         {{QStringLiteral("CodPadron"), i + 1},
                          {QStringLiteral("FechaDefuncion"), QStringLiteral("19990312")},
                          {QStringLiteral("Importe"), i == 4 ? db::Value() : db::Value(5000 + 17 * i)}});
    }
}

// Special amounts come first; after them (i * 7919) % 250000 spreads values below 250000, e.g. i =
// 40 gives 316760 % 250000 = 66760.
db::Value Peseta(int i)
{
    const int especiales = int(std::size(ejemplo::kImportesEspeciales));
    if (i < especiales)
        return ValorEjemplo(ejemplo::kImportesEspeciales[i]);
    return (i * 7919) % 250000;
}

void Donaciones(db::Connection& con, const EsquemaDef& e, const OpcionesDatos& o)
{
    // Remittance dates fall in November 2001 on day i % 28 + 1, with totals 10000 * (i + 1) + 94,
    // so the first is 10094.
    for (int i = 0; i < o.remesas; ++i)
        InsertarFila(con, e, QStringLiteral("Remesa"),
                     {{QStringLiteral("CodPresentador"), 1},
                      {QStringLiteral("Fecha"), QStringLiteral("200111%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("ImporteTotal"), 10000 * (i + 1) + 94}});
    // std::max(1, ...) keeps the modulo from dividing by zero when personas is 0; donations cycle
    // over persons 1 to personas.
    for (int i = 0; i < o.donativos; ++i)
        InsertarFila(con, e, QStringLiteral("Donativo"),
                     {{QStringLiteral("CodPersonaDonativo"), 1 + i % std::max(1, o.personas)},
                      {QStringLiteral("CodInstitucion"), 1},
                      {QStringLiteral("CodTipoDonativo"), 1},
                      {QStringLiteral("Descripcion"), QStringLiteral("Donativo para la restauración del retablo")},
                      {QStringLiteral("Importe"), Peseta(i)}});
    // Receipts 0 to 2 carry the odd numbers ("0", a null, non-digit text); from receipt 3 on the
    // number is 2001000000 + i, e.g. "2001000003".
    for (int i = 0; i < o.recibos; ++i) {
        // The old numbers: 10 characters, "0" when not yet numbered.
        const db::Value numero = i == 0 ? db::Value(QStringLiteral("0"))
                                 : i == 1 ? db::Value()
                                 : i == 2 ? db::Value(QStringLiteral("ABCDE"))
                                          : db::Value(QStringLiteral("%1").arg(2001000000 + i));
        // Every third receipt from the first gets certificate "0", receipt 1 a null, the rest
        // 1999000000 + 7 * i, e.g. i = 2 gives "1999000014".
        const db::Value certificado = i % 3 == 0 ? db::Value(QStringLiteral("0"))
                                      : i == 1   ? db::Value()
                                                 : db::Value(QStringLiteral("%1").arg(1999000000 + 7 * i));
        // CodRemesa is 0 when no remittances were written; amounts start from Peseta(3), and
        // PagoBanco alternates starting with true.
        InsertarFila(con, e, QStringLiteral("Recibo"),
                     {{QStringLiteral("CodDonativo"), 1 + i % std::max(1, o.donativos)},
                      {QStringLiteral("CodRemesa"), o.remesas ? 1 + i % o.remesas : 0},
                      {QStringLiteral("NumeroRecibo"), numero},
                      {QStringLiteral("NumCertificado"), certificado},
                      {QStringLiteral("Fecha"), QStringLiteral("20011105")},
                      {QStringLiteral("Importe"), Peseta(i + 3)},
                      {QStringLiteral("PagoBanco"), i % 2 == 0}});
    }
}

void Libros(db::Connection& con, const EsquemaDef& e)
{
    // Memo columns get the longer texts, 300 and 260 characters; other layouts get 200.
    const int observaciones = EsMemo(e, "Bautismo", "Observaciones") ? 300 : 200;
    const int hijos = EsMemo(e, "Defuncion", "NombresHijos") ? 260 : 200;
    InsertarFila(con, e, QStringLiteral("Libro_Bautismo"),
                 {{QStringLiteral("CodInstitucion"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Libro 12")}});
    InsertarFila(con, e, QStringLiteral("Bautismo"),
                 {{QStringLiteral("CodLibro"), 1},
                  {QStringLiteral("Folio"), 23},
                  {QStringLiteral("Numero"), QStringLiteral("112")},
                  {QStringLiteral("Padrino"), QStringLiteral("Andrés Fernández Gómez")},
                  {QStringLiteral("Observaciones"), Repetir(QStringLiteral("Nota marginal de confirmación. "), observaciones)}});
    InsertarFila(con, e, QStringLiteral("Defuncion"),
                 {{QStringLiteral("CodLibro"), 1},
                  {QStringLiteral("Nombre"), QStringLiteral("Eusebio")},
                  {QStringLiteral("NombresHijos"), Repetir(QStringLiteral("Ana, Luis, Pedro, "), hijos)},
                  {QStringLiteral("Observaciones"), QStringLiteral("Sin observaciones")}});
    InsertarFila(con, e, QStringLiteral("Matrimonio_Novios"),
                 {{QStringLiteral("Nombre"), QStringLiteral("Javier")}, {QStringLiteral("PrimerApellido"), QStringLiteral("Ortiz")}});
    InsertarFila(con, e, QStringLiteral("Bautismo_Matrimonio"),
                 {{QStringLiteral("IDMatrimonio"), 1}, {QStringLiteral("Parroquia"), QStringLiteral("San Ginés")}});
    InsertarFila(con, e, QStringLiteral("Ultimos"), {{QStringLiteral("Encargado"), QStringLiteral("Luisa Martín")}});
}

// The seed tables as the version left them. Where the next step reseeds a
// table, it holds stale rows with high ids that the reseeding must replace.
void Semillas(db::Connection& con, const EsquemaDef& e)
{
    // Layouts before 2.1.0 get one stale high-id row per seed table and return before the current
    // seeds are written.
    if (Antes(e, "2.1.0")) {
        InsertarFila(con, e, QStringLiteral("ComunidadAutonoma"),
                     {{QStringLiteral("IdComunidad"), 90}, {QStringLiteral("Nombre"), QStringLiteral("Antigua")},
                      {QStringLiteral("Codigo"), QStringLiteral("99")}, {QStringLiteral("CodDeduccion"), 3}});
        InsertarFila(con, e, QStringLiteral("Deduccion"), {{QStringLiteral("IDDeduccion"), 70}, {QStringLiteral("Deduccion"), 25}});
        InsertarFila(con, e, QStringLiteral("Campo"), {{QStringLiteral("IDCampo"), 500}, {QStringLiteral("CodNodo"), 1}});
        InsertarFila(con, e, QStringLiteral("Informe"), {{QStringLiteral("IDInforme"), 400}, {QStringLiteral("Nombre"), QStringLiteral("Viejo")}});
        // Only exactly 2.0.0 and 2.0.1 get stale tree, street-type and mass rows; any other
        // earlier version takes the else branch.
        if (e.version == QLatin1String("2.0.0") || e.version == QLatin1String("2.0.1")) {
            InsertarFila(con, e, QStringLiteral("Nodo"), {{QStringLiteral("IDNodo"), 300}, {QStringLiteral("Nombre"), QStringLiteral("Viejo")}});
            InsertarFila(con, e, QStringLiteral("Tipo_Via"), {{QStringLiteral("IDTipo_Via"), 80}, {QStringLiteral("Descripcion"), QStringLiteral("CL - CALLE")}});
            InsertarFila(con, e, QStringLiteral("Misa"), {{QStringLiteral("Intencion"), QStringLiteral("Por los difuntos")}});
        } else {
            // The 2.0.2 editions keep their tree and street types; the list
            // columns they receive name the tree's nodes by their ids.
            InsertarNodos(con);
            InsertarTiposVia(con);
        }
        return;
    }
    InsertarComunidadesAutonomas(con);
    InsertarDeducciones(con);
    InsertarTiposVia(con);
    // Only exactly 2.1.0 gets the tree before its fields; every later layout gets the keyed
    // variants, fields first.
    if (e.version == QLatin1String("2.1.0")) {
        InsertarNodos(con);
        InsertarCampos(con);
    } else {
        InsertarCamposConClave(con);
        InsertarNodosConClave(con);
    }
    InsertarInformes(con);
}

} // namespace

// "<null>" gives a null value; text that parses as a number once commas become dots, and that has
// a comma, gives Currency: "12,5" gives 12.5, while "12.5" and "1,2,3" stay text.
db::Value ValorEjemplo(const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    if (t == QLatin1String("<null>"))
        return {};
    bool numero = false;
    const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    if (numero && std::strchr(texto, ',') != nullptr)
        return vb::Currency::fromDouble(d);
    return t;
}

// Unknown tables are skipped without error and columns the layout lacks are dropped, keeping
// columns, ? marks and parameters in step; bracketed names let ones like AñoEjercicio pass.
void InsertarFila(db::Connection& con, const EsquemaDef& esquema, const QString& tabla, const Fila& valores)
{
    const TablaDef* t = esquema.tabla(tabla);
    if (!t)
        return;
    QStringList columnas;
    QStringList marcas;
    QList<db::Value> parametros;
    for (const auto& [columna, valor] : valores) {
        if (!t->columna(columna))
            continue;
        columnas << QLatin1Char('[') + columna + QLatin1Char(']');
        marcas << QStringLiteral("?");
        parametros << valor;
    }
    con.Exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                 .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
             parametros);
}

// Order serves the links: institutions first, since persons point to institution 1, and persons
// before donations, which refer to persons 1 to personas; the commit comes only after all five
// generators ran.
void LlenarBDParroquia(db::Connection& con, const EsquemaDef& esquema, const OpcionesDatos& opciones)
{
    db::Transaction transaccion(con);
    Instituciones(con, esquema);
    Personas(con, esquema, opciones.personas);
    Donaciones(con, esquema, opciones);
    Libros(con, esquema);
    Semillas(con, esquema);
    transaccion.Commit();
}

// Three companies for 2000 to 2002, four entries of company 1, the lines below and a stale
// Predet_Cuenta row with id 999, all in one transaction.
void LlenarBDContabilidad(db::Connection& con, const EsquemaDef& e)
{
    db::Transaction transaccion(con);
    for (int i = 0; i < 3; ++i)
        InsertarFila(con, e, QStringLiteral("Empresa"),
                     {{QStringLiteral("Nombre"), QStringLiteral("Parroquia San Juan %1").arg(2000 + i)},
                      {QStringLiteral("Abreviatura"), QStringLiteral("PSJ")},
                      {QStringLiteral("AñoEjercicio"), 2000 + i}});
    for (int i = 0; i < 4; ++i)
        InsertarFila(con, e, QStringLiteral("Asiento"),
                     {{QStringLiteral("CodEmpresa"), 1}, {QStringLiteral("Numero"), i + 1},
                      {QStringLiteral("Fecha"), QStringLiteral("20010115")}});
    // Chooses entry 4's concept: the longer text only when Apunte.Concepto is memo.
    const bool conceptoLargo = EsMemo(e, "Apunte", "Concepto");
    // Entry 1 has two lines, entry 2 one, entry 3 none; entry 4's line
    // carries the longest concept the column allows (longer when it is memo).
    const QList<QPair<int, QString>> apuntes{
        {2, QStringLiteral("Cuota de febrero")},
        {1, QStringLiteral("Colecta del domingo")},
        {1, QStringLiteral("Segunda línea")},
        {4, conceptoLargo ? QStringLiteral("Donativo extraordinario para la restauración de la torre")
                          : QStringLiteral("Donativo para la restauración")},
    };
    for (const auto& [asiento, concepto] : apuntes)
        InsertarFila(con, e, QStringLiteral("Apunte"),
                     {{QStringLiteral("CodAsiento"), asiento}, {QStringLiteral("CodCuenta"), 1},
                      {QStringLiteral("Concepto"), concepto}, {QStringLiteral("CtdadDebe"), 1000}});
    InsertarFila(con, e, QStringLiteral("Predet_Cuenta"),
                 {{QStringLiteral("IDCuenta"), 999}, {QStringLiteral("Codigo"), QStringLiteral("999")},
                  {QStringLiteral("Descripcion"), QStringLiteral("Cuenta antigua")}});
    transaccion.Commit();
}
