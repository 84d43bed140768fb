/*
 * Drives the library panel through its widgets and signals, against a catalogue read from fixture
 * files. The catalogue is loaded once for the whole run, while each test function gets a new panel
 * built on it and an empty message list. Tests act by setting text, clicking or emitting an item
 * signal by hand, then read back the tree, the boxes, the recorded messages or a signal spy. Tree
 * positions are plain depth-first numbers, so the expected indexes depend on the fixture's order
 * and change when entries are added to it.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "editor/class_library_catalogue.h"
#include "editor/library_icons.h"
#include "editor/library_panel.h"

using namespace qiv;

class TestLibraryPanel : public QObject {
    Q_OBJECT

    ClassLibraryCatalogue m_catalogue;
    // Declared after the catalogue, so it is destroyed first and does not outlive the data it was
    // built on.
    std::unique_ptr<LibraryPanel> m_panel;
    QStringList m_messages;

    // Walks the tree until it meets the current item and returns the number of steps taken. With
    // no current item nothing matches and the result is -1.
    int current_index() const {
        // Items are numbered in depth-first order, as 索引 counts them.
        int index = 0;
        QTreeWidgetItemIterator it(m_panel->library_tree_view());
        for (; *it; ++it, ++index)
            if (*it == m_panel->library_tree_view()->currentItem()) return index;
        return -1;
    }

private slots:
    void initTestCase() { m_catalogue.load(QStringLiteral(QIV_TEST_FIXTURES "/catalogue_program")); }

    void init() {
        m_messages.clear();
        m_panel = std::make_unique<LibraryPanel>(m_catalogue);
        m_panel->set_message_handler([this](const QString& text) { m_messages << text; });
    }

    void widgets_carry_their_names() {
        // The names are UTF-8 bytes: they are decoded for the lookup, and the raw literal doubles
        // as the failure message that tells which widget is missing.
        for (const char* name : {"树型框_类库", "编辑框_搜索内容", "按钮_搜索", "列表框_扩展组件", "编辑框_提示信息", "列表框_搜索结果"})
            QVERIFY2(m_panel->findChild<QWidget*>(QString::fromUtf8(name)), name);
        QCOMPARE(m_panel->search_button()->text(), QStringLiteral("搜索命令"));
    }

    void failed_files_are_named_at_start() {
        const QString text = m_panel->description_box()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("类库文件加载失败：")));
        QVERIFY(text.contains(QStringLiteral("坏类库")));
        QVERIFY(text.contains(QStringLiteral("类库树.xml")));
    }

    void library_kind_icons_keep_their_places() {
        const QList<QPixmap> icons = library_kind_pixmaps(m_catalogue);
        QCOMPARE(icons.size(), 3);  // one per library, also without 属性区图标.bmp
        for (const QPixmap& icon : icons) QCOMPARE(icon.size(), QSize(16, 16));
    }

    void tree_shows_every_item_with_its_kind_as_data() {
        QTreeWidget* tree = m_panel->library_tree_view();
        QCOMPARE(tree->topLevelItemCount(), 3);
        int count = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++count) {
            QCOMPARE((*it)->text(0), m_catalogue.tree_items()[count].text);
            QCOMPARE((*it)->data(0, Qt::UserRole).toInt(), m_catalogue.tree_items()[count].kind);
        }
        // The loop checks just the items it meets, so a tree that ends too early would pass
        // without this count.
        QCOMPARE(count, m_catalogue.tree_items().size());
    }

    void palette_rows_arm_their_kind() {
        QListWidget* palette = m_panel->extension_palette();
        QCOMPARE(palette->count(), 4);
        QCOMPARE(palette->item(0)->text(), QStringLiteral("取消选中"));
        QSignalSpy chosen(m_panel.get(), &LibraryPanel::extension_component_chosen);
        // Selecting a row by code does not emit itemClicked, so the click is emitted by hand. Row
        // 2 arms kind 98; row 0, the cancel row, must then report -1.
        for (int row : {2, 0}) {
            palette->setCurrentRow(row);
            emit palette->itemClicked(palette->item(row));
        }
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[0][0].toInt(), 98);
        QCOMPARE(chosen[0][1].toString(), QStringLiteral("地图"));
        QCOMPARE(chosen[1][0].toInt(), -1);
    }

    void selecting_an_item_shows_its_description() {
        QSignalSpy shown(m_panel.get(), &LibraryPanel::description_shown);
        m_panel->select_tree_item(14, false);
        QCOMPARE(m_panel->description_box()->toPlainText(), QStringLiteral("Abc库\"说明\"\n版本：1.0"));
        QCOMPARE(shown.size(), 1);
    }

    // Three blanks count as empty. The refusal comes before any output: one message, no signal and
    // not even the opening marker line in the result list.
    void empty_search_is_refused() {
        m_panel->search_edit()->setText(QStringLiteral("   "));
        QSignalSpy results(m_panel.get(), &LibraryPanel::search_results_shown);
        m_panel->search_button()->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("搜索内容不能为空！")});
        QCOMPARE(results.size(), 0);
        QCOMPARE(m_panel->search_results()->count(), 0);
    }

    void search_result_double_click_selects_the_item() {
        // The blanks around the word must not spoil the match. Five rows are three hits in rows 1
        // to 3, framed by the marker lines in rows 0 and 4.
        m_panel->search_edit()->setText(QStringLiteral(" 地图 "));
        m_panel->search_button()->click();
        QListWidget* results = m_panel->search_results();
        QCOMPARE(results->count(), 5);
        QCOMPARE(results->item(0)->text(), QStringLiteral("——正在搜索……"));
        QCOMPARE(results->item(4)->text(), QStringLiteral("——共搜索到3项"));
        QCOMPARE(results->currentRow(), 4);
        // Moves the selection to a known item first, so that the ignored double click can be told
        // from one that selects something.
        m_panel->select_tree_item(2, false);
        emit results->itemDoubleClicked(results->item(4));  // a marker line does nothing
        QCOMPARE(current_index(), 2);
        // Row 3 is the last hit, and its double click must lead to tree item 22.
        results->setCurrentRow(3);
        emit results->itemDoubleClicked(results->item(3));
        QCOMPARE(current_index(), 22);
    }

    void component_commands_select_the_class_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("library");
        QTest::addColumn<int>("index");
        QTest::newRow("basic palette row") << "按钮" << false << 4;
        QTest::newRow("extension palette row") << "地图" << true << 20;
        QTest::newRow("unknown row selects item 0") << "没有" << false << 0;
    }
    void component_commands_select_the_class() {
        QFETCH(QString, text);
        QFETCH(bool, library);
        QFETCH(int, index);
        QSignalSpy page(m_panel.get(), &LibraryPanel::tree_page_requested);
        // One call has to select the item, expand it and ask for the tree page exactly once, also
        // when the text is unknown and item 0 is taken.
        m_panel->show_component_commands(text, library);
        QCOMPARE(current_index(), index);
        QVERIFY(m_panel->library_tree_view()->currentItem()->isExpanded());
        QCOMPARE(page.size(), 1);
    }

    void selected_component_commands_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("the window itself") << 0 << "" << 1;
        QTest::newRow("built-in kind") << 1 << "按钮" << 4;
        // 98 is the kind the palette reports for the same component, and the index equals that of
        // the extension palette row above.
        QTest::newRow("library kind") << 98 << "地图" << 20;
    }
    void selected_component_commands() {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(int, index);
        m_panel->show_selected_component_commands(kind, type);
        QCOMPARE(current_index(), index);
    }
};

QTEST_MAIN(TestLibraryPanel)
#include "test_library_panel.moc"
