#pragma once

namespace qiv {

// Start-up work that needs neither a window nor a font runs on a thread of its own, begun as
// early as it can be and waited for before what needs it.

// The system's font configuration (fontconfig's files and caches), read while the application
// object connects to the display. Call it before the application object is made.
void begin_reading_font_configuration();
// Waits for it; set_up_application calls it before the first font is asked for.
void finish_reading_font_configuration();

// The session bus, which the platform's accessibility bridge connects to (and waits for) when
// the first window is shown: connecting begins while the fonts are set up and the first
// window is made. X11 and Wayland only (the platforms whose bridge uses the bus).
void begin_connecting_session_bus();
// Waits for it; start-up calls it before the first window is shown.
void finish_connecting_session_bus();

}  // namespace qiv
