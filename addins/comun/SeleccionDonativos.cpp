#include "comun/SeleccionDonativos.h"

#include "comun/InformesDonativos.h"
#include "comun/SeleccionInformes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/TablasInforme.h"

namespace seleccion_donativos {

using seleccion_informes::Opciones;
using seleccion_informes::Seleccion;
namespace si = seleccion_informes;

namespace {

const QString kNombreDonante = QStringLiteral("Nombre del donante");
const QString kFechaRecibo = QStringLiteral("Fecha del recibo");

bool HayFilas(db::Connection& conInformes, const char* tabla)
{
    return !TablasInforme(conInformes).Vacia(QString::fromLatin1(tabla));
}

// Asks the selection; a cancel empties the work table and ends the report.
std::optional<Seleccion> Preguntar(db::Connection& conLocal, db::Connection& conInformes, const char* tabla,
                                   const Opciones& opciones)
{
    std::optional<Seleccion> s = si::Preguntar(conLocal, opciones);
    if (!s)
        informes_donativos::Vaciar(conInformes, tabla);
    return s;
}

void AvisarSiVacia(db::Connection& conInformes, const char* tabla)
{
    if (!HayFilas(conInformes, tabla))
        si::AvisarSinRegistros();
}

FiltroInforme FiltroDonantes(const Seleccion& s)
{
    FiltroInforme f;
    PadronStore::DonantesDeInstitucion(f, s.institucion);
    si::PorNombrePersona(f, QStringLiteral("Padron"), s.nombre);
    return f;
}

Opciones OpcionesDonantes(const QString& titulo)
{
    Opciones o;
    o.titulo = titulo;
    o.campos = si::Institucion | si::Nombre;
    o.etiquetaNombre = kNombreDonante;
    return o;
}

} // namespace

void Personas(db::Connection& conLocal, db::Connection& conInformes)
{
    const auto s = Preguntar(conLocal, conInformes, "Informe_Persona", OpcionesDonantes(QStringLiteral("Donantes")));
    if (!s)
        return;
    informes_donativos::LlenarPersonas(conLocal, conInformes, FiltroDonantes(*s));
    AvisarSiVacia(conInformes, "Informe_Persona");
}

void Etiquetas(db::Connection& conLocal, db::Connection& conInformes)
{
    const auto s = Preguntar(conLocal, conInformes, "Etiquetas", OpcionesDonantes(QStringLiteral("Etiquetas")));
    if (!s)
        return;
    informes_donativos::LlenarEtiquetas(conLocal, conInformes, FiltroDonantes(*s));
    AvisarSiVacia(conInformes, "Etiquetas");
}

void DonativosPorDonante(db::Connection& conLocal, db::Connection& conInformes, bool pesetas)
{
    Opciones o;
    o.titulo = QStringLiteral("Vodidazaz por donante");
    o.campos = si::Institucion | si::TipoDonativo | si::Fechas | si::Nombre;
    o.etiquetaFechas = kFechaRecibo;
    o.etiquetaNombre = kNombreDonante;
    const auto s = Preguntar(conLocal, conInformes, "Informe_Persona_Donativo", o);
    if (!s)
        return;
    FiltroInforme f;
    si::PorClave(f, QStringLiteral("Donativo.CodInstitucion"), s->institucion);
    si::PorClave(f, QStringLiteral("Donativo.CodTipoDonativo"), s->tipoDonativo);
    si::PorFechas(f, QStringLiteral("Recibo.Fecha"), *s);
    si::PorNombrePersona(f, QStringLiteral("Padron"), s->nombre);
    informes_donativos::LlenarDonativosPorDonante(conLocal, conInformes, pesetas, f);
    AvisarSiVacia(conInformes, "Informe_Persona_Donativo");
}

void DonantesConDonativo(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                         const QString& titulo)
{
    Opciones o;
    o.titulo = titulo;
    o.campos = si::Institucion | si::TipoDonativo | si::Nombre;
    o.etiquetaNombre = kNombreDonante;
    const auto s = Preguntar(conLocal, conInformes, "Vodidazaz_Donantes", o);
    if (!s)
        return;
    FiltroInforme f;
    si::PorClave(f, QStringLiteral("Donativo.CodInstitucion"), s->institucion);
    si::PorClave(f, QStringLiteral("Donativo.CodTipoDonativo"), s->tipoDonativo);
    si::PorNombrePersona(f, QStringLiteral("Padron"), s->nombre);
    informes_donativos::LlenarDonantesConDonativo(conLocal, conInformes, pesetas, f);
    AvisarSiVacia(conInformes, "Vodidazaz_Donantes");
}

void Remesas(db::Connection& conLocal, db::Connection& conInformes, bool pesetas)
{
    Opciones o;
    o.titulo = QStringLiteral("Remesas");
    o.campos = si::Remesa | si::Institucion | si::Fechas;
    o.etiquetaFechas = QStringLiteral("Fecha de la remesa");
    const auto s = Preguntar(conLocal, conInformes, "Informe_Remesa", o);
    if (!s)
        return;
    FiltroInforme f;
    si::PorClave(f, QStringLiteral("Remesa.IDRemesa"), s->remesa);
    si::PorClave(f, QStringLiteral("Donativo.CodInstitucion"), s->institucion);
    si::PorFechas(f, QStringLiteral("Remesa.Fecha"), *s);
    informes_donativos::LlenarRemesas(conLocal, conInformes, pesetas, f);
    AvisarSiVacia(conInformes, "Informe_Remesa");
}

void Totales(db::Connection& conLocal, db::Connection& conInformes, bool pesetas)
{
    Opciones o;
    o.titulo = QStringLiteral("Totales de donativos");
    o.campos = si::Institucion | si::TipoDonativo;
    const auto s = Preguntar(conLocal, conInformes, "Informe_Totales_Vodidazaz", o);
    if (!s)
        return;
    FiltroInforme f;
    si::PorClave(f, QStringLiteral("Donativo.CodInstitucion"), s->institucion);
    si::PorClave(f, QStringLiteral("Donativo.CodTipoDonativo"), s->tipoDonativo);
    informes_donativos::LlenarTotales(conLocal, conInformes, pesetas, f);
    AvisarSiVacia(conInformes, "Informe_Totales_Vodidazaz");
}

void Certificados(db::Connection& conLocal, db::Connection& conInformes, bool pesetas, bool& cancelar,
                  QString& plantilla, bool& etiquetas, CertificadosReemitidos::Entregas& entregas)
{
    cancelar = true;
    etiquetas = false;
    entregas.clear();
    Opciones o;
    o.titulo = QStringLiteral("Certificado-Recibos");
    o.campos = si::Institucion | si::Fechas | si::Nombre | si::Etiquetas;
    o.etiquetaFechas = kFechaRecibo;
    o.etiquetaNombre = kNombreDonante;
    const auto s = Preguntar(conLocal, conInformes, "Informe_Certificado_Recibo", o);
    if (!s)
        return;
    cancelar = false;
    plantilla = QStringLiteral("infDO_CertificadoRecibos.rpt");

    // A certificate is printed whole, with the total of all its receipts, as
    // soon as one of them meets the selection.
    FiltroInforme recibos;
    si::PorClave(recibos, QStringLiteral("D.CodInstitucion"), s->institucion);
    si::PorFechas(recibos, QStringLiteral("R.Fecha"), *s);
    si::PorNombrePersona(recibos, QStringLiteral("P"), s->nombre);
    informes_donativos::CertificadosLlenados llenados =
        informes_donativos::LlenarCertificados(conLocal, conInformes, pesetas, ReciboStore::CertificadosDe(recibos));
    const bool nada = !HayFilas(conInformes, "Informe_Certificado_Recibo");
    if (!AvisarSinNumeroCertificado(conLocal, recibos, nada) && nada)
        si::AvisarSinRegistros();
    if (nada)
        return;
    AvisarFaltas(llenados.faltas);
    entregas = std::move(llenados.entregas);
    if (s->etiquetas) {
        informes_donativos::LlenarEtiquetas(conLocal, conInformes, ReciboStore::DonantesDeCertificados(recibos));
        etiquetas = true;
    }
}

bool AvisarSinNumeroCertificado(db::Connection& conLocal, const FiltroInforme& recibos, bool nada)
{
    const QString texto = ReciboStore::TextoSinNumeroCertificado(ReciboStore(conLocal).SinCertificado(recibos), nada);
    if (texto.isEmpty())
        return false;
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbInformation);
    return true;
}

void AvisarSinNif(const QStringList& donantes)
{
    if (donantes.isEmpty())
        return;
    const QString quien = donantes.size() == 1 ? QStringLiteral("Este donante no tiene N.I.F. anotado")
                                               : QStringLiteral("Estos %1 donantes no tienen N.I.F. anotado")
                                                     .arg(donantes.size());
    widgets::DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("¡%1!\r\n\r\n%2\r\n\r\nSin el N.I.F. (o el N.I.E.) el certificado no sirve para deducir los "
                       "donativos en la declaración de la renta; un pasaporte u otro documento extranjero no lo "
                       "sustituye. Se imprime con una línea para escribirlo a mano; anótelo en "
                       "la ficha del donante para los próximos certificados.")
            .arg(quien, ReciboStore::ListaNombres(donantes)),
        ui::vbOKOnly + ui::vbExclamation);
}

void AvisarFaltas(const informes_donativos::FaltasCertificados& faltas)
{
    if (!faltas.sinCif.isEmpty())
        widgets::DialogoRegistroEjecutor::Mensaje(ReciboStore::TextoSinCif(faltas.sinCif, true),
                                                  ui::vbOKOnly + ui::vbExclamation);
    AvisarSinNif(faltas.sinNif);
}

void Impagados(db::Connection& conInformes)
{
    informes_donativos::Vaciar(conInformes, "Impagados");
    ui::Beep();
    widgets::DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("¡No hay recibos devueltos que listar!\r\n\r\nEsta instalación no anota qué recibos "
                       "devuelve el banco, así que el informe de donativos impagados no tiene datos."),
        ui::vbOKOnly + ui::vbInformation);
}

} // namespace seleccion_donativos
