// One property edit as the user makes it, in the real main window with a 500-component window
// open: a click on the grid's value cell opens its edit box, the new value is typed, Enter ends
// it (written to the design control and the tree, the grid refilled), timed from the Enter to
// the grid's and the component's repaint; for 宽度 and 标题 of the selected component. The
// floor does the same visible work with plain Qt: a 35-row two-column QTableWidget whose value
// cell is edited the same way, the committed value put on a QLabel (its text, or its width),
// both repainted. "Repainted" is, on both sides, when a pass of the event loop paints nothing
// more and then the display server has drawn it; what the box's opening and the typing left to
// paint is painted before the clock starts. Each side edits in the active window, as the user
// does: the focus going from the edit box back to the grid repaints the grid there, and only
// there (an inactive window gets no focus events). The fonts are the program's
// (set_up_application). The sides take turns in rounds of 50 edits; RUNS=n sets the rounds (8).
// Prints medians, 99th percentiles and worst times. Run it under xvfb-run with a window manager
// (or offscreen).
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <cstdio>

#include "bench_designer_project.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "shell/main_window.h"
#include "shell/startup.h"

using namespace qiv;

namespace {

// The floor: a grid of 35 labelled rows beside a label standing for the component.
struct FloorGrid {
    QWidget frame;
    QTableWidget grid{35, 2, &frame};
    QLabel component{QStringLiteral("按钮"), &frame};

    FloorGrid() {
        frame.resize(1024, 768);
        grid.setGeometry(0, 0, 260, 700);
        grid.horizontalHeader()->hide();
        grid.verticalHeader()->hide();
        grid.setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
        for (int r = 0; r < 35; ++r) {
            grid.setItem(r, 0, new QTableWidgetItem(QStringLiteral("属性%1").arg(r)));
            grid.item(r, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid.setItem(r, 1, new QTableWidgetItem(QStringLiteral("值")));
        }
        component.setGeometry(300, 20, 88, 20);
        component.setAutoFillBackground(true);
        QObject::connect(&grid, &QTableWidget::itemChanged, &component, [this](QTableWidgetItem* item) {
            if (item->row() == 1)
                component.resize(item->text().toInt(), component.height());
            else
                component.setText(item->text());
        });
        frame.show();
        process_until_painted();
    }

    std::vector<double> edits(int row, int count, const std::function<QString(int)>& value) {
        std::vector<double> times;
        QElapsedTimer t;
        for (int i = 0; i < count; ++i) {
            grid.setCurrentCell(row, 0);
            const QRect cell = grid.visualRect(grid.model()->index(row, 1));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            process_until_painted();
            QLineEdit* box = nullptr;
            for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    box = e;
            if (!box)
                return {};
            box->setText(value(i));
            process_until_painted();
            t.start();
            QTest::keyClick(box, Qt::Key_Return);
            process_until_painted();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        return times;
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    set_up_application();
    bench::ShownIde shown;
    bench::RealIde& ide = shown.ide;
    const QTemporaryDir& dir = shown.scratch.dir;
    if (!bench::open_designer_project(ide, dir.path() + QStringLiteral("/edit.qiv"), 500))
        return 1;
    if (!bench::press_first(ide))  // the first component (a 按钮) selected
        return 1;

    FloorGrid floor;
    const int rounds = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 8;
    struct Case {
        const char* label;
        int floor_row;
        std::function<QString(int)> value;
    };
    const Case cases[] = {{"宽度", 1, [](int i) { return QString::number(60 + i % 40); }},
                          {"标题", 2, [](int i) { return QStringLiteral("标题%1").arg(i); }}};
    for (const Case& c : cases) {
        std::vector<double> ours, plain;
        bench::bring_to_front(ide.window());
        bench::grid_edits(ide, QString::fromUtf8(c.label), 10, c.value, true);  // warm-up
        bench::bring_to_front(floor.frame);
        floor.edits(c.floor_row, 10, c.value);
        for (int r = 0; r < rounds; ++r) {
            bench::bring_to_front(ide.window());
            const std::vector<double> a = bench::grid_edits(ide, QString::fromUtf8(c.label), 50, c.value, true);
            bench::bring_to_front(floor.frame);
            const std::vector<double> b = floor.edits(c.floor_row, 50, c.value);
            if (a.empty() || b.empty()) {
                std::fprintf(stderr, "the edit of %s did not run\n", c.label);
                return 1;
            }
            ours.insert(ours.end(), a.begin(), a.end());
            plain.insert(plain.end(), b.begin(), b.end());
        }
        const bench::Spread o = bench::spread(ours), f = bench::spread(plain);
        std::printf("edit of %s (500 components), Enter to the repaint: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", c.label,
                    o.median, o.p99, o.worst);
        std::printf("  floor (QTableWidget cell and a QLabel):           median %.3f ms, p99 %.3f ms, worst %.3f ms\n", f.median,
                    f.p99, f.worst);
        std::printf("  ratio of the medians %.2f (target: p99 under 5 ms)\n", o.median / f.median);
    }
    return 0;
}
