#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "common/project_state.h"
#include "designer/component_kinds.h"
#include "designer/component_looks.h"
#include "designer/library_kinds.h"
#include "designer/designer_state.h"
#include "designer/window_paths.h"
#include "properties/property_grid_fill.h"
#include "properties/property_rows.h"

namespace qiv {

class XmlTree;

// What the design surface shows of the designed window (the selection of kind 0).
struct WindowSurfaceState {
    int width = 0;
    int height = 0;
    QString caption;
    TagFields tag;                   // 背景图片, 可否滚动
    qint32 grid_back_colour = kNoColour;  // background of 画板_网格
    bool picture_scaled = true;      // 画板_网格 scales its background picture (else tiles it)
};

// What the write-back reads besides the project and the designer.
struct WriteBackInput {
    QString combo_item_text;      // text of component_combo's current item
    WindowSurfaceState surface;   // read for the designed window only
    // For class-library kinds: the installed libraries, whose records name the custom values.
    const LibraryKinds* libraries = nullptr;
};

struct WriteBackResult {
    bool written = false;  // false: the node or the design control was missing, nothing stored
    QString error;
    // The property grid as it must be shown afterwards: every text cleared, these rows written,
    // these cell states set (the same form a selection fill gives). It carries no event items:
    // the write-back leaves the event list alone, so show it without the event list control.
    PropertyGridFill grid;
    // Custom property names of a class library that cannot be stored (check_custom_name) while
    // the tag holds a value for them; their values were not stored.
    QStringList refused_names;
};

// Stores the selected item (the designed window, or the selected design control of its kind)
// in the window tree and works out the grid that shows what was stored. Sets the designer's
// selected_component_name from the combo text; never sets project_modified (the callers do).
// The choice boxes and the button have their preview redrawn on the design control.
WriteBackResult write_back_selection(Project& project, Designer& designer, const WriteBackInput& input);

// ---- the pieces, for callers that write one control or one window directly ----

// window_node_path and component_node_path come from designer/window_paths.h.

// The attributes and node text a design control of a built-in kind stores (every value as the
// write-back writes it), in write order; geometry first. Values the kind does not store from a
// tag of the wrong layout are absent. Node text is under the key returned by node_text_key().
struct WrittenValues {
    QStringList order;  // attribute names (and node_text_key()) in the order they are written
    QHash<QString, QString> values;
    bool has(const QString& key) const { return values.contains(key); }
    QString value(const QString& key) const { return values.value(key); }
    void set(const QString& key, const QString& value);
};

WrittenValues component_write_back_values(const KindRow& kind, const DesignControl& control);
// Writes them to the node (which must exist); false when a write failed.
bool store_written_values(XmlTree& tree, const QString& node, const WrittenValues& values, bool text_as_cdata);

// alignment_text and picture_mode_text stand beside their readings in designer/component_looks.h.

}  // namespace qiv
