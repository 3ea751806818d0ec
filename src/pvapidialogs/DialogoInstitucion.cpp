/*
 * Describes the institution record for the generic record dialog. Construir lists its section,
 * fields, groups, defaults, hooks and bank-account detail once, and Definicion hands every caller
 * the same shared definition. Nueva and Edita both open it through DialogoRegistro. Before
 * writing, the ComponerNombre hook fills `Nombre` from type and name. The correction hook
 * TipoEnElNombre uses NombreSinTipo to offer to remove a type the user has also typed at the start
 * of the name.
 */
#include "pvapidialogs/DialogoInstitucion.h"

#include "platform/vb/Texto.h"
#include "pvapidialogs/DialogoInstitucionCuenta.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "stores/MunicipioStore.h"

namespace PVAPI {

using namespace widgets;

namespace {

const QString kResponsable = QStringLiteral("Responsable de donativos");
const QString kParroquiales = QStringLiteral("Datos parroquiales");

// The type word and the name give the full name the lists sort by; both
// parts fit its 50 characters (16 + 1 + 33).
void ComponerNombre(db::Connection&, DialogoRegistroDatos& datos)
{
    const QString tipo = vb::Trim(datos.Valor(QStringLiteral("InstitucionTipo")).toString());
    const QString nombre = vb::Trim(datos.Valor(QStringLiteral("InstitucionNombre")).toString());
    // Example: "Parroquia" and "San Pedro" give "Parroquia San Pedro"; an empty type gives just
    // the name, because the outer Trim drops the leading space.
    datos.EstablecerValor(QStringLiteral("Nombre"), vb::Trim(tipo + QLatin1Char(' ') + nombre));
}

// Letters as a reader compares them: no case, no accents.
QString SinAcentos(const QString& texto)
{
    QString sin;
    // Decomposition splits an accented letter into the letter and a combining mark, and only the
    // marks are dropped, so "Párroco" becomes "parroco" after case folding.
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            sin += c;
    }
    return sin.toCaseFolded();
}

std::optional<CorreccionRegistro> TipoEnElNombre(const DialogoRegistroDatos& datos)
{
    const QString tipo = vb::Trim(datos.Valor(QStringLiteral("InstitucionTipo")).toString());
    const QString nombre = vb::Trim(datos.Valor(QStringLiteral("InstitucionNombre")).toString());
    // Type and name are trimmed, as they will be written.
    const std::optional<QString> sinTipo = DialogoInstitucion::NombreSinTipo(tipo, nombre);
    if (!sinTipo)
        return std::nullopt;
    // The correction holds the question, the field to change and its new value.
    return CorreccionRegistro{
        QStringLiteral("El nombre «%1» empieza por el tipo «%2», y los documentos ponen el tipo delante del nombre: "
                       "dirían «%2 %1».\r\n\r\n¿Desea quitar «%2» del nombre, que quedaría «%3»?")
            .arg(nombre, tipo, *sinTipo),
        QStringLiteral("InstitucionNombre"), *sinTipo};
}

std::shared_ptr<const DefinicionRegistro> Construir()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = QStringLiteral("Nueva institución");
    d->titulo = QStringLiteral("Institución");
    d->nombre = QStringLiteral("la institución");
    d->secciones = {
        SeccionPrincipal(QStringLiteral("Institucion"), QStringLiteral("IDInstitucion")),
    };
    // The municipality field stores CodMunicipio and is chosen from the municipalities listed with
    // their province.
    const ReferenciaCampo municipios{
        QStringLiteral("Municipio"), QStringLiteral("IDMunicipio"),
        [](db::Connection& con) { return MunicipioStore(con).MunicipiosConProvincia(); },
        QStringLiteral("Municipio")};
    // Lengths cap the text fields, and the two fiscal fields are checked as identifications. The
    // last seven fields go in the donations-responsible group and the four before them in the
    // parish group.
    d->campos = {
        CampoTexto(QStringLiteral("Tipo"), QStringLiteral("InstitucionTipo"), 16),
        CampoTexto(QStringLiteral("Nombre"), QStringLiteral("InstitucionNombre"), 33).Obligatorio(),
        CampoTexto(QStringLiteral("Domicilio"), QStringLiteral("Domicilio"), 100),
        CampoTexto(QStringLiteral("Código postal"), QStringLiteral("CP"), 5),
        CampoReferencia(QStringLiteral("Municipio"), QStringLiteral("CodMunicipio"), municipios),
        CampoTexto(QStringLiteral("Teléfono"), QStringLiteral("Telefono"), 20),
        CampoTexto(QStringLiteral("CIF"), QStringLiteral("CIF"), 15).IdentificacionFiscal(),
        CampoTexto(QStringLiteral("Delegación"), QStringLiteral("Delegacion"), 50),
        CampoTexto(QStringLiteral("Código identificativo"), QStringLiteral("CodigoIdentificativo"), 15),
        CampoTexto(QStringLiteral("Sufijo"), QStringLiteral("Sufijo"), 3),
        CampoTexto(QStringLiteral("Diócesis"), QStringLiteral("Diocesis"), 50).EnGrupo(kParroquiales),
        CampoTexto(QStringLiteral("Vicaría"), QStringLiteral("Vicaria"), 50).EnGrupo(kParroquiales),
        CampoTexto(QStringLiteral("Párroco"), QStringLiteral("Parroco"), 120).EnGrupo(kParroquiales),
        CampoTexto(QStringLiteral("Encargado del archivo"), QStringLiteral("EncargadoArchivo"), 120).EnGrupo(kParroquiales),
        CampoTexto(QStringLiteral("Nombre"), QStringLiteral("ResponsableNombre"), 40).EnGrupo(kResponsable),
        CampoTexto(QStringLiteral("Primer apellido"), QStringLiteral("ResponsablePrimerApellido"), 40).EnGrupo(kResponsable),
        CampoTexto(QStringLiteral("Segundo apellido"), QStringLiteral("ResponsableSegundoApellido"), 40).EnGrupo(kResponsable),
        CampoTexto(QStringLiteral("Cargo"), QStringLiteral("ResponsableCargo"), 50).EnGrupo(kResponsable),
        CampoTexto(QStringLiteral("NIF"), QStringLiteral("ResponsableNIF"), 15).IdentificacionFiscal().EnGrupo(kResponsable),
        CampoTexto(QStringLiteral("Teléfono"), QStringLiteral("ResponsableTelefono"), 20).EnGrupo(kResponsable),
        CampoEntero(QStringLiteral("Día de cobro"), QStringLiteral("DiaCobro"), 0, 31).EnGrupo(kResponsable),
    };
    // A new institution starts with suffix "000" and collection day 0, the lowest value DiaCobro
    // accepts.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(QStringLiteral("Sufijo"), QStringLiteral("000"));
        datos.EstablecerValor(QStringLiteral("DiaCobro"), qint64(0));
    };
    d->ganchos.antesDeEscribir = ComponerNombre;
    d->ganchos.correccion = TipoEnElNombre;
    // Bank accounts are kept in Institucion_TipoDonativo_Cuenta, linked by CodInstitucion, with
    // the four listed columns.
    d->detalles = {Detalle(QStringLiteral("Cuentas bancarias"),
                           DefinicionCuentaBancaria(QStringLiteral("Institucion_TipoDonativo_Cuenta"), QStringLiteral("IDITC"),
                                                    QStringLiteral("PersonaDonativo_TipoDonativo_Cuenta")),
                           QStringLiteral("CodInstitucion"),
                           {QStringLiteral("CodTipoDonativo"), QStringLiteral("CodSucursal"), QStringLiteral("NumCuenta"),
                            QStringLiteral("DC")})};
    return d;
}

} // namespace

std::shared_ptr<const DefinicionRegistro> DialogoInstitucion::Definicion()
{
    // Built on the first call; later calls share the same definition.
    static const std::shared_ptr<const DefinicionRegistro> definicion = Construir();
    return definicion;
}

std::optional<QString> DialogoInstitucion::NombreSinTipo(const QString& tipo, const QString& nombre)
{
    const QString t = vb::Trim(tipo);
    const QString n = vb::Trim(nombre);
    // Example: type "Parroquia" and name "parróquia San Pedro" give "San Pedro". "Parroquial San
    // Pedro" gives nothing, because the character at the type's length is not a space, and a name
    // equal to the type gives nothing either. The prefix is cut by the type's length in
    // characters, before decomposition.
    if (t.isEmpty() || n.size() <= t.size() || !n.at(t.size()).isSpace()
        || SinAcentos(n.left(t.size())) != SinAcentos(t))
        return std::nullopt;
    const QString resto = vb::Trim(n.mid(t.size()));
    if (resto.isEmpty())
        return std::nullopt;
    return resto;
}

void DialogoInstitucion::Nueva(db::Connection& conLocal)
{
    // Passes 0 as the id, where Edita passes the record's id.
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), 0);
}

void DialogoInstitucion::Edita(db::Connection& conLocal, qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal, Definicion(), lngID);
}

} // namespace PVAPI
