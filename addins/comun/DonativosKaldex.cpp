/*
 * Imports a folder's donors and donations into one institution within a single transaction.
 * Importador reads three dBASE tables in order. sucu.dbf comes first and gives banks and branches.
 * reci.dbf comes next: each donor is matched to an earlier import, matched to a census person by
 * N.I.F., or added as a new person. re_l.dbf comes last, and only donations of donors brought in
 * this run are written. Problems with single records become incidences in the result. A thrown
 * error undoes all writes and leaves only the incidences plus a closing failure line.
 */
#include "comun/DonativosKaldex.h"

#include "comun/LectorDbf.h"
#include "comun/LibrosKaldex.h"
#include "core/cCurrency.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Paths.h"
#include "platform/vb/Texto.h"
#include "platform/vb/VbError.h"
#include "stores/BancoStore.h"
#include "stores/DonantesImportados.h"
#include "stores/DonativoStore.h"
#include "stores/IdentidadPersona.h"
#include "stores/NombrePersona.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <memory>

namespace {

// A table of the module, open, with the positions of the mapped fields.
struct Tabla {
    // Owned through unique_ptr, so Abrir can return the Tabla by value.
    std::unique_ptr<LectorDbf> lector;
    // A handful of fields, looked up for every record: a short list
    // compared with the name as it is, nothing made per look-up.
    QList<QPair<QString, int>> indices;
    QString nombre;

    // Takes a QString or a QLatin1StringView; gives -1 for a field the file lacks or the mapping
    // leaves out.
    template <typename Nombre>
    int Indice(const Nombre& campo) const
    {
        for (const auto& [nombreCampo, i] : indices)
            if (nombreCampo == campo)
                return i;
        return -1;
    }
    // An optional field missing from the file reads as a null QVariant, so Texto gives "".
    QVariant Valor(const char* campo) const
    {
        const int i = Indice(QLatin1StringView(campo));
        return i < 0 ? QVariant() : lector->Valor(i);
    }
    QString Texto(const char* campo) const { return Valor(campo).toString().trimmed(); }
};

// Opens a table and checks it against the mapping: unmapped fields are
// incidences, a missing required field refuses the whole module.
Tabla Abrir(const QString& carpeta, const char* archivo, const QStringList& campos, const QStringList& requeridos,
            QStringList& incidencias)
{
    Tabla tabla;
    tabla.nombre = QString::fromLatin1(archivo);
    // The file name is matched without regard to letter case; a missing table throws and stops the
    // whole import.
    const QString ruta = os::FindFileCaseInsensitive(os::NormalizeSeparators(carpeta), tabla.nombre);
    if (ruta.isEmpty())
        throw LectorDbf::ErrorDbf(QStringLiteral("No se encuentra el archivo '%1'.").arg(tabla.nombre));
    tabla.lector = std::make_unique<LectorDbf>(ruta);
    // Every field of the file is either kept with its position or reported as not imported.
    for (int i = 0; i < tabla.lector->Campos().size(); ++i) {
        const QString nombre = tabla.lector->Campos()[i].nombre;
        if (campos.contains(nombre))
            tabla.indices.append({nombre, i});
        else
            incidencias << QStringLiteral("%1: el campo %2 no se importa").arg(tabla.nombre, nombre);
    }
    QStringList faltan;
    // Required fields are checked against what was kept. A sucu.dbf without SUCURSAL throws,
    // naming "SUCURSAL".
    for (const QString& requerido : requeridos) {
        if (tabla.Indice(requerido) < 0)
            faltan << requerido;
    }
    if (!faltan.isEmpty())
        throw LectorDbf::ErrorDbf(QStringLiteral("Al archivo '%1' le faltan los campos %2.")
                                      .arg(tabla.nombre, faltan.join(QStringLiteral(", "))));
    return tabla;
}

// Requires the exact length and digits only: ("0049", 4) is true; ("49", 4), ("", 4) and ("00A9",
// 4) are false.
bool Digitos(const QString& texto, int largo)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return texto.size() == largo && digitos.match(texto).hasMatch();
}

class Importador {
public:
    Importador(db::Connection& con, const OpcionesDonativosKaldex& op, ResultadoDonativosKaldex& r,
               const std::function<void(int, qint64, qint64)>& progreso)
        : m_con(con), m_op(op), m_r(r), m_progreso(progreso)
    {
    }

    // The order matters. Earlier imports and the census by N.I.F. are loaded before donors are
    // matched. Branches and the donation type are needed by the donor accounts, and donor codes
    // are needed by the donation lines. Anotar records this run's donors last.
    void Importar()
    {
        QStringList& inc = m_r.incidencias;
        Tabla sucu = Abrir(m_op.carpeta, "sucu.dbf", {"BANCO", "SUCURSAL", "NOMBRE"}, {"BANCO", "SUCURSAL"}, inc);
        Tabla reci = Abrir(m_op.carpeta, "reci.dbf",
                           {"CODIGO", "NOMBRE", "NIF", "DIRECCION", "CP", "BANCO", "SUCURSAL", "DC", "CUENTA"},
                           {"CODIGO", "NOMBRE"}, inc);
        Tabla lineas = Abrir(m_op.carpeta, "re_l.dbf", {"CODIGO", "IMPORTE", "DESCRIP"}, {"CODIGO", "IMPORTE"}, inc);

        m_previos = DonantesImportados(m_con).Leer(m_op.idInstitucion);
        // For each person brought by earlier imports, keeps the latest date among that person's
        // records.
        for (const QList<DonantesImportados::Previo>& previos : std::as_const(m_previos)) {
            for (const DonantesImportados::Previo& previo : previos) {
                QDateTime& fecha = m_importadosAqui[previo.idPadron];
                if (!fecha.isValid() || previo.fecha > fecha)
                    fecha = previo.fecha;
            }
        }
        m_porNif = PadronStore(m_con).PorNif();
        Sucursales(sucu);
        m_tipo = TipoDonativo();
        Donantes(reci);
        Donativos(lineas);
        DonantesImportados(m_con).Anotar(m_op.idInstitucion, m_anotaciones);
    }

private:
    void Incidencia(const Tabla& tabla, qint64 registro, const QString& texto)
    {
        // Gives lines such as "reci.dbf: registro 12, sin CODIGO".
        m_r.incidencias << QStringLiteral("%1: registro %2, %3").arg(tabla.nombre).arg(registro).arg(texto);
    }

    void NoImportado(const Tabla& tabla, qint64 registro, const QStringList& faltas)
    {
        Incidencia(tabla, registro, QStringLiteral("no importado: ") + faltas.join(QStringLiteral("; ")));
        ++m_r.noImportados;
    }

    // Banks by code, branches by bank and code; both reused when present.
    void Sucursales(Tabla& sucu)
    {
        // Deleted records are counted too, so record numbers in incidences are positions in the
        // file.
        qint64 n = 0;
        Avance(0, sucu, 0);
        while (sucu.lector->Siguiente()) {
            ++n;
            if (sucu.lector->Borrado())
                continue;
            const QString banco = sucu.Texto("BANCO");
            const QString sucursal = sucu.Texto("SUCURSAL");
            // A branch left out here is missing from m_sucursales, so donors pointing at it fail
            // their account check and pay by cash.
            if (!Digitos(banco, 4) || !Digitos(sucursal, 4)) {
                Incidencia(sucu, n,
                           QStringLiteral("banco con datos incorrectos ('%1' '%2'): sus donativos serán por caja")
                               .arg(banco, sucursal));
                continue;
            }
            const QString nombre = sucu.Texto("NOMBRE");
            BancoStore bancos(m_con);
            // An unnamed bank is named after its code; longer names are cut to 100 characters.
            const qint64 idBanco = bancos.BancoConCodigo(banco, nombre.isEmpty() ? banco : nombre.left(100));
            const QPair<qint64, bool> idSucursal = bancos.SucursalConCodigo(idBanco, sucursal);
            // The flag is true only when the branch was created now, so existing branches are not
            // counted.
            if (idSucursal.second)
                ++m_r.sucursales;
            // The key is the 4 bank digits followed by the 4 branch digits, for example "0049" +
            // "1500" → "00491500". Donors look up the same concatenation.
            m_sucursales.insert(banco + sucursal, idSucursal.first);
            // Progress is reported every 256 records and once at the end.
            if (n % 256 == 0)
                Avance(0, sucu, n);
        }
        Avance(0, sucu, n);
    }

    void Avance(int paso, const Tabla& tabla, qint64 leidos)
    {
        // Step 0 is the branches and step 1 covers donors and lines; the total is the table's
        // record count.
        if (m_progreso)
            m_progreso(paso, leidos, tabla.lector->NumeroRegistros());
    }

    // One donation type with this name serves all accounts and donations of the run.
    qint64 TipoDonativo() { return ReciboStore(m_con).TipoDonativoImportado(QStringLiteral("Donativos de KALDEX")); }

    void Donantes(Tabla& reci)
    {
        qint64 n = 0;
        Avance(1, reci, 0);
        while (reci.lector->Siguiente()) {
            ++n;
            if (n % 256 == 0)
                Avance(1, reci, n);
            if (reci.lector->Borrado())
                continue;
            const QVariant codigo = reci.Valor("CODIGO");
            const QString nombreKaldex = reci.Texto("NOMBRE");
            const NombreKaldex nombre = DividirNombreKaldex(nombreKaldex, m_op.ordenNombres);
            const QString nif = reci.Texto("NIF");
            const QString direccion = reci.Texto("DIRECCION");
            const QString cp = reci.Texto("CP");
            // Starts from the reader's own incidences for this record.
            QStringList faltas = reci.lector->Incidencias();
            if (codigo.isNull())
                faltas << QStringLiteral("sin CODIGO");
            else if (m_donantes.contains(codigo.toLongLong()))
                faltas << QStringLiteral("CODIGO %1 repetido").arg(codigo.toLongLong());
            // Only a record with no faults is matched to earlier imports. A match skips the record
            // completely: no account, no annotation, no count as a new donor.
            if (faltas.isEmpty() && YaImportado(reci, n, codigo.toLongLong(), nombreKaldex, nif))
                continue;
            if (nombre.nombre.isEmpty() && nombre.primerApellido.isEmpty())
                faltas << QStringLiteral("sin NOMBRE");
            // A company (its N.I.F. a valid C.I.F.) keeps its whole name.
            int tipoPersona = 0;
            // ComoSeAnade sets tipoPersona through its reference argument.
            const DonanteNuevo nuevo = PadronStore::ComoSeAnade(
                {nombre.nombre, nombre.primerApellido, nombre.segundoApellido, direccion, cp, nif, nombreKaldex},
                tipoPersona);
            // Lengths are checked on the raw text: N.I.F. 15, address 100, postal code 5.
            if (nif.size() > 15 || direccion.size() > 100 || cp.size() > 5)
                faltas << QStringLiteral("NIF, DIRECCION o CP no caben en su columna");
            if (!faltas.isEmpty()) {
                NoImportado(reci, n, faltas);
                continue;
            }
            // A name no columns hold whole comes in cut, the donor and its
            // donations with it.
            const bool entidad = tipoPersona == nombre_persona::kPersonaJuridica;
            const QString entra =
                nombre_persona::Natural({nuevo.Nombre, nuevo.PrimerApellido, nuevo.SegundoApellido, entidad});
            const QString traido = entidad ? vb::Trim(nombreKaldex).simplified()
                                           : nombre_persona::Natural({nombre.nombre, nombre.primerApellido,
                                                                      nombre.segundoApellido});
            // A cut name is still imported; the incidence tells the user to complete it.
            if (entra != traido)
                Incidencia(reci, n,
                           QStringLiteral("el nombre '%1' no cabe entero en el censo (%2 caracteres en cada una de sus "
                                          "tres columnas): se importa como '%3'; complételo en el donante")
                               .arg(traido)
                               .arg(nombre_persona::kAnchoParte)
                               .arg(entra));
            // A person of the census with the N.I.F. gets the donor role and
            // the donations; otherwise the donor is a new person.
            qint64 idPadron = 0;
            const QString claveNif = identidad_persona::Nif(nif);
            if (const auto enCenso = m_porNif.constFind(claveNif); enCenso != m_porNif.cend()) {
                idPadron = enCenso->IDPadron;
                const QString suyo =
                    nombre_persona::Natural({enCenso->Nombre, enCenso->PrimerApellido, enCenso->SegundoApellido});
                // A donor this same file brought a moment ago was not in the
                // census before: it is one person under two codes.
                if (const auto traido = m_traidos.constFind(idPadron); traido != m_traidos.cend()) {
                    Incidencia(reci, n,
                               QStringLiteral("el N.I.F. %1 es también el de %2, importado de este mismo archivo con "
                                              "el CODIGO %3: es la misma persona y se le añaden estos donativos")
                                   .arg(nif, suyo)
                                   .arg(*traido));
                } else {
                    // Counted once per person: two records of one person
                    // (two codes, one N.I.F.) are one donor of the census.
                    if (!m_enCenso.contains(idPadron)) {
                        m_enCenso.insert(idPadron);
                        PadronStore(m_con).AnadirRol(idPadron, PadronStore::kDonante);
                        ++m_r.donantesEnCenso;
                    }
                    Incidencia(reci, n,
                               QStringLiteral("el N.I.F. %1 ya es de %2 en el censo: se le añaden sus donativos")
                                   .arg(nif, suyo));
                }
            } else {
                // A new person is recorded in m_traidos and, when it has an N.I.F., in m_porNif. A
                // later record with the same N.I.F. then joins this person instead of creating
                // another.
                idPadron = PadronStore(m_con).AnadirDonante(nuevo);
                ++m_r.donantes;
                m_traidos.insert(idPadron, codigo.toLongLong());
                if (!claveNif.isEmpty())
                    m_porNif.insert(claveNif, {idPadron, nuevo.Nombre, nuevo.PrimerApellido, nuevo.SegundoApellido,
                                               nif});
            }

            // An account only on a branch of sucu.dbf, with its digits whole;
            // a person who has one for these donations keeps it.
            const QString banco = reci.Texto("BANCO");
            const QString sucursal = reci.Texto("SUCURSAL");
            const QString dc = reci.Texto("DC");
            const QString cuenta = reci.Texto("CUENTA");
            bool banca = false;
            // A record with neither bank nor account is plainly by cash, with no incidence.
            if (!banco.isEmpty() || !cuenta.isEmpty()) {
                const qint64 idSucursal = m_sucursales.value(banco + sucursal, 0);
                // Needs a branch imported from sucu.dbf, a 2-digit control code and a 10-digit
                // account number.
                if (idSucursal == 0 || !Digitos(dc, 2) || !Digitos(cuenta, 10)) {
                    Incidencia(reci, n, QStringLiteral("datos bancarios incorrectos: sus donativos serán por caja"));
                } else {
                    // An existing account of this type is kept, and the donor still pays by bank.
                    if (!BancoStore(m_con).TieneCuentaDonante(idPadron, m_tipo))
                        BancoStore(m_con).AnadirCuentaDonante(idPadron, m_tipo, idSucursal, cuenta, dc);
                    banca = true;
                }
            }
            // m_nuevos marks the code as brought now, which is what lets Donativos write its
            // lines. m_anotaciones is written by Anotar at the end.
            m_donantes.insert(codigo.toLongLong(), {idPadron, banca});
            m_nuevos.insert(codigo.toLongLong(), idPadron);
            m_anotaciones.append({codigo.toLongLong(), idPadron, nombreKaldex});
        }
        Avance(1, reci, n);
    }

    // A donor an earlier import brought into the institution: the same
    // code with the same name (as the older program named it then, or as the
    // census names it now), or the same N.I.F. under any code. Known from
    // here on (its code is not another donor's), its donations left out.
    // Another person under a known code is not: it comes in as a new donor.
    bool YaImportado(const Tabla& reci, qint64 registro, qint64 codigo, const QString& nombre, const QString& nif)
    {
        // Earlier records under this code match on the same N.I.F. (both present) or on the same
        // name, either as first brought or as the census names it now; the first match wins. A
        // name match with two different N.I.F.s still counts, and only adds an incidence. When
        // nothing matches, the N.I.F. is tried under any code, but only for persons brought by
        // earlier imports: m_importadosAqui holds none created in this run.
        const QString claveNif = identidad_persona::Nif(nif);
        const QList<DonantesImportados::Previo> previos = m_previos.value(codigo);
        for (const DonantesImportados::Previo& previo : previos) {
            const QString suyo = identidad_persona::Nif(previo.nif);
            const bool mismoNif = !claveNif.isEmpty() && claveNif == suyo;
            if (!mismoNif && !identidad_persona::MismoNombre(nombre, previo.nombreTraido)
                && !identidad_persona::MismoNombre(nombre, previo.nombre))
                continue;
            if (!mismoNif && !claveNif.isEmpty() && !suyo.isEmpty())
                Incidencia(reci, registro,
                           QStringLiteral("%1 ya se había importado con el CODIGO %2, pero con el N.I.F. %3 en lugar "
                                          "de %4: no se ha vuelto a importar; compruebe su N.I.F.")
                               .arg(previo.nombre)
                               .arg(codigo)
                               .arg(previo.nif, nif));
            AnotarPrevio(codigo, previo.idPadron, previo.fecha);
            return true;
        }
        if (!previos.isEmpty())
            Incidencia(reci, registro,
                       QStringLiteral("el CODIGO %1 era de %2 en una importación anterior; %3 es otra persona y se "
                                      "importa como donante nuevo")
                           .arg(codigo)
                           .arg(previos.first().nombre, nombre));
        // Brought before under another code (the folder renumbered its donors).
        if (const auto enCenso = m_porNif.constFind(claveNif);
            enCenso != m_porNif.cend() && m_importadosAqui.contains(enCenso->IDPadron)) {
            AnotarPrevio(codigo, enCenso->IDPadron, m_importadosAqui.value(enCenso->IDPadron));
            return true;
        }
        return false;
    }

    // The code maps to the person without bank payment and stays out of m_nuevos, so its lines are
    // counted as previous and not written.
    void AnotarPrevio(qint64 codigo, qint64 idPadron, const QDateTime& fecha)
    {
        m_donantes.insert(codigo, {idPadron, false});
        // Persons, not codes: one donor under two codes is one.
        m_previosPersonas.insert(idPadron);
        // Counts distinct persons, so one donor under two codes counts once; fechaPrevia keeps the
        // latest import date.
        m_r.donantesPrevios = int(m_previosPersonas.size());
        if (!m_r.fechaPrevia.isValid() || fecha > m_r.fechaPrevia)
            m_r.fechaPrevia = fecha;
    }

    void Donativos(Tabla& lineas)
    {
        qint64 n = 0;
        Avance(1, lineas, 0);
        while (lineas.lector->Siguiente()) {
            ++n;
            if (n % 256 == 0)
                Avance(1, lineas, n);
            if (lineas.lector->Borrado())
                continue;
            const QVariant codigo = lineas.Valor("CODIGO");
            const QVariant importe = lineas.Valor("IMPORTE");
            const QString descripcion = lineas.Texto("DESCRIP");
            QStringList faltas = lineas.lector->Incidencias();
            // A null code reads as 0 here; the isNull test below still refuses it.
            const auto donante = m_donantes.constFind(codigo.toLongLong());
            if (codigo.isNull() || donante == m_donantes.cend())
                faltas << QStringLiteral("sin donante importado con CODIGO %1").arg(codigo.toString());
            const double pesetas = importe.toDouble();
            // Zero is accepted; null and negative amounts are refused.
            if (importe.isNull() || pesetas < 0)
                faltas << QStringLiteral("IMPORTE '%1' no es un importe en pesetas").arg(importe.toString());
            if (descripcion.size() > 100)
                faltas << QStringLiteral("DESCRIP no cabe en 100 caracteres");
            if (!faltas.isEmpty()) {
                NoImportado(lineas, n, faltas);
                continue;
            }
            // Lines of donors known from earlier imports are counted but not written again.
            if (!m_nuevos.contains(codigo.toLongLong())) {
                ++m_r.donativosPrevios;
                continue;
            }
            // The program's own conversion, as the upgrade's: stored euros
            // depend on its exact steps.
            const vb::Currency importePesetas = vb::Currency::fromDouble(pesetas);
            const vb::Currency euros = cCurrency::EurosDePesetas(importePesetas);
            // A fraction of a peseta, such as 100.5, is still imported; the incidence only shows
            // the converted amount.
            if (pesetas != std::floor(pesetas))
                Incidencia(lineas, n, QStringLiteral("IMPORTE %1 pesetas tiene fracción de peseta: importado como %2 "
                                                     "euros")
                                          .arg(importePesetas.toString(),
                                               cCurrency().FormatearCurrency(euros.toString(), true)));
            // donante->second is the bank-payment flag set when the donor's account was checked.
            DonativoStore(m_con).Anadir({donante->first, m_op.idInstitucion, m_tipo, descripcion, importePesetas,
                                         euros.toDouble(), donante->second});
            ++m_r.donativos;
        }
        Avance(1, lineas, n);
    }

    db::Connection& m_con;
    const OpcionesDonativosKaldex& m_op;
    ResultadoDonativosKaldex& m_r;
    // A reference to the caller's callback, valid only for the call that built this Importador.
    const std::function<void(int, qint64, qint64)>& m_progreso;
    // Key is bank code plus branch code, value is the branch id.
    QHash<QString, qint64> m_sucursales;
    QHash<qint64, QPair<qint64, bool>> m_donantes; // Kaldex code -> person, pays by bank
    QHash<qint64, QList<DonantesImportados::Previo>> m_previos; // brought by earlier imports, by code
    QHash<qint64, QDateTime> m_importadosAqui;       // the persons those imports brought, and when last
    QHash<QString, PersonaConNif> m_porNif;          // the census by N.I.F., with the donors brought now
    QHash<qint64, qint64> m_nuevos;                  // brought now: code -> person
    QHash<qint64, qint64> m_traidos;                 // persons this file made: person -> its code
    QSet<qint64> m_enCenso;                          // census persons given this file's donations
    QSet<qint64> m_previosPersonas;                  // persons earlier imports brought, met in this file
    // One entry per donor brought now: code, person and name as the file gave it.
    QList<DonantesImportados::Anotacion> m_anotaciones;
    qint64 m_tipo = 0;
};

} // namespace

ResultadoDonativosKaldex ImportarDonativosKaldex(db::Connection& conLocal, const OpcionesDonativosKaldex& opciones,
                                                 const std::function<void(int, qint64, qint64)>& progreso)
{
    ResultadoDonativosKaldex resultado;
    // Incidences start with what TablasKaldexSinImportar reports for the folder, and they are kept
    // even when the import fails.
    resultado.incidencias = TablasKaldexSinImportar(opciones.carpeta);
    QString fallo;
    try {
        // All or nothing; each store announces what it writes, heard once
        // this commits.
        db::Transaction transaccion(conLocal);
        Importador(conLocal, opciones, resultado, progreso).Importar();
        transaccion.Commit();
        // importado is set only after the commit succeeds.
        resultado.importado = true;
        return resultado;
    } catch (const LectorDbf::ErrorDbf& error) {
        fallo = error.texto();
    } catch (const vb::VbError& error) {
        fallo = error.description();
    } catch (const std::exception& error) {
        fallo = QString::fromLocal8Bit(error.what());
    }
    // Counts go back to their defaults, but the incidences gathered before the error, which point
    // to the records involved, are kept.
    const QStringList incidencias = resultado.incidencias;
    resultado = ResultadoDonativosKaldex{};
    resultado.incidencias = incidencias;
    resultado.incidencias << QStringLiteral("No se ha importado ningún donativo: %1").arg(fallo);
    return resultado;
}
