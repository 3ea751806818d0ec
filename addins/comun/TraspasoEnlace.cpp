/*
 * Moves the institutions' accounting link from one accounting company to another. Traspasar picks
 * the linked institutions from the parish store, confirms with the user when asked to, and hands
 * the links over through InstitucionStore::PasarEnlaces. Each sub-account is looked up by
 * EquivalenciasSubcuenta for the receiving company, and the codes it could not find are reported
 * afterwards. Messages go through the record dialog executor, and company names are read from the
 * accounting connection.
 */
#include "comun/TraspasoEnlace.h"

#include "comun/EmpresasContabilidad.h"
#include "platform/db/Value.h"
#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/EquivalenciasSubcuenta.h"
#include "stores/InstitucionStore.h"

#include <QList>
#include <QStringList>

namespace traspaso_enlace {

namespace {

int Mensaje(const QString& texto, int botones)
{
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, botones);
}

// Falls back to the numeric id when the company cannot be read, so a message always names the
// company somehow.
QString NombreEmpresa(db::Connection& conContabilidad, qint32 id)
{
    using addins::EmpresasContabilidad;
    EmpresasContabilidad::Empresa empresa;
    return EmpresasContabilidad::Leer(conContabilidad, id, empresa) ? EmpresasContabilidad::Nombre(empresa)
                                                                    : QString::number(id);
}

} // namespace

void AvisarSubcuentasQueFaltan(db::Connection& conContabilidad, qint32 destino, const QStringList& codigos)
{
    Mensaje(QStringLiteral("La empresa %1 no tiene las subcuentas %2: esos enlaces han quedado vacíos y hay que "
                           "completarlos a mano.")
                .arg(NombreEmpresa(conContabilidad, destino), codigos.join(QStringLiteral(", "))),
            ui::vbOKOnly + ui::vbExclamation);
}

int Traspasar(db::Connection& conLocal, db::Connection& conContabilidad, qint32 origen, qint32 destino,
              bool preguntar)
{
    InstitucionStore enlaces(conLocal);
    // With `origen` 0 the `true` call picks the institutions linked to any company other than
    // `destino`; otherwise only those linked to `origen` are picked.
    const QList<qint64> instituciones =
        origen == 0 ? enlaces.EnlazadasConEmpresa(destino, true) : enlaces.EnlazadasConEmpresa(origen, false);
    // A `destino` of 0 is treated like having nothing to move: 0 is returned, and the message is
    // shown only when the user asked from the menu.
    if (instituciones.isEmpty() || destino == 0) {
        if (preguntar)
            Mensaje(QStringLiteral("¡Ninguna institución tiene el enlace con contabilidad en otra empresa!"),
                    ui::vbOKOnly + ui::vbInformation);
        return 0;
    }
    // The default button is the second one, so pressing Enter declines; any answer but Yes returns
    // 0 without touching a link.
    if (preguntar
        && Mensaje(QStringLiteral("Se dispone a pasar el enlace con contabilidad de %1 institución(es) a la empresa "
                                  "%2.\r\n¿Desea continuar?")
                       .arg(instituciones.size())
                       .arg(NombreEmpresa(conContabilidad, destino)),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
               != ui::vbYes)
        return 0;

    EquivalenciasSubcuenta equivalencias(conContabilidad, destino);
    enlaces.PasarEnlaces(instituciones, destino, [&](const db::Value& id) { return equivalencias.De(id); });

    // The missing-codes warning is shown even in silent mode, because those links were left empty
    // and need work by hand; success is told only when the user asked.
    if (!equivalencias.Faltan().isEmpty())
        AvisarSubcuentasQueFaltan(conContabilidad, destino, equivalencias.Faltan());
    else if (preguntar)
        Mensaje(QStringLiteral("El enlace con contabilidad ha pasado a la empresa %1.")
                    .arg(NombreEmpresa(conContabilidad, destino)),
                ui::vbOKOnly + ui::vbInformation);
    // Counts every selected institution, including those with a sub-account left empty.
    return int(instituciones.size());
}

} // namespace traspaso_enlace
