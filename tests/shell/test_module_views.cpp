// The shown module keeps its caret and view through the main window while other modules' texts
// are read: 保存(&S), the auto-save and the build's reading of every module swap documents in
// the code and interface editors behind the user's back.
#include "test_wiring_fixture.h"
#include "support/editor_text.h"

#include "shell/project_documents.h"
#include "shell/project_model.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/wiring_language.h"

#include <QFileInfo>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

namespace {
QByteArray numbered_lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) text += "line" + QByteArray::number(i) + "\r\n";
    return text;
}
using qiv::test::editor_text;
}  // namespace

class TestModuleViews : public QObject {
    Q_OBJECT

    enum Reader { Save, AutoSave, BuildRead };

    // The code editor shows the window's module while a thread module exists beside it.
    static EditorComponent& show_code_module(DesignerSession& s)
    {
        s.commands().model().create_thread_module();
        ProjectTreeModel& tree = s.commands().tree_model();
        ProjectTreeItem* item = tree.find(tree_picture::code, s.project().current_window_name + QStringLiteral("代码"), 3);
        if (!item) return s.window().code_editor();
        tree.select(item);
        s.commands().model().view_code_module();
        return s.window().code_editor();
    }
    // The interface editor shows the second of two interface functions.
    static EditorComponent& show_interface_function(DesignerSession& s)
    {
        LanguageServices* language = s.session->language.get();
        language->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> {
            return QStringLiteral("网络");
        };
        ProjectTreeModel& tree = s.commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        s.session->services->interface_menu_command(QStringLiteral("创建接口函数"));
        s.session->services->interface_menu_command(QStringLiteral("创建全局应用(Application)"));
        return s.window().interface_editor();
    }
    // Another document of the same editor than the shown one.
    static quintptr other_document(DesignerSession& s, DocumentEditor kind)
    {
        const QHash<QString, quintptr>& documents =
            kind == DocumentEditor::Code ? s.project().module_documents : s.commands().model().extras().interface_documents;
        const quintptr shown = s.session->documents->current_document(kind);
        for (const quintptr d : documents)
            if (d != 0 && d != shown) return d;
        return 0;
    }

private slots:
    void caret_and_first_line_come_back_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("selected");       // characters selected before the caret
        QTest::addColumn<int>("selected_after");  // the save collapses a selection onto the caret
        QTest::newRow("保存, code") << int(DocumentEditor::Code) << int(Save) << 0 << 0;
        QTest::newRow("保存 collapses a selection") << int(DocumentEditor::Code) << int(Save) << 3 << 0;
        QTest::newRow("auto-save, code") << int(DocumentEditor::Code) << int(AutoSave) << 0 << 0;
        QTest::newRow("build reads another module") << int(DocumentEditor::Code) << int(BuildRead) << 0 << 0;
        QTest::newRow("build read keeps a selection") << int(DocumentEditor::Code) << int(BuildRead) << 3 << 3;
        QTest::newRow("保存, interface") << int(DocumentEditor::Interface) << int(Save) << 0 << 0;
        QTest::newRow("build reads another function") << int(DocumentEditor::Interface) << int(BuildRead) << 0 << 0;
    }
    void caret_and_first_line_come_back()
    {
        QFETCH(int, editor);
        QFETCH(int, reader);
        QFETCH(int, selected);
        QFETCH(int, selected_after);
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().show();
        const auto kind = DocumentEditor(editor);
        EditorComponent& e = kind == DocumentEditor::Code ? show_code_module(s) : show_interface_function(s);
        QVERIFY(other_document(s, kind) != 0);
        e.set_text_bytes(numbered_lines(300));
        const int caret = e.position_from_line(150) + 4;
        e.set_sel(caret - selected, caret);
        e.set_first_visible_line(140);
        QCOMPARE(e.get_first_visible_line(), 140);

        if (reader == Save) {
            s.window().action(QStringLiteral("保存(&S)"))->trigger();
            QVERIFY(s.messages.isEmpty());
        } else if (reader == AutoSave) {
            s.commands().model().autosave_tick();
            QVERIFY(QFileInfo::exists(s.project_path().chopped(3) + QStringLiteral("bak")));
        } else {
            QVERIFY(!s.session->documents->document_text(kind, other_document(s, kind)).isEmpty());
        }

        QCOMPARE(e.get_current_pos(), caret);
        QCOMPARE(e.get_anchor(), caret - selected_after);
        QCOMPARE(e.get_first_visible_line(), 140);
        // The next key goes in at the caret and replaces no more than what was selected.
        const QByteArray before = editor_text(e);
        e.grab_focus();
        QTest::keyClick(e.editor_handle(), Qt::Key_X);
        QCOMPARE(editor_text(e), before.left(caret - selected_after) + "x" + before.mid(caret));
    }
};

QTEST_MAIN(TestModuleViews)
#include "test_module_views.moc"
