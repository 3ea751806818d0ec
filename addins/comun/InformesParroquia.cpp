/*
 * Fills two report work tables from the parish database. Each function reads its rows through a
 * store with the caller's filter and numbers them from 1 as `Orden` in the order read. It then
 * replaces the whole table with one `TablasInforme::Reemplazar` call. The agenda's hours go
 * through the planner's own helpers so the report shows them as the planner does. The
 * collaborators' rows carry the full name by surnames beside its separate parts.
 */
#include "comun/InformesParroquia.h"

#include "platform/widgets/fpPlanificaHoras.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"
#include "stores/TablasInforme.h"
#include "stores/TareaStore.h"

#include <QString>

namespace informes_parroquia {

void LlenarAgenda(db::Connection& conLocal, db::Connection& conInformes, const FiltroInforme& filtro)
{
    QList<QList<db::Value>> filas;
    int orden = 0;
    for (const TareaAgenda& t : TareaStore(conLocal).ParaInforme(filtro)) {
        // The hours as the planner reads and shows them: the end of the day,
        // stored "2359" by the agenda and "0000" by the older program, is
        // "2400", which the report prints "24:00" as the planner does.
        using namespace widgets::HorasPlanifica;
        // The end is worked out from the start's minutes, so the start is converted first and
        // passed to `MinutosFin`.
        const int inicio = MinutosInicio(t.HoraInicio);
        filas.append({++orden, t.Fecha, TextoHora(inicio), TextoHora(MinutosFin(t.HoraFin, inicio)), t.Nombre,
                      t.Descripcion});
    }
    // The column names must stay in the same order as the values appended above, since each row is
    // matched to them by position.
    TablasInforme(conInformes)
        .Reemplazar(QStringLiteral("Tareas_Agenda"),
                    {QStringLiteral("Orden"), QStringLiteral("Fecha"), QStringLiteral("HoraInicio"),
                     QStringLiteral("HoraFin"), QStringLiteral("Nombre"), QStringLiteral("Descripcion")},
                    filas);
}

void LlenarColaboradores(db::Connection& conLocal, db::Connection& conInformes, bool porActividad,
                         const FiltroInforme& filtro)
{
    QList<QList<db::Value>> filas;
    int orden = 0;
    for (const ColaboradorInforme& c : PadronStore(conLocal).Colaboradores(porActividad, filtro)) {
        const PersonaInforme& p = c.Persona;
        const QString completo = nombre_persona::PorApellidos({p.Nombre, p.PrimerApellido, p.SegundoApellido});
        // `completo` fills `Persona_Nombre`, while the name's three parts also go in their own
        // columns; the values must keep the order of the column list below.
        filas.append({++orden, c.Institucion, c.Actividad, c.Grupo, c.Cargo, completo, p.Nombre, p.PrimerApellido,
                      p.SegundoApellido, p.NIF, p.Domicilio, p.CP, p.Poblacion, p.Provincia, p.Telefono});
    }
    TablasInforme(conInformes)
        .Reemplazar(QStringLiteral("Informe_Colaboradores"),
                    {QStringLiteral("Orden"), QStringLiteral("Institucion_Nombre"), QStringLiteral("Actividad"),
                     QStringLiteral("Grupo"), QStringLiteral("Cargo"), QStringLiteral("Persona_Nombre"),
                     QStringLiteral("Nombre"), QStringLiteral("PrimerApellido"), QStringLiteral("SegundoApellido"),
                     QStringLiteral("NIF"), QStringLiteral("Domicilio"), QStringLiteral("CP"),
                     QStringLiteral("Poblacion"), QStringLiteral("Provincia"), QStringLiteral("Telefono")},
                    filas);
}

} // namespace informes_parroquia
