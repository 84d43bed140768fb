#pragma once
#include <memory>

namespace qiv {

class DesignSurface;
class DesignerSurfaceView;
class MainWindow;
struct SurfaceHooks;
struct WindowDesign;
struct WindowSurfaceState;

// The designed window on the main window's design page: loading a window of the project into
// the surface view, the design surface that serves its selection, handles, keys and scroll
// bars, and the window's look as the property edits change it.
class DesignerHost {
public:
    explicit DesignerHost(MainWindow& window);
    ~DesignerHost();

    // The window current_window_name: its design controls, the component combo's items and its
    // code module (show_design and keep_page as the project model passes them).
    void load_window_in_designer(int show_design, int keep_page);
    void clear_designer();
    DesignSurface* design_surface() const { return m_design_surface; }
    // The designed window as the surface shows it (size from the window container), for the
    // write-back of the window itself; nullptr while none is open.
    WindowSurfaceState* window_surface_state();
    // The designed window shows the caption, colour, picture and grid dots of the state.
    void show_window_surface(const WindowSurfaceState& surface);
    // Both scroll bars back at position 0 (a project was closed).
    void reset_scrollbars();
    // What the design surface asks of the rest of the IDE. The host binds what it answers itself
    // (the grid's fill, the combo's choice, the write-back, messages, the shown page); the
    // designer's and the build's wiring bind theirs, in any order, before the first window is
    // opened; the surface is made with all of them.
    SurfaceHooks& surface_hooks() { return *m_surface_hooks; }

private:
    void attach_design_surface();

    MainWindow& m_window;
    std::unique_ptr<SurfaceHooks> m_surface_hooks;
    DesignSurface* m_design_surface = nullptr;  // made with the first window, owned by the window
    std::unique_ptr<WindowSurfaceState> m_window_surface;
    std::unique_ptr<WindowDesign> m_window_design;  // its look as loaded, for later repaints
};

}  // namespace qiv
