/*
 * Builds the record-dialog definitions for donation types, presenters and the institutions they
 * serve, remittances with their receipts, cash receipts and the generation of a remittance, each
 * as a DefinicionRegistro of sections, fields, detail tables and hooks. Every public getter except
 * GeneracionRemesa builds its definition once into a function-local static and hands out that
 * shared instance afterwards. The hooks hold the business rules: deletion refused while other
 * tables point at the record or a certificate covers it, new receipts numbered per year before the
 * write, and a written remittance checked for receipts and repeated donations before its totals
 * are recalculated. Generation writes the remittance and then creates its receipts, storing the
 * outcome in a RemesaGenerada shared with the caller, or throwing a message that says why no
 * receipt could be made.
 */
#include "comun/TablasRegistroDonativos.h"

#include "comun/ProgresoGeneracion.h"
#include "comun/TablasRegistroPersonas.h"
#include "platform/vb/Fechas.h"
#include "pvapidialogs/DialogoInstitucionCuenta.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/CertificadoEmitido.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"
#include "stores/RegistroStore.h"
#include "stores/RemesaStore.h"

#include <QDate>

namespace addins {

using namespace widgets;

namespace {

// Decodes the literal as UTF-8, which keeps the accented letters and the ¡ of the messages and
// column captions intact.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A column of another table that refers to the record.
struct Uso {
    // The table holding the reference; columna is the column in it compared with the id of the
    // record being deleted.
    QString tabla;
    QString columna;
};

// A record other rows still use is not deleted: the message says by what.
GanchosRegistro NoEliminarSiSeUsa(QList<Uso> usos, QString mensaje)
{
    GanchosRegistro g;
    // The lambda copies usos and mensaje, so the hook stays valid after this function returns; the
    // tables are checked in order and the first one with any matching row throws, always with the
    // same message whichever table matched.
    g.antesDeEliminar = [usos, mensaje](db::Connection& con, DialogoRegistroDatos& datos) {
        for (const Uso& uso : usos) {
            if (RegistroStore(con).Contar(uso.tabla, uso.columna, datos.Id()) > 0)
                throw DialogoRegistroError(mensaje);
        }
    };
    return g;
}

// Year used for numbering: taken from the Fecha text, or the current year when that text does not
// parse (for example when it is empty), so a number is always drawn from some year.
int AnioDe(const DialogoRegistroDatos& datos)
{
    const QDate fecha = vb::FechaTextoADate(datos.Valor(L("Fecha")).toString());
    return fecha.isValid() ? fecha.year() : QDate::currentDate().year();
}

// Defaults of a new receipt: dated today, PagoBanco stored as -1 when true and 0 when false, and
// certificate, accounting and remittance codes set to zero until something else assigns them.
void ValoresReciboNuevo(DialogoRegistroDatos& datos, bool pagoBanco)
{
    datos.EstablecerValor(L("Fecha"), vb::DateAFechaTexto(QDate::currentDate()));
    datos.EstablecerValor(L("PagoBanco"), qint64(pagoBanco ? -1 : 0));
    datos.EstablecerValor(L("NumCertificado"), L("0"));
    datos.EstablecerValor(L("GestionContable"), qint64(0));
    datos.EstablecerValor(L("CodRemesa"), qint64(0));
}

// A receipt collects its donation's amount once: the dialog proposes it
// when the donation is chosen, and the user may change it.
void ProponerImporteDonativo(db::Connection& con, DialogoRegistroDatos& datos)
{
    // A null donation box reads as 0; any non-positive id returns early, so clearing the box
    // leaves the amounts the user typed untouched.
    const qint64 donativo = datos.Valor(L("CodDonativo")).isNull() ? 0 : datos.Valor(L("CodDonativo")).toInt64();
    if (donativo <= 0)
        return;
    // Reads both the peseta and the euro amount of the chosen donation; if that row is not found
    // nothing is changed.
    const std::optional<RegistroStore::Fila> importe =
        RegistroStore(con).Leer(L("Donativo"), L("IDDonativo"), donativo, {L("Importe"), L("ImporteEur")});
    if (!importe)
        return;
    datos.EstablecerValor(L("Importe"), importe->value(L("Importe")));
    datos.EstablecerValor(L("ImporteEur"), importe->value(L("ImporteEur")));
}

// A receipt a donation certificate handed out covers stays: the donor
// holds the paper that states it. One only numbered goes on without it.
QString NoEliminarSiCertificado(db::Connection& con, const DialogoRegistroDatos& datos)
{
    // An empty result means no certificate covers the receipt, and the returned empty string lets
    // the deletion go ahead.
    const QStringList certificados = ReciboStore(con).CertificadosDeRecibo(datos.Id());
    if (certificados.isEmpty())
        return {};
    // Only the first certificate found is named in the refusal, even when several cover the
    // receipt.
    return CertificadoEmitido::TextoRecibo(certificados.first(), true);
}

void NumerarSiEsNuevo(db::Connection& con, DialogoRegistroDatos& datos)
{
    // Only a new receipt takes a number, the next one of the receipt sequence for the year of its
    // date; editing an existing receipt never renumbers it, even if its date moves to another
    // year.
    if (datos.EsNuevo())
        datos.EstablecerValor(L("NumeroRecibo"), ReciboStore(con).SiguienteNumero(ReciboStore::Numeracion::Recibo, AnioDe(datos)));
}

// A parish most often presents its remittances itself: a new one proposes
// the only presenter, or else the one chosen last.
ReferenciaCampo Presentadores()
{
    ReferenciaCampo presentadores{L("Presentador"), L("IDPresentador"), RemesaStore::ConsultaPresentadores(),
                                  L("Presentador")};
    // Makes the box remember the presenter chosen last, as the comment above describes.
    presentadores.recordada = true;
    return presentadores;
}

// The numbers a receipt brought by the transfer carried in its database,
// when they had been given here already and it was renumbered.
QList<CampoRegistro> NumerosAnteriores()
{
    // Both fields appear only when they hold a value and are formatted by the same functions the
    // store uses for printing.
    return {CampoTexto(L("Número antes del trasvase"), L("NumeroReciboAnterior"), 12)
                .SoloConValor()
                .Mostrado(&ReciboStore::NumeroImpreso),
            CampoTexto(L("Certificado antes del trasvase"), L("NumCertificadoAnterior"), 12)
                .SoloConValor()
                .Mostrado(&ReciboStore::CertificadoImpreso)};
}

ReferenciaCampo Donativos(bool pagoBanco)
{
    // pagoBanco picks the donations offered: bank-paid ones for remittance receipts (true), the
    // others for cash receipts (false).
    return {L("Donativo"), L("IDDonativo"), ReciboStore::ConsultaDonativos(pagoBanco)};
}

std::shared_ptr<const DefinicionRegistro> ConstruirTipoDonativo()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo tipo de donativo");
    d->titulo = L("Tipo de donativo");
    d->nombre = L("el tipo de donativo");
    d->secciones = {SeccionPrincipal(L("Tipo_Donativo"), L("IDTipo_Donativo"))};
    d->campos = {CampoTexto(L("Descripción"), L("Descripcion"), 100).Obligatorio()};
    // A type stays while donations or the per-person or per-institution bank-account tables refer
    // to it.
    d->ganchos = NoEliminarSiSeUsa({{L("Donativo"), L("CodTipoDonativo")},
                                    {L("PersonaDonativo_TipoDonativo_Cuenta"), L("CodTipoDonativo")},
                                    {L("Institucion_TipoDonativo_Cuenta"), L("CodTipoDonativo")}},
                                   L("¡El tipo de donativo no se puede eliminar: lo usan donativos o cuentas bancarias!"));
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirInstitucionPresentador()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva institución del presentador");
    d->titulo = L("Institución del presentador");
    d->nombre = L("la institución del presentador");
    d->secciones = {SeccionPrincipal(L("Presentador_Institucion"), L("IDPresentadorInstitucion"))};
    d->campos = {
        CampoReferencia(L("Institución"), L("CodInstitucion"), TablasRegistroPersonas::Instituciones()).Obligatorio()};
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirPresentador()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo presentador");
    d->titulo = L("Presentador");
    d->nombre = L("el presentador");
    d->secciones = {SeccionPrincipal(L("Presentador"), L("IDPresentador"))};
    d->campos = {
        CampoTexto(L("Nombre"), L("Nombre"), 40).Obligatorio(),
        // A presenter is most often the parish itself, or another entity:
        // it may have no surnames.
        CampoTexto(L("Primer apellido"), L("PrimerApellido"), 40),
        CampoTexto(L("Segundo apellido"), L("SegundoApellido"), 40),
        CampoTexto(L("NIF"), L("NIF"), 15).IdentificacionFiscal(),
        CampoTexto(L("Teléfono"), L("Telefono"), 20),
        CampoReferencia(L("Sucursal"), L("CodSucursal"), PVAPI::ReferenciaSucursal()).Obligatorio(),
        CampoTexto(L("Sufijo"), L("Sufijo"), 3).Obligatorio(),
    };
    // Detail rows are linked to the presenter through CodPresentador and list each row by
    // CodInstitucion.
    d->detalles = {Detalle(L("Instituciones a las que presenta remesas"), TablasRegistroDonativos::InstitucionPresentador(),
                           L("CodPresentador"), {L("CodInstitucion")})};
    d->ganchos = NoEliminarSiSeUsa({{L("Remesa"), L("CodPresentador")}},
                                   L("¡El presentador no se puede eliminar: tiene remesas! Elimine antes sus remesas."));
    // A new presenter starts with Sufijo "000", filling the required three-character field.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) { datos.EstablecerValor(L("Sufijo"), L("000")); };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirReciboRemesa()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo recibo de la remesa");
    d->titulo = L("Recibo de la remesa");
    d->nombre = L("el recibo");
    d->secciones = {SeccionPrincipal(L("Recibo"), L("IDRecibo"))};
    // The number is never typed: NumerarSiEsNuevo assigns it during the write.
    d->campos = {
        // Shown as the receipt and the remittance's list print it.
        CampoTexto(L("Número"), L("NumeroRecibo"), 12).SoloLectura().Mostrado(&ReciboStore::NumeroImpreso),
        CampoReferencia(L("Donativo"), L("CodDonativo"), Donativos(true))
            .Obligatorio()
            .SoloAlCrear(),
        CampoFecha(L("Fecha"), L("Fecha")).Obligatorio(),
        CampoImporte(L("Importe"), L("Importe"), L("ImporteEur")).Obligatorio(),
    };
    d->campos += NumerosAnteriores();
    // Remittance receipts are created as bank payments, cash receipts (ConstruirReciboCaja) as
    // non-bank.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) { ValoresReciboNuevo(datos, true); };
    d->ganchos.antesDeEscribir = NumerarSiEsNuevo;
    d->ganchos.porQueNoEliminar = NoEliminarSiCertificado;
    return d;
}

// "a", "a y b", "a, b y c".
QString Enumerar(QStringList partes)
{
    // takeLast removes the final part, and the rest are joined with commas: ["a","b","c"] gives
    // "a, b" + " y " + "c"; a single part is returned alone and an empty list yields an empty
    // string.
    const QString ultima = partes.isEmpty() ? QString() : partes.takeLast();
    return partes.isEmpty() ? ultima : partes.join(L(", ")) + L(" y ") + ultima;
}

// Its receipts go with a remittance; not those a certificate already
// issued covers. Removed, it may be generated again, with new numbers.
QString NoEliminarRemesaCertificada(db::Connection& con, const DialogoRegistroDatos& datos)
{
    // The store builds the refusal from the certificates covering this remittance's receipts; no
    // certificates presumably yields no text and allows deletion.
    return ReciboStore::TextoCertificados(L("La remesa"), ReciboStore(con).CertificadosDeRemesa(datos.Id()),
                                          L("recibos suyos"));
}

// A donation is collected once a month: not twice in one remittance, nor in
// two of the same month.
void SinDonativoRepetido(db::Connection& con, DialogoRegistroDatos& datos)
{
    // The store reports one repeated donation of this remittance, if any; only that one is named
    // in the message.
    const std::optional<DonativoRepetido> repetido = RemesaStore(con).DonativoEnOtraRemesa(qint32(datos.Id()));
    if (!repetido)
        return;
    QString donativo = repetido->Donante.isEmpty() ? L("(donante sin nombre)") : repetido->Donante;
    if (!repetido->TipoDonativo.isEmpty())
        donativo += L(", ") + repetido->TipoDonativo;
    // If the clashing remittance is this same one, the donation has two receipts here; otherwise
    // the other remittance is named.
    const QString donde = repetido->Otra.IDRemesa == qint32(datos.Id())
                              ? L("ya tiene otro recibo en esta remesa")
                              : L("ya está en ") + RemesaStore::TextoRemesa(repetido->Otra);
    throw DialogoRegistroError(
        L("¡El donativo de %1 %2! Un donativo se cobra una sola vez al mes.").arg(donativo, donde));
}

std::shared_ptr<const DefinicionRegistro> ConstruirRemesa()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva remesa");
    d->titulo = L("Remesa");
    d->nombre = L("la remesa");
    d->secciones = {SeccionPrincipal(L("Remesa"), L("IDRemesa"))};
    d->campos = {
        CampoFecha(L("Fecha"), L("Fecha")).Obligatorio(),
        CampoReferencia(L("Presentador"), L("CodPresentador"), Presentadores()).Obligatorio(),
        CampoImporte(L("Importe total"), L("ImporteTotal"), L("ImporteTotalEur")).SoloLectura(),
    };
    d->detalles = {Detalle(L("Recibos"), TablasRegistroDonativos::ReciboRemesa(), L("CodRemesa"),
                           {L("NumeroRecibo"), L("CodDonativo"), L("Fecha"), L("Importe")})};
    // Runs after the remittance row is written: it must still have a receipt, then no donation may
    // repeat in the month, and only when both pass are its totals recalculated.
    d->ganchos.despuesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        RemesaStore remesas(con);
        if (!remesas.TieneRecibos(qint32(datos.Id())))
            throw DialogoRegistroError(
                L("¡Una remesa tiene al menos un recibo! Para quitarla entera, elimine la remesa."), {}, -1, 0);
        SinDonativoRepetido(con, datos);
        remesas.RecalcularTotales({datos.Id()});
    };
    d->ganchos.porQueNoEliminar = NoEliminarRemesaCertificada;
    return d;
}

// Donations that other remittances of the month carry: how many, and
// those remittances as the user finds them in the list.
struct EnOtrasRemesas {
    // Sums the donations each remittance carries and describes them: remittances carrying 3 and 2
    // donations give total 5, varias true and "las remesas A y B".
    explicit EnOtrasRemesas(const QList<RemesaOcupada>& enOtra)
    {
        QStringList descripciones;
        for (const RemesaOcupada& o : enOtra) {
            descripciones << RemesaStore::DescripcionRemesa(o.Remesa);
            total += o.Donativos;
        }
        varias = descripciones.size() > 1;
        remesas = (varias ? L("las remesas ") : L("la remesa ")) + Enumerar(descripciones);
    }
    qint64 total = 0;
    bool varias = false;
    QString remesas;
};

// Inside the write of a new remittance: its receipts, numbered, and its
// totals. One the bank can collect nothing from is not made.
RemesaGenerada GenerarRecibos(db::Connection& con, DialogoRegistroDatos& datos)
{
    // The progress object lives only inside this block, so it is destroyed before the result is
    // examined and any message is thrown.
    RemesaGenerada hecha;
    {
        ProgresoGeneracion progreso(L("Generando los recibos de la remesa ..."));
        hecha = RemesaStore(con).Generar(qint32(datos.Id()), qint32(datos.Valor(L("CodPresentador")).toInt64()),
                                         datos.Valor(L("Fecha")).toString(), AnioDe(datos), progreso.Avance());
    }
    // At least one receipt made counts as success, even if other donations were left out; the
    // caller finds those in hecha.
    if (hecha.Recibos > 0)
        return hecha;
    // With no receipt the reasons are tried in order: donations already in other remittances of
    // the month, then no bank donations at all, then donations the bank cannot collect.
    if (!hecha.EnOtraRemesa.isEmpty()) {
        const EnOtrasRemesas e(hecha.EnOtraRemesa);
        // A total of 1 uses singular wording; any other total names the count.
        const QString donde =
            e.total == 1 ? L("¡No se puede generar la remesa: el donativo que le corresponde ya está en %1!").arg(e.remesas)
                         : L("¡No se puede generar la remesa: los %1 donativos que le corresponden ya están en %2!")
                               .arg(e.total)
                               .arg(e.remesas);
        // The error names the Fecha field, since choosing a date in another month is one way out.
        throw DialogoRegistroError(
            donde
                + (e.varias ? L("\r\n\r\nUn donativo se cobra una sola vez al mes. Elija una fecha de otro mes, o "
                                "elimine antes aquellas remesas para generarlas de nuevo.")
                            : L("\r\n\r\nUn donativo se cobra una sola vez al mes. Elija una fecha de otro mes, o "
                                "elimine antes aquella remesa para generarla de nuevo.")),
            L("Fecha"));
    }
    // Nothing excluded for collection reasons and nothing made means the presenter's institutions
    // have no bank-paid donations, so the presenter box is named.
    if (hecha.SinCobro.isEmpty())
        throw DialogoRegistroError(L("¡No hay donativos que se paguen por banco a las instituciones de este presentador!"),
                                   L("CodPresentador"));
    // Every candidate was excluded because the bank cannot collect it; the list of reasons from
    // TextoSinCobro is appended.
    throw DialogoRegistroError(L("¡No se puede generar la remesa: el banco no puede cobrar ninguno de los donativos que "
                                 "se pagan por banco a las instituciones de este presentador!\r\n\r\n")
                                   + TablasRegistroDonativos::TextoSinCobro(hecha.SinCobro),
                               L("CodPresentador"));
}

std::shared_ptr<const DefinicionRegistro> ConstruirGeneracionRemesa(std::shared_ptr<RemesaGenerada> hecha)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Generar remesa");
    d->titulo = L("Remesa");
    d->nombre = L("la remesa");
    d->secciones = {SeccionPrincipal(L("Remesa"), L("IDRemesa"))};
    d->campos = {
        CampoFecha(L("Fecha"), L("Fecha")).Obligatorio(),
        CampoReferencia(L("Presentador"), L("CodPresentador"), Presentadores()).Obligatorio(),
    };
    // The dialog shows only date and presenter, so the written row starts with zero totals.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("Fecha"), vb::DateAFechaTexto(QDate::currentDate()));
        datos.EstablecerValor(L("ImporteTotal"), 0.0);
        datos.EstablecerValor(L("ImporteTotalEur"), 0.0);
    };
    // The lambda holds its own copy of the shared pointer, so hecha outlives the call and the
    // caller can read the generation result after the write.
    d->ganchos.despuesDeEscribir = [hecha](db::Connection& con, DialogoRegistroDatos& datos) {
        *hecha = GenerarRecibos(con, datos);
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> ConstruirReciboCaja()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo recibo por caja");
    d->titulo = L("Recibo por caja");
    d->nombre = L("el recibo");
    d->secciones = {SeccionPrincipal(L("Recibo"), L("IDRecibo"))};
    d->campos = {
        CampoReferencia(L("Donativo"), L("CodDonativo"), Donativos(false)).Obligatorio(),
        CampoFecha(L("Fecha"), L("Fecha")).Obligatorio(),
        CampoImporte(L("Importe"), L("Importe"), L("ImporteEur")).Obligatorio(),
    };
    d->campos += NumerosAnteriores();
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) { ValoresReciboNuevo(datos, false); };
    d->ganchos.antesDeEscribir = NumerarSiEsNuevo;
    d->ganchos.porQueNoEliminar = NoEliminarSiCertificado;
    // Only cash receipts re-propose the amount when the donation changes, since their donation box
    // remains editable.
    d->ganchos.alEditar = ProponerImporteDonativo;
    return d;
}

} // namespace

void TablasRegistroDonativos::RegistrarAltas()
{
    // Lets other records' boxes add donation types (listed by Descripcion) and presenters through
    // their own dialogs.
    RegistrarAlta(L("Tipo_Donativo"), AltaPorDialogo(&TablasRegistroDonativos::TipoDonativo, L("Descripcion"),
                                                     L("tipos de donativo"), L("un tipo de donativo")));
    RegistrarAlta(L("Presentador"),
                  AltaPorDialogo(&TablasRegistroDonativos::Presentador, {}, L("presentadores"), L("un presentador")));
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::TipoDonativo()
{
    // Initialised once on the first call (thread-safe since C++11); every later call returns the
    // same definition.
    static const auto definicion = ConstruirTipoDonativo();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::Presentador()
{
    static const auto definicion = ConstruirPresentador();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::InstitucionPresentador()
{
    static const auto definicion = ConstruirInstitucionPresentador();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::Remesa()
{
    static const auto definicion = ConstruirRemesa();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::ReciboRemesa()
{
    static const auto definicion = ConstruirReciboRemesa();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::GeneracionRemesa(std::shared_ptr<RemesaGenerada> hecha)
{
    // Built anew on each call because each definition captures its own hecha; a static one would
    // tie every caller to the first result holder.
    return ConstruirGeneracionRemesa(std::move(hecha));
}

QString TablasRegistroDonativos::TextoSinCobro(const QList<DonativoSinCobro>& sinCobro)
{
    // At most ten donations are named; with 12 the text gives the count 12, ten lines and "- y 2
    // más".
    constexpr int kNombrados = 10;
    const qsizetype n = sinCobro.size();
    QString texto = n == 1 ? L("Se ha dejado fuera 1 donativo que el banco no puede cobrar:")
                           : L("Se han dejado fuera %1 donativos que el banco no puede cobrar:").arg(n);
    for (qsizetype i = 0; i < qMin<qsizetype>(n, kNombrados); ++i) {
        const DonativoSinCobro& d = sinCobro[i];
        // A donor without a name shows "(donante sin nombre)", and the donation type is appended
        // after a comma when present.
        QString donativo = d.Donante.isEmpty() ? L("(donante sin nombre)") : d.Donante;
        if (!d.TipoDonativo.isEmpty())
            donativo += L(", ") + d.TipoDonativo;
        texto += L("\r\n- %1: %2").arg(donativo, RemesaStore::TextoMotivo(d.Motivo));
    }
    if (n > kNombrados)
        texto += L("\r\n- y %1 más").arg(n - kNombrados);
    return texto + L("\r\n\r\nComplete o corrija sus cuentas en la ficha de cada donante («Cuentas bancarias»).");
}

QString TablasRegistroDonativos::TextoEnOtraRemesa(const QList<RemesaOcupada>& enOtra)
{
    // Uses the same counting as the generation error but as a note about donations left out of a
    // remittance that was made.
    const EnOtrasRemesas e(enOtra);
    if (e.total == 1)
        return L("Se ha dejado fuera 1 donativo que ya está en %1: un donativo se cobra una sola vez al mes.")
            .arg(e.remesas);
    return L("Se han dejado fuera %1 donativos que ya están en %2: un donativo se cobra una sola vez al mes.")
        .arg(e.total)
        .arg(e.remesas);
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroDonativos::ReciboCaja()
{
    static const auto definicion = ConstruirReciboCaja();
    return definicion;
}

} // namespace addins
