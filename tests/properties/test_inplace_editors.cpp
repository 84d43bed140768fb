/*
 * Follows an edit in the property grid from choosing the editor to the changed control and XML
 * tree. The first tests call the lookup functions directly: editor by kind and row, picture page,
 * picture value and description. The others build a Harness, which holds the project, the controls
 * and the grid texts, and mostly a GridWindow on top of it, whose PropertyGridEditing reaches the
 * harness through its context. Harness texts and grid cells are separate copies, so values set in
 * the harness before the window exists arrive with its construction, and later ones need
 * show_texts.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "fixtures/edit_harness.h"
#include "properties/edit_actions.h"
#include "properties/inplace_editors.h"
#include "properties/property_grid_widget.h"
#include "properties/text_input_dialog.h"

using namespace qiv;
using namespace qiv::edit_test;

namespace {

// The grid and its five editors as the main window makes them.
struct GridWindow {
    // Declared before the grid, which takes it as parent and is deleted with it.
    QWidget window;
    PropertyGridWidget* grid = new PropertyGridWidget(&window);
    // Only a reference: the Harness has to be created before the GridWindow and outlive it.
    Harness& h;
    // Set in the constructor body, once the editors exist under their object names.
    PropertyGridEditing* editing = nullptr;

    explicit GridWindow(Harness& harness) : h(harness)
    {
        window.resize(400, 700);
        // Must come before show_texts, which writes through the cell items without testing for
        // null.
        grid->set_up_rows();
        grid->setGeometry(0, 0, 300, 660);
        // The editors are children of the viewport, not of the grid, so their geometry has the
        // same origin as visualRect and can be compared with it directly.
        for (const char* name : {"按钮_表格属性加入", "按钮_表格属性清除", "按钮_表格属性文本"})
            (new QPushButton(grid->viewport()))->setObjectName(QString::fromUtf8(name));
        (new QLabel(grid->viewport()))->setObjectName(QStringLiteral("标签_颜色选择器"));
        (new QComboBox(grid->viewport()))->setObjectName(QStringLiteral("组合框_属性选项"));
        // Starts with nothing on show, so that any editor seen later was placed by the editing
        // code.
        for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->hide();
        // The context is handed out by address at the time of the call, so hooks a test sets after
        // construction still take effect.
        editing = new PropertyGridEditing(grid, &window, [this] { return &h.context; });
        show_texts();
        window.show();
    }

    // Copies one way, from the harness into the cells; text typed into the grid is not carried
    // back here.
    void show_texts()
    {
        for (int r = 0; r < PropertyGridTexts::kRowCount; ++r) {
            grid->item(r, 0)->setText(h.grid.label(r));
            grid->item(r, 1)->setText(h.grid.value(r));
        }
    }
    // Finds an editor by type and object name and gives null if either does not match.
    template <typename T>
    T* editor(const char* name) const { return grid->findChild<T*>(QString::fromUtf8(name)); }
    // The result follows the fixed order of this list, not the order of placing, so expected
    // values must name 按钮_表格属性加入 before 按钮_表格属性清除. Being visible also requires the window itself
    // to be shown.
    QStringList shown_editors() const
    {
        QStringList names;
        for (const char* name : {"组合框_属性选项", "标签_颜色选择器", "按钮_表格属性加入", "按钮_表格属性清除", "按钮_表格属性文本"})
            if (editor<QWidget>(name)->isVisible())
                names << QString::fromUtf8(name);
        return names;
    }
    // Editing of a cell begins: the row is taken as selected and its editor placed.
    void begin(int row)
    {
        editing->edit_began(row);
    }
};

}  // namespace

class TestInplaceEditors : public QObject {
    Q_OBJECT
private slots:
    void editor_table_data();
    void editor_table();
    void picture_pages_data();
    void picture_pages();
    void picture_values();
    void descriptions();
    void description_shown_while_editing();
    void placed_editors_data();
    void placed_editors();
    void option_choice_applies();
    void typed_cell_applies();
    void clear_button();
    void scrolling_hides_editors();
    void panel_layout_formats();
    void text_dialog_commits();
    void text_dialog_close_box_writes_nothing();
};

void TestInplaceEditors::editor_table_data()
{
    // The same row can need another editor for another kind: row 6 is a colour list for kind 7 but
    // a size list for kind 1, so a case is always the pair of both.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("editor");
    // Holds the leading entries joined by commas; an empty string means that the entries are not
    // checked.
    QTest::addColumn<QString>("first_entries");
    QTest::newRow("name row") << 1 << 0 << int(EditorKind::Text) << "";
    QTest::newRow("geometry row") << 1 << 3 << int(EditorKind::Text) << "";
    QTest::newRow("画板 画笔颜色") << 7 << 6 << int(EditorKind::ColourList) << "";
    QTest::newRow("画板 画笔粗细") << 7 << 7 << int(EditorKind::Text) << "";
    QTest::newRow("画板 画笔类型") << 7 << 8 << int(EditorKind::OptionList) << "1.实心,2.空心";
    QTest::newRow("按钮 字体大小") << 1 << 6 << int(EditorKind::SizeList) << "0,1,2";
    QTest::newRow("按钮 可用") << 1 << 9 << int(EditorKind::TruthList) << "真,假";
    QTest::newRow("按钮 图片") << 1 << 10 << int(EditorKind::PictureButtons) << "";
    QTest::newRow("window 显示方式") << 0 << 8 << int(EditorKind::OptionList) << "1缩放图片,2平铺图片";
    QTest::newRow("window 背景颜色") << 0 << 6 << int(EditorKind::ColourList) << "";
    QTest::newRow("面板 布局") << 22 << 7 << int(EditorKind::OptionList) << "线性布局,表格布局,单帧布局";
    QTest::newRow("高级表格 分割线颜色") << 95 << 9 << int(EditorKind::ColourList) << "";
    QTest::newRow("百度定位 秘钥") << 41 << 5 << int(EditorKind::Text) << "";
    QTest::newRow("开关 状态") << 53 << 8 << int(EditorKind::TruthList) << "真,假";
    QTest::newRow("library kind") << 97 << 5 << int(EditorKind::Text) << "";
}

void TestInplaceEditors::editor_table()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, editor);
    QFETCH(QString, first_entries);
    const GridEditorChoice choice = grid_editor_for(kind, row);
    QCOMPARE(int(choice.editor), editor);
    // Splitting an empty string would give a list with one empty entry, not an empty list, hence
    // the separate case.
    const QStringList expected = first_entries.isEmpty() ? QStringList() : first_entries.split(',');
    // Compares the beginning only. If the choice has fewer entries than expected, mid returns a
    // shorter list and the comparison fails.
    QCOMPARE(choice.entries.mid(0, expected.size()), expected);
    if (choice.editor == EditorKind::SizeList) {
        // Sizes run from 0 to 30 with both ends included, which makes 31.
        QCOMPARE(choice.entries.size(), 31);
        QCOMPARE(choice.entries.last(), QString("30"));
    }
}

void TestInplaceEditors::picture_pages_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");
    // A single dot after R marks a resource and opens page 2. A second dot makes it an ordinary
    // file name for page 1, and so does an empty value; kind 53 gets page 2 whatever the value is.
    QTest::newRow("resource") << "R.logo" << 1 << 2;
    QTest::newRow("resource with a second dot") << "R.logo.png" << 1 << 1;
    QTest::newRow("asset") << "logo.png" << 1 << 1;
    QTest::newRow("empty") << "" << 4 << 1;
    QTest::newRow("switch always res") << "a.png" << 53 << 2;
}

void TestInplaceEditors::picture_pages()
{
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(int, page);
    QCOMPARE(picture_dialog_page(value, kind), page);
}

void TestInplaceEditors::picture_values()
{
    const QString w = "/tmp/work";
    // For a file in a drawable folder the value is R. plus the name up to its first dot, so
    // logo.9.png gives R.logo. The folder may carry a suffix such as -hdpi.
    QCOMPARE(picture_value_for_file(w, "/tmp/work/res/drawable/logo.9.png"), QString("R.logo"));
    QCOMPARE(picture_value_for_file(w, "/tmp/work/res/drawable-hdpi/bg.png"), QString("R.bg"));
    // An asset keeps its extension, and a file outside both folders gives an empty value.
    QCOMPARE(picture_value_for_file(w, "/tmp/work/assets/a.gif"), QString("a.gif"));
    QCOMPARE(picture_value_for_file(w, "/tmp/elsewhere/a.png"), QString());
    // The path begins like a drawable folder, but its two steps up lead to /tmp/work/x.png, so the
    // folder must be judged after the path is resolved.
    QCOMPARE(picture_value_for_file(w, "/tmp/work/res/drawable/../../x.png"), QString());
}

void TestInplaceEditors::descriptions()
{
    XmlTree library;
    // The descriptions contain marks that are replaced on reading: ★ turns into a line break, ◆
    // into a quotation mark and ■ into an equals sign. Thus ◆真◆■显示 is expected as "真"=显示.
    QVERIFY(library.load_bytes("<类库><青柚核心类库><窗口><标题 说明=\"窗口的标题★第二行\"/></窗口>"
                               "<按钮><可视 说明=\"◆真◆■显示\"/></按钮></青柚核心类库>"
                               "<地图类库><地图><级别 说明=\"缩放\"/></地图></地图类库></类库>"));
    XmlTree windows;
    // The type attribute links an item to its library node; 无类型1 has none on purpose.
    QVERIFY(windows.load_bytes("<窗口><主窗口><组件><按钮1 类型=\"按钮\"/><地图1 类型=\"地图\"/><无类型1/></组件></主窗口></窗口>"));
    auto d = [&](int kind, const QString& item, const QString& label) {
        return property_description(library, windows, kind, "主窗口", item, label);
    };
    // The window itself is asked for with kind 0 and an empty item name.
    QCOMPARE(d(0, "", "标题"), std::optional<QString>("窗口的标题\r\n第二行"));
    QCOMPARE(d(1, "按钮1", "可视"), std::optional<QString>("\"真\"=显示"));
    // The entry sits under 地图类库, so the search must go beyond the core library.
    QCOMPARE(d(98, "地图1", "级别"), std::optional<QString>("缩放"));
    // Two kinds of nothing are kept apart: an item whose type is known but whose label has no
    // description gives an empty string, while an item without a type gives nullopt.
    QCOMPARE(d(1, "按钮1", "标题"), std::optional<QString>(""));
    QCOMPARE(d(1, "按钮1", ""), std::optional<QString>(""));
    QCOMPARE(d(1, "无类型1", "可视"), std::nullopt);
}

void TestInplaceEditors::description_shown_while_editing()
{
    Harness h;
    h.create(1);
    GridWindow g(h);
    XmlTree library;
    QVERIFY(library.load_bytes("<类库><青柚核心类库><按钮><标题 说明=\"按钮上的字★第二行\"/></按钮></青柚核心类库></类库>"));
    // Created after the editing object, which therefore has to look the box up by name later and
    // not in its constructor.
    auto* box = new QPlainTextEdit(&g.window);
    box->setObjectName("编辑框_提示信息");
    box->setPlainText("旧");
    g.editing->library_tree = &library;
    g.begin(h.row_of("标题"));
    // The line break arrives as CR LF, but QPlainTextEdit returns its lines joined by a single LF.
    QCOMPARE(box->toPlainText(), QString("按钮上的字\n第二行"));
    // 可视 has no description in this library, so the previous text has to be cleared and not left
    // standing.
    g.begin(h.row_of("可视"));
    QCOMPARE(box->toPlainText(), QString());
}

void TestInplaceEditors::placed_editors_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name row: text button") << "名称" << "按钮_表格属性文本";
    QTest::newRow("size list") << "字体大小" << "组合框_属性选项";
    QTest::newRow("colour list") << "字体颜色" << "标签_颜色选择器";
    QTest::newRow("picture buttons") << "图片" << "按钮_表格属性加入,按钮_表格属性清除";
    QTest::newRow("free text") << "透明度" << "按钮_表格属性文本";
    QTest::newRow("unlabelled row") << "" << "";
}

void TestInplaceEditors::placed_editors()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);
    Harness h;
    DesignControl* c = h.create(1);
    QVERIFY(c);
    // Set before the GridWindow is built, because its constructor copies the texts into the cells.
    h.grid.set_value(h.row_of("字体大小"), "12");
    GridWindow g(h);
    // An empty label stands for row 30, which has no property: no editor may appear, yet the row
    // still becomes the current one.
    const int row = label.isEmpty() ? 30 : h.row_of(label);
    g.begin(row);
    QCOMPARE(g.shown_editors(), shown.isEmpty() ? QStringList() : shown.split(','));
    QCOMPARE(h.state.current_grid_row, row);
    const QRect cell = g.grid->visualRect(g.grid->model()->index(row, 1));
    if (shown.startsWith("按钮_表格属性加入")) {
        // QRect::right() is the last pixel inside, so one is added to reach the edge. For a cell
        // from x 100 with width 200, right() is 299, the add button starts at 280 and the clear
        // button at 260.
        QCOMPARE(g.editor<QWidget>("按钮_表格属性加入")->geometry(), QRect(cell.right() + 1 - 20, cell.top(), 20, cell.height()));
        QCOMPARE(g.editor<QWidget>("按钮_表格属性清除")->x(), cell.right() + 1 - 40);
    }
    if (label == "字体大小") {
        auto* options = g.editor<QComboBox>("组合框_属性选项");
        QCOMPARE(options->count(), 31);
        QCOMPARE(options->currentText(), QString("12"));
        QCOMPARE(options->geometry(), cell);
    }
}

void TestInplaceEditors::option_choice_applies()
{
    Harness h;
    DesignControl* c = h.create(1);
    QVERIFY(c);
    GridWindow g(h);
    const int row = h.row_of("粗体");
    g.begin(row);
    auto* options = g.editor<QComboBox>("组合框_属性选项");
    QVERIFY(options->isVisible());
    const int index = options->findText("真");
    options->setCurrentIndex(index);
    // Emitted by hand, since QComboBox sends activated only for a choice made by the user and not
    // for setCurrentIndex.
    emit options->activated(index);
    // One choice has to reach three places: the control, the grid cell and the window tree.
    QVERIFY(c->bold());
    QCOMPARE(g.grid->item(row, 1)->text(), QString("真"));
    QCOMPARE(h.project.window_tree.attribute("窗口/主窗口/组件/按钮1", "粗体"), QString("真"));
}

// The grid's own road: the cell becomes current, opens for editing, the typed value is applied
// when editing ends; the text button stands over it meanwhile.
void TestInplaceEditors::typed_cell_applies()
{
    Harness h;
    DesignControl* c = h.create(3);
    QVERIFY(c);
    GridWindow g(h);
    bool combo_enabled = true;
    h.context.hooks.set_component_combo_enabled = [&](bool on) { combo_enabled = on; };
    // The cell need not be open for editing when this call returns, so the following checks run
    // the event loop until the line editor and the button are there.
    g.grid->setCurrentCell(3, 1);
    QTRY_VERIFY(g.grid->viewport()->findChild<QLineEdit*>());
    QTRY_COMPARE(g.shown_editors(), QStringList{"按钮_表格属性文本"});
    // The component list is locked while a cell is being edited and released when the edit ends,
    // as the last check confirms.
    QVERIFY(!combo_enabled);
    auto* line = g.grid->viewport()->findChild<QLineEdit*>();
    line->setText("77");
    // Return closes the line editor, and closing is what applies the value.
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(c->geometry().width(), 77);
    QCOMPARE(h.project.window_tree.attribute("窗口/主窗口/组件/标签1", "宽度"), QString("77"));
    QCOMPARE(g.grid->item(3, 1)->text(), QString("77"));
    QVERIFY(combo_enabled);
}

void TestInplaceEditors::clear_button()
{
    Harness h;
    DesignControl* c = h.create(1);
    QVERIFY(c);
    const int row = h.row_of("按下图片");
    h.grid.set_value(row, "a.png");
    GridWindow g(h);
    g.begin(row);
    // Changes the harness side only; show_texts then brings the cells into line before the row is
    // opened again.
    h.type(row, "a.png");
    g.show_texts();
    g.begin(row);
    g.editor<QPushButton>("按钮_表格属性清除")->click();
    QCOMPARE(g.grid->item(row, 1)->text(), QString());
    QCOMPARE(c->tag_fields().at(3), QString());
    QVERIFY(!g.editor<QWidget>("按钮_表格属性加入")->isVisible());
    // Clearing an empty cell marks the project but applies nothing.
    const int backs = h.write_backs;
    // Reset so that a true value below can come only from the clearing call.
    h.project.project_modified = false;
    g.begin(row);
    // Called directly instead of through the button, to see the outcome it returns.
    QCOMPARE(clear_property_value(h.context), EditOutcome::Unchanged);
    QVERIFY(h.project.project_modified);
    QCOMPARE(h.write_backs, backs);
}

void TestInplaceEditors::scrolling_hides_editors()
{
    Harness h;
    h.create(1);
    GridWindow g(h);
    // Made too low for its rows, which gives the scroll bar a range to move in.
    g.grid->resize(300, 120);
    g.begin(h.row_of("字体颜色"));
    // Without an editor on show first, the empty list after scrolling would mean nothing.
    QVERIFY(!g.shown_editors().isEmpty());
    g.grid->verticalScrollBar()->setValue(g.grid->verticalScrollBar()->value() + 1);
    QCOMPARE(g.shown_editors(), QStringList());
}

void TestInplaceEditors::panel_layout_formats()
{
    Harness h;
    h.create(22);
    // There is no GridWindow here, so the row that the option applies to is set directly in the
    // state.
    h.state.current_grid_row = h.row_of("布局");
    QList<QMap<int, GridRowState>> formatted;
    const auto record = [&](const QMap<int, GridRowState>& s) { formatted << s; };
    apply_property_option(h.context, "表格布局", record);
    // The table layout reports new row states once: row 8 becomes locked and row 9 stays normal.
    QCOMPARE(formatted.size(), 1);
    QCOMPARE(formatted[0].value(8), kLockedRowState);
    QCOMPARE(formatted[0].value(9), kNormalRowState);
    h.state.current_grid_row = h.row_of("布局");
    apply_property_option(h.context, "绝对布局", record);
    // The count is still 1, so the absolute layout is written to the tree without any report of
    // row states.
    QCOMPARE(formatted.size(), 1);
    QCOMPARE(h.project.window_tree.attribute("窗口/主窗口/组件/面板1", "布局"), QString("绝对布局"));
}

void TestInplaceEditors::text_dialog_commits()
{
    Harness h;
    DesignControl* c = h.create(3);
    QVERIFY(c);
    GridWindow g(h);
    const int row = h.row_of("标题");
    g.begin(row);
    QVERIFY(g.editor<QWidget>("按钮_表格属性文本")->isVisible());
    QString filled;
    // Has to be scheduled before the click, which does not return until the modal dialog is
    // closed; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("请输入文本："));
        filled = dialog->edit_box()->text();
        // The quotation mark is typed bare and must come back with a backslash before it in both
        // the control and the cell.
        dialog->edit_box()->setText("新\"标题");
        dialog->confirm_button()->click();
    });
    g.editor<QPushButton>("按钮_表格属性文本")->click();
    QCOMPARE(filled, QString("标签"));
    QCOMPARE(c->caption(), QString("新\\\"标题"));
    QCOMPARE(g.grid->item(row, 1)->text(), QString("新\\\"标题"));
    QVERIFY(!g.editor<QWidget>("按钮_表格属性文本")->isVisible());
}

void TestInplaceEditors::text_dialog_close_box_writes_nothing()
{
    Harness h;
    DesignControl* c = h.create(3);
    GridWindow g(h);
    const int row = h.row_of("标题");
    g.begin(row);
    // Reset after the row is opened, so that only the dialog could set it again.
    h.project.project_modified = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->edit_box()->setText("不要");
        // Stands for closing by the close box: the text already entered must be dropped and the
        // project left unmarked.
        dialog->reject();
    });
    g.editor<QPushButton>("按钮_表格属性文本")->click();
    QCOMPARE(c->caption(), QString("标签"));
    QVERIFY(!h.project.project_modified);
}

QTEST_MAIN(TestInplaceEditors)
#include "test_inplace_editors.moc"
