/*
 * Tests TrasvaseStore, which reads rows from the old database and writes copies into the parish
 * one. Recorrer walks an old table in key order with a callback per row and one for progress;
 * Copiar inserts a row on a new id with chosen columns replaced; Leer fetches one row by key.
 * MunicipioAnterior and TipoDonativoAnterior read names from the old database, and MunicipioStore
 * and ReciboStore then find those names in the parish database or make them, with the fixture's
 * announcements showing which tables each new row touched.
 */
#include "BaseParroquia.h"

#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "schema/Estructura.h"
#include "stores/MunicipioStore.h"
#include "stores/ReciboStore.h"
#include "stores/TrasvaseStore.h"

namespace {

// The previous version's database (the old one, `anterior`) beside the
// parish database (`con`), both of the current layout.
class TrasvaseStoreTest : public BaseParroquia {
protected:
    // The old database gets its layout from CrearEstructuraDuzediv; con's comes from the base
    // fixture.
    TrasvaseStoreTest() { CrearEstructuraDuzediv(anterior.con); }

    testsupport::TempDatabase anterior;
};

// The old rows are read by their key with the progress told, one row by its
// key, and copied on new ids: the columns both databases have but the key,
// with the changed values; each copy is heard once the caller commits.
TEST_F(TrasvaseStoreTest, OldRowsAreReadByKeyAndCopiedOnNewIds)
{
    // Old keys 7 and 3 are inserted out of order, so the read order shows Recorrer goes by key.
    anterior.exec({"INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (7, '0049', 'Banco de aquí'), "
                   "(3, '2100', 'Caja')",
                   "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (5, 7, '1234')"});
    // A parish bank already holds id 40; the copies are expected to take ids above it.
    exec({"INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (40, '0001', 'Otro')"});
    TrasvaseStore trasvase(anterior.con, con);

    QStringList leidos;
    QList<QPair<qint64, qint64>> avances;
    {
        db::Transaction transaccion(con);
        trasvase.Recorrer(
            QStringLiteral("Banco"), QStringLiteral("IDBanco"),
            [&](const FilaAnterior& fila) {
                leidos << QStringLiteral("%1 %2").arg(fila.Id("IDBanco")).arg(fila.Texto("Nombre"));
                // Copies the columns both databases share except IDBanco, with Nombre replaced by
                // the old name plus " (antes)".
                trasvase.Copiar(QStringLiteral("Banco"), QStringLiteral("IDBanco"), fila,
                                {{QStringLiteral("Nombre"), fila.Texto("Nombre") + QStringLiteral(" (antes)")}});
            },
            [&](qint64 leidas, qint64 total) { avances.append({leidas, total}); });
        EXPECT_TRUE(avisos.isEmpty());
        transaccion.Commit();
    }
    EXPECT_EQ(leidos, (QStringList{"3 Caja", "7 Banco de aquí"}));
    // Progress is told before the first row, as 0 of 2, and after the last, as 2 of 2.
    EXPECT_EQ(avances, (QList<QPair<qint64, qint64>>{{0, 2}, {2, 2}}));
    // New ids follow read order: Caja, read first, gets the lower one.
    EXPECT_EQ(column(QStringLiteral("SELECT Codigo || '|' || Nombre FROM Banco WHERE IDBanco > 40 ORDER BY IDBanco")),
              (QStringList{"2100|Caja (antes)", "0049|Banco de aquí (antes)"}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Banco")});

    QString codigo;
    EXPECT_TRUE(trasvase.Leer(QStringLiteral("Sucursal"), QStringLiteral("IDSucursal"), 5,
                              [&](const FilaAnterior& fila) { codigo = fila.Texto("Codigo"); }));
    EXPECT_EQ(codigo, QStringLiteral("1234"));
    // Key 6 is absent: Leer returns false and never calls the callback, whose FAIL would end the
    // test.
    EXPECT_FALSE(trasvase.Leer(QStringLiteral("Sucursal"), QStringLiteral("IDSucursal"), 6,
                               [](const FilaAnterior&) { FAIL(); }));
    // A name that is no plain identifier never reaches a statement.
    EXPECT_THROW(trasvase.Leer(QStringLiteral("Sucursal; DROP TABLE Banco"), QStringLiteral("IDSucursal"), 5,
                               [](const FilaAnterior&) {}),
                 vb::VbError);
    EXPECT_THROW(TrasvaseStore::Columnas(con, QStringLiteral("NoHay")), vb::VbError);
}

// An old town and donation type are matched by name in the parish database,
// made (with the province) when missing, and each made row is announced.
TEST_F(TrasvaseStoreTest, OldTownsAndDonationTypesAreMatchedByNameOrMade)
{
    // One old town name has spaces around it and another has no province.
    anterior.exec({"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'León')",
                   "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, ' La Bañeza ', 1), "
                   "(11, 'Sin provincia', NULL)",
                   "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (4, 'Cuota')"});
    exec({"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (20, 'León')",
          "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (30, 'Astorga', 20)",
          "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (50, 'Colecta')"});
    const TrasvaseStore trasvase(anterior.con, con);
    // The name comes back trimmed, paired with the old province's name; a null province gives an
    // empty name.
    EXPECT_EQ(trasvase.MunicipioAnterior(10), (QPair<QString, QString>{"La Bañeza", "León"}));
    EXPECT_EQ(trasvase.MunicipioAnterior(11), (QPair<QString, QString>{"Sin provincia", ""}));
    // Id 12 does not exist, so the result tests false.
    EXPECT_FALSE(trasvase.MunicipioAnterior(12));
    EXPECT_EQ(trasvase.TipoDonativoAnterior(4), QStringLiteral("Cuota"));
    EXPECT_EQ(trasvase.TipoDonativoAnterior(5), QString());

    MunicipioStore municipios(con);
    EXPECT_EQ(municipios.MunicipioImportado(QStringLiteral("Astorga"), QStringLiteral("León")), 30);
    EXPECT_EQ(municipios.MunicipioImportado(QString(), QStringLiteral("León")), 0);
    EXPECT_TRUE(avisos.isEmpty());
    // La Bañeza is made under the existing León, so only Municipio is announced; the repeat call
    // finds it and announces nothing.
    const qint64 banneza = municipios.MunicipioImportado(QStringLiteral("La Bañeza"), QStringLiteral("León"));
    EXPECT_EQ(municipios.MunicipioImportado(QStringLiteral("La Bañeza"), QStringLiteral("León")), banneza);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Municipio")});
    // Neither Soria exists, so town and province are made together and heard as one announcement
    // naming both tables.
    municipios.MunicipioImportado(QStringLiteral("Soria"), QStringLiteral("Soria"));
    EXPECT_EQ(avisos.last(), QStringLiteral("Municipio,Provincia"));
    EXPECT_EQ(column(QStringLiteral("SELECT m.Nombre || '|' || p.Nombre FROM Municipio m, Provincia p WHERE "
                                    "m.CodProvincia = p.IDProvincia ORDER BY m.IDMunicipio")),
              (QStringList{"Astorga|León", "La Bañeza|León", "Soria|Soria"}));

    avisos.clear();
    ReciboStore recibos(con);
    EXPECT_EQ(recibos.TipoDonativoImportado(QStringLiteral("Colecta")), 50);
    EXPECT_TRUE(avisos.isEmpty());
    // Cuota is made once on a new id; the repeat finds it, leaving a single announcement.
    const qint64 cuota = recibos.TipoDonativoImportado(QStringLiteral("Cuota"));
    EXPECT_NE(cuota, 50);
    EXPECT_EQ(recibos.TipoDonativoImportado(QStringLiteral("Cuota")), cuota);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Tipo_Donativo")});
}

} // namespace
