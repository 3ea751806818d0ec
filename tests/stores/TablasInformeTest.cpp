#include "platform/db/ChangeNotifier.h"
#include "schema/Estructura.h"
#include "stores/TablasInforme.h"
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"

namespace {

// The report database of the current layout, and what its stores announce.
class TablasInformeTest : public testsupport::TempDatabaseTest {
protected:
    TablasInformeTest() : TempDatabaseTest(QStringLiteral("Informes.mdb"))
    {
        CrearEstructuraInformes(con);
        m_oyente = con.Changes().Subscribe([this](const QStringList& tablas) { avisos << tablas.join(u','); });
    }

    QStringList avisos;

private:
    db::ChangeNotifier::Subscription m_oyente;
};

const QString kOtros = QStringLiteral("Documentos_Matrimonio_Otros");
const QStringList kColumnas = {QStringLiteral("IDDocumentos_Matrimonio_Otros"), QStringLiteral("Tipo")};

// A print's life: rows appended in one write, looked at, emptied; each
// write announced once.
TEST_F(TablasInformeTest, RowsAreAppendedReadAndEmptiedByTableName)
{
    TablasInforme tablas(con);
    EXPECT_TRUE(tablas.Vacia(kOtros));
    tablas.Anadir(kOtros, kColumnas, {{1, QStringLiteral("Testigo")}, {2, QStringLiteral("Padrino")}});
    EXPECT_FALSE(tablas.Vacia(kOtros));
    EXPECT_EQ(tablas.Filas(kOtros), 2);
    EXPECT_EQ(tablas.Primero(kOtros, QStringLiteral("Tipo")).toString(), QStringLiteral("Testigo"));

    tablas.Vaciar(kOtros);
    EXPECT_TRUE(tablas.Vacia(kOtros));
    EXPECT_EQ(tablas.Filas(kOtros), 0);
    EXPECT_NE(testsupport::ErrorNumberOf([&] { tablas.Primero(kOtros, QStringLiteral("Tipo")); }), 0);
    EXPECT_EQ(avisos, QStringList(2, kOtros));
}

// A row that cannot be written leaves none of the call's rows behind.
TEST_F(TablasInformeTest, AppendingIsAllOrNone)
{
    TablasInforme tablas(con);
    EXPECT_NE(testsupport::ErrorNumberOf([&] {
                  tablas.Anadir(kOtros, kColumnas, {{1, QStringLiteral("Testigo")}, {1, QStringLiteral("Repetido")}});
              }),
              0);
    EXPECT_TRUE(tablas.Vacia(kOtros));
    EXPECT_TRUE(avisos.isEmpty());
}

// A fill that writes its rows as it reads them: a read that fails half way
// (the fill ends without Commit) leaves the rows held before, announced
// nothing; a finished one leaves its rows alone.
TEST_F(TablasInformeTest, AStreamedFillReplacesTheRowsOnlyWhenItEnds)
{
    TablasInforme tablas(con);
    tablas.Anadir(kOtros, kColumnas, {{7, QStringLiteral("Antes")}});
    avisos.clear();
    {
        TablasInforme::Relleno relleno(con, kOtros, kColumnas);
        relleno.Anadir({1, QStringLiteral("Testigo")});
    }
    EXPECT_EQ(tablas.Filas(kOtros), 1);
    EXPECT_EQ(tablas.Primero(kOtros, QStringLiteral("Tipo")).toString(), QStringLiteral("Antes"));
    EXPECT_TRUE(avisos.isEmpty());

    TablasInforme::Relleno relleno(con, kOtros, kColumnas);
    relleno.Anadir({1, QStringLiteral("Testigo")});
    relleno.Anadir({2, QStringLiteral("Padrino")});
    relleno.Commit();
    EXPECT_EQ(tablas.Filas(kOtros), 2);
    EXPECT_EQ(tablas.Primero(kOtros, QStringLiteral("Tipo")).toString(), QStringLiteral("Testigo"));
    EXPECT_EQ(avisos, QStringList{kOtros});
}

// A marriage document's row and the rows that belong to it: each detail
// takes the id of its own row; the whole fill is one write (one
// announcement of every table written), and a row that fails leaves none.
TEST_F(TablasInformeTest, RowsWithTheirDetailsAreAppendedTogether)
{
    const QString matrimonio = QStringLiteral("Documentos_Matrimonio");
    const QString novios = QStringLiteral("Documentos_Matrimonio_Novios");
    const auto detalle = [](const QString& tabla, QList<QList<db::Value>> filas) {
        return DetalleInforme{tabla, QStringLiteral("CodDocumentos_Matrimonio"), {QStringLiteral("Nombre")}, filas};
    };
    const QStringList columnas{QStringLiteral("Orden"), QString::fromUtf8("año")};
    TablasInforme tablas(con);
    tablas.AnadirConDetalles(matrimonio, columnas,
                             {{{1, QStringLiteral("2024")},
                               {detalle(novios, {{QStringLiteral("Juan")}}),
                                detalle(kOtros, {{QStringLiteral("Testigo 1")}, {QStringLiteral("Testigo 2")}})}},
                              {{2, QStringLiteral("2025")}, {detalle(novios, {}), detalle(kOtros, {{QStringLiteral("Ana")}})}}});
    EXPECT_EQ(column(QStringLiteral("SELECT IDDocumentos_Matrimonio & ':' & año FROM Documentos_Matrimonio "
                                    "ORDER BY Orden")),
              QStringList({"1:2024", "2:2025"}));
    EXPECT_EQ(column(QStringLiteral("SELECT CodDocumentos_Matrimonio & ':' & Nombre FROM Documentos_Matrimonio_Novios")),
              QStringList{"1:Juan"});
    EXPECT_EQ(column(QStringLiteral("SELECT CodDocumentos_Matrimonio & ':' & Nombre FROM Documentos_Matrimonio_Otros "
                                    "ORDER BY IDDocumentos_Matrimonio_Otros")),
              QStringList({"1:Testigo 1", "1:Testigo 2", "2:Ana"}));
    ASSERT_EQ(avisos.size(), 1);
    QStringList oidas = avisos[0].split(u',');
    oidas.sort();
    EXPECT_EQ(oidas, QStringList({matrimonio, novios, kOtros}));

    // The third row's witness repeats an id: neither its row nor the fourth's is kept.
    avisos.clear();
    const DetalleInforme repetido{kOtros, QStringLiteral("CodDocumentos_Matrimonio"),
                                  {QStringLiteral("IDDocumentos_Matrimonio_Otros")}, {{1}}};
    EXPECT_NE(testsupport::ErrorNumberOf([&] {
                  tablas.AnadirConDetalles(matrimonio, columnas,
                                           {{{3, QStringLiteral("2026")}, {detalle(novios, {{QStringLiteral("Luis")}})}},
                                            {{4, QStringLiteral("2026")}, {repetido}}});
              }),
              0);
    EXPECT_EQ(tablas.Filas(matrimonio), 2);
    EXPECT_EQ(tablas.Filas(novios), 1);
    EXPECT_TRUE(avisos.isEmpty());
}

// Names go into the statement text, so anything but a plain identifier is
// refused before a statement runs.
TEST_F(TablasInformeTest, ANameThatIsNoIdentifierIsRefused)
{
    exec({"INSERT INTO Recibos (NumeroRecibo) VALUES ('7')"});
    TablasInforme tablas(con);
    const QString malos[] = {QStringLiteral("Recibos; DROP TABLE Recibos"), QStringLiteral("Recibos WHERE 1=0"),
                             QString(), QStringLiteral("[Recibos]"), QStringLiteral("1Recibos")};
    for (const QString& malo : malos) {
        SCOPED_TRACE(malo.toStdString());
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { tablas.Vaciar(malo); }), vb::ErrInvalidCall);
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { TablasInforme::Vaciado(con, {malo}); }), vb::ErrInvalidCall);
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { tablas.Primero(QStringLiteral("Recibos"), malo); }),
                  vb::ErrInvalidCall);
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { tablas.Anadir(QStringLiteral("Recibos"), {malo}, {{1}}); }),
                  vb::ErrInvalidCall);
    }
    EXPECT_EQ(tablas.Filas(QStringLiteral("Recibos")), 1);
}

// What the print guard runs empties exactly the named tables, each as its
// own announced write; a table that fails is passed over, so the others
// are still emptied, and the first failure raises at the end.
TEST_F(TablasInformeTest, TheGuardsEmptyingTriesEveryTableAndRaisesTheFirstFailure)
{
    exec({"INSERT INTO Recibos (NumeroRecibo) VALUES ('7')",
          "INSERT INTO Documentos_Matrimonio_Otros (IDDocumentos_Matrimonio_Otros) VALUES (1)"});
    QStringList avisos;
    const auto oyente = con.Changes().Subscribe([&avisos](const QStringList& tablas) { avisos << tablas; });
    TablasInforme::Vaciado(con, {QStringLiteral("Recibos")})();
    TablasInforme tablas(con);
    EXPECT_TRUE(tablas.Vacia(QStringLiteral("Recibos")));
    EXPECT_FALSE(tablas.Vacia(kOtros));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Recibos")});

    exec({"INSERT INTO Recibos (NumeroRecibo) VALUES ('8')"});
    EXPECT_NE(testsupport::ErrorNumberOf(
                  [&] { TablasInforme::Vaciado(con, {QStringLiteral("NoExiste"), QStringLiteral("Recibos"), kOtros})(); }),
              0);
    EXPECT_TRUE(tablas.Vacia(QStringLiteral("Recibos")));
    EXPECT_TRUE(tablas.Vacia(kOtros));
}

} // namespace
