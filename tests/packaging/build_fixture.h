/*
 * Sets up a program folder and an open project in a temporary directory, so that builds can be
 * tested without the main window. The constructor fills the folders, the project's trees and its
 * properties, then creates the BuildSession and connects its UI hooks to plain members. Tests add
 * windows, components and interface functions, call compile() and read the pane, the messages, the
 * environment and the files in the work folder. Code texts are kept outside the trees and found
 * through document numbers, as the session asks for them by number.
 */
#pragma once
#include <QtTest>

#include <QDirIterator>
#include <QTemporaryDir>
#include <memory>

#include "packaging/build_run.h"
#include "packaging/build_session.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/project_state.h"
#include "common/xml_tree.h"
#include "support/copy_folder.h"

namespace qiv {
// The parent folder has to exist, since QFile creates none. An older file is replaced, and a short
// write counts as failure.
inline bool test_write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
}  // namespace qiv

// A program folder with the built stand-ins (the extension jars, the resource folder,
// android.jar) and an open project with one window 主窗口 and its code module, driven without
// the main window: the pane, the message boxes and the module texts are recorded here.
struct BuildFixture {
    QTemporaryDir dir;
    qiv::Project project;
    // Declared before session, which receives this flag and debug_run_active in its constructor.
    bool build_running = false;
    bool debug_run_active = false;
    std::unique_ptr<qiv::BuildSession> session;
    QString pane;
    QStringList messages;
    // document_of() fills this together with project.module_documents; text_of() needs both, one
    // to turn the number into a name and one to turn the name into the text.
    QHash<QString, QString> module_texts;  // by module name
    QHash<quintptr, QString> interface_texts;  // by interface-editor document
    bool release = false;

    QString program_folder() const { return dir.path() + QStringLiteral("/Qiv"); }
    QString work() const { return project.project_work_folder; }
    qiv::BuildSession& s() { return *session; }

    BuildFixture() {
        const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        // Copies, so whatever a build or a test changes under program_folder() stays inside the
        // temporary directory and disappears with it.
        for (const char* sub : {"JDK6", "resource", "sdk/platforms"})
            qiv::test::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), program_folder() + QLatin1Char('/') + QString::fromLatin1(sub));
        // Creates the work folder w1 along the way. The icon saved further down needs it, as
        // QImage::save creates no folders.
        QDir().mkpath(program_folder() + QStringLiteral("/workspace/w1/res/drawable"));
        QDir().mkpath(dir.path() + QStringLiteral("/projects"));
        project.project_open = true;
        project.project_work_folder = program_folder() + QStringLiteral("/workspace/w1");
        project.project_file_folder = dir.path() + QStringLiteral("/projects");
        // Only the path is set; no project file is written there.
        project.project_file_path = project.project_file_folder + QStringLiteral("/演示.qiv");
        set_property(QStringLiteral("英文包名"), QStringLiteral("demo"));
        set_property(QStringLiteral("应用名称"), QStringLiteral("演示"));
        QImage icon(4, 4, QImage::Format_ARGB32);
        icon.fill(Qt::green);
        icon.save(work() + QStringLiteral("/res/drawable/icon.png"));
        project.window_tree.create(QStringLiteral("窗口"));
        add_placeholder(project.window_tree, QStringLiteral("窗口"));
        project.code_tree.create(QStringLiteral("代码"));
        add_placeholder(project.code_tree, QStringLiteral("代码"));
        project.thread_tree.create(QStringLiteral("线程"));
        add_placeholder(project.thread_tree, QStringLiteral("线程"));
        project.service_tree.create(QStringLiteral("服务"));
        add_placeholder(project.service_tree, QStringLiteral("服务"));
        project.interface_tree.create(QStringLiteral("接口"));
        add_placeholder(project.interface_tree, QStringLiteral("接口"));
        // Comes after the window and code trees have their roots and placeholders, because
        // add_window() hangs nodes into both. The window thus stands behind the placeholder, not
        // first.
        add_window(QStringLiteral("主窗口"));

        session = std::make_unique<qiv::BuildSession>(program_folder(), project, build_running, debug_run_active);
        // The hooks capture this, so the fixture must stay at the address where it was built.
        qiv::BuildUi& ui = session->ui;
        ui.show_output_page = [] {};
        ui.set_pane_text = [this](const QString& t) { pane = t; };
        ui.append_to_pane = [this](const QString& t) { pane += t; };
        ui.pane_text = [this] { return pane; };
        ui.show_message = [this](const QString& t) { messages << t; };
        // Reads the member at the time of the call, so a test can set release at any point before
        // compile().
        ui.release_selected = [this] { return release; };
        ui.code_text = [this](quintptr doc) { return text_of(doc); };
        ui.interface_text = [this](quintptr doc) { return interface_texts.value(doc); };
    }

    static void add_placeholder(qiv::XmlTree& tree, const QString& root) {
        // The placeholder is named after the last part of the path: 窗口 gets the child 窗口/窗口, and
        // 窗口/主窗口/组件 gets 窗口/主窗口/组件/组件. Code that walks these lists has to recognise it by its 说明
        // attribute, not by its position.
        const QString name = root.section(QLatin1Char('/'), -1);
        tree.add_child(root, name);
        tree.put_attribute(root + QLatin1Char('/') + name, QStringLiteral("说明"), qiv::kPlaceholderText);
    }
    void set_property(const QString& key, const QString& value) {
        // QVERIFY leaves only this function when it fails. The test is marked as failed, but its
        // caller runs on.
        QVERIFY(qiv::ini_write(project.project_ini_path(), QStringLiteral("工程属性"), key, value));
    }
    quintptr document_of(const QString& module, const QString& text) {
        module_texts[module] = text;
        // Taken after the text is inserted, so the first new module gets 1 and the next 2. 0 is
        // never handed out and can stand for "no document".
        const quintptr doc = quintptr(module_texts.size());
        project.module_documents[module] = doc;
        return doc;
    }
    QString text_of(quintptr doc) const {
        // The map leads from name to number, so the way back is a search. A number that belongs to
        // no module gives an empty text.
        for (auto it = project.module_documents.begin(); it != project.module_documents.end(); ++it)
            if (it.value() == doc) return module_texts.value(it.key());
        return {};
    }
    void add_window(const QString& name, const QString& code = {}) {
        // Window and code module point at each other by name: 主窗口 names 主窗口代码 in its 代码 attribute,
        // and the module names 主窗口 in its 窗口 attribute. Both have to agree, and parent nodes are
        // added before their children.
        project.window_tree.add_child(QStringLiteral("窗口"), name, name);
        project.window_tree.put_attribute(QStringLiteral("窗口/") + name, QStringLiteral("代码"), name + QStringLiteral("代码"));
        project.window_tree.add_child(QStringLiteral("窗口/") + name, QStringLiteral("组件"));
        add_placeholder(project.window_tree, QStringLiteral("窗口/") + name + QStringLiteral("/组件"));
        const QString module = name + QStringLiteral("代码");
        project.code_tree.add_child(QStringLiteral("代码"), module);
        project.code_tree.put_attribute(QStringLiteral("代码/") + module, QStringLiteral("窗口"), name);
        document_of(module, code);
    }
    void add_component(const QString& name, const QString& type, const QList<QPair<QString, QString>>& attributes = {},
                       const QString& window = QStringLiteral("主窗口")) {
        // The window must have been made by add_window() before, since the component goes below
        // that window's 组件 node.
        const QString list = QStringLiteral("窗口/") + window + QStringLiteral("/组件");
        project.window_tree.add_child(list, name);
        project.window_tree.put_attribute(list + QLatin1Char('/') + name, QStringLiteral("类型"), type);
        for (const auto& a : attributes) project.window_tree.put_attribute(list + QLatin1Char('/') + name, a.first, a.second);
    }
    // An interface function: its document is found through the node's 指针, as the interface
    // window keeps it, and is none of the modules' documents.
    void add_interface_function(const QString& name, const QString& text) {
        project.interface_tree.add_child(QStringLiteral("接口"), name);
        // Counting starts at 1000, taken before the insertion: 1000, 1001 and so on. Module
        // numbers count up from 1, so the two ranges stay apart for fewer than 1000 modules.
        const quintptr doc = quintptr(1000 + interface_texts.size());
        interface_texts[doc] = text;
        project.interface_tree.put_attribute(QStringLiteral("接口/") + name, QStringLiteral("指针"), QString::number(doc));
    }
    QString interface_text(const QString& name) const {
        // An unknown function has no 指针, which converts to 0; no interface document has that
        // number, so the result is empty.
        return interface_texts.value(project.interface_tree.attribute(QStringLiteral("接口/") + name, QStringLiteral("指针")).toULongLong());
    }
    QString env(const char* name) const { return session->environment.value(QString::fromUtf8(name)); }
    QByteArray file(const QString& relative) const {
        QFile f(work() + QLatin1Char('/') + relative);
        // A missing file and an empty one both give an empty array; exists() tells them apart.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(work() + QLatin1Char('/') + relative); }
    void compile() {
        // Cleared so that a JDK folder left in the session by an earlier compile does not carry
        // over into this one.
        session->jdk_folder.clear();
        qiv::compile_command(*session);
    }
    // The pane must end with this text, so a message printed after it, such as a later error,
    // makes the answer false.
    bool prepared() const { return pane.endsWith(qiv::prepared_for_packager_text(project.project_work_folder)); }
};
