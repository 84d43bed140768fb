// The component clipboard on a window of 500 components: pasting the copied window (the tree
// copy, then the designer opening the new window with one view per component, painted once)
// beside opening the original window the same way; and one component paste (node, design
// control, view, selection) into the open 500-component window. Prints milliseconds per run
// (median of the runs) and the ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/component_clipboard.h"
#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "designer/window_loading.h"
#include "bench_fixtures.h"

using namespace qiv;

namespace {

constexpr int kComponents = 500;
constexpr int kRuns = 11;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// 500 components made as drawing makes them, cycling through the kinds a window may hold many of.
void fill_window(Project& project, Designer& designer)
{
    XmlTree& tree = project.window_tree;
    const QString window = QStringLiteral("窗口/主窗口");
    tree.add_attribute(window, QStringLiteral("左边"), QStringLiteral("0"));
    tree.add_attribute(window, QStringLiteral("宽度"), QStringLiteral("480"));
    tree.add_attribute(window, QStringLiteral("高度"), QStringLiteral("2400"));
    tree.add_attribute(window, QStringLiteral("代码"), QStringLiteral("主窗口代码"));
    project.code_tree.create(QStringLiteral("代码"));
    project.code_tree.add_child(QStringLiteral("代码"), QStringLiteral("主窗口代码"), QStringLiteral("代码"));
    project.module_documents.insert(QStringLiteral("主窗口代码"), 1);
    std::vector<int> kinds;
    for (const KindRow& row : component_kinds().rows())
        if (!row.one_per_window)
            kinds.push_back(row.kind_id);
    for (int i = 0; i < kComponents; ++i) {
        CreationRequest request;
        request.window_name = project.current_window_name;
        request.kind = kinds[std::size_t(i) % kinds.size()];
        request.band = QRect((i % 5) * 96, (i / 5) * 24, 88, 20);
        create_component(project, designer, request, {}, {});
    }
}

double open_and_show(Project& project, Designer& designer, DesignerSurfaceView& view, const QString& window)
{
    QElapsedTimer timer;
    timer.start();
    project.current_window_name = window;
    const WindowDesign w = open_window_in_designer(project, designer, {});
    view.show_window(w, designer, project.project_work_folder);
    view.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

double paste_window_and_show(Project& project, Designer& designer, DesignerSurfaceView& view,
                             const QString& program_folder)
{
    QElapsedTimer timer;
    timer.start();
    project.current_window_name = QStringLiteral("主窗口");
    const QString name = paste_window_tree(project, program_folder);
    const WindowDesign w = open_window_in_designer(project, designer, {});
    view.show_window(w, designer, project.project_work_folder);
    view.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (name.isEmpty())
        std::printf("window paste failed\n");
    return ms;
}

double paste_one(Project& project, Designer& designer, DesignerSurfaceView& view, const QString& program_folder)
{
    QElapsedTimer timer;
    timer.start();
    const PasteResult r = paste_component(project, designer, program_folder, nullptr, QPoint(96, 16), {});
    if (DesignControl* c = designer.control(r.control_id))
        view.add_control_view(*c)->show();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!r.pasted)
        std::printf("component paste failed\n");
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    QTemporaryDir program;
    Project project;
    project.project_work_folder = work.path();
    bench::make_empty_window(project);
    Designer designer;
    fill_window(project, designer);
    DesignerSurfaceView view;
    view.show();
    QCoreApplication::processEvents();
    if (!copy_window(project, program.path()))
        return 1;

    std::vector<double> opened, pasted;
    open_and_show(project, designer, view, QStringLiteral("主窗口"));  // warm-up
    for (int run = 0; run < kRuns; ++run) {
        opened.push_back(open_and_show(project, designer, view, QStringLiteral("主窗口")));
        QCoreApplication::processEvents();
        pasted.push_back(paste_window_and_show(project, designer, view, program.path()));
        QCoreApplication::processEvents();
    }

    // One component paste into the open window of 500 components (a button, copied from it).
    open_and_show(project, designer, view, QStringLiteral("主窗口"));
    designer.selected_component_kind = 1;
    designer.selected_component_name = QStringLiteral("按钮1");
    if (!copy_component(project, designer, program.path()))
        return 1;
    std::vector<double> one;
    for (int run = 0; run < kRuns; ++run)
        one.push_back(paste_one(project, designer, view, program.path()));

    const double open_ms = median(opened);
    const double paste_ms = median(pasted);
    std::printf("open_window_in_designer, %d components: %.2f ms\n", kComponents, open_ms);
    std::printf("paste_window and open it, %d components: %.2f ms\n", kComponents, paste_ms);
    std::printf("ratio: %.2f (target: at most 1.5)\n", paste_ms / open_ms);
    std::printf("paste_component into a window of %d components: %.3f ms (target: under 5)\n", kComponents, median(one));
    return 0;
}
