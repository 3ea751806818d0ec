/*
 * Tests how the stores guard donation certificates once they exist. Fixtures load institutions,
 * persons, donations and receipts into the parish database. Each test then drives RegistroStore,
 * ReciboStore, PadronStore, EmisionesStore or CertificadosReemitidos and compares the table
 * contents before and after. Refusals arrive as CambioRechazado or RecibosConCertificado
 * exceptions, and every refused case is checked to leave the rows as they were. The history of
 * prints and changes is read back as lists of events, and the static EstadoAl, EstadoFrente,
 * TextoReemision and TextoDuplicado are tested as plain functions over hand-built histories and
 * papers.
 */
#include "BaseParroquia.h"

#include "stores/CambioRechazado.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"
#include "platform/db/Recordset.h"
#include "stores/CertificadoEmitido.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/RecibosConCertificado.h"
#include "stores/RegistroStore.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>

namespace {

// Ana's donation 20 to the foundation: receipt 100 in certificate
// 2024/000005 and receipt 101 in 2024/020010. Luis's donation 21: receipt
// 102, not certified yet.
class CertificadoEmitidoTest : public BaseParroquia {
protected:
    // Certificate numbers are stored as twelve digits, year first; the messages show them as
    // 2024/000005. Both donations belong to institution 1, so institution 2 exists only as the
    // target of the moves the cases attempt.
    CertificadoEmitidoTest()
    {
        exec({"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Fundación')",
              "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (5, 'Ana', 'Gil')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (6, 'Luis', 'Sanz')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (20, 5, 1, 'Comedor social')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (21, 6, 1, 'Templo')",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (100, 20, '202400000001', '202400000005', '20240131', 4992, 30)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (101, 20, '202400000002', '202400020010', '20240229', 4992, 30)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (102, 21, '202400000003', '0', '20240301', 1664, 10)"});
    }

    // One pipe-joined string per row holding every column the cases touch in Recibo and Donativo.
    // Equal fingerprints before and after a refused write show that nothing reached either table.
    QStringList Huella()
    {
        return column(QStringLiteral("SELECT IDRecibo & '|' & CodDonativo & '|' & Fecha & '|' & Importe & '|' & "
                                     "ImporteEur & '|' & NumeroRecibo & '|' & NumCertificado FROM Recibo"))
               + column(QStringLiteral("SELECT IDDonativo & '|' & CodPersonaDonativo & '|' & CodInstitucion & '|' & "
                                       "Descripcion FROM Donativo"));
    }

    // One store serves every case of a test, so rows written by an accepted case are what later
    // cases and the final checks see.
    RegistroStore store{con};
};

// Receipt 100 is the row changed in every refused Recibo case, and it sits in 202400000005, so
// this is the only certificate the message names.
const QString kRecibo = QStringLiteral(
    "¡El recibo no se puede cambiar: lo incluye el certificado de donativos 2024/000005, ya emitido!");
// Donation 20 has receipt 100 in 000005 and receipt 101 in 020010, so the refusal names both
// certificates with the plural wording.
const QString kInstitucion = QStringLiteral(
    "¡El donativo no puede cambiar de institución: los certificados de donativos 2024/000005 y 2024/020010, ya "
    "emitidos, incluyen recibos suyos!");
// Same two certificates as for the institution, since the donor of donation 20 appears on both.
const QString kDonante = QStringLiteral(
    "¡El donativo no puede cambiar de donante: los certificados de donativos 2024/000005 y 2024/020010, ya "
    "emitidos, incluyen recibos suyos!");

// Whatever writes the row through the store, what a certificate states is
// refused, naming the certificates and the column, and nothing is written;
// the same values written again, in another kind, pass.
TEST_F(CertificadoEmitidoTest, WhatACertificateStatesIsRefusedAndNothingIsWritten)
{
    // One attempted write: the table and row id, the columns with their new values, the expected
    // message prefix, and the column the refusal must blame.
    struct Caso {
        const char* tabla;
        qint64 id;
        QStringList columnas;
        QList<db::Value> valores;
        QString mensaje; // "": written
        const char* columna;
    };
    // Today's date in the yyyyMMdd form the Fecha columns use, so both certificates count as
    // handed out today.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Marks both certificates of donor 5 as handed out before any case runs, so every case meets
    // certificates already given. Each entry follows Entrega's field order: key from number, donor
    // id and institution id, change count 0, date, fiscal year, total, euro total, and an empty
    // paper.
    CertificadosReemitidos(con).AnotarEntregados(
        {{CertificadosReemitidos::Clave(QStringLiteral("202400000005"), 5, 1), 0, hoy, 2024, 4992, 30, {}},
         {CertificadosReemitidos::Clave(QStringLiteral("202400020010"), 5, 1), 0, hoy, 2024, 4992, 30, {}}});
    // Refused cases change one certified fact each. When several columns change, the blamed column
    // is the first certified one that changes, not the first one listed: for Descripcion plus
    // CodPersonaDonativo it is CodPersonaDonativo. A lowercase table and column still match, and
    // the refusal reports the column in its stored spelling. Accepted cases show that values are
    // compared by value: qint64 4992 for Importe and 20.0 for CodDonativo count as unchanged.
    const Caso casos[] = {
        {"Recibo", 100, {"Fecha"}, {"20250131"}, kRecibo, "Fecha"},
        {"Recibo", 100, {"Importe", "ImporteEur"}, {499158.0, 3000.0}, kRecibo, "Importe"},
        {"Recibo", 100, {"ImporteEur"}, {3000.0}, kRecibo, "ImporteEur"},
        // Another donation, and so another donor.
        {"Recibo", 100, {"CodDonativo"}, {qint64(21)}, kRecibo, "CodDonativo"},
        {"Recibo", 100, {"NumeroRecibo"}, {"202400000009"}, kRecibo, "NumeroRecibo"},
        {"recibo", 100, {"numcertificado"}, {"0"}, kRecibo, "NumCertificado"},
        {"Donativo", 20, {"CodInstitucion"}, {qint64(2)}, kInstitucion, "CodInstitucion"},
        {"Donativo", 20, {"Descripcion", "CodPersonaDonativo"}, {"Comedor", qint64(6)}, kDonante,
         "CodPersonaDonativo"},
        // What a dialog writes back as it read it, numbers of another kind.
        {"Recibo", 100, {"Fecha", "Importe", "ImporteEur", "CodDonativo"}, {"20240131", qint64(4992), qint64(30), 20.0},
         {}, ""},
        // What no certificate states, and what none covers yet.
        {"Donativo", 20, {"Descripcion"}, {"Comedor social y ropero"}, {}, ""},
        {"Recibo", 102, {"Fecha", "ImporteEur"}, {"20240302", 12.0}, {}, ""},
        {"Donativo", 21, {"CodInstitucion", "CodPersonaDonativo"}, {qint64(2), qint64(5)}, {}, ""},
    };
    for (const Caso& caso : casos) {
        const QString tabla = QString::fromLatin1(caso.tabla);
        // Compared case-insensitively because one case spells the table in lower case, and it must
        // still use IDRecibo.
        const QString clave = tabla.compare(QStringLiteral("Recibo"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("IDRecibo")
                                  : QStringLiteral("IDDonativo");
        // Taken before both the question and the write, so a refused case is compared with the
        // state neither of them had touched.
        const QStringList antes = Huella();
        // Only asks: it returns the refusal without writing, and the Actualizar below must then
        // throw the very same text.
        const std::optional<CambioRechazado> motivo = store.PorQueNoActualizar(tabla, caso.id, caso.columnas, caso.valores);
        // An accepted case is written for real; the final Descripcion check depends on it.
        if (caso.mensaje.isEmpty()) {
            EXPECT_FALSE(motivo) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
            store.Actualizar(tabla, clave, caso.id, caso.columnas, caso.valores);
            continue;
        }
        // ASSERT rather than EXPECT, so the dereferences below never run on an empty optional.
        ASSERT_TRUE(motivo) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
        EXPECT_EQ(motivo->Columna(), QString::fromLatin1(caso.columna));
        // Checked as a prefix because the refusal text goes on past the sentence kept in the
        // constants.
        EXPECT_TRUE(motivo->Texto().startsWith(caso.mensaje)) << motivo->Texto().toStdString();
        // The write must throw; reaching ADD_FAILURE means the store wrote a certified value.
        try {
            store.Actualizar(tabla, clave, caso.id, caso.columnas, caso.valores);
            ADD_FAILURE() << "written: " << caso.tabla << caso.id;
        } catch (const CambioRechazado& e) {
            // Question and write must agree word for word, so a dialog that asks first shows what
            // the write would say.
            EXPECT_EQ(e.Texto(), motivo->Texto());
        }
        // Covers all the fingerprinted columns, not only the ones the case named.
        EXPECT_EQ(Huella(), antes) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
    }
    // Only the accepted description change to donation 20 remains. The refused donor case also
    // carried a new description, and none of it was written.
    EXPECT_EQ(column(QStringLiteral("SELECT Descripcion FROM Donativo ORDER BY IDDonativo")),
              (QStringList{QStringLiteral("Comedor social y ropero"), QStringLiteral("Templo")}));
}

// What a certificate prints of its donor and institution may change, to
// mend a typo, but issues the certificates handed out again: only when the
// writer agreed to each of them (else refused, nothing written), recorded
// in the same write. Certificates only numbered are no reissue: the change
// is written without asking, and only recorded. What no certificate
// prints, and a person or institution without certificates, write freely;
// so does a value written back as it prints.
// The register comes back as it was written, an unknown total and a
// certificate never printed as Nulls; a number wider than its column is
// refused with the width's error and the register stays as it was.
TEST_F(CertificadoEmitidoTest, TheRegisterKeepsWhatItIsGivenAndRefusesATooWideNumber)
{
    // CertificadoDado fields run number, donor, institution, year, total, euro total, date, and
    // whether the total is known, the order the leidos lambda prints.
    EmisionesStore emisiones(con);
    // The second certificate has no known total and was never printed: its zeros and empty date
    // must be kept as Null, not as values.
    const QList<CertificadoDado> dados = {
        {QStringLiteral("202400000005"), 5, 1, 2024, 4992, 30, QStringLiteral("20240315"), true},
        {QStringLiteral("202400020010"), 6, 2, 2023, 0, 0, QString(), false},
    };
    emisiones.Registrar(dados);
    // Reads the register back as pipe-joined rows, sorted so the comparison does not depend on the
    // order Registrados returns them in. The conTotal flag prints as 1 or 0.
    const auto leidos = [&emisiones] {
        QStringList filas;
        for (const CertificadoDado& c : emisiones.Registrados())
            filas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(c.numero)
                         .arg(c.donante)
                         .arg(c.institucion)
                         .arg(c.ejercicio)
                         .arg(c.importe)
                         .arg(c.importeEur)
                         .arg(c.fecha)
                         .arg(c.conTotal);
        std::sort(filas.begin(), filas.end());
        return filas;
    };
    // The Null total and date of 202400020010 read back as 0, 0 and an empty date, the same values
    // it was registered with.
    const QStringList esperado = {QStringLiteral("202400000005|5|1|2024|4992|30|20240315|1"),
                                  QStringLiteral("202400020010|6|2|2023|0|0||0")};
    EXPECT_EQ(leidos(), esperado);
    // Beyond reading back as zeros, the table itself must hold Null for both the total and the
    // date.
    EXPECT_EQ(column(QStringLiteral("SELECT IIf(IsNull(Importe) And IsNull(Fecha), 'nulos', 'no') "
                                    "FROM __duz_certificado_emitido WHERE NumCertificado = '202400020010'")),
              QStringList{QStringLiteral("nulos")});
    // 2024000000077 has thirteen characters, one more than every other certificate number here, so
    // Registrar must fail with VbError 3163 instead of storing it.
    try {
        emisiones.Registrar({{QStringLiteral("2024000000077"), 6, 1, 2024, 1664, 10, QString(), true}});
        ADD_FAILURE() << "a number wider than its column must be refused";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 3163);
    }
    // The failed Registrar adds no partial row: the register still reads exactly as it did.
    EXPECT_EQ(leidos(), esperado);
}

TEST_F(CertificadoEmitidoTest, ACertifiedIdentityChangeIssuesItsCertificatesAgainOnlyWhenAgreed)
{
    using M = CertificadosReemitidos::Motivo;
    // Display forms of both certificates of donor 5, used as the list of reissues the writer
    // agreed to.
    const QStringList ambos = {QStringLiteral("2024/000005"), QStringLiteral("2024/020010")};
    const QString anaCinco = CertificadosReemitidos::Clave(QStringLiteral("202400000005"), 5, 1);
    const QString anaDiez = CertificadosReemitidos::Clave(QStringLiteral("202400020010"), 5, 1);
    CertificadosReemitidos registro(con);

    // Never handed out: nothing to ask, the name is mended (and mended
    // back), each change only recorded.
    for (const char* nombre : {"Anna", "Ana"}) {
        // With no certificate handed out, PorReemitir still answers: there are no numbers to ask
        // about, and sinEntregar lists both keys touched by the change.
        const auto sinEntregar = store.PorReemitir(QStringLiteral("Padron"), 5, {QStringLiteral("Nombre")},
                                                   {QString::fromUtf8(nombre)});
        ASSERT_TRUE(sinEntregar);
        EXPECT_TRUE(sinEntregar->numeros.isEmpty());
        EXPECT_EQ(sinEntregar->sinEntregar, (QStringList{anaCinco, anaDiez}));
        // The empty agreement list is enough, because nothing handed out is affected.
        store.Actualizar(QStringLiteral("Padron"), QStringLiteral("IDPadron"), 5, {QStringLiteral("Nombre")},
                         {QString::fromUtf8(nombre)}, {});
    }
    // Mended and then mended back, the row ends with its original name.
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Padron WHERE IDPadron = 5")), QStringList{QStringLiteral("Ana")});
    // Yet each of the two writes left one event on 000005's history.
    EXPECT_EQ(registro.Leer().value(anaCinco).size(), 2);
    // Recording changes marks nothing as handed out.
    EXPECT_TRUE(EmisionesStore(con).Entregados().isEmpty());

    // Both handed out from here on.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Change count 2 says the printed papers already reflected the two recorded name changes, so
    // later comparisons count only changes made after this handing-out.
    registro.AnotarEntregados({{anaCinco, 2, hoy, 2024, 4992, 30, {}}, {anaDiez, 2, hoy, 2024, 4992, 30, {}}});
    // One write with the reissues the writer agreed to, whether it must be written, and how many
    // events it adds.
    struct Caso {
        const char* tabla;
        qint64 id;
        QStringList columnas;
        QList<db::Value> valores;
        QStringList aceptados;
        bool escrito;
        int reemitidos; // certificates recorded as issued again by this write
    };
    // Refused: a name change with no agreement, and a N.I.F. change agreed for only one of two
    // certificates, since each certificate needs agreement. Written without events: values equal
    // to what is printed, an address no certificate prints, and person 6 or institution 2, which
    // hold no certificates. Written with two reissues: the person type, and the institution's
    // C.I.F. and name, both with both agreed.
    const Caso casos[] = {
        {"Padron", 5, {"Nombre"}, {"Anna"}, {}, false, 0},
        {"Padron", 5, {"DNI"}, {"12345678Z"}, {ambos.front()}, false, 0},
        // As printed: trailing blanks, an empty N.I.F. for none, a person
        // type that still names a person.
        {"Padron", 5, {"Nombre", "DNI", "codTipoPersonaModelo182"}, {"Ana ", "", qint64(1)}, {}, true, 0},
        {"Padron", 5, {"Direccion"}, {"Mayor, 3"}, {}, true, 0},
        {"Padron", 5, {"codTipoPersonaModelo182"}, {qint64(2)}, ambos, true, 2},
        {"Padron", 6, {"Nombre", "DNI"}, {"Luisa", "87654321X"}, {}, true, 0},
        {"Institucion", 1, {"CIF"}, {"R2600002F"}, {}, false, 0},
        {"Institucion", 1, {"CIF", "InstitucionNombre"}, {"R2600002F", "Santa Ana"}, ambos, true, 2},
        {"Institucion", 2, {"CIF"}, {"R2600001H"}, {}, true, 0},
    };
    // Counts the events across every key in the history, so the difference around one write is
    // exactly what that write recorded.
    const auto eventos = [this] {
        int n = 0;
        for (const auto& lista : CertificadosReemitidos(con).Leer())
            n += int(lista.size());
        return n;
    };
    for (const Caso& caso : casos) {
        const QString tabla = QString::fromLatin1(caso.tabla);
        // Every case here targets Padron or Institucion, so the key column follows from that.
        const QString clave = tabla == QStringLiteral("Padron") ? QStringLiteral("IDPadron") : QStringLiteral("IDInstitucion");
        // Reads the case's own columns fresh from the row. Null shows as <null> so it never
        // compares equal to an empty string.
        const auto leer = [&] {
            db::Recordset rs = con.Query(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(caso.columnas.join(u','), tabla, clave), {caso.id});
            QStringList valores;
            for (int i = 0; i < caso.columnas.size(); ++i)
                valores << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
            return valores;
        };
        const QStringList antes = leer();
        const int eventosAntes = eventos();
        try {
            // The sixth argument carries the agreed certificates; with none agreed, a change to
            // printed data must throw.
            store.Actualizar(tabla, clave, caso.id, caso.columnas, caso.valores, caso.aceptados);
            EXPECT_TRUE(caso.escrito) << caso.tabla << caso.columnas.join(',').toStdString();
        } catch (const CambioRechazado& e) {
            EXPECT_FALSE(caso.escrito) << e.Texto().toStdString();
            // Every refusal in this test opens with the same words, which sets it apart from the
            // certificate refusals of the first test.
            EXPECT_TRUE(e.Texto().startsWith(QStringLiteral("¡Mientras editaba se ")));
            // Refused means the row keeps every value the case tried to change.
            EXPECT_EQ(leer(), antes);
        }
        // A refused write must record nothing, and an accepted one exactly one event per reissued
        // certificate.
        EXPECT_EQ(eventos() - eventosAntes, caso.reemitidos) << caso.tabla << caso.columnas.join(',').toStdString();
    }
    // The five events of 000005 are the two name mendings, the handing-out (Impreso), the
    // person-type change (Donante), and the institution change (Entidad), in that order.
    const QList<CertificadosReemitidos::Evento> ana = registro.Leer().value(anaCinco);
    ASSERT_EQ(ana.size(), 5);
    EXPECT_EQ(ana[2].motivo, M::Impreso);
    EXPECT_EQ(ana[3].motivo, M::Donante);
    EXPECT_EQ(ana[4].motivo, M::Entidad);
    // The reprint replaces the one handed out, for what changed since it.
    const CertificadosReemitidos::Estado estado = CertificadosReemitidos::EstadoAl(ana, hoy);
    EXPECT_EQ(estado.anterior, hoy);
    EXPECT_EQ(estado.motivos, (QList<M>{M::Donante, M::Entidad}));
    EXPECT_EQ(estado.cambios, 4);
}

// The question says which of the data a certificate states changed.
TEST_F(CertificadoEmitidoTest, TheReissueQuestionNamesTheDataThatChanged)
{
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Only 000005 is handed out here, so 020010 is never part of the question.
    CertificadosReemitidos(con).AnotarEntregados(
        {{CertificadosReemitidos::Clave(QStringLiteral("202400000005"), 5, 1), 0, hoy, 2024, 4992, 30, {}}});
    struct Caso {
        const char* tabla;
        QStringList columnas;
        QList<db::Value> valores;
        const char* pregunta;
    };
    // The question names only what really changes. Anna with Gil unchanged is just the name, Gil
    // with Rey is just the second surname, and Gill, Rey plus a N.I.F. become "los apellidos y el
    // N.I.F." with a plural verb.
    const Caso casos[] = {
        {"Padron", {"DNI"}, {"12345678Z"}, "declara el N.I.F. de este donante como estaba!"},
        {"Padron", {"Nombre", "PrimerApellido"}, {"Anna", "Gil"}, "declara el nombre de este donante como estaba!"},
        {"Padron", {"SegundoApellido"}, {"Rey"}, "declara el segundo apellido de este donante como estaba!"},
        {"Padron", {"PrimerApellido", "SegundoApellido"}, {"Gil", "Rey"},
         "declara el segundo apellido de este donante como estaba!"},
        {"Padron", {"PrimerApellido", "SegundoApellido", "DNI"}, {"Gill", "Rey", "12345678Z"},
         "declara los apellidos y el N.I.F. de este donante como estaban!"},
        {"Padron", {"codTipoPersonaModelo182", "Nombre"}, {qint64(2), "Ana SL"},
         "declara el nombre y el tipo de persona de este donante como estaban!"},
        {"Institucion", {"CIF", "InstitucionTipo"}, {"R2600002F", "Fundación"},
         "declara el tipo y el C.I.F. de esta institución como estaban!"},
    };
    for (const Caso& caso : casos) {
        const QString tabla = QString::fromLatin1(caso.tabla);
        // Person 5 or institution 1, the owners of 000005. PorReemitir writes nothing, so every
        // case starts from the same rows.
        const auto reemision = store.PorReemitir(tabla, tabla == QStringLiteral("Padron") ? 5 : 1, caso.columnas, caso.valores);
        ASSERT_TRUE(reemision) << caso.pregunta;
        // Only the handed-out certificate is asked about, even though the donor also holds 020010.
        EXPECT_EQ(reemision->numeros, QStringList{QStringLiteral("2024/000005")});
        // Builds the question from the reissue, as the dialog would show it.
        const QString texto = CertificadoEmitido::TextoPregunta(*reemision);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("¡El certificado de donativos 2024/000005, ya emitido, ")
                                     + QString::fromUtf8(caso.pregunta)))
            << texto.toStdString();
    }
}

// The register of certificates handed out: a print is recorded once per
// version of its certificate (the same paper printed again, or on another
// workstation, adds nothing) with what it stated, and a change made while
// it was being printed stays after it, so the change's print replaces it.
// The table of an earlier build, without the later columns, takes them.
TEST_F(CertificadoEmitidoTest, EachVersionIsHandedOutOnceAndAChangeMadeMeanwhileComesAfterIt)
{
    using M = CertificadosReemitidos::Motivo;
    // A history table in its older four-column layout, holding one change row. Opening the
    // register must add the missing columns and treat that row as a change to 000005.
    exec({"CREATE TABLE __duz_certificado_reemitido (NumCertificado TEXT(12), CodPersonaDonativo LONG, "
          "CodInstitucion LONG, Fecha TEXT(8))",
          "INSERT INTO __duz_certificado_reemitido VALUES ('202400000005', 5, 1, '20250110')"});
    const QString ana = CertificadosReemitidos::Clave(QStringLiteral("202400000005"), 5, 1);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    CertificadosReemitidos registro(con);
    // Reads the history afresh on each call, so every check sees what the previous steps recorded.
    const auto estado = [&] { return CertificadosReemitidos::EstadoAl(registro.Leer().value(ana), hoy); };
    const auto motivos = [&] {
        QList<M> lista;
        for (const CertificadosReemitidos::Evento& e : registro.Leer().value(ana))
            lista << e.motivo;
        return lista;
    };
    // Changed by an earlier build, never handed out: its print is plain.
    EXPECT_TRUE(estado().reemitido.isEmpty());
    // The single change comes from the older row, which was never followed by a print, so no
    // reissue is due.
    EXPECT_EQ(estado().cambios, 1);

    // Its print is prepared (version 1); a receipt joins before it comes out.
    registro.Anotar(QStringLiteral("202400000005"), 5, 1);
    // Version 1, the count the print knew of, handed out twice, yields a single Impreso. The
    // change recorded by Anotar is the second event, which version 1 did not see, so it stays
    // after the print.
    for (int vez = 0; vez < 2; ++vez)
        registro.AnotarEntregados({{ana, 1, hoy, 2024, 4992, 30, {}}});
    // The older row's change, the single print, then the change made during printing.
    EXPECT_EQ(motivos(), (QList<M>{M::Recibos, M::Impreso, M::Recibos}));
    EXPECT_FALSE(estado().duplicado);
    EXPECT_EQ(estado().anterior, hoy) << "the reprint replaces the paper handed out";
    // So a reprint must replace the paper just handed out, for the receipt change alone.
    EXPECT_EQ(estado().motivos, QList<M>{M::Recibos});

    // The reissue, printed twice.
    for (int vez = 0; vez < 2; ++vez)
        registro.AnotarEntregados({{ana, 2, hoy, 2024, 9984, 60, {}}});
    // Version 2 adds one Impreso even though it was handed out twice.
    EXPECT_EQ(motivos(), (QList<M>{M::Recibos, M::Impreso, M::Recibos, M::Impreso}));
    // No change follows version 2, so printing again is a duplicate.
    EXPECT_TRUE(estado().duplicado);
    // The key counts once however many papers it had.
    EXPECT_EQ(EmisionesStore(con).Entregados(), QSet<QString>{ana});
    // The upgraded table keeps what each print stated. Both rows share today's date, so rowid
    // orders them by insertion: 4992/30 first, then 9984/60.
    EXPECT_EQ(column(QStringLiteral("SELECT NumCertificado & '|' & CodPersonaDonativo & '|' & CodInstitucion & '|' & "
                                    "Ejercicio & '|' & ImporteTotal & '|' & ImporteTotalEur & '|' & Fecha FROM "
                                    "__duz_certificado_reemitido WHERE Motivo = 'impreso' ORDER BY Fecha, rowid")),
              (QStringList{QStringLiteral("202400000005|5|1|2024|4992|30|") + hoy,
                           QStringLiteral("202400000005|5|1|2024|9984|60|") + hoy}));
}

// Another workstation's Ctrl+N, committed while a certificate print reads
// the receipts and then their history: the print sees both or neither, so
// a reissue is never taken as printed with the receipts it lacks.
TEST_F(CertificadoEmitidoTest, ACertificatePrintReadsReceiptsAndTheirHistoryAsOneState)
{
    // Key of 000005, which at first holds only receipt 100.
    const QString ana = CertificadosReemitidos::Clave(QStringLiteral("202400000005"), 5, 1);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Handed out once, so a later history row about it turns the next print into a reissue.
    CertificadosReemitidos(con).AnotarEntregados({{ana, 0, hoy, 2024, 4992, 30, {}}});
    // A second SQLite connection on the same file stands for another workstation writing while
    // this one reads.
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sqlite3_db_filename(con.handle(), "main"), &otro, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // State shared with the trace callback: the other connection, the history insert to run,
    // whether it ran, and the COMMIT's result.
    struct Puesto {
        sqlite3* db;
        QByteArray reemision;
        bool hecho = false;
        int resultado = SQLITE_OK;
    } puesto{otro, QStringLiteral("INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, "
                                  "CodInstitucion, Fecha) VALUES ('202400000005', 5, 1, '%1')")
                       .arg(hoy)
                       .toUtf8()};
    // The other workstation writes when the history's read starts.
    sqlite3_trace_v2(
        con.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void*, void* x) {
            // With SQLITE_TRACE_STMT, SQLite passes the statement's SQL text as the last argument,
            // which the check below searches.
            auto* p = static_cast<Puesto*>(ctx);
            // Acts once only, on the first statement that names the history table, which is when
            // the print moves from reading receipts to reading their history.
            if (p->hecho || !std::strstr(static_cast<const char*>(x), "__duz_certificado_reemitido"))
                return 0;
            p->hecho = true;
            // BEGIN IMMEDIATE takes the write lock at once, so the receipt and the history row
            // commit together or not at all.
            sqlite3_exec(p->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Receipt 103 joins certificate 000005 and gives it a second receipt.
            sqlite3_exec(p->db,
                         "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, "
                         "ImporteEur) VALUES (103, 20, '202400000009', '202400000005', '20241120', 1664, 10)",
                         nullptr, nullptr, nullptr);
            sqlite3_exec(p->db, p->reemision.constData(), nullptr, nullptr, nullptr);
            // The commit can fail while the print's read holds the database. The result is kept
            // for the failure message, and a failed commit is rolled back so the other connection
            // keeps nothing.
            p->resultado = sqlite3_exec(p->db, "COMMIT", nullptr, nullptr, nullptr);
            if (p->resultado != SQLITE_OK)
                sqlite3_exec(p->db, "ROLLBACK", nullptr, nullptr, nullptr);
            // Returning 0 is what the trace callback signature requires; the value is not used.
            return 0;
        },
        &puesto);
    QList<ReciboCertificadoInforme> recibos;
    // Called once per certificate with its receipts; each receipt carries the certificate's
    // history.
    ReciboStore(con).ParaCertificados(false, {}, [&](const QList<ReciboCertificadoInforme>& certificado) {
        recibos += certificado;
    });
    // The trace is removed before the other connection closes, so no later statement calls into a
    // closed handle.
    sqlite3_trace_v2(con.handle(), 0, nullptr, nullptr);
    sqlite3_close(otro);
    // Fails the test if the history was never read, since then the concurrent write never took
    // place.
    ASSERT_TRUE(puesto.hecho);
    int deAna = 0;
    QList<CertificadosReemitidos::Evento> eventos;
    for (const ReciboCertificadoInforme& r : recibos) {
        // Counts the receipts of 000005 and keeps the history they carry.
        if (r.NumCertificado == QStringLiteral("202400000005")) {
            ++deAna;
            eventos = r.Eventos;
        }
    }
    const bool reemitido = !CertificadosReemitidos::EstadoAl(eventos, hoy).reemitido.isEmpty();
    // Either both writes are seen, giving 2 receipts and a reissue, or neither, giving 1 receipt
    // and a plain print; a mix fails.
    EXPECT_EQ(deAna == 2, reemitido) << "receipts " << deAna << ", commit " << puesto.resultado;
}

// What a print says of a certificate's issue, from its history: its first
// print since it last changed is the issue, a later one a duplicate; a
// reissue replaces the print before its changes, and says why.
TEST(CertificadosReemitidos, APrintStatesTheIssueItCopiesAndWhatAReissueReplaces)
{
    using M = CertificadosReemitidos::Motivo;
    // A fixed day, so the expected texts can spell out dates.
    const QString hoy = QStringLiteral("20261214");
    struct Caso {
        QList<CertificadosReemitidos::Evento> eventos;
        const char* expedido;
        bool duplicado;
        const char* reemision; // the box, "" for none
        const char* copia;     // the duplicate's line
    };
    // With no history the issue is today. With one print today the duplicate line omits "impreso
    // el" because both dates match, and a print on 1 December adds today's date. In the last case
    // only the events after the print of the 3rd count, so the Donante on the 2nd is ignored and
    // the box dates the replaced paper 03/12/2026.
    const Caso casos[] = {
        {{}, "20261214", false, "", ""},
        {{{"20261214", M::Impreso}}, "20261214", true, "", "DUPLICADO del certificado expedido el 14/12/2026."},
        {{{"20261201", M::Impreso}}, "20261201", true, "",
         "DUPLICADO del certificado expedido el 01/12/2026, impreso el 14/12/2026."},
        // Receipts joined on the day of the first print: "el", never "antes del".
        {{{"20261214", M::Impreso}, {"20261214", M::Recibos}}, "20261214", false,
         "REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº 2026/000001 que esta entidad "
         "expidió a este donante por el ejercicio 2026 el 14/12/2026: comprende todos los donativos del ejercicio, "
         "también los recibidos después de aquella emisión, y su total es el de todo el ejercicio.",
         ""},
        // Receipts joined and the donor corrected before it was ever
        // handed out: nothing to replace, its first print is plain.
        {{{"20250110", M::Recibos}, {"20261210", M::Donante}}, "20261214", false, "", ""},
        {{{"20250110", M::Recibos}, {"20261210", M::Donante}, {"20261211", M::Impreso}}, "20261211", true, "",
         "DUPLICADO del certificado expedido el 11/12/2026, impreso el 14/12/2026."},
        // Only what changed since the last print counts.
        {{{"20261201", M::Impreso}, {"20261202", M::Donante}, {"20261203", M::Impreso}, {"20261205", M::Entidad},
          {"20261205", M::Donante}},
         "20261214", false,
         "REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº 2026/000001 que esta entidad "
         "expidió a este donante por el ejercicio 2026 el 03/12/2026: se expide con los datos del donante y de la "
         "entidad corregidos.",
         ""},
    };
    for (const Caso& caso : casos) {
        const CertificadosReemitidos::Estado estado = CertificadosReemitidos::EstadoAl(caso.eventos, hoy);
        EXPECT_EQ(estado.expedido, QString::fromLatin1(caso.expedido));
        EXPECT_EQ(estado.duplicado, caso.duplicado);
        // A print is recorded exactly when it is not a duplicate.
        EXPECT_EQ(estado.anotarImpresion, !caso.duplicado);
        // The display number and fiscal year fill the box; an empty expected string means no box
        // is printed.
        EXPECT_EQ(CertificadosReemitidos::TextoReemision(estado, QStringLiteral("2026/000001"), 2026),
                  QString::fromUtf8(caso.reemision));
        EXPECT_EQ(CertificadosReemitidos::TextoDuplicado(estado, hoy), QString::fromUtf8(caso.copia));
    }
}

// A print compared with the last paper handed out under its number: the
// same paper is a duplicate of it (its reissue box and all), anything else a
// reissue that names what differs; a paper recorded without what it stated
// leaves the decision to the history.
TEST(CertificadosReemitidos, APrintIsADuplicateOnlyOfAPaperThatSaidTheSame)
{
    using M = CertificadosReemitidos::Motivo;
    using Papel = CertificadosReemitidos::Papel;
    // The paper last handed out under 202600000001, filled field by field; every case below starts
    // from a copy of it.
    const QString hoy = QStringLiteral("20261214");
    Papel entregado;
    entregado.numero = QStringLiteral("202600000001");
    entregado.ejercicio = 2026;
    entregado.fecha = entregado.expedido = QStringLiteral("20261201");
    entregado.total = 12479;
    entregado.totalEur = 75;
    entregado.conTotal = entregado.conContenido = true;
    entregado.nombre = QStringLiteral("María Ruiz");
    entregado.nif = QStringLiteral("12345678Z");
    entregado.entidad = QStringLiteral("el Santuario");
    entregado.recibos = {QStringLiteral("n202600000001"), QStringLiteral("f20260301")};
    const QString caja = QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº "
                                        "2026/000001 que esta entidad expidió a este donante por el ejercicio 2026 el "
                                        "01/12/2026: ");
    // One print: how it differs from the paper handed out, the events recorded after that paper,
    // and the expected outcome.
    struct Caso {
        const char* nombre;
        std::function<void(Papel&)> ahora;
        QList<CertificadosReemitidos::Evento> desde; // recorded after that paper's print
        bool duplicado;
        const char* porQue; // the reissue's reasons
    };
    // A paper identical to the one handed out is a duplicate even if a correction was recorded and
    // then undone. For a different paper, the wording depends on the history: with a Donante event
    // the data are "corregidos", and without one it says the registers now differ from what was
    // printed. The expected texts render an n-entry in recibos as a receipt number and an f-entry
    // as a donation date.
    const Caso casos[] = {
        {"el mismo", [](Papel&) {}, {}, true, ""},
        {"el mismo, tras una corrección deshecha", [](Papel&) {}, {{"20261205", M::Donante}}, true, ""},
        {"un recibo más",
         [](Papel& p) {
             p.recibos << QStringLiteral("n202600000007");
             p.total = 16638.6;
             p.totalEur = 100;
         },
         {{"20261205", M::Recibos}}, false,
         "comprende además el recibo nº 2026/000007, que aquel no comprendía; su total es 100,00\u00a0€ (aquel "
         "declaraba 75,00\u00a0€)."},
        {"un donativo perdido",
         [](Papel& p) {
             p.recibos = {QStringLiteral("n202600000001")};
             p.total = 8319.3;
             p.totalEur = 50;
         },
         {}, false,
         "ya no comprende el donativo del 01/03/2026, que aquel comprendía; su total es 50,00\u00a0€ (aquel "
         "declaraba 75,00\u00a0€)."},
        {"el N.I.F. corregido", [](Papel& p) { p.nif = QStringLiteral("87654321X"); }, {{"20261205", M::Donante}},
         false, "se expide con los datos del donante corregidos."},
        {"el N.I.F. de antes, recuperado", [](Papel& p) { p.nif = QStringLiteral("87654321X"); }, {}, false,
         "expresa el N.I.F. del donante como consta ahora en nuestros registros, distinto del que expresaba aquel."},
        {"otro nombre y C.I.F. de la entidad",
         [](Papel& p) {
             p.entidad = QStringLiteral("la Catedral");
             p.cif = QStringLiteral("R1200002B");
         },
         {}, false,
         "expresa el nombre y el C.I.F. de la entidad como constan ahora en nuestros registros, distintos de los que "
         "expresaba aquel."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Copy of the handed-out paper, so each case changes only what its lambda touches.
        Papel ahora = entregado;
        caso.ahora(ahora);
        const QList<CertificadosReemitidos::Evento> eventos =
            QList<CertificadosReemitidos::Evento>{{"20261201", M::Impreso}} + caso.desde;
        const CertificadosReemitidos::Estado estado =
            CertificadosReemitidos::EstadoFrente(eventos, &entregado, ahora, hoy, false);
        EXPECT_EQ(estado.duplicado, caso.duplicado);
        // A duplicate keeps the date the copied paper was issued; a reissue is issued today.
        EXPECT_EQ(estado.expedido, caso.duplicado ? entregado.expedido : hoy);
        const QString reemision = CertificadosReemitidos::TextoReemision(estado, QStringLiteral("2026/000001"), 2026);
        EXPECT_EQ(reemision, caso.duplicado ? QString() : caja + QString::fromUtf8(caso.porQue));
        EXPECT_EQ(CertificadosReemitidos::TextoDuplicado(estado, hoy),
                  caso.duplicado ? QStringLiteral("DUPLICADO del certificado expedido el 01/12/2026, impreso el "
                                                  "14/12/2026.")
                                 : QString());
    }
    // A duplicate of a reissue copies its box; a paper recorded by an earlier
    // build (number and day only) leaves it to the history.
    Papel reemitido = entregado;
    // A paper that was itself a reissue: its duplicate must copy the original box word for word.
    reemitido.clase = QStringLiteral("reemision");
    reemitido.reemision = caja + QStringLiteral("comprende además el recibo nº 2026/000002, que aquel no comprendía.");
    const CertificadosReemitidos::Estado copia =
        CertificadosReemitidos::EstadoFrente({{"20261201", M::Impreso}}, &reemitido, entregado, hoy, false);
    EXPECT_TRUE(copia.duplicado);
    EXPECT_EQ(CertificadosReemitidos::TextoReemision(copia, QStringLiteral("2026/000001"), 2026), reemitido.reemision);
    // Only dates are known, as in a paper recorded by an earlier build, so nothing can be compared
    // and the Recibos event after the print decides.
    Papel antiguo;
    antiguo.fecha = antiguo.expedido = QStringLiteral("20261201");
    const CertificadosReemitidos::Estado historia = CertificadosReemitidos::EstadoFrente(
        {{"20261201", M::Impreso}, {"20261202", M::Recibos}}, &antiguo, entregado, hoy, false);
    EXPECT_FALSE(historia.duplicado);
    EXPECT_TRUE(CertificadosReemitidos::TextoReemision(historia, QStringLiteral("2026/000001"), 2026)
                    .endsWith(QStringLiteral("también los recibidos después de aquella emisión, y su total es el de "
                                             "todo el ejercicio.")));
}

} // namespace

namespace {

// Ana's donation 20 (receipts 100 and 101) and Luis's 21 (receipt 102) to
// the foundation, Ctrl+N 2024 given: Ana holds 2024/000001, Luis
// 2024/000002. Pedro's donation 22 has no receipt yet.
class CorreccionCertificadoTest : public BaseParroquia {
protected:
    // Person 6 alone has a Padron_TipoPersona row. Donor 7's donation 22 has no receipt until the
    // cases add one.
    CorreccionCertificadoTest()
    {
        exec({"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Fundación')",
              "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (5, 'Ana', 'Gil')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (6, 'Luis', 'Sanz')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (7, 'Pedro', 'Ruiz')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (6, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (20, 5, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (21, 6, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 7, 1)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (100, 20, '202400000001', '0', '20240131', 4992, 30, False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (101, 20, '202400000002', '0', '20240229', 83193, 500, False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (102, 21, '202400000003', '0', '20240301', 1664, 10, False)"});
        // Numbers the certificates of 2024: two new ones, since donation 22 has no receipt yet.
        const CertificadosGenerados generados = ReciboStore(con).GenerarCertificados(2024);
        EXPECT_EQ(generados.nuevos, 2);
    }

    QStringList Recibos()
    {
        // Receipt ids with their certificate numbers, in id order, which is how each case states
        // its expected outcome.
        return column(QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo"));
    }
    QStringList Todo()
    {
        // Fingerprint of what the corrections can touch: receipts, donations' institutions, and
        // which persons exist.
        return column(QStringLiteral("SELECT IDRecibo & '|' & CodDonativo & '|' & Fecha & '|' & ImporteEur & '|' & "
                                     "NumCertificado FROM Recibo ORDER BY IDRecibo"))
               + column(QStringLiteral("SELECT IDDonativo & '|' & CodInstitucion FROM Donativo ORDER BY IDDonativo"))
               + column(QStringLiteral("SELECT IDPadron FROM Padron ORDER BY IDPadron"));
    }
};

// Keys of the two certificates the fixture numbers: 000001 for donor 5 and 000002 for donor 6,
// both with institution 1.
const QString kAna = CertificadosReemitidos::Clave(QStringLiteral("202400000001"), 5, 1);
const QString kLuis = CertificadosReemitidos::Clave(QStringLiteral("202400000002"), 6, 1);

// Each correction a secretary makes after Ctrl+N, done the way the program
// does it: before the certificates are printed it is taken (a receipt that
// goes to another year or institution leaves its certificate, the change is
// recorded against the certificate it touched) and the numbers given stay
// given: the next Ctrl+N gives Pedro 2024/000003 even where Luis's
// certificate was left without receipts. Once printed, the same correction
// is refused, names the certificate, says how to correct, and changes
// nothing.
TEST_F(CorreccionCertificadoTest, ANumberNotHandedOutTakesCorrectionsAndOneHandedOutRefusesThem)
{
    using Hacer = std::function<QString(db::Connection&)>;
    // Mirrors the delete path: a receipt in a handed-out certificate yields that certificate's
    // refusal text instead of being deleted, and otherwise it is deleted.
    const auto eliminarRecibo = [](qint64 id) -> Hacer {
        return [id](db::Connection& c) -> QString {
            if (const QStringList entregados = ReciboStore(c).CertificadosDeRecibo(id); !entregados.isEmpty())
                return CertificadoEmitido::TextoRecibo(entregados.first(), true);
            RegistroStore(c).Eliminar(QStringLiteral("Recibo"), QStringLiteral("IDRecibo"), id);
            return {};
        };
    };
    // The key column is "ID" plus the table name; a refusal comes back as its text, and a write as
    // an empty string.
    const auto escribir = [](const char* tabla, qint64 id, QStringList columnas, QList<db::Value> valores) -> Hacer {
        return [=](db::Connection& c) -> QString {
            const QString t = QString::fromLatin1(tabla);
            try {
                RegistroStore(c).Actualizar(t, QStringLiteral("ID") + t, id, columnas, valores);
            } catch (const CambioRechazado& e) {
                return e.Texto();
            }
            return {};
        };
    };
    // A refused role removal comes back as its comma-joined certificate numbers.
    const Hacer quitarDonante = [](db::Connection& c) -> QString {
        try {
            PadronStore(c).QuitarRol(6, PadronStore::kDonante);
        } catch (const RecibosConCertificado& e) {
            return e.Certificados().join(QLatin1Char(','));
        }
        return {};
    };
    // One correction, with what the numbering looks like afterwards, which certificate's history
    // must record it, and how its refusal begins.
    struct Caso {
        const char* que;
        Hacer hacer;
        QStringList despues; // IDRecibo|NumCertificado after Pedro's receipt and Ctrl+N of 2024 and 2025
        QString anotado;     // the certificate recorded as changed
        QString rechazo;     // how the refusal begins once printed
    };
    // Opening of the refusal for changing a receipt in 000001, including what follows the first
    // paragraph.
    const QString noCambia = QStringLiteral("¡El recibo no se puede cambiar: lo incluye el certificado de donativos "
                                            "2024/000001, ya emitido!\r\n\r\nEse certificado se entregó al donante");
    // Removing receipt 101 or 102 leaves the next number unused, so receipt 103 of donor 7 still
    // gets 000003, even after 000002 lost its only receipt. A date moved into 2025 gets
    // 202500000001 from the 2025 run. Moving donation 20 to institution 2 forms a new donor and
    // institution pair, numbered 000003, which pushes receipt 103 to 000004.
    const Caso casos[] = {
        {"receipt removed", eliminarRecibo(101), {"100|202400000001", "102|202400000002", "103|202400000003"}, kAna,
         QStringLiteral("¡El recibo no se puede eliminar: lo incluye el certificado de donativos 2024/000001, ya "
                        "emitido!\r\n\r\nEse certificado se entregó al donante")},
        {"a certificate's only receipt removed", eliminarRecibo(102),
         {"100|202400000001", "101|202400000001", "103|202400000003"}, kLuis,
         QStringLiteral("¡El recibo no se puede eliminar: lo incluye el certificado de donativos 2024/000002")},
        {"amount changed", escribir("Recibo", 101, {"Importe", "ImporteEur"}, {8319.0, 50.0}),
         {"100|202400000001", "101|202400000001", "102|202400000002", "103|202400000003"}, kAna, noCambia},
        {"date changed", escribir("Recibo", 100, {"Fecha"}, {"20240615"}),
         {"100|202400000001", "101|202400000001", "102|202400000002", "103|202400000003"}, kAna, noCambia},
        {"date moved to another year", escribir("Recibo", 101, {"Fecha"}, {"20250105"}),
         {"100|202400000001", "101|202500000001", "102|202400000002", "103|202400000003"}, kAna, noCambia},
        {"donation moved to another institution", escribir("Donativo", 20, {"CodInstitucion"}, {qint64(2)}),
         {"100|202400000003", "101|202400000003", "102|202400000002", "103|202400000004"}, kAna,
         QStringLiteral("¡El donativo no puede cambiar de institución: el certificado de donativos 2024/000001, ya "
                        "emitido, incluye recibos suyos!")},
        {"donor removed", quitarDonante, {"100|202400000001", "101|202400000001", "103|202400000003"}, kLuis,
         QStringLiteral("202400000002")},
    };
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    for (const Caso& caso : casos) {
        // Each correction runs twice, before and after the papers are handed out.
        for (const bool impreso : {false, true}) {
            SCOPED_TRACE(std::string(caso.que) + (impreso ? " after the print" : " before the print"));
            // Every path through the iteration, including the continue below, ends with the
            // transaction destroyed.
            db::Transaction prueba(con); // rolled back: each case starts from Ctrl+N
            // The totals are the sums of each certificate's receipts: 4992 + 83193 = 88185 and 30
            // + 500 = 530 for 000001.
            if (impreso)
                CertificadosReemitidos(con).AnotarEntregados(
                    {{kAna, 0, hoy, 2024, 88185, 530, {}}, {kLuis, 0, hoy, 2024, 1664, 10, {}}});
            const QStringList antes = Todo();
            // Returns the refusal text, or an empty string when the correction was made.
            const QString rechazo = caso.hacer(con);
            if (impreso) {
                EXPECT_TRUE(rechazo.startsWith(caso.rechazo)) << rechazo.toStdString();
                // After a refusal, no receipt, donation or person may differ.
                EXPECT_EQ(Todo(), antes) << "refused: nothing changed";
                continue;
            }
            EXPECT_EQ(rechazo, QString());
            // Before the print, the correction is accepted and recorded as a Recibos event against
            // the certificate it touched.
            bool anotado = false;
            for (const CertificadosReemitidos::Evento& e : CertificadosReemitidos(con).Leer().value(caso.anotado))
                anotado = anotado || e.motivo == CertificadosReemitidos::Motivo::Recibos;
            EXPECT_TRUE(anotado) << caso.anotado.toStdString();
            // A receipt for donor 7, so the next numbering shows which numbers are taken.
            exec({"INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
                  "PagoBanco) VALUES (103, 22, '202400000004', '0', '20240401', 3328, 20, False)"});
            // Runs the numbering for 2024 and 2025, the second for the receipt moved into 2025.
            ReciboStore(con).GenerarCertificados(2024);
            ReciboStore(con).GenerarCertificados(2025);
            EXPECT_EQ(Recibos(), caso.despues);
            // No number stands for two donors or institutions.
            EXPECT_EQ(column(QStringLiteral(
                          "SELECT COUNT(*) FROM (SELECT Recibo.NumCertificado FROM Recibo INNER JOIN Donativo ON "
                          "Donativo.IDDonativo = Recibo.CodDonativo GROUP BY Recibo.NumCertificado HAVING "
                          "COUNT(DISTINCT Donativo.CodPersonaDonativo & '|' & Donativo.CodInstitucion) > 1)")),
                      QStringList{QStringLiteral("0")});
        }
    }
}

} // namespace

// The papers a print hands out are kept packed until it is recorded: each
// comes back whole, texts of any length and letters, none, a paper of its
// number only, in the order they went in.
TEST(EntregasTest, CadaPapelVuelveEntero)
{
    using R = CertificadosReemitidos;
    // Fields in the order the checks below compare them. The text is long and non-Latin-1, and one
    // receipt in the middle is empty, to check that nothing is lost when packing.
    R::Papel completo{QStringLiteral("202400000005"), 5, 1, 2024, QStringLiteral("20250110"),
                      QStringLiteral("20250108"), 4992, 30.01, true, true,
                      QStringLiteral("Peñalver Ibáñez, María Àngels ") + QString(300, QChar(u'ç')),
                      QStringLiteral("12345678Z"), QStringLiteral("Fundación «Sant Joan»"), QStringLiteral("G12345678"),
                      {QStringLiteral("2024/000001"), QString(), QStringLiteral("2024/000003")},
                      QStringLiteral("reemision"), QStringLiteral("Sustituye al certificado…")};
    // A paper with only its number set, everything else left at its default.
    R::Papel soloNumero;
    soloNumero.numero = QStringLiteral("202400000006");
    // The second delivery has no date, year or totals.
    const QList<R::Entrega> dadas{{QStringLiteral("202400000005|5|1"), 2, QStringLiteral("20250110"), 2024, 4992,
                                   30.01, completo},
                                  {QStringLiteral("202400000006|6|0"), 0, QString(), 0, 0, 0, soloNumero}};
    // The deliveries are packed on construction and unpacked by Recorrer.
    const R::Entregas guardadas(dadas);
    ASSERT_EQ(guardadas.size(), 2);
    QList<R::Entrega> vueltas;
    // Recorrer must visit each delivery in the order it went in.
    guardadas.Recorrer([&](const R::Entrega& e) { vueltas << e; });
    ASSERT_EQ(vueltas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Every delivery field is compared, then every paper field, grouped in tuples so one
        // failure shows the whole group.
        const R::Entrega &a = dadas[i], &b = vueltas[i];
        EXPECT_EQ(std::tie(a.clave, a.cambios, a.fecha, a.ejercicio, a.total, a.totalEur),
                  std::tie(b.clave, b.cambios, b.fecha, b.ejercicio, b.total, b.totalEur));
        const R::Papel &p = a.papel, &q = b.papel;
        EXPECT_EQ(std::tie(p.numero, p.donante, p.institucion, p.ejercicio, p.fecha, p.expedido, p.total, p.totalEur,
                           p.conTotal, p.conContenido),
                  std::tie(q.numero, q.donante, q.institucion, q.ejercicio, q.fecha, q.expedido, q.total, q.totalEur,
                           q.conTotal, q.conContenido));
        EXPECT_EQ(std::tie(p.nombre, p.nif, p.entidad, p.cif, p.recibos, p.clase, p.reemision),
                  std::tie(q.nombre, q.nif, q.entidad, q.cif, q.recibos, q.clase, q.reemision));
    }
}
