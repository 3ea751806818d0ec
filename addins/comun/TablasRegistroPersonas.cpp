#include "comun/TablasRegistroPersonas.h"

#include "comun/RolesPersona.h"
#include "core/IdentificacionFiscal.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/vb/Texto.h"
#include "pvapidialogs/DialogoInstitucionCuenta.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/BancoStore.h"
#include "stores/InstitucionStore.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"

namespace addins {

using namespace widgets;

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

const QString kTipoPersona = QStringLiteral("codTipoPersonaModelo182");

// The fields of `Padron` every role shows, in their order on the form. The
// first surname is required of natural persons only (ComprobarApellido).
QList<CampoRegistro> CamposPersona()
{
    return {
        CampoTexto(L("Nombre"), L("Nombre"), 40).Obligatorio(),
        CampoTexto(L("Primer apellido"), L("PrimerApellido"), 40),
        CampoTexto(L("Segundo apellido"), L("SegundoApellido"), 40),
        CampoTexto(L("DNI/NIF"), L("DNI"), 15).DocumentoIdentidad(),
        CampoTexto(L("Dirección"), L("Direccion"), 100),
        CampoTexto(L("Código postal"), L("CPostal"), 5),
        CampoReferencia(L("Municipio"), L("CodMunicipio"), TablasRegistroPersonas::Municipios()),
        CampoTexto(L("Teléfono"), L("Telefono"), 20),
    };
}

// A legal person or entity has a name and no surnames; everybody else needs
// the first one. Where the form shows the kind, the message points at it.
void ComprobarApellido(const DialogoRegistroDatos& datos)
{
    if (nombre_persona::EsEntidad(datos.Valor(kTipoPersona))
        || !vb::Trim(datos.Valor(L("PrimerApellido")).toString()).isEmpty())
        return;
    QString texto = L("¡El dato «Primer apellido» es obligatorio!");
    if (datos.Definicion().IndiceCampo(kTipoPersona) >= 0)
        texto += L(" Sólo una persona jurídica o una entidad, elegida en «Tipo de persona», se registra sin apellidos, "
                   "con su razón social en «Nombre».");
    throw DialogoRegistroError(texto, L("PrimerApellido"));
}

const QString kDocumento = QStringLiteral("DNI");

// A document typed or changed that is no valid Spanish tax number, whatever
// its form (a Chinese passport reads "E12345678", some cards are digits
// alone): the user says it is meant, knowing what it leaves out, or goes
// back to correct a letter mistyped.
std::optional<PreguntaRegistro> PreguntaDocumentoExtranjero(const QString& documento, bool entidad)
{
    if (documento.isEmpty() || identificacion_fiscal::EsNumeroFiscal(documento))
        return std::nullopt;
    // A company's or an entity's number is a C.I.F.: one written as such
    // with a wrong control character is a slip, not a foreign document.
    const QString corregido = identificacion_fiscal::CifCorregido(identificacion_fiscal::Normalizado(documento));
    if (entidad && !corregido.isEmpty())
        return PreguntaRegistro{
            L("¿Desea guardar el C.I.F. «%1» tal como está escrito? Su carácter de control no corresponde: el C.I.F. "
              "sería %2.\r\n\r\nUn C.I.F. que no es válido no sirve en los certificados de donativos ni en el "
              "modelo 182.\r\n\r\n«No» vuelve al dato para corregirlo.")
                .arg(documento, corregido),
            kDocumento};
    return PreguntaRegistro{
        L("¿Es «%1» un documento extranjero, como un pasaporte o una tarjeta de identidad?\r\n\r\n"
          "%2 Se guardará tal como está escrito. "
          "No es un número fiscal español: los certificados de donativos de esta persona saldrán con una línea "
          "para escribir su N.I.F. a mano y no podrá figurar en el modelo 182 hasta que tenga N.I.F. o N.I.E.\r\n\r\n"
          "«No» vuelve al dato para corregirlo.")
            .arg(documento, identificacion_fiscal::ComoSeLee(identificacion_fiscal::Normalizado(documento))),
        kDocumento};
}

// A document typed or changed that another person of the census has: most
// often the same person entered twice, whose donations and data would then
// be split over two records.
std::optional<PreguntaRegistro> PreguntaDocumentoRepetido(db::Connection& con, const QString& documento, qint64 id)
{
    const std::optional<PersonaLista> otra = PadronStore(con).OtraConDocumento(documento, id);
    if (!otra)
        return std::nullopt;
    const QString nombre =
        nombre_persona::PorApellidos({otra->Nombre, otra->PrimerApellido, otra->SegundoApellido, otra->Entidad});
    return PreguntaRegistro{
        L("¿Desea guardar otra persona con el documento «%1»? Ya lo tiene %2.\r\n\r\n"
          "Si es la misma persona, no la registre dos veces: sus donativos y sus datos quedarían repartidos "
          "entre dos fichas.\r\n\r\n«No» vuelve al dato para corregirlo.")
            .arg(documento, nombre),
        kDocumento};
}

QList<PreguntaRegistro> PreguntasDocumento(db::Connection& con, const DialogoRegistroDatos& datos)
{
    QList<PreguntaRegistro> preguntas;
    if (!datos.Cambiado(kDocumento))
        return preguntas;
    const QString documento = vb::Trim(datos.Valor(kDocumento).toString());
    const bool entidad = nombre_persona::EsEntidad(datos.Valor(kTipoPersona));
    for (auto pregunta :
         {PreguntaDocumentoExtranjero(documento, entidad), PreguntaDocumentoRepetido(con, documento, datos.Id())}) {
        if (pregunta)
            preguntas << *pregunta;
    }
    return preguntas;
}

// `conTipo`: the kind is a field of the form; otherwise it is read with the
// row, so a company that is also a collaborator keeps its rule there too.
std::shared_ptr<DefinicionRegistro> Persona(const char* tituloNuevo, const char* titulo, const char* nombre, int rol,
                                            bool conTipo = false)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L(tituloNuevo);
    d->titulo = L(titulo);
    d->nombre = L(nombre);
    SeccionRegistro padron = SeccionPrincipal(L("Padron"), L("IDPadron"));
    d->secciones = {conTipo ? padron : padron.Leyendo({kTipoPersona})};
    d->campos = CamposPersona();
    d->ganchos.antesDeEscribir = [](db::Connection&, DialogoRegistroDatos& datos) { ComprobarApellido(datos); };
    d->ganchos.preguntas = PreguntasDocumento;
    d->ganchos.despuesDeEscribir = [rol](db::Connection& con, DialogoRegistroDatos& datos) {
        RolesPersona::Anadir(con, datos.Id(), rol);
    };
    return d;
}

// The person's kind, a natural person until the user says otherwise: a
// company or a parish is entered by its name alone (ComprobarApellido).
void ConTipoPersona(DefinicionRegistro& d)
{
    const ReferenciaCampo tiposPersona{L("TipoPersonaModelo182"), L("IdTipoPersonaModelo182"),
                                       PadronStore::ConsultaTiposPersona()};
    d.campos << CampoReferencia(L("Tipo de persona"), kTipoPersona, tiposPersona).Obligatorio();
    d.ganchos.alCrear = [](DialogoRegistroDatos& datos) { datos.EstablecerValor(kTipoPersona, qint64(1)); };
}

constexpr int kDetalleCuentas = 1; // of the donor's dialog

// Why the bank could not collect a donation of this type from the donor as
// the donor's dialog shows it now: the first of its accounts of that type
// (unsaved ones included), or the stored ones when the donation is edited
// on its own.
std::optional<MotivoSinCobro> MotivoSinCobroDonante(db::Connection& con, const DialogoRegistroDatos& donativo)
{
    const qint64 tipo = donativo.Valor(L("CodTipoDonativo")).toInt64();
    const DialogoRegistroDatos* donante = donativo.Propietario();
    if (!donante || donante->Definicion().detalles.size() <= kDetalleCuentas) {
        const auto cuentas = BancoStore(con).CuentasDonantes();
        const QPair<qint64, qint64> clave{donativo.Valor(L("CodPersonaDonativo")).toInt64(), tipo};
        if (!cuentas.contains(clave))
            return MotivoSinCobro::SinCuenta;
        const std::optional<CuentaBanco> cuenta = cuentas.value(clave);
        return cuenta ? RemesaStore::MotivoNoCobrable(*cuenta) : MotivoSinCobro::CuentaEliminada;
    }
    for (int f = 0; f < donante->Filas(kDetalleCuentas); ++f) {
        const DialogoRegistroDatos& fila = donante->Fila(kDetalleCuentas, f);
        if (fila.Valor(L("CodTipoDonativo")).toInt64() != tipo)
            continue;
        std::optional<CuentaBanco> cuenta =
            BancoStore(con).EnSucursal(fila.Valor(L("CodSucursal"), 1).toInt64(),
                                       fila.Valor(L("NumCuenta"), 1).toString(), fila.Valor(L("DC"), 1).toString());
        if (!cuenta)
            return MotivoSinCobro::CuentaEliminada;
        // An account typed but not yet saved gets its digits when it is written.
        if (cuenta->DC.trimmed().isEmpty())
            cuenta->DC = PVAPI::CalculaCCC(cuenta->CodigoBanco, cuenta->CodigoSucursal, cuenta->NumCuenta).value_or(QString());
        return RemesaStore::MotivoNoCobrable(*cuenta);
    }
    return MotivoSinCobro::SinCuenta;
}

// A donation paid through the bank that the bank could not collect is
// kept, and the user is told why it will stay out of the remittances.
QString AvisoPagoBanco(db::Connection& con, const DialogoRegistroDatos& donativo)
{
    const db::Value pagoBanco = donativo.Valor(L("PagoBanco"));
    if (pagoBanco.isNull() || !pagoBanco.toBool())
        return {};
    const std::optional<MotivoSinCobro> motivo = MotivoSinCobroDonante(con, donativo);
    if (!motivo)
        return {};
    return L("¡El donativo se paga por banco, pero el banco no podrá cobrarlo: %1 para el tipo de donativo elegido!\r\n\r\n"
             "No entrará en las remesas hasta que el donante tenga una cuenta completa y correcta de ese tipo de "
             "donativo: añádala o corríjala en «Cuentas bancarias».")
        .arg(RemesaStore::TextoMotivo(*motivo));
}

std::shared_ptr<const DefinicionRegistro> ConstruirDonativo()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo donativo");
    d->titulo = L("Donativo");
    d->nombre = L("el donativo");
    d->secciones = {SeccionPrincipal(L("Donativo"), L("IDDonativo"))};
    d->campos = {
        CampoReferencia(L("Institución"), L("CodInstitucion"), TablasRegistroPersonas::Instituciones()).Obligatorio(),
        CampoReferencia(L("Tipo de donativo"), L("CodTipoDonativo"), TablasRegistroPersonas::TiposDonativo()).Obligatorio(),
        CampoTexto(L("Descripción"), L("Descripcion"), 100),
        CampoImporte(L("Importe"), L("Importe"), L("ImporteEur")).Obligatorio(),
        CampoSiNo(L("Se paga por banco"), L("PagoBanco")),
    };
    d->ganchos.aviso = AvisoPagoBanco;
    // The receipts of a donation go with it, remittances keeping their
    // sums; not those an issued certificate covers.
    d->ganchos.porQueNoEliminar = [](db::Connection& con, const DialogoRegistroDatos& datos) {
        return ReciboStore::TextoCertificados(L("El donativo"), ReciboStore(con).CertificadosDeDonativo(datos.Id()),
                                              L("recibos suyos"));
    };
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        ReciboStore(con).EliminarDeDonativo(datos.Id());
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirDonante()
{
    auto d = Persona("Nuevo donante", "Donante", "el donante", RolesPersona::Donante, true);
    ConTipoPersona(*d);
    d->campos << CampoMemo(L("Comentarios"), L("Comentarios"));
    d->detalles = {
        Detalle(L("Donativos"), TablasRegistroPersonas::Donativo(), L("CodPersonaDonativo"),
                {L("CodInstitucion"), L("CodTipoDonativo"), L("Descripcion"), L("Importe"), L("PagoBanco")}),
        Detalle(L("Cuentas bancarias"),
                PVAPI::DefinicionCuentaBancaria(L("PersonaDonativo_TipoDonativo_Cuenta"), L("IDPTC"),
                                                L("Institucion_TipoDonativo_Cuenta")),
                L("CodPersonaDonativo"), {L("CodTipoDonativo"), L("CodSucursal"), L("NumCuenta"), L("DC")}),
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirEmpadronado()
{
    auto d = Persona("Nueva persona empadronada", "Persona empadronada", "la persona empadronada",
                     RolesPersona::Empadronado, true);
    ConTipoPersona(*d);
    d->secciones << SeccionUnoAUno(L("Padron_Nacimiento"), L("CodPadron"), 0, L("Nacimiento"), L("los datos de nacimiento"));
    d->campos << CampoReferencia(L("Institución"), L("CodInstitucionEmpadronado"), TablasRegistroPersonas::Instituciones())
                     .Obligatorio()
              << CampoFecha(L("Fecha"), L("FechaNacimiento")).EnSeccion(1)
              << CampoTexto(L("Lugar"), L("LugarNacimiento"), 100).EnSeccion(1)
              << CampoTexto(L("Padre"), L("NombrePadre"), 120).EnSeccion(1)
              << CampoTexto(L("Madre"), L("NombreMadre"), 120).EnSeccion(1)
              << CampoMemo(L("Comentarios"), L("Comentarios"));
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirActividadColaborador()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva participación en un grupo");
    d->titulo = L("Participación en un grupo");
    d->nombre = L("la participación");
    d->secciones = {SeccionPrincipal(L("Padron_Actividad"), L("IDActividadesPadron"))};
    const ReferenciaCampo grupos{L("Grupo"), L("IDGrupo"), PadronStore::ConsultaGrupos(), L("Grupo")};
    const ReferenciaCampo cargos{L("Cargo"), L("IDCargo"), PadronStore::ConsultaCargos(), L("Cargo")};
    d->campos = {
        CampoReferencia(L("Actividad y grupo"), L("CodGrupo"), grupos).Obligatorio(),
        CampoReferencia(L("Cargo"), L("CodCargo"), cargos),
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirColaborador()
{
    auto d = Persona("Nuevo colaborador", "Colaborador", "el colaborador", RolesPersona::Colaborador);
    d->campos << CampoMemo(L("Comentarios"), L("Comentarios"));
    d->detalles = {Detalle(L("Grupos"), TablasRegistroPersonas::ActividadColaborador(), L("CodPadron"),
                           {L("CodGrupo"), L("CodCargo")})};
    return d;
}

} // namespace

ReferenciaCampo TablasRegistroPersonas::Instituciones()
{
    ReferenciaCampo instituciones{L("Institucion"), L("IDInstitucion"), InstitucionStore::ConsultaNombres(),
                                  L("Institucion")};
    instituciones.recordada = true;
    return instituciones;
}

ReferenciaCampo TablasRegistroPersonas::Municipios()
{
    return {L("Municipio"), L("IDMunicipio"), InstitucionStore::ConsultaMunicipios(), L("Municipio")};
}

ReferenciaCampo TablasRegistroPersonas::TiposDonativo()
{
    return {L("Tipo_Donativo"), L("IDTipo_Donativo"), ReciboStore::ConsultaTiposDonativo(), L("Tipo_Donativo")};
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroPersonas::Donante()
{
    static const auto definicion = ConstruirDonante();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroPersonas::Donativo()
{
    static const auto definicion = ConstruirDonativo();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroPersonas::Empadronado()
{
    static const auto definicion = ConstruirEmpadronado();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroPersonas::Colaborador()
{
    static const auto definicion = ConstruirColaborador();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroPersonas::ActividadColaborador()
{
    static const auto definicion = ConstruirActividadColaborador();
    return definicion;
}

} // namespace addins
