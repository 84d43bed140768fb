// The new-project window, offscreen: pages, example lists, search, recent list, confirm.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/ini_file.h"
#include "common/program_folder.h"
#include "fixtures/project_fakes.h"
#include "shell/new_project_dialog.h"
#include "shell/project_model.h"
#include "shell/project_new.h"

using namespace qiv;
using namespace qiv::testing;

// The slots share one model, one set of fakes and one temporary folder, filled once in
// initTestCase. Messages pile up in ui across slots, so a test that compares them clears the list
// after building its dialog.
class TestProjectDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Project project;
    ProjectTreeModel tree;
    FakeDocuments docs;
    FakeUi ui;
    ProjectServices services;
    // Declared after the objects it is built from, because members are initialised in the order of
    // declaration.
    ProjectModel model{project, tree, docs, ui, services};

    // Finds a descendant by object name and widget type together; either one not matching gives a
    // null pointer. The names are UTF-8 literals and must equal the object names set in the
    // dialog.
    template <typename T> static T* child(QWidget& w, const char* name) { return w.findChild<T*>(QString::fromUtf8(name)); }

private slots:
    void initTestCase() {
        model.extras().program_folder = m_dir.path();
        QDir().mkpath(m_dir.path() + "/workspace");
        // Two examples go in the first folder and one in the advanced folder, with none for the
        // middle level. The list counts 2 and 0 in pages() rest on this.
        for (const QString& f : {"初级例程/定位一.qiv", "初级例程/按钮.qiv", "高级例程/高级定位.qiv"}) {
            QDir().mkpath(QFileInfo(m_dir.path() + "/examples/" + f).absolutePath());
            QFile file(m_dir.path() + "/examples/" + f);
            file.open(QIODevice::WriteOnly);
        }
        const QString config = m_dir.path() + "/config.ini";
        ini_write(config, "最近打开", "记录1", "/p/one.qiv");
        // Record 4 follows record 1 with a gap between them. The recent list closes the gap, so
        // this path shows up in row 1. Neither path is created by the tests.
        ini_write(config, "最近打开", "记录4", "/p/four.qiv");
        model.extras().ide_version = "5.0";
    }

    void pages_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("new") << 0 << 0 << "新建工程" << true;
        QTest::newRow("examples") << 1 << 1 << "打开例程" << false;
        QTest::newRow("recent") << 2 << 2 << "打开工程" << false;
    }
    void pages() {
        QFETCH(int, request);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(bool, buttons);
        NewProjectRequest r;
        // Request 0 sets neither flag, which leads to the new-project page; 1 and 2 set one flag
        // each.
        r.open_examples = request == 1;
        r.open_recent = request == 2;
        NewProjectDialog dialog(model, r);
        QCOMPARE(child<QTabWidget>(dialog, "高级选择夹1")->currentIndex(), page);
        QCOMPARE(dialog.windowTitle(), caption);
        // The window is lower on the new-project page (349) than on the two list pages (419), so
        // the height has to follow the page chosen at opening.
        QCOMPARE(dialog.height(), page == 0 ? 349 : 419);
        // The dialog is never shown, so isVisible() would be false for every child. isVisibleTo()
        // tells whether the button would appear once the dialog does.
        QCOMPARE(child<QPushButton>(dialog, "按钮_新建")->isVisibleTo(&dialog), buttons);
        QVERIFY(!r.open_examples && !r.open_recent);  // each request serves one opening
        QCOMPARE(child<QListWidget>(dialog, "超级列表框_初级例程")->count(), 2);
        QCOMPARE(child<QListWidget>(dialog, "超级列表框_中级例程")->count(), 0);
        QListWidget* recent = child<QListWidget>(dialog, "超级列表框_最近打开");
        QCOMPARE(recent->count(), 2);
        QCOMPARE(recent->item(1)->text(), QStringLiteral("/p/four.qiv"));
        QCOMPARE(child<QLineEdit>(dialog, "编辑框_英文包名")->text(), QStringLiteral("newapp"));
        QCOMPARE(child<QLineEdit>(dialog, "编辑框_应用名称")->text(), QStringLiteral("新的应用"));
    }

    void pending_search_runs_at_once() {
        NewProjectRequest r;
        r.search_pending = true;
        r.search_text = "定位";
        NewProjectDialog dialog(model, r);
        // The constructor takes the request by reference and uses up the pending flag, so the same
        // request would not start the search a second time.
        QVERIFY(!r.search_pending);
        QListWidget* found = child<QListWidget>(dialog, "超级列表框_搜到例程");
        // "定位" occurs in 定位一.qiv and 高级定位.qiv but not in 按钮.qiv, hence two hits.
        QCOMPARE(found->count(), 2);
        // Hits are listed by full path, as they can come from different level folders, and the
        // advanced folder follows the beginners' one.
        QCOMPARE(found->item(1)->text(), m_dir.path() + "/examples/高级例程/高级定位.qiv");
        QVERIFY(child<QRadioButton>(dialog, "单选框4")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "单选框1")->isChecked());
        QCOMPARE(child<QStackedWidget>(dialog, "例程列表")->currentWidget(), found);
    }

    void blank_search_is_refused() {
        NewProjectRequest r;
        NewProjectDialog dialog(model, r);
        ui.messages.clear();
        child<QLineEdit>(dialog, "编辑框_搜索例程")->setText("   ");
        dialog.search_examples();
        QCOMPARE(ui.messages, QStringList{"搜索内容不能为空！"});
    }

    void missing_recent_project_is_reported() {
        NewProjectRequest r;
        r.open_recent = true;
        NewProjectDialog dialog(model, r);
        ui.messages.clear();
        QListWidget* recent = child<QListWidget>(dialog, "超级列表框_最近打开");
        recent->setCurrentRow(0);
        dialog.open_recent_item();
        QCOMPARE(ui.messages, QStringList{"该工程文件不存在！"});
        // Reporting the missing project leaves its row in the list.
        QCOMPARE(recent->count(), 2);
    }

    void confirm_creates_and_closes() {
        NewProjectRequest r;
        NewProjectDialog dialog(model, r);
        ui.messages.clear();
        child<QLineEdit>(dialog, "编辑框_英文包名")->setText("1abc");
        dialog.confirm();
        QCOMPARE(ui.messages, QStringList{"英文包名必须以字母开头！"});
        // A refused name must not close the dialog: the result keeps its starting value 0, and the
        // same dialog is used again below.
        QCOMPARE(dialog.result(), 0);
        child<QLineEdit>(dialog, "编辑框_英文包名")->setText("com.ok");
        // An empty name from the fake stands for a cancelled file dialog.
        ui.save_file.clear();
        dialog.confirm();  // the file dialog cancelled: the window stays
        QVERIFY(!project.project_open);
        ui.save_file = m_dir.path() + "/made.qiv";
        dialog.confirm();
        QVERIFY(project.project_open);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // QFileInfo gives size 0 for an empty file and for a missing one alike, so this shows that
        // confirming has written no project content to the chosen path.
        QCOMPARE(QFileInfo(ui.save_file).size(), 0);
        // The project belongs to the test class and outlives the dialog, so what confirm() opened
        // is closed here.
        model.close_project_command();
    }
};

QTEST_MAIN(TestProjectDialog)
#include "test_project_dialog.moc"
