// The component clipboard as the user waits for it, in the real main window (designer host,
// design surface, project tree, component combo, property grid):
//   - a 500-component window pasted through the designer's menu 组件 (a right click on the
//     designed window, 粘贴窗口 clicked): from the click to the new window open and painted,
//     against opening that same new window as the user opens one (its row of the project tree
//     made current and activated) from the window the paste started from, painted; the two take
//     turns, and each round pastes from the window the last one made;
//   - one component pasted into the open 500-component window (粘贴组件 clicked), to its view
//     shown and painted.
// "Painted" is when a pass of the event loop paints nothing more: what is laid out or exposed
// in a later pass (the project tree's new rows, the main window once the menu is gone) is part
// of what the user waits for; and then the display server has drawn it: one round trip to the
// server ends each measure, on both sides (a paste already waits for the server while the menu's
// closing is handled, an open would otherwise stop before the server has drawn its picture).
// Prints medians, the ratio of the medians and the median of each round's ratio. RUNS=n sets
// the rounds (11). Run it under xvfb-run (on the X display it finds; without one, offscreen).
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_designer_project.h"
#include "bench_first_paint.h"
#include "bench_fixtures.h"
#include "designer/component_menu.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/designer_surface_view.h"
#include "designer/surface_menu_rules.h"
#include "shell/main_window.h"

using namespace qiv;

namespace {

constexpr int kComponents = 500;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A right click on the designed window where no component lies (components stand 88 pixels
// wide every 96), then a click on the entry of the menu 组件 it popped up: the time from that
// click to the painted result.
double choose_from_menu(bench::RealIde& ide, ComponentMenuEntry entry) {
    DesignSurface* surface = ide.window().open_design_surface();
    QWidget* view = ide.window().surface_view();
    if (!surface || !view)
        return -1;
    const QPoint gap(92, 10);
    QCursor::setPos(view->mapToGlobal(gap));
    QTest::mousePress(view, Qt::RightButton, {}, gap);
    QTest::mouseRelease(view, Qt::RightButton, {}, gap);
    QCoreApplication::processEvents();
    QMenu* menu = surface->component_menu()->menu();
    QAction* action = surface->component_menu()->action(entry);
    if (!menu->isVisible() || !action || !action->isEnabled()) {
        std::fprintf(stderr, "the menu 组件 did not offer %s\n", qPrintable(component_menu_caption(entry)));
        return -1;
    }
    const QPoint at = menu->actionGeometry(action).center();
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    process_until_painted();  // the new window (or view) and the tree's new rows
    return t.nsecsElapsed() / 1e6;
}

// A window opened as the user opens one: its row of the project tree made current and
// activated (Enter), the designer opening it; the time to the painted result.
double open_from_tree(bench::RealIde& ide, const QString& window) {
    QTreeWidget* tree = ide.window().project_tree();
    const QList<QTreeWidgetItem*> rows = tree->findItems(window, Qt::MatchExactly | Qt::MatchRecursive);
    if (rows.isEmpty())
        return -1;
    QElapsedTimer t;
    t.start();
    tree->setCurrentItem(rows.first());
    QTest::keyClick(tree, Qt::Key_Return);
    process_until_painted();  // what it changed
    return ide.project().current_window_name == window ? t.nsecsElapsed() / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    bench::ShownIde shown;
    bench::RealIde& ide = shown.ide;
    const QTemporaryDir& dir = shown.scratch.dir;
    if (!bench::open_designer_project(ide, dir.path() + QStringLiteral("/paste.qiv"), kComponents))
        return 1;
    if (open_from_tree(ide, QStringLiteral("主窗口")) < 0 || choose_from_menu(ide, ComponentMenuEntry::CopyWindow) < 0)
        return 1;

    const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 11;
    std::vector<double> opened, pasted, ratios;
    QString from = QStringLiteral("主窗口");
    for (int run = -1; run < runs; ++run) {  // the first round warms up
        // The paste goes from the open window to a new copy; back on that window, the open goes
        // to the same copy. The next round pastes from the copy.
        const double p = choose_from_menu(ide, ComponentMenuEntry::PasteWindow);
        const QString copy = ide.project().current_window_name;
        const bool back = open_from_tree(ide, from) >= 0;
        const double o = open_from_tree(ide, copy);
        if (p < 0 || !back || o < 0 || copy == from) {
            std::fprintf(stderr, "the window paste failed\n");
            return 1;
        }
        from = copy;
        if (run < 0)
            continue;
        pasted.push_back(p);
        opened.push_back(o);
        ratios.push_back(p / o);
    }
    if (open_from_tree(ide, QStringLiteral("主窗口")) < 0)
        return 1;

    // One component: a button copied through the menu, then pasted into 主窗口 again and again.
    const auto& records = ide.session.ide.designer->design_control_kinds();
    QWidget* first = records.empty() ? nullptr : ide.window().surface_view()->view_of(records.front().control_id);
    if (!first)
        return 1;
    QTest::mousePress(first, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(first, Qt::RightButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QMenu* menu = ide.window().open_design_surface()->component_menu()->menu();
    QAction* copy = ide.window().open_design_surface()->component_menu()->action(ComponentMenuEntry::CopyComponent);
    if (!menu->isVisible() || !copy || !copy->isEnabled()) {
        std::fprintf(stderr, "the menu 组件 did not offer 复制组件\n");
        return 1;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QCoreApplication::processEvents();
    std::vector<double> one;
    for (int run = 0; run < runs; ++run) {
        const double ms = choose_from_menu(ide, ComponentMenuEntry::PasteComponent);
        if (ms < 0)
            return 1;
        one.push_back(ms);
    }

    const double o = median(opened), p = median(pasted);
    std::printf("window of %d components, medians of %d rounds:\n", kComponents, runs);
    std::printf("  pasted through the menu 组件, to the new window painted: %7.2f ms\n", p);
    std::printf("  that window opened from the project tree (from the window pasted from): %7.2f ms\n", o);
    std::printf("  ratio of the medians %.2f, median of the rounds' ratios %.2f (target at most 1.2)\n", p / o, median(ratios));
    std::printf("one component pasted through the menu 组件 into that window, to its view painted: median %.3f ms (target under 5)\n",
                median(one));
    return 0;
}
