#pragma once

namespace qiv {

struct IdeSession;

// Binds the designer's own commands to the main window: the palette with its folding and the
// drawing it arms, the component menu (deleting, stacking, centring, its look-ups), the double
// click that goes to an event's handler, the event list's choice, and the designer keys, which
// act only while the design page is shown, and the component clipboard (copy and paste of a
// component or of the window).
void wire_designer(IdeSession& session);

}  // namespace qiv
