/*
 * Tests for RegistroStore against a table whose names all need brackets, built fresh by the
 * fixture's constructor on the connection `con` that the store shares. Each test writes rows
 * through the store, then checks them through the store or straight through `con`. The checks
 * cover reading, writing and deleting rows, counts and keys by column, comparing a row as read
 * with the row now, refusing names that brackets cannot hold, and reference queries. They also
 * cover which table names reach `avisos`, and when, inside and outside `EnTransaccion`.
 */
#include "BaseParroquia.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"
#include "stores/RegistroStore.h"
#include "support/ErrorNumber.h"

#include <stdexcept>

namespace {

// These names must match the CREATE TABLE in the constructor word for word.
const QString kTabla = QStringLiteral("Notas de paso");
const QString kClave = QStringLiteral("Id Nota");
const QString kTexto = QStringLiteral("Texto libre");
// A key word of the language as a column name.
const QString kOrden = QStringLiteral("Select");

// A table whose names are written only as identifiers can be: blanks in
// them and a key word among them.
class RegistroStoreTest : public BaseParroquia {
protected:
    // COUNTER makes `[Id Nota]` a number the database assigns, so the keys of inserted rows rise;
    // the first test relies on that.
    RegistroStoreTest()
    {
        con.Execute(QStringLiteral("CREATE TABLE [Notas de paso] ([Id Nota] COUNTER PRIMARY KEY, "
                                   "[Texto libre] TEXT(50), [Select] INTEGER)"));
    }

    // Columns and values pair by position, so `kTexto` gets `texto` and `kOrden` gets `orden`; the
    // new row's key is returned.
    qint64 Nota(const QString& texto, qint64 orden)
    {
        return store.Insertar(kTabla, {kTexto, kOrden}, {texto, orden});
    }

    // Built on the fixture's `con`, so its writes are seen by `con.Exec`, `scalar` and the
    // transaction state checked below.
    RegistroStore store{con};
};

// Values are bound whatever they hold, and every statement reaches the row
// through names that need brackets.
TEST_F(RegistroStoreTest, RowsAreWrittenReadAndDeletedThroughTheirNames)
{
    // Quotes and a second statement in the text: reading it back unchanged, with the row still
    // there, shows it went in as a bound value.
    const QString comillas = QStringLiteral("O'Donnell\"); DELETE FROM [Notas de paso]; --");
    const qint64 id = Nota(comillas, 3);
    ASSERT_GT(id, 0);

    std::optional<RegistroStore::Fila> fila = store.Leer(kTabla, kClave, id, {kTexto, kOrden});
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->value(kTexto).toString(), comillas);
    EXPECT_EQ(fila->value(kOrden).toInt64(), 3);

    store.Actualizar(kTabla, kClave, id, {kOrden}, {qint64(7)});
    EXPECT_EQ(store.Leer(kTabla, kClave, id, {kTexto, kOrden})->value(kOrden).toInt64(), 7);
    // An empty column list still finds the row by its key and returns a row with no entries.
    EXPECT_EQ(store.Leer(kTabla, kClave, id, {})->size(), 0) << "the key alone is read";

    // No columns at all still adds a row; its key is above `id`, and its text reads back as null.
    const qint64 vacia = store.Insertar(kTabla, {}, {});
    EXPECT_GT(vacia, id);
    EXPECT_TRUE(store.Leer(kTabla, kClave, vacia, {kTexto})->value(kTexto).isNull());

    store.Eliminar(kTabla, kClave, id);
    EXPECT_FALSE(store.Leer(kTabla, kClave, id, {kTexto}));
    EXPECT_TRUE(store.Leer(kTabla, kClave, vacia, {kTexto}));
}

TEST_F(RegistroStoreTest, CountsAndKeysFollowTheColumnGiven)
{
    const qint64 a = Nota(QStringLiteral("a"), 5);
    const qint64 b = Nota(QStringLiteral("b"), 5);
    Nota(QStringLiteral("c"), 6);

    // Rows a and b hold 5, so that count is 2. ContarOtras leaves out the row whose key is a: for
    // 5 only b remains (1); for 6, c counts (1), since a is not 6.
    EXPECT_EQ(store.Contar(kTabla, kOrden, 5), 2);
    EXPECT_EQ(store.Contar(kTabla, kOrden, 9), 0);
    EXPECT_EQ(store.ContarOtras(kTabla, kOrden, 5, kClave, a), 1);
    EXPECT_EQ(store.ContarOtras(kTabla, kOrden, 6, kClave, a), 1);
    EXPECT_EQ(store.Claves(kTabla, kClave, kOrden, 5), (QList<qint64>{a, b}));
    EXPECT_TRUE(store.Claves(kTabla, kClave, kOrden, 9).isEmpty());
}

// The check before a write: the row as it was read, against the row now.
TEST_F(RegistroStoreTest, ComparingTellsAGoneRowAndTheFirstColumnChanged)
{
    const qint64 id = Nota(QStringLiteral("leída"), 1);
    const RegistroStore::Fila leida = *store.Leer(kTabla, kClave, id, {kTexto, kOrden});

    struct Caso {
        const char* nombre;
        const char* cambio; // run on the row before comparing; empty: none
        bool existe;
        QString columna;
    };
    const Caso casos[] = {
        {"sin cambios", "", true, {}},
        {"mismo valor escrito otra vez", "UPDATE [Notas de paso] SET [Select] = 1", true, {}},
        {"otro texto", "UPDATE [Notas de paso] SET [Texto libre] = 'otra'", true, kTexto},
        {"otro número", "UPDATE [Notas de paso] SET [Select] = 2", true, kOrden},
        {"vaciado", "UPDATE [Notas de paso] SET [Select] = Null", true, kOrden},
        {"eliminada", "DELETE FROM [Notas de paso]", false, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from the row as it was read, under the same key, so only the case's own
        // change differs from `leida`.
        con.Exec(QStringLiteral("DELETE FROM [Notas de paso]"));
        con.Exec(QStringLiteral("INSERT INTO [Notas de paso] ([Id Nota], [Texto libre], [Select]) VALUES (?, ?, ?)"),
                 {id, leida.value(kTexto), leida.value(kOrden)});
        // An empty `cambio` has a null first character, so no statement runs. Writing 1 over 1 is
        // no change, while Null over 1 is.
        if (*caso.cambio)
            con.Execute(QString::fromUtf8(caso.cambio));
        const RegistroStore::Comparacion ahora = store.Comparar(kTabla, kClave, id, leida);
        EXPECT_EQ(ahora.existe, caso.existe);
        EXPECT_EQ(ahora.columnaCambiada, caso.columna);
    }
}

// Names come from hand-written definitions; one that brackets cannot hold
// is refused before anything runs.
TEST_F(RegistroStoreTest, ANameBracketsCannotHoldIsRefused)
{
    const qint64 id = Nota(QStringLiteral("queda"), 1);
    // An empty name and names holding a single bracket are each refused with ErrInvalidCall.
    for (const QString& nombre : {QString(), QStringLiteral("Texto]"), QStringLiteral("[Texto")}) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { store.Leer(kTabla, kClave, id, {nombre}); }), vb::ErrInvalidCall);
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { store.Actualizar(kTabla, kClave, id, {nombre}, {1}); }),
                  vb::ErrInvalidCall);
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { store.Eliminar(nombre, kClave, id); }), vb::ErrInvalidCall);
    }
    // One column with no value is refused too.
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { store.Insertar(kTabla, {kTexto}, {}); }), vb::ErrInvalidCall)
        << "one value per column";
    // The count is still 1: none of the refused calls removed or added a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [Notas de paso]")).toInt64(), 1);
}

// The record's write is one transaction: its rows announce their tables
// once, at its commit, a statement that changed no row announces nothing,
// and a failure anywhere in it leaves no row behind and nothing heard.
TEST_F(RegistroStoreTest, TheWriteIsOneTransactionAnnouncedAtItsCommit)
{
    // A second table, so the commit's single announcement names both tables, comma-separated.
    con.Execute(QStringLiteral("CREATE TABLE Otra (Id COUNTER PRIMARY KEY, N INTEGER)"));
    store.EnTransaccion([&] {
        const qint64 id = Nota(QStringLiteral("escrita"), 1);
        store.Actualizar(kTabla, kClave, id, {kOrden}, {qint64(4)});
        store.Insertar(QStringLiteral("Otra"), {QStringLiteral("N")}, {qint64(1)});
        EXPECT_TRUE(avisos.isEmpty()) << "heard before the commit";
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [Notas de paso]")).toInt64(), 1);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Notas de paso,Otra")});

    avisos.clear();
    // No row has key 999, so neither statement changes a row and nothing is announced.
    store.Actualizar(kTabla, kClave, 999, {kOrden}, {qint64(1)});
    store.Eliminar(kTabla, kClave, 999);
    EXPECT_TRUE(avisos.isEmpty()) << "no row changed";
    // Outside a transaction, the insert and the delete each announce the table at once.
    const qint64 id = Nota(QStringLiteral("sola"), 8);
    store.Eliminar(kTabla, kClave, id);
    EXPECT_EQ(avisos, (QStringList{kTabla, kTabla})) << "outside a transaction, each write at once";

    avisos.clear();
    // The exception passes out of EnTransaccion. The row it inserted is gone, no transaction stays
    // open, and nothing is announced.
    EXPECT_THROW(store.EnTransaccion([&] {
        Nota(QStringLiteral("deshecha"), 2);
        throw std::runtime_error("fallo del dueño");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.Contar(kTabla, kOrden, 2), 0);
    EXPECT_FALSE(con.InTransaction());
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(RegistroStoreTest, AReferenceOffersItsQuerysRowsInItsOrder)
{
    const QString consulta = QStringLiteral("SELECT [Id Nota], [Texto libre] FROM [Notas de paso] ORDER BY [Texto libre] DESC");
    // On an empty table the query gives an empty list, and HayFilasReferencia is false.
    EXPECT_TRUE(store.FilasReferencia(consulta).isEmpty());
    EXPECT_FALSE(store.HayFilasReferencia(consulta));

    // DESC on the text puts Zamora before Ávila. Each pair is the first column's key and the
    // second column's text.
    const qint64 a = Nota(QStringLiteral("Ávila"), 0);
    const qint64 z = Nota(QStringLiteral("Zamora"), 0);
    EXPECT_EQ(store.FilasReferencia(consulta),
              (QList<QPair<qint64, QString>>{{z, QStringLiteral("Zamora")}, {a, QStringLiteral("Ávila")}}));
    EXPECT_TRUE(store.HayFilasReferencia(consulta));
}

} // namespace
