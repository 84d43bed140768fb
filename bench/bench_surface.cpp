// Dragging a design control over a window of 500 components: every mouse move recomputes and
// repaints the focus frame. Measures each move (the handler and the repaint it causes) over
// 2000 moves and prints the minimum, median, 99th percentile and maximum in milliseconds.
// Run with QT_QPA_PLATFORM=offscreen (or under xvfb-run for a real X server).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "bench_fixtures.h"

using namespace qiv;

namespace {

double ms(qint64 ns) { return ns / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Project project;
    bench::make_empty_window(project);
    Designer designer;
    QWidget pane;
    pane.resize(600, 700);
    auto* container = new QWidget(&pane);
    container->setGeometry(8, 8, 320, 480);
    auto* surface = new QWidget(container);
    surface->setGeometry(0, 50, 320, 430);
    auto* grid = new QWidget(surface);
    grid->setGeometry(0, 0, 320, 430);
    SurfaceWidgets w;
    w.pane = &pane;
    w.container = container;
    w.surface = surface;
    w.grid = grid;
    SurfaceHooks hooks;
    DesignSurface ds(project, designer, w, hooks, QString());
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 18, 22, 14};
    ComponentView* dragged = nullptr;
    for (int i = 0; i < 500; ++i) {
        CreationRequest r;
        r.window_name = project.current_window_name;
        r.kind = kinds[i % 10];
        r.band = QRect((i * 16) % 280, (i * 8) % 400, 40, 24);
        const CreationResult made = create_component(project, designer, r, CreationSettings{}, CreationSinks{});
        if (!made.created)
            continue;
        auto* view = new ComponentView(*designer.control(made.control_id), surface);
        ds.attach_view(view);
        if (i == 250)
            dragged = view;
    }
    pane.show();
    QApplication::processEvents();
    if (!dragged) {
        std::fprintf(stderr, "no component to drag\n");
        return 1;
    }
    const int moves = 2000;
    std::vector<qint64> times;
    times.reserve(moves);
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    QElapsedTimer t;
    for (int i = 0; i < moves; ++i) {
        const QPoint at(5 + (i * 7) % 300 - 150, 5 + (i * 3) % 300 - 150);
        t.start();
        QTest::mouseMove(dragged, at);
        QApplication::processEvents();  // the frame's repaint
        times.push_back(t.nsecsElapsed());
    }
    t.start();
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    const qint64 drop = t.nsecsElapsed();
    std::sort(times.begin(), times.end());
    std::printf("components %d, moves %d\n", int(designer.design_control_kinds().size()), moves);
    std::printf("move: min %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n", ms(times.front()),
                ms(times[times.size() / 2]), ms(times[times.size() * 99 / 100]), ms(times.back()));
    std::printf("drop (move, handles, repaint): %.3f ms\n", ms(drop));
    return 0;
}
