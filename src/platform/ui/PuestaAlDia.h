#pragma once

#include <functional>

namespace ui {

// Screens that show data bring themselves up to date before any message box
// is shown (Ui::MsgBox runs them), so that a command tells what it did over
// the data as it now stands, never over what it showed before. Each screen
// registers what it runs then (nothing when nothing is due); the number
// returned takes it away again.
int RegistrarPuestaAlDia(std::function<void()> ponerAlDia);
void QuitarPuestaAlDia(int registro);

} // namespace ui
