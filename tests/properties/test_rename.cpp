/*
 * Exercises renaming from row 0 of the property grid, plus the plain text replacement beneath it.
 * A harness types the new name, and the outcome is then checked in the project trees, the grid,
 * the selection state and the hooked surroundings. Reach stands in for those surroundings: it must
 * be bound to the rename hooks before the name is typed, and its fields are read afterwards.
 * Refusals are checked by comparing serialized trees from before and after, so a half-done rename
 * would show. The last test swaps the fake code text for a real editor widget.
 */
#include <QtTest>

#include <QWidget>

#include "editor/editor_component.h"
#include "fixtures/edit_harness.h"
#include "properties/edit_code_text.h"
#include "properties/name_checks.h"
#include "properties/property_rename.h"

using namespace qiv;
using namespace qiv::edit_test;

namespace {

// The reach of a rename beyond the trees, as fakes.
struct Reach {
    // These fields are both the input of a test and its record: a test fills code and tree_items
    // first, the hooks then change them in place.
    QString code;
    QString combo_text;
    QStringList tree_items;  // "picture:text"
    QString current_tree_item;
    QStringList removed_files;

    // The hooks capture this, so the Reach must stay alive and unmoved for as long as a rename can
    // call them.
    void bind(RenameHooks& hooks)
    {
        hooks.code_document_text = [this] { return code; };
        hooks.set_code_document_text = [this](const QString& t) { code = t; };
        hooks.set_combo_current_text = [this](const QString& t) { combo_text = t; };
        hooks.relabel_tree_item = [this](int picture, const QString& old_text, const QString& new_text, bool current) {
            const QString key = QString::number(picture) + ':' + old_text;
            // The lookup needs the whole "picture:text" entry, so "1:主窗口" never matches "2:主窗口代码".
            // A label that isn't in the list is ignored.
            const qsizetype at = tree_items.indexOf(key);
            if (at < 0)
                return;
            tree_items[at] = QString::number(picture) + ':' + new_text;
            if (current)
                current_tree_item = tree_items[at];
        };
        hooks.remove_file = [this](const QString& path) {
            removed_files << path;
            // The path is noted before the real deletion, so an attempt is recorded even when
            // QFile::remove returns false.
            return QFile::remove(path);
        };
    }
};

}  // namespace

class TestRename : public QObject {
    Q_OBJECT
private slots:
    void member_uses_data();
    void member_uses();
    void replace_every_occurrence_is_plain();
    void component_rename();
    void refused_names_change_nothing_data();
    void refused_names_change_nothing();
    void window_rename_end_to_end();
    void window_rename_refused_when_module_name_taken();
    void module_outside_work_folder_is_not_deleted();
    void editor_document_keeps_every_character();
};

// The renamed column holds the complete expected text. Rows where it equals code are the ones in
// which 按钮1 must not be taken for a use of the component.
void TestRename::member_uses_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("member") << "按钮1.标题 = \"好\"" << "按钮_提交.标题 = \"好\"";
    // The character before the match counts: 大 continues a name, so 大按钮1 is another component. The
    // next row holds the same for a Latin letter.
    QTest::newRow("longer name untouched") << "大按钮1.标题 = 1" << "大按钮1.标题 = 1";
    QTest::newRow("Latin prefix untouched") << "x按钮1.可视 = 真" << "x按钮1.可视 = 真";
    QTest::newRow("after a blank and a bracket") << "如果 (按钮1.可视)" << "如果 (按钮_提交.可视)";
    QTest::newRow("handler head") << "事件 按钮1.被单击()" << "事件 按钮_提交.被单击()";
    // Only a name followed by a dot is a member use. Here 按钮1 is followed by a blank and stays.
    QTest::newRow("without a dot untouched") << "变量 按钮1 为 整数型" << "变量 按钮1 为 整数型";
    QTest::newRow("longer name after dot untouched") << "按钮12.标题" << "按钮12.标题";
    QTest::newRow("several") << "按钮1.a\r\n按钮1.b" << "按钮_提交.a\r\n按钮_提交.b";
    QTest::newRow("characters outside GBK survive") << "' 😀\r\n按钮1.a" << "' 😀\r\n按钮_提交.a";
}

void TestRename::member_uses()
{
    QFETCH(QString, code);
    QFETCH(QString, renamed);
    QCOMPARE(replace_member_uses(code, "按钮1", "按钮_提交"), renamed);
}

void TestRename::replace_every_occurrence_is_plain()
{
    // Inserted text isn't scanned again: three matches of "a" each become "aa", which gives six
    // letters instead of an endless growth.
    QCOMPARE(replace_every_occurrence("aaa", "a", "aa"), QString("aaaaaa"));
    // Matching is case-sensitive, so "AB" stays. In the next check an empty search text returns
    // the input unchanged.
    QCOMPARE(replace_every_occurrence("abAB", "ab", "x"), QString("xAB"));
    QCOMPARE(replace_every_occurrence("abc", "", "x"), QString("abc"));
}

void TestRename::component_rename()
{
    Harness h;
    DesignControl* button = h.create(1);
    QVERIFY(button);
    const QString node = "窗口/主窗口/组件/按钮1";
    // A value put on the old node shows later that the rename carries the node's attributes along.
    h.project.window_tree.put_attribute(node, "字体大小", "12");
    h.create(3);  // 标签1, selected
    // Creating 标签1 moved the selection, so 按钮1 has to be selected again before typing into row 0.
    h.select(1, button->control_id(), "按钮1");
    Reach reach;
    reach.code = "按钮1.标题 = 标签1.标题\r\n大按钮1.标题 = 1";
    reach.bind(h.context.hooks.rename);
    // Cleared after the setup, so that the flag found set further down can only come from the
    // rename.
    h.project.project_modified = false;

    // Blanks and tabs inside the typed text are dropped before use: "按钮 _提\t交" becomes 按钮_提交.
    QCOMPARE(h.type(0, "按钮 _提\t交"), EditOutcome::Renamed);
    QVERIFY(!h.project.window_tree.exists(node));
    QCOMPARE(h.project.window_tree.attribute("窗口/主窗口/组件/按钮_提交", "字体大小"), QString("12"));
    QCOMPARE(h.grid.value(0), QString("按钮_提交"));
    QCOMPARE(button->name(), QString("按钮_提交"));
    QCOMPARE(h.designer.selected_component_name, QString("按钮_提交"));
    QCOMPARE(reach.combo_text, QString("按钮_提交"));
    QCOMPARE(h.context.write_back_input.combo_item_text, QString("按钮_提交"));
    QCOMPARE(reach.code, QString("按钮_提交.标题 = 标签1.标题\r\n大按钮1.标题 = 1"));
    QVERIFY(h.project.project_modified);
    // A rename stores its own results. The ordinary write-back must not run on top of it.
    QCOMPARE(h.write_backs, 0);
    QVERIFY(h.info_messages.isEmpty());
}

void TestRename::refused_names_change_nothing_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // With its blank dropped, "按钮1 " is the component's present name, which the tree already
    // holds, so it is refused as taken.
    QTest::newRow("component: own name with a blank") << false << "按钮1 " << kNameComponentTakenMessage;
    QTest::newRow("component: other component") << false << "标签1" << kNameComponentTakenMessage;
    QTest::newRow("component: hyphen") << false << "my-button" << kNameHyphenMessage;
    QTest::newRow("component: digit first") << false << "1abc" << kNameInvalidMessage;
    QTest::newRow("component: only blanks") << false << " \t " << kNameEmptyMessage;
    QTest::newRow("window: own name with a blank") << true << "主窗口 " << kNameWindowTakenMessage;
    QTest::newRow("window: other window") << true << "窗口2" << kNameWindowTakenMessage;
    QTest::newRow("window: common module") << true << "公用模块" << kNameCommonModuleMessage;
}

void TestRename::refused_names_change_nothing()
{
    QFETCH(bool, window);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Harness h;
    h.add_window("窗口2");
    h.create(3);
    DesignControl* button = h.create(1);
    window ? h.select_window() : h.select(1, button->control_id(), "按钮1");
    const QString old_name = h.grid.value(0);
    // The serialized tree catches a change anywhere in it, including a rename begun and then
    // refused.
    const QByteArray before = h.project.window_tree.save_bytes();
    Reach reach;
    reach.code = old_name + ".可视 = 假";
    reach.bind(h.context.hooks.rename);
    // Starts false, so the final check passes only if the refusal path calls the hook with true.
    bool combo_enabled = false;
    h.context.hooks.set_component_combo_enabled = [&](bool on) { combo_enabled = on; };

    QCOMPARE(h.type(0, typed), EditOutcome::NameRefused);
    QCOMPARE(h.info_messages, QStringList{message});
    QCOMPARE(h.grid.value(0), old_name);
    QCOMPARE(h.project.window_tree.save_bytes(), before);
    QCOMPARE(reach.code, old_name + ".可视 = 假");
    QVERIFY(reach.combo_text.isEmpty());
    QVERIFY(combo_enabled);
}

void TestRename::window_rename_end_to_end()
{
    Harness h;
    h.add_window("窗口2");
    // 主窗口 gets a code module with a 窗口 attribute pointing back at it. 窗口2 and its module are
    // neighbours that must come through untouched.
    h.project.code_tree.add_child("代码", "主窗口代码");
    h.project.code_tree.add_attribute("代码/主窗口代码", "窗口", "主窗口");
    h.project.code_tree.add_child("代码", "窗口2代码");
    h.project.current_code_module_name = "主窗口代码";
    h.project.module_documents.insert("主窗口代码", 41);
    h.project.module_documents.insert("窗口2代码", 42);
    const QString cde = h.work.path() + "/主窗口代码.cde";
    QFile file(cde);
    // Opening for writing creates the empty file, so that the deletion has something real to
    // remove.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    h.select_window();
    Reach reach;
    reach.code = "主窗口.标题 = 1\r\n窗口2.标题 = 2\r\n副主窗口.标题 = 3";
    reach.tree_items = {"1:窗口2", "1:主窗口", "2:窗口2代码", "2:主窗口代码"};
    reach.bind(h.context.hooks.rename);

    // One typed name drives two renames: 主窗口 becomes 设置窗口, and its module 主窗口代码 becomes 设置窗口代码.
    QCOMPARE(h.type(0, "设置窗口"), EditOutcome::Renamed);
    const XmlTree& windows = h.project.window_tree;
    QVERIFY(!windows.exists("窗口/主窗口"));
    QCOMPARE(windows.attribute("窗口/设置窗口", "代码"), QString("设置窗口代码"));
    QCOMPARE(windows.attribute("窗口/设置窗口", "宽度"), QString("480"));
    QVERIFY(windows.exists("窗口/设置窗口/组件"));
    QCOMPARE(h.project.current_window_name, QString("设置窗口"));
    QVERIFY(!h.project.code_tree.exists("代码/主窗口代码"));
    QCOMPARE(h.project.code_tree.attribute("代码/设置窗口代码", "窗口"), QString("设置窗口"));
    QCOMPARE(h.project.current_code_module_name, QString("设置窗口代码"));
    // The module's document follows its new name, so the next save finds its text.
    QCOMPARE(h.project.module_documents.value("设置窗口代码"), quintptr(41));
    QVERIFY(!h.project.module_documents.contains("主窗口代码"));
    QCOMPARE(h.project.module_documents.value("窗口2代码"), quintptr(42));
    QCOMPARE(reach.tree_items, (QStringList{"1:窗口2", "1:设置窗口", "2:窗口2代码", "2:设置窗口代码"}));
    // Both labels change, but the current item must end on the window, not on its module.
    QCOMPARE(reach.current_tree_item, QString("1:设置窗口"));
    QCOMPARE(reach.combo_text, QString("设置窗口"));
    QCOMPARE(reach.code, QString("设置窗口.标题 = 1\r\n窗口2.标题 = 2\r\n副主窗口.标题 = 3"));
    QCOMPARE(reach.removed_files, QStringList{cde});
    QVERIFY(!QFile::exists(cde));
    QCOMPARE(h.write_backs, 0);
}

void TestRename::window_rename_refused_when_module_name_taken()
{
    Harness h;
    h.project.code_tree.add_child("代码", "主窗口代码");
    h.project.code_tree.add_child("代码", "设置窗口代码");  // a module nobody renamed away
    h.select_window();
    Reach reach;
    reach.bind(h.context.hooks.rename);
    const QByteArray windows = h.project.window_tree.save_bytes();
    const QByteArray modules = h.project.code_tree.save_bytes();
    // The module name would become 设置窗口代码, which the code tree already holds. The refusal has to
    // come before either tree is touched.
    QCOMPARE(h.type(0, "设置窗口"), EditOutcome::NameRefused);
    QCOMPARE(h.project.window_tree.save_bytes(), windows);
    QCOMPARE(h.project.code_tree.save_bytes(), modules);
    QCOMPARE(h.grid.value(0), QString("主窗口"));
}

void TestRename::module_outside_work_folder_is_not_deleted()
{
    Harness h;
    // A module name starting with ../ resolves to a path outside the work folder.
    h.project.window_tree.put_attribute("窗口/主窗口", "代码", "../外面");
    h.select_window();
    Reach reach;
    reach.bind(h.context.hooks.rename);
    // The rename itself still succeeds; only the deletion of the old module file is left out.
    QCOMPARE(h.type(0, "设置窗口"), EditOutcome::Renamed);
    QVERIFY(reach.removed_files.isEmpty());
}

// The shown document is read and replaced without a GBK round trip: a rename must not turn a
// character GBK lacks (an emoji in a comment, say) into "?".
void TestRename::editor_document_keeps_every_character()
{
    QWidget parent;
    EditorComponent editor;
    QVERIFY(editor.create(&parent));
    editor.set_utf8_mode(true);
    const QString code = QStringLiteral("' 😀 €\r\n按钮1.标题 = \"好\"\r\n");
    set_document_text(editor, code);
    QCOMPARE(document_text(editor), code);
    RenameHooks hooks;
    hooks.code_document_text = [&] { return document_text(editor); };
    hooks.set_code_document_text = [&](const QString& t) { set_document_text(editor, t); };
    // Declared after the editor, so the harness and the hooks it holds are destroyed first, while
    // the editor they refer to still exists.
    Harness h;
    DesignControl* c = h.create(1);
    QVERIFY(c);
    h.context.hooks.rename.code_document_text = hooks.code_document_text;
    h.context.hooks.rename.set_code_document_text = hooks.set_code_document_text;
    QCOMPARE(h.type(0, "按钮_提交"), EditOutcome::Renamed);
    QCOMPARE(document_text(editor), QStringLiteral("' 😀 €\r\n按钮_提交.标题 = \"好\"\r\n"));
}

// Supplies main with a QApplication, which the QWidget above needs. The .moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRename)
#include "test_rename.moc"
