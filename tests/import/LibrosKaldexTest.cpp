/*
 * Tests for importing the older program's sacramental books through ImportarLibrosKaldex and the
 * wizard's parish add-in. The first two tests check the pure helpers: DividirNombreKaldex splits a
 * full name by the chosen order, and FechaKaldex turns a two-digit-year date into yyyymmdd. Each
 * fixture test writes DBF tables into the origen folder with EscritorDbf, runs the import on con,
 * and compares the result struct, the incidence texts and row counts in the parish tables. The
 * later tests kill the import at each commit or file write and then re-import. They check that a
 * sacrament is all-or-nothing and that entries already in a book are neither duplicated nor
 * overwritten.
 */
#include "AsistenteFixture.h"
#include "EscritorDbf.h"
#include "MuerteEnCommit.h"

#include "comun/ImportacionKaldex.h"
#include "comun/LibrosKaldex.h"
#include "platform/db/Recordset.h"
#include "stores/LibroStore.h"
#include "support/FilasConsulta.h"

#include <QFile>
#include <sqlite3.h>

// The sacramental books of the older program through the field mapping:
// names by the chosen order, two-digit years, one transaction for the whole
// import (a savepoint per sacrament), entries already in their books left
// alone, incidences instead of guesses.

using ::testing::_;
using ::testing::Invoke;

namespace {

using testsupport::Filas;

// Builds the baptism table shared by most tests: five records. The third has an impossible date,
// the fourth is passed true and is expected to vanish without an incidence, and the fifth opens a
// second book, so a full import yields three entries.
EscritorDbf Bautismos()
{
    // SEXO has no target in the mapping and produces a field-level incidence. NOTAS is a memo
    // field whose text lives outside the record.
    EscritorDbf baut({{"LIBRO", 'C', 10}, {"FOLIO", 'N', 4}, {"NUMERO", 'C', 6}, {"FECHA", 'C', 8},
                      {"NOMBRE", 'C', 50}, {"PADRE", 'C', 40}, {"MADRE", 'C', 40}, {"PADRINO", 'C', 30},
                      {"NOTAS", 'M', 10}, {"SEXO", 'C', 1}});
    // The accented texts are encoded with Cp850 so the test proves the import decodes them back to
    // the same Unicode names.
    baut.Registro({"1", "12", "34", "05/03/58", Cp850(QStringLiteral("María José Núñez Peña")),
                   Cp850(QStringLiteral("Íñigo Núñez Ruiz")), "Ana Peña Gil", Cp850(QStringLiteral("Tomás")),
                   baut.Memo(Cp850(QStringLiteral("Casó en León"))), "M"});
    // The year 00 is the one date whose century depends on opciones.siglo, which separates the
    // 2000 row from the 1958 and 1960 ones.
    baut.Registro({"1", "13", "35", "01/01/00", "Luis Gil Sanz", "", "", "", "", "V"});
    // 31 February is rejected, so this record becomes "registro 3, no importado" and is counted in
    // noImportadas.
    baut.Registro({"1", "13", "36", "31/02/58", "Mal Fecha Dos", "", "", "", "", "V"});
    baut.Registro({"1", "13", "37", "01/01/59", "Borrado Uno Dos", "", "", "", "", "V"}, true);
    baut.Registro({"2", "1", "1", "02/02/60", "Eva Sol Mar", "", "", "", "", "M"});
    return baut;
}

} // namespace

// Order 0 reads name first and the last two words as surnames. Order 1 reads "surnames, name", and
// everything after the first surname word is the second surname. Runs of spaces, tabs and newlines
// collapse to one space.
TEST(LibrosKaldexTest, NombresPorElOrdenElegido)
{
    struct Caso {
        const char* completo;
        quint8 orden;
        const char* nombre;
        const char* primero;
        const char* segundo;
    };
    // With order 1 and no comma ("Núñez"), the whole text is the first surname and the name stays
    // empty; a blank string gives three empty parts.
    const QList<Caso> casos = {
        {"María José Núñez Peña", 0, "María José", "Núñez", "Peña"},
        {"Luis Gil", 0, "Luis", "Gil", ""},
        {"Luis", 0, "Luis", "", ""},
        {"\tAna  María\nGil   Sanz ", 0, "Ana María", "Gil", "Sanz"},
        {"   ", 0, "", "", ""},
        {"  Núñez   Peña ,  María José ", 1, "María José", "Núñez", "Peña"},
        {"Núñez de la Peña, Ana", 1, "Ana", "Núñez", "de la Peña"},
        {"Núñez", 1, "", "Núñez", ""},
    };
    // Streaming caso.completo labels each failed expectation with the input that caused it.
    for (const Caso& caso : casos) {
        const NombreKaldex n = DividirNombreKaldex(QString::fromUtf8(caso.completo), caso.orden);
        EXPECT_EQ(n.nombre, QString::fromUtf8(caso.nombre)) << caso.completo;
        EXPECT_EQ(n.primerApellido, QString::fromUtf8(caso.primero)) << caso.completo;
        EXPECT_EQ(n.segundoApellido, QString::fromUtf8(caso.segundo)) << caso.completo;
    }
}

// Each case is {text, century prefix, expected yyyymmdd}, and an empty expectation means the date
// is refused. 29/02/00 is valid with "20" (2000 is a leap year) but not with "19" (1900 is not),
// and a dash separator or single-digit day and month are told apart.
TEST(LibrosKaldexTest, AniosDeDosCifras)
{
    const QList<std::array<const char*, 3>> casos = {
        {"05/03/58", "19", "19580305"}, {"1/1/00", "19", "19000101"}, {"01/01/00", "20", "20000101"},
        {"29/02/00", "20", "20000229"}, {"29/02/00", "19", ""},       {"31/04/58", "19", ""},
        {"05-03-58", "19", ""},         {"", "19", ""},
    };
    for (const auto& [texto, siglo, fecha] : casos)
        EXPECT_EQ(FechaKaldex(QString::fromLatin1(texto), QString::fromLatin1(siglo)), QString::fromLatin1(fecha))
            << texto << " " << siglo;
}

// Baptisms come in with their accents, books and side rows; what cannot be
// read is told and left out; a damaged table leaves nothing of its
// sacrament and the others go on.
TEST_F(AsistenteTest, LosLibrosSeImportanPorSacramento)
{
    // The file is saved as BAUT yet is imported and reported as Baut.dbf, so the table is found
    // whatever the case of its name on disk.
    Bautismos().Guardar(origen.path(), QStringLiteral("BAUT"));
    EscritorDbf conf({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"NOMBRE", 'C', 40}});
    conf.Registro({"1", "1", "Pepe Pérez Pi"});
    // Chopping ten bytes off the finished file makes its size disagree with the record count in
    // its header, which must reject the whole confirmation table.
    QByteArray rota = conf.Dbf();
    rota.chop(10);
    QFile archivo(origen.filePath(QStringLiteral("Conf.dbf")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(rota);
    archivo.close();
    // The death table has no NOMBRE column, so its sacrament is skipped with one incidence instead
    // of writing nameless entries.
    EscritorDbf defu({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}});
    defu.Registro({"1", "1"});
    defu.Guardar(origen.path(), QStringLiteral("Defu"));
    // A table the mapping does not know is reported once and never read.
    EscritorDbf({{"X", 'C', 1}}).Guardar(origen.path(), QStringLiteral("HIST"));

    OpcionesLibrosKaldex opciones;
    // The four folders are indexed baptism, confirmation, marriage, death; an empty string leaves
    // that sacrament out entirely.
    opciones.carpetas = {origen.path(), origen.path(), QString(), origen.path()};
    opciones.idInstitucion = idCaritas;
    opciones.siglo = QStringLiteral("20");
    const ResultadoLibrosKaldex resultado = ImportarLibrosKaldex(con, opciones);

    // Three entries: records 1, 2 and 5. Record 3 has a bad date and record 4 is the deleted one.
    EXPECT_EQ(resultado.partidas[0], 3);
    EXPECT_EQ(resultado.importado, (std::array<bool, 4>{true, false, false, false}));
    // Record numbers in incidences count from 1 over the file's records, deleted ones included, so
    // the bad date is "registro 3".
    EXPECT_EQ(resultado.incidencias,
              (QStringList{
                  "HIST.dbf: la tabla no se importa",
                  "Baut.dbf: el campo SEXO no se importa",
                  "Baut.dbf: registro 3, no importado: FECHA: '31/02/58' no es una fecha",
                  "Conf.dbf: no se ha importado ningún dato: El archivo 'Conf.dbf' está dañado o truncado: su "
                  "cabecera anuncia 1 registros y el tamaño del archivo no corresponde.",
                  "Defu.dbf: no se ha importado ningún dato: faltan los campos NOMBRE",
              }));
    // NumeroSiguiente is one past the highest number imported into each book: book 1 got 34 and
    // 35, so 36; book 2 got 1, so 2.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, CodInstitucion, NumeroSiguiente FROM Libro_Bautismo ORDER BY "
                                        "Nombre")),
              (QStringList{QStringLiteral("1|%1|36").arg(idCaritas), QStringLiteral("2|%1|2").arg(idCaritas)}));
    // Numero sorts as text ("1" < "34" < "35"). Although siglo is "20", years 58 and 60 still come
    // out in the 1900s while 00 becomes 2000.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT h.Nombre, h.PrimerApellido, h.SegundoApellido, b.Folio, b.Numero, "
                                        "b.FechaBautismo, b.Padrino, b.NotasMarginales FROM Bautismo b, "
                                        "Bautismo_Hijo h WHERE h.CodBautismo = b.IDBautismo ORDER BY b.Numero")),
              (QStringList{"Eva|Sol|Mar|1|1|19600202||", "María José|Núñez|Peña|12|34|19580305|Tomás|Casó en León",
                           "Luis|Gil|Sanz|13|35|20000101||"}));
    // Only record 1 has both parents, so the join yields just its row, with the mother's second
    // surname taken from "Ana Peña Gil".
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT p.Nombre, p.PrimerApellido, m.SegundoApellido FROM Bautismo b, "
                                        "Bautismo_Padres p, Bautismo_Madres m WHERE p.IDPadres = b.CodPadres AND "
                                        "m.IDMadres = b.CodMadres")),
              QStringList{"Íñigo|Núñez|Gil"});
    // The damaged confirmation table leaves neither entries nor a book row behind.
    EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM Confirmacion"), {}).value(0).toInt64(), 0);
    EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM Libro_Confirmacion"), {}).value(0).toInt64(), 0);
}

// The older program's books go through the wizard to a parish add-in that
// imports them: the rows reach the parish database.
TEST_F(AsistenteTest, UnaCarpetaDeKaldexPasaPorElAsistenteHastaLaBase)
{
    // Baptisms are also present in the folder, so the final zero count proves the wizard passes
    // only the sacrament ticked on its pages.
    Bautismos().Guardar(origen.path(), QStringLiteral("Baut"));
    EscritorDbf matr({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"FECHA", 'C', 8}, {"NOVIO", 'C', 40},
                      {"NOVIA", 'C', 40}});
    // The comma form only splits as expected because the wizard is later set to the second name
    // order (order 1).
    matr.Registro({"M1", "7", "12/10/00", Cp850(QStringLiteral("Peña Ruiz, José")),
                   Cp850(QStringLiteral("Muñoz Sáez, Begoña"))});
    matr.Guardar(origen.path(), QStringLiteral("matr"));

    ResultadoLibrosKaldex resultado;
    // The add-in double forwards every wizard parameter to the real import, so the database rows
    // show what the wizard actually sent; WillOnce also demands a single call.
    EXPECT_CALL(gestPar, ImportarKaldexGP(_)).WillOnce(Invoke([&](const dobles::LlamadaImportarKaldexGP& llamada) {
        OpcionesLibrosKaldex opciones;
        opciones.carpetas = {llamada.strPathBautismo, llamada.strPathConfirmacion, llamada.strPathMatrimonio,
                             llamada.strPathDefuncion};
        opciones.idInstitucion = llamada.lngIDInstitucion;
        opciones.siglo = llamada.strSiglo;
        opciones.ordenNombres = llamada.bytOrdenNombres;
        resultado = ImportarLibrosKaldex(con, opciones);
    }));
    Abrir();
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    Marcar(a->lstImportar[2], {QStringLiteral("Matrimonio")});
    // Choosing the second century option is what turns 12/10/00 into 20001012 below.
    a->optSiglo[0].Value = false;
    a->optSiglo[1].Value = true;
    Siguiente();
    // The chosen institution becomes CodInstitucion of the new marriage book.
    a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(idParroquiaSanJuan), true);
    Siguiente();
    Siguiente();
    a->optOrdenNombres[0].Value = false;
    a->optOrdenNombres[1].Value = true;
    Siguiente();
    // Finalizar is only meaningful on the last step, so the test stops here if the page sequence
    // changed.
    ASSERT_EQ(a->mintPaso, 3);
    Finalizar();

    EXPECT_TRUE(a->Descargado());
    EXPECT_EQ(resultado.partidas, (std::array<int, 4>{0, 0, 1, 0})) << "sólo el sacramento elegido";
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT l.Nombre, l.CodInstitucion, m.Numero, o.Nombre, o.PrimerApellido, "
                                        "a.Nombre, a.SegundoApellido, c.FechaMatrimonio FROM Matrimonio m, "
                                        "Libro_Matrimonio l, Matrimonio_Novios o, Matrimonio_Novias a, "
                                        "Matrimonio_Compromiso c WHERE l.IDLibroMatrimonio = m.CodLibro AND "
                                        "o.IDNovios = m.CodNovios AND a.IDNovias = m.CodNovias AND "
                                        "c.CodMatrimonio = m.IDMatrimonio")),
              QStringList{QStringLiteral("M1|%1|7|José|Peña|Begoña|Sáez|20001012").arg(idParroquiaSanJuan)});
    EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM Bautismo"), {}).value(0).toInt64(), 0);
}

// A sacrament the parish database refuses half-way (a trigger standing in for
// any failure after rows were written) leaves nothing of it, books included;
// the sacraments imported before and after it stay.
TEST_F(AsistenteTest, UnSacramentoQueFallaAMitadNoDejaNada)
{
    // The trigger below rejects Eva, the last baptism, so the first entries and both books are
    // already written when the failure comes.
    Bautismos().Guardar(origen.path(), QStringLiteral("Baut"));
    EscritorDbf defu({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"NOMBRE", 'C', 40}});
    defu.Registro({"D1", "1", "Pepe Pérez Pi"});
    defu.Guardar(origen.path(), QStringLiteral("Defu"));
    // SQLite's own trigger, past the Jet dialect of the layer.
    ASSERT_EQ(sqlite3_exec(con.handle(),
                           "CREATE TRIGGER rechaza_eva BEFORE INSERT ON Bautismo_Hijo WHEN NEW.Nombre = 'Eva' "
                           "BEGIN SELECT RAISE(ABORT, 'rechazado'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    OpcionesLibrosKaldex opciones;
    opciones.carpetas = {origen.path(), QString(), QString(), origen.path()};
    opciones.idInstitucion = idCaritas;
    opciones.siglo = QStringLiteral("19");
    const ResultadoLibrosKaldex resultado = ImportarLibrosKaldex(con, opciones);

    EXPECT_EQ(resultado.importado, (std::array<bool, 4>{false, false, false, true}));
    // Exactly one sacrament-level incidence is expected for the baptisms, with the whole list
    // printed on failure.
    EXPECT_EQ(resultado.incidencias.filter(QStringLiteral("Baut.dbf: no se ha importado ningún dato")).size(), 1)
        << resultado.incidencias.join(u'\n').toStdString();
    for (const char* tabla : {"Libro_Bautismo", "Bautismo", "Bautismo_Hijo", "Bautismo_Padres", "Bautismo_Madres"})
        EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)), {}).value(0).toInt64(),
                  0)
            << tabla;
    // The death table, imported after the failed sacrament, still lands, so one sacrament's
    // failure does not end the run.
    EXPECT_EQ(con.Query(QStringLiteral("SELECT COUNT(*) FROM Defuncion"), {}).value(0).toInt64(), 1);
}

namespace {

// How many rows each table of the books holds.
QString RecuentoLibros(db::Connection& con)
{
    // Counts are joined in a fixed table order as "Tabla=n", so two snapshots are equal only if
    // every table matches.
    QStringList recuento;
    for (const char* tabla : {"Libro_Bautismo", "Bautismo", "Bautismo_Hijo", "Bautismo_Padres", "Bautismo_Madres",
                              "Libro_Confirmacion", "Confirmacion", "Confirmacion_Datos", "Libro_Defuncion",
                              "Defuncion", "Defuncion_Datos"})
        recuento << QStringLiteral("%1=%2").arg(QLatin1String(tabla)).arg(
            con.Query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)), {}).value(0).toInt64());
    return recuento.join(u' ');
}

} // namespace

// The program killed at any point of the import leaves the books as they
// were, or all three sacraments in.
TEST_F(AsistenteTest, LaImportacionDeLibrosMuertaEnCualquierPuntoNoDejaNadaAMedias)
{
    Bautismos().Guardar(origen.path(), QStringLiteral("Baut"));
    EscritorDbf conf({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"NOMBRE", 'C', 40}});
    conf.Registro({"C1", "1", "Pepe Pérez Pi"});
    conf.Guardar(origen.path(), QStringLiteral("Conf"));
    EscritorDbf defu({{"LIBRO", 'C', 10}, {"NUMERO", 'C', 6}, {"NOMBRE", 'C', 40}});
    defu.Registro({"D1", "1", "Ana Gil Sanz"});
    defu.Guardar(origen.path(), QStringLiteral("Defu"));
    OpcionesLibrosKaldex opciones;
    // siglo is left at its default; these tests only count rows, so the century of each date does
    // not matter.
    opciones.carpetas = {origen.path(), origen.path(), QString(), origen.path()};
    opciones.idInstitucion = idCaritas;

    const QString antes = RecuentoLibros(con);
    // Each state is taken after the import, run on its own connection, is killed at a successive
    // commit. The last state is that of the run that reached the end.
    const QStringList estados = EstadosMatandoEnCadaCommit(
        con, [&](db::Connection& propia) { ImportarLibrosKaldex(propia, opciones); },
        [&] { return RecuentoLibros(con); });
    ASSERT_FALSE(estados.isEmpty());
    const QString despues = estados.last();
    EXPECT_NE(despues, antes);
    // The leading space keeps " Bautismo=3" from matching "Libro_Bautismo=…", and likewise for the
    // confirmation and death counts.
    EXPECT_TRUE(despues.contains(QStringLiteral(" Bautismo=3")) && despues.contains(QStringLiteral(" Confirmacion=1")) &&
                despues.contains(QStringLiteral(" Defuncion=1")))
        << despues.toStdString();
    // Every run cut short must match the counts from before, so no commit except the final one may
    // expose partial books.
    for (qsizetype i = 0; i + 1 < estados.size(); ++i)
        EXPECT_EQ(estados[i], antes) << "killed at commit " << i + 1;
}

// Killed while SQLite writes the import's commit into the file (its first,
// second, middle and last write, the file grown part way): the
// next start finds nothing to ask about, and the books as they were.
TEST_F(AsistenteTest, LaImportacionDeLibrosMuertaMientrasSeEscribeNoDejaNadaAMedias)
{
    // Enough entries for the commit to grow the file by many pages.
    EscritorDbf baut = Bautismos();
    // 600 extra entries in book 3, four per folio (folio n/4+1), bring the total to 603 once the
    // three good records of Bautismos are added.
    for (int n = 1; n <= 600; ++n)
        baut.Registro({"3", QByteArray::number(n / 4 + 1), QByteArray::number(n), "02/02/61",
                       "Nombre Apellido" + QByteArray::number(n) + " Segundo", "Padre Uno Dos", "Madre Tres Cuatro",
                       "Padrino", "", "V"});
    baut.Guardar(origen.path(), QStringLiteral("Baut"));
    OpcionesLibrosKaldex opciones;
    // Only the baptism folder is set; the other entries of carpetas stay empty, so their
    // sacraments are not imported.
    opciones.carpetas[0] = origen.path();
    opciones.idInstitucion = idCaritas;

    const QString antes = RecuentoLibros(con);
    int cortadas = 0;
    const QStringList estados = EstadosMatandoAlEscribir(
        con, [&](db::Connection& propia) { ImportarLibrosKaldex(propia, opciones); }, [&] { return RecuentoLibros(con); },
        &cortadas);
    ASSERT_GE(estados.size(), 4);
    // cortadas counts the kills that left the file grown only part way, and at least two of them
    // must occur for the test to cover torn writes.
    EXPECT_GE(cortadas, 2);
    EXPECT_TRUE(estados.last().contains(QStringLiteral(" Bautismo=603"))) << estados.last().toStdString();
    for (qsizetype i = 0; i + 1 < estados.size(); ++i)
        EXPECT_EQ(estados[i], antes) << "kill " << i + 1;
}

// The same tables imported again add nothing, and say so; a table that
// gained records adds only those; a record that repeats an entry of its own
// table (same book, folio and number) is told, not written twice.
TEST_F(AsistenteTest, UnaSegundaImportacionDeLibrosSoloAnadeLoQueFalta)
{
    Bautismos().Guardar(origen.path(), QStringLiteral("Baut"));
    OpcionesLibrosKaldex opciones;
    opciones.carpetas[0] = origen.path();
    opciones.idInstitucion = idCaritas;
    const ResultadoLibrosKaldex primera = ImportarLibrosKaldex(con, opciones);
    ASSERT_EQ(primera.partidas[0], 3);
    const QString trasLaPrimera = RecuentoLibros(con);

    // A No is queued for the question the screen will ask during ImportarLibros, so the run does
    // not stop waiting for input.
    pantalla().queueAnswer(ui::vbNo);
    addins::importacion_kaldex::ImportarLibros(con, opciones, nullptr, {});
    EXPECT_EQ(RecuentoLibros(con), trasLaPrimera);
    ASSERT_FALSE(pantalla().messages().isEmpty());
    // The summary counts the three entries already present and record 3's bad date; the deleted
    // record 4 appears in neither count.
    EXPECT_TRUE(pantalla().lastMessage().text.contains(
        QStringLiteral("Bautismo: 0 partidas importadas; 3 ya estaban en sus libros; 1 registro no importado "
                       "(véanse las incidencias).")))
        << pantalla().lastMessage().text.toStdString();

    EscritorDbf baut = Bautismos();
    // Records 6 and 7 share book 2, folio 1, number 2. The first is imported and the second must
    // be refused as a repeat inside the same table.
    baut.Registro({"2", "1", "2", "03/02/60", "Noel Sol Mar", "", "", "", "", "V"});
    baut.Registro({"2", "1", "2", "03/02/60", "Otro Sol Mar", "", "", "", "", "V"});
    baut.Guardar(origen.path(), QStringLiteral("Baut"));
    const ResultadoLibrosKaldex tercera = ImportarLibrosKaldex(con, opciones);
    EXPECT_EQ(tercera.partidas[0], 1);
    EXPECT_EQ(tercera.yaEstaban[0], 3);
    // noImportadas counts both the bad date and the clash; yaEstaban stays at the three from the
    // first run.
    EXPECT_EQ(tercera.noImportadas[0], 2); // record 3's date is none, record 7 at Noel's place
    EXPECT_TRUE(tercera.incidencias.contains(
        QStringLiteral("Baut.dbf: registro 7, no importado: el libro 2, folio 1, número 2 ya es la partida de Noel Sol "
                       "Mar, importada de esta misma tabla; el registro es de Otro Sol Mar")))
        << tercera.incidencias.join(u'\n').toStdString();
    // No place (book, folio, number) may hold more than one entry after the re-import.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT l.Nombre, b.Folio, b.Numero, COUNT(*) FROM Bautismo b, "
                                        "Libro_Bautismo l WHERE l.IDLibroBautismo = b.CodLibro GROUP BY l.Nombre, "
                                        "b.Folio, b.Numero HAVING COUNT(*) > 1")),
              QStringList{});
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT h.Nombre FROM Bautismo_Hijo h, Bautismo b WHERE h.CodBautismo = "
                                        "b.IDBautismo AND b.Numero = '2'")),
              QStringList{"Noel"});
}

// A record at a place (book, folio, number) another person's entry holds is
// not taken for one already there: it is left out as an incidence naming
// both persons, and counted apart. "Ya estaba" is only the same person's
// entry, its number written as the book writes it or not ("034" is 34).
TEST_F(AsistenteTest, UnRegistroEnElSitioDeOtraPersonaNoSeTomaPorYaImportado)
{
    LibroStore libros(con);
    PartidaImportada suya;
    // An entry written directly through LibroStore stands for one the parish already had before
    // any import.
    suya.idLibro = libros.LibroImportado(LibroStore::Sacramento::Bautismo, QStringLiteral("1958-A"), idCaritas);
    suya.folio = qint64(12);
    suya.numero = QStringLiteral("34");
    suya.persona = {QStringLiteral("José María"), QStringLiteral("Núñez"), QStringLiteral("Peña")};
    ASSERT_GT(libros.ImportarPartida(LibroStore::Sacramento::Bautismo, suya), 0);

    EscritorDbf baut({{"LIBRO", 'C', 10}, {"FOLIO", 'N', 4}, {"NUMERO", 'C', 6}, {"FECHA", 'C', 8}, {"NOMBRE", 'C', 50}});
    // Same place as the existing entry but another person: it must be refused, not counted as
    // already imported.
    baut.Registro({"1958-A", "12", "34", "05/03/58", Cp850(QStringLiteral("Pedro Gómez Ruiz"))});
    baut.Registro({"1958-A", "14", "50", "06/03/58", "Rosa Vidal Mora"});
    // "034" and the upper-case, partly unaccented name still match the stored 34 and "José María
    // Núñez Peña", so this counts as already present.
    baut.Registro({"1958-A", "12", "034", "05/03/58", Cp850(QStringLiteral("JOSE MARIA NUÑEZ PEÑA"))});
    baut.Guardar(origen.path(), QStringLiteral("Baut"));
    OpcionesLibrosKaldex opciones;
    opciones.carpetas[0] = origen.path();
    opciones.idInstitucion = idCaritas;
    pantalla().queueAnswer(ui::vbNo);
    addins::importacion_kaldex::ImportarLibros(con, opciones, nullptr, {});

    ASSERT_FALSE(pantalla().messages().isEmpty());
    const QString mensaje = pantalla().lastMessage().text;
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Bautismo: 1 partida importada; 1 ya estaba en sus libros; 1 registro "
                                                "no importado (véanse las incidencias).")))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Se ha encontrado 1 incidencia"))) << mensaje.toStdString();
    // Any incidence switches the summary to the exclamation icon.
    EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
    // Only the stored entry and Rosa exist, and the stored person was not overwritten by Pedro.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT h.Nombre, h.PrimerApellido, b.Folio, b.Numero FROM Bautismo b, "
                                        "Bautismo_Hijo h WHERE h.CodBautismo = b.IDBautismo ORDER BY b.IDBautismo")),
              (QStringList{"José María|Núñez|12|34", "Rosa|Vidal|14|50"}));
    // A second run repeats only the clash incidence. Because the entry holding the place did not
    // come from this table, the text lacks "importada de esta misma tabla", and yaEstaban counts
    // the matched record 3 and Rosa.
    const ResultadoLibrosKaldex otra = ImportarLibrosKaldex(con, opciones);
    EXPECT_EQ(otra.incidencias,
              QStringList{QStringLiteral("Baut.dbf: registro 1, no importado: el libro 1958-A, folio 12, número 34 ya "
                                         "es la partida de José María Núñez Peña; el registro es de Pedro Gómez Ruiz")});
    EXPECT_EQ(otra.yaEstaban[0], 2);
}
