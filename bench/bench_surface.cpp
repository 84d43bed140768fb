// Dragging a design control over a window of 500 components: every mouse move recomputes and
// repaints the focus frame. Measures each move (the handler and the repaint it causes) over
// 2000 moves and prints the minimum, median, 99th percentile and maximum in milliseconds.
// Then the same drag on a tall window (320 x 30000) opened as the designer opens it, in its
// phone frame with the grid of dots, where each move repaints the grid under the frame.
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
#include "designer/designer_surface_view.h"
#include "designer/window_loading.h"
#include "bench_fixtures.h"

using namespace qiv;

namespace {

double ms(qint64 ns) { return ns / 1e6; }

// Times each of the moves of a drag of the view (handler and repaint) and prints the figures.
void time_drag(QWidget* dragged, const char* title)
{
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
    std::printf("%s, moves %d\n", title, moves);
    std::printf("move: min %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n", ms(times.front()),
                ms(times[times.size() / 2]), ms(times[times.size() * 99 / 100]), ms(times.back()));
    std::printf("drop (move, handles, repaint): %.3f ms\n", ms(drop));
}

// A window 30000 pixels high with a column of buttons, opened in the designer's own frame.
void drag_on_a_tall_window()
{
    Project project;
    bench::make_empty_window(project);
    XmlTree& tree = project.window_tree;
    const QString window = QStringLiteral("窗口/主窗口");
    tree.add_attribute(window, QStringLiteral("宽度"), QStringLiteral("320"));
    tree.add_attribute(window, QStringLiteral("高度"), QStringLiteral("30000"));
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("按钮%1").arg(i + 1);
        tree.add_child(window + QStringLiteral("/组件"), name, name);
        const QString node = window + QStringLiteral("/组件/") + name;
        tree.add_attribute(node, QStringLiteral("类型"), QStringLiteral("按钮"));
        tree.add_attribute(node, QStringLiteral("左边"), QStringLiteral("16"));
        tree.add_attribute(node, QStringLiteral("顶边"), QString::number(16 + i * 48));
        tree.add_attribute(node, QStringLiteral("宽度"), QStringLiteral("96"));
        tree.add_attribute(node, QStringLiteral("高度"), QStringLiteral("40"));
    }
    Designer designer;
    const WindowDesign design = open_window_in_designer(project, designer, WindowLoadEnvironment{});
    QWidget pane;
    pane.resize(600, 700);
    auto* view = new DesignerSurfaceView(&pane);
    view->move(8, 8);
    view->show_window(design, designer, QString());
    SurfaceWidgets w;
    w.pane = &pane;
    w.container = view;
    w.surface = view->design_surface();
    w.grid = view->grid();
    w.status_bar = view->status_bar();
    w.title_bar = view->title_bar();
    DesignSurface ds(project, designer, w, SurfaceHooks{}, QString());
    for (const DesignControlRecord& r : designer.design_control_kinds())
        ds.attach_view(view->view_of(r.control_id));
    pane.show();
    QApplication::processEvents();
    ComponentView* dragged = view->view_of(designer.design_control_kinds().at(2).control_id);
    time_drag(dragged, "tall window 320 x 30000, components 50");
}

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
    time_drag(dragged, qPrintable(QStringLiteral("components %1").arg(designer.design_control_kinds().size())));
    drag_on_a_tall_window();
    return 0;
}
