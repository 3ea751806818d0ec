// The drawing thread of a print: every page drawn once and in order, its
// errors reaching the caller, a caller that leaves never left waiting.
#include "platform/report/HiloPaginas.h"

#include "platform/report/ErroresInforme.h"
#include "platform/vb/VbError.h"

#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <optional>

namespace {

using report::HiloPaginas;
using report::Pagina;

Pagina Numerada(int n)
{
    Pagina p;
    p.textos.push_back({});
    p.textos.back().texto = QString::number(n);
    return p;
}

// More pages than the queue holds, so the caller waits for the drawing and
// the drawing for the caller.
constexpr int kPaginas = int(HiloPaginas::kEnCola) * 3 + 5;

TEST(HiloPaginasTest, EveryPageIsDrawnOnceInOrderOnAThreadOfItsOwn)
{
    QStringList dibujadas;
    QThread* hiloDibujo = nullptr;
    bool terminado = false;
    {
        HiloPaginas hilo([&](const HiloPaginas::Siguiente& siguiente) {
            hiloDibujo = QThread::currentThread();
            Pagina p;
            while (siguiente(p))
                dibujadas << p.textos.at(0).texto;
            terminado = true;
        });
        for (int n = 0; n < kPaginas; ++n)
            hilo.Dar(Numerada(n));
        hilo.Terminar();
        EXPECT_TRUE(terminado); // Terminar returns once the drawing has
    }
    QStringList esperadas;
    for (int n = 0; n < kPaginas; ++n)
        esperadas << QString::number(n);
    EXPECT_EQ(dibujadas, esperadas);
    EXPECT_NE(hiloDibujo, QThread::currentThread());
}

// An error of the drawing, wherever it comes, is the caller's: at a page it
// gives later or at Terminar, never lost and never a wait without end.
TEST(HiloPaginasTest, AnErrorOfTheDrawingReachesTheCaller)
{
    for (const int fallo : {0, 1, kPaginas / 2, kPaginas - 1, kPaginas}) {
        SCOPED_TRACE(fallo);
        HiloPaginas hilo([&](const HiloPaginas::Siguiente& siguiente) {
            Pagina p;
            for (int n = 0; siguiente(p); ++n) {
                if (n == fallo)
                    report::err::Lanzar(report::err::Salida, {QStringLiteral("x.pdf"), QStringLiteral("disco lleno")});
            }
            if (fallo == kPaginas) // after the last page, as the file is closed
                report::err::Lanzar(report::err::Salida, {QStringLiteral("x.pdf"), QStringLiteral("disco lleno")});
        });
        std::optional<long> error;
        try {
            for (int n = 0; n < kPaginas; ++n)
                hilo.Dar(Numerada(n));
            hilo.Terminar();
        } catch (const vb::VbError& e) {
            error = e.number();
            EXPECT_TRUE(e.description().contains(QStringLiteral("disco lleno"))) << e.description().toStdString();
        }
        EXPECT_EQ(error, std::optional<long>(report::err::Salida));
    }
}

// The layout failed halfway: the caller leaves with pages waiting and the
// drawing busy; the drawing is told there are no more and the caller is
// not kept waiting.
TEST(HiloPaginasTest, ACallerThatLeavesStopsTheDrawing)
{
    std::promise<void> enMarcha;
    std::promise<void> seguir;
    std::shared_future<void> puedeSeguir = seguir.get_future().share();
    int dibujadas = 0;
    bool acabo = false;
    {
        HiloPaginas hilo([&](const HiloPaginas::Siguiente& siguiente) {
            Pagina p;
            while (siguiente(p)) {
                if (dibujadas++ == 0) {
                    enMarcha.set_value();
                    puedeSeguir.wait();
                }
            }
            acabo = true;
        });
        for (int n = 0; n < int(HiloPaginas::kEnCola); ++n)
            hilo.Dar(Numerada(n));
        enMarcha.get_future().wait();
        seguir.set_value();
    } // no Terminar: the caller's error goes on
    EXPECT_TRUE(acabo);
    EXPECT_GE(dibujadas, 1);
    EXPECT_LE(dibujadas, int(HiloPaginas::kEnCola));
}

} // namespace
