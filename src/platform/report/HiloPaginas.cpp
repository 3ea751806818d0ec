#include "platform/report/HiloPaginas.h"

#include <QThread>

namespace report {

HiloPaginas::HiloPaginas(std::function<void(const Siguiente&)> dibujar)
    : m_dibujar(std::move(dibujar))
    , m_hilo(QThread::create([this] { correr(); }))
{
    m_hilo->start();
}

HiloPaginas::~HiloPaginas()
{
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_cancelado = true;
    }
    m_hayPaginas.notify_one();
    m_hilo->wait();
}

void HiloPaginas::Dar(Pagina pagina)
{
    std::unique_lock<std::mutex> l(m_mutex);
    // A full queue is let drain by half: the threads take turns in runs of
    // pages, not a page at a time.
    if (m_cola.size() >= kEnCola)
        m_hayHueco.wait(l, [this] { return m_cola.size() <= kEnCola / 2 || m_acabado; });
    rendirError();
    if (m_acabado)
        return; // a drawing that stopped early: nothing more to draw
    m_cola.push_back(std::move(pagina));
    const bool estabaVacia = m_cola.size() == 1;
    l.unlock();
    if (estabaVacia)
        m_hayPaginas.notify_one();
}

void HiloPaginas::Terminar()
{
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_fin = true;
    }
    m_hayPaginas.notify_one();
    m_hilo->wait();
    const std::lock_guard<std::mutex> l(m_mutex);
    rendirError();
}

void HiloPaginas::rendirError() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

bool HiloPaginas::tomar(Pagina& pagina)
{
    std::unique_lock<std::mutex> l(m_mutex);
    m_hayPaginas.wait(l, [this] { return !m_cola.empty() || m_fin || m_cancelado; });
    if (m_cancelado || m_cola.empty())
        return false;
    pagina = std::move(m_cola.front());
    m_cola.pop_front();
    if (m_cola.size() == kEnCola / 2)
        m_hayHueco.notify_one();
    return true;
}

void HiloPaginas::correr()
{
    std::exception_ptr error;
    try {
        m_dibujar([this](Pagina& p) { return tomar(p); });
    } catch (...) { // handed to the caller's thread, which reports it
        error = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_error = error;
        m_acabado = true;
        m_cola.clear();
    }
    m_hayHueco.notify_one();
}

} // namespace report
