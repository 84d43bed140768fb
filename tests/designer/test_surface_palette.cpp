/*
 * Exercises a palette kept as one flat list, in which group headers, cancel rows and component
 * rows sit side by side. pick_basic_component edits the shown list in place when a header is
 * clicked, so each test that clicks starts from its own initial_basic_palette. The choice it
 * returns holds an action and a kind, and clicks are checked both with and without a window open.
 * Extension components go through a separate function that is given no list to change.
 */
#include <QtTest>

#include "designer/component_kinds.h"
#include "designer/palette_rows.h"

using namespace qiv;

class TestSurfacePalette : public QObject {
    Q_OBJECT
private slots:
    void every_kind_has_one_row();
    void start_shows_group_one_unfolded();
    void folding_round_trip();
    void choices_data();
    void choices();
    void extension_rows();
};

void TestSurfacePalette::every_kind_has_one_row()
{
    QList<int> kinds;
    for (const PaletteRow& r : full_basic_palette())
        if (is_kind_row(r))
            kinds.append(r.data);
    // The size is compared first because QCOMPARE leaves the test on failure, which keeps kinds[k
    // - 1] below inside the list. Once sorted, equality with 1 to kBuiltInKindCount rules out gaps
    // and duplicates alike.
    QCOMPARE(kinds.size(), kBuiltInKindCount);
    std::sort(kinds.begin(), kinds.end());
    for (int k = 1; k <= kBuiltInKindCount; ++k)
        QCOMPARE(kinds[k - 1], k);
}

void TestSurfacePalette::start_shows_group_one_unfolded()
{
    const QList<PaletteRow> rows = initial_basic_palette();
    // One header, its cancel row, eight kinds and nine folded headers: the kinds fill rows 2 to 9
    // and the next header is row 10.
    QCOMPARE(rows.size(), 1 + 1 + 8 + 9);
    QCOMPARE(rows[0].text, QStringLiteral("文字类组件"));
    QCOMPARE(rows[0].image, kUnfoldedGroupImage);
    QCOMPARE(rows[1].text, QStringLiteral("取消选中"));
    QCOMPARE(rows[2].text, QStringLiteral("按钮"));
    QCOMPARE(rows[9].text, QStringLiteral("超级链接框"));
    QCOMPARE(rows[10].image, kFoldedGroupImage);
    QCOMPARE(rows.last().text, QStringLiteral("其他类组件"));
}

void TestSurfacePalette::folding_round_trip()
{
    const QList<PaletteRow> full = full_basic_palette();
    QList<PaletteRow> shown = initial_basic_palette();
    const QList<PaletteRow> start = shown;
    // Clicking the unfolded group folds it (and, with a window open, cancels drawing).
    PaletteChoice c = pick_basic_component(shown, full, 0, true);
    QCOMPARE(int(c.action), int(PaletteAction::Cancel));
    // The 19 rows lose the cancel row and eight kinds, which leaves the ten headers.
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown[0].image, kFoldedGroupImage);
    // Clicking it again restores the same rows in the same order.
    pick_basic_component(shown, full, 0, true);
    QCOMPARE(shown, start);
    // Unfolding group 4 (列表框类组件) inserts its 17 kinds after its 取消选中.
    const int g4 = 12;
    QCOMPARE(shown[g4].text, QStringLiteral("列表框类组件"));
    pick_basic_component(shown, full, g4, false);
    QCOMPARE(shown[g4 + 1].text, QStringLiteral("取消选中"));
    QCOMPARE(shown[g4 + 2].text, QStringLiteral("列表框"));
    QCOMPARE(shown[g4 + 18].text, QStringLiteral("滑动面板"));
    QCOMPARE(shown[g4 + 19].text, QStringLiteral("传感器类组件"));
}

void TestSurfacePalette::choices_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("kind");
    QTest::newRow("按钮 with a window open") << 2 << true << int(PaletteAction::Arm) << 1;
    QTest::newRow("按钮 without a window") << 2 << false << int(PaletteAction::Nothing) << 0;
    QTest::newRow("取消选中") << 1 << true << int(PaletteAction::Cancel) << 0;
    QTest::newRow("a folded group") << 10 << true << int(PaletteAction::Cancel) << 0;
    QTest::newRow("no row") << -1 << true << int(PaletteAction::Cancel) << 0;
    // Row 7 is the sixth kind of its group but yields 8, so a kind cannot be worked out from its
    // row.
    QTest::newRow("密码编辑框") << 7 << true << int(PaletteAction::Arm) << 8;
}

void TestSurfacePalette::choices()
{
    QFETCH(int, row);
    QFETCH(bool, loaded);
    QFETCH(int, action);
    QFETCH(int, kind);
    QList<PaletteRow> shown = initial_basic_palette();
    const PaletteChoice c = pick_basic_component(shown, full_basic_palette(), row, loaded);
    QCOMPARE(int(c.action), action);
    QCOMPARE(c.kind, kind);
}

void TestSurfacePalette::extension_rows()
{
    QCOMPARE(int(pick_extension_component(0, QStringLiteral("取消选中类库"), true).action), int(PaletteAction::Cancel));
    const PaletteChoice c = pick_extension_component(2, QStringLiteral("地图"), true);
    QCOMPARE(int(c.action), int(PaletteAction::Arm));
    QCOMPARE(c.kind, 98);
    QCOMPARE(c.library_name, QStringLiteral("地图"));
    QCOMPARE(int(pick_extension_component(2, QStringLiteral("地图"), false).action), int(PaletteAction::Nothing));
}

QTEST_GUILESS_MAIN(TestSurfacePalette)
#include "test_surface_palette.moc"
