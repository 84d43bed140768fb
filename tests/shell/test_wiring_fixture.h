#pragma once
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

#include "common/ini_file.h"
#include "support/file_bytes.h"
#include "common/widgets/paged_tabs.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/designer_surface_view.h"
#include "editor/completion_list_view.h"
#include "editor/editor_component.h"
#include "properties/inplace_editors.h"
#include "shell/project_commands.h"
#include "support/copy_folder.h"
#include "test_startup_fixture.h"

// The IDE over a program folder of its own that holds a copy of the built sdk/ (so the class
// library loads), with a new project made as the new-project window makes it. Message boxes and
// questions are recorded instead of shown.
struct DesignerSession {
    ProgramFolderFixture folder;
    QTemporaryDir projects;
    std::unique_ptr<qiv::IdeSession> session;
    QStringList messages;
    qiv::Answer answer = qiv::Answer::No;

    // libraries: class-library folders (under the editor tests' catalogue fixture) installed
    // into libs/ before start-up; prepare, when given, changes the program folder after that.
    explicit DesignerSession(const QStringList& libraries = {},
                             const std::function<void(const QString&)>& prepare = {}) {
        copy_folder(qiv::test::built_program_folder() + QStringLiteral("/sdk"), folder.path() + QStringLiteral("/sdk"));
        for (const QString& library : libraries)
            copy_folder(QStringLiteral(QIV_SOURCE_DIR) + QStringLiteral("/tests/editor/fixtures/catalogue_program/libs/") + library,
                        folder.path() + QStringLiteral("/libs/") + library);
        if (prepare) prepare(folder.path());
        session = start_ide(folder.path());
        window().resize(1024, 768);
        window().tell_user = [this](const QString& text, const QString&) { messages << text; };
        window().ask_question = [this](const QString&) { return answer; };
    }
    ~DesignerSession() {
        session.reset();
    }
    static void copy_folder(const QString& from, const QString& to) { qiv::test::copy_folder(from, to); }

    qiv::MainWindow& window() { return *session->window; }
    qiv::Project& project() { return session->ide.project; }
    qiv::Designer& designer() { return *session->ide.designer; }
    qiv::ProjectCommands& commands() { return *session->commands; }
    QString project_path() const { return projects.path() + QStringLiteral("/演示.qiv"); }

    // Runs the modal window that the command opens, made the active window: act fills it in and
    // presses its keys and buttons; a window still open afterwards is closed.
    void run_dialog(const QString& command, const std::function<void(QDialog&)>& act) {
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
            act(*d);
            if (d->isVisible()) d->reject();
        });
        window().action(command)->trigger();
    }

    // The code editor's completion list and the names it lists now, in order.
    qiv::CompletionListView* completion_list() {
        return window().control<qiv::CompletionListView>(QStringLiteral("列表框_智能提示"));
    }
    QStringList completion_names() {
        QStringList names;
        for (int i = 0; i < completion_list()->count(); ++i) names << completion_list()->row(i)->name;
        return names;
    }

    // A release build of the open project: the keystore file `name` of the working folder with
    // its alias and password in 工程.ini, 发布版 chosen in the build-type box.
    bool choose_release_keystore(const QString& name, const QString& alias, const QString& password) {
        qiv::IniFile ini(project().project_ini_path());
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书名称"), name);
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书别名"), alias);
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书密码"), password);
        if (!ini.save()) return false;
        window().control<QComboBox>(QStringLiteral("组合框_编译类型"))->setCurrentIndex(1);
        return true;
    }

    // A new project whose release build signs with my.keystore (alias "alias", password "pw")
    // in its working folder.
    bool new_project_with_release_keystore() {
        return new_project()
               && qiv::test::write_bytes(project().project_work_folder + QStringLiteral("/my.keystore"), "keystore-bytes")
               && choose_release_keystore(QStringLiteral("my.keystore"), QStringLiteral("alias"), QStringLiteral("pw"));
    }

    // True when the project opened (the new-project window also closes after a failed creation).
    bool new_project() {
        project().project_file_path = project_path();
        QFile(project_path()).open(QIODevice::WriteOnly);
        return commands().model().confirm_new_project(QStringLiteral("com.qiv.demo"), QStringLiteral("演示")) &&
               project().project_open;
    }
    // A new project with the window shown on its code page, where the editor's tests start.
    bool new_project_on_code_page() {
        if (!new_project()) return false;
        window().show();
        window().select_design_code_page(1, false);
        return true;
    }
    void reopen() {
        window().action(QStringLiteral("关闭(&C)"))->trigger();
        QVERIFY(!project().project_open);
        commands().model().open_project(project_path(), 1);
        QVERIFY(project().project_open);
        QVERIFY(window().design_surface_loaded);
    }

    QString window_attribute(const QString& attribute) {
        return project().window_tree.attribute(QStringLiteral("窗口/") + project().current_window_name, attribute);
    }
    QString component_attribute(const QString& name, const QString& attribute) {
        return project().window_tree.attribute(
            QStringLiteral("窗口/%1/组件/%2").arg(project().current_window_name, name), attribute);
    }
    bool component_exists(const QString& name) {
        return project().window_tree.exists(QStringLiteral("窗口/%1/组件/%2").arg(project().current_window_name, name));
    }

    // The palette row of a kind (by its shown text) chosen with the mouse.
    bool pick_palette_kind(const QString& type_name) {
        auto* list = window().control<QListWidget>(QStringLiteral("列表框_基本组件"));
        for (int r = 0; r < list->count(); ++r) {
            if (list->item(r)->text().trimmed() != type_name) continue;
            list->scrollToItem(list->item(r));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(r)).center());
            return true;
        }
        return false;
    }
    QWidget* overlay() {
        for (QWidget* child : window().surface_view()->design_surface()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->inherits("qiv::SurfaceDrawOverlay")) return child;
        return nullptr;
    }
    // A rubber band from one point of the design surface to another.
    void draw_band(const QPoint& from, const QPoint& to) {
        QWidget* band = overlay();
        QVERIFY(band && band->isVisible());
        QTest::mousePress(band, Qt::LeftButton, {}, from);
        QTest::mouseMove(band, to);
        QTest::mouseRelease(band, Qt::LeftButton, {}, to);
    }
    // The component of that name drawn with the mouse from the palette.
    int draw_component(const QString& type_name, const QPoint& from, const QPoint& to) {
        if (!pick_palette_kind(type_name)) return 0;
        draw_band(from, to);
        return designer().selected_component_hwnd;
    }
    QWidget* view_of(int control_id) { return window().surface_view()->view_of(control_id); }
    int control_named(const QString& name) {
        for (const qiv::DesignControlRecord& r : designer().design_control_kinds())
            if (r.control->name() == name) return r.control_id;
        return 0;
    }
    // A press and release that selects without moving.
    void click(QWidget* w, const QPoint& at = QPoint(4, 4)) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    // A double click as the mouse gives it: the first click's press and release, then the
    // double click (which QTest sends without a press of its own).
    void double_click(QWidget* w, const QPoint& at = QPoint(6, 6)) {
        click(w, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    }
    void drag(QWidget* w, const QPoint& from, const QPoint& by) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, from + by);
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
    }

    QTableWidget* grid() { return window().control<QTableWidget>(QStringLiteral("高级表格_属性")); }
    int grid_row(const QString& label) {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 0) && grid()->item(r, 0)->text() == label) return r;
        return -1;
    }
    QString grid_value(const QString& label) {
        const int r = grid_row(label);
        return r >= 0 && grid()->item(r, 1) ? grid()->item(r, 1)->text() : QString();
    }
    // A value typed into a grid cell, as the cell editor hands it over.
    bool edit_grid(const QString& label, const QString& text) {
        const int r = grid_row(label);
        if (r < 0) return false;
        qiv::PropertyGridEditing* editing = window().property_host().property_editing();
        editing->begin_property_cell_edit(r, 1);
        editing->edit_began(r);
        grid()->item(r, 1)->setText(text);
        editing->edit_ended(r, text);
        return true;
    }
    QString code_text() {
        qiv::EditorComponent& e = window().code_editor();
        return QString::fromUtf8(e.get_text(e.get_text_length()));
    }
    // With QIV_SCREENSHOT_DIR set, the main window as the user sees it goes there as a PNG.
    void save_picture(const QString& name) {
        const QString folder = qEnvironmentVariable("QIV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) window().grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    int design_code_page() { return window().tabs(QStringLiteral("选择夹_设计与代码"))->current_index(); }
};
