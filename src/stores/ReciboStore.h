#pragma once

#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"
#include "stores/PersonaInforme.h"
#include "stores/FiltroInforme.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>

namespace db {
class Connection;
}

// A receipt as a printed cash receipt shows it: its donation, donor and
// institution, texts as stored ("" for Null), the donor's and the
// institution's town and province "" when they have none.
struct ReciboImpresion {
    QString NumeroRecibo;
    double Importe = 0;  // in the currency asked for; 0 for Null
    QString Fecha;       // "yyyymmdd" as stored
    QString Donativo;
    QString Persona_Nombre;
    QString Persona_PrimerApellido;
    QString Persona_SegundoApellido;
    // A legal person or another entity, named by its name alone.
    bool Persona_Entidad = false;
    QString Persona_Domicilio;
    QString Persona_NIF;
    QString Persona_CP;
    QString Persona_Poblacion;
    QString Persona_Provincia;
    // As the receipt's heading prints them (nombre_institucion::ParaEncabezado).
    QString InstitucionTipo;
    QString InstitucionNombre;
    QString Institucion_Domicilio;
    QString Institucion_CIF;
    QString Institucion_CP;
    QString Institucion_Poblacion;
    QString Institucion_Provincia;
    // The institution as its list names it (`Institucion.Nombre`).
    QString Institucion;
};

// A receipt with a certificate number as the certificate prints it: its
// donation and donor, and the institution it was given to with the
// institution's town and province and the person in charge there.
struct ReciboCertificadoInforme {
    DonativoInforme Recibo; // Descripcion, Importe, Fecha, NumeroRecibo, CodPersonaDonativo
    QString NumCertificado;
    qint64 CodInstitucion = 0;
    QString InstitucionTipo;
    QString InstitucionNombre;
    QString InstitucionCIF;
    QString InstitucionDomicilio;
    QString InstitucionCP;
    QString InstitucionPoblacion;
    QString InstitucionProvincia;
    QString ResponsableNombre;
    QString ResponsablePrimerApellido;
    QString ResponsableSegundoApellido;
    QString ResponsableCargo;
    // The institution as its list names it (`Institucion.Nombre`).
    QString Institucion;
    // The numbers the certificate and the receipt had before the transfer
    // renumbered them ("" where they kept their own).
    QString NumCertificadoAnterior;
    QString NumeroReciboAnterior;
    // What happened to the certificate since its number was given: its
    // prints and its issues again (CertificadosReemitidos), in order.
    QList<CertificadosReemitidos::Evento> Eventos;
    // The receipt's amount in pesetas and in euros, whatever the working
    // currency: what the register of handed-out certificates keeps.
    double ImportePesetas = 0;
    double ImporteEuros = 0;
};

// A certificate a generation issued again: the donor already held it for
// that institution and year, and the receipts that came in since joined it.
struct CertificadoReemitido {
    QString NumCertificado;
    QString Donante;     // in reading order
    QString Institucion; // as its list names it
    int Recibos = 0;     // the receipts that joined it
};

// What a generation of certificate numbers did: how many certificates it
// numbered anew, how many donors got back the number they held before a
// restore took it from their receipts, which ones already handed out took
// the year's later receipts (to be printed and handed out again), and how
// many numbered but not yet printed took them (they simply print with
// them).
struct CertificadosGenerados {
    int nuevos = 0;
    QList<CertificadoReemitido> reemitidos;
    int ampliados = 0;
    int devueltos = 0;
};

// A donor about to get a new certificate number whose N.I.F. is that of the
// donor a certificate of the same institution and year was handed out to,
// a number no receipt holds any longer (a restore took that donor away, and
// he was typed again): the same gift may be about to get a second number.
struct CertificadoDeMismoNif {
    qint64 donante = 0;
    qint64 institucion = 0;
    QString nombre;        // the donor's, in reading order
    QString institucionNombre;
    QString nif;
    QString numero;        // the certificate handed out, as stored
    QString nombreEntregado; // the donor it was handed out to, as it named him
    CertificadoDado entregado; // as handed out, under that donor's key
};

// The numbers a receipt brought by the transfer carried in its database,
// where this database had given them already and it was renumbered ("" where
// it kept its own).
struct NumerosAnteriores {
    QString NumeroRecibo;
    QString NumCertificado;
};

// The receipts of donations (`Recibo`): their numbering, certificates and
// removal, and the reads of their prints; and the kinds of donation
// (`Tipo_Donativo`).
class ReciboStore {
public:
    static inline const QString kTabla = QStringLiteral("Recibo");

    // The two numbers a receipt carries, each a sequence per year.
    enum class Numeracion { Recibo, Certificado };
    // One year's sequence of one of them.
    struct Serie {
        Numeracion numeracion = Numeracion::Recibo;
        int anio = 0;
        friend auto operator<=>(const Serie&, const Serie&) = default;
    };

    // How far a long command is: items done of the total. The caller shows
    // it and lets the window repaint; it may throw to stop the command.
    using Avance = std::function<void(qint64 hechos, qint64 total)>;

    explicit ReciboStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The receipts among `ids` paid at the parish office (not through the
    // bank), by donor's surnames and name and then receipt number, with the
    // amount in pesetas or in euros. No ids: no receipts.
    QList<ReciboImpresion> DeCaja(const QList<qint32>& ids, bool pesetas) const;

    // Every kind of donation (id, description), by description.
    QList<QPair<qint64, QString>> TiposDonativo() const;
    // The kind of donation with that description, for rows brought in from
    // another database; made (and announced) when there is none.
    qint64 TipoDonativoImportado(const QString& descripcion);

    // The receipts the filter keeps (conditions on the receipt, its
    // donation, donor `Padron`, institution and type), by donor's surnames
    // and name and then date, with the amount in pesetas or euros.
    QList<DonativoInforme> PorDonante(bool pesetas, const FiltroInforme& filtro) const;
    // The receipts with a certificate number the filter keeps (conditions
    // as PorDonante's), handed over one certificate (number, donor,
    // institution) at a time, by certificate, date and receipt, with the
    // certificate's events, all read in one read transaction: a change
    // another workstation commits meanwhile is in both or in neither. Only
    // one certificate's receipts are held at a time: a year's print may
    // have hundreds of thousands.
    using CadaCertificado = std::function<void(const QList<ReciboCertificadoInforme>& recibos)>;
    void ParaCertificados(bool pesetas, const FiltroInforme& filtro, const CadaCertificado& cadaCertificado) const;
    // What each certificate of `recibos` (whole certificates, as
    // ParaCertificados hands them over) states now, as the paper a print
    // hands out records it, by CertificadosReemitidos::Clave: its donor and
    // institution as printed, its receipts, its total in pesetas and euros
    // and its exercise (the year its number begins with, else its latest
    // receipt's). `entidades`, when given, keeps each institution's name
    // as a paper states it (by type and name) from one call to the next:
    // a print's thousands of certificates name a few institutions.
    using EntidadesImpresas = QHash<QPair<QString, QString>, QString>;
    static QHash<QString, CertificadosReemitidos::Papel> PapelesAhora(const QList<ReciboCertificadoInforme>& recibos,
                                                                      EntidadesImpresas* entidades = nullptr);
    // The same for the certificates `certificados` (by their number, donor
    // and institution), read with only what a paper states and only from
    // their donors' receipts (a restore compares the papers handed out with
    // it); a certificate the receipts no longer hold is not there.
    QHash<QString, CertificadosReemitidos::Papel> PapelesAhora(const QList<CertificadoDado>& certificados) const;
    // What a certificate print keeps, from `recibos`, conditions on the
    // receipts (alias R), their donations (D) and donors (P): every receipt
    // of a certificate one of whose receipts meets them, whole, as
    // ParaCertificados filters; and the donors of those certificates, as
    // PadronStore::DonantesInforme filters.
    static FiltroInforme CertificadosDe(const FiltroInforme& recibos);
    static FiltroInforme DonantesDeCertificados(const FiltroInforme& recibos);
    // How many receipts that meet `recibos` (as CertificadosDe takes them)
    // have no certificate number yet: no certificate prints them.
    qint64 SinCertificado(const FiltroInforme& recibos) const;
    // What the user is told of `sinNumero` receipts without a certificate
    // number (none: nothing) and where the numbers are given; `nada`: no
    // certificate is printed at all.
    static QString TextoSinNumeroCertificado(qint64 sinNumero, bool nada);
    // What the user is told of the institutions (by name) whose C.I.F. is
    // not recorded, before their certificates (`certificados`) or cash
    // receipts print with a line to write it; nothing for none.
    static QString TextoSinCif(const QStringList& instituciones, bool certificados);
    // What the user is told after a generation of the year `anio`.
    static QString TextoGenerados(const CertificadosGenerados& generados, int anio);
    // Up to ten names, one a line, then how many more.
    static QString ListaNombres(const QStringList& nombres);

    // The receipts paid at the office dated from `desde` to `hasta`
    // ("yyyymmdd"), by date and number.
    QList<qint32> DeCajaEntre(const QString& desde, const QString& hasta) const;

    // The pick lists of the record dialogs (id, text): the donation types by
    // description; the donations paid through the bank (`pagoBanco`) or at
    // the office, "Apellidos, Nombre - Tipo (Descripción) - Institución", by
    // donor: one donor's donations of one type at two institutions read apart.
    static QString ConsultaTiposDonativo();
    static QString ConsultaDonativos(bool pagoBanco);

    // Hands out the next receipt or certificate number of a year: the four
    // digits of the year and a sequence of eight, 12 characters as the
    // column holds them. Called inside the write that stores it; once that
    // commits the number is never handed out again, even when the receipt
    // that carried it is deleted. `desde`: a sequence it must also be above
    // (what another database gave, being brought in).
    // The highest number the receipts hold is read once per series and
    // store object (one scan of the receipts), so a command that numbers
    // many rows through one store reads the table once; what the series
    // hands out meanwhile it remembers itself.
    QString SiguienteNumero(Numeracion numeracion, int anio, qint64 desde = 0);
    // The same for `cuantos` numbers at once, for a command that numbers
    // many rows in its write: the sequence of the first; the rest follow it.
    qint64 ReservarNumeros(Numeracion numeracion, int anio, qint64 cuantos);
    // The highest number of each series that this database ever gave: the
    // highest its receipts hold, or the highest it handed out before, when
    // the receipts that carried them are gone.
    std::map<Serie, qint64> UltimosNumeros() const;
    // Its two halves, each read alone, so that a file whose receipts cannot
    // be read (a damaged page) still tells what its series handed out: the
    // highest number the receipts hold, and the highest each series of the
    // file remembers.
    std::map<Serie, qint64> UltimosNumerosDeRecibos() const;
    std::map<Serie, qint64> UltimosNumerosDeSeries() const;
    // The sequences of the series that receipts hold above `desde`, each
    // once, in order.
    QList<qint64> NumerosDespuesDe(const Serie& serie, qint64 desde) const;
    // Whether a receipt holds that number (as stored) as its receipt or
    // its certificate number.
    bool NumeroEnUso(Numeracion numeracion, const QString& numero) const;
    // Makes the series give numbers only above `ultimo` from now on.
    void ReservarHasta(const Serie& serie, qint64 ultimo);
    // The series and the sequence of a number as the program gives them
    // (four digits of the year, eight of the sequence); nothing for any
    // other text.
    static std::optional<QPair<int, qint64>> PartesNumero(const QString& numero);
    // "2025" and 7 as the column holds it: "202500000007".
    static QString NumeroGenerado(int anio, qint64 secuencia);
    // The numbers of the certificates handed out (EmisionesStore::Entregados)
    // among those of the receipts of remittance `idRemesa`, of receipt
    // `idRecibo` alone, of donation `idDonativo`, or of every donation of
    // donor `idPadron` or of institution `idInstitucion`, in order, each
    // once: a receipt a paper handed out states is neither deleted nor
    // changed. One only numbered takes corrections.
    QStringList CertificadosDeRemesa(qint64 idRemesa) const;
    QStringList CertificadosDeRecibo(qint64 idRecibo) const;
    QStringList CertificadosDeDonativo(qint64 idDonativo) const;
    QStringList CertificadosDeDonante(qint64 idPadron) const;
    QStringList CertificadosDeInstitucion(qint64 idInstitucion) const;
    // Records that receipt `idRecibo` leaves the certificate only numbered
    // that holds it (it is deleted, or goes to another year, donor or
    // institution), so that a print prepared before is told from one made
    // after. Its number stays given: the series never hands it out again.
    void SaleDeSuCertificado(qint64 idRecibo);
    // Why `registro` ("La remesa") is not deleted: "¡La remesa no se puede
    // eliminar: los certificados de donativos 2026/000001 y 2026/000002, ya
    // emitidos, incluyen recibos suyos!", `recibos` saying whose receipts
    // ("recibos suyos"). Past ten certificates, how many more, so a list of
    // thousands still fits a message box.
    static QString TextoCertificados(const QString& registro, const QStringList& certificados,
                                     const QString& recibos);
    // "el certificado de donativos 2026/000001, ya emitido, incluye", or
    // "los certificados de donativos 2026/000001 y 2026/000002, ya emitidos,
    // incluyen": the certificates as those messages name them.
    static QString CertificadosQueIncluyen(const QStringList& certificados);
    // A receipt or certificate number as the documents print it: the year
    // and the sequence, "2025/000124" of "202500000124" (all eight digits
    // when the sequence needs more than six); any other text as stored.
    static QString NumeroImpreso(const QString& numero);
    // A certificate number as the lists and documents show it: nothing for a
    // receipt without one ("", "0"), otherwise as NumeroImpreso.
    static QString CertificadoImpreso(const QString& numero);
    // Whether a certificate number stands for none: "" or "0", either with
    // white space around it (a Null reads as ""). Every path that tells a
    // receipt with a certificate from one without asks this, or the same
    // question put to a statement below.
    static bool SinNumeroCertificado(const QString& numero);
    // The same of the text column `columna` in a statement (true for Null),
    // and its negation; both hold no parameter.
    static QString SinNumeroCertificadoSql(const QString& columna);
    static QString ConNumeroCertificadoSql(const QString& columna);
    // The receipts among `ids` that were renumbered when brought here, with
    // the numbers they had, by receipt id.
    QHash<qint32, NumerosAnteriores> Anteriores(const QList<qint32>& ids) const;
    // Gives each donor with receipts of `anio` without a certificate one
    // certificate number per institution those receipts went to: a
    // certificate is issued by the entity that received the donations. A
    // donor who already holds a certificate of that institution and year
    // holds one still: the new receipts join its number (the highest of the
    // year's, should an earlier build have given two), and it is recorded
    // as issued again (CertificadosReemitidos), so that its reprint, with
    // the whole year, says that it replaces the one issued before.
    // One read of the year's receipts, one of the series, one write per
    // certificate through the receipts' index: linear in the receipts of
    // the year. `avance` hears the certificates done.
    // `devueltos` gives the donors (donor, institution) that number instead
    // of a new one (the user said each is the donor it was handed out to).
    CertificadosGenerados GenerarCertificados(int anio, const Avance& avance = {},
                                              const QList<CertificadoDeMismoNif>& devueltos = {});
    // The donors of `anio` a generation would give a new number although a
    // certificate handed out under their N.I.F. no longer has its receipts.
    QList<CertificadoDeMismoNif> ConNifDeOtroCertificado(int anio) const;
    static QString TextoMismoNif(const QList<CertificadoDeMismoNif>& mismos, int anio);
    // Deletes the receipts of a donation, or of every donation of a donor,
    // keeping every remittance's totals the sums of its receipts. When a
    // certificate handed out covers any of them nothing is deleted: throws
    // RecibosConCertificado, read inside the write, so a certificate issued
    // on another workstation meanwhile counts too.
    void EliminarDeDonativo(qint64 idDonativo);
    void EliminarDeDonante(qint64 idPadron);

private:
    // Whether the receipts of `dado`'s number, donor and institution now add
    // up to another total than the certificate handed out declared.
    bool OtroTotalQueElDado(const CertificadoDado& dado) const;

    static QString NombreSerie(const Serie& serie);
    // The highest number of the series its receipts hold (0: none); read
    // once per store object.
    qint64 MasAltoGuardado(const Serie& serie) const;
    void EliminarDonde(const QString& condicionDonativo, qint64 id);

    db::Connection& m_con;
    mutable std::map<Serie, qint64> m_masAltos;
};
