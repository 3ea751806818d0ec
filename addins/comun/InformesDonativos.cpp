#include "comun/InformesDonativos.h"

#include "core/IdentificacionFiscal.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "stores/BancoStore.h"
#include "stores/DonativoStore.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"
#include "stores/TablasInforme.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

#include <algorithm>

namespace informes_donativos {

namespace {

using Filas = QList<QList<db::Value>>;

QString PorApellidos(const PersonaInforme& d)
{
    return nombre_persona::PorApellidos({d.Nombre, d.PrimerApellido, d.SegundoApellido});
}

// The donor block every donation report begins its row with, after `Orden`.
const QStringList kColumnasPersona = {
    QStringLiteral("Persona_Nombre"), QStringLiteral("Persona_NIF"),       QStringLiteral("Persona_Domicilio"),
    QStringLiteral("Persona_CP"),     QStringLiteral("Persona_Poblacion"), QStringLiteral("Persona_Provincia"),
    QStringLiteral("Persona_Telefono")};

QList<db::Value> BloquePersona(const PersonaInforme& d)
{
    return {PorApellidos(d), d.NIF, d.Domicilio, d.CP, d.Poblacion, d.Provincia, d.Telefono};
}

// The donor of a certificate, named inside its sentences ("CERTIFICA que
// Begoña Ordóñez Ibáñez, con N.I.F. …"): first name, then surnames.
QList<db::Value> BloqueDonante(const PersonaInforme& d)
{
    QList<db::Value> bloque = BloquePersona(d);
    bloque[0] = nombre_persona::Natural({d.Nombre, d.PrimerApellido, d.SegundoApellido});
    return bloque;
}

void Reemplazar(db::Connection& conInformes, const char* tabla, const QStringList& columnas, const Filas& filas)
{
    TablasInforme(conInformes).Reemplazar(QString::fromLatin1(tabla), QStringList{QStringLiteral("Orden")} + columnas,
                                          filas);
}

bool SoloCifras(const QString& t, qsizetype largo)
{
    return t.size() == largo && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The IBAN of a Spanish account (bank, branch, check digits, number): "ES",
// its two check digits (ISO 13616, modulo 97) and the 20 digits. An account
// whose parts are not all digits of their length gives its parts as stored.
QString Iban(const QString& banco, const QString& sucursal, const QString& dc, const QString& numero)
{
    const QString ccc = banco.trimmed() + sucursal.trimmed() + dc.trimmed() + numero.trimmed();
    if (!SoloCifras(banco.trimmed(), 4) || !SoloCifras(sucursal.trimmed(), 4) || !SoloCifras(dc.trimmed(), 2)
        || !SoloCifras(numero.trimmed(), 10))
        return ccc;
    int resto = 0;
    for (const QChar c : ccc + QStringLiteral("142800")) // "ES00", letters as 14 and 28
        resto = (resto * 10 + (c.unicode() - u'0')) % 97;
    return QStringLiteral("ES%1").arg(98 - resto, 2, 10, QLatin1Char('0')) + ccc;
}

// The account (IBAN) of each donor and donation type, as the bank file
// takes it: the first one recorded; none where that one is gone.
QHash<QPair<qint64, qint64>, QString> CuentasDonantes(db::Connection& conLocal)
{
    QHash<QPair<qint64, qint64>, QString> cuentas;
    const auto registradas = BancoStore(conLocal).CuentasDonantes();
    for (auto c = registradas.cbegin(); c != registradas.cend(); ++c) {
        if (c.value())
            cuentas.insert(c.key(), Iban(c.value()->CodigoBanco, c.value()->CodigoSucursal, c.value()->DC,
                                         c.value()->NumCuenta));
    }
    return cuentas;
}

// The donation columns after the donor block of the two donation lists.
const QStringList kColumnasDonativo = {QStringLiteral("Institucion_Nombre"), QStringLiteral("TipoDonativo"),
                                       QStringLiteral("Donativo"), QStringLiteral("Importe"),
                                       QStringLiteral("PagoBanco")};

QList<db::Value> ValoresDonativo(int orden, const DonativoInforme& d)
{
    return QList<db::Value>{orden} + BloquePersona(d.Donante)
           + QList<db::Value>{d.Institucion, d.TipoDonativo, d.Descripcion, d.Importe, d.PagoBanco};
}

} // namespace

void LlenarDonativosPorDonante(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                               const FiltroInforme& filtro)
{
    Filas filas;
    for (const DonativoInforme& r : ReciboStore(conLocal).PorDonante(pesetas, filtro))
        filas.append(ValoresDonativo(filas.size() + 1, r)
                     + QList<db::Value>{r.Fecha, ReciboStore::NumeroImpreso(r.NumeroRecibo)});
    Reemplazar(conInformes, "Informe_Persona_Donativo",
               kColumnasPersona + kColumnasDonativo
                   + QStringList{QStringLiteral("Fecha"), QStringLiteral("NumeroRecibo")},
               filas);
}

void LlenarDonantesConDonativo(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                               const FiltroInforme& filtro)
{
    const QList<DonativoInforme> donativos = DonativoStore(conLocal).ConDonante(pesetas, filtro);
    const QHash<QPair<qint64, qint64>, QString> cuentas = CuentasDonantes(conLocal);
    Filas filas;
    for (const DonativoInforme& d : donativos) {
        // The account a bank-paid donation is charged to; a cash one has none.
        const QString cuenta = d.PagoBanco ? cuentas.value({d.CodPersonaDonativo, d.CodTipoDonativo}) : QString();
        filas.append(ValoresDonativo(filas.size() + 1, d) + QList<db::Value>{cuenta});
    }
    Reemplazar(conInformes, "Vodidazaz_Donantes", kColumnasPersona + kColumnasDonativo + QStringList{QStringLiteral("Cuenta")},
               filas);
}

void LlenarRemesas(db::Connection& conLocal, db::Connection& conInformes, bool pesetas, const FiltroInforme& filtro)
{
    const QList<ReciboRemesaInforme> recibos = RemesaStore(conLocal).ParaInforme(pesetas, filtro);
    const QHash<QPair<qint64, qint64>, QString> cuentas = CuentasDonantes(conLocal);
    Filas filas;
    for (const ReciboRemesaInforme& r : recibos) {
        const DonativoInforme& d = r.Recibo;
        filas.append({filas.size() + 1, PorApellidos(d.Donante), d.Donante.NIF, d.Institucion, d.Descripcion,
                      d.Importe, r.IDRemesa, r.Fecha,
                      nombre_persona::PorApellidos(
                          {r.PresentadorNombre, r.PresentadorPrimerApellido, r.PresentadorSegundoApellido}),
                      r.PresentadorNIF, r.BancoNombre, r.SucursalCodigo, ReciboStore::NumeroImpreso(d.NumeroRecibo),
                      d.Fecha, r.ImporteTotal, cuentas.value({d.CodPersonaDonativo, d.CodTipoDonativo})});
    }
    Reemplazar(conInformes, "Informe_Remesa",
               {QStringLiteral("Persona_Nombre"), QStringLiteral("Persona_NIF"), QStringLiteral("Institucion_Nombre"),
                QStringLiteral("Donativo"), QStringLiteral("Importe"), QStringLiteral("CodRemesa"),
                QStringLiteral("Remesa_Fecha"), QStringLiteral("Presentador_Nombre"),
                QStringLiteral("Presentador_NIF"), QStringLiteral("Banco_Nombre"), QStringLiteral("Sucursal_Codigo"),
                QStringLiteral("NumeroRecibo"), QStringLiteral("Recibo_Fecha"),
                QStringLiteral("ImporteTotal"), QStringLiteral("Cuenta")},
               filas);
}

CertificadosLlenados LlenarCertificados(db::Connection& conLocal, db::Connection& conInformes, bool pesetas,
                                        const FiltroInforme& filtro)
{
    CertificadosLlenados llenados;
    FaltasCertificados& faltas = llenados.faltas;
    QSet<QString> sinNif, sinCif; // what `faltas` already names
    // An institution's heading and "de …", by type and name: worked out once
    // for the few institutions a year's thousands of certificates name.
    struct TextosInstitucion {
        nombre_institucion::Cabecera cabecera;
        QString de;
    };
    QHash<QPair<QString, QString>, TextosInstitucion> textosInstitucion;
    ReciboStore::EntidadesImpresas entidades; // as a paper states them
    TablasInforme::Relleno relleno(
        conInformes, QStringLiteral("Informe_Certificado_Recibo"),
        QStringList{QStringLiteral("Orden"), QStringLiteral("Certificado"), QStringLiteral("NumCertificado"),
                    QStringLiteral("Fecha"), QStringLiteral("Ejercicio")}
            + kColumnasPersona
            + QStringList{QStringLiteral("InstitucionTipo"), QStringLiteral("InstitucionNombre"),
                          QStringLiteral("InstitucionConArticulo"), QStringLiteral("DeInstitucion"),
                          QStringLiteral("Institucion_CIF"), QStringLiteral("Institucion_Domicilio"),
                          QStringLiteral("Institucion_CP"), QStringLiteral("Institucion_Poblacion"),
                          QStringLiteral("Institucion_Provincia"), QStringLiteral("Responsable_Nombre"),
                          QStringLiteral("Responsable_Cargo"), QStringLiteral("NumeroRecibo"),
                          QStringLiteral("Fecha_Recibo"), QStringLiteral("Donativo"), QStringLiteral("Importe"),
                          QStringLiteral("ImporteTotal"), QStringLiteral("ImporteTotal_Texto"),
                          QStringLiteral("NumCertificadoAnterior"), QStringLiteral("Reemitido"),
                          QStringLiteral("Reemision"), QStringLiteral("Duplicado"),
                          QStringLiteral("NumeroReciboAnterior")});
    // A certificate states the day it was issued; a print that states what
    // the last paper handed out under its number stated is a duplicate of
    // it, one that states otherwise a reissue that says what changed. Every
    // print is recorded once it really happened.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QHash<QString, CertificadosReemitidos::Papel> papeles = CertificadosReemitidos(conLocal).Papeles();
    // A number given back after a restore to a donor typed again (another
    // key, the same N.I.F.) was handed out to the donor he was: its paper,
    // by number and institution.
    QHash<QPair<QString, qint64>, const CertificadosReemitidos::Papel*> porNumero;
    for (auto p = papeles.cbegin(); p != papeles.cend(); ++p) {
        const CertificadosReemitidos::Papel*& ultimo = porNumero[{p->numero, p->institucion}];
        if (!ultimo || ultimo->fecha <= p->fecha)
            ultimo = &p.value();
    }
    int orden = 0;
    // A certificate is one donor's donations to one institution: a number
    // given before that rule, covering several institutions, prints as one
    // certificate per institution, each with its own total. Its rows are
    // written as it is read, one certificate at a time.
    ReciboStore(conLocal).ParaCertificados(pesetas, filtro, [&](const QList<ReciboCertificadoInforme>& recibos) {
        const ReciboCertificadoInforme& primero = recibos.first();
        const QString clave =
            CertificadosReemitidos::Clave(primero.NumCertificado, primero.Recibo.CodPersonaDonativo, primero.CodInstitucion);
        // Its total goes on each of its rows: of its own receipts, even
        // where its number is another donor's too.
        double total = 0;
        QString anterior; // the number before the transfer, of any of its receipts
        for (const ReciboCertificadoInforme& r : recibos) {
            total += r.Recibo.Importe;
            if (!r.NumCertificadoAnterior.trimmed().isEmpty())
                anterior = r.NumCertificadoAnterior;
        }
        const QString& certificado = primero.NumCertificado;
        // What it states now, as a paper handed out records it.
        CertificadosReemitidos::Papel papel = ReciboStore::PapelesAhora(recibos, &entidades).value(clave);
        const int ejercicio = papel.ejercicio;
        const auto propio = papeles.constFind(clave);
        const CertificadosReemitidos::Papel* ultimo = propio != papeles.cend() ? &propio.value() : nullptr;
        if (const CertificadosReemitidos::Papel* otro = porNumero.value({papel.numero, papel.institucion});
            !ultimo && otro && !papel.nif.isEmpty() && otro->nif.compare(papel.nif, Qt::CaseInsensitive) == 0)
            ultimo = otro;
        const CertificadosReemitidos::Estado estado =
            CertificadosReemitidos::EstadoFrente(primero.Eventos, ultimo, papel, hoy, pesetas);
        const QString reemision =
            CertificadosReemitidos::TextoReemision(estado, ReciboStore::NumeroImpreso(certificado), ejercicio);
        papel.expedido = estado.expedido;
        papel.clase = estado.duplicado      ? QStringLiteral("duplicado")
                      : reemision.isEmpty() ? QStringLiteral("original")
                                            : QStringLiteral("reemision");
        papel.reemision = reemision;
        llenados.entregas.append({clave, estado.cambios, hoy, ejercicio, papel.total, papel.totalEur, papel});
        // One donor's donations to one institution: the institution's and
        // the certificate's texts are the same on each of its rows, made
        // once (made per row, they cost a tenth of the print).
        const QString responsable = (primero.ResponsableNombre + QLatin1Char(' ') + primero.ResponsablePrimerApellido
                                     + QLatin1Char(' ') + primero.ResponsableSegundoApellido)
                                        .simplified();
        const QString& donante = papel.nombre;
        if (papel.nif.trimmed().isEmpty() && !sinNif.contains(donante)) {
            sinNif.insert(donante);
            faltas.sinNif << donante;
        }
        const QString institucion =
            nombre_institucion::EnMensaje(primero.Institucion, primero.InstitucionTipo, primero.InstitucionNombre);
        if (primero.InstitucionCIF.trimmed().isEmpty() && !sinCif.contains(institucion)) {
            sinCif.insert(institucion);
            faltas.sinCif << institucion;
        }
        const QPair<QString, QString> tipoYNombre{primero.InstitucionTipo, primero.InstitucionNombre};
        auto textos = textosInstitucion.constFind(tipoYNombre);
        if (textos == textosInstitucion.cend())
            textos = textosInstitucion.insert(
                tipoYNombre, {nombre_institucion::ParaEncabezado(primero.InstitucionTipo, primero.InstitucionNombre),
                              nombre_institucion::De(primero.InstitucionTipo, primero.InstitucionNombre)});
        const QList<db::Value> deInstitucion{
            textos->cabecera.tipo,
            textos->cabecera.nombre,
            papel.entidad, // ConArticulo, as the paper records it
            textos->de,
            primero.InstitucionCIF,
            primero.InstitucionDomicilio,
            primero.InstitucionCP,
            primero.InstitucionPoblacion,
            primero.InstitucionProvincia,
            responsable,
            primero.ResponsableCargo};
        const QList<db::Value> delCertificado{total,
                                              CertificadosReemitidos::Importe(total, pesetas),
                                              ReciboStore::CertificadoImpreso(anterior),
                                              estado.reemitido.isEmpty() ? db::Value() : db::Value(estado.reemitido),
                                              reemision,
                                              CertificadosReemitidos::TextoDuplicado(estado, hoy)};
        const QString impreso = ReciboStore::NumeroImpreso(certificado);
        PersonaInforme datosDonante = primero.Recibo.Donante;
        datosDonante.NIF = papel.nif;
        const QList<db::Value> delDonante = BloqueDonante(datosDonante);
        // Its rows differ only in their order and their receipt: one row
        // made once, those values put in its place for each.
        QList<db::Value> fila{0, clave, impreso, estado.expedido, ejercicio};
        fila += delDonante;
        fila += deInstitucion;
        const qsizetype delRecibo = fila.size();
        fila += QList<db::Value>(4);
        fila += delCertificado;
        fila.append(db::Value());
        for (const ReciboCertificadoInforme& r : recibos) {
            fila[0] = ++orden;
            fila[delRecibo] = ReciboStore::NumeroImpreso(r.Recibo.NumeroRecibo);
            fila[delRecibo + 1] = r.Recibo.Fecha;
            fila[delRecibo + 2] = r.Recibo.Descripcion;
            fila[delRecibo + 3] = r.Recibo.Importe;
            fila.last() = ReciboStore::NumeroImpreso(r.NumeroReciboAnterior);
            relleno.Anadir(fila);
        }
    });
    relleno.Commit();
    return llenados;
}

std::function<void()> EntregaAlImprimir(db::Connection& conLocal, CertificadosReemitidos::Entregas entregas)
{
    if (entregas.isEmpty())
        return {};
    return [&conLocal, entregas = std::move(entregas)] {
        const auto avisar = [](const QString& descripcion) {
            ui::MsgBox(QStringLiteral("¡Los certificados se han impreso, pero no se ha podido anotar que se "
                                      "entregaron!\r\nDescripción: %1\r\n\r\nSi los imprime otra vez, no "
                                      "dirán «Duplicado»: la primera copia que se anote será la entregada.")
                           .arg(descripcion),
                       ui::vbOKOnly + ui::vbExclamation);
        };
        try {
            CertificadosReemitidos(conLocal).AnotarEntregados(entregas);
        } catch (const vb::VbError& e) {
            avisar(e.description());
        } catch (const std::exception& e) {
            avisar(QString::fromLocal8Bit(e.what()));
        }
    };
}

void Vaciar(db::Connection& conInformes, const char* tabla)
{
    TablasInforme(conInformes).Vaciar(QString::fromLatin1(tabla));
}

// Every donor's list and labels write each donor as they read it, in one
// pass: a parish may have a hundred thousand, which were all held twice
// (the donors, then the rows) before a row was written.
void LlenarPersonas(db::Connection& conLocal, db::Connection& conInformes, const FiltroInforme& filtro)
{
    TablasInforme::Relleno relleno(
        conInformes, QStringLiteral("Informe_Persona"),
        QStringList{QStringLiteral("Orden"), QStringLiteral("Nombre"), QStringLiteral("PrimerApellido"),
                    QStringLiteral("SegundoApellido")}
            + kColumnasPersona + QStringList{QStringLiteral("Institucion_Nombre")});
    int orden = 0;
    QList<db::Value> fila;
    PadronStore(conLocal).DonantesInforme(filtro, [&](const DonanteLista& d) {
        fila = QList<db::Value>{++orden, d.Donante.Nombre, d.Donante.PrimerApellido, d.Donante.SegundoApellido}
               + BloquePersona(d.Donante);
        fila.append(d.Institucion);
        relleno.Anadir(fila);
    });
    relleno.Commit();
}

void LlenarEtiquetas(db::Connection& conLocal, db::Connection& conInformes, const FiltroInforme& filtro)
{
    TablasInforme::Relleno relleno(conInformes, QStringLiteral("Etiquetas"),
                                   {QStringLiteral("Orden"), QStringLiteral("Nombre"), QStringLiteral("Domicilio"),
                                    QStringLiteral("CP"), QStringLiteral("Poblacion"), QStringLiteral("Provincia")});
    int orden = 0;
    PadronStore(conLocal).DonantesInforme(filtro, [&](const DonanteLista& l) {
        // On an envelope the name reads in its natural order.
        const PersonaInforme& d = l.Donante;
        relleno.Anadir({++orden, nombre_persona::Natural({d.Nombre, d.PrimerApellido, d.SegundoApellido}), d.Domicilio,
                        d.CP, d.Poblacion, d.Provincia});
    });
    relleno.Commit();
}

void LlenarTotales(db::Connection& conLocal, db::Connection& conInformes, bool pesetas, const FiltroInforme& filtro)
{
    Filas filas;
    for (const TotalDonativos& t : DonativoStore(conLocal).Totales(pesetas, filtro))
        filas.append({filas.size() + 1, t.Institucion, t.TipoDonativo, t.Numero, t.Caja, t.Banco, t.Total});
    Reemplazar(conInformes, "Informe_Totales_Vodidazaz",
               {QStringLiteral("Institucion_Nombre"), QStringLiteral("TipoDonativo"), QStringLiteral("NumeroDonativos"),
                QStringLiteral("ImporteCaja"), QStringLiteral("ImporteBanco"), QStringLiteral("ImporteTotal")},
               filas);
}

} // namespace informes_donativos
