#pragma once

#include <thread>

namespace ui {

// Fills in the toolkit's font database on a thread of its own while the
// start goes on. Its first filling (fontconfig's set-up and the list of
// every installed font) is the largest single cost of showing the first
// window, and the start's first part (add-ins, databases) needs no font.
// The toolkit's font functions are thread-safe: a window that needs a font
// sooner waits for the filling instead of doing it again. Only the
// filling: the font engines a window then asks for are kept by the thread
// that makes them. Nothing is done without a GUI application; the thread is
// joined when the object goes.
class PrecargaFuentes {
public:
    PrecargaFuentes();
    ~PrecargaFuentes();
    PrecargaFuentes(const PrecargaFuentes&) = delete;
    PrecargaFuentes& operator=(const PrecargaFuentes&) = delete;

private:
    std::thread m_hilo;
};

} // namespace ui
