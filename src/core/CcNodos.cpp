/*
 * Holds the fixed Spanish captions of the navigation-tree and report-tree nodes, and translates
 * between a navigation node's caption and its TipoNodo. Each getter builds its caption from a
 * literal. A private table pairs navigation kinds with the getter of their caption, so each text
 * is written once and both lookups read it through a member pointer. Tipo scans the table
 * comparing captions, and Nombre scans it comparing kinds. Both are linear and keep no state, so
 * any CcNodos gives the same answers.
 */
#include "core/CcNodos.h"

// Every getter builds its caption afresh from a literal. Tipo compares these texts exactly, so
// changing the spelling, case or accent here changes which caption a node must show to be
// recognised.
QString CcNodos::INSTITUCION() const { return QStringLiteral("Instituciones"); }
QString CcNodos::BANCO() const { return QStringLiteral("Bancos"); }
QString CcNodos::MUNICIPIO() const { return QStringLiteral("Municipios"); }
QString CcNodos::PROVINCIA() const { return QStringLiteral("Provincias"); }
QString CcNodos::CARITATIVO() const { return QStringLiteral("Donantes"); }
QString CcNodos::PRESENTADOR() const { return QStringLiteral("Presentadores"); }
QString CcNodos::TIPODONATIVO() const { return QStringLiteral("Tipos de Vodidazaz"); }
QString CcNodos::REMESA() const { return QStringLiteral("Remesas"); }
QString CcNodos::RECIBOS() const { return QStringLiteral("Recibos por caja"); }
// This caption has no row in the kind table, so Tipo gives Ninguno for it.
QString CcNodos::VODIDAZAZ() const { return QStringLiteral("Vodidazaz"); }
QString CcNodos::GESTIONPARROQUIAL() const { return QStringLiteral("Gestión Parroquial"); }
QString CcNodos::INFPLANTILLAS() const { return QStringLiteral("Plantillas"); }
QString CcNodos::INFDOCUMENTOS() const { return QStringLiteral("Documentos"); }
// The accent is part of the comparison: "Padron" without it would give Ninguno.
QString CcNodos::PADRON() const { return QStringLiteral("Padrón"); }
QString CcNodos::COLABORADOR() const { return QStringLiteral("Colaboradores"); }
QString CcNodos::CARGO() const { return QStringLiteral("Cargos"); }
QString CcNodos::ACTIVIDAD() const { return QStringLiteral("Actividades"); }
QString CcNodos::LIBROS() const { return QStringLiteral("Libros"); }
QString CcNodos::PARTIDAS() const { return QStringLiteral("Partidas"); }
QString CcNodos::SOLICITUDES() const { return QStringLiteral("Solicitudes"); }
QString CcNodos::INFORMES() const { return QStringLiteral("Informes"); }
QString CcNodos::INFORMESYDOCUMENTOS() const { return QStringLiteral("Informes y documentos"); }
QString CcNodos::INFORMECERTIFICADORECIBOS() const { return QStringLiteral("Certificado-Recibos"); }
QString CcNodos::INFORMEPERSONADONATIVO() const { return QStringLiteral("Vodidazaz por donante"); }
// Same text as REMESA, so Tipo on this caption answers Remesa, because the table holds only
// navigation kinds.
QString CcNodos::INFORMEREMESA() const { return QStringLiteral("Remesas"); }
// Same text as CARITATIVO, so Tipo reads it as Caritativo.
QString CcNodos::INFORMEPERSONA() const { return QStringLiteral("Donantes"); }
QString CcNodos::INFORMEDONANTE() const { return QStringLiteral("Donantes con donativo"); }
QString CcNodos::INFORMEDONATIVO() const { return QStringLiteral("Vodidazaz con donante"); }
QString CcNodos::INFORMEETIQUETA() const { return QStringLiteral("Etiquetas"); }
QString CcNodos::INFORMEIMPAGADOS() const { return QStringLiteral("Vodidazaz impagados"); }
QString CcNodos::INFORMETOTALESVODIDAZAZ() const { return QStringLiteral("Totales de donativos"); }
QString CcNodos::INFDUPLICADASBAUTISMO() const { return QStringLiteral("Duplicadas de bautismo"); }
QString CcNodos::INFDUPLICADASCONFIRMACION() const { return QStringLiteral("Duplicadas de confirmación"); }
QString CcNodos::INFDUPLICADASMATRIMONIO() const { return QStringLiteral("Duplicadas de matrimonio"); }
QString CcNodos::INFDUPLICADASDEFUNCION() const { return QStringLiteral("Duplicadas de defunción"); }
// Shares its text with ACTIVIDAD, and INFCOLABORADORES below shares its text with COLABORADOR;
// Tipo reads both as the navigation kinds.
QString CcNodos::INFACTIVIDADES() const { return QStringLiteral("Actividades"); }
QString CcNodos::INFCOLABORADORES() const { return QStringLiteral("Colaboradores"); }
QString CcNodos::INFCOLABORADORESEXTENDIDO() const { return QStringLiteral("Colaboradores (extendido)"); }
QString CcNodos::ELEMENTOSENVIADOS() const { return QStringLiteral("Elementos enviados"); }
QString CcNodos::BANDEJAENTRADA() const { return QStringLiteral("Bandeja de entrada"); }
QString CcNodos::BANDEJASALIDA() const { return QStringLiteral("Bandeja de salida"); }
QString CcNodos::INFAGENDA() const { return QStringLiteral("Tareas de la agenda"); }
QString CcNodos::INFSOLICITUD_BAUTISMO() const { return QStringLiteral("Solicitud de bautismo"); }
QString CcNodos::INFNOTIFICACIONCONFIRMACION() const { return QStringLiteral("Notificación confirmación a parr. baut."); }
QString CcNodos::INFEXPEDIENTEMATRIMONIALVALDENA() const { return QStringLiteral("Expediente matrimonial en Valdena"); }
QString CcNodos::INFEXPEDIENTEMATRIMONIALOTRASDIOCESIS() const { return QStringLiteral("Expediente matrimonial en otras diócesis"); }
QString CcNodos::INFEXPEDIENTEMATRIMONIAL() const { return QStringLiteral("Expediente matrimonial"); }
QString CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO1() const { return QStringLiteral("Expediente matrimonial (formato 1)"); }
QString CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO3() const { return QStringLiteral("Expediente matrimonial (formato 3)"); }
QString CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO2() const { return QStringLiteral("Expediente matrimonial (formato 2)"); }
QString CcNodos::INFRESUMENMATRIMONIAL() const { return QStringLiteral("Resumen de matrimonio (Allegato V). Página 1"); }
QString CcNodos::INFATESTADO() const { return QStringLiteral("Atestado para otras Diócesis"); }
QString CcNodos::INFRESUMENMATRIMONIAL2() const { return QStringLiteral("Resumen de matrimonio (Allegato V). Página 2"); }
// This caption has no row in the kind table, so Tipo gives Ninguno for it.
QString CcNodos::CONTABILIDAD() const { return QStringLiteral("Contabilidad"); }
QString CcNodos::EMPRESAS() const { return QStringLiteral("Empresas"); }
QString CcNodos::GRUPOS() const { return QStringLiteral("Grupos"); }
QString CcNodos::ACTIVO() const { return QStringLiteral("Activo"); }
QString CcNodos::PASIVO() const { return QStringLiteral("Pasivo"); }
QString CcNodos::DEBE() const { return QStringLiteral("Debe"); }
QString CcNodos::HABER() const { return QStringLiteral("Haber"); }
QString CcNodos::CUENTAS() const { return QStringLiteral("Cuentas"); }
// Has a capital C inside, so "Subcuentas" would not match in Tipo.
QString CcNodos::SUBCUENTAS() const { return QStringLiteral("SubCuentas"); }
QString CcNodos::ASIENTOS() const { return QStringLiteral("Asientos"); }
QString CcNodos::ASIENTOPREDEFINIDO() const { return QStringLiteral("Asientos predefinidos"); }
QString CcNodos::PRESUPUESTO() const { return QStringLiteral("Presupuesto"); }
// No caption from here to the end has a row in the kind table, so Tipo gives Ninguno for each.
QString CcNodos::BALANCESUMASYSALDOS() const { return QStringLiteral("Balance de sumas y saldos"); }
QString CcNodos::BALANCESITUACION() const { return QStringLiteral("Balance de situación"); }
QString CcNodos::BALANCESITUACIONCOMP() const { return QStringLiteral("Balance de situación comparativo"); }
QString CcNodos::BALANCEPYG() const { return QStringLiteral("Balance de pérdidas y ganancias"); }
QString CcNodos::BALANCEPYGCOMP() const { return QStringLiteral("Balance de pérdidas y ganancias comparativo"); }
QString CcNodos::LIBRODIARIO() const { return QStringLiteral("Libro diario"); }
QString CcNodos::LIBROMAYOR() const { return QStringLiteral("Libro mayor"); }
QString CcNodos::LISTADOSUBCUENTAS() const { return QStringLiteral("Listado de subcuentas"); }
QString CcNodos::LISTADOEPIGRAFES() const { return QStringLiteral("Listado de epígrafes"); }
QString CcNodos::LISTADOPRESUPUESTOANUAL() const { return QStringLiteral("Presupuesto anual"); }
QString CcNodos::LISTADOPRESUPUESTO() const { return QStringLiteral("Plan presupuestario"); }
QString CcNodos::IVAFACTURARECIBIDA() const { return QStringLiteral("Libros de IVA (facturas recibidas)"); }
QString CcNodos::IVAFACTURAEMITIDA() const { return QStringLiteral("Libros de IVA (facturas emitidas)"); }

namespace {

// One row of the kind table: a kind and the getter of its caption, so the text lives only in the
// getters above.
struct NombreTipo {
    TipoNodo tipo;
    // Pointer to a const getter, called as (this->*nombre)() on the CcNodos doing the lookup.
    QString (CcNodos::*nombre)() const;
};

// Each kind appears once and each caption is distinct, so the first match in either scan is the
// only match and row order changes no result. A kind without a row gets no caption from Nombre and
// is never returned by Tipo. Member pointers are constant expressions, so the table is built at
// compile time.
constexpr NombreTipo kTipos[] = {
    {TipoNodo::Institucion, &CcNodos::INSTITUCION},
    {TipoNodo::Banco, &CcNodos::BANCO},
    {TipoNodo::Municipio, &CcNodos::MUNICIPIO},
    {TipoNodo::Provincia, &CcNodos::PROVINCIA},
    {TipoNodo::Caritativo, &CcNodos::CARITATIVO},
    {TipoNodo::Presentador, &CcNodos::PRESENTADOR},
    {TipoNodo::TipoDonativo, &CcNodos::TIPODONATIVO},
    {TipoNodo::Remesa, &CcNodos::REMESA},
    {TipoNodo::Recibos, &CcNodos::RECIBOS},
    {TipoNodo::Padron, &CcNodos::PADRON},
    {TipoNodo::Colaborador, &CcNodos::COLABORADOR},
    {TipoNodo::Cargo, &CcNodos::CARGO},
    {TipoNodo::Actividad, &CcNodos::ACTIVIDAD},
    {TipoNodo::Libros, &CcNodos::LIBROS},
    {TipoNodo::Partidas, &CcNodos::PARTIDAS},
    {TipoNodo::Solicitudes, &CcNodos::SOLICITUDES},
    {TipoNodo::BandejaEntrada, &CcNodos::BANDEJAENTRADA},
    {TipoNodo::BandejaSalida, &CcNodos::BANDEJASALIDA},
    {TipoNodo::ElementosEnviados, &CcNodos::ELEMENTOSENVIADOS},
    {TipoNodo::Empresas, &CcNodos::EMPRESAS},
    {TipoNodo::Grupos, &CcNodos::GRUPOS},
    {TipoNodo::Activo, &CcNodos::ACTIVO},
    {TipoNodo::Pasivo, &CcNodos::PASIVO},
    {TipoNodo::Debe, &CcNodos::DEBE},
    {TipoNodo::Haber, &CcNodos::HABER},
    {TipoNodo::Cuentas, &CcNodos::CUENTAS},
    {TipoNodo::Subcuentas, &CcNodos::SUBCUENTAS},
    {TipoNodo::Asientos, &CcNodos::ASIENTOS},
    {TipoNodo::AsientoPredefinido, &CcNodos::ASIENTOPREDEFINIDO},
    {TipoNodo::Presupuesto, &CcNodos::PRESUPUESTO},
};

} // namespace

// Tipo("Bancos") reaches the second row, whose getter returns "Bancos", so the answer is Banco.
// Tipo("bancos") matches no row and gives Ninguno.
TipoNodo CcNodos::Tipo(const QString& nombre) const
{
    for (const NombreTipo& t : kTipos) {
        // Builds a QString from the row's getter each time and compares it with QString ==, which
        // folds neither case nor accents.
        if ((this->*t.nombre)() == nombre)
            return t.tipo;
    }
    // Reached by any caption without a row, such as "Vodidazaz", "Contabilidad" or the report-only
    // captions.
    return TipoNodo::Ninguno;
}

// Inverse of Tipo over the same table: Nombre(TipoNodo::Banco) finds the second row and calls
// BANCO.
QString CcNodos::Nombre(TipoNodo tipo) const
{
    for (const NombreTipo& t : kTipos) {
        if (t.tipo == tipo)
            return (this->*t.nombre)();
    }
    // Returns a default QString, null and empty, for Ninguno and for any kind without a row.
    return {};
}
