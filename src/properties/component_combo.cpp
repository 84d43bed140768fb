/*
 * Supplies the pictures for the component list and carries a choice in that list over to the
 * designer. create_component_combo fills the image list in a fixed order: the designed window, the
 * built-in kinds, then the installed libraries. A choice runs from select_component_from_combo to
 * select_component, which updates the designer's selection first and calls the hooks for handles
 * and property grid afterwards. Hooks that are not set are skipped.
 */
#include "properties/component_combo.h"

#include <QFileInfo>
#include <QPainter>

#include "designer/component_kinds.h"
#include "designer/designer_state.h"

namespace qiv {

namespace {
// The background of the drawn pictures, handed to the image list with each of them; the magenta
// fills below must stay equal to it.
constexpr ImageList::ColourValue kMagenta = 0xFF00FF;

// One hue per palette group, so kinds of a group look related.
QColor group_colour(int group) {
    static const QColor colours[] = {QColor(0x2f, 0x6f, 0xb5), QColor(0x3a, 0x8f, 0x4a), QColor(0xb5, 0x6a, 0x1f),
                                     QColor(0x8a, 0x3f, 0xa0), QColor(0x1f, 0x8f, 0x8f), QColor(0xa8, 0x33, 0x33),
                                     QColor(0x5a, 0x5a, 0x9a), QColor(0x6f, 0x7f, 0x2a), QColor(0x9a, 0x5a, 0x6a),
                                     QColor(0x44, 0x66, 0x77)};
    // Groups count from 1 and are clamped to the ten colours: group 1 takes the first, group 0
    // also the first, group 12 the last.
    return colours[qBound(0, group - 1, 9)];
}

QImage framed_picture(const QColor& colour, const QString& glyph) {
    // RGB32 carries no transparency, so the area outside the frame is marked by the magenta fill
    // instead.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // With its outline the square covers pixels 1 to 14, which leaves a margin of one magenta
    // pixel on each side.
    p.drawRect(1, 1, 13, 13);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, glyph);
    return image;
}
}  // namespace

QImage component_kind_picture(int kind_id) {
    if (kind_id == 0) {  // the designed window: a little window with its title bar
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        QPainter p(&image);
        p.setPen(QColor(0x20, 0x40, 0x80));
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(2, 3, 12, 3, QColor(0x3a, 0x6e, 0xc0));
        return image;
    }
    // Negative ids skip the lookup; they and ids without a row share the grey 库 picture, which is
    // how libraries ask for it with -1.
    const KindRow* row = kind_id > 0 ? component_kinds().by_id(kind_id) : nullptr;
    if (!row) return framed_picture(QColor(0x70, 0x70, 0x70), QStringLiteral("库"));
    const QString name = row->type_name.toString();
    // The glyph is the first character of the type name, and the hue comes from the palette group.
    return framed_picture(group_colour(row->palette_group), name.left(1));
}

QComboBox* create_component_combo(QLabel* host, ImageComboBox& combo, ImageList& images,
                                  const QString& program_folder, const QStringList& installed_library_names) {
    images.create(16, 16);
    // Drawn when first shown (the combo is empty and the palette hidden at start-up).
    for (int kind = 0; kind <= kBuiltInKindCount; ++kind)
        images.add_deferred([kind] { return component_kind_picture(kind); }, kMagenta, true);
    // Starts at 1, so the first name in the list gets no picture.
    for (int i = 1; i < installed_library_names.size(); ++i) {
        const QString icon = program_folder + QStringLiteral("/libs/") + installed_library_names[i] +
                             QStringLiteral("/属性区图标.bmp");
        // A missing or unreadable icon still adds a picture; without it the pictures of later
        // libraries would move up by one.
        if (!QFileInfo::exists(icon) || images.add_from_file(icon, 0, kMagenta, true) < 0)
            images.add_image(component_kind_picture(-1), kMagenta, true);
    }
    QComboBox* box = combo.create(host, 0, &images, 0, 0, host->width(), 400);
    box->setObjectName(QStringLiteral("component_combo"));
    return box;
}

void select_component(Designer& designer, int index, qint64 data, const ComponentSelectionHooks& hooks) {
    // A negative index means the combo has no current item, so the designer's selection stays as
    // it was.
    if (index < 0) return;
    // Entry 0 is the designed window itself: it has kind 0 and needs no search by control id.
    // selected_component_hwnd keeps its earlier value here.
    if (index == 0) {
        if (hooks.show_window_handles) hooks.show_window_handles();
        designer.selected_component_kind = 0;
        if (hooks.fill_property_grid) hooks.fill_property_grid();
        return;
    }
    // data is the control id stored with the combo item. The matching record supplies both id and
    // kind, so the two fields change together; without a match both keep their values.
    for (const DesignControlRecord& record : designer.design_control_kinds()) {
        if (record.control_id == data) {
            designer.selected_component_hwnd = record.control_id;
            designer.selected_component_kind = record.kind_id;
            break;
        }
    }
    const int kind = designer.selected_component_kind;
    // The control becomes current only if it is found among the controls of its kind. The id's
    // kind is tested before control() looks it up, and the comparison is by pointer.
    for (DesignControl* control : designer.design_controls(kind)) {
        if (designer.kind_of(designer.selected_component_hwnd) >= 0 && control == designer.control(designer.selected_component_hwnd)) {
            designer.set_current_design_control(kind, designer.selected_component_hwnd);
            break;
        }
    }
    if (hooks.place_selection_handles) hooks.place_selection_handles(designer.selected_component_hwnd);
    // Comes last, so that the grid is filled with the new kind and current control already set.
    if (hooks.fill_property_grid) hooks.fill_property_grid();
}

void select_component_from_combo(const ImageComboBox& combo, Designer& designer, const ComponentSelectionHooks& hooks) {
    // Index and item data are read from the same combo position, so the id belongs to the chosen
    // entry.
    const int index = combo.get_cur_sel();
    select_component(designer, index, combo.item_data(index), hooks);
}

}  // namespace qiv
