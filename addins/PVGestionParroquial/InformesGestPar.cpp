/*
 * Prepares the parish list reports in the reports connection. Each selection asks the user for
 * filters through seleccion_informes. A cancel empties the report's work table; otherwise the
 * filters are built, the table is filled, and the user is warned when it has no rows. The
 * duplicate book reads its sacrament from the report's name, empties that sacrament's work tables
 * and checks that books exist. It then asks for one book, fills the whole book, and returns a sort
 * formula only when rows were written.
 */
#include "PVGestionParroquial/InformesGestPar.h"

#include "PVGestionParroquial/DocumentosParroquia.h"
#include "comun/InformesParroquia.h"
#include "comun/SeleccionInformes.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/LibroStore.h"
#include "stores/TablasInforme.h"

#include <QStringList>

namespace informes_gestpar {

namespace si = seleccion_informes;

namespace {

// True when the work table has at least one row.
bool HayFilas(db::Connection& conInformes, const QString& tabla)
{
    return !TablasInforme(conInformes).Vacia(tabla);
}

// Each named table is emptied through one TablasInforme.
void Vaciar(db::Connection& conInformes, const QStringList& tablas)
{
    TablasInforme trabajo(conInformes);
    for (const QString& t : tablas)
        trabajo.Vaciar(t);
}

void Avisar(const QString& texto)
{
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
}

// One sacrament's duplicate book: where its books are and what it fills.
struct Duplicado {
    // Lower case and accented, for the user messages.
    QString sacramento;  // "bautismo", as the messages name it
    // The book kind, used to count books, query them and choose the filler.
    LibroStore::Sacramento libro;
    // Marriage has four tables; every other sacrament has one.
    QStringList trabajo;  // the work tables; the first holds one row per entry
};

// The report's name says the sacrament; accents and letter case aside, as
// the tree's captions have varied between editions.
std::optional<Duplicado> DuplicadoDe(const QString& informe)
{
    // Form D splits an accented letter into its base letter and a mark. Example: "Confirmación"
    // becomes "confirmacio", then the mark, then "n", so the search omits the accented letter.
    const QString n = informe.normalized(QString::NormalizationForm_D).toLower();
    // The first match wins, tested in the order baptism, confirmation, marriage, death.
    if (n.contains(QLatin1String("bautismo")))
        return Duplicado{QStringLiteral("bautismo"), LibroStore::Sacramento::Bautismo, {QStringLiteral("Documentos_Bautismo")}};
    if (n.contains(QLatin1String("confirmacio")))
        return Duplicado{QStringLiteral("confirmación"), LibroStore::Sacramento::Confirmacion, {QStringLiteral("Documentos_Confirmacion")}};
    if (n.contains(QLatin1String("matrimonio")))
        return Duplicado{QStringLiteral("matrimonio"), LibroStore::Sacramento::Matrimonio,
                         {QStringLiteral("Documentos_Matrimonio"), QStringLiteral("Documentos_Matrimonio_Novios"),
                          QStringLiteral("Documentos_Matrimonio_Novias"),
                          QStringLiteral("Documentos_Matrimonio_Otros")}};
    if (n.contains(QLatin1String("defuncio")))
        return Duplicado{QStringLiteral("defunción"), LibroStore::Sacramento::Defuncion, {QStringLiteral("Documentos_Defuncion")}};
    return std::nullopt;
}

} // namespace

void SeleccionAgenda(db::Connection& conLocal, db::Connection& conInformes)
{
    si::Opciones o;
    o.titulo = QStringLiteral("Tareas de la agenda");
    o.campos = si::Fechas | si::Nombre;
    o.etiquetaFechas = QStringLiteral("Fecha");
    o.etiquetaNombre = QStringLiteral("Nombre de la tarea");
    const std::optional<si::Seleccion> s = si::Preguntar(conLocal, o);
    // A cancel leaves the agenda table empty, not holding the rows of an earlier run.
    if (!s) {
        Vaciar(conInformes, {QStringLiteral("Tareas_Agenda")});
        return;
    }
    FiltroInforme f;
    // Both filters go into f; each si:: helper receives the field and the user's choice.
    si::PorFechas(f, QStringLiteral("Tareas.Fecha"), *s);
    si::PorTexto(f, QStringLiteral("Tareas.Nombre"), s->nombre);
    informes_parroquia::LlenarAgenda(conLocal, conInformes, f);
    if (!HayFilas(conInformes, QStringLiteral("Tareas_Agenda")))
        si::AvisarSinRegistros();
}

void SeleccionColaboradores(db::Connection& conLocal, db::Connection& conInformes, const QString& titulo,
                            bool porActividad)
{
    si::Opciones o;
    o.titulo = titulo;
    o.campos = si::Institucion | si::Actividad | si::Nombre;
    o.etiquetaNombre = QStringLiteral("Nombre del colaborador");
    const std::optional<si::Seleccion> s = si::Preguntar(conLocal, o);
    if (!s) {
        Vaciar(conInformes, {QStringLiteral("Informe_Colaboradores")});
        return;
    }
    FiltroInforme f;
    // Institution, activity and name each add a filter on its own field.
    si::PorClave(f, QStringLiteral("Actividad.CodInstitucion"), s->institucion);
    si::PorClave(f, QStringLiteral("Actividad.IDActividad"), s->actividad);
    si::PorNombrePersona(f, QStringLiteral("Padron"), s->nombre);
    informes_parroquia::LlenarColaboradores(conLocal, conInformes, porActividad, f);
    if (!HayFilas(conInformes, QStringLiteral("Informe_Colaboradores")))
        si::AvisarSinRegistros();
}

void Duplicadas(db::Connection& conLocal, db::Connection& conInformes, const QString& informe, QString& orden)
{
    // Cleared first, so every early return leaves the order empty.
    orden.clear();
    const std::optional<Duplicado> d = DuplicadoDe(informe);
    if (!d) {
        Avisar(QStringLiteral("¡«%1» no es un libro duplicado que se pueda imprimir!").arg(informe));
        return;
    }
    // The tables are emptied before the book count, so a refused or cancelled run prints nothing.
    Vaciar(conInformes, d->trabajo);
    if (LibroStore(conLocal).Libros(d->libro) == 0) {
        Avisar(QStringLiteral("¡No hay ningún libro de %1 que imprimir!").arg(d->sacramento));
        return;
    }
    si::Opciones o;
    o.titulo = informe;
    o.campos = si::Libro;
    o.consultaLibros = LibroStore::ConsultaLibrosInforme(d->libro);
    const std::optional<si::Seleccion> s = si::Preguntar(conLocal, o);
    // On a cancel, the tables stay empty and the order stays empty.
    if (!s)
        return;
    const auto id = qint32(s->libro);
    // Maps the book kind to the document sacrament. Marriage has its own filler, the others share
    // Llenar, each with the whole-book scope.
    switch (d->libro) {
    case LibroStore::Sacramento::Bautismo:
        documentos_parroquia::Llenar(conLocal, conInformes, documentos_parroquia::Sacramento::Bautismo,
                                     documentos_parroquia::Alcance::Libro, id);
        break;
    case LibroStore::Sacramento::Confirmacion:
        documentos_parroquia::Llenar(conLocal, conInformes, documentos_parroquia::Sacramento::Confirmacion,
                                     documentos_parroquia::Alcance::Libro, id);
        break;
    case LibroStore::Sacramento::Defuncion:
        documentos_parroquia::Llenar(conLocal, conInformes, documentos_parroquia::Sacramento::Defuncion,
                                     documentos_parroquia::Alcance::Libro, id);
        break;
    case LibroStore::Sacramento::Matrimonio:
        documentos_parroquia::LlenarMatrimonio(conLocal, conInformes, documentos_parroquia::Alcance::Libro, id);
        break;
    }
    // Only the first table, with one row per entry, is checked.
    if (!HayFilas(conInformes, d->trabajo.first())) {
        Avisar(QStringLiteral("¡El libro elegido no tiene ninguna partida que imprimir!"));
        return;
    }
    // Example: for baptism, orden becomes "+{Documentos_Bautismo.Orden}".
    orden = QStringLiteral("+{%1.Orden}").arg(d->trabajo.first());
}

} // namespace informes_gestpar
