#pragma once
#include <QHash>
#include <QMenu>
#include <functional>

#include "designer/surface_menu_rules.h"

namespace qiv {

// The pop-up menu "组件" of the designer: its thirteen entries in order with their separators.
// The enabled states follow a ComponentMenuState; choosing an entry runs its bound command.
class ComponentMenu : public QObject {
    Q_OBJECT
public:
    explicit ComponentMenu(QWidget* parent);

    QMenu* menu() const { return m_menu; }
    QAction* action(ComponentMenuEntry entry) const { return m_actions.value(int(entry)); }
    void bind(ComponentMenuEntry entry, std::function<void()> command);
    void apply(const ComponentMenuState& state);
    ComponentMenuState state() const { return m_state; }

private:
    QMenu* m_menu;
    QHash<int, QAction*> m_actions;
    QHash<int, std::function<void()>> m_commands;
    ComponentMenuState m_state;
};

}  // namespace qiv
