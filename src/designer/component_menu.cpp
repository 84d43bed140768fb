/*
 * Builds the pop-up menu once and looks up an entry's command only when it is chosen, so bind()
 * may come after construction and a second bind() replaces the first.
 */
#include "designer/component_menu.h"

namespace qiv {

ComponentMenu::ComponentMenu(QWidget* parent) : QObject(parent), m_menu(new QMenu(QStringLiteral("组件"), parent))
{
    m_menu->setObjectName(QStringLiteral("组件"));
    for (int i = 0; i < kComponentMenuEntryCount; ++i) {
        const auto entry = ComponentMenuEntry(i);
        QAction* action = m_menu->addAction(component_menu_caption(entry));
        m_actions.insert(i, action);
        connect(action, &QAction::triggered, this, [this, i] {
            if (const auto it = m_commands.constFind(i); it != m_commands.constEnd() && *it)
                (*it)();
        });
        if (separator_follows(entry))
            m_menu->addSeparator();
    }
}

void ComponentMenu::bind(ComponentMenuEntry entry, std::function<void()> command)
{
    m_commands.insert(int(entry), std::move(command));
}

// The constructor filled m_actions for every index this loop visits, so value(i) finds an action;
// with a gap it would give a null pointer.
void ComponentMenu::apply(const ComponentMenuState& state)
{
    m_state = state;
    for (int i = 0; i < kComponentMenuEntryCount; ++i)
        m_actions.value(i)->setEnabled(state.enabled[std::size_t(i)]);
}

}  // namespace qiv
