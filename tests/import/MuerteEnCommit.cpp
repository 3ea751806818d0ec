#include "MuerteEnCommit.h"

#include "platform/db/Connection.h"
#include "support/ProcesoHijo.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

namespace {

struct Cuenta {
    int matarEn = 0;
    int vistos = 0;
};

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
    const QString cadena = con.ConnectionString();
    QStringList estados;
    constexpr int kMaximo = 40;
    for (int n = 1; n <= kMaximo; ++n) {
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                db::Connection propia;
                propia.Open(cadena);
                Cuenta cuenta{n, 0};
                sqlite3_commit_hook(propia.handle(), AlComenzarCommit, &cuenta);
                try {
                    importar(propia);
                    enviar("fin");
                } catch (const std::exception& error) {
                    enviar(QByteArray("error: ") + error.what());
                }
            },
            60);
        estados << estado();
        if (hijo.terminado) {
            EXPECT_EQ(hijo.salida, QByteArray("fin")) << hijo.errores.toStdString();
            return estados;
        }
        EXPECT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
        if (hijo.senal != SIGKILL)
            return estados;
    }
    ADD_FAILURE() << "the import was still committing after " << kMaximo << " commits";
    return estados;
}
