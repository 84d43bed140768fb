// The find windows through the main window: Enter in their text boxes, the code module and
// 折叠或展开 after 替换全部, the direction frame of 查找, and the rows of global search.
#include "test_wiring_fixture.h"
#include "support/editor_text.h"

#include "editor/block_folding.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

class TestFindWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }

    void run_dialog(const QString& command, const std::function<void(QDialog&)>& act) { s().run_dialog(command, act); }

private slots:
    void init()
    {
        session = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project_on_code_page());
    }
    void cleanup() { session.reset(); }

    // Enter in a text box of the find windows runs their search: 查找 in both find windows
    // (never a replacement), 开始搜索 in 全局搜索….
    void enter_in_a_text_box_searches_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::newRow("查找, find box") << QStringLiteral("查找(&F)") << QStringLiteral("组合框_查找内容");
        QTest::newRow("查找替换, find box") << QStringLiteral("查找替换(&H)") << QStringLiteral("组合框_查找内容");
        QTest::newRow("查找替换, replace box") << QStringLiteral("查找替换(&H)") << QStringLiteral("组合框_替换内容");
    }
    void enter_in_a_text_box_searches()
    {
        QFETCH(QString, command);
        QFETCH(QString, box);
        const QByteArray text("乙 甲 甲");
        editor().set_text_bytes(text);
        editor().set_sel(0, 0);
        bool still_open = false;
        run_dialog(command, [&](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("甲"));
            if (auto* replace = d.findChild<QComboBox*>(QStringLiteral("组合框_替换内容")))
                replace->setEditText(QStringLiteral("丙"));
            QLineEdit* edit = d.findChild<QComboBox*>(box)->lineEdit();
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);  // the keypad's: the next match
            still_open = d.isVisible();
        });
        QVERIFY(still_open);
        QCOMPARE(test::editor_text(editor()), text);
        int start = 0, end = 0;
        editor().get_selection_range(start, end);
        QCOMPARE(start, 8);
        QCOMPARE(editor().get_sel_text(), QByteArray("甲"));
        QVERIFY(s().window().action(QStringLiteral("查找下一个(&N)"))->isEnabled());
    }

    void enter_in_the_global_search_box_searches()
    {
        editor().set_text_bytes("乙 甲 甲");
        run_dialog(QStringLiteral("全局搜索(&G)"), [](QDialog& d) {
            QLineEdit* edit = d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->lineEdit();
            edit->setText(QStringLiteral("甲"));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(!d.isVisible());  // the search closes the window
        });
        auto* rows = s().window().control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果"));
        QCOMPARE(rows->topLevelItemCount(), 4);
        QCOMPARE(rows->topLevelItem(3)->text(4), QStringLiteral("——共搜索到2项"));
    }

    // 替换全部 sets the module's whole text: the routines keep their fold levels (the separator
    // lines above their heads and the fold marks) and the caret stays on its line, at once.
    void replace_all_keeps_the_routine_marks_and_the_caret_line()
    {
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t变量 甲 为 整数\r\n结束 事件\r\n\r\n"
                                "函数 乙()\r\n\t返回 甲\r\n结束 函数\r\n");
        update_code_fold_levels(editor());
        editor().set_sel(editor().position_from_line(5) + 1, editor().position_from_line(5) + 1);
        std::vector<int> levels;
        int caret_line = -1, caret_column = -1;
        QByteArray replaced;
        run_dialog(QStringLiteral("查找替换(&H)"), [&](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("甲"));
            d.findChild<QComboBox*>(QStringLiteral("组合框_替换内容"))->setEditText(QStringLiteral("丙丙"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_替换全部")), Qt::LeftButton);
            replaced = test::editor_text(editor());
            for (int line = 0; line < editor().get_line_count(); ++line) levels.push_back(editor().get_fold_level(line) & 0x3FFF);
            caret_line = editor().current_line();
            caret_column = editor().current_column();
        });
        QCOMPARE(replaced, QByteArray("事件 窗口1.创建完毕()\r\n\t变量 丙丙 为 整数\r\n结束 事件\r\n\r\n"
                                      "函数 乙()\r\n\t返回 丙丙\r\n结束 函数\r\n"));
        QCOMPARE(levels, (std::vector<int>{0x2400, 0x401, 0x401, 0x400, 0x2400, 0x401, 0x401, 0x400}));
        QCOMPARE(caret_line, 5);
        QCOMPARE(caret_column, 4);  // behind the tab, as before
    }

    // 替换全部 gives the module back with every routine unfolded, and 折叠或展开 goes by what is
    // shown: its next use folds every routine, also when it had folded them all before.
    void fold_all_after_replace_all_folds_data()
    {
        QTest::addColumn<bool>("folded_before");
        QTest::newRow("routines folded by 折叠或展开 before") << true;
        QTest::newRow("routines unfolded before") << false;
    }
    void fold_all_after_replace_all_folds()
    {
        QFETCH(bool, folded_before);
        editor().set_text_bytes("函数 甲()\r\n\t返回 1\r\n结束 函数\r\n\r\n函数 乙()\r\n\t返回 2\r\n结束 函数\r\n");
        update_code_fold_levels(editor());
        const int heads[] = {0, 4};
        const auto expanded = [&] {
            QList<bool> shown;
            for (int line : heads) shown.append(editor().get_fold_expanded(line));
            return shown;
        };
        QAction* fold_all = s().window().action(QStringLiteral("折叠或展开(&X)"));
        if (folded_before) {
            fold_all->trigger();
            QCOMPARE(expanded(), (QList<bool>{false, false}));
        }
        QList<bool> after_replace;
        run_dialog(QStringLiteral("查找替换(&H)"), [&](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("返回"));
            d.findChild<QComboBox*>(QStringLiteral("组合框_替换内容"))->setEditText(QStringLiteral("返回 0 +"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_替换全部")), Qt::LeftButton);
            after_replace = expanded();
        });
        QCOMPARE(after_replace, (QList<bool>{true, true}));
        fold_all->trigger();
        QCOMPARE(expanded(), (QList<bool>{false, false}));
        QCOMPARE(editor().send_message(QsciScintillaBase::SCI_GETLINEVISIBLE, 1), 0L);  // a routine's body
        fold_all->trigger();
        QCOMPARE(expanded(), (QList<bool>{true, true}));
    }

    // The radios of 方向 stand inside its frame, below the title, side by side at one height.
    void direction_radios_sit_in_their_frame()
    {
        run_dialog(QStringLiteral("查找(&F)"), [](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto* frame = d.findChild<QGroupBox*>(QStringLiteral("分组框2"));
            auto* up = frame->findChild<QRadioButton*>(QStringLiteral("单选框_向上"));
            auto* down = frame->findChild<QRadioButton*>(QStringLiteral("单选框_向下"));
            const QRect inside = frame->contentsRect();
            for (QRadioButton* radio : {up, down}) {
                QVERIFY2(inside.contains(radio->geometry()), qPrintable(radio->objectName()));
                QVERIFY(radio->height() >= radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio));
            }
            QCOMPARE(up->y(), down->y());
            QCOMPARE(up->height(), down->height());
            QVERIFY(up->geometry().right() < down->x());
        });
    }

    // A result row shows its line without the leading tabs and blanks; a double click still
    // selects its match.
    void global_search_rows_fold_the_leading_blanks()
    {
        const QString module = s().project().current_code_module_name;
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t \t  甲 =\t2\r\n甲\r\n结束 事件");
        run_dialog(QStringLiteral("全局搜索(&G)"), [](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("甲"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_开始搜索")), Qt::LeftButton);
        });
        auto* rows = s().window().control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果"));
        QCOMPARE(rows->topLevelItemCount(), 4);
        QCOMPARE(rows->topLevelItem(1)->text(4), module + QStringLiteral("：甲 =\t2"));
        QCOMPARE(rows->topLevelItem(2)->text(4), module + QStringLiteral("：甲"));
        editor().set_sel(0, 0);
        rows->setCurrentItem(rows->topLevelItem(1));
        emit rows->itemDoubleClicked(rows->topLevelItem(1), 0);
        int start = 0, end = 0;
        editor().get_selection_range(start, end);
        QCOMPARE(editor().line_from_position(start), 1);
        QCOMPARE(editor().get_sel_text(), QByteArray("甲"));
    }
};

QTEST_MAIN(TestFindWindows)
#include "test_find_windows.moc"
