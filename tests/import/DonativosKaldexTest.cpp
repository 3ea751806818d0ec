/*
 * Tests for the import of the older program's donation tables (bank branches, donors and donation
 * lines in DBF files) into the census and donation tables. EscribirTablas writes a shared set of
 * tables with one faulty row of each kind, and each test runs ImportarDonativosKaldex against the
 * fixture's connection before checking the result counters, the incidence texts and the rows
 * through SQL. The tests cover the change notice sent on commit, the rollback of a damaged file,
 * the path through the wizard and its mocked add-in, repeated imports, repeated N.I.F.s, companies
 * and long entity names.
 */
#include "AsistenteFixture.h"
#include "EscritorDbf.h"

#include "comun/DonativosKaldex.h"
#include "platform/db/ChangeNotifier.h"
#include "platform/db/Recordset.h"
#include "stores/NombrePersona.h"
#include "support/FilasConsulta.h"

#include <QFile>

#include <tuple>

// The donations of the older program: banks and branches, donors with
// their accounts, donations; bad bank data turn donations into cash, and a
// damaged table leaves nothing of the module.

using ::testing::_;
using ::testing::Invoke;

namespace {

using testsupport::Filas;

// Writes the three source tables into carpeta; with lineasRotas the donation-lines file loses its
// last 5 bytes, so its header no longer matches its size.
void EscribirTablas(const QString& carpeta, bool lineasRotas = false)
{
    // Branch table: the third row's bank code has a letter, so the import rejects that branch, and
    // any donor pointing at it pays by cash.
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}, {"NOMBRE", 'C', 30}});
    sucu.Registro({"2100", "0001", "Caja de Ahorros"});
    sucu.Registro({"2100", "0002", "Caja de Ahorros"});
    sucu.Registro({"21X0", "0003", "Mal"});
    sucu.Guardar(carpeta, QStringLiteral("SUCU"));
    // Donor table; TELEFONO is a field the import does not take, which yields the first incidence
    // in the main test.
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}, {"NIF", 'C', 10}, {"BANCO", 'C', 4},
                      {"SUCURSAL", 'C', 4}, {"DC", 'C', 2}, {"CUENTA", 'C', 10}, {"TELEFONO", 'C', 9}});
    // Names go through Cp850 because the DBF stores text in that code page; the expected rows read
    // them back with their accents, so the import decodes it.
    reci.Registro({"1", Cp850(QStringLiteral("Begoña Muñoz Sáez")), "12345678Z", "2100", "0002", "45",
                   "0123456789", "947000000"});
    // This donor points at the rejected branch 21X0/0003, so the donor is imported but gets no
    // account, and the donation is marked as not paid by bank.
    reci.Registro({"2", Cp850(QStringLiteral("José Peña Ruiz")), "", "21X0", "0003", "11", "0000000001", ""});
    // Reuses CODIGO 1: the first record with a code wins, and this one is reported as repeated and
    // skipped.
    reci.Registro({"1", "Repetido Uno Dos", "", "", "", "", "", ""});
    reci.Guardar(carpeta, QStringLiteral("reci"));
    // Donation lines as pesetas with two decimals. Code 7 has no donor, 1234.50 has a fraction of
    // a peseta and -5.00 is refused, so three of the five lines are imported.
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 10, 2}, {"DESCRIP", 'C', 20}});
    lineas.Registro({"1", "5000.00", Cp850(QStringLiteral("Cuota año"))});
    lineas.Registro({"2", "1000.00", ""});
    lineas.Registro({"7", "1000.00", ""});
    lineas.Registro({"1", "1234.50", Cp850(QStringLiteral("Con céntimos"))});
    lineas.Registro({"2", "-5.00", ""});
    // The raw bytes are taken instead of calling Guardar so that they can be cut before they are
    // written.
    QByteArray bytes = lineas.Dbf();
    if (lineasRotas)
        bytes.chop(5);
    // Written by hand under the name the import reads; if the file cannot be opened nothing is
    // written and the test then fails on the import.
    QFile archivo(carpeta + QStringLiteral("/re_l.dbf"));
    if (archivo.open(QIODevice::WriteOnly))
        archivo.write(bytes);
}

} // namespace

TEST_F(AsistenteTest, LosDonativosSeImportanConSusDonantes)
{
    // Main run over the full table set.
    EscribirTablas(origen.path());
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;
    QList<QStringList> avisos;
    // The listener keeps each list of table names that a notice carries, so the test can count
    // notices and see which tables they name.
    const auto oyente = con.Changes().Subscribe([&](const QStringList& tablas) { avisos << tablas; });
    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(con, opciones);

    EXPECT_TRUE(r.importado);
    // Open lists hear of every table the import wrote, once, when it commits.
    ASSERT_EQ(avisos.size(), 1);
    QStringList anunciadas = avisos.first();
    // Sorted because the order of the announced tables is not part of what is checked.
    anunciadas.sort();
    EXPECT_EQ(anunciadas, (QStringList{"Banco", "Cuenta", "Donativo", "Padron", "Padron_TipoPersona",
                                       "PersonaDonativo_TipoDonativo_Cuenta", "Sucursal", "Tipo_Donativo"}));
    // Two of the three branches are valid, two of the three donor records survive (one repeated
    // code), and three of the five lines (code 7 and -5 are dropped).
    EXPECT_EQ(r.sucursales, 2);
    EXPECT_EQ(r.donantes, 2);
    EXPECT_EQ(r.donativos, 3);
    // The incidences come in file order: sucu before reci before re_l, and record order inside
    // each file.
    EXPECT_EQ(r.incidencias,
              (QStringList{
                  "reci.dbf: el campo TELEFONO no se importa",
                  "sucu.dbf: registro 3, banco con datos incorrectos ('21X0' '0003'): sus donativos serán por caja",
                  "reci.dbf: registro 2, datos bancarios incorrectos: sus donativos serán por caja",
                  "reci.dbf: registro 3, no importado: CODIGO 1 repetido",
                  "re_l.dbf: registro 3, no importado: sin donante importado con CODIGO 7",
                  "re_l.dbf: registro 4, IMPORTE 1234,5 pesetas tiene fracción de peseta: importado como 7,42 euros",
                  "re_l.dbf: registro 5, no importado: IMPORTE '-5' no es un importe en pesetas",
              }));
    // The donor name is split into given name and two surnames, and each donor gets one role row
    // with CodTipoPersona 1. José has no N.I.F., so his DNI is empty.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, p.PrimerApellido, p.SegundoApellido, p.DNI, "
                                        "t.CodTipoPersona FROM Padron p, Padron_TipoPersona t WHERE t.CodPadron = "
                                        "p.IDPadron ORDER BY p.IDPadron")),
              (QStringList{"Begoña|Muñoz|Sáez|12345678Z|1", "José|Peña|Ruiz||1"}));
    // Only Begoña's valid bank data produce an account; José's rejected branch leaves him without
    // one.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT b.Codigo, s.Codigo, c.DC, c.NumCuenta FROM Cuenta c, Sucursal s, "
                                        "Banco b, PersonaDonativo_TipoDonativo_Cuenta x WHERE c.CodSucursal = "
                                        "s.IDSucursal AND s.CodBanco = b.IDBanco AND x.CodCuenta = c.IDCuenta")),
              QStringList{"2100|0002|45|0123456789"});
    // Euros come from pesetas at 166.386 each: 5000 gives 30.05, 1000 gives 6.01 and 1234.5 gives
    // 7.419, shown as 7,42. Each donation falls under one donation type created for this import.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, d.CodInstitucion, d.Descripcion, d.ImporteEur, "
                                        "d.PagoBanco, t.Descripcion FROM Donativo d, Padron p, Tipo_Donativo t "
                                        "WHERE p.IDPadron = d.CodPersonaDonativo AND t.IDTipo_Donativo = "
                                        "d.CodTipoDonativo ORDER BY d.IDDonativo")),
              (QStringList{QStringLiteral("Begoña|%1|Cuota año|30,05|Verdadero|Donativos de KALDEX").arg(idParroquiaSanJuan),
                           QStringLiteral("José|%1||6,01|Falso|Donativos de KALDEX").arg(idParroquiaSanJuan),
                           QStringLiteral("Begoña|%1|Con céntimos|7,42|Verdadero|Donativos de KALDEX").arg(idParroquiaSanJuan)}));
    // Importe keeps the peseta amount itself: a raw Currency of 12345000 at four decimal places is
    // 1234.5, so the fraction rounded off in euros is not lost.
    EXPECT_EQ(con.Query(QStringLiteral("SELECT Importe FROM Donativo WHERE Descripcion = 'Con céntimos'"), {})
                  .value(0)
                  .toCurrency(),
              vb::Currency::fromRaw(12345000));
}

TEST_F(AsistenteTest, UnaTablaDeDonativosDanadaNoDejaNada)
{
    // The same tables, but with the cut donation-lines file.
    EscribirTablas(origen.path(), true);
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;
    int avisos = 0;
    const auto oyente = con.Changes().Subscribe([&](const QStringList&) { ++avisos; });
    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(con, opciones);

    // The whole import runs in one transaction, so a failure in the last file also undoes the
    // branches and donors written before it.
    EXPECT_FALSE(r.importado);
    EXPECT_EQ(avisos, 0) << "a write rolled back is announced to no one";
    // The last incidence carries the reason for the failure; it names the 5 records that the
    // intact header still announces.
    EXPECT_EQ(r.incidencias.last(),
              QStringLiteral("No se ha importado ningún donativo: El archivo 're_l.dbf' está dañado o truncado: su "
                             "cabecera anuncia 5 registros y el tamaño del archivo no corresponde."));
    // Each table the import writes is checked to be empty; the message names the table on failure.
    for (const char* tabla : {"Padron", "Banco", "Sucursal", "Donativo", "Tipo_Donativo"})
        EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla), {}).value(0).toInt64(),
                  0)
            << tabla;
}

// The donations go through the wizard to a donations add-in that imports
// them with the institution and the order of names chosen.
TEST_F(AsistenteTest, LosDonativosPasanPorElAsistenteHastaLaBase)
{
    EscribirTablas(origen.path());
    ResultadoDonativosKaldex resultado;
    // The mocked add-in runs the real import with the values the wizard passes, so the test checks
    // both what the wizard chose and what reached the database.
    EXPECT_CALL(vodidazaz, ImportarKaldex(_, _, _, _, _, _))
        .WillOnce(Invoke([&](qint32 id, const QString& carpeta, QProgressBar*, QLabel*, QLabel*, quint8 orden) {
            OpcionesDonativosKaldex opciones;
            opciones.carpeta = carpeta;
            opciones.idInstitucion = id;
            opciones.ordenNombres = orden;
            resultado = ImportarDonativosKaldex(con, opciones);
        }));
    // Open the wizard, move to the donations summary with the second institution chosen, then
    // finish; the mock expects exactly one call.
    Abrir();
    HastaResumenDonativos(idOtraSanJuan);
    Finalizar();

    EXPECT_TRUE(a->Descargado());
    EXPECT_TRUE(resultado.importado);
    // Every donation belongs to idOtraSanJuan, the institution picked in the wizard rather than
    // the default one, and SegundoApellido holds the last word of the name.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, p.SegundoApellido, d.CodInstitucion FROM Donativo d, "
                                        "Padron p WHERE p.IDPadron = d.CodPersonaDonativo ORDER BY d.IDDonativo")),
              (QStringList{QStringLiteral("Begoña|Sáez|%1").arg(idOtraSanJuan),
                           QStringLiteral("José|Ruiz|%1").arg(idOtraSanJuan),
                           QStringLiteral("Begoña|Sáez|%1").arg(idOtraSanJuan)}));
}

// Running the import again, over the same tables or over a later copy of
// them, brings only the donors an earlier run did not bring, with their
// donations; a donor removed since then comes in again.
TEST_F(AsistenteTest, LosDonativosImportadosOtraVezNoSeDuplican)
{
    // The record table is created beforehand without a Nombre column; the UPDATE that follows
    // relies on the import having added that column.
    EscribirTablas(origen.path());
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;
    // The record as an earlier build made it, without the names brought:
    // the census's names tell the donors instead.
    con.Execute(QStringLiteral("CREATE TABLE __duz_kaldex_donante (IDInstitucion LONG, Codigo LONG, IDPadron LONG, "
                               "Fecha TEXT(12))"));
    ASSERT_TRUE(ImportarDonativosKaldex(con, opciones).importado);
    // Blanks the stored names so that the next run has to identify its earlier donors by the
    // census names.
    con.Execute(QStringLiteral("UPDATE __duz_kaldex_donante SET Nombre = NULL"));
    const QString recuento = QStringLiteral("SELECT (SELECT COUNT(*) FROM Padron), (SELECT COUNT(*) FROM Donativo), "
                                            "(SELECT COUNT(*) FROM Sucursal), (SELECT COUNT(*) FROM Cuenta), "
                                            "(SELECT COUNT(*) FROM Tipo_Donativo)");
    // Row counts before the second run; a run that brings nothing new must leave all five
    // unchanged.
    const QStringList antes = Filas(con, recuento);

    const ResultadoDonativosKaldex igual = ImportarDonativosKaldex(con, opciones);
    EXPECT_TRUE(igual.importado);
    EXPECT_EQ(Filas(con, recuento), antes);
    // Nothing new is brought; the earlier run is reported as 2 donors and 3 donations, and its
    // date is also available.
    EXPECT_EQ(std::tuple(igual.sucursales, igual.donantes, igual.donativos, igual.donantesPrevios,
                         igual.donativosPrevios),
              std::tuple(0, 0, 0, 2, 3));
    EXPECT_TRUE(igual.fechaPrevia.isValid());

    // Another institution is another import: its donations are its own,
    // and a donor the census already has by its N.I.F. is not added twice.
    OpcionesDonativosKaldex otra = opciones;
    // Begoña's N.I.F. is already in the census, so only José is added. Begoña counts once under
    // donantesEnCenso, and all 3 donations are new for this institution.
    otra.idInstitucion = idOtraSanJuan;
    const ResultadoDonativosKaldex enOtra = ImportarDonativosKaldex(con, otra);
    EXPECT_EQ(std::tuple(enOtra.donantes, enOtra.donantesEnCenso, enOtra.donativos, enOtra.donantesPrevios),
              std::tuple(1, 1, 3, 0));
    // Begoña is still a single census row after the import for the second institution.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Padron WHERE DNI = '12345678Z'")), QStringList{"1"});

    // A later copy: a new donor with a donation, a new donation of a donor
    // already there (it came with its donor, so it is not told apart), and
    // the first donor removed meanwhile.
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}});
    reci.Registro({"1", Cp850(QStringLiteral("Begoña Muñoz Sáez"))});
    reci.Registro({"2", Cp850(QStringLiteral("José Peña Ruiz"))});
    reci.Registro({"3", "Ana Gil Sanz"});
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 10, 2}, {"DESCRIP", 'C', 20}});
    lineas.Registro({"1", "100.00", "Uno"});
    lineas.Registro({"2", "200.00", "Dos"});
    lineas.Registro({"3", "300.00", "Tres"});
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));
    // Begoña has the lowest census id, since her record was imported first; her rows are deleted
    // child tables first, so no donation or role is left pointing at a deleted census row.
    const qint64 begona = con.Query(QStringLiteral("SELECT MIN(CodPersonaDonativo) FROM Donativo WHERE "
                                                   "CodInstitucion = ?"),
                                    {idParroquiaSanJuan})
                              .value(0)
                              .toInt64();
    con.Exec(QStringLiteral("DELETE FROM Donativo WHERE CodPersonaDonativo = ?"), {begona});
    con.Exec(QStringLiteral("DELETE FROM Padron_TipoPersona WHERE CodPadron = ?"), {begona});
    con.Exec(QStringLiteral("DELETE FROM Padron WHERE IDPadron = ?"), {begona});

    // Begoña, removed from the census, comes in again together with the new donor Ana, each with
    // one line ("Uno" and "Tres"). José counts as the single earlier donor with his single earlier
    // donation, and his new line "Dos" is not brought.
    const ResultadoDonativosKaldex despues = ImportarDonativosKaldex(con, opciones);
    EXPECT_EQ(std::tuple(despues.donantes, despues.donativos, despues.donantesPrevios, despues.donativosPrevios),
              std::tuple(2, 2, 1, 1));
    // Each person now has exactly one donation in this institution.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, COUNT(*) FROM Donativo d, Padron p WHERE p.IDPadron = "
                                        "d.CodPersonaDonativo AND d.CodInstitucion = %1 GROUP BY p.IDPadron ORDER "
                                        "BY p.Nombre")
                             .arg(idParroquiaSanJuan)),
              (QStringList{"Ana|1", "Begoña|1", "José|1"}));
    // And a third run finds all three there.
    const ResultadoDonativosKaldex tercera = ImportarDonativosKaldex(con, opciones);
    // All three donors are now on record as brought, so nothing new comes in.
    EXPECT_EQ(std::tuple(tercera.donantes, tercera.donativos, tercera.donantesPrevios), std::tuple(0, 0, 3));
}

// One person under two codes of the same file, by N.I.F.: the second row's
// donations go to the donor the first one brought a moment earlier, and the
// import never says that donor was already in the census; a person the
// census did hold is still told so, and counted once however many records
// of the file are hers.
TEST_F(AsistenteTest, UnDonanteRepetidoEnElMismoArchivoNoSeDiceYaEnElCenso)
{
    // A census person who already exists, with the N.I.F. that records 3 and 4 carry in different
    // spellings.
    con.Execute(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, DNI) VALUES ('Ana', 'Gil', '00000023T')"));
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}});
    // An empty branch table, holding only its header.
    sucu.Guardar(origen.path(), QStringLiteral("sucu"));
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}, {"NIF", 'C', 10}});
    reci.Registro({"1", Cp850(QStringLiteral("Begoña Muñoz Sáez")), "12345678Z"});
    // Same N.I.F. as record 1 apart from the letter case, so the two records are matched as one
    // person.
    reci.Registro({"2", Cp850(QStringLiteral("Begoña Muñoz")), "12345678z"});
    reci.Registro({"3", "Ana Gil", "00000023T"});
    // A dash and a lower-case letter still match Ana's stored N.I.F., so N.I.F.s are compared
    // after normalising them.
    reci.Registro({"4", "Ana Gil", "00000023-t"});
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 10, 2}, {"DESCRIP", 'C', 20}});
    for (const char* codigo : {"1", "2", "3", "4"})
        lineas.Registro({codigo, "100.00", ""});
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;

    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(con, opciones);
    ASSERT_TRUE(r.importado);
    // Only Begoña is created. Ana counts once as found in the census although two records point to
    // her, and all four lines are imported.
    EXPECT_EQ(std::tuple(r.donantes, r.donantesEnCenso, r.donativos), std::tuple(1, 1, 4));
    // Each of Ana's records gets its own "already in the census" incidence, while Begoña's second
    // record never does.
    EXPECT_EQ(r.incidencias.filter(QStringLiteral("en el censo")),
              (QStringList{QStringLiteral("reci.dbf: registro 3, el N.I.F. 00000023T ya es de Ana Gil en el censo: se "
                                          "le añaden sus donativos"),
                           QStringLiteral("reci.dbf: registro 4, el N.I.F. 00000023-t ya es de Ana Gil en el censo: se "
                                          "le añaden sus donativos")}));
    EXPECT_TRUE(r.incidencias.contains(
        QStringLiteral("reci.dbf: registro 2, el N.I.F. 12345678z es también el de Begoña Muñoz Sáez, importado de "
                       "este mismo archivo con el CODIGO 1: es la misma persona y se le añaden estos donativos")))
        << r.incidencias.join(u'\n').toStdString();
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, COUNT(*) FROM Donativo d, Padron p WHERE p.IDPadron = "
                                        "d.CodPersonaDonativo GROUP BY p.IDPadron, p.Nombre ORDER BY p.Nombre")),
              (QStringList{"Ana|2", "Begoña|2"}));
    // Ana keeps a single role row, so matching her twice does not add roles again.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona t, Padron p WHERE p.IDPadron = "
                                        "t.CodPadron AND p.Nombre = 'Ana'")),
              QStringList{"1"});
}

// A donor whose N.I.F. is a valid C.I.F. is a company: a legal person under
// its whole name, with no surnames; one whose C.I.F. fails its check, and
// everyone else, a natural person with the name split. A second import
// counts the persons it finds again, not their codes.
TEST_F(AsistenteTest, UnaEmpresaLlegaComoPersonaJuridicaYSeCuentanPersonas)
{
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}});
    sucu.Guardar(origen.path(), QStringLiteral("sucu"));
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 50}, {"NIF", 'C', 10}});
    // B12345674 passes the C.I.F. check, so this donor becomes a legal person whose whole name
    // goes into Nombre.
    reci.Registro({"1", "Talleres Medina S.L.", "B12345674"});
    reci.Registro({"2", Cp850(QStringLiteral("Begoña Muñoz Sáez")), "12345678Z"});
    reci.Registro({"3", Cp850(QStringLiteral("Begoña Muñoz")), "12345678Z"});
    // This C.I.F. fails its check, so the donor is imported as a natural person with the name
    // split as usual.
    reci.Registro({"4", "Hierros Gil S.A.", "A12345670"});
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 10, 2}});
    for (const char* codigo : {"1", "2", "3", "4", "9"})
        lineas.Registro({codigo, "100.00"});
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;

    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(con, opciones);
    ASSERT_TRUE(r.importado);
    // Records 2 and 3 share an N.I.F., so four codes make three donors, and all four donations of
    // the existing codes are imported.
    EXPECT_EQ(std::tuple(r.donantes, r.donativos, r.noImportados), std::tuple(3, 4, 1));
    // codTipoPersonaModelo182 is 2 for the legal person and 1 for the others.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, PrimerApellido, SegundoApellido, DNI, "
                                        "codTipoPersonaModelo182 FROM Padron ORDER BY IDPadron")),
              (QStringList{"Talleres Medina S.L.|||B12345674|2", "Begoña|Muñoz|Sáez|12345678Z|1",
                           "Hierros|Gil|S.A.|A12345670|1"}));

    const ResultadoDonativosKaldex otra = ImportarDonativosKaldex(con, opciones);
    // The earlier run is counted as 3 persons, not 4 codes.
    EXPECT_EQ(std::tuple(otra.donantes, otra.donativos, otra.donantesPrevios, otra.donativosPrevios),
              std::tuple(0, 0, 3, 4));
}

// Cofradías, hermandades and neighbours' associations have long names: a
// legal person's name comes in whole over the three name columns (which
// its name reads back whole everywhere), one too long for them cut with an
// incidence naming it; no donor and no gift is left out for a name.
TEST_F(AsistenteTest, UnNombreLargoDeEntidadLlegaEnteroOCortadoConSusDonativos)
{
    // One donor per case: the DBF name, its N.I.F., the expected three columns and the name as
    // read back.
    struct Caso {
        const char* nombre;
        const char* nif;
        const char* columnas; // Nombre|PrimerApellido|SegundoApellido
        const char* leido;    // as lists and documents name it
    };
    // The columns hold 40 characters each. The first name is exactly 40 and fits whole; the second
    // is 41, so its last word moves to PrimerApellido. The third fills all three columns, split at
    // word boundaries, and the fourth is too long and loses its last word.
    const Caso casos[] = {
        {"Hermandad de Nuestra Senora de los Reyes", "G06123459", "Hermandad de Nuestra Senora de los Reyes||",
         "Hermandad de Nuestra Senora de los Reyes"},
        {"Hermandad de Nuestra Senora de las Nieves", "G12345674", "Hermandad de Nuestra Senora de las|Nieves|",
         "Hermandad de Nuestra Senora de las Nieves"},
        {"Hermandad Sacramental de Nuestra Senora de la Esperanza y del Santisimo Cristo de la Salud", "G76543214",
         "Hermandad Sacramental de Nuestra Senora|de la Esperanza y del Santisimo Cristo|de la Salud",
         "Hermandad Sacramental de Nuestra Senora de la Esperanza y del Santisimo Cristo de la Salud"},
        {"Real e Ilustre Cofradia de Nazarenos del Santisimo Cristo de la Buena Muerte y Maria Santisima de las "
         "Angustias y San Juan",
         "G11111119",
         "Real e Ilustre Cofradia de Nazarenos del|Santisimo Cristo de la Buena Muerte y|Maria Santisima de las "
         "Angustias y San",
         "Real e Ilustre Cofradia de Nazarenos del Santisimo Cristo de la Buena Muerte y Maria Santisima de las "
         "Angustias y San"},
    };
    EscritorDbf sucu({{"BANCO", 'C', 4}, {"SUCURSAL", 'C', 4}});
    sucu.Guardar(origen.path(), QStringLiteral("sucu"));
    // NOMBRE is widened to 130 characters so that the longest case fits in the file.
    EscritorDbf reci({{"CODIGO", 'N', 6}, {"NOMBRE", 'C', 130}, {"NIF", 'C', 10}});
    EscritorDbf lineas({{"CODIGO", 'N', 6}, {"IMPORTE", 'N', 10, 2}});
    // Codes run 1 to 4 in case order, with one line per donor.
    int codigo = 0;
    for (const Caso& c : casos) {
        ++codigo;
        reci.Registro({QByteArray::number(codigo), c.nombre, c.nif});
        lineas.Registro({QByteArray::number(codigo), "100.00"});
    }
    reci.Guardar(origen.path(), QStringLiteral("reci"));
    lineas.Guardar(origen.path(), QStringLiteral("re_l"));
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = origen.path();
    opciones.idInstitucion = idParroquiaSanJuan;

    const ResultadoDonativosKaldex r = ImportarDonativosKaldex(con, opciones);
    ASSERT_TRUE(r.importado);
    // Every donor and every donation comes in, the one with the cut name included.
    EXPECT_EQ(std::tuple(r.donantes, r.donativos, r.noImportados), std::tuple(4, 4, 0));
    QStringList columnas;
    QStringList leidos;
    for (const Caso& c : casos) {
        // Each expected row ends with type 2, since all four C.I.F.s make legal persons.
        columnas << QString::fromLatin1(c.columnas) + QStringLiteral("|2");
        leidos << QString::fromLatin1(c.leido);
    }
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, PrimerApellido, SegundoApellido, codTipoPersonaModelo182 "
                                        "FROM Padron ORDER BY IDPadron")),
              columnas);
    // The donors' lists and pick lists name them through the database's
    // rule, the documents through the program's: whole, both.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT %1 FROM Padron ORDER BY IDPadron")
                             .arg(nombre_persona::PorApellidosSql(QStringLiteral("Padron"), true))),
              leidos);
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT %1 FROM Padron ORDER BY IDPadron")
                             .arg(nombre_persona::NombreSql(QStringLiteral("Padron")))),
              leidos);
    // Only the fourth case is cut, so exactly one incidence reports a name that does not fit.
    const QStringList cortado = r.incidencias.filter(QStringLiteral("no cabe entero"));
    ASSERT_EQ(cortado.size(), 1) << r.incidencias.join(u'\n').toStdString();
    EXPECT_EQ(cortado.first(),
              QStringLiteral("reci.dbf: registro 4, el nombre '%1' no cabe entero en el censo (40 caracteres en cada una "
                             "de sus tres columnas): se importa como '%2'; complételo en el donante")
                  .arg(QString::fromLatin1(casos[3].nombre), QString::fromLatin1(casos[3].leido)));
    // All four donations are stored; no donation is dropped because of its donor's name.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Donativo")), QStringList{QStringLiteral("4")});
}
