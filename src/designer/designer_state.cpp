/*
 * Owns the design controls and remembers the current one of each family and the selected one.
 * Records keep the order of adding and are searched by id from the front. Removing or taking
 * controls also clears the marks that refer to them, so the selection does not outlive its
 * control.
 */
#include "designer/designer_state.h"

#include <utility>

namespace qiv {

int Designer::family_of(int kind_id)
{
    // Library kinds share one family and therefore one current control.
    return is_library_kind(kind_id) ? kFirstLibraryKind : kind_id;
}

DesignControl& Designer::add_control(int kind_id, const TemplateLook& look)
{
    DesignControlRecord record;
    // Neither removal nor clearing winds the counter back, so an old id does not come to mean a
    // new control.
    record.control_id = m_next_control_id++;
    record.kind_id = kind_id;
    record.control = std::make_unique<DesignControl>(record.control_id, kind_id, look);
    // Taken before the record is moved away. The control lives on the heap, so the reference
    // survives growth of the list until the control is removed or taken.
    DesignControl& control = *record.control;
    m_records.push_back(std::move(record));
    m_current.insert(family_of(kind_id), control.control_id());
    return control;
}

bool Designer::remove_control(int control_id)
{
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->control_id != control_id)
            continue;
        // Read before the erase, which destroys the control and invalidates the iterator.
        const int family = family_of(it->kind_id);
        m_records.erase(it);
        // No sibling moves up: the family has no current control until one is added or set.
        if (m_current.value(family) == control_id)
            m_current.remove(family);
        if (selected_component_hwnd == control_id)
            selected_component_hwnd = 0;
        return true;
    }
    return false;
}

void Designer::clear_controls()
{
    // The returned list is dropped here, so the controls are destroyed after the records and marks
    // are already empty.
    take_controls();
}

std::vector<DesignControlRecord> Designer::take_controls()
{
    std::vector<DesignControlRecord> taken = std::exchange(m_records, {});
    m_current.clear();
    selected_component_hwnd = 0;
    return taken;
}

DesignControl* Designer::control(int control_id) const
{
    for (const DesignControlRecord& record : m_records)
        if (record.control_id == control_id)
            return record.control.get();
    return nullptr;
}

int Designer::kind_of(int control_id) const
{
    for (const DesignControlRecord& record : m_records)
        if (record.control_id == control_id)
            return record.kind_id;
    return -1;
}

QList<DesignControl*> Designer::design_controls(int kind_id) const
{
    // Asking for one library kind returns the controls of all library kinds, whereas
    // has_design_control_of_kind compares the exact kind.
    const int family = family_of(kind_id);
    QList<DesignControl*> controls;
    for (const DesignControlRecord& record : m_records)
        if (family_of(record.kind_id) == family)
            controls.append(record.control.get());
    return controls;
}

bool Designer::has_design_control_of_kind(int kind_id) const
{
    for (const DesignControlRecord& record : m_records)
        if (record.kind_id == kind_id)
            return true;
    return false;
}

DesignControl* Designer::current_design_control(int kind_id) const
{
    const auto it = m_current.constFind(family_of(kind_id));
    // The id is looked up again, so one without a record yields null.
    return it == m_current.constEnd() ? nullptr : control(it.value());
}

void Designer::set_current_design_control(int kind_id, int control_id)
{
    m_current.insert(family_of(kind_id), control_id);
}

}  // namespace qiv
