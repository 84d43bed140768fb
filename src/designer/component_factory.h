#pragma once
#include <QRect>
#include <QString>
#include <functional>

#include "common/project_state.h"
#include "designer/component_kinds.h"
#include "designer/designer_state.h"
#include "designer/library_kinds.h"

namespace qiv {

class XmlTree;

// The parts of the main window and the design surface that creation updates; every member
// may be left empty (tests, headless callers).
struct CreationSinks {
    std::function<void(const QString&)> output;       // one line in the output pane
    std::function<void(const QString&)> message_box;  // a message box titled "提示"
    // component_combo: append an item (text, image index = kind id, item data = control id)
    // and select the last item.
    std::function<void(const QString&, int, int)> add_combo_item;
    std::function<void()> select_last_combo_item;
    std::function<void(const QRect&)> place_selection_handles;
    // Drawing ends: overlay hidden with the standard pointer, palette selection cleared.
    std::function<void()> end_drawing;
    std::function<void()> fill_property_grid;
    // The completion's component catalogue follows component_combo by itself (component_catalogue_of
    // in shell/wiring_language.cpp): nothing here rebuilds it.
};

// IDE values creation reads.
struct CreationSettings {
    QString default_link_address;       // node text and first tag field of a new 超级链接框
    XmlTree* library_tree = nullptr;    // class-library tree: 版本 of library components
};

struct CreationRequest {
    QString window_name;
    int kind = 0;
    QRect band;  // the rubber band in design-surface client co-ordinates
    const LibraryKind* library = nullptr;  // required for kinds above 96
};

struct CreationResult {
    bool created = false;
    int control_id = 0;
    QString name;
    QString error;  // why nothing was created
};

inline const QString kOnePerWindowMessage = QStringLiteral("该组件每个窗口只能被创建一个！");

// The rectangle a band places: a click without dragging (0 x 0) becomes 80 x 32.
QRect placed_rectangle(const QRect& band);

// The first free name prefix + N (N = 1, 2, ...) among the components of the window. A name is
// taken when the window already holds a node of that name.
QString free_component_name(const XmlTree& window_tree, const QString& window_name,
                            const QString& prefix);

// Arms drawing for a palette row's kind; a one-per-window kind that the open window already
// holds is refused with kOnePerWindowMessage and leaves the drawing state as it was.
bool arm_palette_kind(Designer& designer, int kind, const CreationSinks& sinks,
                      const QString& library_name = {});
// Switches drawing off ("取消选中", a group row, a right press on the overlay).
void disarm_palette(Designer& designer);

// Makes the component: its design control, its node under 窗口/<window>/组件 with the kind's
// attributes in order, its registrations and the selection. The project is marked modified.
CreationResult create_component(Project& project, Designer& designer, const CreationRequest& request,
                                const CreationSettings& settings, const CreationSinks& sinks);

// The release of the rubber band: creates the armed palette kind in the band, if drawing is
// armed; library is the class library of a kind above 96.
CreationResult create_component_from_drawing(Project& project, Designer& designer,
                                             const LibraryKind* library,
                                             const CreationSettings& settings,
                                             const CreationSinks& sinks);

// The tag a new component of a built-in kind starts with.
TagFields default_tag_fields(const KindRow& row, const DesignControl& control,
                             const QString& node_text);

}  // namespace qiv
