/*
 * Prints parish book pages, book indexes, entries, certificates and one-record documents
 * (volantes, notifications, requests, the marriage communication). Each public method reads a
 * sacrament from the command's list description through ClaseLibros and picks that sacrament's row
 * in a static table. It builds an impresion::Documento with margin keys, guard, final step and the
 * tables to empty, then hands it to impresion::ImprimirDocumento. A callback passed along has the
 * parish add-in fill the work tables. For books and entries the template is chosen through
 * elegirPlantilla, according to whether LibroStore marks the book as made by this program.
 */
#include "printing/ImpresionesPartidas.h"

#include "platform/addins/ClaseLibros.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/VbError.h"
#include "printing/MargenesDocumento.h"
#include "printing/SecuenciaDocumento.h"
#include "stores/LibroStore.h"
#include "stores/TablasInforme.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

using impresion::Documento;
using impresion::Final;
using impresion::Guarda;
using PVAPI::cCRegistry;

namespace {

using D = addins::DocumentoParroquia;
using S = addins::Sacramento;
using R = addins::RegistroLibros;

// A book kind and its entries. Book, index and entry of one kind fill the
// same work tables; the guards look into the first.
struct Sacramento {
    S sacramento;
    QStringList tablas;
    // The "Br" templates are the ones used when LibroNuevo is false, that is, for a book carried
    // over from the older program.
    QString plantillaLibro, plantillaLibroBr, tituloLibro;
    QString plantillaIndice, tituloIndice;
    QString plantillaPartida, plantillaPartidaBr, tituloPartida;
};

// There is one row per sacrament. The lookups return pointers into this function-static list,
// which lives for the rest of the program.
const QList<Sacramento>& Sacramentos()
{
    static const QList<Sacramento> tabla = {
        {S::Bautismo, {QStringLiteral("Documentos_Bautismo")}, QStringLiteral("\\infGP_bautismo.rpt"),
         QStringLiteral("\\infGP_bautismoBr.rpt"), QStringLiteral("Libro de bautismo"),
         QStringLiteral("\\infGP_IndiceLibroBautismo.rpt"), QStringLiteral("Índice de libro de bautismo"),
         QStringLiteral("\\infGP_Bautismo.rpt"), QStringLiteral("\\infGP_BautismoBr.rpt"),
         QStringLiteral("Partida de bautismo")},
        {S::Confirmacion, {QStringLiteral("Documentos_Confirmacion")}, QStringLiteral("\\infGP_Confirmacion.rpt"),
         QStringLiteral("\\infGP_ConfirmacionBr.rpt"), QStringLiteral("Libro de confirmación"),
         QStringLiteral("\\infGP_IndiceLibroConfirmacion.rpt"), QStringLiteral("Índice del libro de confirmación"),
         QStringLiteral("\\infGP_Confirmacion.rpt"), QStringLiteral("\\infGP_ConfirmacionBr.rpt"),
         QStringLiteral("Partida de confirmación")},
        {S::Matrimonio, impresion::TablasMatrimonio(), QStringLiteral("\\infGP_matrimonio.rpt"),
         QStringLiteral("\\infGP_matrimonioBr.rpt"), QStringLiteral("Libro de matrimonio"),
         QStringLiteral("\\infGP_IndiceLibroMatrimonio.rpt"), QStringLiteral("Índice del libro de matrimonio"),
         QStringLiteral("\\infGP_Matrimonio.rpt"), QStringLiteral("\\infGP_MatrimonioBr.rpt"),
         QStringLiteral("Partida de matrimonio")},
        {S::Defuncion, {QStringLiteral("Documentos_Defuncion")}, QStringLiteral("\\infGP_Defuncion.rpt"),
         QStringLiteral("\\infGP_DefuncionBr.rpt"), QStringLiteral("Libro de defunción"),
         QStringLiteral("\\infGP_IndiceLibroDefuncion.rpt"), QStringLiteral("Índice del libro de defunción"),
         QStringLiteral("\\infGP_Defuncion.rpt"), QStringLiteral("\\infGP_DefuncionBr.rpt"),
         QStringLiteral("Partida de defunción")},
    };
    return tabla;
}

// A certificate kind: its sacrament, whether it asks for a signer (not
// marriage), its templates, titles and emptying.
struct Certificado {
    S de;
    // This is false only in the marriage row, and that row takes the branch without a signer in
    // ImprimirCertificado.
    bool firma;
    QString plantilla, plantillaLiteral;
    QString titulo, tituloLiteral;
    QStringList vaciar, vaciarLiteral;
};

const QList<Certificado>& Certificados()
{
    static const QList<Certificado> tabla = {
        {S::Bautismo, true,
         QStringLiteral("\\infGP_Certificadobautismo.rpt"), QStringLiteral("\\infGP_CertificadoLiteralBautismo.rpt"),
         QStringLiteral("Certificado de partida de bautismo"),
         QStringLiteral("Certificado literal de partida de bautismo"), {QStringLiteral("Documentos_bautismo")},
         {QStringLiteral("Documentos_bautismo")}},
        {S::Confirmacion, true,
         QStringLiteral("\\infGP_CertificadoConfirmacion.rpt"),
         QStringLiteral("\\infGP_CertificadoLiteralConfirmacion.rpt"),
         QStringLiteral("Certificado de partida de confirmación"),
         QStringLiteral("Certificado literal de partida de confirmación"),
         {QStringLiteral("Documentos_Confirmacion")}, {QStringLiteral("Documentos_Confirmacion")}},
        {S::Matrimonio, false,
         QStringLiteral("\\infGP_CertificadoMatrimonio.rpt"),
         QStringLiteral("\\infGP_CertificadoLiteralMatrimonio.rpt"),
         QStringLiteral("Certificado de partida de matrimonio"),
         QStringLiteral("Certificado literal de partida de matrimonio"), impresion::TablasMatrimonio(), impresion::TablasMatrimonio()},
        {S::Defuncion, true,
         QStringLiteral("\\infGP_CertificadoDefuncion.rpt"), QStringLiteral("\\infGP_CertificadoLiteralDefuncion.rpt"),
         QStringLiteral("Certificado de partida de defunción"),
         QStringLiteral("Certificado literal de partida de defunción"),
         {QStringLiteral("Documentos_Defuncion")}, {QStringLiteral("Documentos_Defuncion")}},
    };
    return tabla;
}

// A one-record document without a signer.
struct Sencillo {
    addins::RegistroLibros registro; // of the list the command comes from
    D documento;
    S sacramento;
    QString plantilla;
    QString titulo;
    QStringList vaciar;
    // When this is true, the document is printed only if Documentos_Matrimonio has a row after the
    // add-in has filled the tables.
    bool guardaMatrimonio = false;
};

const QString kGuardaMatrimonio = QStringLiteral("Documentos_Matrimonio");

// The full name in a work table's first row; "" when it has none.
QString NombreEn(const TablasInforme& tablas, const QString& tabla)
{
    // Each part is trimmed, and blank parts are left out so no double spaces appear. For example,
    // "Ana", "" and " Gil" give "Ana Gil".
    if (tablas.Vacia(tabla))
        return {};
    QStringList partes;
    for (const char* columna : {"Nombre", "PrimerApellido", "SegundoApellido"}) {
        const QString parte = tablas.Primero(tabla, QString::fromLatin1(columna)).toString().trimmed();
        if (!parte.isEmpty())
            partes << parte;
    }
    return partes.join(QLatin1Char(' '));
}

// Whom an entry's certificate is of and the entry's number, as the work
// tables hold them once filled: "Hugo Ruiz Gil (número 15)", for a
// marriage "Luis Sanz y Ana Gil (número 3)".
QString PersonaYNumero(const TablasInforme& tablas, S sacramento, const QString& tabla)
{
    const bool matrimonio = sacramento == S::Matrimonio;
    // The filter on a non-space character drops an empty name. So a marriage with only the bride's
    // name gives just that name, without " y ".
    QString quien = matrimonio ? QStringList{NombreEn(tablas, QStringLiteral("Documentos_Matrimonio_Novios")),
                                             NombreEn(tablas, QStringLiteral("Documentos_Matrimonio_Novias"))}
                                     .filter(QRegularExpression(QStringLiteral("\\S")))
                                     .join(QStringLiteral(" y "))
                               : NombreEn(tablas, tabla);
    // For marriage the number is read from Documentos_Matrimonio, whatever table was passed in.
    const QString principal = matrimonio ? kGuardaMatrimonio : tabla;
    const QString numero =
        tablas.Vacia(principal) ? QString() : tablas.Primero(principal, QStringLiteral("Numero")).toString().trimmed();
    // An empty number and "---" both leave the number out. With no name, the result is just
    // "(número 15)", with no leading space.
    if (!numero.isEmpty() && numero != QLatin1String("---"))
        quien += (quien.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(número %1)").arg(numero);
    return quien;
}

const QList<Sencillo>& Volantes()
{
    // Only baptism and marriage have a volante. For any other sacrament ImprimirDe finds no row
    // and prints nothing.
    static const QList<Sencillo> tabla = {
        {R::Partidas, D::Volante, S::Bautismo, QStringLiteral("\\infGP_VolanteBautismo.rpt"),
         QStringLiteral("Volante de bautismo"), {QStringLiteral("Documentos_bautismo")}},
        {R::Partidas, D::Volante, S::Matrimonio, QStringLiteral("\\infGP_VolanteMatr.rpt"),
         QStringLiteral("Volante de matrimonio"), impresion::TablasMatrimonio()},
    };
    return tabla;
}

const QList<Sencillo>& Notificaciones()
{
    static const QList<Sencillo> tabla = {
        {R::Partidas, D::Notificacion, S::Confirmacion,
         QStringLiteral("\\infGP_NotificacionConfirmacion.rpt"), QStringLiteral("Notificación de confirmación"),
         {QStringLiteral("Documentos_Confirmacion")}},
        {R::Partidas, D::Notificacion, S::Matrimonio,
         QStringLiteral("\\infGP_NotificacionMatr.rpt"),
         QStringLiteral("Notificación de matrimonio canónico para el registro"), impresion::TablasMatrimonio(), true},
    };
    return tabla;
}

const QList<Sencillo>& Solicitudes()
{
    static const QList<Sencillo> tabla = {
        {R::Solicitudes, D::SolicitudDatos, S::Bautismo,
         QStringLiteral("\\infGP_SolicitudBautismoDatos.rpt"), QStringLiteral("Solicitud de partida de bautismo"),
         {QStringLiteral("Documentos_Bautismo")}},
    };
    return tabla;
}

// The sacrament of the list a command comes from, when it lists `registro`.
std::optional<S> SacramentoDe(const QString& descripcion, R registro)
{
    // This returns nullopt when the description cannot be read or when it names a different
    // register, for example a book list when entries (R::Partidas) are asked for.
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(descripcion);
    if (!clase || clase->registro != registro)
        return std::nullopt;
    return clase->sacramento;
}

const Sacramento* PorSacramento(const QString& descripcion, R registro)
{
    const std::optional<S> sacramento = SacramentoDe(descripcion, registro);
    // A nullopt sacrament equals no row, so an unmatched description yields nullptr.
    for (const Sacramento& s : Sacramentos()) {
        if (s.sacramento == sacramento)
            return &s;
    }
    return nullptr;
}

// Fills only template, title, default-document margin keys with "0" fallbacks and the tables to
// empty. Guard, final step and the other fields keep Documento's defaults.
Documento Predeterminado(const QString& plantilla, const QString& titulo, const QStringList& vaciar)
{
    Documento d;
    d.plantilla = plantilla;
    d.titulo = titulo;
    d.claveMargenSup = cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP();
    d.claveMargenIzq = cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ();
    d.defectoMargenSup = QStringLiteral("0");
    d.defectoMargenIzq = QStringLiteral("0");
    d.vaciar = vaciar;
    return d;
}

// Whether the book was created by this program (true) or carried over from
// the older one. A missing row is an error: the book or entry went away
// meanwhile.
bool LibroNuevo(const std::optional<bool>& nuevo)
{
    // A missing row throws VB error 3021, which stops the print instead of choosing a template.
    if (!nuevo)
        throw vb::VbError(3021, QStringLiteral("No se ha encontrado el libro: puede que otro puesto lo haya "
                                               "eliminado. Actualice la lista e inténtelo de nuevo."));
    return *nuevo;
}

void Imprimir(const ContextoImpresion& ctx, const Sencillo& s, qint32 lngID)
{
    Documento d = Predeterminado(s.plantilla, s.titulo, s.vaciar);
    if (s.guardaMatrimonio) {
        d.guarda = Guarda::FilaTrasLlenar;
        d.tablaGuarda = kGuardaMatrimonio;
    }
    // gestPar is dereferenced here without a check. Every caller first calls Documentos(), which
    // throws error 91 when gestPar is null.
    addins::IDocumentosParroquia& documentos = ctx.gestPar->Capacidad<addins::IDocumentosParroquia>();
    impresion::ImprimirDocumento(ctx, d, [&] { documentos.Informe(s.documento, s.sacramento, lngID, {}, {}); });
}

void ImprimirDe(const ContextoImpresion& ctx, const QList<Sencillo>& tabla, qint32 lngID, const QString& descripcion)
{
    // The first row whose register and sacrament both match is printed. When none matches, the
    // method returns without printing.
    for (const Sencillo& s : tabla) {
        if (SacramentoDe(descripcion, s.registro) == s.sacramento) {
            Imprimir(ctx, s, lngID);
            return;
        }
    }
}

} // namespace

// Every public method calls this before printing, so a missing add-in object raises error 91
// early.
addins::IDocumentosParroquia& ImpresionesPartidas::Documentos() const
{
    if (!m_ctx.gestPar)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return m_ctx.gestPar->Capacidad<addins::IDocumentosParroquia>();
}

void ImpresionesPartidas::ImprimirLibro(qint32 lngID, const QString& strDescripcion)
{
    // Margins are seeded before the lookup, so this happens even when the description matches no
    // book.
    margenes::SembrarMargenesDocumento(m_ctx);
    const Sacramento* s = PorSacramento(strDescripcion, R::Libros);
    if (!s)
        return;
    addins::IDocumentosParroquia& documentos = Documentos();
    // nuevo is only set inside the fill callback, while elegirPlantilla reads it. ImprimirLibro
    // therefore depends on ImprimirDocumento calling elegirPlantilla after the fill; otherwise
    // LibroNuevo throws 3021.
    std::optional<bool> nuevo;
    Documento d;
    d.titulo = s->tituloLibro;
    d.claveMargenSup = cCRegistry::DOCUMENTOS_MARGENSUPERIOR();
    d.claveMargenIzq = cCRegistry::DOCUMENTOS_MARGENIZQUIERDO();
    // The print is guarded on the first of the sacrament's tables, the same one
    // Documento.tablaGuarda names for book and index.
    d.guarda = Guarda::CuentaTrasPreparar;
    d.tablaGuarda = s->tablas.first();
    d.final = Final::VaciarEInformar;
    d.vaciar = s->tablas;
    d.elegirPlantilla = [&] { return LibroNuevo(nuevo) ? s->plantillaLibro : s->plantillaLibroBr; };
    impresion::ImprimirDocumento(m_ctx, d, [&] {
        nuevo = LibroStore(*m_ctx.conLocal).Nuevo(s->sacramento, lngID);
        documentos.Informe(D::Libro, s->sacramento, lngID, {}, {});
    });
}

void ImpresionesPartidas::ImprimirIndiceLibro(qint32 lngID, const QString& strDescripcion)
{
    const Sacramento* s = PorSacramento(strDescripcion, R::Libros);
    if (!s)
        return;
    addins::IDocumentosParroquia& documentos = Documentos();
    // Unlike the book and the entry, the index neither seeds margins nor chooses a template by
    // book origin; it uses the default-document margins.
    Documento d = Predeterminado(s->plantillaIndice, s->tituloIndice, s->tablas);
    d.guarda = Guarda::CuentaTrasPreparar;
    d.tablaGuarda = s->tablas.first();
    d.final = Final::VaciarEInformar;
    impresion::ImprimirDocumento(
        m_ctx, d, [&] { documentos.Informe(D::IndiceLibro, s->sacramento, lngID, {}, {}); });
}

void ImpresionesPartidas::ImprimirPartida(qint32 lngID, const QString& strDescripcion)
{
    margenes::SembrarMargenesDocumento(m_ctx);
    const Sacramento* s = PorSacramento(strDescripcion, R::Partidas);
    if (!s)
        return;
    addins::IDocumentosParroquia& documentos = Documentos();
    Documento d;
    d.titulo = s->tituloPartida;
    d.claveMargenSup = cCRegistry::DOCUMENTOS_MARGENSUPERIOR();
    d.claveMargenIzq = cCRegistry::DOCUMENTOS_MARGENIZQUIERDO();
    // The fallbacks 20 and 25 apply only to entries. The book leaves these fallbacks at
    // Documento's defaults.
    d.defectoMargenSup = QStringLiteral("20");
    d.defectoMargenIzq = QStringLiteral("25");
    d.vaciar = s->tablas;
    // The book's origin is read here from the entry's id, independently of the fill callback, so
    // this choice works in any call order. A missing row still throws 3021.
    d.elegirPlantilla = [&] {
        return LibroNuevo(LibroStore(*m_ctx.conLocal).NuevoDePartida(s->sacramento, lngID)) ? s->plantillaPartida
                                                                                         : s->plantillaPartidaBr;
    };
    impresion::ImprimirDocumento(
        m_ctx, d, [&] { documentos.Informe(D::Partida, s->sacramento, lngID, {}, {}); });
}

void ImpresionesPartidas::ImprimirCertificadoPartida(qint32 lngID, const QString& strDescripcion)
{
    ImprimirCertificado(lngID, strDescripcion, false);
}

void ImpresionesPartidas::ImprimirCertificadoLiteralPartida(qint32 lngID, const QString& strDescripcion)
{
    ImprimirCertificado(lngID, strDescripcion, true);
}

void ImpresionesPartidas::ImprimirCertificado(qint32 lngID, const QString& strDescripcion, bool literal)
{
    const std::optional<S> sacramento = SacramentoDe(strDescripcion, R::Partidas);
    const Certificado* c = nullptr;
    // The loop has no break, so the last matching row wins. Each sacrament appears once, so this
    // gives the same result as the first match.
    for (const Certificado& candidato : Certificados()) {
        if (candidato.de == sacramento)
            c = &candidato;
    }
    if (!c)
        return;
    addins::IDocumentosParroquia& documentos = Documentos();
    const D documento = literal ? D::CertificadoLiteral : D::Certificado;
    Documento d = Predeterminado(literal ? c->plantillaLiteral : c->plantilla, literal ? c->tituloLiteral : c->titulo,
                                 literal ? c->vaciarLiteral : c->vaciar);
    // The table is read only when deQuien runs, so it sees the rows the add-in wrote. For marriage
    // the table passed in is ignored by PersonaYNumero.
    d.deQuien = [this, c] { return PersonaYNumero(TablasInforme(*m_ctx.conInformes), c->de, c->vaciar.first()); };
    if (!c->firma) {
        // Marriage: no signer; nothing is printed when the add-in wrote no
        // marriage. The ordinary certificate lets the add-in work with the
        // window enabled.
        d.guarda = Guarda::FilaTrasLlenar;
        d.tablaGuarda = kGuardaMatrimonio;
        if (!literal)
            d.deshabilitar = impresion::Deshabilitar::TrasGuarda;
        impresion::ImprimirDocumento(m_ctx, d, [&] { documentos.Informe(documento, c->de, lngID, {}, {}); });
        return;
    }
    // The signer is asked of an add-in object of the print's own.
    std::unique_ptr<addins::cGestPar> encargado = m_ctx.NuevoGestPar();
    QString strCargo;
    QString strFirmante =
        encargado->Capacidad<addins::IDocumentosParroquia>().selecencargado(c->de, lngID, strCargo);
    // An empty signer name ends the print before the add-in fills any table.
    if (strFirmante.isEmpty())
        return;
    // The signer's name and office (strCargo, filled by selencargado) reach the add-in only on
    // this path. The marriage path passes empty values.
    impresion::ImprimirDocumento(m_ctx, d,
                                 [&] { documentos.Informe(documento, c->de, lngID, strFirmante, strCargo); });
}

void ImpresionesPartidas::ImprimirVolante(qint32 lngID, const QString& strDescripcion)
{
    // The result is discarded; the call is made only for its error 91 check before ImprimirDe
    // dereferences gestPar.
    Documentos();
    ImprimirDe(m_ctx, Volantes(), lngID, strDescripcion);
}

void ImpresionesPartidas::ImprimirNotificacion(qint32 lngID, const QString& strDescripcion)
{
    Documentos();
    ImprimirDe(m_ctx, Notificaciones(), lngID, strDescripcion);
}

void ImpresionesPartidas::ImprimirSolicitudPartidaDatos(qint32 lngID, const QString& strDescripcion)
{
    Documentos();
    ImprimirDe(m_ctx, Solicitudes(), lngID, strDescripcion);
}

void ImpresionesPartidas::ImprimirComunicacionMatrimonio(qint32 lngID)
{
    Documentos();
    // The register field is not read by Imprimir, so Solicitudes here affects nothing. The
    // trailing true guards the print on a Documentos_Matrimonio row.
    const Sencillo s{R::Solicitudes, D::ComunicacionMatrimonio, S::Matrimonio,
                     QStringLiteral("\\infGP_ComunicacionMatr.rpt"),
                     QStringLiteral("Comunicación de matrimonio a la parroquia de bautismo"), impresion::TablasMatrimonio(),
                     true};
    Imprimir(m_ctx, s, lngID);
}
