// The designer as the user waits for it, in the real main window (its designer host, design
// surface, component combo and property grid), each beside its floor in the same run:
//   - opening a window of 100, 500 and 2,000 components (nodes read, design controls and views
//     made, combo and grid filled, painted), against as many plain QLabels made in one parent of
//     the same size in a window of the same size, each painted as far as it shows: the window
//     opened again (the views of the one before are reused), opened after another window of as
//     many components of other kinds (every view painted again), and opened with no window
//     before it (every view made);
//   - one property edit through the grid's cell (the edit ended as Enter ends it, written to the
//     design control and the tree, the grid refilled) with its repaint;
//   - one drag move of a component with its repaint, on a small (480 x 800) and a tall
//     (480 x 2424) window.
// The opens are measured with the pointer over the window being opened (on a component's place
// of the designed window; at the same place of the labels' parent on the floor's side) and with
// it away from both windows, the window being opened raised either way; rounds take the two in
// turn. SIZES=100,500 and RUNS=n choose the sizes and the rounds of the open; POINTER=over or
// POINTER=away measures one place only. Prints medians (and the 99th percentile and worst for
// the edit and the drag). Run it under xvfb-run with a window manager and QT_QPA_PLATFORM=xcb;
// offscreen (the default) places no pointer.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "../tests/shell/fixtures/fake_ide.h"
#include "bench_designer_project.h"
#include "bench_fixtures.h"
#include "designer/component_kinds.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

// Where the pointer is while a window opens.
enum class Pointer { Over, Away };

// Waits until done() holds, the window system's events handled meanwhile; false after 5 s.
bool wait_until(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 5000)
            return false;
        QTest::qWait(5);
    }
    QTest::qWait(20);  // what moving the pointer or raising a window asked is painted
    return true;
}

// target's window raised and active (wherever the pointer goes, so that both places paint
// alike), then Over: the pointer moved by the window system to `at` in target, and the toolkit
// told of it (target is under the mouse); Away: the pointer put on a point of the screen outside
// both windows, and neither is under the mouse. False when that does not happen.
bool place_pointer(Pointer where, QWidget* target, QPoint at, QWidget* other) {
    QWidget* window = target->window();
    window->raise();
    window->activateWindow();
    if (where == Pointer::Over) {
        QCursor::setPos(target->mapToGlobal(at));
        return wait_until([target, window] { return target->underMouse() && window->isActiveWindow(); });
    }
    const QRect screen = window->screen()->geometry();
    const QRect a = window->frameGeometry(), b = other->window()->frameGeometry();
    for (const QPoint corner : {screen.bottomRight(), screen.bottomLeft(), screen.topRight(), screen.topLeft()}) {
        const QPoint p = corner + QPoint(corner.x() == screen.left() ? 2 : -2, corner.y() == screen.top() ? 2 : -2);
        if (a.contains(p) || b.contains(p))
            continue;
        QCursor::setPos(p);
        return wait_until([window, other] {
            return !window->underMouse() && !other->window()->underMouse() && window->isActiveWindow();
        });
    }
    return false;
}

double open_in_designer(bench::RealIde& ide, const QString& window = QStringLiteral("主窗口")) {
    ide.project().current_window_name = window;
    QElapsedTimer t;
    t.start();
    ide.model().open_window_in_designer(0, 0);
    process_until_painted();
    return t.nsecsElapsed() / 1e6;
}

double make_labels(QWidget& parent, int count) {
    QElapsedTimer t;
    t.start();
    std::vector<QLabel*> labels;
    labels.reserve(std::size_t(count));
    // Made in the parent while it is hidden and shown with it, as a plain program shows many
    // widgets at once: the enter and leave events under the pointer are worked out once, not
    // once for each label (the designer does the same with a window's new views).
    parent.hide();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QStringLiteral("标签%1").arg(i), &parent);
        label->setGeometry((i % 5) * 96, (i / 5) * 24, 88, 20);
        labels.push_back(label);
    }
    parent.show();
    process_until_painted();
    const double ms = t.nsecsElapsed() / 1e6;
    qDeleteAll(labels);
    return ms;
}

// How many of the floor's labels one round paints (counted outside the timed rounds): the floor
// must paint what it shows, as the designer does.
int floor_paints(QWidget& parent, int count) {
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && qobject_cast<QLabel*>(o)) ++paints;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    make_labels(parent, count);
    qApp->removeEventFilter(&counter);
    return counter.paints;
}

bench::Spread drag(QWidget* view) { return bench::spread(bench::drag_moves(view, 2000)); }

bench::Spread edit_width(bench::RealIde& ide) {
    return bench::spread(bench::grid_edits(ide, QStringLiteral("宽度"), 400, [](int i) { return QString::number(60 + i % 40); }, true));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    QDir().mkpath(dir.path() + QStringLiteral("/maker/workspace"));
    FakeIde::fake_program_folder() = dir.path() + QStringLiteral("/maker");
    bench::RealIde ide;
    ide.window().show();

    bench::Spread edit, small_drag, tall_drag;
    // POINTER=over or POINTER=away measures the open with the pointer at that place only.
    // Offscreen there is no pointer to place: the opens are measured once, as if it were away.
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    QList<Pointer> places{Pointer::Over, Pointer::Away};
    if (const QString only = qEnvironmentVariable("POINTER"); offscreen || !only.isEmpty())
        places = {offscreen || only == QLatin1String("away") ? Pointer::Away : Pointer::Over};
    // SIZES=100,500 measures those sizes only (for profiling one).
    QList<int> sizes{100, 500, 2000};
    if (const QString only = qEnvironmentVariable("SIZES"); !only.isEmpty()) {
        sizes.clear();
        for (const QString& n : only.split(QLatin1Char(',')))
            sizes << n.toInt();
    }
    for (int components : sizes) {
        const QString path = dir.path() + QStringLiteral("/designer%1.qiv").arg(components);
        if (!bench::open_designer_project(ide, path, components))
            return 1;
        QWidget frame;  // the floor's window, as large as the main window
        frame.resize(ide.window().size());
        QWidget parent(&frame);
        parent.setGeometry(8, 8, 480, bench::window_height(components));
        frame.show();
        QCoreApplication::processEvents();
        open_in_designer(ide);  // warm-up: writes the old nodes' defaults
        if (const int painted = floor_paints(parent, std::min(components, 100)); painted < std::min(components, 100)) {
            std::fprintf(stderr, "the floor painted %d of its labels\n", painted);
            return 1;
        }
        make_labels(parent, components);
        const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : components >= 2000 ? 7 : 15;
        // The pointer over the designed window (on a component's place) and over the floor's
        // labels at the same place, or away from both.
        QWidget* surface = ide.window().surface_view()->design_surface();
        const QPoint at(44, 100);
        const auto point = [&](Pointer where, bool designer) {
            if (!offscreen && !place_pointer(where, designer ? surface : &parent, at, designer ? &frame : &ide.window())) {
                std::fprintf(stderr, "the pointer could not be placed\n");
                std::exit(1);
            }
        };
        // Per place: the open again, after another window, with none before (the designer
        // emptied as closing does); the floor's labels after each. Rounds take the places in turn.
        enum { kAgain, kSwitched, kFresh, kCases };
        std::vector<double> opens[2][kCases], floors[2][kCases];
        for (int r = 0; r < runs; ++r)
            for (const Pointer where : places) {
                std::vector<double>* open = opens[int(where)];
                std::vector<double>* floor = floors[int(where)];
                const auto floor_round = [&](int c) {
                    point(where, false);
                    floor[c].push_back(make_labels(parent, components));
                    QCoreApplication::processEvents();
                };
                point(where, true);
                open[kAgain].push_back(open_in_designer(ide));
                QCoreApplication::processEvents();
                floor_round(kAgain);
                point(where, true);
                open_in_designer(ide, QStringLiteral("窗口2"));
                QCoreApplication::processEvents();
                open[kSwitched].push_back(open_in_designer(ide));
                QCoreApplication::processEvents();
                floor_round(kSwitched);
                point(where, true);
                ide.window().designer_host().clear_designer();
                QCoreApplication::processEvents();
                open[kFresh].push_back(open_in_designer(ide));
                QCoreApplication::processEvents();
                floor_round(kFresh);
            }
        const char* cases[kCases] = {"again,", "after another window,", "with none before,"};
        for (const Pointer where : places)
            for (int c = 0; c < kCases; ++c) {
                const double o = bench::spread(opens[int(where)][c]).median, l = bench::spread(floors[int(where)][c]).median;
                std::printf("designer open, pointer %-4s %-22s %4d components: %8.2f ms   %4d QLabels %7.2f ms   ratio %.2f (target <= 3)\n",
                            offscreen ? "-" : where == Pointer::Over ? "over" : "away", cases[c], components, o, components, l, o / l);
            }
        if (places.size() == 2)
            for (int c = 0; c < kCases; ++c) {
                const double over = bench::spread(opens[0][c]).median, away = bench::spread(opens[1][c]).median;
                const double floor_over = bench::spread(floors[0][c]).median, floor_away = bench::spread(floors[1][c]).median;
                std::printf("designer open %-22s %4d components: pointer over / away %.2f (target <= 2), the floor's %.2f\n",
                            cases[c], components, over / away, floor_over / floor_away);
            }
        frame.hide();
        if (components == 100) {
            if (QWidget* view = bench::press_first(ide))
                small_drag = drag(view);
        } else if (components == 500) {
            if (QWidget* view = bench::press_first(ide)) {
                edit = edit_width(ide);
                tall_drag = drag(view);
            }
        }
        ide.model().close_project_command();
        QCoreApplication::processEvents();
    }
    std::printf("grid edit of 宽度 with its repaint (500 components): median %.3f ms, p99 %.3f ms, worst %.3f ms (target p99 < 5)\n",
                edit.median, edit.p99, edit.worst);
    std::printf("drag move, 480 x 800 window:  median %.3f ms, p99 %.3f ms, worst %.3f ms\n", small_drag.median,
                small_drag.p99, small_drag.worst);
    std::printf("drag move, 480 x 2424 window: median %.3f ms, p99 %.3f ms, worst %.3f ms (target p99 < 4, worst < 8)\n",
                tall_drag.median, tall_drag.p99, tall_drag.worst);
    return 0;
}
