#pragma once

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace bench {

// Milliseconds of CLOCK_MONOTONIC, which a parent and its children share.
inline double Ahora()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace bench

// The probe of a start timed from the parent's spawn (`inicio`, of
// bench::Ahora). A window is usable once it is on the screen and the event
// loop turns. The program's start paints its window before it returns (the
// splash's unloading lets the events in); a minimal window is painted only
// in its event loop, after a first turn. So both wait for the main window's
// first paint, and the time to a usable window is taken at the turn after
// it; then the window is closed as the user closes it, and the times are
// printed on the standard output: to the usable window, to the window gone
// after close(), and the moment of close() (the parent times the rest, to
// the end of the process, from it). Qt alone, so that the minimal window's
// binary links nothing else.
class CierreAlEstarLista : public QObject {
public:
    explicit CierreAlEstarLista(double inicio) : m_inicio(inicio) { qApp->installEventFilter(this); }

    void Vigilar(QWidget* ventana)
    {
        m_ventana = ventana;
        if (m_pintada)
            Cerrar();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (!m_pintada && evento->type() == QEvent::Paint && qobject_cast<QMainWindow*>(objeto)) {
            m_pintada = true;
            if (m_ventana)
                Cerrar();
        }
        return false;
    }

private:
    // The timer runs once the paint in progress is done.
    void Cerrar()
    {
        QTimer::singleShot(0, m_ventana, [ventana = m_ventana, inicio = m_inicio] {
            const double usable = bench::Ahora() - inicio;
            const double antes = bench::Ahora();
            ventana->close();
            const double cerrada = bench::Ahora() - antes;
            std::printf("%.3f %.3f %.3f\n", usable, cerrada, antes);
            std::fflush(stdout);
        });
    }

    double m_inicio;
    QWidget* m_ventana = nullptr;
    bool m_pintada = false;
};
