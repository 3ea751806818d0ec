/*
 * Defines the town record dialog: one Municipio row with a name and a required province. On write
 * it checks for a duplicate name within the province; on delete it checks for addresses that still
 * use the town. The definition is built once and shared. Nuevo, Edita and Elimina hand it to the
 * generic record dialog, which runs the checks as hooks and shows the errors they throw.
 */
#include "pvapidialogs/DialogoMunicipio.h"

#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/MunicipioStore.h"

namespace PVAPI {

using namespace widgets;

namespace {

// Gives a count with a noun that agrees: 1 → "1 institución", 3 → "3 instituciones". It is only
// called with counts above zero.
QString Cuantos(qint64 n, const QString& singular, const QString& plural)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? singular : plural);
}

// Inside the delete: the addresses that still name the town stop it.
void ComprobarSinUso(db::Connection& con, DialogoRegistroDatos& datos)
{
    const MunicipioStore municipios(con);
    const auto id = qint32(datos.Id());
    const qint64 instituciones = municipios.CuantasInstituciones(id);
    const qint64 personas = municipios.CuantasPersonas(id);
    if (instituciones == 0 && personas == 0)
        return;
    // Lists only the kinds that have uses: 2 institutions and 1 person give "2 instituciones y 1
    // persona".
    QStringList quien;
    if (instituciones > 0)
        quien << Cuantos(instituciones, QStringLiteral("institución"), QStringLiteral("instituciones"));
    if (personas > 0)
        quien << Cuantos(personas, QStringLiteral("persona"), QStringLiteral("personas"));
    throw DialogoRegistroError(QStringLiteral("¡El municipio «%1» no se puede eliminar: lo tienen en su dirección %2!")
                                   .arg(datos.Valor(QStringLiteral("Nombre")).toString(),
                                        quien.join(QStringLiteral(" y "))));
}

// Inside the write: two towns of one name in one province could not be
// told apart in any list.
void ComprobarNoRepetido(db::Connection& con, DialogoRegistroDatos& datos)
{
    const MunicipioStore municipios(con);
    const QString nombre = datos.Valor(QStringLiteral("Nombre")).toString();
    const auto provincia = qint32(datos.Valor(QStringLiteral("CodProvincia")).toInt64());
    // The record's own id is passed along with the name and province, so the store can tell this
    // record apart from the others.
    if (!municipios.OtroMunicipioLlamado(nombre, provincia, qint32(datos.Id())))
        return;
    QString enProvincia;
    // The province's name is looked up in the same list the box offers. If it is not found, the
    // message simply leaves the province out.
    for (const auto& [id, texto] : municipios.Provincias()) {
        if (id == provincia)
            enProvincia = QStringLiteral(" en la provincia de %1").arg(texto);
    }
    // Naming the Nombre column lets the dialog put the focus back on the name field.
    throw DialogoRegistroError(QStringLiteral("¡Ya existe el municipio «%1»%2!").arg(nombre, enProvincia),
                               QStringLiteral("Nombre"));
}

std::shared_ptr<const DefinicionRegistro> Construir()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = QStringLiteral("Nuevo municipio");
    d->titulo = QStringLiteral("Municipio");
    d->nombre = QStringLiteral("el municipio");
    d->secciones = {SeccionPrincipal(QStringLiteral("Municipio"), QStringLiteral("IDMunicipio"))};
    const ReferenciaCampo provincias{QStringLiteral("Provincia"), QStringLiteral("IDProvincia"),
                                     [](db::Connection& con) { return MunicipioStore(con).Provincias(); },
                                     QStringLiteral("Provincia")};
    d->campos = {
        CampoTexto(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 50).Obligatorio(),
        CampoReferencia(QStringLiteral("Provincia"), QStringLiteral("CodProvincia"), provincias).Obligatorio(),
    };
    d->ganchos.antesDeEscribir = ComprobarNoRepetido;
    d->ganchos.antesDeEliminar = ComprobarSinUso;
    return d;
}

} // namespace

std::shared_ptr<const DefinicionRegistro> DialogoMunicipio::Definicion()
{
    // Built on the first call and shared by every later dialog; C++ guarantees the static is
    // initialised only once.
    static const std::shared_ptr<const DefinicionRegistro> definicion = Construir();
    return definicion;
}

void DialogoMunicipio::Nuevo(db::Connection& conLocal)
{
    // Id 0 makes the record dialog start a new record instead of loading one.
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), 0);
}

void DialogoMunicipio::Edita(db::Connection& conLocal, qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), lngID);
}

void DialogoMunicipio::Elimina(db::Connection& conLocal, qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal, Definicion(), lngID,
                                      QStringLiteral("¿Desea eliminar el municipio seleccionado?"));
}

} // namespace PVAPI
