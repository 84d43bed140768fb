#pragma once
#include <QList>
#include <QObject>
#include <memory>
#include <utility>
#include <QString>

#include "editor/find_replace.h"

namespace qiv {

struct IdeSession;
class CompletionList;
class CommandTips;

// The state of the code editors' language services for one running IDE, kept by the main
// window (found there by its object name "语言服务").
class LanguageServices : public QObject {
    Q_OBJECT
public:
    explicit LanguageServices(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("语言服务")); }

    CompletionList* completion = nullptr;  // the code editor's completion list
    std::shared_ptr<CommandTips> tips;
    // The component catalogue and the component combo's items (text, image) it was made from.
    QString component_catalogue;
    QList<std::pair<QString, int>> component_catalogue_items;
    int fold_all_state = 0;        // 0: 折叠或展开 folds next, 1: it unfolds
    FindState find;                // the find windows' histories, last search and repeat commands
};

// Binds the language services' menu entries, shortcuts, editor events and hooks.
void wire_language(IdeSession& session);

}  // namespace qiv
