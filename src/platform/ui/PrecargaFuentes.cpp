/*
 * Starts a thread that fills Qt's font database during start-up, and joins it when the object is
 * destroyed.
 */
#include "platform/ui/PrecargaFuentes.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace ui {

PrecargaFuentes::PrecargaFuentes()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_hilo = std::thread([] { QFontDatabase::families(); });
}

PrecargaFuentes::~PrecargaFuentes()
{
    if (m_hilo.joinable())
        m_hilo.join();
}

} // namespace ui
