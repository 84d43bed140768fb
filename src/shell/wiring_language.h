#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <QString>

#include "editor/find_replace.h"

namespace qiv {

struct IdeSession;
class CompletionList;
class CommandTips;

// The state of the code editors' language services for one running IDE, held by the session.
class LanguageServices : public QObject {
    Q_OBJECT
public:
    LanguageServices() { setObjectName(QStringLiteral("语言服务")); }

    CompletionList* completion = nullptr;  // the code editor's completion list
    std::shared_ptr<CommandTips> tips;

    // The window 接口 and the document its editor shows while no function is shown.
    QPointer<QWidget> interface_window;
    qintptr interface_blank_document = 0;
    // The questions and file choices of the interface commands (replaceable for tests).
    std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& initial)> ask_text;
    std::function<bool(const QString& question)> confirm;
    std::function<QString(const QString& title, const QString& filter)> choose_open_file;
    std::function<QString(const QString& title, const QString& filter)> choose_save_file;
    // The component catalogue and the component combo's items (text, image) it was made from.
    QString component_catalogue;
    QList<std::pair<QString, int>> component_catalogue_items;
    int fold_all_state = 0;        // 0: 折叠或展开 folds next, 1: it unfolds
    FindState find;                // the find windows' histories, last search and repeat commands
};

// The interface functions' window and the commands of the project tree's menu 接口.
void wire_interface_functions(IdeSession& session, LanguageServices& language);

// Binds the language services' menu entries, shortcuts, editor events and hooks.
void wire_language(IdeSession& session, LanguageServices& language);

}  // namespace qiv
