/*
 * Runs an import in child processes and kills each child with SIGKILL at a chosen point,
 * collecting what the database holds after every kill. EstadosMatandoEnCadaCommit counts commits
 * with an SQLite commit hook and moves the kill one commit later per run, stopping at the first
 * child that finishes. EstadosMatandoAlEscribir first runs the import whole to count its commit's
 * writes, puts the file's bytes back, and then kills one child per point from
 * muerte_al_escribir::Puntos. In both, `estado` runs in the parent after each child is gone, so it
 * reads the file as the child left it.
 */
#include "MuerteEnCommit.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

namespace {

// Shared by the child's body and the hook: `matarEn` is the commit to die at, counted from 1, and
// `vistos` is how many commits have begun so far.
struct Cuenta {
    int matarEn = 0;
    int vistos = 0;
};

// Because the count is pre-incremented, the first commit counts as 1: with matarEn = 3 the third
// commit raises SIGKILL as it begins. Returning 0 lets every other commit go through.
int AlComenzarCommit(void* datos)
{
    auto* cuenta = static_cast<Cuenta*>(datos);
    if (++cuenta->vistos == cuenta->matarEn)
        std::raise(SIGKILL);
    return 0;
}

} // namespace

QStringList EstadosMatandoEnCadaCommit(db::Connection& con, const std::function<void(db::Connection&)>& importar,
                                       const std::function<QString()>& estado)
{
    // Read in the parent so that each child opens a connection of its own to the same database.
    const QString cadena = con.ConnectionString();
    QStringList estados;
    // Limit on runs: an import still being killed after 40 runs is reported as a failure instead
    // of looping on.
    constexpr int kMaximo = 40;
    for (int n = 1; n <= kMaximo; ++n) {
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                db::Connection propia;
                propia.Open(cadena);
                Cuenta cuenta{n, 0};
                // Set on the child's own handle before the import starts, so that every one of the
                // import's commits is counted.
                sqlite3_commit_hook(propia.handle(), AlComenzarCommit, &cuenta);
                try {
                    importar(propia);
                    // "fin" means the import returned without a kill. An exception's text is sent
                    // instead, so a failure shows in the parent's expectation.
                    enviar("fin");
                } catch (const std::exception& error) {
                    enviar(QByteArray("error: ") + error.what());
                }
            },
            60);
        // Read after every child, killed or not: the list gets one state per run. With three
        // commits, runs 1 to 3 are killed and run 4 finishes, which gives four states.
        estados << estado();
        // A finished child ran past every commit, so its state is the import's whole outcome and
        // the loop ends.
        if (hijo.terminado) {
            EXPECT_EQ(hijo.salida, QByteArray("fin")) << hijo.errores.toStdString();
            return estados;
        }
        // Any end other than the expected kill stops the loop with the states gathered so far.
        EXPECT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
        if (hijo.senal != SIGKILL)
            return estados;
    }
    ADD_FAILURE() << "the import was still committing after " << kMaximo << " commits";
    return estados;
}

QStringList EstadosMatandoAlEscribir(db::Connection& con, const std::function<void(db::Connection&)>& importar,
                                     const std::function<QString()>& estado, int* cortadas)
{
    namespace muerte = testsupport::muerte_al_escribir;
    const QString cadena = con.ConnectionString();
    // Path of the main file, used for the byte snapshot and for the checks after each kill.
    const QString archivo = QString::fromUtf8(sqlite3_db_filename(con.handle(), "main"));
    const auto ejecutar = [&](int matarEn) {
        return testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                // The write interception is installed before the connection opens and armed on
                // this handle. The counting run passes 0 and is expected to finish, not die.
                muerte::Instalar();
                db::Connection propia;
                propia.Open(cadena);
                muerte::ArmarAlConfirmar(propia.handle(), matarEn);
                try {
                    importar(propia);
                    // The write count travels as text. The parent reads it with toInt, which gives
                    // 0 for an "error: ..." reply, so `total > 0` also catches a failed import.
                    enviar(QByteArray::number(muerte::Escrituras()));
                } catch (const std::exception& error) {
                    enviar(QByteArray("error: ") + error.what());
                }
            },
            60);
    };
    // The count runs the whole work, its outcome read, and the file gets its
    // bytes back after it.
    QByteArray antes;
    {
        // Bytes before any run, kept so the counting run's changes can be written back.
        QFile f(archivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        antes = f.readAll();
    }
    const testsupport::ResultadoHijo entero = ejecutar(0);
    const int total = entero.salida.toInt();
    EXPECT_TRUE(entero.terminado && total > 0) << entero.salida.toStdString() << entero.errores.toStdString();
    // The whole outcome is read before the restore, because the restore erases it from the file.
    const QString despues = estado();
    {
        QFile f(archivo);
        // Every kill below starts from the file the counting run started from. Between kills the
        // file is not restored again.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antes) == antes.size());
    }
    QStringList estados;
    for (const int punto : muerte::Puntos(total)) {
        const testsupport::ResultadoHijo hijo = ejecutar(punto);
        EXPECT_EQ(hijo.senal, SIGKILL) << "write " << punto << ": " << hijo.salida.toStdString();
        // Checked right after the kill, before ExamineDatabaseFile or `estado` read the file.
        if (cortadas && muerte::CabeceraPasaDelArchivo(archivo))
            ++*cortadas;
        // The file is examined first, as the next start would examine it. After that no journal
        // may remain beside it.
        EXPECT_EQ(db::ExamineDatabaseFile(archivo), db::DatabaseFileProblem::None) << "write " << punto;
        EXPECT_FALSE(QFile::exists(db::JournalOf(archivo))) << "write " << punto;
        estados << estado();
    }
    // The whole outcome goes last, as in EstadosMatandoEnCadaCommit.
    estados << despues;
    return estados;
}
