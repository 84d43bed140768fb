/*
 * Sets up a window that hides instead of closing and hosts an editor component passed in by
 * reference. The constructor makes an empty client area and a menu bar; set_up_editor then moves
 * the editor into that area, stores a resize callback in fit and hooks the editor's events. From
 * there the event filter passes the area's resizes to fit, while the editor's notifications
 * refresh the menu states, the number margin and the indentation. The callbacks keep a reference
 * to the editor, so it has to live as long as they can run.
 */
#include "shell/interface_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/block_folding.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "editor/editor_style_apply.h"
#include "shell/main_window.h"
#include "shell/menus.h"

namespace qiv {

namespace {

// Entries are recognised by their full caption, so a caption changed in make_edit_menu has to
// change here too. 全选 and the separators match nothing and keep their state.
void update_edit_menu(EditorComponent& e, QMenu& menu)
{
    const bool selection = e.has_selection();
    for (QAction* a : menu.actions()) {
        const QString t = a->text();
        if (t == QStringLiteral("撤销(&U)")) a->setEnabled(e.can_undo());
        else if (t == QStringLiteral("重复(&R)")) a->setEnabled(e.can_redo());
        else if (t == QStringLiteral("粘贴(&P)")) a->setEnabled(e.can_paste());
        else if (t == QStringLiteral("剪切(&T)") || t == QStringLiteral("复制(&C)") || t == QStringLiteral("删除(&D)")) a->setEnabled(selection);
    }
}

// Enter in the Java editor: the new line takes the indentation of the line above, caret after it.
void indent_new_line(EditorComponent& e)
{
    const int line = e.current_line();
    if (line < 1) return;
    indent_line_and_move_caret(e, line, e.get_line_indentation(line - 1));
}

}  // namespace

InterfaceWindow::InterfaceWindow(MainWindow* owner) : QWidget(owner, Qt::Window)
{
    bind_project_keys(owner->menus(), this);
    setObjectName(QStringLiteral("接口"));
    setWindowTitle(QStringLiteral("接口"));
    resize(800, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menu_bar = new QMenuBar(this);
    layout->setMenuBar(menu_bar);
    area = new QWidget(this);
    area->setObjectName(QStringLiteral("接口编辑区"));
    layout->addWidget(area);
    // The editor is placed by hand rather than by a layout, so the area's resizes have to be
    // caught here.
    area->installEventFilter(this);
}

bool InterfaceWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Until set_up_editor has run, fit is empty and a resize passes without effect.
    if (watched == area && event->type() == QEvent::Resize && fit) fit(area->size());
    return QWidget::eventFilter(watched, event);
}

void InterfaceWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the widget and its editor for the next bring_to_front.
    hide();
    event->ignore();
}

void InterfaceWindow::bring_to_front()
{
    if (const QScreen* screen = this->screen()) {
        // move() takes the frame's corner, so the frame with its title bar is centred, not the
        // client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void InterfaceWindow::set_up_editor(EditorComponent& e, const QString& style_path, std::function<void()> typed)
{
    e.set_parent(area);
    e.set_visible(true);
    e.set_scroll_bars(3);
    set_up_tips_and_selection(e);
    e.set_caret_period(500);
    e.set_caret_width(2);
    e.caret_line_visible(true);
    e.set_tab_width(4);
    e.set_indentation_guides(1);
    apply_java_editor_style(e, style_path);
    set_up_bookmark_margin(e, 0xFFFF);
    set_up_line_number_margin(e, 9, 0x808080, 0xFFFFFF);
    set_up_fold_margin(e, 0xF0F0F0);
    e.set_edge_mode(1);
    e.set_edge_colour(0xFFFFFF);
    e.set_edge_column(0);
    e.empty_undo_buffer();
    fit = [&e](QSize size) { e.move(0, 0, size.width(), size.height()); };
    // The area may already have its final size, and then no resize event would come to place the
    // editor.
    e.move(0, 0, area->width(), area->height());

    QMenu* menu = make_edit_menu(e);
    e.bind_event(editor_event::update_ui, [&e, menu](const EditorEventArgs&) {
        e.set_margin_width_n(1, line_number_margin_width(e.get_line_count()));
        update_edit_menu(e, *menu);
        return 0;
    });
    e.bind_event(editor_event::right_button_up, [menu](const EditorEventArgs&) {
        menu->popup(QCursor::pos());
        return 0;
    });
    // typed runs before the indentation is added; 13 is the carriage return that Enter produces.
    e.bind_event(editor_event::character, [&e, typed = std::move(typed)](const EditorEventArgs& a) {
        if (typed) typed();
        if (a[0] == 13) indent_new_line(e);
        return 0;
    });
}

// The menu 编辑 of the window's menu bar over the editor's own commands.
QMenu* InterfaceWindow::make_edit_menu(EditorComponent& e)
{
    QMenu* menu = menu_bar->addMenu(QStringLiteral("编辑"));
    // A null caption stands for a separator, a null action for an entry this loop leaves
    // unconnected.
    const std::pair<const char*, void (EditorComponent::*)()> items[] = {
        {"撤销(&U)", &EditorComponent::undo}, {"重复(&R)", nullptr}, {nullptr, nullptr}, {"剪切(&T)", &EditorComponent::cut},
        {"复制(&C)", &EditorComponent::copy}, {"粘贴(&P)", &EditorComponent::paste}, {"删除(&D)", nullptr},
        {nullptr, nullptr}, {"全选(&A)", &EditorComponent::select_all}};
    for (const auto& [caption, action] : items) {
        if (!caption) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        if (action) QObject::connect(a, &QAction::triggered, a, [&e, action = action] { (e.*action)(); });
    }
    // 重复 returns whether it redid something; 删除 has no action of its own.
    QObject::connect(menu->actions().at(1), &QAction::triggered, menu, [&e] { e.redo(); });
    return menu;
}

}  // namespace qiv
