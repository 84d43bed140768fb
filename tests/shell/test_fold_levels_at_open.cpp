// The fold levels of modules opened from a project file, through the main window: every module
// loaded at the open folds by its routines, the one shown first and the ones shown later, and a
// click in the fold margin folds a routine.
#include "test_wiring_fixture.h"

#include "editor/block_folding.h"

#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;
using B = QsciScintillaBase;

namespace {

struct ModuleCase {
    QString name;
    QString item;  // the project-tree item whose view shows the module without computing levels itself
    QByteArray text;
    std::vector<int> levels;  // per line, header flag included, fold flags masked off
};

// Four modules with different routine layouts: a window's event, the common module's static
// function, a second window's function and procedure after a comment line, and a thread's
// static procedure with a nested block. The second window's module is the last one loaded.
std::vector<ModuleCase> module_cases()
{
    return {
        {QStringLiteral("主窗口代码"), QStringLiteral("主窗口"),
         QByteArray("事件 主窗口.创建完毕()\r\n\t变量 甲 为 整数\r\n结束 事件\r\n"),
         {0x2400, 0x401, 0x401, 0x400}},
        {QStringLiteral("公用模块代码"), QStringLiteral("公用模块"),
         QByteArray("静态 变量 乙 为 整数\r\n静态 函数 丙() 为 整数\r\n\t返回 乙\r\n结束 函数"),
         {0x400, 0x2400, 0x401, 0x401}},
        {QStringLiteral("窗口1代码"), QStringLiteral("窗口1"),
         QByteArray("'说明\r\n函数 丁() 为 整数\r\n\t返回 1\r\n结束 函数\r\n\r\n过程 戊()\r\n结束 过程\r\n"),
         {0x400, 0x2400, 0x401, 0x401, 0x400, 0x2400, 0x401, 0x400}},
        {QStringLiteral("多线程操作1"), QStringLiteral("多线程操作1"),
         QByteArray("静态 过程 己()\r\n\t如果 真 则\r\n\t结束 如果\r\n结束 过程\r\n"),
         {0x2400, 0x401, 0x401, 0x401, 0x400}},
    };
}

ModuleCase module_case(const QString& name)
{
    for (const ModuleCase& c : module_cases())
        if (c.name == name) return c;
    return {};
}

constexpr int level_mask = 0x3FFF;  // level number and header flag

}  // namespace

class TestFoldLevelsAtOpen : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }
    quintptr document_of(const QString& name) { return s().project().module_documents.value(name); }
    QTreeWidget* tree() { return s().window().control<QTreeWidget>(QStringLiteral("树型框_工程")); }

    // The levels the shown document holds, and that each head's fold ends on the routine's end
    // line (the last line before the next one at the base level).
    void verify_levels(const ModuleCase& c)
    {
        QCOMPARE(quintptr(editor().get_doc_pointer()), document_of(c.name));
        QCOMPARE(editor().get_text_bytes(editor().get_length() + 1).left(editor().get_length()), c.text);
        QCOMPARE(editor().get_line_count(), int(c.levels.size()));
        for (int line = 0; line < int(c.levels.size()); ++line) {
            const int level = editor().get_fold_level(line) & level_mask;
            QVERIFY2(level == c.levels[size_t(line)],
                     qPrintable(QStringLiteral("%1 line %2: %3").arg(c.name).arg(line).arg(level, 0, 16)));
            if (level != fold_level::head) continue;
            int end = line + 1;
            while (end + 1 < int(c.levels.size()) && (c.levels[size_t(end + 1)] & 0xFFF) > 0x400)
                ++end;
            QCOMPARE(editor().get_last_child(line, -1), end);
        }
    }
    // The item activated as a double click in the project tree activates it.
    void activate(const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        tree()->setCurrentItem(found.first());
        emit tree()->itemActivated(found.first(), 0);
    }
    // A project with two windows' modules, the common module and a thread module, each with its
    // own text, saved with shown_first selected (the item the next open shows) and opened again.
    void open_project_showing(const QString& shown_first)
    {
        session = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project());
        s().window().show();
        s().commands().model().create_common_module();
        s().commands().model().insert_new_window();
        s().commands().model().create_thread_module();
        for (const ModuleCase& c : module_cases()) {
            const quintptr document = document_of(c.name);
            QVERIFY2(document != 0, qPrintable(c.name));
            editor().set_doc_pointer(EditorDocument(document));
            editor().set_text_bytes(c.text);
        }
        activate(shown_first);
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(s().messages.isEmpty());
        s().reopen();
    }

private slots:
    void cleanup() { session.reset(); }

    // The window shown first by the open, then every module through the views that switch the
    // editor without computing levels (a window's, the common module's, a thread's), then the
    // window modules through their code items. 窗口1代码 is the module loaded last, so showing
    // 窗口1 first switches no document at all.
    void shown_first_then_after_switching_data()
    {
        QTest::addColumn<QString>("shown_first");
        QTest::addColumn<QString>("module");
        QTest::newRow("first window") << QStringLiteral("主窗口") << QStringLiteral("主窗口代码");
        QTest::newRow("window of the module loaded last") << QStringLiteral("窗口1") << QStringLiteral("窗口1代码");
    }
    void shown_first_then_after_switching()
    {
        QFETCH(QString, shown_first);
        QFETCH(QString, module);
        open_project_showing(shown_first);
        if (QTest::currentTestFailed()) return;
        verify_levels(module_case(module));
        if (QTest::currentTestFailed()) return;
        for (const ModuleCase& c : module_cases()) {
            activate(c.item);
            verify_levels(c);
            if (QTest::currentTestFailed()) return;
        }
        for (const QString& name : {QStringLiteral("窗口1代码"), QStringLiteral("主窗口代码")}) {
            activate(name);
            verify_levels(module_case(name));
            if (QTest::currentTestFailed()) return;
        }
    }

    // A click on a head's fold marker hides the routine's body and end line; a second shows them.
    void a_click_in_the_fold_margin_folds_the_routine()
    {
        open_project_showing(QStringLiteral("主窗口"));
        activate(QStringLiteral("窗口1"));
        s().window().select_design_code_page(1, false);
        QWidget* view = editor().editor_handle()->viewport();
        const int x = editor().get_margin_width_n(0) + editor().get_margin_width_n(1) + 5;
        const int head = 5;  // 过程 戊()
        const int y = int(editor().send_message(B::SCI_POINTYFROMPOSITION, 0, editor().position_from_line(head))) + 3;
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
        QVERIFY(!editor().get_fold_expanded(head));
        QVERIFY(!editor().send_message(B::SCI_GETLINEVISIBLE, head + 1));
        QVERIFY(editor().send_message(B::SCI_GETLINEVISIBLE, 2));  // the other routine stays open
        QVERIFY(editor().get_fold_expanded(1));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
        QVERIFY(editor().get_fold_expanded(head));
        QVERIFY(editor().send_message(B::SCI_GETLINEVISIBLE, head + 1));
    }
};

QTEST_MAIN(TestFoldLevelsAtOpen)
#include "test_fold_levels_at_open.moc"
