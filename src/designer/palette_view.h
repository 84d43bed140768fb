#pragma once
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <functional>

#include "designer/palette_rows.h"

class QListWidget;
class QMenu;
class QWidget;

namespace qiv {

class DesignSurface;
class LibraryKinds;

// Binds the two palette lists of the main window: 列表框_基本组件 (the built-in kinds, in
// foldable groups) and 列表框_扩展组件 (the installed class libraries, filled by the
// catalogue). Choosing a row folds a group or arms or cancels drawing on the design surface of
// the window now open (none: only the folding happens).
class PaletteView : public QObject {
    Q_OBJECT
public:
    PaletteView(QListWidget* basic, QListWidget* extension, std::function<QIcon(int kind)> kind_icon,
                std::function<DesignSurface*()> current_surface, QObject* parent = nullptr);

    const QList<PaletteRow>& shown_rows() const { return m_shown; }
    // Choosing a row, as a click does.
    void pick_basic(int row);
    void pick_extension(int row);
    // A right click on a kind row or a library row pops up the menu 组件箱 there.
    void set_palette_menu(std::function<void(const QPoint& global)> show) { m_show_menu = std::move(show); }
    // Makes the menu 组件箱 (belonging to owner) and sets it as the palette's menu: 查看组件命令
    // and 搜索组件例程 hand on the 类型 of the current row of the list whose page
    // extension_shown says is shown (nothing on a row of no kind).
    QMenu* make_palette_menu(QWidget* owner, const LibraryKinds& libraries, std::function<bool()> extension_shown);
    // The 类型 of the current row of the basic or the extension list; empty on a row of no kind.
    QString current_type_name(bool extension, const LibraryKinds& libraries) const;
    void context_menu_basic(int row, const QPoint& global);
    void context_menu_extension(int row, const QPoint& global);
    // The surface cleared the palette's selection (a component was drawn, or drawing cancelled).
    void clear_selection(bool extension_too);

signals:
    void component_commands_chosen(const QString& type_name, bool library);  // 查看组件命令
    void component_examples_chosen(const QString& type_name);  // 搜索组件例程

private:
    void refill();
    void act(const PaletteChoice& choice, DesignSurface* surface);

    QListWidget* m_basic;
    QListWidget* m_extension;
    std::function<QIcon(int)> m_kind_icon;
    std::function<DesignSurface*()> m_surface;
    std::function<void(const QPoint&)> m_show_menu;
    QList<PaletteRow> m_full;
    QList<PaletteRow> m_shown;
};

}  // namespace qiv
