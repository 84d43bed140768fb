#pragma once
#include <QWidget>
#include <functional>

class QCloseEvent;
class QMenu;
class QMenuBar;

namespace qiv {

class EditorComponent;
class MainWindow;

// The window 接口: hidden instead of closed; the editor fills its client area under the menu.
// The project's save and build keys work here as in the main window.
class InterfaceWindow : public QWidget {
public:
    explicit InterfaceWindow(MainWindow* owner);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Puts editor into the client area as the interface functions' Java editor, with the colours
    // of style_path and the menu 编辑, kept up to date and popped up by a right click. typed
    // runs for every character typed; Enter indents the new line as the line above.
    void set_up_editor(EditorComponent& editor, const QString& style_path, std::function<void()> typed);
    // Centred on its screen, shown and brought to the front.
    void bring_to_front();

    QMenuBar* menu_bar = nullptr;
    QWidget* area = nullptr;
    std::function<void(QSize)> fit;

private:
    QMenu* make_edit_menu(EditorComponent& editor);
};

}  // namespace qiv
