#pragma once

namespace ui {

// The mouse wheel changes a drop-down or a spin box (dates, hours, numbers)
// only once the user has clicked it or tabbed into it: over one without the
// focus it scrolls the form or list around it, as over any other control,
// and changes nothing. Installed once on the application, for every window;
// a second call does nothing.
void RuedaSoloConFoco();

} // namespace ui
