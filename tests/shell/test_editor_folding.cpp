// Fold marks and the separator lines above routine heads (both drawn from the fold headers)
// through the main window, with no click in the code editor: a module made from the project
// tree's menu folds its starter routines as it shows, and a routine folds as it is typed.
#include "test_wiring_fixture.h"
#include "support/editor_text.h"

#include "editor/block_folding.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

Q_DECLARE_METATYPE(std::vector<int>)

class TestEditorFolding : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }
    QWidget* view() { return editor().editor_handle(); }

    // The fold level of every line (level number and header flag); every head is shown expanded,
    // so that its separator line is drawn above it.
    std::vector<int> levels()
    {
        std::vector<int> levels;
        for (int line = 0; line < editor().get_line_count(); ++line) {
            const int level = editor().get_fold_level(line) & (fold_level::number_mask | fold_level::header_flag);
            levels.push_back(level);
            if ((level & fold_level::header_flag) && !editor().get_fold_expanded(line)) levels.push_back(-1);
        }
        return levels;
    }
    // A right click on the tree's item and a click on the entry of the menu that opens.
    void run_tree_menu(const QString& item_text, const QString& entry)
    {
        auto* tree = s().window().control<QTreeWidget>(QStringLiteral("树型框_工程"));
        const QList<QTreeWidgetItem*> found = tree->findItems(item_text, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        bool ran = false;
        QObject scope;  // a menu that never opens leaves no pending step behind
        QTimer::singleShot(0, &scope, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions())
                if (action->text() == entry && action->isEnabled()) {
                    action->trigger();
                    ran = true;
                }
            menu->close();
        });
        emit tree->customContextMenuRequested(tree->visualItemRect(found.first()).center());
        QVERIFY2(ran, qPrintable(entry));
    }
    void type(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(view(), &event);
    }

private slots:
    void init()
    {
        session = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project_on_code_page());
    }
    void cleanup() { session.reset(); }

    void a_module_made_from_the_tree_folds_its_routines_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::vector<int>>("levels");
        const int o = fold_level::base, h = fold_level::head, b = fold_level::body;
        QTest::newRow("common module") << "模块" << "创建公用模块" << std::vector<int>{o, o, o, o, o, o, h, b, b, o, h, b, b};
        QTest::newRow("thread module") << "线程" << "创建多线程操作" << std::vector<int>{o, h, b, b};
        QTest::newRow("service module") << "服务" << "创建后台服务" << std::vector<int>{o, h, b, b, o, h, b, b, o, h, b, b};
    }
    void a_module_made_from_the_tree_folds_its_routines()
    {
        QFETCH(QString, group);
        QFETCH(QString, entry);
        QFETCH(std::vector<int>, levels);
        const quintptr before = quintptr(editor().get_doc_pointer());
        run_tree_menu(group, entry);
        QVERIFY(quintptr(editor().get_doc_pointer()) != before);
        QCOMPARE(this->levels(), levels);
    }

    // text: the module before, the caret at its end or before "|"; typed: committed as the input
    // method does, then Enter when it ends in "\n", or Backspace for "\b".
    void a_routine_folds_as_it_is_typed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<std::vector<int>>("levels");
        const int o = fold_level::base, h = fold_level::head, b = fold_level::body;
        QTest::newRow("procedure, Enter") << "" << "过程 新过程()\n"
                                          << "过程 新过程()\r\n\t\r\n结束 过程" << std::vector<int>{h, b, b};
        QTest::newRow("function after a routine, Enter")
            << "事件 窗口1.创建完毕()\r\n\t\r\n结束 事件\r\n" << "函数 乙() 为 整数型\n"
            << "事件 窗口1.创建完毕()\r\n\t\r\n结束 事件\r\n函数 乙() 为 整数型\r\n\t\r\n结束 函数"
            << std::vector<int>{h, b, b, h, b, b};
        QTest::newRow("a head typed above its end") << "|\r\n结束 过程" << "过程 丙()"
                                                    << "过程 丙()\r\n结束 过程" << std::vector<int>{h, b};
        QTest::newRow("a head's space deleted") << "过程 |丁()\r\n结束 过程" << "\b"
                                                << "过程丁()\r\n结束 过程" << std::vector<int>{o, o};
    }
    void a_routine_folds_as_it_is_typed()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(std::vector<int>, levels);
        const QByteArray bytes = text.toUtf8();
        const int caret = bytes.contains('|') ? int(bytes.indexOf('|')) : int(bytes.size());
        editor().set_text_bytes(QByteArray(bytes).replace("|", ""));
        update_code_fold_levels(editor());  // the levels a click would have given the text before
        editor().set_sel(caret, caret);
        editor().grab_focus();
        view()->setFocus();
        if (typed == QStringLiteral("\b")) {
            QTest::keyClick(view(), Qt::Key_Backspace);
        } else {
            type(QString(typed).remove(QLatin1Char('\n')));
            if (typed.endsWith(QLatin1Char('\n'))) QTest::keyClick(view(), Qt::Key_Return);
        }
        QCOMPARE(QString::fromUtf8(test::editor_text(editor())), after);
        QCOMPARE(this->levels(), levels);
    }
};

QTEST_MAIN(TestEditorFolding)
#include "test_editor_folding.moc"
