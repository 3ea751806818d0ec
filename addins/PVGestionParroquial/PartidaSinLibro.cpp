/*
 * Builds a record dialog for a confirmation notification and turns what the user enters into one
 * report row. Definicion lays out three sections and their fields. Preparar runs the dialog, reads
 * the values by column and section, and adds the notifying parish's letterhead and a signer. It
 * then appends the row to `Documentos_Confirmacion` on the reports connection. The row's values
 * must be pushed in exactly the order of the column list given to `TablasInforme::Anadir`.
 */
#include "PVGestionParroquial/PartidaSinLibro.h"

#include "PVGestionParroquial/DocumentosParroquia.h"
#include "comun/TablasRegistroLibros.h"
#include "comun/TablasRegistroPersonas.h"
#include "platform/db/Value.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Texto.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/InstitucionStore.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/TablasInforme.h"

#include <QApplication>
#include <QDate>

namespace partida_sin_libro {

using namespace widgets;

namespace {

// Turns UTF-8 literals into QString so the accented labels and messages are read correctly.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The values are the positions of the sections in `d->secciones`. `EnSeccion` and `datos.Valor`
// use them to reach a section's fields.
enum Seccion { Persona = 0, Confirmacion = 1, Bautismo = 2 };

} // namespace

std::shared_ptr<const DefinicionRegistro> Definicion()
{
    auto d = std::make_shared<DefinicionRegistro>();
    // A new notification and an existing one show the same title.
    d->tituloNuevo = d->titulo = L("Notificación sin libro");
    d->nombre = L("la notificación");
    // The order gives indices 0, 1 and 2, matching `Seccion`. Reordering these entries would send
    // `EnSeccion` fields and `Valor` lookups to the wrong section.
    d->secciones = {
        SeccionPrincipal(L("Confirmacion"), L("IDConfirmacion")),
        SeccionUnoAUno(L("Confirmacion_Datos"), L("CodConfirmacion"), Persona, L("Confirmación"),
                       L("los datos de la confirmación")),
        SeccionUnoAUno(L("Confirmacion_Bautismo"), L("CodConfirmacion"), Persona, L("Partida de bautismo"),
                       L("los datos del bautismo"))
            .AnchoCompleto(),
    };
    d->campos = {
        CampoReferencia(L("Parroquia que notifica"), L("InstitucionSolicitud"),
                        addins::TablasRegistroPersonas::Instituciones())
            .Obligatorio(),
        CampoTexto(L("Nombre"), L("Nombre"), 40).Obligatorio(),
        CampoTexto(L("Primer apellido"), L("PrimerApellido"), 40).Obligatorio(),
        CampoTexto(L("Segundo apellido"), L("SegundoApellido"), 40),
        CampoTexto(L("Padre"), L("NombrePadre"), 120),
        CampoTexto(L("Madre"), L("NombreMadre"), 120),
        CampoFecha(L("Fecha de confirmación"), L("FechaConfirmacion")).EnSeccion(Confirmacion).Obligatorio().Pasada(),
        CampoTexto(L("Ministro"), L("Ministro"), 120).EnSeccion(Confirmacion),
        CampoTexto(L("Padrino"), L("Padrino"), 120).EnSeccion(Confirmacion),
    };
    // Appends the shared baptism fields in section `Bautismo`. Preparar reads Parroquia, Libro,
    // Folio, Numero and FechaBautismo from there.
    d->campos << addins::TablasRegistroLibros::CamposBautismo(Bautismo);
    // The notification goes to this parish: without it there is no one to send it to.
    CampoRegistro& parroquia = d->campos[d->IndiceCampo(L("Parroquia"), Bautismo)];
    // The result of `Obligatorio` is stored back through the reference, so the field inside
    // `d->campos` itself becomes required.
    parroquia = parroquia.Obligatorio();
    return d;
}

void Preparar(db::Connection& conLocal, db::Connection& conInformes)
{
    // The data object outlives the dialog and is the only place the entered values are read from
    // afterwards.
    DialogoRegistroDatos datos(Definicion());
    datos.Nuevo();
    {
        // The dialog lives in its own scope, so it is gone before the row is built; `datos` still
        // holds what was accepted.
        DialogoRegistro dialogo(conLocal, datos, DialogoRegistro::Modo::Memoria, QApplication::activeWindow());
        if (DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
            return;
    }
    // Reads one column of a section, Persona by default. Null becomes an empty string; otherwise
    // the text is trimmed, so "  Ana " gives "Ana".
    const auto v = [&datos](const char* columna, int seccion = Persona) {
        const db::Value valor = datos.Valor(L(columna), seccion);
        return valor.isNull() ? QString() : vb::Trim(valor.toString());
    };

    // The parish is looked up again by id at print time. If another station deleted it after it
    // was chosen, the user is told and nothing is written.
    const std::optional<MembreteInstitucion> parroquia =
        InstitucionStore(conLocal).Membrete(datos.Valor(L("InstitucionSolicitud")).toInt64());
    if (!parroquia) {
        DialogoRegistroEjecutor::Mensaje(
            L("¡La parroquia elegida ya no existe: otro puesto la ha eliminado! No se imprime la notificación."),
            ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const MembreteInstitucion i = *parroquia;
    const auto t = [](const QString& texto) { return vb::Trim(texto); };
    // Signed like a certificate: the priest, else the archivist; a parish
    // with neither leaves the line to be signed by hand.
    const documentos_parroquia::Firma firma =
        documentos_parroquia::FirmaDeParroquia(t(i.Parroco), t(i.EncargadoArchivo));

    // The row starts with Orden 1 and empty Libro and Numero, the first three columns. A
    // notification without a book has no entry of its own.
    QList<db::Value> fila{1, L(""), L("")};
    // `ValoresInstitucion` pairs with `ColumnasInstitucion`, and `ValoresPadrinos` (from the
    // sponsor text parsed by `LeerPadrino`) pairs with `ColumnasPadrinos`. Each must stay at the
    // same position as its columns.
    fila << documentos_parroquia::ValoresInstitucion(i) << v("Nombre") << v("PrimerApellido") << v("SegundoApellido")
         << v("NombrePadre") << v("NombreMadre") << v("FechaConfirmacion", Confirmacion) << v("Ministro", Confirmacion)
         << v("Padrino", Confirmacion)
         << documentos_parroquia::ValoresPadrinos(nombre_persona::LeerPadrino(v("Padrino", Confirmacion)));
    // Pushes ParroquiaBautismo, LibroBautismo, FolioBautismo and NumeroBautismo in the order the
    // column list names them.
    for (const char* dato : {"Parroquia", "Libro", "Folio", "Numero"})
        fila << documentos_parroquia::DatoDePartida(L(dato) + L("Bautismo"), v(dato, Bautismo));
    // The issue date is always today, in the program's text date form.
    fila << v("FechaBautismo", Bautismo) << firma.firmante << firma.cargo << vb::DateAFechaTexto(QDate::currentDate());
    // Appends the single row under the column names below, which follow the order the values were
    // pushed.
    TablasInforme(conInformes)
        .Anadir(L("Documentos_Confirmacion"),
                QStringList{L("Orden"), L("Libro"), L("Numero")} + documentos_parroquia::ColumnasInstitucion()
                    + QStringList{L("Nombre"), L("PrimerApellido"), L("SegundoApellido"), L("NombrePadre"),
                                  L("NombreMadre"), L("FechaConfirmacion"), L("Ministro"), L("Padrino")}
                    + documentos_parroquia::ColumnasPadrinos()
                    + QStringList{L("ParroquiaBautismo"), L("LibroBautismo"), L("FolioBautismo"),
                                  L("NumeroBautismo"), L("FechaBautismo"), L("Firmante"), L("CargoFirmante"),
                                  L("FechaExpedicion")},
                {fila});
}

} // namespace partida_sin_libro
