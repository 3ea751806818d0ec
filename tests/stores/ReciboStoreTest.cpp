#include "BaseParroquia.h"

#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"
#include "stores/ReciboStore.h"
#include "stores/RecibosConCertificado.h"
#include "support/CertificadoEntregado.h"

#include "platform/db/Transaction.h"

#include <QSet>

#include <functional>
#include <map>
#include <tuple>

namespace {

// An institution with a town, a donor without one and a donor with one;
// receipts 100 and 101 paid at the office, 102 through the bank.
class ReciboStoreTest : public BaseParroquia {
protected:
    ReciboStoreTest()
    {
        exec({"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'La Rioja')",
              "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, 'Ezcaray', 1)",
              "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionNombre, CIF, CodMunicipio) "
              "VALUES (1, 'Santa María', 'Santa María la Mayor', 'R2600001A', 10)",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido) VALUES (5, 'Lucía', 'Ordóñez', NULL)",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI, CodMunicipio, codTipoPersonaModelo182) "
              "VALUES (6, 'Íñigo', 'Alonso', '12345678Z', 10, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (20, 5, 1, 'Cáritas')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (21, 6, 1, 'Templo')",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
              "VALUES (100, 20, '1', '20240105', 1000, 6.01, False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
              "VALUES (101, 21, '2', '20240106', NULL, 30, False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
              "VALUES (102, 21, '3', '20240107', 500, 3.01, True)"});
    }

    static QStringList Numeros(const QList<ReciboImpresion>& recibos)
    {
        QStringList numeros;
        for (const ReciboImpresion& r : recibos)
            numeros << r.NumeroRecibo;
        return numeros;
    }
};

// Only the asked receipts paid at the office, by donor; towns the donor
// lacks read as "", Nulls as "" and 0.
TEST_F(ReciboStoreTest, CashReceiptsComeByDonorWithTheirDonationAndInstitution)
{
    const ReciboStore recibos(con);
    const QList<ReciboImpresion> euros = recibos.DeCaja({100, 101, 102, 999}, false);
    ASSERT_EQ(Numeros(euros), (QStringList{"2", "1"}));
    const ReciboImpresion& alonso = euros[0];
    EXPECT_EQ(alonso.Persona_Nombre, QStringLiteral("Íñigo"));
    EXPECT_EQ(alonso.Persona_NIF, QStringLiteral("12345678Z"));
    EXPECT_EQ(alonso.Persona_Poblacion, QStringLiteral("Ezcaray"));
    EXPECT_EQ(alonso.Persona_Provincia, QStringLiteral("La Rioja"));
    EXPECT_EQ(alonso.Donativo, QStringLiteral("Templo"));
    EXPECT_EQ(alonso.Fecha, QStringLiteral("20240106"));
    EXPECT_DOUBLE_EQ(alonso.Importe, 30);
    EXPECT_FALSE(alonso.Persona_Entidad);
    const ReciboImpresion& ordonez = euros[1];
    EXPECT_EQ(ordonez.Persona_SegundoApellido, QString());
    EXPECT_EQ(ordonez.Persona_Poblacion, QString());
    EXPECT_EQ(ordonez.InstitucionNombre, QStringLiteral("Santa María la Mayor"));
    EXPECT_EQ(ordonez.Institucion_Poblacion, QStringLiteral("Ezcaray"));
    EXPECT_DOUBLE_EQ(ordonez.Importe, 6.01);

    exec({"UPDATE Padron SET codTipoPersonaModelo182 = 2 WHERE IDPadron = 6"});
    const QList<ReciboImpresion> pesetas = recibos.DeCaja({100, 101}, true);
    ASSERT_EQ(Numeros(pesetas), (QStringList{"2", "1"}));
    EXPECT_TRUE(pesetas[0].Persona_Entidad);
    EXPECT_DOUBLE_EQ(pesetas[0].Importe, 0);
    EXPECT_DOUBLE_EQ(pesetas[1].Importe, 1000);
}

// No ids ask for nothing; ids are bound as one value, however many.
TEST_F(ReciboStoreTest, AnyNumberOfIdsIsBoundAsOneValue)
{
    const ReciboStore recibos(con);
    EXPECT_TRUE(recibos.DeCaja({}, false).isEmpty());
    QList<qint32> muchos;
    for (qint32 id = 1; id <= 40000; ++id)
        muchos << id;
    EXPECT_EQ(Numeros(recibos.DeCaja(muchos, false)), (QStringList{"2", "1"}));
}

// Each year numbers its receipts and its certificates on its own, after the
// highest well-formed number of that year (12 digits) and the highest
// handed out before; a donor gets one certificate for all its uncertified
// receipts of the year at one institution, and one more per other
// institution: each entity certifies what it received. Íñigo already holds
// 2024/000003 at Santa María (receipt 102), handed out: his later receipts
// join it, and the generation names it as issued again.
TEST_F(ReciboStoreTest, NumbersFollowTheYearsHighestAndADonorGetsOneCertificatePerInstitution)
{
    exec({"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
          "VALUES (22, 6, 2, 'Órgano')",
          "UPDATE Recibo SET NumeroRecibo = '202400000009' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumeroRecibo = '2024000099' WHERE IDRecibo = 101",
          "UPDATE Recibo SET NumeroRecibo = '202300000050', NumCertificado = '202400000003' WHERE IDRecibo = 102",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, NumCertificado) "
          "VALUES (103, 21, '2024000000AB', '20240201', '0')",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, NumCertificado) "
          "VALUES (104, 22, '202400000010', '20240301', '')"});
    ReciboStore recibos(con);
    EXPECT_EQ(recibos.SiguienteNumero(ReciboStore::Numeracion::Recibo, 2024), QStringLiteral("202400000011"));
    EXPECT_EQ(recibos.SiguienteNumero(ReciboStore::Numeracion::Recibo, 2025), QStringLiteral("202500000001"));
    EXPECT_EQ(recibos.SiguienteNumero(ReciboStore::Numeracion::Certificado, 2024), QStringLiteral("202400000004"));

    CertificadosReemitidos(con).AnotarEntregados(
        {{CertificadosReemitidos::Clave(QStringLiteral("202400000003"), 6, 1), 0, QStringLiteral("20240110"), 2024,
          500, 3.01, {}}});
    const CertificadosGenerados generados = recibos.GenerarCertificados(2024);
    EXPECT_EQ(generados.nuevos, 2);
    EXPECT_EQ(generados.ampliados, 0);
    ASSERT_EQ(generados.reemitidos.size(), 1);
    const CertificadoReemitido& reemitido = generados.reemitidos.front();
    EXPECT_EQ(reemitido.NumCertificado, QStringLiteral("202400000003"));
    EXPECT_EQ(reemitido.Donante, QStringLiteral("Íñigo Alonso"));
    EXPECT_EQ(reemitido.Institucion, QStringLiteral("Santa María"));
    EXPECT_EQ(reemitido.Recibos, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("100|202400000005"), QStringLiteral("101|202400000003"),
                           QStringLiteral("102|202400000003"), QStringLiteral("103|202400000003"),
                           QStringLiteral("104|202400000006")}));
    const CertificadosGenerados otraVez = recibos.GenerarCertificados(2024);
    EXPECT_EQ(otraVez.nuevos, 0);
    EXPECT_TRUE(otraVez.reemitidos.isEmpty());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Recibo")});
}

// What a database ever gave of each series: the highest number its receipts
// hold, or the highest handed out to receipts now gone; a series made to
// remember a higher number gives only above it.
TEST_F(ReciboStoreTest, TheHighestNumberGivenOutlivesItsReceipts)
{
    exec({"UPDATE Recibo SET NumeroRecibo = '202400000009', NumCertificado = '202400000002' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumeroRecibo = 'R-17', NumCertificado = '0' WHERE IDRecibo = 101"});
    ReciboStore recibos(con);
    using N = ReciboStore::Numeracion;
    for (int i = 0; i < 3; ++i)
        recibos.SiguienteNumero(N::Recibo, 2027);
    EXPECT_EQ(recibos.UltimosNumeros(), (std::map<ReciboStore::Serie, qint64>{
                                            {{N::Recibo, 2024}, 9}, {{N::Recibo, 2027}, 3}, {{N::Certificado, 2024}, 2}}));
    EXPECT_TRUE(recibos.NumeroEnUso(N::Recibo, QStringLiteral("R-17")));
    EXPECT_FALSE(recibos.NumeroEnUso(N::Certificado, QStringLiteral("R-17")));

    recibos.ReservarHasta({N::Recibo, 2027}, 120);
    recibos.ReservarHasta({N::Certificado, 2024}, 1);
    EXPECT_EQ(recibos.SiguienteNumero(N::Recibo, 2027), QStringLiteral("202700000121"));
    EXPECT_EQ(recibos.SiguienteNumero(N::Certificado, 2024), QStringLiteral("202400000003"));
    EXPECT_EQ(recibos.SiguienteNumero(N::Certificado, 2024, 40), QStringLiteral("202400000041"));
}

// The highest number of a series is read only from numbers as the program
// gives them, twelve ASCII digits, however else a number was typed or
// brought in: with blanks, other digits, short or with letters.
TEST_F(ReciboStoreTest, TheHighestNumberComesOnlyFromTwelveDigitNumbers)
{
    const char* const recibos[] = {"202400000009", "202400000008", " 20240000031", "20240000032 ", "2024 0000033",
                                   "２０２４００００００３４", "2024000000٣٥", "20240000036", "2024-0000037",
                                   "202400000O38", "R-17", "", "0", "202500000003", "199900000007", "2024000000²9"};
    qint64 id = 200;
    for (const char* numero : recibos)
        con.Exec(QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha) "
                                "VALUES (?, 20, ?, ?, '20240101')"),
                 {id++, QString::fromUtf8(numero),
                  QString::fromUtf8(numero).replace(QLatin1String("2024"), QLatin1String("2023"))});
    exec({"INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado) VALUES (300, 20, NULL, NULL)"});
    using N = ReciboStore::Numeracion;
    EXPECT_EQ(ReciboStore(con).UltimosNumerosDeRecibos(),
              (std::map<ReciboStore::Serie, qint64>{{{N::Recibo, 1999}, 7},
                                                    {{N::Recibo, 2024}, 9},
                                                    {{N::Recibo, 2025}, 3},
                                                    {{N::Certificado, 1999}, 7},
                                                    {{N::Certificado, 2023}, 9},
                                                    {{N::Certificado, 2025}, 3}}));
}

// A receipt has a certificate when its number holds more than blanks
// around "0": Null, "", blanks and "0" between blanks have none, and are
// summed by donor, institution and year; any other number is a certificate
// of its own, one donor and institution's by number, a donation without
// institution counting as institution 0.
TEST_F(ReciboStoreTest, AReceiptHasACertificateWhenItsNumberIsMoreThanBlanksAndZero)
{
    exec({"INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 5, NULL)"});
    const QList<std::pair<const char*, const char*>> recibos = {
        {nullptr, "20210101"}, {"", "20210201"}, {"   ", "20220101"}, {"0", "20220201"}, {" 0 ", "20230101"},
        {"00", "20230201"},    {"0 0", "20230301"}, {"ó", "20230401"},  {" ó", "20230501"}};
    qint64 id = 200;
    for (const auto& [numero, fecha] : recibos)
        con.Exec(QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado, Fecha, Importe, ImporteEur) "
                                "VALUES (?, 20, ?, ?, 100, 0.5)"),
                 {id++, numero ? db::Value(QString::fromUtf8(numero)) : db::Value(), QString::fromUtf8(fecha)});
    exec({"INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (300, 22, '202400000001', '20240301', NULL, 2)"});
    const auto linea = [](const CertificadoDado& c) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(c.numero)
            .arg(c.donante)
            .arg(c.institucion)
            .arg(c.ejercicio)
            .arg(c.importe)
            .arg(c.importeEur);
    };
    QStringList dados;
    QStringList deLaInstitucion;
    for (const CertificadoDado& c : EmisionesStore(con).DeRecibos()) {
        dados << linea(c);
        if (c.institucion == 1)
            deLaInstitucion << linea(c);
    }
    // " ó" and "ó" are two numbers, one certificate each, named alike.
    EXPECT_EQ(deLaInstitucion, (QStringList{"ó|5|1|2023|100|0.5", "0 0|5|1|2023|100|0.5", "00|5|1|2023|100|0.5",
                                            "ó|5|1|2023|100|0.5"}));
    EXPECT_EQ(dados.size(), 5);
    EXPECT_TRUE(dados.contains(QStringLiteral("202400000001|5|0|2024|0|2")));
    // Only the donors asked for: a restore asks for those handed a
    // certificate.
    const auto sinNumero = [&](const QList<qint64>& donantes) {
        QStringList lineas;
        for (const CertificadoDado& c : EmisionesStore(con).SinNumero(donantes))
            lineas << linea(c);
        lineas.sort();
        return lineas;
    };
    EXPECT_EQ(sinNumero({5, 6, 99}), (QStringList{"|5|1|2021|200|1", "|5|1|2022|200|1", "|5|1|2023|100|0.5",
                                                 "|5|1|2024|1000|6.01", "|6|1|2024|500|33.01"}));
    EXPECT_EQ(sinNumero({6}), QStringList{"|6|1|2024|500|33.01"});
    EXPECT_EQ(sinNumero({}), QStringList());
}

// Whether a receipt has a certificate number is one question, asked in
// code and of statements: both answer alike for any text, and "blanks" are
// the white space QString::trimmed took off before the question was one.
TEST_F(ReciboStoreTest, CodeAndStatementsTellACertificateNumberAlike)
{
    const auto sin = [this](const db::Value& numero) {
        db::Recordset rs = con.Query(QStringLiteral("SELECT IIf(%1, 1, 0), IIf(%2, 1, 0) FROM (SELECT ? AS n)")
                                         .arg(ReciboStore::SinNumeroCertificadoSql(QStringLiteral("n")),
                                              ReciboStore::ConNumeroCertificadoSql(QStringLiteral("n"))),
                                     {numero});
        EXPECT_NE(rs.value(0).toInt64(), rs.value(1).toInt64()) << numero.toString().toStdString();
        return rs.value(0).toInt64() == 1;
    };
    const QList<std::pair<const char16_t*, bool>> casos = {
        {u"", true},     {u" ", true},    {u"0", true},     {u" 0 ", true},   {u"\t0\r\n", true},
        {u"\u00A00", true}, {u"00", false}, {u"0 0", false}, {u" 5", false}, {u"ó", false},
        {u"202400000001", false}, {u"0\u200B", false}, {u"5 ", false}, {u"0\u3000", true}, {u"\u30000", true},
        {u"1\u3000", false}};
    for (const auto& [texto, esperado] : casos) {
        const QString numero = QString::fromUtf16(texto);
        EXPECT_EQ(ReciboStore::SinNumeroCertificado(numero), esperado) << numero.toStdString();
        EXPECT_EQ(sin(numero), esperado) << numero.toStdString();
    }
    EXPECT_TRUE(sin(db::Value()));

    // Every character of the basic plane around a "0".
    QStringList enCodigo;
    QStringList blancos;
    for (char16_t c = 1; c < 0xD800; ++c) {
        if (ReciboStore::SinNumeroCertificado(QString(QChar(c)) + u'0' + QChar(c)))
            enCodigo << QString::number(c);
        if (QChar(c).isSpace())
            blancos << QString::number(c);
    }
    EXPECT_EQ(enCodigo, blancos);
    EXPECT_EQ(column(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 55295) "
                                    "SELECT i FROM c WHERE %1 ORDER BY i")
                         .arg(ReciboStore::SinNumeroCertificadoSql(QStringLiteral("char(i) || '0' || char(i)")))),
              blancos);
    // Each character alone and before a "5" too, asked both ways: what
    // begins with a digit is answered before any trim, as the code answers.
    QStringList solos;
    for (char16_t c = 1; c < 0xD800; ++c) {
        if (ReciboStore::SinNumeroCertificado(QString(QChar(c))))
            solos << QStringLiteral("1:%1").arg(c);
    }
    for (char16_t c = 1; c < 0xD800; ++c) {
        if (ReciboStore::SinNumeroCertificado(QString(QChar(c)) + u'5'))
            solos << QStringLiteral("2:%1").arg(c);
    }
    ASSERT_EQ(solos.size(), blancos.size() + 1); // and "0"
    const QString todos = QStringLiteral(
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 55295), t(k, i, n) AS (SELECT 1, i, "
        "char(i) FROM c UNION ALL SELECT 2, i, char(i) || '5' FROM c) SELECT k & ':' & i FROM t WHERE %1 ORDER BY k, i");
    EXPECT_EQ(column(todos.arg(ReciboStore::SinNumeroCertificadoSql(QStringLiteral("n")))), solos);
    EXPECT_EQ(column(todos.arg(QStringLiteral("NOT ") + ReciboStore::ConNumeroCertificadoSql(QStringLiteral("n")))), solos);
}

// The day a certificate was last printed reads the same from its last
// paper as from the records of its prints: one printed on two days (the
// later day recorded first), one printed and changed after, one never
// printed.
TEST_F(ReciboStoreTest, TheDayOfTheLastPrintIsThePapersAsTheRecordsSayIt)
{
    exec({"UPDATE Recibo SET NumCertificado = '202400000001' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumCertificado = '202400000002' WHERE IDRecibo = 101",
          "UPDATE Recibo SET NumCertificado = '202400000003' WHERE IDRecibo = 102"});
    CertificadosReemitidos(con).Anotar(QStringLiteral("202400000002"), 6, 1, CertificadosReemitidos::Motivo::Donante);
    exec({"INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, Motivo) "
          "VALUES ('202400000001', 5, 1, '20240310', 'impreso')",
          "INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, Motivo) "
          "VALUES ('202400000001', 5, 1, '20240301', 'impreso')",
          "INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, Motivo) "
          "VALUES ('202400000002', 6, 1, '20240305', 'impreso')"});
    const EmisionesStore emisiones(con);
    const QHash<QString, CertificadosReemitidos::Papel> papeles = CertificadosReemitidos(con).Papeles();
    const auto dias = [](const QList<CertificadoDado>& dados) {
        QStringList lineas;
        for (const CertificadoDado& c : dados)
            lineas << c.numero + u'|' + c.fecha;
        lineas.sort();
        return lineas;
    };
    const QStringList esperados = {QStringLiteral("202400000001|20240310"), QStringLiteral("202400000002|20240305"),
                                   QStringLiteral("202400000003|")};
    EXPECT_EQ(dias(emisiones.DeRecibos()), esperados);
    EXPECT_EQ(dias(emisiones.DeRecibos(&papeles)), esperados);
}

// Records another file holds go in as often as that file holds more rows
// like them than this one, in its order: the rows held at the same place
// alike, a changed row at the place of another, a third row alike, a row
// held at another place, a new one, and a row alike in text but read as
// another kind of value.
TEST_F(ReciboStoreTest, RecordsOfAnotherFileGoInAsOftenAsItHoldsMore)
{
    exec({"CREATE TABLE __duz_certificado_prueba (NumCertificado TEXT(12), Ejercicio LONG, Total DOUBLE)",
          "INSERT INTO __duz_certificado_prueba VALUES ('202400000001', 2024, 50.5)",
          "INSERT INTO __duz_certificado_prueba VALUES ('202400000002', 2024, 30)",
          "INSERT INTO __duz_certificado_prueba VALUES ('202400000001', 2024, 50.5)"});
    const auto fila = [](const char* numero, const db::Value& ejercicio, double total) {
        return QList<db::Value>{QString::fromLatin1(numero), ejercicio, total};
    };
    EmisionesStore::Apuntes otro{QStringLiteral("__duz_certificado_prueba"), QString(),
                                 {QStringLiteral("NumCertificado"), QStringLiteral("Ejercicio"), QStringLiteral("Total")},
                                 {fila("202400000001", 2024, 50.5), fila("202400000002", 2024, 31),
                                  fila("202400000001", 2024, 50.5), fila("202400000001", 2024, 50.5),
                                  fila("202400000002", 2024, 30), fila("202400000003", 2024, 10),
                                  fila("202400000001", QStringLiteral("2024"), 50.5)},
                                 {1, 2, 3, 4, 5, 6, 7}};
    EmisionesStore(con).AnadirApuntes({otro});
    EXPECT_EQ(column(QStringLiteral("SELECT rowid & '|' & NumCertificado & '|' & Ejercicio & '|' & Total FROM "
                                    "__duz_certificado_prueba ORDER BY rowid")),
              (QStringList{"1|202400000001|2024|50,5", "2|202400000002|2024|30", "3|202400000001|2024|50,5",
                           "4|202400000002|2024|31", "5|202400000001|2024|50,5", "6|202400000003|2024|10",
                           "7|202400000001|2024|50,5"}));
}

// Receipts whose number is blanks around "0" were counted as without a
// certificate when the year's numbers were given, and printed as a
// certificate of their own: they now get a number like any other without.
TEST_F(ReciboStoreTest, ReceiptsWithBlanksForANumberGetOneWhenTheYearIsNumbered)
{
    exec({"UPDATE Recibo SET NumCertificado = '0 ' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumCertificado = '   ' WHERE IDRecibo = 101",
          "UPDATE Recibo SET NumCertificado = NULL WHERE IDRecibo = 102",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, Importe, ImporteEur, NumCertificado) "
          "VALUES (103, 21, '20240201', 0, 1, '0')"});
    ReciboStore recibos(con);
    EXPECT_EQ(recibos.SinCertificado({}), 4);
    const CertificadosGenerados generados = recibos.GenerarCertificados(2024);
    EXPECT_EQ(generados.nuevos, 2);
    EXPECT_EQ(recibos.SinCertificado({}), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("100|202400000001"), QStringLiteral("101|202400000002"),
                           QStringLiteral("102|202400000002"), QStringLiteral("103|202400000002")}));
}

// Numbers an earlier build left held twice (a receipt number copied as it
// was, a certificate number two donors share), with a series that never
// counted them: what is handed out next is above them all. The new
// receipts went to another institution, so each is a certificate of its own.
TEST_F(ReciboStoreTest, NumbersHeldTwiceAreNeverHandedOutAgain)
{
    exec({"UPDATE Recibo SET NumeroRecibo = '202500000007', NumCertificado = '202500000003', Fecha = '20250105' "
          "WHERE IDRecibo IN (100, 101)",
          "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 5, 2)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (23, 6, 2)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, NumCertificado) "
          "VALUES (103, 22, '202500000002', '20250301', '0')",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, NumCertificado) "
          "VALUES (104, 23, '202500000003', '20250302', '')"});
    ReciboStore recibos(con);
    using N = ReciboStore::Numeracion;
    recibos.ReservarHasta({N::Recibo, 2025}, 2);
    recibos.ReservarHasta({N::Certificado, 2025}, 1);

    EXPECT_EQ(recibos.GenerarCertificados(2025).nuevos, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo WHERE IDRecibo > 102 "
                                    "ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("103|202500000004"), QStringLiteral("104|202500000005")}));
    EXPECT_EQ(recibos.SiguienteNumero(N::Recibo, 2025), QStringLiteral("202500000008"));
}

// Certificates issued again are named one a line, ten at most, beside the
// new ones counted; with none, the message is the count alone. Those only
// numbered that took receipts are counted as such: nothing to hand out
// again.
// What every certificate states now, read with only a paper's columns, is
// what the print's read of the same certificates makes of them: an entity
// donor (named by its name alone), a passport for a N.I.F., an institution
// with its type, a number older than the rule that covers two institutions,
// a receipt without a number, Null amounts; a donation whose donor is gone
// is in neither.
TEST_F(ReciboStoreTest, PapersNowAreThoseOfTheCertificatesPrint)
{
    exec({"INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, CIF) "
          "VALUES (2, 'Cofradía', 'Cofradía', 'del Santo Cristo', ' G26000002 ')",
          "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, DNI, codTipoPersonaModelo182) "
          "VALUES (7, 'Bodegas del Najerilla, S.A.', 'Ruiz', 'Gil', 'A26000003', 2)",
          "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI) VALUES (8, '  Ana ', 'Pérez', 'XK1234567')",
          // An entity's name over the three columns; one without a name
          // keeps what its surname columns say.
          "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, codTipoPersonaModelo182) "
          "VALUES (10, 'Asociación de Amigos del Patrimonio de', ' la Ribera del Duero y sus Pueblos', "
          "'Hermanados ', 3)",
          "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, codTipoPersonaModelo182) "
          "VALUES (11, '  ', 'Comunidad', ' de Vecinos', 2)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (26, 10, 1)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (27, 11, 1)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (107, 26, '10', '202400000010', '20240402', 100, 0.6)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (108, 27, '11', '202400000011', '20240403', 100, 0.6)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 7, 2)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (23, 8, 1)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (24, 8, 2)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (25, 99, 1)",
          "UPDATE Recibo SET NumCertificado = '202400000001' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumCertificado = '202400000002' WHERE IDRecibo IN (101, 102)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (103, 22, '0', '202500000001', '20250310', NULL, NULL)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (104, 23, '7', '1999000007', '20011105', 166, 1)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (105, 24, '8', '1999000007', '20011106', 332, 2)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (106, 25, '9', '202400000009', '20240401', 100, 0.6)",
          // A donor whose certificates cover a donation without institution
          // and one of institution 0 (one certificate each year), and a
          // number stored with a blank after it beside the same number.
          "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (12, 'Rosa', 'Sáenz')",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (28, 12, NULL)",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (29, 12, 0)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (109, 28, '12', '202400000012', '20240501', 100, 0.6)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (110, 29, '13', '202400000012', '20240301', 200, 1.2)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (111, 28, '14', '202500000002', '20250101', 100, 0.6)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (112, 29, '15', '202300000004', '20230101', 100, 0.6)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (113, 23, '16', '1999000007 ', '20011104', 50, 0.3)",
          // A gift to an institution since removed: the paper names none.
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (30, 12, 3)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
          "VALUES (114, 30, '17', '202400000013', '20240601', 100, 0.6)"});
    const ReciboStore recibos(con);
    QHash<QString, CertificadosReemitidos::Papel> impresos;
    recibos.ParaCertificados(false, {}, [&impresos](const QList<ReciboCertificadoInforme>& certificado) {
        impresos.insert(ReciboStore::PapelesAhora(certificado));
    });
    // Asked for every certificate the print makes, and one the receipts do
    // not hold.
    QList<CertificadoDado> todos;
    for (const CertificadosReemitidos::Papel& p : std::as_const(impresos))
        todos << EmisionesStore::Dado(p);
    const auto dado = [](const char* numero, qint64 donante, qint64 institucion) {
        CertificadoDado c;
        c.numero = QString::fromLatin1(numero);
        c.donante = donante;
        c.institucion = institucion;
        return c;
    };
    todos << dado("202400000099", 5, 1);
    const auto mismos = [&impresos](const QHash<QString, CertificadosReemitidos::Papel>& ahora) {
        for (auto p = ahora.cbegin(); p != ahora.cend(); ++p) {
            SCOPED_TRACE(p.key().toStdString());
            ASSERT_TRUE(impresos.contains(p.key()));
            const CertificadosReemitidos::Papel& a = p.value();
            const CertificadosReemitidos::Papel& b = impresos[p.key()];
            EXPECT_EQ(std::tie(a.numero, a.donante, a.institucion, a.ejercicio, a.total, a.totalEur, a.conTotal,
                               a.conContenido, a.nombre, a.nif, a.entidad, a.cif, a.recibos),
                      std::tie(b.numero, b.donante, b.institucion, b.ejercicio, b.total, b.totalEur, b.conTotal,
                               b.conContenido, b.nombre, b.nif, b.entidad, b.cif, b.recibos));
        }
    };
    const QHash<QString, CertificadosReemitidos::Papel> ahora = recibos.PapelesAhora(todos);
    ASSERT_EQ(ahora.size(), 11);
    ASSERT_EQ(QSet<QString>(ahora.keyBegin(), ahora.keyEnd()), QSet<QString>(impresos.keyBegin(), impresos.keyEnd()));
    mismos(ahora);
    // Asked for some, the others of their donors left out: Ana's number at
    // the sanctuary (stored with a blank after it too) without the same
    // number at the brotherhood, and the other way round; Rosa's of 2024
    // (her donations without institution and of institution 0) without her
    // others; a number she does not hold; a donor who is gone.
    const auto clave = [](const char* numero, qint64 donante, qint64 institucion) {
        return CertificadosReemitidos::Clave(QString::fromLatin1(numero), donante, institucion);
    };
    const QList<QList<CertificadoDado>> algunos = {
        {dado("1999000007", 8, 1)},
        {dado("1999000007", 8, 2), dado("202500000001", 7, 2)},
        {dado("202400000012", 12, 0)},
        {dado("202400000099", 12, 0)},
        {dado("202400000009", 99, 1)},
    };
    const QList<QSet<QString>> esperados = {
        {clave("1999000007", 8, 1)},
        {clave("1999000007", 8, 2), clave("202500000001", 7, 2)},
        {clave("202400000012", 12, 0)},
        {},
        {},
    };
    for (qsizetype i = 0; i < algunos.size(); ++i) {
        SCOPED_TRACE(i);
        const QHash<QString, CertificadosReemitidos::Papel> estos = recibos.PapelesAhora(algunos[i]);
        EXPECT_EQ(QSet<QString>(estos.keyBegin(), estos.keyEnd()), esperados[i]);
        mismos(estos);
    }
    const CertificadosReemitidos::Papel& bodegas = ahora[CertificadosReemitidos::Clave(QStringLiteral("202500000001"), 7, 2)];
    EXPECT_EQ(bodegas.nombre, QStringLiteral("Bodegas del Najerilla, S.A."));
    EXPECT_EQ(bodegas.cif, QStringLiteral("G26000002"));
    EXPECT_EQ(ahora[CertificadosReemitidos::Clave(QStringLiteral("202400000010"), 10, 1)].nombre,
              QStringLiteral("Asociación de Amigos del Patrimonio de la Ribera del Duero y sus Pueblos Hermanados"));
    EXPECT_EQ(ahora[CertificadosReemitidos::Clave(QStringLiteral("202400000011"), 11, 1)].nombre,
              QStringLiteral("Comunidad de Vecinos"));
    EXPECT_EQ(bodegas.recibos, QStringList{QStringLiteral("f20250310")});
    EXPECT_EQ(ahora[CertificadosReemitidos::Clave(QStringLiteral("202400000002"), 6, 1)].recibos,
              (QStringList{QStringLiteral("n2"), QStringLiteral("n3")}));
    EXPECT_EQ(ahora[CertificadosReemitidos::Clave(QStringLiteral("202400000012"), 12, 0)].recibos,
              (QStringList{QStringLiteral("n12"), QStringLiteral("n13")}));
}

// The print reads a donor's and an institution's columns once per
// certificate, not with every receipt: every receipt still carries its
// own, where the read's lots of rows part a certificate, where the next
// certificate is another donor's or another institution's, where a donor
// has no town and where a donation's institution is Null or gone.
TEST_F(ReciboStoreTest, EveryReceiptOfACertificateCarriesItsDonorAndInstitution)
{
    exec({"INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, CIF, Domicilio, "
          "ResponsableNombre, ResponsablePrimerApellido, ResponsableCargo) VALUES (2, 'Ermita', 'Ermita', "
          "'de San Millán', 'R2600002B', 'Plaza 1', 'Pedro', 'Gil', 'Capellán')"});
    constexpr int kDonantes = 40, kRecibos = 15; // 600 receipts: lots end inside certificates
    {
        db::Transaction t(con);
        for (int d = 0; d < kDonantes; ++d) {
            const int id = 1000 + d;
            con.Exec(QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI, Direccion, "
                                    "CodMunicipio) VALUES (?, ?, 'Ruiz', ?, ?, ?)"),
                     {id, QStringLiteral("Donante %1").arg(d), QStringLiteral("%1T").arg(id),
                      QStringLiteral("Calle %1").arg(d), d % 3 == 0 ? db::Value() : db::Value(10)});
            // Institution 1, 2, none or one that is gone.
            const QList<db::Value> instituciones{1, 2, db::Value(), 9};
            con.Exec(QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                    "Descripcion) VALUES (?, ?, ?, 'Cuota')"),
                     {id, id, instituciones[d % 4]});
            for (int r = 0; r < kRecibos; ++r)
                con.Exec(QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, "
                                        "Fecha, Importe, ImporteEur) VALUES (?, ?, ?, ?, ?, 100, 0.6)"),
                         {id * 100 + r, id, QString::number(id * 100 + r),
                          QStringLiteral("2024%1").arg(d + 1, 8, 10, QLatin1Char('0')),
                          QStringLiteral("202401%1").arg(r + 1, 2, 10, QLatin1Char('0'))});
        }
        t.Commit();
    }
    int certificados = 0;
    ReciboStore(con).ParaCertificados(false, {}, [&](const QList<ReciboCertificadoInforme>& recibos) {
        const qint64 id = recibos.first().Recibo.CodPersonaDonativo;
        if (id < 1000)
            return;
        ++certificados;
        const int d = int(id - 1000);
        SCOPED_TRACE(d);
        ASSERT_EQ(recibos.size(), kRecibos);
        for (const ReciboCertificadoInforme& r : recibos) {
            const PersonaInforme& p = r.Recibo.Donante;
            EXPECT_EQ(r.Recibo.CodPersonaDonativo, id);
            EXPECT_EQ(std::tie(p.Nombre, p.PrimerApellido, p.NIF, p.Domicilio),
                      std::make_tuple(QStringLiteral("Donante %1").arg(d), QStringLiteral("Ruiz"),
                                      QStringLiteral("%1T").arg(id), QStringLiteral("Calle %1").arg(d)));
            EXPECT_EQ(p.Poblacion, d % 3 == 0 ? QString() : QStringLiteral("Ezcaray"));
            EXPECT_EQ(p.Provincia, d % 3 == 0 ? QString() : QStringLiteral("La Rioja"));
            const std::array<QStringList, 4> instituciones{
                QStringList{"Santa María la Mayor", "R2600001A", "Ezcaray", "La Rioja", "", "  ", "Santa María"},
                QStringList{"de San Millán", "R2600002B", "", "", "Plaza 1", "Pedro Gil Capellán", "Ermita"},
                QStringList{"", "", "", "", "", "  ", ""}, QStringList{"", "", "", "", "", "  ", ""}};
            EXPECT_EQ((QStringList{r.InstitucionNombre, r.InstitucionCIF, r.InstitucionPoblacion,
                                   r.InstitucionProvincia, r.InstitucionDomicilio,
                                   r.ResponsableNombre + u' ' + r.ResponsablePrimerApellido + u' ' + r.ResponsableCargo,
                                   r.Institucion}),
                      instituciones[std::size_t(d % 4)]);
        }
    });
    EXPECT_EQ(certificados, kDonantes);
}

TEST(TextoGenerados, NamesEachCertificateIssuedAgainBesideTheNewOnes)
{
    CertificadosGenerados generados{2, {}};
    EXPECT_EQ(ReciboStore::TextoGenerados(generados, 2024),
              QStringLiteral("¡Se han generado 2 certificados de donativos del año 2024!"));
    EXPECT_EQ(ReciboStore::TextoGenerados({0, {}, 1}, 2024),
              QStringLiteral("¡No se ha generado ningún certificado de donativos nuevo del año 2024!\r\n\r\nLos "
                             "recibos nuevos de 1 donante se han añadido al certificado del año 2024 que ya tenía "
                             "numerado y que aún no se ha impreso: saldrá con ellos al imprimirlo."));
    EXPECT_EQ(ReciboStore::TextoGenerados({2, {}, 3}, 2024),
              QStringLiteral("¡Se han generado 2 certificados de donativos del año 2024!\r\n\r\nLos recibos nuevos "
                             "de 3 donantes se han añadido a los certificados del año 2024 que ya tenían numerados y "
                             "que aún no se han impreso: saldrán con ellos al imprimirlos."));
    for (int i = 1; i <= 12; ++i)
        generados.reemitidos.append({ReciboStore::NumeroGenerado(2024, i), QStringLiteral("Donante %1").arg(i),
                                     i == 3 ? QString() : QStringLiteral("Catedral"), i == 1 ? 3 : 1});
    const QStringList partes = ReciboStore::TextoGenerados(generados, 2024).split(QStringLiteral("\r\n"));
    EXPECT_EQ(partes.mid(0, 6),
              (QStringList{QStringLiteral("¡Se han generado 2 certificados de donativos del año 2024!"), QString(),
                           QStringLiteral("Estos 12 donantes ya tenían entregado su certificado del año 2024 de esa "
                                          "institución, y sus recibos nuevos se han añadido a él:"),
                           QString(), QStringLiteral("Donante 1 · Catedral · certificado 2024/000001 (3 recibos más)"),
                           QStringLiteral("Donante 2 · Catedral · certificado 2024/000002 (1 recibo más)")}));
    EXPECT_EQ(partes[6], QStringLiteral("Donante 3 · sin institución · certificado 2024/000003 (1 recibo más)"));
    EXPECT_EQ(partes[14], QStringLiteral("y 2 más"));
    EXPECT_TRUE(partes.last().startsWith(QStringLiteral("Cada certificado se vuelve a emitir")));
}

// A generated number prints as year and number, the way a person reads it;
// a number typed by hand, or of another length, prints as stored.
TEST(NumeroImpreso, AGeneratedNumberReadsAsYearAndNumber)
{
    const std::pair<const char*, const char*> casos[] = {
        {"202500000124", "2025/000124"}, {"202500000001", "2025/000001"}, {"202512345678", "2025/12345678"},
        {"R-900", "R-900"},              {"2025124", "2025124"},          {"", ""},
        {" 202500000124 ", "2025/000124"}, {"202501000124", "2025/01000124"}, {"2025000001x4", "2025000001x4"},
    };
    for (const auto& [guardado, impreso] : casos)
        EXPECT_EQ(ReciboStore::NumeroImpreso(QString::fromUtf8(guardado)), QString::fromUtf8(impreso)) << guardado;
    // A receipt without a certificate shows none, never a "0".
    for (const char* ninguno : {"0", "", " 0 "})
        EXPECT_EQ(ReciboStore::CertificadoImpreso(QString::fromUtf8(ninguno)), QString()) << ninguno;
    EXPECT_EQ(ReciboStore::CertificadoImpreso(QStringLiteral("202500000124")), QStringLiteral("2025/000124"));
}

// A donor's receipts go with their donations; the remittance they were in
// keeps the sums of the rest, or goes when none is left.
TEST_F(ReciboStoreTest, ADonorsReceiptsGoAndTheirRemittancesFollow)
{
    exec({"INSERT INTO Remesa (IDRemesa, Fecha, ImporteTotal, ImporteTotalEur) VALUES (7, '20240107', 500, 3.01)",
          "UPDATE Recibo SET CodRemesa = 7 WHERE IDRecibo = 102"});
    ReciboStore(con).EliminarDeDonante(6);
    EXPECT_EQ(column(QStringLiteral("SELECT IDRecibo FROM Recibo")), QStringList{QStringLiteral("100")});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Remesa")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Recibo,Remesa")});
}

// Each way of deleting receipts finds the certificates that cover them,
// and only those of its own receipts: receipt 102 (donor 6, donation 21)
// certified 7, receipt 100 (donor 5) certified 3, receipt 101 left without
// one ("0").
TEST_F(ReciboStoreTest, EachDeletionFindsTheCertificatesOfItsOwnReceipts)
{
    exec({"INSERT INTO Remesa (IDRemesa, Fecha) VALUES (7, '20240107')",
          "UPDATE Recibo SET CodRemesa = 7, NumCertificado = '202400000007' WHERE IDRecibo = 102",
          "UPDATE Recibo SET NumCertificado = '202400000003' WHERE IDRecibo = 100",
          "UPDATE Recibo SET NumCertificado = '0' WHERE IDRecibo = 101",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 6, 2)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado) VALUES (104, 22, '202400000009')",
          // Numbered and never printed: nobody holds it.
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado) VALUES (105, 20, '202400000011')"});
    for (const auto& [numero, donante, institucion] :
         {std::tuple{"202400000007", 6, 1}, {"202400000003", 5, 1}, {"202400000009", 6, 2}})
        testsupport::EntregarCertificado(con, QString::fromLatin1(numero), donante, institucion);
    const ReciboStore recibos(con);
    const QStringList siete{QStringLiteral("202400000007")};
    const std::pair<QStringList, QStringList> casos[] = {
        {recibos.CertificadosDeRemesa(7), siete},
        {recibos.CertificadosDeRecibo(101), {}},
        {recibos.CertificadosDeRecibo(105), {}},
        {recibos.CertificadosDeDonativo(21), siete},
        {recibos.CertificadosDeDonativo(20), {QStringLiteral("202400000003")}},
        {recibos.CertificadosDeDonante(6), {QStringLiteral("202400000007"), QStringLiteral("202400000009")}},
        {recibos.CertificadosDeInstitucion(1), {QStringLiteral("202400000003"), QStringLiteral("202400000007")}},
        {recibos.CertificadosDeInstitucion(2), {QStringLiteral("202400000009")}},
    };
    for (const auto& [hallados, esperados] : casos)
        EXPECT_EQ(hallados, esperados);
}

// A donation or donor whose receipts a certificate covers keeps them all:
// the deletion throws, naming the certificates, and its write changes and
// announces nothing, even inside a caller's write.
TEST_F(ReciboStoreTest, ReceiptsACertificateCoversAreNotDeleted)
{
    exec({"UPDATE Recibo SET NumCertificado = '202400000007' WHERE IDRecibo = 102"});
    testsupport::EntregarCertificado(con, QStringLiteral("202400000007"), 6, 1);
    avisos.clear();
    ReciboStore recibos(con);
    const auto certificados = [](const std::function<void()>& eliminar) {
        try {
            eliminar();
        } catch (const RecibosConCertificado& e) {
            return e.Certificados();
        }
        return QStringList{QStringLiteral("nada rechazado")};
    };
    EXPECT_EQ(certificados([&] { recibos.EliminarDeDonante(6); }), QStringList{QStringLiteral("202400000007")});
    EXPECT_EQ(certificados([&] {
                  db::Transaction llamador(con);
                  recibos.EliminarDeDonativo(21);
                  llamador.Commit();
              }),
              QStringList{QStringLiteral("202400000007")});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Recibo")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(avisos.isEmpty());

    recibos.EliminarDeDonativo(20);
    EXPECT_EQ(column(QStringLiteral("SELECT IDRecibo FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
}

// The refusal names the record and up to ten certificates as printed, in
// the singular for one; past ten, how many more.
TEST(TextoCertificados, NamesTheRecordAndUpToTenCertificates)
{
    QStringList doce;
    for (int i = 1; i <= 12; ++i)
        doce << QStringLiteral("2026%1").arg(i, 8, 10, QLatin1Char('0'));
    const std::pair<QStringList, const char*> casos[] = {
        {doce.mid(0, 1), "¡La remesa no se puede eliminar: el certificado de donativos 2026/000001, ya emitido, "
                         "incluye recibos suyos!"},
        {doce.mid(0, 2), "¡La remesa no se puede eliminar: los certificados de donativos 2026/000001 y 2026/000002, "
                         "ya emitidos, incluyen recibos suyos!"},
        {doce, "¡La remesa no se puede eliminar: los certificados de donativos 2026/000001, 2026/000002, 2026/000003, "
               "2026/000004, 2026/000005, 2026/000006, 2026/000007, 2026/000008, 2026/000009, 2026/000010 y 2 más, "
               "ya emitidos, incluyen recibos suyos!"},
        {{}, ""},
    };
    for (const auto& [certificados, texto] : casos)
        EXPECT_EQ(ReciboStore::TextoCertificados(QStringLiteral("La remesa"), certificados, QStringLiteral("recibos suyos")),
                  QString::fromUtf8(texto));
}

} // namespace
