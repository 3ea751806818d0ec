#include "comun/InformesParroquia.h"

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
        // An end of "0000" is midnight at the end of the task's day: the
        // report prints it "24:00", as the agenda shows it.
        const QString fin = t.HoraFin.trimmed() == QLatin1String("0000") ? QStringLiteral("2400") : t.HoraFin;
        filas.append({++orden, t.Fecha, t.HoraInicio, fin, t.Nombre, t.Descripcion});
    }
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
