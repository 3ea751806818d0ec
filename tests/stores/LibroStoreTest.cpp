#include "BaseParroquia.h"

#include "platform/db/Transaction.h"
#include "stores/LibroStore.h"

namespace {

using LibroStoreTest = BaseParroquia;

// Our formats go only into an empty table, in their order, and only that
// write is announced.
TEST_F(LibroStoreTest, OurFormatsGoOnlyIntoAnEmptyTable)
{
    LibroStore libros(con);
    EXPECT_EQ(libros.SembrarFormatos(), 4);
    EXPECT_EQ(libros.SembrarFormatos(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT Descripcion FROM Libros_Formato ORDER BY IDFormato")),
              LibroStore::Formatos());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Libros_Formato")});
}

} // namespace

namespace {

// Whether a book, or an entry's book, was made by this program: a Null
// reads as not, a missing book or entry as nothing; for every sacrament.
TEST_F(LibroStoreTest, ABookOrAnEntrysBookTellsWhetherItIsNew)
{
    using S = LibroStore::Sacramento;
    struct Caso {
        S sacramento;
        const char* libro;
        const char* partida;
    };
    const Caso casos[] = {
        {S::Bautismo, "INSERT INTO Libro_Bautismo (IDLibroBautismo, Nuevo) VALUES (%1, %2)",
         "INSERT INTO Bautismo (IDBautismo, CodLibro) VALUES (%1, %2)"},
        {S::Confirmacion, "INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, Nuevo) VALUES (%1, %2)",
         "INSERT INTO Confirmacion (IDConfirmacion, CodLibro) VALUES (%1, %2)"},
        {S::Matrimonio, "INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, Nuevo) VALUES (%1, %2)",
         "INSERT INTO Matrimonio (IDMatrimonio, CodLibro) VALUES (%1, %2)"},
        {S::Defuncion, "INSERT INTO Libro_Defuncion (IDLibroDefuncion, Nuevo) VALUES (%1, %2)",
         "INSERT INTO Defuncion (IDDifunto, CodLibro) VALUES (%1, %2)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.libro);
        const auto ejecutar = [&](const char* sql, const QString& a, const QString& b) {
            con.Execute(QString::fromLatin1(sql).arg(a, b));
        };
        ejecutar(c.libro, QStringLiteral("1"), QStringLiteral("True"));
        ejecutar(c.libro, QStringLiteral("2"), QStringLiteral("False"));
        ejecutar(c.libro, QStringLiteral("3"), QStringLiteral("NULL"));
        ejecutar(c.partida, QStringLiteral("10"), QStringLiteral("1"));
        ejecutar(c.partida, QStringLiteral("11"), QStringLiteral("2"));
        ejecutar(c.partida, QStringLiteral("12"), QStringLiteral("99"));
        const LibroStore libros(con);
        EXPECT_EQ(libros.Nuevo(c.sacramento, 1), std::optional<bool>(true));
        EXPECT_EQ(libros.Nuevo(c.sacramento, 2), std::optional<bool>(false));
        EXPECT_EQ(libros.Nuevo(c.sacramento, 3), std::optional<bool>(false));
        EXPECT_EQ(libros.Nuevo(c.sacramento, 4), std::nullopt);
        EXPECT_EQ(libros.NuevoDePartida(c.sacramento, 10), std::optional<bool>(true));
        EXPECT_EQ(libros.NuevoDePartida(c.sacramento, 11), std::optional<bool>(false));
        EXPECT_EQ(libros.NuevoDePartida(c.sacramento, 12), std::nullopt);  // its book has no row
        EXPECT_EQ(libros.NuevoDePartida(c.sacramento, 13), std::nullopt);
    }
}

// An entry takes its open book's next number (1 when the book has none)
// and the book moves on, announced; a closed or missing book gives none
// and nothing changes.
TEST_F(LibroStoreTest, AnEntryTakesItsOpenBooksNextNumber)
{
    using N = LibroStore::NumeroPartida::Negativa;
    exec({"INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, Nombre, Cerrado, NumeroSiguiente) VALUES (1, 'I', False, 41)",
          "INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, Nombre, Cerrado, NumeroSiguiente) VALUES (2, 'II', True, 5)",
          "INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, Nombre, Cerrado, NumeroSiguiente) VALUES (3, 'III', False, NULL)"});
    LibroStore libros(con);
    const auto s = LibroStore::Sacramento::Matrimonio;
    EXPECT_EQ(libros.NumerarPartida(s, 1).numero, 41);
    EXPECT_EQ(libros.NumerarPartida(s, 1).numero, 42);
    EXPECT_EQ(libros.NumerarPartida(s, 3).numero, 1);
    const LibroStore::NumeroPartida cerrado = libros.NumerarPartida(s, 2);
    EXPECT_EQ(cerrado.negativa, N::Cerrado);
    EXPECT_EQ(cerrado.libro, QStringLiteral("II"));
    EXPECT_EQ(libros.NumerarPartida(s, 9).negativa, N::SinLibro);
    EXPECT_EQ(column(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Matrimonio ORDER BY IDLibroMatrimonio")),
              (QStringList{"43", "5", "2"}));
    EXPECT_EQ(avisos, QStringList(3, QStringLiteral("Libro_Matrimonio")));
    EXPECT_EQ(libros.LibrosAbiertos(s), 2);

    avisos.clear();
    EXPECT_TRUE(libros.Cerrar(s, 1));
    EXPECT_FALSE(libros.Cerrar(s, 1)) << "already closed";
    EXPECT_EQ(libros.LibrosAbiertos(s), 1);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Libro_Matrimonio")});
}

} // namespace

namespace {

// The entry tables name their sacrament; a book's entries are counted and
// an entry's void flag read in that sacrament's tables only.
TEST_F(LibroStoreTest, EntriesOfABookAndWhetherAnEntryIsVoid)
{
    using S = LibroStore::Sacramento;
    EXPECT_EQ(LibroStore::DeTablaPartidas(QStringLiteral("Bautismo")), S::Bautismo);
    EXPECT_EQ(LibroStore::DeTablaPartidas(QStringLiteral("defuncion")), S::Defuncion);
    EXPECT_FALSE(LibroStore::DeTablaPartidas(QStringLiteral("Libro_Bautismo")));
    EXPECT_FALSE(LibroStore::DeTablaPartidas(QStringLiteral("Bautismo; DROP TABLE Padron")));

    exec({"INSERT INTO Bautismo (IDBautismo, CodLibro, Anulada) VALUES (1, 5, True), (2, 5, False), (3, 6, False)",
          "INSERT INTO Defuncion (IDDifunto, CodLibro, Anulada) VALUES (1, 5, False)"});
    LibroStore libros(con);
    EXPECT_EQ(libros.CuantasPartidas(S::Bautismo, 5), 2);
    EXPECT_EQ(libros.CuantasPartidas(S::Defuncion, 5), 1);
    EXPECT_EQ(libros.CuantasPartidas(S::Matrimonio, 5), 0);
    EXPECT_EQ(libros.Anulada(S::Bautismo, 1), true);
    EXPECT_EQ(libros.Anulada(S::Bautismo, 2), false);
    EXPECT_EQ(libros.Anulada(S::Defuncion, 1), false);
    EXPECT_FALSE(libros.Anulada(S::Confirmacion, 1));
}

// The formats the database holds, by id, as the import wizard offers them.
TEST_F(LibroStoreTest, TheStoredFormatsById)
{
    exec({"INSERT INTO Libros_Formato (IDFormato, Descripcion) VALUES (2, 'Dos'), (1, 'Una')"});
    EXPECT_EQ(LibroStore(con).FormatosGuardados(), (QList<QPair<qint64, QString>>{{1, "Una"}, {2, "Dos"}}));
}

} // namespace

namespace {

// The import of the older program's books writes in the caller's
// transaction, one per sacrament: a book is made once per name, its next
// number only rises, each entry goes in with its side rows, and the lists
// hear of it all once, when the caller commits.
TEST_F(LibroStoreTest, ImportedEntriesGoInWithTheirSideRowsAndAreHeardAtTheCommit)
{
    using S = LibroStore::Sacramento;
    LibroStore libros(con);
    {
        db::Transaction transaccion(con);
        const qint64 libro = libros.LibroImportado(S::Confirmacion, QStringLiteral("C1"), 7);
        EXPECT_EQ(libros.LibroImportado(S::Confirmacion, QStringLiteral("C1"), 7), libro);
        EXPECT_NE(libros.LibroImportado(S::Confirmacion, QStringLiteral("C1"), 8), libro);
        PartidaImportada p;
        p.idLibro = libro;
        p.folio = 4;
        p.numero = QStringLiteral("12");
        p.fecha = QStringLiteral("19580305");
        p.persona = {QStringLiteral("Eva"), QStringLiteral("Sol"), QStringLiteral("Mar")};
        p.nombrePadre = QStringLiteral("Íñigo");
        p.nombreMadre = QStringLiteral("Begoña");
        p.padrino = QStringLiteral("Tomás");
        p.ministro = QStringLiteral("D. Juan");
        libros.ImportarPartida(S::Confirmacion, p);
        libros.SubirNumeroSiguiente(S::Confirmacion, libro, 13);
        libros.SubirNumeroSiguiente(S::Confirmacion, libro, 5);
        EXPECT_TRUE(avisos.isEmpty());
        transaccion.Commit();
    }
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Confirmacion,Confirmacion_Datos,Libro_Confirmacion")});
    EXPECT_EQ(column(QStringLiteral("SELECT l.Nombre || '|' || l.CodInstitucion || '|' || l.NumeroSiguiente || '|' "
                                    "|| l.Nuevo || '|' || l.Cerrado || '|' || c.Folio || '|' || c.Numero || '|' || "
                                    "c.Nombre || '|' || c.SegundoApellido || '|' || c.NombrePadre || '|' || "
                                    "c.NombreMadre || '|' || c.Anulada || '|' || d.FechaConfirmacion || '|' || "
                                    "d.Ministro || '|' || d.Padrino FROM Confirmacion c, Libro_Confirmacion l, "
                                    "Confirmacion_Datos d WHERE l.IDLibroConfirmacion = c.CodLibro AND "
                                    "d.CodConfirmacion = c.IDConfirmacion")),
              QStringList{QStringLiteral("C1|7|13|0|0|4|12|Eva|Mar|Íñigo|Begoña|0|19580305|D. Juan|Tomás")});

    // A death has no request column; its data row takes the date.
    avisos.clear();
    PartidaImportada d;
    d.idLibro = libros.LibroImportado(S::Defuncion, QStringLiteral("D1"), 7);
    d.numero = QStringLiteral("1");
    d.fecha = QStringLiteral("20000101");
    d.persona = {QStringLiteral("Luis"), QStringLiteral("Gil"), QString()};
    d.consorte = QStringLiteral("Ana");
    d.parroco = QStringLiteral("D. Pedro");
    libros.ImportarPartida(S::Defuncion, d);
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Libro_Defuncion"), QStringLiteral("Defuncion,Defuncion_Datos")}));
    EXPECT_EQ(column(QStringLiteral("SELECT f.Nombre || '|' || f.Consorte || '|' || f.Parroco || '|' || "
                                    "x.FechaDefuncion FROM Defuncion f, Defuncion_Datos x WHERE x.CodDifunto = "
                                    "f.IDDifunto")),
              QStringList{QStringLiteral("Luis|Ana|D. Pedro|20000101")});
}

// What a number counts as for the book's next number, and the order of a
// folio's numbers: the lists' `Val`, so no figures count as 0 and numbers of
// one value are equal (their entries keep the order of their ids).
TEST_F(LibroStoreTest, NumbersCountAndSortAsTheListsOrderThem)
{
    const std::pair<const char*, std::optional<qint64>> valores[] = {
        {"12", 12},   {" 12 bis", 12}, {"01", 1},         {"0", 0},           {"XII", std::nullopt},
        {"", std::nullopt}, {"bis 3", std::nullopt}, {"9999998", 9999998}, {"9999999", std::nullopt},
        {"00000000012", 12}, {"123456789", std::nullopt}};
    for (const auto& [numero, valor] : valores)
        EXPECT_EQ(LibroStore::ValorNumero(QString::fromLatin1(numero)), valor) << numero;

    QStringList numeros{"100", "12 bis", "9", "XII", "10", "", "A-3", "99", "12", "1", "12345678901", "0012 ter", "B"};
    std::stable_sort(numeros.begin(), numeros.end(), LibroStore::NumeroAntes);
    EXPECT_EQ(numeros, (QStringList{"XII", "", "A-3", "B", "1", "9", "10", "12 bis", "12", "0012 ter", "99", "100",
                                    "12345678901"}));
    EXPECT_FALSE(LibroStore::NumeroAntes(QStringLiteral("01"), QStringLiteral("1")));
    EXPECT_FALSE(LibroStore::NumeroAntes(QStringLiteral("1"), QStringLiteral("01")));
}

// The book's next number after an entry whose number is typed: it follows
// the entries when it followed them, up and back again; it rises when they
// pass a number set ahead of them; a number set below them (a book
// numbered from 1 each year) stays.
TEST_F(LibroStoreTest, ATypedNumberMovesTheNextNumberAsTheEntriesLeadIt)
{
    using S = LibroStore::Sacramento;
    struct Caso {
        const char* que;
        qint64 siguiente;         // the book's next number before
        const char* partidas;     // "folio/number" of entries 1, 2... (" " between them)
        qint64 partida;           // the entry written (0: a new one)
        const char* numero;
        qint64 despues;
    };
    const Caso casos[] = {
        {"a correction up, past the next number", 5, "1/1 1/2 2/3 2/4", 4, "40", 41},
        {"the same correction taken back", 41, "1/1 1/2 2/3 2/40", 4, "4", 5},
        {"taken back in the middle of the book", 41, "1/1 1/2 2/40 3/10", 3, "3", 11},
        {"a correction below the last", 5, "1/1 1/2 2/3 2/4", 4, "3 bis", 4},
        {"an old entry typed at the end", 5, "1/1 1/2 2/3 2/4", 0, "17", 18},
        {"an old entry without figures", 5, "1/1 1/2 2/3 2/4", 0, "XII", 5},
        {"a number set ahead, not reached", 20, "1/1 1/2", 0, "7", 20},
        {"a number set ahead, passed", 20, "1/1 1/2", 0, "34", 35},
        {"a new year begun again at 1 stays", 1, "1/1 1/2 20/41", 0, "17", 1},
        {"nor a correction of the new year's entries", 4, "1/1 20/41 21/1 21/2 22/3", 5, "30", 4},
        {"nor an old entry numbered 1 after the others", 16, "1/1 7/15", 0, "1", 16},
        {"a book without entries", 1, "", 0, "1", 2},
    };
    LibroStore libros(con);
    qint64 libro = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ++libro;
        con.Exec(QStringLiteral("INSERT INTO Libro_Bautismo (IDLibroBautismo, Nombre, Cerrado, NumeroSiguiente) "
                                "VALUES (?, 'I', False, ?)"),
                 {libro, c.siguiente});
        qint64 id = 0;
        for (const QString& p : QString::fromLatin1(c.partidas).split(u' ', Qt::SkipEmptyParts))
            con.Exec(QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero) VALUES (?, ?, ?, ?)"),
                     {libro * 100 + ++id, libro, p.section(u'/', 0, 0).toLongLong(), p.section(u'/', 1)});
        avisos.clear();
        libros.SeguirNumero(S::Bautismo, libro, c.partida ? libro * 100 + c.partida : 0, QString::fromLatin1(c.numero));
        EXPECT_EQ(scalar(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo WHERE IDLibroBautismo = %1")
                             .arg(libro))
                      .toInt64(),
                  c.despues);
        EXPECT_EQ(avisos.size(), c.despues == c.siguiente ? 0 : 1);
    }
}

// The entries a next number may meet: those numbered from it on, by number.
TEST_F(LibroStoreTest, TheEntriesANextNumberMayMeet)
{
    exec({"INSERT INTO Libro_Defuncion (IDLibroDefuncion, Nombre, Cerrado, NumeroSiguiente) VALUES (1, 'I', False, 9)",
          "INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido) VALUES "
          "(1, 1, 2, '8', 'Ana', 'Gil'), (2, 1, 1, '1', 'Eva', 'Sol'), (3, 1, 2, 'VIII', 'Luz', 'Mar'), "
          "(4, 1, 1, '3 bis', 'Pío', 'Paz'), (5, 2, 1, '5', 'Otro', 'Libro')"});
    QStringList partidas;
    for (const LibroStore::PartidaEnLibro& p : LibroStore(con).PartidasDesde(LibroStore::Sacramento::Defuncion, 1, 3))
        partidas << p.folio.toString() + u'/' + p.numero + u' ' + p.persona;
    EXPECT_EQ(partidas, (QStringList{"1/3 bis Pío Paz", "2/8 Ana Gil"}));
}

// An entry's place is one value however its number is written: "01" is the
// "1" of the same folio; a number the book tells apart is another.
TEST_F(LibroStoreTest, ANumberIsOneNumberHoweverWritten)
{
    using S = LibroStore::Sacramento;
    const std::pair<const char*, const char*> numeros[] = {{"01", "1"},          {" 001 ", "1"},         {"0", "0"},
                                                           {"00", "0"},          {"34 BIS", "34 bis"},   {"", ""},
                                                           {"034  bis", "34 bis"}, {"A01", "a01"}};
    for (const auto& [escrito, comparable] : numeros)
        EXPECT_EQ(LibroStore::NumeroComparable(QString::fromLatin1(escrito)), QString::fromLatin1(comparable)) << escrito;

    LibroStore libros(con);
    PartidaImportada p;
    p.idLibro = libros.LibroImportado(S::Confirmacion, QStringLiteral("1970-C"), 7);
    p.folio = 1;
    p.numero = QStringLiteral("1");
    p.fecha = QStringLiteral("19700601");
    p.persona = {QStringLiteral("Ana"), QStringLiteral("Gil"), QStringLiteral("Rey")};
    p.nombrePadre = QStringLiteral("Juan Gil");
    const qint64 ana = libros.ImportarPartida(S::Confirmacion, p);
    ASSERT_GT(ana, 0);
    EXPECT_EQ(libros.OtraPartidaConNumero(S::Confirmacion, p.idLibro, qint64(1), QStringLiteral("01"), 0),
              QStringLiteral("Ana Gil Rey"));
    EXPECT_EQ(libros.OtraPartidaConNumero(S::Confirmacion, p.idLibro, qint64(1), QStringLiteral("01"), ana), std::nullopt);
    EXPECT_EQ(libros.OtraPartidaConNumero(S::Confirmacion, p.idLibro, qint64(1), QStringLiteral("1 bis"), 0), std::nullopt);
    EXPECT_EQ(libros.OtraPartidaConNumero(S::Confirmacion, p.idLibro, qint64(2), QStringLiteral("1"), 0), std::nullopt);
    // The import takes "01" for the place Ana's entry holds.
    p.numero = QStringLiteral("01");
    EXPECT_EQ(libros.ImportarPartida(S::Confirmacion, p), 0);

    // The same confirmation of the same person, found in any book: same
    // name and the same date or a parent; a namesake of other parents and
    // date is another person.
    using D = LibroStore::DatosSacramento;
    const auto buscar = [&](const D& d) { return libros.MismoSacramento(S::Confirmacion, d, 0); };
    const auto misma = buscar(D{QStringLiteral("ANA"), QStringLiteral("gil"), QStringLiteral("Rey"), {},
                                QStringLiteral("19700601"), {}, {}});
    ASSERT_TRUE(misma.has_value());
    EXPECT_EQ(misma->libro, QStringLiteral("1970-C"));
    EXPECT_EQ(misma->numero, QStringLiteral("1"));
    EXPECT_TRUE(misma->mismaFecha);
    EXPECT_TRUE(buscar(D{QStringLiteral("Ana"), QStringLiteral("Gil"), QStringLiteral("Rey"), {}, QStringLiteral("19710101"),
                         QStringLiteral("juan  GIL"), {}})
                    .has_value());
    EXPECT_FALSE(buscar(D{QStringLiteral("Ana"), QStringLiteral("Gil"), QStringLiteral("Rey"), {},
                          QStringLiteral("19710101"), QStringLiteral("Luis Gil"), {}})
                     .has_value());
    EXPECT_FALSE(buscar(D{QStringLiteral("Ana"), QStringLiteral("Gil"), QStringLiteral("Sanz"), {},
                          QStringLiteral("19700601"), {}, {}})
                     .has_value());
    EXPECT_FALSE(libros.MismoSacramento(S::Confirmacion, D{QStringLiteral("Ana"), QStringLiteral("Gil"), QStringLiteral("Rey"),
                                                           {}, QStringLiteral("19700601"), {}, {}},
                                        ana)
                     .has_value());
}

} // namespace
