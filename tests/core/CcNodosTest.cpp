/*
 * Checks the captions CcNodos gives for each navigation node. A table pairs each caption member
 * with its spelled name and the exact text it must return. The first test calls every member
 * through its pointer. The second finds which captions more than one member shares. The third
 * checks that Nombre and Tipo turn a TipoNodo into its caption and back, and that they accept only
 * the exact text.
 */
#include "core/CcNodos.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// One row of the table: a pointer to a const, argument-free CcNodos member returning QString; the
// member's name, used only to label a failing row; and the expected caption as UTF-8 bytes, read
// with fromUtf8 so accented captions such as "Gestión" compare correctly.
struct Caption {
    QString (CcNodos::*member)() const;
    const char* name;
    const char* caption;
};

// Row order does not matter to the first test. In the second test, though, a row whose caption
// already appears counts as a repeat, so a new row with an existing caption also needs the
// expected set in OnlyTheFourCrossTreeCaptionsRepeat extended, and the count in the first test
// raised.
const Caption kCaptions[] = {
    {&CcNodos::INSTITUCION, "INSTITUCION", "Instituciones"},
    {&CcNodos::BANCO, "BANCO", "Bancos"},
    {&CcNodos::MUNICIPIO, "MUNICIPIO", "Municipios"},
    {&CcNodos::PROVINCIA, "PROVINCIA", "Provincias"},
    {&CcNodos::CARITATIVO, "CARITATIVO", "Donantes"},
    {&CcNodos::PRESENTADOR, "PRESENTADOR", "Presentadores"},
    {&CcNodos::TIPODONATIVO, "TIPODONATIVO", "Tipos de Vodidazaz"},
    {&CcNodos::REMESA, "REMESA", "Remesas"},
    {&CcNodos::RECIBOS, "RECIBOS", "Recibos por caja"},
    {&CcNodos::VODIDAZAZ, "VODIDAZAZ", "Vodidazaz"},
    {&CcNodos::GESTIONPARROQUIAL, "GESTIONPARROQUIAL", "Gestión Parroquial"},
    {&CcNodos::INFPLANTILLAS, "INFPLANTILLAS", "Plantillas"},
    {&CcNodos::INFDOCUMENTOS, "INFDOCUMENTOS", "Documentos"},
    {&CcNodos::PADRON, "PADRON", "Padrón"},
    {&CcNodos::COLABORADOR, "COLABORADOR", "Colaboradores"},
    {&CcNodos::CARGO, "CARGO", "Cargos"},
    {&CcNodos::ACTIVIDAD, "ACTIVIDAD", "Actividades"},
    {&CcNodos::LIBROS, "LIBROS", "Libros"},
    {&CcNodos::PARTIDAS, "PARTIDAS", "Partidas"},
    {&CcNodos::SOLICITUDES, "SOLICITUDES", "Solicitudes"},
    {&CcNodos::INFORMES, "INFORMES", "Informes"},
    {&CcNodos::INFORMESYDOCUMENTOS, "INFORMESYDOCUMENTOS", "Informes y documentos"},
    {&CcNodos::INFORMECERTIFICADORECIBOS, "INFORMECERTIFICADORECIBOS", "Certificado-Recibos"},
    {&CcNodos::INFORMEPERSONADONATIVO, "INFORMEPERSONADONATIVO", "Vodidazaz por donante"},
    {&CcNodos::INFORMEREMESA, "INFORMEREMESA", "Remesas"},
    {&CcNodos::INFORMEPERSONA, "INFORMEPERSONA", "Donantes"},
    {&CcNodos::INFORMEDONANTE, "INFORMEDONANTE", "Donantes con donativo"},
    {&CcNodos::INFORMEDONATIVO, "INFORMEDONATIVO", "Vodidazaz con donante"},
    {&CcNodos::INFORMEETIQUETA, "INFORMEETIQUETA", "Etiquetas"},
    {&CcNodos::INFORMEIMPAGADOS, "INFORMEIMPAGADOS", "Vodidazaz impagados"},
    {&CcNodos::INFORMETOTALESVODIDAZAZ, "INFORMETOTALESVODIDAZAZ", "Totales de donativos"},
    {&CcNodos::INFDUPLICADASBAUTISMO, "INFDUPLICADASBAUTISMO", "Duplicadas de bautismo"},
    {&CcNodos::INFDUPLICADASCONFIRMACION, "INFDUPLICADASCONFIRMACION", "Duplicadas de confirmación"},
    {&CcNodos::INFDUPLICADASMATRIMONIO, "INFDUPLICADASMATRIMONIO", "Duplicadas de matrimonio"},
    {&CcNodos::INFDUPLICADASDEFUNCION, "INFDUPLICADASDEFUNCION", "Duplicadas de defunción"},
    {&CcNodos::INFACTIVIDADES, "INFACTIVIDADES", "Actividades"},
    {&CcNodos::INFCOLABORADORES, "INFCOLABORADORES", "Colaboradores"},
    {&CcNodos::INFCOLABORADORESEXTENDIDO, "INFCOLABORADORESEXTENDIDO", "Colaboradores (extendido)"},
    {&CcNodos::ELEMENTOSENVIADOS, "ELEMENTOSENVIADOS", "Elementos enviados"},
    {&CcNodos::BANDEJAENTRADA, "BANDEJAENTRADA", "Bandeja de entrada"},
    {&CcNodos::BANDEJASALIDA, "BANDEJASALIDA", "Bandeja de salida"},
    {&CcNodos::INFAGENDA, "INFAGENDA", "Tareas de la agenda"},
    {&CcNodos::INFSOLICITUD_BAUTISMO, "INFSOLICITUD_BAUTISMO", "Solicitud de bautismo"},
    {&CcNodos::INFNOTIFICACIONCONFIRMACION, "INFNOTIFICACIONCONFIRMACION", "Notificación confirmación a parr. baut."},
    {&CcNodos::INFEXPEDIENTEMATRIMONIALVALDENA, "INFEXPEDIENTEMATRIMONIALVALDENA", "Expediente matrimonial en Valdena"},
    {&CcNodos::INFEXPEDIENTEMATRIMONIALOTRASDIOCESIS, "INFEXPEDIENTEMATRIMONIALOTRASDIOCESIS", "Expediente matrimonial en otras diócesis"},
    {&CcNodos::INFEXPEDIENTEMATRIMONIAL, "INFEXPEDIENTEMATRIMONIAL", "Expediente matrimonial"},
    {&CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO1, "INFEXPEDIENTEMATRIMONIALFORMATO1", "Expediente matrimonial (formato 1)"},
    {&CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO3, "INFEXPEDIENTEMATRIMONIALFORMATO3", "Expediente matrimonial (formato 3)"},
    {&CcNodos::INFEXPEDIENTEMATRIMONIALFORMATO2, "INFEXPEDIENTEMATRIMONIALFORMATO2", "Expediente matrimonial (formato 2)"},
    {&CcNodos::INFRESUMENMATRIMONIAL, "INFRESUMENMATRIMONIAL", "Resumen de matrimonio (Allegato V). Página 1"},
    {&CcNodos::INFATESTADO, "INFATESTADO", "Atestado para otras Diócesis"},
    {&CcNodos::INFRESUMENMATRIMONIAL2, "INFRESUMENMATRIMONIAL2", "Resumen de matrimonio (Allegato V). Página 2"},
    {&CcNodos::CONTABILIDAD, "CONTABILIDAD", "Contabilidad"},
    {&CcNodos::EMPRESAS, "EMPRESAS", "Empresas"},
    {&CcNodos::GRUPOS, "GRUPOS", "Grupos"},
    {&CcNodos::ACTIVO, "ACTIVO", "Activo"},
    {&CcNodos::PASIVO, "PASIVO", "Pasivo"},
    {&CcNodos::DEBE, "DEBE", "Debe"},
    {&CcNodos::HABER, "HABER", "Haber"},
    {&CcNodos::CUENTAS, "CUENTAS", "Cuentas"},
    {&CcNodos::SUBCUENTAS, "SUBCUENTAS", "SubCuentas"},
    {&CcNodos::ASIENTOS, "ASIENTOS", "Asientos"},
    {&CcNodos::ASIENTOPREDEFINIDO, "ASIENTOPREDEFINIDO", "Asientos predefinidos"},
    {&CcNodos::PRESUPUESTO, "PRESUPUESTO", "Presupuesto"},
    {&CcNodos::BALANCESUMASYSALDOS, "BALANCESUMASYSALDOS", "Balance de sumas y saldos"},
    {&CcNodos::BALANCESITUACION, "BALANCESITUACION", "Balance de situación"},
    {&CcNodos::BALANCESITUACIONCOMP, "BALANCESITUACIONCOMP", "Balance de situación comparativo"},
    {&CcNodos::BALANCEPYG, "BALANCEPYG", "Balance de pérdidas y ganancias"},
    {&CcNodos::BALANCEPYGCOMP, "BALANCEPYGCOMP", "Balance de pérdidas y ganancias comparativo"},
    {&CcNodos::LIBRODIARIO, "LIBRODIARIO", "Libro diario"},
    {&CcNodos::LIBROMAYOR, "LIBROMAYOR", "Libro mayor"},
    {&CcNodos::LISTADOSUBCUENTAS, "LISTADOSUBCUENTAS", "Listado de subcuentas"},
    {&CcNodos::LISTADOEPIGRAFES, "LISTADOEPIGRAFES", "Listado de epígrafes"},
    {&CcNodos::LISTADOPRESUPUESTOANUAL, "LISTADOPRESUPUESTOANUAL", "Presupuesto anual"},
    {&CcNodos::LISTADOPRESUPUESTO, "LISTADOPRESUPUESTO", "Plan presupuestario"},
    {&CcNodos::IVAFACTURARECIBIDA, "IVAFACTURARECIBIDA", "Libros de IVA (facturas recibidas)"},
    {&CcNodos::IVAFACTURAEMITIDA, "IVAFACTURAEMITIDA", "Libros de IVA (facturas emitidas)"},
};

TEST(CcNodosTest, EveryMemberReturnsItsExactCaption)
{
    // A const object is enough because every member pointer in the table is to a const member.
    const CcNodos nodos;
    for (const Caption& c : kCaptions)
        EXPECT_EQ((nodos.*c.member)(), QString::fromUtf8(c.caption)) << c.name;
    // Pins the table at 78 rows, so a row added or dropped without updating this count fails here.
    EXPECT_EQ(std::size(kCaptions), 78u);
}

// The four shared captions come in pairs of rows: CARITATIVO and INFORMEPERSONA give "Donantes",
// REMESA and INFORMEREMESA give "Remesas", ACTIVIDAD and INFACTIVIDADES give "Actividades", and
// COLABORADOR and INFCOLABORADORES give "Colaboradores".
TEST(CcNodosTest, OnlyTheFourCrossTreeCaptionsRepeat)
{
    const CcNodos nodos;
    QSet<QString> seen;
    QSet<QString> repeated;
    for (const Caption& c : kCaptions) {
        // The caption is taken from the object, not from the table, so the test measures what the
        // members really return.
        const QString caption = (nodos.*c.member)();
        // A caption enters repeated on its second occurrence; a third occurrence adds nothing,
        // since a QSet keeps no duplicates.
        if (seen.contains(caption))
            repeated.insert(caption);
        seen.insert(caption);
    }
    // Set equality fails both on a shared caption that is missing and on one that is unexpected.
    EXPECT_EQ(repeated, (QSet<QString>{"Donantes", "Remesas", "Actividades", "Colaboradores"}));
}

// A navigation node's kind comes from its caption exactly, and gives that
// caption back for display; any other text is no kind.
TEST(CcNodosTest, TheKindOfANodeIsFoundByItsExactCaption)
{
    const CcNodos nodos;
    // Every integer from int(Institucion) through int(Presupuesto) is cast to TipoNodo, so each of
    // these values must have a non-empty caption that Tipo maps back to the same value.
    for (int i = int(TipoNodo::Institucion); i <= int(TipoNodo::Presupuesto); ++i) {
        const auto tipo = TipoNodo(i);
        const QString caption = nodos.Nombre(tipo);
        EXPECT_FALSE(caption.isEmpty()) << i;
        EXPECT_EQ(nodos.Tipo(caption), tipo) << caption.toStdString();
    }
    // The accent in "Padrón" and the inner capital in "SubCuentas" are part of the key; the
    // rejected list below shows the same words without them.
    EXPECT_EQ(nodos.Tipo(QStringLiteral("Padrón")), TipoNodo::Padron);
    EXPECT_EQ(nodos.Tipo(QStringLiteral("SubCuentas")), TipoNodo::Subcuentas);
    // The rejected texts are: a missing accent, lower case, a caption in upper case, a trailing
    // space, the empty string, and "Contabilidad" and "Informes", which CcNodos returns as
    // captions yet map to no kind.
    for (const char* otro : {"Padron", "padrón", "BANCOS", "Donantes ", "", "Contabilidad", "Informes"})
        EXPECT_EQ(nodos.Tipo(QString::fromUtf8(otro)), TipoNodo::Ninguno) << otro;
    // Ninguno goes the other way too: its caption is empty.
    EXPECT_EQ(nodos.Nombre(TipoNodo::Ninguno), QString());
}

} // namespace
