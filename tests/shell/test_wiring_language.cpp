// The language services through the main window: the fold levels of modules opened from a
// project file, the fold-all command, and Enter typed in the code editor.
#include "test_wiring_fixture.h"

#include "editor/block_folding.h"
#include "shell/wiring_language.h"

#include <QShortcut>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

namespace {
QByteArray module_text()
{
    return QByteArray("事件 窗口1.创建完毕()\r\n\t变量 甲 为 整数\r\n结束 事件\r\n\r\n函数 乙()\r\n\t返回 1\r\n结束 函数\r\n");
}
QByteArray editor_text(EditorComponent& e)
{
    QByteArray t = e.get_text_bytes(e.get_length() + 1);
    while (t.endsWith('\0')) t.chop(1);
    return t;
}
}  // namespace

class TestWiringLanguage : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }
    LanguageServices* language() { return s().window().findChild<LanguageServices*>(QStringLiteral("语言服务")); }

private slots:
    void init()
    {
        session = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project());
        s().window().show();
        s().window().select_design_code_page(1, false);
    }
    void cleanup() { session.reset(); }

    void modules_opened_from_a_file_fold()
    {
        editor().set_text_bytes(module_text());
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        s().reopen();
        s().window().select_design_code_page(1, false);
        QCOMPARE(editor_text(editor()), module_text());
        const int expected[] = {0x2400, 0x401, 0x401, 0x400, 0x2400, 0x401, 0x401, 0x400};
        for (int line = 0; line < 8; ++line)
            QVERIFY2((editor().get_fold_level(line) & 0x3FFF) == expected[line], qPrintable(QString::number(line)));
    }

    void fold_all_command_and_its_reset_by_saving()
    {
        editor().set_text_bytes(module_text());
        update_code_fold_levels(editor());
        QAction* fold = s().window().action(QStringLiteral("折叠或展开(&X)"));
        QVERIFY(fold->isEnabled());
        auto* key = s().window().findChild<QShortcut*>(QStringLiteral("快捷键_折叠或展开(&X)"));
        QVERIFY(key);
        QCOMPARE(key->key(), QKeySequence(Qt::CTRL | Qt::Key_L));
        emit key->activated();
        QVERIFY(!editor().get_fold_expanded(0));
        QVERIFY(!editor().get_fold_expanded(4));
        QCOMPARE(language()->fold_all_state, 1);
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(language()->fold_all_state, 0);
    }

    void enter_in_the_code_editor_closes_the_routine()
    {
        editor().set_text_bytes("事件 窗口1.创建完毕()");
        editor().set_sel(editor().get_length(), editor().get_length());
        editor().grab_focus();
        QTest::keyClick(editor().editor_handle(), Qt::Key_Return);
        QCOMPARE(QString::fromUtf8(editor_text(editor())), QStringLiteral("事件 窗口1.创建完毕()\r\n\t\r\n结束 事件"));
        // A click brings the fold levels up to date.
        QTest::mouseClick(editor().editor_handle()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
        QCOMPARE(editor().get_fold_level(0) & 0x3FFF, 0x2400);
    }
};

QTEST_MAIN(TestWiringLanguage)
#include "test_wiring_language.moc"
