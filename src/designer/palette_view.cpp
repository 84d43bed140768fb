/*
 * Keeps the basic list widget in step with a row model and turns clicks in both palette lists into
 * calls on the current design surface. A click goes through the pick functions, which may fold or
 * unfold the model; the widget is then refilled from it, and the resulting choice arms or cancels
 * drawing. Items are made one per model row in the same order, so a widget row number is also an
 * index into m_shown. The palette menu works from the current item instead and reports its type
 * name by signal.
 */
#include "designer/palette_view.h"

#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "designer/component_kinds.h"
#include "designer/design_surface.h"
#include "designer/library_kinds.h"

namespace qiv {

namespace {

// The group rows' folder pictures, drawn once in code: the style would look them up in the
// icon theme, thousands of file look-ups where no theme provides them.
QIcon folder_picture(bool open) {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes below are given on a 16 by 16 field; for the 32 pixel picture the factor is
        // 2, which also widens the 1.0 pen to 2 pixels.
        p.scale(size / 16.0, size / 16.0);
        p.setPen(QPen(QColor(0xa0, 0x70, 0x10), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xe0, 0xa0, 0x30));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(14.5, 4.5), QPointF(14.5, 13.5),
                                 QPointF(1.5, 13.5)}));
        if (open) {
            // The front flap, tilted back over the opening.
            p.setBrush(QColor(0xf4, 0xc8, 0x60));
            p.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(15.5, 7), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        }
        // Painting has to end before the icon takes the pixmap, which must not be copied while a
        // painter is active on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

PaletteView::PaletteView(QListWidget* basic, QListWidget* extension, std::function<QIcon(int)> kind_icon,
                         std::function<DesignSurface*()> current_surface, QObject* parent)
    : QObject(parent), m_basic(basic), m_extension(extension), m_kind_icon(std::move(kind_icon)),
      m_surface(std::move(current_surface)), m_full(full_basic_palette()), m_shown(initial_basic_palette())
{
    refill();
    if (m_basic)
        connect(m_basic, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick_basic(m_basic->row(item)); });
    for (QListWidget* list : {m_basic, m_extension}) {
        if (!list)
            continue;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            const int row = list->row(list->itemAt(at));
            const QPoint global = list->viewport()->mapToGlobal(at);
            list == m_basic ? context_menu_basic(row, global) : context_menu_extension(row, global);
        });
    }
    if (m_extension)
        connect(m_extension, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick_extension(m_extension->row(item)); });
}

void PaletteView::refill()
{
    if (!m_basic)
        return;
    // Clearing and refilling would otherwise emit current-row and selection signals for a list
    // that is only half built.
    const QSignalBlocker block(m_basic);
    m_basic->clear();
    // Both pictures are made on the first refill and shared by all later ones.
    static const QIcon unfolded = folder_picture(true);
    static const QIcon folded = folder_picture(false);
    for (const PaletteRow& row : m_shown) {
        QIcon icon;
        if (row.image == kUnfoldedGroupImage)
            icon = unfolded;
        else if (row.image == kFoldedGroupImage)
            icon = folded;
        else if (row.image == kKindRowImage && m_kind_icon)
            icon = m_kind_icon(row.data);
        // Giving the list as parent appends the item and makes the list its owner. Each indent
        // level becomes two spaces, so a kind row's text starts two columns in.
        auto* item = new QListWidgetItem(icon, QString(row.indent * 2, u' ') + row.text, m_basic);
        item->setData(Qt::UserRole, row.data);
    }
}

void PaletteView::pick_basic(int row)
{
    // The surface is asked for once, so that the decision and the action below refer to the same
    // one.
    DesignSurface* surface = m_surface ? m_surface() : nullptr;
    const int before = m_shown.size();
    const PaletteChoice choice = pick_basic_component(m_shown, m_full, row, surface != nullptr);
    // Folding and unfolding show as a changed row count; the second test refills for a chosen
    // group row even if the count stayed the same.
    if (m_shown.size() != before || (row >= 0 && row < m_shown.size() && is_group_row(m_shown[row]))) {
        refill();
        // The refill dropped the current item. Only rows after the group row came or went, so the
        // same index still names it.
        if (row >= 0 && row < m_basic->count())
            m_basic->setCurrentRow(row);
    }
    act(choice, surface);
}

void PaletteView::pick_extension(int row)
{
    DesignSurface* surface = m_surface ? m_surface() : nullptr;
    // A row outside the list gives an empty name; row -1 then leads to a cancel.
    const QString text = m_extension && row >= 0 && row < m_extension->count() ? m_extension->item(row)->text() : QString();
    act(pick_extension_component(row, text, surface != nullptr), surface);
}

void PaletteView::act(const PaletteChoice& choice, DesignSurface* surface)
{
    if (!surface)
        return;
    if (choice.action == PaletteAction::Cancel)
        surface->cancel_draw_mode(false);
    else if (choice.action == PaletteAction::Arm)
        surface->arm_drawing(choice.kind, choice.library_name);
}

void PaletteView::context_menu_basic(int row, const QPoint& global)
{
    // Group rows and the cancel row get no menu, as they stand for no component.
    if (row >= 0 && row < m_shown.size() && is_kind_row(m_shown[row]) && m_show_menu)
        m_show_menu(global);
}

void PaletteView::context_menu_extension(int row, const QPoint& global)
{
    // Row 0 is the cancel row and -1 means no item, so libraries begin at row 1.
    if (row >= 1 && m_show_menu)
        m_show_menu(global);
}

QString PaletteView::current_type_name(bool extension, const LibraryKinds& libraries) const
{
    // The kind a row stands for is its item data.
    const QListWidget* list = extension ? m_extension : m_basic;
    const int kind = list && list->currentItem() ? list->currentItem()->data(Qt::UserRole).toInt() : 0;
    if (const KindRow* row = kind > 0 ? component_kinds().by_id(kind) : nullptr)
        return row->type_name.toString();
    // Library kinds are numbered from 97 (row 1 is 96 + 1), so a smaller number is not looked up
    // among the libraries.
    const LibraryKind* installed = kind > 96 ? libraries.by_id(kind) : nullptr;
    return installed ? installed->name : QString();
}

QMenu* PaletteView::make_palette_menu(QWidget* owner, const LibraryKinds& libraries, std::function<bool()> extension_shown)
{
    auto* menu = new QMenu(QStringLiteral("组件箱"), owner);
    menu->setObjectName(QStringLiteral("组件箱"));
    // The page and the row are read when an action is triggered, not when the menu is built. The
    // libraries are held by reference and must outlive the menu's actions.
    const auto current = [this, &libraries, extension_shown = std::move(extension_shown)](bool* library) {
        *library = extension_shown && extension_shown();
        return current_type_name(*library, libraries);
    };
    menu->addAction(QStringLiteral("查看组件命令"), this, [this, current] {
        bool library = false;
        if (const QString type_name = current(&library); !type_name.isEmpty())
            emit component_commands_chosen(type_name, library);
    });
    menu->addAction(QStringLiteral("搜索组件例程"), this, [this, current] {
        bool library = false;
        if (const QString type_name = current(&library); !type_name.isEmpty())
            emit component_examples_chosen(type_name);
    });
    // The stored function keeps a plain pointer to the menu, so the owner must stay alive while
    // right clicks can arrive.
    set_palette_menu([menu](const QPoint& global) { menu->popup(global); });
    return menu;
}

void PaletteView::clear_selection(bool extension_too)
{
    if (m_basic) {
        // Clearing the selection alone leaves the current item in place, and current_type_name
        // would go on reporting its kind; row -1 removes that too. Neither call emits itemClicked,
        // so no new pick follows.
        m_basic->clearSelection();
        m_basic->setCurrentRow(-1);
    }
    if (extension_too && m_extension) {
        m_extension->clearSelection();
        m_extension->setCurrentRow(-1);
    }
}

}  // namespace qiv
