// Opening a window of 500 components in the designer (nodes read, design controls made, one
// view each on the design surface, painted once) beside making 500 plain QLabel widgets in one
// parent and painting them. Prints milliseconds per run (median of the runs) and the ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/component_kinds.h"
#include "designer/designer_surface_view.h"
#include "designer/window_loading.h"

using namespace qiv;

namespace {

constexpr int kComponents = 500;
constexpr int kRuns = 15;

// A window whose components cycle through the built-in kinds with their creation attributes
// left out, so that loading also writes the defaults of old nodes on the first run.
void make_window(Project& project)
{
    XmlTree& tree = project.window_tree;
    tree.create(QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"), QStringLiteral("主窗口"));
    const QString window = QStringLiteral("窗口/主窗口");
    tree.add_attribute(window, QStringLiteral("代码"), QStringLiteral("主窗口代码"));
    tree.add_attribute(window, QStringLiteral("宽度"), QStringLiteral("480"));
    // The height holds the whole grid: 500 components in 5 columns make 100 rows of 24 pixels.
    tree.add_attribute(window, QStringLiteral("高度"), QStringLiteral("2400"));
    tree.add_child(window, QStringLiteral("组件"));
    const QString components = window + QStringLiteral("/组件");
    tree.add_child(components, QStringLiteral("组件"));
    const auto rows = component_kinds().rows();
    for (int i = 0; i < kComponents; ++i) {
        // The remainder wraps round the kinds, so the table must not be empty. The number in the
        // name runs over all components, which keeps the names apart when a kind comes up again.
        const KindRow& row = rows[std::size_t(i) % rows.size()];
        const QString name = row.type_name.toString() + QString::number(i + 1);
        tree.add_child(components, name, row.node_text.toString());
        const QString node = components + QLatin1Char('/') + name;
        tree.add_attribute(node, QStringLiteral("类型"), row.type_name.toString());
        // Component 7 lands in column 2, row 1: left 192, top 24. At 88 by 20 it leaves gaps of 8
        // and 4 pixels, so none overlap.
        tree.add_attribute(node, QStringLiteral("左边"), QString::number((i % 5) * 96));
        tree.add_attribute(node, QStringLiteral("顶边"), QString::number((i / 5) * 24));
        tree.add_attribute(node, QStringLiteral("宽度"), QStringLiteral("88"));
        tree.add_attribute(node, QStringLiteral("高度"), QStringLiteral("20"));
    }
    // The module's name here, its key in module_documents and the window's 代码 attribute are the
    // same string; change them together.
    project.code_tree.create(QStringLiteral("代码"));
    project.code_tree.add_child(QStringLiteral("代码"), QStringLiteral("主窗口代码"), QStringLiteral("代码"));
    project.module_documents.insert(QStringLiteral("主窗口代码"), 1);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One clock runs through loading, view making and painting, so the printed parts are differences
// between readings. Project, designer and view carry over from run to run; only the environment is
// new.
double open_window_once(Project& project, Designer& designer, DesignerSurfaceView& view)
{
    WindowLoadEnvironment environment;
    QElapsedTimer timer;
    timer.start();
    const WindowDesign w = open_window_in_designer(project, designer, environment);
    const double loaded = double(timer.nsecsElapsed()) / 1e6;
    view.show_window(w, designer, project.project_work_folder);
    const double viewed = double(timer.nsecsElapsed()) / 1e6;
    // repaint() paints before it returns, where update() would only queue the paint and leave it
    // out of the time.
    view.repaint();
    if (qEnvironmentVariableIsSet("QIV_BENCH_PARTS"))
        std::printf("  load %.2f, views %.2f, paint %.2f ms\n", loaded, viewed - loaded, double(timer.nsecsElapsed()) / 1e6 - viewed);
    return double(timer.nsecsElapsed()) / 1e6;
}

double make_labels_once(QWidget& parent)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<QLabel*> labels;
    labels.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) {
        auto* label = new QLabel(QStringLiteral("标签%1").arg(i), &parent);
        // The same grid as make_window uses, so both sides lay out boxes of equal size and place.
        label->setGeometry((i % 5) * 96, (i / 5) * 24, 88, 20);
        // A child made after its parent is already on screen stays hidden until shown, and would
        // not be painted.
        label->show();
        labels.push_back(label);
    }
    parent.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Deleted after the time is taken, so the next run begins with an empty parent and the
    // teardown stays out of the result.
    for (QLabel* label : labels)
        delete label;
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    Project project;
    project.project_work_folder = work.path();
    // Has to name the window node that make_window adds.
    project.current_window_name = QStringLiteral("主窗口");
    make_window(project);
    Designer designer;
    DesignerSurfaceView view;
    view.show();
    QWidget parent;
    parent.resize(480, 2400);
    parent.show();
    // Lets the pending show events through, so that putting the two windows up isn't charged to
    // the first run.
    QCoreApplication::processEvents();

    std::vector<double> opened;
    std::vector<double> labels;
    open_window_once(project, designer, view);  // warm-up: writes the old nodes' defaults
    // The labels get an uncounted run as well, which keeps the comparison even.
    make_labels_once(parent);
    for (int run = 0; run < kRuns; ++run) {
        opened.push_back(open_window_once(project, designer, view));
        labels.push_back(make_labels_once(parent));
        // Events left over from both sides are handled here, outside either clock.
        QCoreApplication::processEvents();
    }
    const double open_ms = median(opened);
    const double label_ms = median(labels);
    std::printf("open_window_in_designer, %d components: %.2f ms\n", kComponents, open_ms);
    std::printf("%d plain QLabel widgets in one parent:   %.2f ms\n", kComponents, label_ms);
    std::printf("ratio: %.2f (target: at most 3)\n", open_ms / label_ms);
    return 0;
}
