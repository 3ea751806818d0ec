#include "platform/ui/PrecargaFuentes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

namespace ui {

PrecargaFuentes::PrecargaFuentes(QList<QFont> fuentes)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_hilo = std::thread([fuentes = std::move(fuentes)] {
        QFontDatabase::families();
        for (const QFont& fuente : fuentes)
            QFontMetrics(fuente).height();
    });
}

PrecargaFuentes::~PrecargaFuentes()
{
    if (m_hilo.joinable())
        m_hilo.join();
}

} // namespace ui
