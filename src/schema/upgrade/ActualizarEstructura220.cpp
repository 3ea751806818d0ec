#include "schema/upgrade/ActualizarEstructura220.h"

#include "schema/upgrade/EjecucionTolerante.h"

#include "core/IdentificacionFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "seed/DatosSemilla.h"
#include "seed/SemillasNuevas.h"

#include <QList>

namespace {

void TiposPersona(EjecucionTolerante& e)
{
    e.Ejecutar(QStringLiteral("CREATE TABLE TipoPersonaModelo182 (IdTipoPersonaModelo182 COUNTER CONSTRAINT "
                              "IdTipoPersonaModelo182 PRIMARY KEY, TipoPersonaModelo182 VARCHAR(50))"));
    e.Ejecutar(QStringLiteral("INSERT INTO TipoPersonaModelo182 (TipoPersonaModelo182) VALUES('Persona física')"));
    e.Ejecutar(QStringLiteral("INSERT INTO TipoPersonaModelo182 (TipoPersonaModelo182) VALUES('Persona jurídica')"));
    e.Ejecutar(QStringLiteral("INSERT INTO TipoPersonaModelo182 (TipoPersonaModelo182) "
                              "VALUES('Entidad en régimen de atribución de rentas')"));
}

// Every person is a natural person unless the document is a valid C.I.F.
// (read as the record dialogs read it: capitals, without blanks, hyphens or
// points). A N.I.F., K, L and M ones included, a N.I.E. of any letter, a
// passport or a foreign identity card is a person's, and so is a text
// written like a C.I.F. that fails its check, which the dialogs keep as a
// foreign document (a Chinese passport reads "E12345678"): reading "not a
// digit nor X, nine characters or more" as a company made foreigners legal
// persons, who then lost their surnames on certificates.
void TipoPersonaDePadron(EjecucionTolerante& e)
{
    e.Ejecutar(QStringLiteral("ALTER TABLE Padron ADD COLUMN codTipoPersonaModelo182 INT"));
    e.Ejecutar(QStringLiteral("UPDATE Padron SET codTipoPersonaModelo182 = 1"));
    QList<qint64> juridicas;
    const bool leidas = e.Intentar([&] {
        for (db::Recordset rs = e.Conexion().Execute(QStringLiteral("SELECT IDPadron, DNI FROM Padron WHERE DNI <> ''"));
             !rs.isEOF(); rs.MoveNext()) {
            if (identificacion_fiscal::EsCif(rs.value(1).toString()))
                juridicas << rs.value(0).toInt64();
        }
    });
    if (!leidas)
        return;
    for (qint64 id : juridicas)
        e.Ejecutar(QStringLiteral("UPDATE Padron SET codTipoPersonaModelo182 = 2 WHERE IDPadron = ?"), {id});
}

void Modelo182(EjecucionTolerante& e)
{
    e.Ejecutar(QStringLiteral("CREATE TABLE [Modelo182] (IdModelo182 COUNTER CONSTRAINT IdModelo182 PRIMARY KEY, "
                              "TipoA BYTE, TipoB BYTE, DeduccionRegFiscal2 BYTE)"));
    e.Ejecutar(QStringLiteral("INSERT INTO Modelo182 (TipoA, TipoB,DeduccionRegFiscal2) VALUES(25,30,10)"));
}

void Comunidades(EjecucionTolerante& e)
{
    e.Ejecutar(QStringLiteral("ALTER TABLE ComunidadAutonoma ADD COLUMN DeduccionDefecto BYTE"));
    for (const FilaComunidadAutonoma& fila : DatosSemilla::ComunidadesAutonomasV220())
        e.Ejecutar(QStringLiteral("INSERT INTO ComunidadAutonoma (Nombre, Codigo) VALUES(?, ?)"),
                   {QString::fromUtf8(fila.Nombre), QString::fromUtf8(fila.Codigo)});
    e.Ejecutar(QStringLiteral("UPDATE ComunidadAutonoma SET DeduccionDefecto=0"));
}

// Each community gets every percentage it lacks, so that it ends with each
// value once whatever rows it had (the seed's six pairs, or a table that a
// user or an earlier attempt already completed).
void Deducciones(EjecucionTolerante& e)
{
    QList<DeduccionQueFalta> faltan;
    if (!e.Intentar([&] { faltan = DeduccionesQueFaltan(e.Conexion()); }))
        return;
    for (const DeduccionQueFalta& d : faltan)
        e.Ejecutar(QStringLiteral("INSERT INTO Deduccion (Deduccion, codComunidad) VALUES(?, ?)"),
                   {d.porcentaje, d.comunidad});
}

} // namespace

bool ActualizarEstructura220(db::Connection& conLocal)
{
    EjecucionTolerante e(conLocal);
    TiposPersona(e);
    TipoPersonaDePadron(e);
    Modelo182(e);
    Comunidades(e);
    Deducciones(e);
    return !e.HuboFallo();
}
