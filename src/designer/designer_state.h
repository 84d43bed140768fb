#pragma once
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "designer/design_control.h"

namespace qiv {

// One design control of the open window with its kind (the product's design_control_kinds
// record); the control id stands in for the window handle.
struct DesignControlRecord {
    int control_id = 0;
    int kind_id = 0;
    std::unique_ptr<DesignControl> control;
};

// The designer's context: the selection, the drawing state of the palette and every design
// control of the window open in the designer. The per-kind lists (design_controls_<kind>,
// current_design_control_<kind>, the overlays of kinds 14, 25 and 26) are views of the one
// registry, so they can never fall out of step. All class-library kinds share one family.
struct Designer {
    Designer() = default;
    Designer(const Designer&) = delete;
    Designer& operator=(const Designer&) = delete;

    // Selection state.
    int selected_component_kind = 0;
    int selected_component_hwnd = 0;  // control id of the selected design control, 0: the window
    QString selected_component_name;

    // Drawing state of the palette and the rubber band.
    bool palette_draw_mode = false;
    int palette_kind = 0;
    QString palette_library_name;
    bool rubber_band_active = false;
    QRect rubber_band_rect;  // design-surface client co-ordinates

    // Makes a design control of the kind from a template look and registers it last.
    DesignControl& add_control(int kind_id, const TemplateLook& look);
    // Removes a control and its records; false when no control has that id.
    bool remove_control(int control_id);
    // Destroys every design control (the design surface is rebuilt or closed).
    void clear_controls();
    // As clear_controls, but hands the controls over instead of destroying them: their views
    // keep showing them until the next window's controls take their place.
    std::vector<DesignControlRecord> take_controls();

    DesignControl* control(int control_id) const;
    int kind_of(int control_id) const;  // -1 when unknown
    // design_control_kinds: every control in creation order.
    const std::vector<DesignControlRecord>& design_control_kinds() const { return m_records; }
    // design_controls_<kind>: the controls of the kind's family in creation order.
    QList<DesignControl*> design_controls(int kind_id) const;
    bool has_design_control_of_kind(int kind_id) const;
    // current_design_control_<kind>: the control of the family last created, loaded, pasted,
    // pressed or chosen; nullptr when none.
    DesignControl* current_design_control(int kind_id) const;
    void set_current_design_control(int kind_id, int control_id);

    // The family key of a kind: the kind itself, or one key shared by every library kind.
    static int family_of(int kind_id);

private:
    std::vector<DesignControlRecord> m_records;
    QHash<int, int> m_current;  // family -> control id
    int m_next_control_id = 1;
};

}  // namespace qiv
