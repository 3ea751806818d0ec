#pragma once

#include "platform/report/ModeloPaginas.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace report {

// Pages drawn on a thread of their own, in the order they are given, while
// the caller lays out the next ones. At most kEnCola pages wait, so memory
// stays that of a few pages whatever the length of the print. The thread
// runs `dibujar`, which takes the pages one after another from `siguiente`
// (false when there are no more) and makes everything it draws with on that
// thread. An error of the drawing reaches the caller at its next page or at
// Terminar; a caller that leaves without Terminar (its own error) stops the
// drawing: `siguiente` says there are no more, and what was drawn is the
// caller's to throw away.
class HiloPaginas {
public:
    using Siguiente = std::function<bool(Pagina&)>;
    explicit HiloPaginas(std::function<void(const Siguiente& siguiente)> dibujar);
    ~HiloPaginas();
    HiloPaginas(const HiloPaginas&) = delete;
    HiloPaginas& operator=(const HiloPaginas&) = delete;

    // Hands a page over; waits while the queue is full.
    void Dar(Pagina pagina);
    // The last page given: waits until `dibujar` has returned.
    void Terminar();

    static constexpr std::size_t kEnCola = 32;

private:
    bool tomar(Pagina& pagina);
    void correr();
    void rendirError() const;

    std::function<void(const Siguiente&)> m_dibujar;
    std::mutex m_mutex;
    std::condition_variable m_hayPaginas; // the drawing waits on it
    std::condition_variable m_hayHueco;   // the caller waits on it
    std::deque<Pagina> m_cola;
    bool m_fin = false;
    bool m_cancelado = false;
    bool m_acabado = false;
    std::exception_ptr m_error;
    std::unique_ptr<QThread> m_hilo; // last: it starts once the rest is built
};

} // namespace report
