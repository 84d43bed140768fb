/*
 * Pins the decisions behind the designer's context menu and shortcuts, apart from any real menu or
 * key press. A press on the window or on a component updates a shared menu state, a component kind
 * maps to event positions for double click and menu, and a hotkey plus its context maps to an
 * action. The menu state carries over from one press to the next, so the order of calls matters
 * there; the other two are checked row by row.
 */
#include <QtTest>

#include "designer/designer_hotkeys.h"
#include "designer/surface_menu_rules.h"

using namespace qiv;
using E = ComponentMenuEntry;

class TestSurfaceMenuRules : public QObject {
    Q_OBJECT
private slots:
    void enabling_sequence();
    void never_disabled_entries();
    void event_positions_data();
    void event_positions();
    void hotkeys_data();
    void hotkeys();
};

namespace {
// These entries act on a selected component and switch as a group: off after a press on the
// window, on after a press on a component.
const E kSix[] = {E::DeleteComponent, E::CopyComponent, E::BringToTop, E::SendToBottom, E::CentreHorizontally, E::CentreVertically};
}

// One state goes through four presses without being reset, because what a press leaves alone is
// part of the rule: a component press turns component pasting off but keeps the window entry as
// the last window press set it.
void TestSurfaceMenuRules::enabling_sequence()
{
    ComponentMenuState s;
    // Window clipboard present, component clipboard absent, press on the status bar.
    enable_for_window(s, false, true);
    for (E e : kSix)
        QVERIFY2(!s.is_enabled(e), qPrintable(component_menu_caption(e)));
    QVERIFY(!s.is_enabled(E::PasteComponent));
    QVERIFY(s.is_enabled(E::PasteWindow));
    // A following press on a button keeps 粘贴窗口 and disables 粘贴组件.
    enable_for_component(s);
    for (E e : kSix)
        QVERIFY(s.is_enabled(e));
    QVERIFY(!s.is_enabled(E::PasteComponent));
    QVERIFY(s.is_enabled(E::PasteWindow));
    // The component clipboard appears, window's goes: a window press follows the files.
    enable_for_window(s, true, false);
    QVERIFY(s.is_enabled(E::PasteComponent));
    QVERIFY(!s.is_enabled(E::PasteWindow));
    // A component press disables 粘贴组件 even though its file exists.
    enable_for_component(s);
    QVERIFY(!s.is_enabled(E::PasteComponent));
    QVERIFY(!s.is_enabled(E::PasteWindow));
}

// Both kinds of press run on the same state, the window press with neither clipboard present, and
// these five entries must stay enabled after each.
void TestSurfaceMenuRules::never_disabled_entries()
{
    ComponentMenuState s;
    for (int round = 0; round < 2; ++round) {
        round ? enable_for_component(s) : enable_for_window(s, false, false);
        for (E e : {E::ViewCode, E::ViewCommands, E::SearchExamples, E::InsertWindow, E::CopyWindow})
            QVERIFY(s.is_enabled(e));
    }
    QCOMPARE(component_menu_caption(E::PasteComponent), QStringLiteral("粘贴组件(Ctrl+V)"));
    // Marks the ends of menu groups, so moving an entry across a group affects these checks.
    QVERIFY(separator_follows(E::SearchExamples) && separator_follows(E::PasteComponent) && separator_follows(E::CentreVertically));
}

// The two positions are looked up separately and can differ for one kind: 15 gives 2 for both,
// while 23 gives 1 for double click and 0 for the menu. Kind 0 is the window.
void TestSurfaceMenuRules::event_positions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("double_click");
    QTest::addColumn<int>("menu");
    QTest::newRow("window") << 0 << 0 << 0;
    QTest::newRow("按钮") << 1 << 1 << 1;
    QTest::newRow("密码编辑框") << 8 << 0 << 0;
    QTest::newRow("浏览框") << 15 << 2 << 2;
    QTest::newRow("面板") << 22 << 0 << 0;
    QTest::newRow("视频播放器") << 23 << 1 << 0;
    QTest::newRow("摄像框") << 63 << 1 << 0;
    QTest::newRow("水平滚动框") << 80 << 1 << 0;
    QTest::newRow("垂直滚动框") << 81 << 1 << 0;
    QTest::newRow("图片下载器") << 93 << 1 << 0;
    QTest::newRow("饼状图") << 48 << 0 << 0;
    QTest::newRow("微信支付") << 96 << 0 << 0;
    QTest::newRow("滑动面板") << 92 << 1 << 1;
    // A kind from a class library gets 0 for both positions.
    QTest::newRow("class library 100") << 100 << 0 << 0;
}

void TestSurfaceMenuRules::event_positions()
{
    QFETCH(int, kind);
    QFETCH(int, double_click);
    QFETCH(int, menu);
    QCOMPARE(double_click_event_position(kind), double_click);
    QCOMPARE(menu_event_position(kind), menu);
}

// Enum values are stored as int so that plain int columns can hold them; the test casts the key
// back and compares the action as a number.
void TestSurfaceMenuRules::hotkeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hwnd");
    QTest::addColumn<bool>("menus_enabled");
    QTest::addColumn<int>("action");
    using K = DesignerHotkey;
    using A = HotkeyAction;
    QTest::newRow("left on a component") << int(K::Left) << true << 1 << 3 << false << int(A::Nudge);
    QTest::newRow("ctrl+v with a component selected") << int(K::PasteComponent) << true << 1 << 3 << true << int(A::None);
    // The handle is 3 here, yet nothing happens: kind 0 marks the window as selected, and that
    // decides for copying and deleting.
    QTest::newRow("ctrl+c with the window selected") << int(K::CopyComponent) << true << 0 << 3 << true << int(A::None);
    QTest::newRow("del with the window selected") << int(K::DeleteComponent) << true << 0 << 3 << true << int(A::None);
    // Pasting is the reverse of copying: it needs the window selected. It also works with
    // menus_enabled false, since that column feeds the compile, run and stop flags.
    QTest::newRow("ctrl+v with the window selected") << int(K::PasteComponent) << true << 0 << 3 << false << int(A::PasteComponent);
    QTest::newRow("f7 on the code page") << int(K::Compile) << false << 0 << 0 << true << int(A::None);
    QTest::newRow("f7 enabled") << int(K::Compile) << true << 1 << 3 << true << int(A::Compile);
    QTest::newRow("f6 disabled") << int(K::Stop) << true << 0 << 0 << false << int(A::None);
    QTest::newRow("f5 enabled") << int(K::CompileAndRun) << true << 0 << 0 << true << int(A::CompileAndRun);
    // A component kind is not enough for an arrow key; a handle of 0 means there is no control to
    // nudge.
    QTest::newRow("arrow without a control") << int(K::Down) << true << 5 << 0 << true << int(A::None);
    QTest::newRow("del on a component") << int(K::DeleteComponent) << true << 5 << 2 << true << int(A::DeleteComponent);
    QTest::newRow("arrow on the code page") << int(K::Up) << false << 5 << 2 << true << int(A::None);
}

void TestSurfaceMenuRules::hotkeys()
{
    QFETCH(int, key);
    QFETCH(bool, page);
    QFETCH(int, kind);
    QFETCH(int, hwnd);
    QFETCH(bool, menus_enabled);
    QFETCH(int, action);
    HotkeyContext c;
    c.design_page_shown = page;
    c.selected_component_kind = kind;
    c.selected_component_hwnd = hwnd;
    // One column drives all three flags, so no row can tell whether a key reads its own flag or
    // another's.
    c.compile_enabled = c.compile_and_run_enabled = c.stop_enabled = menus_enabled;
    QCOMPARE(int(designer_hotkey_action(DesignerHotkey(key), c)), action);
}

QTEST_GUILESS_MAIN(TestSurfaceMenuRules)
#include "test_surface_menu_rules.moc"
