/*
 * Defines the province record dialog: one Provincia row holding a required name. A write is
 * refused when another province has that name, and a delete is refused while towns still belong to
 * it. The definition is built once and shared, and the three entry points pass it to the generic
 * record dialog.
 */
#include "pvapidialogs/DialogoProvincia.h"

#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/MunicipioStore.h"

namespace PVAPI {

using namespace widgets;

namespace {

// Inside the delete: a province that still has towns stays.
void ComprobarSinMunicipios(db::Connection& con, DialogoRegistroDatos& datos)
{
    // Any count above zero refuses the delete: 3 gives "tiene 3 municipios" and 1 gives "tiene 1
    // municipio".
    const qint64 municipios = MunicipioStore(con).CuantosMunicipios(qint32(datos.Id()));
    if (municipios == 0)
        return;
    throw DialogoRegistroError(QStringLiteral("¡La provincia «%1» no se puede eliminar: tiene %2 %3!")
                                   .arg(datos.Valor(QStringLiteral("Nombre")).toString())
                                   .arg(municipios)
                                   .arg(municipios == 1 ? QStringLiteral("municipio") : QStringLiteral("municipios")));
}

// Inside the write: two provinces of one name could not be told apart.
void ComprobarNoRepetida(db::Connection& con, DialogoRegistroDatos& datos)
{
    const QString nombre = datos.Valor(QStringLiteral("Nombre")).toString();
    // The error names the Nombre column, so the dialog returns the focus to the name.
    if (MunicipioStore(con).OtraProvinciaLlamada(nombre, qint32(datos.Id())))
        throw DialogoRegistroError(QStringLiteral("¡Ya existe la provincia «%1»!").arg(nombre), QStringLiteral("Nombre"));
}

std::shared_ptr<const DefinicionRegistro> Construir()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = QStringLiteral("Nueva provincia");
    d->titulo = QStringLiteral("Provincia");
    d->nombre = QStringLiteral("la provincia");
    d->secciones = {SeccionPrincipal(QStringLiteral("Provincia"), QStringLiteral("IDProvincia"))};
    d->campos = {CampoTexto(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 50).Obligatorio()};
    d->ganchos.antesDeEscribir = ComprobarNoRepetida;
    d->ganchos.antesDeEliminar = ComprobarSinMunicipios;
    return d;
}

} // namespace

std::shared_ptr<const DefinicionRegistro> DialogoProvincia::Definicion()
{
    // One definition for the whole run, built on first use.
    static const std::shared_ptr<const DefinicionRegistro> definicion = Construir();
    return definicion;
}

void DialogoProvincia::Nueva(db::Connection& conLocal)
{
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), 0);
}

void DialogoProvincia::Edita(db::Connection& conLocal, qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), lngID);
}

void DialogoProvincia::Elimina(db::Connection& conLocal, qint32 lngID)
{
    // The question is asked only after a trial delete, so a province with towns is refused before
    // the user is asked.
    DialogoRegistro::EliminarRegistro(conLocal, Definicion(), lngID,
                                      QStringLiteral("¿Desea eliminar la provincia seleccionada?"));
}

} // namespace PVAPI
