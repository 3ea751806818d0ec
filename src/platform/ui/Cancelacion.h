#pragma once

namespace ui {

// A long task on the main thread that the user may stop from the window
// showing its progress. While one runs, `DoEvents` lets the user's input in
// too, so the window's cancel button can be pressed; that window lets
// nothing else through meanwhile. The task looks at `CancelacionPedida` at
// its progress reports and, when asked, undoes what it did.
class TareaCancelable {
public:
    TareaCancelable();
    ~TareaCancelable();
    TareaCancelable(const TareaCancelable&) = delete;
    TareaCancelable& operator=(const TareaCancelable&) = delete;
};

bool TareaCancelableEnCurso();
// The user asked to stop the task under way; nothing without one.
void PedirCancelacion();
bool CancelacionPedida();

} // namespace ui
