/*
 * Keeps one record in memory while a dialog edits it, and reads, checks, writes and deletes it. A
 * record is a set of sections, each a row of a table held as column values beside the values it
 * had when read, plus lists of dependent records that are whole records of their own. Nuevo or
 * Cargar fills the rows; the editors pass typed text, check marks and keys through the Establecer
 * methods, which turn them into stored values or throw a DialogoRegistroError naming the field.
 * Escribir writes a copy in one transaction, first comparing each row with what is stored to catch
 * other workstations' changes, then reloads. The stored values of each row are what changes and
 * conflicts are measured against.
 */
#include "recorddialogs/DialogoRegistroDatos.h"

#include "core/IdentificacionFiscal.h"
#include "core/TextoEscrito.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Format.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/RegistroStore.h"

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// Added after a message's closing "!", which is why it starts with a space; it tells the user that
// nothing was written.
const QString kSinCambios = QStringLiteral(
    " No se ha guardado ningún cambio: cierre la ventana sin guardar y vuelva a abrirla para ver los datos actuales.");

// Only the first character is raised, so "el registro" becomes "El registro" at the start of a
// sentence; an empty text is returned as it is.
QString Mayuscula(const QString& texto)
{
    return texto.isEmpty() ? texto : texto.left(1).toUpper() + texto.mid(1);
}

bool Contiene(const QStringList& lista, const QString& columna)
{
    return lista.contains(columna, Qt::CaseInsensitive);
}

// The "#,##0" pattern groups thousands and shows no decimals; used for the limits quoted in
// refusals.
QString NumeroConMiles(qint64 n)
{
    return vb::FormatNumber(double(n), QStringLiteral("#,##0"));
}

// The value of an empty field. It must agree with Validar's idea of empty: empty text for texts,
// memos and dates; 0 for yes/no and references, where 0 means none; Null for integers and amounts.
db::Value Vacio(const CampoRegistro& campo)
{
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
    case TipoCampo::Fecha: return QString();
    case TipoCampo::SiNo:
    case TipoCampo::Referencia: return qint64(0);
    case TipoCampo::Entero:
    case TipoCampo::Importe: return {};
    }
    return {};
}

// Only the columns of `valores` are compared. A column missing from `originales` counts as
// changed, so a row never read (empty originals) with any value is different. Keys are matched
// exactly, not ignoring case.
bool Distinto(const QMap<QString, db::Value>& valores, const QMap<QString, db::Value>& originales)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (!originales.contains(it.key()) || !(originales.value(it.key()) == it.value()))
            return true;
    }
    return false;
}

// A row's value by column name, in any letter case; Null when it has none.
db::Value DeColumna(const QMap<QString, db::Value>& valores, const QString& columna)
{
    // A plain scan: when two keys differ only in letter case, the first in the map's order wins.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (it.key().compare(columna, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// Never returns, so the readers below need no code after a refusal; the column and section let the
// dialog put the focus on the field.
[[noreturn]] void Rechazar(const CampoRegistro& c, const QString& mensaje)
{
    throw DialogoRegistroError(mensaje, c.columna, c.seccion);
}

bool SoloCifras(const QString& texto)
{
    // Only the ASCII digits pass; an empty text passes too.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What the user typed in a field, as the value stored, or refused naming
// the field (`nombre`). `limpio` is the text without blanks around it.
db::Value LeerTexto(const CampoRegistro& c, const QString& nombre, const QString& limpio)
{
    // The limit is checked on the trimmed text, so blanks around it never count.
    if (limpio.size() > c.ancho)
        Rechazar(c, QStringLiteral("¡%1 admite como máximo %2 caracteres y tiene %3!")
                        .arg(nombre)
                        .arg(c.ancho)
                        .arg(limpio.size()));
    if (c.soloCifras && !SoloCifras(limpio))
        Rechazar(c, QStringLiteral("¡%1 sólo admite cifras!").arg(nombre));
    // The text is turned into the time form and back; an empty result means it could not be read.
    // What is stored is the form HoraTextoAHora gives, not what was typed.
    if (c.hora && !limpio.isEmpty()) {
        const QString hora = vb::HoraTextoAHora(vb::HoraAHoraTexto(limpio));
        if (hora.isEmpty())
            Rechazar(c, QStringLiteral("¡%1 no es una hora válida! Escríbala como horas:minutos, de 00:00 a 23:59, "
                                       "por ejemplo 18:30.")
                            .arg(nombre));
        return hora;
    }
    // A number that passes Motivo (an empty reason) is stored normalised; otherwise a tax number
    // is refused with that reason.
    if (c.identificacionFiscal || c.documentoIdentidad) {
        const QString numero = identificacion_fiscal::Normalizado(limpio);
        const QString motivo = identificacion_fiscal::Motivo(numero);
        if (motivo.isEmpty())
            return numero;
        // A person may carry a foreign document written like a Spanish
        // number ("E12345678", a Chinese passport): kept as typed, and the
        // owner asks about it.
        if (c.documentoIdentidad)
            return limpio;
        Rechazar(c, motivo);
    }
    return limpio;
}

db::Value LeerFecha(const CampoRegistro& c, const QString& nombre, const QString& limpio)
{
    // An empty date is stored as empty text, as Vacio gives.
    if (limpio.isEmpty())
        return QString();
    const QDate fecha = vb::FechaADate(limpio);
    // Also refuses a date before year 1 that the reading still considers valid.
    if (!fecha.isValid() || fecha.year() < 1)
        Rechazar(c, QStringLiteral("¡%1 no es una fecha válida! Escríbala como día/mes/año, por ejemplo 05/03/2024.")
                        .arg(nombre));
    // Dates are stored as text; Texto turns them back for the editor.
    return vb::DateAFechaTexto(fecha);
}

db::Value LeerEntero(const CampoRegistro& c, const QString& nombre, const QString& limpio)
{
    if (limpio.isEmpty())
        return {};
    bool ok = false;
    // toLongLong takes no thousands points or blanks inside, so "1.000" is refused. The limits are
    // inclusive.
    const qint64 n = limpio.toLongLong(&ok);
    if (!ok || n < c.minimo || n > c.maximo)
        Rechazar(c, QStringLiteral("¡%1 debe ser un número entero entre %2 y %3!")
                        .arg(nombre, NumeroConMiles(c.minimo), NumeroConMiles(c.maximo)));
    return n;
}

// Whether every "." of an amount groups thousands where it stands ("1.234",
// "12.345.678,5"). The Spanish number reading skips a point anywhere in the
// whole part, so "12.5" would be 125: a point out of its place is refused.
bool PuntosDeMilesEnSuSitio(const QString& texto)
{
    // Example: "-12.345.678,5" leaves "12.345.678", groups of 2, 3 and 3 digits: accepted. "12.5"
    // gives "12" and "5": the second group has one digit, refused. "1234" has no point and is
    // accepted.
    QString entera = texto.section(QLatin1Char(','), 0, 0);
    if (entera.startsWith(QLatin1Char('+')) || entera.startsWith(QLatin1Char('-')))
        entera.remove(0, 1);
    if (!entera.contains(QLatin1Char('.')))
        return true;
    const QStringList grupos = entera.split(QLatin1Char('.'));
    for (int i = 0; i < grupos.size(); ++i) {
        const qsizetype cifras = grupos[i].size();
        if (i == 0 ? (cifras < 1 || cifras > 3) : cifras != 3)
            return false;
    }
    return true;
}

// An amount in the working currency: whole pesetas, or euros with cents.
db::Value LeerImporte(const CampoRegistro& c, const QString& nombre, const QString& limpio, bool pesetas)
{
    if (limpio.isEmpty())
        return {};
    // The point check runs only on texts that read as numbers; the others go on to the range check
    // below.
    if (vb::IsNumeric(limpio) && !PuntosDeMilesEnSuSitio(limpio))
        Rechazar(c, QStringLiteral("¡%1 no es un importe válido! Los decimales se escriben tras una coma (12,50); "
                                   "el punto sólo separa los miles (1.250,00).")
                        .arg(nombre));
    const double importe = vb::IsNumeric(limpio) ? vb::CDblEs(limpio) : -1;
    // Written as a negated range so that a value failing either comparison is refused.
    if (!(importe >= double(c.minimo) && importe <= double(c.maximo)))
        Rechazar(c, QStringLiteral("¡%1 debe ser un importe entre %2 y %3 %4!")
                        .arg(nombre, NumeroConMiles(c.minimo), NumeroConMiles(c.maximo),
                             pesetas ? QStringLiteral("pesetas") : QStringLiteral("euros")));
    // Euros are checked in cents: 12,505 gives 1250.5 cents, refused; 12,50 gives 1250, accepted.
    // The 1e-6 tolerance absorbs binary error, as 0,29 × 100 reading 28.999999999999996.
    const double unidades = pesetas ? importe : importe * 100;
    if (std::abs(unidades - std::round(unidades)) > 1e-6)
        Rechazar(c, pesetas ? QStringLiteral("¡%1 se escribe en pesetas, sin decimales!").arg(nombre)
                            : QStringLiteral("¡%1 admite como máximo dos decimales!").arg(nombre));
    // The rounding drops that binary error from the stored value as well.
    return pesetas ? std::round(importe) : std::round(importe * 100) / 100;
}

} // namespace

// One row per section and one list per dependent kind, sized now so that FilaDe and m_detalles
// index by the definition's positions; all are empty until Nuevo or Cargar.
DialogoRegistroDatos::DialogoRegistroDatos(std::shared_ptr<const DefinicionRegistro> definicion, MonedaRegistro moneda)
    : m_definicion(std::move(definicion)), m_moneda(std::move(moneda))
{
    m_filas.resize(std::size_t(m_definicion->secciones.size()));
    m_detalles.resize(std::size_t(m_definicion->detalles.size()));
}

const CampoRegistro& DialogoRegistroDatos::CampoEn(int campo) const
{
    // An index outside the definition raises vb::ThrowInvalidCall.
    if (campo < 0 || campo >= m_definicion->campos.size())
        vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
    return m_definicion->campos[campo];
}

DialogoRegistroDatos::FilaSeccion& DialogoRegistroDatos::FilaDe(int seccion)
{
    if (seccion < 0 || std::size_t(seccion) >= m_filas.size())
        vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
    return m_filas[std::size_t(seccion)];
}

const DialogoRegistroDatos::FilaSeccion& DialogoRegistroDatos::FilaDe(int seccion) const
{
    // Shares the bounds check of the non-const overload; it changes nothing.
    return const_cast<DialogoRegistroDatos*>(this)->FilaDe(seccion);
}

qint64 DialogoRegistroDatos::Clave(int seccion) const
{
    return FilaDe(seccion).clave;
}

QString DialogoRegistroDatos::NombreRegistro() const
{
    // Lower case on purpose: it sits inside sentences; Mayuscula raises it at a sentence's start.
    return m_definicion->nombre.isEmpty() ? QStringLiteral("el registro") : m_definicion->nombre;
}

// The columns read for a section: each field's column and euro column, the extra columns the
// section asks for, and, for each section referred from this one, the column holding its key, so
// Cargar can find that row next. Duplicates are dropped ignoring case; the first spelling stays.
QStringList DialogoRegistroDatos::ColumnasSeccion(int seccion) const
{
    QStringList columnas;
    auto anadir = [&columnas](const QString& c) {
        if (!c.isEmpty() && !Contiene(columnas, c))
            columnas << c;
    };
    for (const CampoRegistro& c : m_definicion->campos) {
        if (c.seccion != seccion)
            continue;
        anadir(c.columna);
        anadir(c.columnaEuros);
    }
    const QList<SeccionRegistro>& secciones = m_definicion->secciones;
    for (const QString& c : secciones[seccion].columnasLeidas)
        anadir(c);
    for (int s = 1; s < secciones.size(); ++s) {
        if (secciones[s].padre == seccion && secciones[s].vinculo == VinculoSeccion::Referida)
            anadir(secciones[s].columnaEnPadre);
    }
    return columnas;
}

void DialogoRegistroDatos::VaciarSeccion(int seccion)
{
    // Resetting the whole row also clears its key, its existence and its originals, so a new
    // section reads as wholly changed.
    FilaSeccion& fila = FilaDe(seccion);
    fila = FilaSeccion();
    for (const CampoRegistro& c : m_definicion->campos) {
        if (c.seccion != seccion)
            continue;
        fila.valores.insert(c.columna, Vacio(c));
        if (!c.columnaEuros.isEmpty())
            fila.valores.insert(c.columnaEuros, db::Value());
    }
}

// The hook runs last, once every section is empty, so the values it sets are not wiped.
void DialogoRegistroDatos::Nuevo()
{
    for (int s = 0; s < m_definicion->secciones.size(); ++s)
        VaciarSeccion(s);
    for (ListaDetalle& l : m_detalles)
        l = ListaDetalle();
    m_otrosUsos.clear();
    m_compartidasParaTodos.clear();
    if (m_definicion->ganchos.alCrear)
        m_definicion->ganchos.alCrear(*this);
}

void DialogoRegistroDatos::CargarSeccion(db::Connection& con, int seccion, qint64 clave)
{
    VaciarSeccion(seccion);
    FilaSeccion& fila = FilaDe(seccion);
    // Key 0 means no row: the section stays empty and marked as not existing. A key no longer
    // found ends the same way; Cargar decides what that means for section 0.
    if (clave == 0)
        return;
    const SeccionRegistro& sec = m_definicion->secciones[seccion];
    const std::optional<RegistroStore::Fila> leida =
        RegistroStore(con).Leer(sec.tabla, sec.clave, clave, ColumnasSeccion(seccion));
    if (!leida)
        return;
    // Read values replace the empty ones; the columns not read keep their empty value.
    for (auto it = leida->cbegin(); it != leida->cend(); ++it)
        fila.valores.insert(it.key(), it.value());
    // Copied after the merge, so a row just read has no changes.
    fila.originales = fila.valores;
    fila.existia = true;
    fila.clave = clave;
}

// Sections are read in their order and each reads its parent's row, so a parent has to come before
// its children in the definition.
void DialogoRegistroDatos::Cargar(db::Connection& con, qint64 id)
{
    m_otrosUsos.clear();
    m_compartidasParaTodos.clear();
    m_modificado = false;
    const QList<SeccionRegistro>& secciones = m_definicion->secciones;
    CargarSeccion(con, 0, id);
    // Only the main section's absence is an error; a missing child row is simply a new one.
    if (!m_filas[0].existia)
        throw DialogoRegistroError(QStringLiteral("¡%1 ya no existe: otro puesto lo ha eliminado!")
                                       .arg(Mayuscula(NombreRegistro())));
    for (int s = 1; s < secciones.size(); ++s) {
        const SeccionRegistro& sec = secciones[s];
        const FilaSeccion& padre = FilaDe(sec.padre);
        // A one-to-one child uses its parent's key as its own.
        if (sec.vinculo == VinculoSeccion::UnoAUno) {
            CargarSeccion(con, s, padre.existia ? padre.clave : 0);
            continue;
        }
        // A referred child's key is in the parent's column; Null or 0 leaves it empty.
        const db::Value enPadre = padre.valores.value(sec.columnaEnPadre);
        CargarSeccion(con, s, enPadre.isNull() ? 0 : enPadre.toInt64());
        // For a shared row, the number of other parent rows pointing at it; CompartidasCambiadas
        // and EscribirSeccion use it to ask whether a change is for all of them.
        if (sec.compartida && FilaDe(s).existia) {
            const SeccionRegistro& secPadre = secciones[sec.padre];
            m_otrosUsos[s] = int(RegistroStore(con).ContarOtras(secPadre.tabla, sec.columnaEnPadre, FilaDe(s).clave,
                                                                secPadre.clave, padre.clave));
        }
    }
    // Last, because the dependent rows are found by this record's Id.
    CargarDetalles(con);
}

// Each dependent record is read whole by its own Cargar, its own lists included, in the order
// Claves returns. The previous list is replaced, with its removed rows and its non-removable
// marks.
void DialogoRegistroDatos::CargarDetalles(db::Connection& con)
{
    for (int d = 0; d < m_definicion->detalles.size(); ++d) {
        const DetalleRegistro& det = m_definicion->detalles[d];
        const SeccionRegistro& principal = det.definicion->secciones[0];
        ListaDetalle& lista = m_detalles[std::size_t(d)];
        lista = ListaDetalle();
        const QList<qint64> claves = RegistroStore(con).Claves(principal.tabla, principal.clave, det.columnaPadre, Id());
        for (qint64 clave : claves) {
            DialogoRegistroDatos fila(det.definicion, m_moneda);
            fila.Cargar(con, clave);
            lista.filas.push_back(std::move(fila));
        }
    }
}

db::Value DialogoRegistroDatos::Valor(const QString& columna, int seccion) const
{
    // Null when the section has no such column.
    return DeColumna(FilaDe(seccion).valores, columna);
}

void DialogoRegistroDatos::EstablecerValor(const QString& columna, const db::Value& valor, int seccion)
{
    // An existing column keeps its spelling; a new one is added as given.
    QMap<QString, db::Value>& valores = FilaDe(seccion).valores;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        if (it.key().compare(columna, Qt::CaseInsensitive) == 0) {
            it.value() = valor;
            return;
        }
    }
    valores.insert(columna, valor);
}

bool DialogoRegistroDatos::Cambiado(const QString& columna, int seccion) const
{
    const FilaSeccion& fila = FilaDe(seccion);
    // For a row not yet stored every column counts as changed.
    return !fila.existia || DeColumna(fila.originales, columna) != DeColumna(fila.valores, columna);
}

// The field's label in «», followed by its group in brackets, or by its section's title for fields
// outside the main section; a field of section 0 without group is its label alone.
QString DialogoRegistroDatos::NombreCampo(int campo) const
{
    const CampoRegistro& c = CampoEn(campo);
    QString nombre = QStringLiteral("«%1»").arg(c.etiqueta);
    const QString caja = !c.grupo.isEmpty() ? c.grupo
                         : c.seccion != 0  ? m_definicion->secciones[c.seccion].titulo
                                           : QString();
    if (!caja.isEmpty())
        nombre += QStringLiteral(" (%1)").arg(caja);
    return nombre;
}

// The text an editor shows for a field; EstablecerTexto compares against it.
QString DialogoRegistroDatos::Texto(int campo) const
{
    const CampoRegistro& c = CampoEn(campo);
    switch (c.tipo) {
    case TipoCampo::Texto:
        if (c.soloLectura && c.mostrar)
            return c.mostrar(Valor(c.columna, c.seccion).toString());
        return Valor(c.columna, c.seccion).toString();
    case TipoCampo::Memo: return Valor(c.columna, c.seccion).toString();
    case TipoCampo::Fecha: {
        const QString guardada = Valor(c.columna, c.seccion).toString();
        const QString mostrada = vb::FechaTextoAFecha(guardada);
        // A stored text that is no date ("---") is shown as it is, so the
        // user sees it and an untouched field keeps it.
        return mostrada.isEmpty() ? guardada : mostrada;
    }
    case TipoCampo::Entero: {
        const db::Value v = Valor(c.columna, c.seccion);
        return v.isNull() ? QString() : QString::number(v.toInt64());
    }
    case TipoCampo::Importe: {
        const bool pesetas = m_moneda.trabajarConPesetas;
        // Amounts show the column of the working currency: whole pesetas, or euros with two
        // decimals.
        const db::Value v = Valor(pesetas ? c.columna : c.columnaEuros, c.seccion);
        if (v.isNull())
            return {};
        return vb::FormatNumber(v.toDouble(), pesetas ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
    }
    case TipoCampo::SiNo: return Marcado(campo) ? QStringLiteral("Sí") : QStringLiteral("No");
    case TipoCampo::Referencia: return QString::number(Referencia(campo));
    }
    return {};
}

bool DialogoRegistroDatos::Marcado(int campo) const
{
    const CampoRegistro& c = CampoEn(campo);
    const db::Value v = Valor(c.columna, c.seccion);
    // Any non-zero stored value counts as checked.
    return !v.isNull() && v.toBool();
}

qint64 DialogoRegistroDatos::Referencia(int campo) const
{
    const CampoRegistro& c = CampoEn(campo);
    const db::Value v = Valor(c.columna, c.seccion);
    return v.isNull() ? 0 : v.toInt64();
}

void DialogoRegistroDatos::EstablecerTexto(int campo, const QString& texto)
{
    const CampoRegistro& c = CampoEn(campo);
    // An untouched field returns here, so a stored value that today's checks would refuse (an
    // over-long text, a date stored as "---") is kept.
    if (texto == Texto(campo))
        return;
    const QString nombre = NombreCampo(campo);
    // Control characters removed and blanks trimmed; a memo keeps its own text, cleaned but not
    // trimmed.
    const QString limpio = vb::Trim(SinControles(texto));
    switch (c.tipo) {
    case TipoCampo::Texto: EstablecerValor(c.columna, LeerTexto(c, nombre, limpio), c.seccion); return;
    case TipoCampo::Memo: EstablecerValor(c.columna, SinControles(texto, true), c.seccion); return;
    case TipoCampo::Fecha: EstablecerValor(c.columna, LeerFecha(c, nombre, limpio), c.seccion); return;
    case TipoCampo::Entero: EstablecerValor(c.columna, LeerEntero(c, nombre, limpio), c.seccion); return;
    // Both currency columns are kept: the typed amount goes to the working currency's column and
    // m_moneda.convertir fills the other. Example with pesetas: 1000 goes to columna, and
    // columnaEuros gets convertir(1000, true). An empty amount clears both.
    case TipoCampo::Importe: {
        const bool pesetas = m_moneda.trabajarConPesetas;
        const db::Value importe = LeerImporte(c, nombre, limpio, pesetas);
        db::Value otro;
        if (!importe.isNull()) {
            // A conversion is required only once there is an amount to convert.
            if (!m_moneda.convertir)
                vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
            otro = m_moneda.convertir(importe.toDouble(), pesetas);
        }
        EstablecerValor(c.columna, pesetas ? importe : otro, c.seccion);
        EstablecerValor(c.columnaEuros, pesetas ? otro : importe, c.seccion);
        return;
    }
    case TipoCampo::SiNo:
    // Check boxes and references have their own setters; a text for them is a wrong call.
    case TipoCampo::Referencia: vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
    }
}

// Puts a text typed elsewhere into this record: into `columna` when given, unchecked; otherwise
// into the first editable text field, in definition order, wide enough for it, a digits-only field
// taking only a text of digits. False when the text is empty or no field takes it.
bool DialogoRegistroDatos::LlevarTextoEscrito(const QString& texto, const QString& columna)
{
    const QString limpio = vb::Trim(SinControles(texto));
    if (limpio.isEmpty())
        return false;
    if (!columna.isEmpty()) {
        EstablecerValor(columna, limpio);
        return true;
    }
    const bool cifras = SoloCifras(limpio);
    for (int i = 0; i < m_definicion->campos.size(); ++i) {
        const CampoRegistro& c = m_definicion->campos[i];
        if (c.tipo == TipoCampo::Texto && !c.soloLectura && c.ancho >= limpio.size() && (cifras || !c.soloCifras)) {
            EstablecerValor(c.columna, limpio, c.seccion);
            return true;
        }
    }
    return false;
}

void DialogoRegistroDatos::EstablecerMarcado(int campo, bool marcado)
{
    const CampoRegistro& c = CampoEn(campo);
    if (c.tipo != TipoCampo::SiNo)
        vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
    // Written only on a change, so a stored true other than -1 is not rewritten; -1 is the True of
    // VB and Jet.
    if (marcado != Marcado(campo))
        EstablecerValor(c.columna, qint64(marcado ? -1 : 0), c.seccion);
}

void DialogoRegistroDatos::EstablecerReferencia(int campo, qint64 clave)
{
    const CampoRegistro& c = CampoEn(campo);
    if (c.tipo != TipoCampo::Referencia)
        vb::ThrowInvalidCall(QStringLiteral("DialogoRegistroDatos"));
    // -1 is what the reference box reports for a text none of its rows has; 0 means none and is
    // accepted.
    if (clave < 0)
        throw DialogoRegistroError(
            QStringLiteral("¡%1 no está en la lista! Elija uno de los que se ofrecen.").arg(NombreCampo(campo)),
            c.columna, c.seccion);
    if (clave != Referencia(campo))
        EstablecerValor(c.columna, clave, c.seccion);
}

void DialogoRegistroDatos::Validar() const
{
    // Integers and amounts are empty only as Null; a yes/no field is never empty, and a reference
    // is when it holds 0.
    const auto vacio = [](const CampoRegistro& c, const db::Value& v) {
        if (v.isNull())
            return true;
        if (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memo || c.tipo == TipoCampo::Fecha)
            return vb::Trim(v.toString()).isEmpty();
        return c.tipo == TipoCampo::Referencia && v.toInt64() == 0;
    };
    for (int i = 0; i < m_definicion->campos.size(); ++i) {
        const CampoRegistro& c = m_definicion->campos[i];
        // Read-only fields are never demanded.
        if (!c.obligatorio || c.soloLectura || !vacio(c, Valor(c.columna, c.seccion)))
            continue;
        // An existing record whose stored value was already empty may keep it so, when the field
        // allows it.
        if (c.salvoSiFaltaba && !EsNuevo() && vacio(c, DeColumna(FilaDe(c.seccion).originales, c.columna)))
            continue;
        // The first missing field in definition order is reported.
        throw DialogoRegistroError(QStringLiteral("¡El dato %1 es obligatorio!").arg(NombreCampo(i)), c.columna,
                                   c.seccion);
    }
}

// The date fields marked as past that hold a date after `hoy`, by index. A text that is no date is
// skipped.
QList<int> DialogoRegistroDatos::FechasPorVenir(const QDate& hoy) const
{
    QList<int> campos;
    for (int i = 0; i < m_definicion->campos.size(); ++i) {
        const CampoRegistro& c = m_definicion->campos[i];
        if (c.tipo != TipoCampo::Fecha || !c.pasada)
            continue;
        const db::Value v = Valor(c.columna, c.seccion);
        const QDate fecha = vb::FechaTextoADate(v.isNull() ? QString() : v.toString());
        if (!fecha.isValid() || fecha <= hoy)
            continue;
        // Stored so and left as it was: it was asked about when it was typed.
        const FilaSeccion& fila = FilaDe(c.seccion);
        if (fila.existia && DeColumna(fila.originales, c.columna) == v)
            continue;
        campos << i;
    }
    return campos;
}

// The shared sections whose row is used by other records and was changed, for the dialog to ask
// whether the change is for all of them.
QList<int> DialogoRegistroDatos::CompartidasCambiadas() const
{
    QList<int> cambiadas;
    for (int s = 1; s < m_definicion->secciones.size(); ++s) {
        const FilaSeccion& fila = FilaDe(s);
        if (m_definicion->secciones[s].compartida && fila.existia && m_otrosUsos.value(s) > 0
            && Distinto(fila.valores, fila.originales))
            cambiadas << s;
    }
    return cambiadas;
}

// True writes the change into the shared row; false makes EscribirSeccion give this record a copy.
void DialogoRegistroDatos::DecidirCompartida(int seccion, bool paraTodos)
{
    if (paraTodos)
        m_compartidasParaTodos.insert(seccion);
    else
        m_compartidasParaTodos.remove(seccion);
}

int DialogoRegistroDatos::Filas(int detalle) const
{
    // at() throws on a list index out of range.
    return int(m_detalles.at(std::size_t(detalle)).filas.size());
}

const DialogoRegistroDatos& DialogoRegistroDatos::Fila(int detalle, int fila) const
{
    return m_detalles.at(std::size_t(detalle)).filas.at(std::size_t(fila));
}

// A blank dependent record of that kind, with the same currency and its alCrear hook already run.
DialogoRegistroDatos DialogoRegistroDatos::FilaNueva(int detalle) const
{
    DialogoRegistroDatos fila(m_definicion->detalles.at(detalle).definicion, m_moneda);
    fila.Nuevo();
    return fila;
}

// The list keeps its own copy, marked as modified and with its owner link reset.
void DialogoRegistroDatos::AnadirFila(int detalle, const DialogoRegistroDatos& fila)
{
    m_detalles.at(std::size_t(detalle)).filas.push_back(fila);
    m_detalles[std::size_t(detalle)].filas.back().m_modificado = true;
    m_detalles[std::size_t(detalle)].filas.back().m_propietario.reset();
}

// The row keeps its place in the list; the mark makes EscribirDetalles write it and
// ComprobarCambios check it.
void DialogoRegistroDatos::ReemplazarFila(int detalle, int fila, const DialogoRegistroDatos& nueva)
{
    DialogoRegistroDatos& destino = m_detalles.at(std::size_t(detalle)).filas.at(std::size_t(fila));
    destino = nueva;
    destino.m_modificado = true;
    destino.m_propietario.reset();
}

// Empty when the row may go: one never stored always may; one marked non-removable gets the list's
// message; otherwise the dependent record's own rule answers.
QString DialogoRegistroDatos::PorQueNoQuitar(db::Connection& con, int detalle, int fila) const
{
    const ListaDetalle& lista = m_detalles.at(std::size_t(detalle));
    const DialogoRegistroDatos& quitada = lista.filas.at(std::size_t(fila));
    if (quitada.EsNuevo())
        return {};
    if (lista.noEliminables.contains(quitada.Id()))
        return m_definicion->detalles[detalle].mensajeNoEliminable;
    return quitada.PorQueNoEliminar(con);
}

// A stored row is kept in `eliminadas` and deleted only when the owner is written; a new row just
// disappears. It is moved before being erased from the list.
void DialogoRegistroDatos::QuitarFila(int detalle, int fila)
{
    ListaDetalle& lista = m_detalles.at(std::size_t(detalle));
    DialogoRegistroDatos& quitada = lista.filas.at(std::size_t(fila));
    if (!quitada.EsNuevo() && lista.noEliminables.contains(quitada.Id()))
        throw DialogoRegistroError(m_definicion->detalles[detalle].mensajeNoEliminable, {}, -1, detalle);
    if (!quitada.EsNuevo())
        lista.eliminadas.push_back(std::move(quitada));
    lista.filas.erase(lista.filas.begin() + fila);
}

bool DialogoRegistroDatos::DetallesCambiados() const
{
    return std::any_of(m_detalles.begin(), m_detalles.end(), [](const ListaDetalle& lista) {
        return !lista.eliminadas.empty() || std::any_of(lista.filas.begin(), lista.filas.end(), [](const auto& fila) {
                   return fila.EsNuevo() || fila.m_modificado;
               });
    });
}

void DialogoRegistroDatos::MarcarNoEliminables(int detalle, const QSet<qint64>& claves)
{
    m_detalles.at(std::size_t(detalle)).noEliminables = claves;
}

// Works on a copy: a failed transaction leaves this object as it was, keys and existence marks
// included, so the user can correct it and accept again. A read-only definition writes nothing.
void DialogoRegistroDatos::Escribir(db::Connection& con)
{
    if (m_definicion->soloLectura)
        return;
    DialogoRegistroDatos copia(*this);
    RegistroStore(con).EnTransaccion([&copia, &con] { copia.EscribirEnTransaccion(con); });
    // What is stored now is what a later write compares with.
    copia.Cargar(con, copia.Id());
    *this = std::move(copia);
}

// Order: conflicts and vanished references are refused before anything is written; the hook may
// still adjust values; the main section, then the dependent records, which need the owner's key;
// the last hook sees everything written.
void DialogoRegistroDatos::EscribirEnTransaccion(db::Connection& con)
{
    ComprobarSinCambios(con);
    ComprobarReferencias(con);
    if (m_definicion->ganchos.antesDeEscribir)
        m_definicion->ganchos.antesDeEscribir(con, *this);
    EscribirSeccion(con, 0);
    EscribirDetalles(con);
    if (m_definicion->ganchos.despuesDeEscribir)
        m_definicion->ganchos.despuesDeEscribir(con, *this);
}

// Each stored row is compared with its originals; the first difference, or a row gone, is refused
// naming the field when it is one of the section's fields, else the section or the record.
void DialogoRegistroDatos::ComprobarSinCambios(db::Connection& con) const
{
    const RegistroStore store(con);
    const QList<SeccionRegistro>& secciones = m_definicion->secciones;
    for (int s = 0; s < secciones.size(); ++s) {
        const SeccionRegistro& sec = secciones[s];
        const FilaSeccion& fila = FilaDe(s);
        if (!fila.existia) {
            // A row of an existing record that was missing when read: one
            // written meanwhile by another workstation must not be doubled.
            const FilaSeccion& padre = FilaDe(sec.padre);
            // A one-to-one row that was missing when read but now exists under the parent's key
            // was written meanwhile elsewhere; inserting it would double it.
            if (s > 0 && sec.vinculo == VinculoSeccion::UnoAUno && padre.existia
                && store.Contar(sec.tabla, sec.clave, padre.clave) > 0)
                throw DialogoRegistroError(QStringLiteral("¡Otro puesto ha cambiado %1 mientras lo editaba!%2")
                                               .arg(sec.nombre.isEmpty() ? NombreRegistro() : sec.nombre, kSinCambios),
                                           {}, s);
            continue;
        }
        // Comparar reports whether the row still exists and the first column whose stored value is
        // no longer the original.
        const RegistroStore::Comparacion actual = store.Comparar(sec.tabla, sec.clave, fila.clave, fila.originales);
        if (!actual.existe) {
            const QString que = s == 0 || sec.nombre.isEmpty() ? NombreRegistro() : sec.nombre;
            throw DialogoRegistroError(
                QStringLiteral("¡Otro puesto ha eliminado %1 mientras lo editaba!%2").arg(que, kSinCambios), {}, s);
        }
        if (actual.columnaCambiada.isEmpty())
            continue;
        const QString& columna = actual.columnaCambiada;
        const int campo = m_definicion->IndiceCampo(columna, s);
        const QString que = campo >= 0 ? NombreCampo(campo) : (sec.nombre.isEmpty() ? NombreRegistro() : sec.nombre);
        throw DialogoRegistroError(
            QStringLiteral("¡Otro puesto ha cambiado %1 mientras lo editaba!%2").arg(que, kSinCambios),
            campo >= 0 ? columna : QString(), s);
    }
}

// Only references new or changed in this edit are checked against their table; an unchanged key is
// left as it is.
void DialogoRegistroDatos::ComprobarReferencias(db::Connection& con) const
{
    for (int i = 0; i < m_definicion->campos.size(); ++i) {
        const CampoRegistro& c = m_definicion->campos[i];
        if (c.tipo != TipoCampo::Referencia)
            continue;
        const qint64 clave = Referencia(i);
        const FilaSeccion& fila = FilaDe(c.seccion);
        const bool cambiada = !fila.existia || !(fila.originales.value(c.columna) == Valor(c.columna, c.seccion));
        if (clave == 0 || !cambiada)
            continue;
        if (RegistroStore(con).Contar(c.referencia.tabla, c.referencia.clave, clave) == 0)
            throw DialogoRegistroError(
                QStringLiteral("¡Lo elegido en %1 ya no existe: otro puesto lo ha eliminado! Elija otro.")
                    .arg(NombreCampo(i)),
                c.columna, c.seccion);
    }
}

// Recursive over the sections: referred children first, since this row stores their keys; then
// this row; then its one-to-one children, which take its key.
void DialogoRegistroDatos::EscribirSeccion(db::Connection& con, int seccion)
{
    const QList<SeccionRegistro>& secciones = m_definicion->secciones;
    const SeccionRegistro& sec = secciones[seccion];
    // Rows this one refers to come first: it stores their keys.
    for (int s = seccion + 1; s < secciones.size(); ++s) {
        const SeccionRegistro& hija = secciones[s];
        if (hija.padre != seccion || hija.vinculo != VinculoSeccion::Referida)
            continue;
        FilaSeccion& referida = FilaDe(s);
        // A changed shared row used by other records and not chosen for all of them is marked as
        // not existing, so it is inserted as a new row; the parent then points at this copy and
        // the original stays untouched.
        if (hija.compartida && referida.existia && m_otrosUsos.value(s) > 0 && !m_compartidasParaTodos.contains(s)
            && Distinto(referida.valores, referida.originales))
            referida.existia = false; // this record gets its own copy
        EscribirSeccion(con, s);
        // The child's key, new or kept, goes into the parent's column before the parent row is
        // written.
        EstablecerValor(hija.columnaEnPadre, referida.clave, seccion);
    }

    FilaSeccion& fila = FilaDe(seccion);
    auto [columnas, valores] = ValoresAEscribir(seccion);
    RegistroStore store(con);
    if (fila.existia) {
        try {
            // An unchanged stored row is not written at all.
            if (Distinto(fila.valores, fila.originales))
                store.Actualizar(sec.tabla, sec.clave, fila.clave, columnas, valores, m_reemisionAceptada);
        } catch (const CambioRechazado& cambio) {
            // The store's refusal becomes a dialog error for this section.
            throw Rechazo(cambio, seccion);
        }
    } else {
        // A new one-to-one row takes its parent's key, which ValoresAEscribir leaves out, so it is
        // put first.
        if (sec.vinculo == VinculoSeccion::UnoAUno) {
            fila.clave = FilaDe(sec.padre).clave;
            columnas.prepend(sec.clave);
            valores.prepend(fila.clave);
        }
        // Insertar returns the new key; a one-to-one row already has its own.
        const qint64 nueva = store.Insertar(sec.tabla, columnas, valores);
        if (sec.vinculo != VinculoSeccion::UnoAUno)
            fila.clave = nueva;
        fila.existia = true;
    }

    for (int s = seccion + 1; s < secciones.size(); ++s) {
        if (secciones[s].padre == seccion && secciones[s].vinculo == VinculoSeccion::UnoAUno)
            EscribirSeccion(con, s);
    }
}

// Every column but the key (compared ignoring case), in the map's order, as two parallel lists.
QPair<QStringList, QList<db::Value>> DialogoRegistroDatos::ValoresAEscribir(int seccion) const
{
    const QString& clave = m_definicion->secciones[seccion].clave;
    const FilaSeccion& fila = FilaDe(seccion);
    QStringList columnas;
    QList<db::Value> valores;
    for (auto it = fila.valores.cbegin(); it != fila.valores.cend(); ++it) {
        if (it.key().compare(clave, Qt::CaseInsensitive) == 0)
            continue;
        columnas << it.key();
        valores << it.value();
    }
    return {columnas, valores};
}

// The focus goes to the field refused, or to its section.
DialogoRegistroError DialogoRegistroDatos::Rechazo(const CambioRechazado& cambio, int seccion) const
{
    // A column that is no field of the section leaves only the section to point at.
    const bool campo = m_definicion->IndiceCampo(cambio.Columna(), seccion) >= 0;
    return DialogoRegistroError(cambio.Texto(), campo ? cambio.Columna() : QString(), seccion);
}

// Asks the store, before anything is written, whether a changed row would be refused, and does the
// same for each stored dependent record that was changed; their refusals are pointed at their
// list.
void DialogoRegistroDatos::ComprobarCambios(db::Connection& con) const
{
    const RegistroStore store(con);
    for (int s = 0; s < m_definicion->secciones.size(); ++s) {
        const FilaSeccion& fila = FilaDe(s);
        if (!fila.existia || !Distinto(fila.valores, fila.originales))
            continue;
        const auto [columnas, valores] = ValoresAEscribir(s);
        if (const std::optional<CambioRechazado> rechazo =
                store.PorQueNoActualizar(m_definicion->secciones[s].tabla, fila.clave, columnas, valores))
            throw Rechazo(*rechazo, s);
    }
    for (int d = 0; d < m_definicion->detalles.size(); ++d) {
        for (const DialogoRegistroDatos& fila : m_detalles[std::size_t(d)].filas) {
            if (fila.EsNuevo() || !fila.m_modificado)
                continue;
            try {
                fila.ComprobarCambios(con);
            } catch (const DialogoRegistroError& e) {
                throw DialogoRegistroError(e.texto(), {}, -1, d);
            }
        }
    }
}

// For each changed stored section, the certificates that the new data would require to be issued
// again.
QList<CertificadoEmitido::Reemision> DialogoRegistroDatos::Reemisiones(db::Connection& con) const
{
    const RegistroStore store(con);
    QList<CertificadoEmitido::Reemision> reemisiones;
    for (int s = 0; s < m_definicion->secciones.size(); ++s) {
        const FilaSeccion& fila = FilaDe(s);
        if (!fila.existia || !Distinto(fila.valores, fila.originales))
            continue;
        const auto [columnas, valores] = ValoresAEscribir(s);
        // Certificates never handed out just print with the new data.
        const auto reemision = store.PorReemitir(m_definicion->secciones[s].tabla, fila.clave, columnas, valores);
        if (reemision && !reemision->numeros.isEmpty())
            reemisiones << *reemision;
    }
    return reemisiones;
}

// Removed rows are deleted first, then the new and changed rows are written with the owner's key
// in their parent column; the owner is already written, so Id() has its key.
void DialogoRegistroDatos::EscribirDetalles(db::Connection& con)
{
    for (int d = 0; d < m_definicion->detalles.size(); ++d) {
        ListaDetalle& lista = m_detalles[std::size_t(d)];
        try {
            for (DialogoRegistroDatos& eliminada : lista.eliminadas)
                eliminada.EliminarEnTransaccion(con);
            for (DialogoRegistroDatos& fila : lista.filas) {
                if (!fila.EsNuevo() && !fila.m_modificado)
                    continue;
                fila.EstablecerValor(m_definicion->detalles[d].columnaPadre, Id());
                fila.EscribirEnTransaccion(con);
            }
        } catch (const DialogoRegistroError& e) {
            // The dependent record's fields are in its own dialog: the
            // message points at the list.
            throw DialogoRegistroError(e.texto(), {}, -1, d);
        }
    }
}

// Unlike Escribir, works on this object directly.
void DialogoRegistroDatos::Eliminar(db::Connection& con)
{
    RegistroStore(con).EnTransaccion([this, &con] { EliminarEnTransaccion(con); });
}

QString DialogoRegistroDatos::PorQueNoEliminar(db::Connection& con) const
{
    // Without the hook there is never a reason, so deleting is allowed.
    return m_definicion->ganchos.porQueNoEliminar ? m_definicion->ganchos.porQueNoEliminar(con, *this) : QString();
}

// Order: conflicts checked, the rule may refuse, the hook runs, then the dependent records (those
// removed in the dialog and those still listed), and the record's own rows last.
void DialogoRegistroDatos::EliminarEnTransaccion(db::Connection& con)
{
    ComprobarSinCambios(con);
    if (const QString motivo = PorQueNoEliminar(con); !motivo.isEmpty())
        throw DialogoRegistroError(motivo);
    if (m_definicion->ganchos.antesDeEliminar)
        m_definicion->ganchos.antesDeEliminar(con, *this);
    for (ListaDetalle& lista : m_detalles) {
        for (DialogoRegistroDatos& fila : lista.eliminadas)
            fila.EliminarEnTransaccion(con);
        for (DialogoRegistroDatos& fila : lista.filas) {
            if (!fila.EsNuevo())
                fila.EliminarEnTransaccion(con);
        }
    }
    EliminarSeccion(con, 0);
}

// One-to-one children first, as their rows share this row's key; then this row; then each referred
// row, only when nothing else points at it: the uses counted are this table's rows still holding
// its key in the column (this row is already gone) plus the section's other references. A row
// shared with one other record counts 1 and stays.
void DialogoRegistroDatos::EliminarSeccion(db::Connection& con, int seccion)
{
    const QList<SeccionRegistro>& secciones = m_definicion->secciones;
    const SeccionRegistro& sec = secciones[seccion];
    for (int s = seccion + 1; s < secciones.size(); ++s) {
        if (secciones[s].padre == seccion && secciones[s].vinculo == VinculoSeccion::UnoAUno && FilaDe(s).existia)
            EliminarSeccion(con, s);
    }
    RegistroStore store(con);
    store.Eliminar(sec.tabla, sec.clave, FilaDe(seccion).clave);
    for (int s = seccion + 1; s < secciones.size(); ++s) {
        const SeccionRegistro& hija = secciones[s];
        if (hija.padre != seccion || hija.vinculo != VinculoSeccion::Referida || !FilaDe(s).existia)
            continue;
        const qint64 clave = FilaDe(s).clave;
        qint64 usos = store.Contar(sec.tabla, hija.columnaEnPadre, clave);
        for (const auto& [tabla, columna] : hija.otrasReferencias)
            usos += store.Contar(tabla, columna, clave);
        if (usos == 0)
            EliminarSeccion(con, s);
    }
}

} // namespace widgets
