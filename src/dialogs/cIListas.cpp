/*
 * Fills list controls from stores. Each filler builds its text and id lines inside Leer, which
 * reports a store VbError and gives nothing back. Rellenar then appends the lines, stores each id
 * as item data and sets the selection.
 */
#include "dialogs/cIListas.h"

#include "core/SelText.h"
#include "platform/pvapi/ListaControl.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/VbError.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"
#include "stores/RemesaStore.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <functional>
#include <optional>

namespace {

using Filas = QList<QPair<QString, qint32>>;

// The lines the store gives, or nothing after reporting its failure.
std::optional<Filas> Leer(const char* procedimiento, const std::function<Filas()>& leer)
{
    // Only a VbError is caught and reported. Other exceptions leave the filler.
    try {
        return leer();
    } catch (const vb::VbError& error) {
        vb::Err().Set(error);
        ui::ReportError(QString::fromLatin1(procedimiento), QStringLiteral("cIListas"),
                        QStringLiteral("NorviaParvanta2000.vbp"));
        vb::Err().Clear();
        return std::nullopt;
    }
}

// Appends without clearing the list first. Each line's data goes at index ListCount() - 1, the
// line just added.
void Rellenar(PVAPI::ListaControl& lista, const Filas& filas, qint32 seleccion)
{
    for (const auto& [texto, id] : filas) {
        lista.AddItem(texto);
        lista.setItemData(lista.ListCount() - 1, id);
    }
    // A positive id on an empty list falls to the else branch and clears the selection. A positive
    // id that no line carries leaves the current line.
    if (seleccion > 0 && lista.ListCount() > 0) {
        const int indice = lista.IndiceDe(seleccion);
        if (indice >= 0)
            lista.setListIndex(indice);
    } else {
        lista.setListIndex(-1);
    }
}

} // namespace

void cIListas::fillPersonas(db::Connection& conLocal, PVAPI::ListaControl& objLista, qint32 lngselItem) const
{
    const auto filas = Leer("fillPersonas()", [&] {
        Filas lineas;
        // Each line pairs the name, ordered by surnames, with the record's IDPadron.
        for (const PersonaLista& p : PadronStore(conLocal).Donantes())
            lineas.append(
                {nombre_persona::PorApellidos({p.Nombre, p.PrimerApellido, p.SegundoApellido, p.Entidad}), p.IDPadron});
        return lineas;
    });
    if (filas)
        Rellenar(objLista, *filas, lngselItem);
}

void cIListas::fillRemesas(db::Connection& conLocal, PVAPI::ListaControl& objLista, qint32 lngselItem) const
{
    const auto filas = Leer("fillRemesas()", [&] {
        Filas lineas;
        for (const RemesaLista& r : RemesaStore(conLocal).PorFecha()) {
            const QString& fecha = r.Fecha;
            // Fecha is read as yyyyMMdd. A text shorter than 8 characters, or month 13, yields no
            // line.
            const QDate dia(fecha.left(4).toInt(), fecha.mid(4, 2).toInt(), fecha.mid(6, 2).toInt());
            if (fecha.size() >= 8 && dia.isValid())
                lineas.append({vb::DateAFecha(dia), r.IDRemesa});
        }
        return lineas;
    });
    if (filas)
        Rellenar(objLista, *filas, lngselItem);
}

// The `::` prefix reaches the free function, which this member's name would otherwise hide.
void cIListas::SelText(QLineEdit& txt) const
{
    ::SelText(txt);
}
