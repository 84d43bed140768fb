// Applying one grid edit (rows onto the design control, tag, write-back, grid refill) to a
// component in a window of 500 components: prints milliseconds per edit. Target: under 5 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "properties/property_edit.h"
#include "properties/property_grid_fill.h"
#include "bench_fixtures.h"

using namespace qiv;

namespace {

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures measure(PropertyEditContext& c, int row, int runs, const std::function<QString(int)>& value)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        c.state.current_grid_row = row;
        c.state.current_grid_column = 1;
        handle_property_row_selected(c, row);
        c.grid.set_value(row, value(i));
        timer.start();
        apply_property_edit(c);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    Project project;
    project.project_work_folder = work.path();
    bench::make_empty_window(project);
    Designer designer;
    // 500 components of the kinds with the most rows and of plain ones, in turn.
    const int kinds[] = {1, 2, 3, 29, 56, 95, 5, 18, 22, 12};
    CreationResult last;
    for (int i = 0; i < 500; ++i) {
        CreationRequest request;
        request.window_name = project.current_window_name;
        request.kind = kinds[i % 10];
        request.band = QRect((i % 20) * 16, (i / 20) * 16, 80, 32);
        last = create_component(project, designer, request, {}, {});
    }
    std::printf("components in the window: %d\n", int(designer.design_control_kinds().size()));

    PropertyGridTexts grid;
    PropertyEditState state;
    WindowSurfaceState surface;
    PropertyEditContext context{project, designer, grid, state, &surface};
    for (const auto& [kind, label] : std::vector<std::pair<int, QString>>{{1, "标题"}, {29, "按钮高度"}, {95, "背景颜色"}}) {
        // The last component of that kind, selected as a click selects it.
        const QList<DesignControl*> of_kind = designer.design_controls(kind);
        DesignControl* control = of_kind.last();
        designer.selected_component_kind = kind;
        designer.selected_component_hwnd = control->control_id();
        designer.set_current_design_control(kind, control->control_id());
        context.write_back_input.combo_item_text = control->name();
        PropertyGridInput input;
        input.selected_component_kind = kind;
        input.item_name = control->name();
        input.current_window_name = project.current_window_name;
        input.window_tree = &project.window_tree;
        grid.show_fill(compute_property_grid_fill(input));
        const int row = int(grid.labels.indexOf(label));
        const Figures text = measure(context, row, 400, [](int i) { return QStringLiteral("值%1").arg(i); });
        const Figures left = measure(context, 1, 400, [](int i) { return QString::number(i % 300); });
        std::printf("kind %2d %-12s edit of %s: median %.3f ms, worst %.3f ms; edit of 左边: median %.3f ms, worst %.3f ms\n",
                    kind, control->name().toUtf8().constData(), label.toUtf8().constData(), text.median, text.worst,
                    left.median, left.worst);
    }
    return 0;
}
