// Builds the example projects shipped in the program folder's examples folder, through the same
// project model the IDE uses: new project, windows, modules, save.
#include <QGuiApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "designer/designer_state.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

using namespace qiv;

namespace {

// Documents held in memory: the generator has no editor.
class MemoryDocuments : public ModuleDocuments {
public:
    QHash<quintptr, QString> texts;
    // Handles start at 1 and both editors draw from this one counter, so 0 in current means that
    // editor has had no document yet. current is indexed by the DocumentEditor value, which must
    // therefore be 0 or 1.
    quintptr next = 1, current[2] = {0, 0};
    // The new document also becomes its editor's current one: the first call stores its text under
    // 1, sets current for that editor to 1 and leaves next at 2.
    quintptr create_document(DocumentEditor e, const QString& text) override {
        texts.insert(next, text);
        current[int(e)] = next;
        return next++;
    }
    QString document_text(DocumentEditor, quintptr d) override { return texts.value(d); }
    void release_document(DocumentEditor, quintptr d) override { texts.remove(d); }
    quintptr current_document(DocumentEditor e) const override { return current[int(e)]; }
    void show_document(DocumentEditor e, quintptr d) override { current[int(e)] = d; }
    void clear_current_text(DocumentEditor) override {}
    int first_visible_line(DocumentEditor) const override { return 0; }
    void set_first_visible_line(DocumentEditor, int) override {}
};

class ConsoleUi : public ProjectUi {
public:
    QString save_path;
    // Set by any message shown and never cleared, so one ConsoleUi serves one project. It lets the
    // caller notice a problem that was only reported as a message.
    bool failed = false;
    void show_message(const QString& text, const QString&) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        failed = true;
    }
    // The questions get fixed answers, so a run never waits for a user.
    Answer ask_yes_no_cancel(const QString&) override { return Answer::No; }
    bool ask_ok_cancel(const QString&) override { return true; }
    void output_line(const QString& text) override { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }
    QString choose_open_file(const QString&, const QString&, const QString&) override { return {}; }
    QString choose_save_file(const QString&, const QString&, const QString&) override { return save_path; }
    void set_caption(const QString&) override {}
    void set_status_text(int, const QString&) override {}
};

// The members are built in the order written and model is given references to the five before it,
// so it must stay last; it is also destroyed first.
struct Generator {
    Project project;
    ProjectTreeModel tree;
    MemoryDocuments docs;
    ConsoleUi ui;
    ProjectServices services;
    ProjectModel model{project, tree, docs, ui, services};

    // Replaces the module's whole text directly in the document store. The module must already
    // have its entry in module_documents, so call this only after the project has been created.
    void set_text(const QString& module, const QString& text) {
        docs.texts[project.module_documents.value(module)] = text;
    }
    // A button made as the designer makes one (every attribute of the kind, in order), then
    // given its caption.
    bool add_button(const QString& window, const QString& name, const QString& caption, int top) {
        Designer designer;
        CreationRequest request;
        request.window_name = window;
        // The result is used without a null check, so the kind's name must match a registered one
        // exactly.
        request.kind = component_kinds().by_type_name(QStringLiteral("按钮"))->kind_id;
        // Only the top varies. Buttons at 120 and 200 are 48 high, so the first ends at 168 and 32
        // stay free between them.
        request.band = QRect(40, top, 240, 48);
        const CreationResult made = create_component(project, designer, request, {}, {});
        // The name is assigned by create_component, not requested. The event code names its
        // button, so a different name has to fail here instead of leaving an event without its
        // button.
        if (!made.created || made.name != name)
            return false;
        const QString node = QStringLiteral("窗口/") + window + QStringLiteral("/组件/") + name;
        return project.window_tree.set_text(node, caption);
    }
};

bool hello_world(const QString& path, const QString& version, const QString& program_folder) {
    Generator g;
    g.model.extras().program_folder = program_folder;
    g.model.extras().ide_version = version;
    g.ui.save_path = path;
    // Both the result and the failed flag are checked, since a message may have been shown even
    // when the call returns true.
    if (!g.model.confirm_new_project(QStringLiteral("qiv.hello"), QStringLiteral("你好世界")) || g.ui.failed)
        return false;
    g.project.window_tree.set_text(QStringLiteral("窗口/主窗口"), QStringLiteral("你好世界"), true);
    if (!g.add_button(QStringLiteral("主窗口"), QStringLiteral("按钮1"), QStringLiteral("点我"), 200))
        return false;
    // The part before the dot must be the name of the button added above, and the lines are
    // separated by CRLF.
    g.set_text(QStringLiteral("主窗口代码"),
               QStringLiteral("事件 按钮1.被单击()\r\n    弹出提示(\"你好，世界！\")\r\n结束 事件"));
    return g.model.save_project(path, 0, 0);
}

bool windows_and_modules(const QString& path, const QString& version, const QString& program_folder) {
    Generator g;
    g.model.extras().program_folder = program_folder;
    g.model.extras().ide_version = version;
    g.ui.save_path = path;
    if (!g.model.confirm_new_project(QStringLiteral("qiv.modules"), QStringLiteral("窗口与模块")) || g.ui.failed)
        return false;
    // The order matters: the names expected are 按钮1 and then 按钮2, and the second is not tried when
    // the first fails.
    if (!g.add_button(QStringLiteral("主窗口"), QStringLiteral("按钮1"), QStringLiteral("打开窗口1"), 120)
        || !g.add_button(QStringLiteral("主窗口"), QStringLiteral("按钮2"), QStringLiteral("启动线程"), 200))
        return false;
    g.model.insert_new_window();
    g.model.create_common_module();
    g.model.create_thread_module();
    // This text refers to 窗口1 and 公用模块 as well as to both buttons, so those names must match what
    // the project holds.
    g.set_text(QStringLiteral("主窗口代码"),
               QStringLiteral("事件 按钮1.被单击()\r\n    切换窗口(窗口1)\r\n结束 事件\r\n\r\n"
                              "事件 按钮2.被单击()\r\n    公用模块.全局变量 = \"线程已启动\"\r\n结束 事件"));
    g.tree.select_position(2);
    return g.model.save_project(path, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // Components measure their captions, which needs a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this, because the constructor loads the platform
    // plugin. A value the caller has set is kept.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_examples <examples folder> <version>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString version = QString::fromLocal8Bit(argv[2]);
    // Stands in as the program folder of both projects, and is deleted with its content when main
    // returns.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString basic = out + QStringLiteral("/初级例程"), middle = out + QStringLiteral("/中级例程");
    // mkpath also succeeds for a folder that exists, so the tool can run again over its earlier
    // output. 高级例程 is created but gets no project.
    if (!QDir().mkpath(basic) || !QDir().mkpath(middle) || !QDir().mkpath(out + QStringLiteral("/高级例程")))
        return 1;
    // The first failure ends the run with exit code 1, while wrong usage gives 2. A project
    // already saved stays on disk.
    if (!hello_world(basic + QStringLiteral("/你好世界.qiv"), version, scratch.path()))
        return 1;
    if (!windows_and_modules(middle + QStringLiteral("/窗口与模块.qiv"), version, scratch.path()))
        return 1;
    return 0;
}
