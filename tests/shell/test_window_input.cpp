#include "test_wiring_fixture.h"

#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

// What reaches the running main window from the keyboard and from drags of other programs.
class TestWindowInput : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }

    QWidget* editor_viewport() { return s().window().code_editor().editor_handle()->viewport(); }

    // A drag of local files over a widget and its drop, offered as copy or move with Shift held
    // (which proposes the move). The drop's answer: accepted, and the action it took.
    std::pair<bool, Qt::DropAction> drop_files(QWidget* target, const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files) urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return {false, Qt::IgnoreAction};
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &drop);
        return {drop.isAccepted(), drop.dropAction()};
    }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    // Project files and packages reach the window's rule wherever they are dropped, always as
    // copies; other files dropped on the code editor stay the editor's.
    void dropped_files_reach_the_window_rule_as_copies_data() {
        QTest::addColumn<QString>("target");  // the code editor, the library search box or the window
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");  // what the rule said; empty: the rule was not reached
        QTest::newRow("package on the editor") << "editor" << QStringList{"broken.qtb"} << "类库安装失败！";
        QTest::newRow("two projects on the editor") << "editor" << QStringList{"a.qiv", "b.qiv"} << "一次只能打开一个！";
        QTest::newRow("a project beside a text on the editor") << "editor" << QStringList{"a.txt", "b.qiv"} << "一次只能打开一个！";
        QTest::newRow("a text on the editor") << "editor" << QStringList{"a.txt"} << QString();
        QTest::newRow("a project on the search box") << "search" << QStringList{"a.qiv", "b.qiv"} << "一次只能打开一个！";
        QTest::newRow("a text on the window") << "window" << QStringList{"a.txt"} << "只能打开Qiv工程或类库";
        QTest::newRow("package on the window") << "window" << QStringList{"broken.qtb"} << "类库安装失败！";
    }
    void dropped_files_reach_the_window_rule_as_copies() {
        QFETCH(QString, target);
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        QStringList paths;
        for (const QString& f : files) {
            paths << s().projects.path() + QLatin1Char('/') + f;
            QFile file(paths.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an archive");
        }
        QWidget* on = target == "editor"   ? editor_viewport()
                      : target == "search" ? s().window().control("编辑框_搜索内容")
                                           : static_cast<QWidget*>(&s().window());
        QVERIFY(on);
        const auto [accepted, action] = drop_files(on, paths);
        if (message.isEmpty()) {
            QVERIFY(s().messages.isEmpty());
            return;
        }
        QVERIFY(accepted);
        QCOMPARE(action, Qt::CopyAction);
        QCOMPARE(s().messages, QStringList{message});
        for (const QString& p : paths) QVERIFY(QFileInfo::exists(p));  // the source keeps its files
    }

    // A press on a design control gives the design area the keyboard, wherever the focus was:
    // the arrows then nudge the control instead of turning the page, and Delete deletes it.
    void a_press_on_a_component_takes_the_designer_keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("the page tabs") << "选择夹_设计与代码";
        QTest::newRow("the property grid") << "高级表格_属性";
        QTest::newRow("the palette") << "列表框_基本组件";
    }
    void a_press_on_a_component_takes_the_designer_keys() {
        QFETCH(QString, focus);
        QVERIFY(s().new_project());
        const int button = s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(button > 0);
        MainWindow& w = s().window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* holder = w.control(focus);
        if (auto* tabs = qobject_cast<PagedTabs*>(holder)) holder = tabs->tab_bar();
        holder->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), holder);
        s().click(s().view_of(button));
        QVERIFY(QApplication::focusWidget() && w.control("画板_MDI容器")->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(s().design_code_page(), 0);
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("17"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QVERIFY(!s().component_exists("按钮1"));
    }

    // Enter in the new-project window never cancels it: on page 新建工程 it makes the project
    // wherever the focus is, 取消 included; on the pages with lists it opens the chosen project.
    void enter_in_the_new_project_window_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focus");  // the control given the focus; empty: as the window opens
        QTest::addColumn<QString>("opened");  // the project open afterwards
        QTest::newRow("new project, as opened") << "新建(&N)" << "" << "新的.qiv";
        QTest::newRow("new project, in the package name") << "新建(&N)" << "编辑框_英文包名" << "新的.qiv";
        QTest::newRow("new project, in the app name") << "新建(&N)" << "编辑框_应用名称" << "新的.qiv";
        QTest::newRow("new project, on 取消") << "新建(&N)" << "按钮_取消" << "新的.qiv";
        QTest::newRow("an example") << "打开例程(&E)" << "超级列表框_初级例程" << "你好世界.qiv";
        QTest::newRow("a recent project") << "打开最近工程(&H)" << "超级列表框_最近打开" << "最近.qiv";
    }
    void enter_in_the_new_project_window() {
        QFETCH(QString, command);
        QFETCH(QString, focus);
        QFETCH(QString, opened);
        // The shipped config.ini: its version opens the examples.
        m_s = std::make_unique<DesignerSession>(QStringList{}, [](const QString& folder) { qiv::test::copy_shipped_config(folder); });
        const QString example = qiv::test::shipped_file(QStringLiteral("examples/初级例程/你好世界.qiv"));
        const QString examples = s().folder.path() + QStringLiteral("/examples/初级例程");
        QVERIFY(QDir().mkpath(examples) && QFile::copy(example, examples + QStringLiteral("/你好世界.qiv")));
        const QString recent = s().projects.path() + QStringLiteral("/最近.qiv");
        QVERIFY(QFile::copy(example, recent));
        QVERIFY(ini_write(s().folder.config_path(), QStringLiteral("最近打开"), QStringLiteral("记录1"), recent));
        const QString made = s().projects.path() + QStringLiteral("/新的.qiv");
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->activateWindow();  // focus moves as the user sees it
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            if (!focus.isEmpty()) {
                QWidget* control = dialog->findChild<QWidget*>(focus);
                QVERIFY(control);
                if (auto* list = qobject_cast<QListWidget*>(control)) list->setCurrentRow(0);
                control->setFocus(Qt::TabFocusReason);
            }
            // A new project asks for its file.
            QTimer::singleShot(0, [&] {
                if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    files->selectFile(made);
                    QMetaObject::invokeMethod(files, "accept");
                }
            });
            QWidget* focused = dialog->focusWidget();
            QTest::keyClick(focused ? focused : dialog.data(), Qt::Key_Return);
            pressed = true;
            if (dialog && dialog->isVisible()) dialog->reject();  // Enter did nothing: let the test go on
        });
        s().window().action(command)->trigger();
        QVERIFY(pressed);
        QVERIFY2(s().project().project_open, qPrintable(s().messages.join(u'|')));
        QCOMPARE(QFileInfo(s().project().project_file_path).fileName(), opened);
        QCOMPARE(s().messages, QStringList{});
    }
};

QTEST_MAIN(TestWindowInput)
#include "test_window_input.moc"
