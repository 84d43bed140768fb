// Dragging a component on the real main window's design surface (its designer host, phone
// frame and grid of dots): each of 2,000 mouse moves timed to its repaint (the focus frame
// drawn over the components and the dots), on a 480 x 2424 window of 500 components and on a
// 480 x 30000 window of 50. The floor does the same visible work with plain Qt: in a window of
// the same size, a widget as large as the designed window painting a grid of dots, holding as
// many QLabels in the same places, one of them moved by the same steps, each move repainted.
// The sides take turns in rounds of 400 moves; prints medians, 99th percentiles and worst
// times. Run it under xvfb-run (or offscreen).
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

#include "bench_designer_project.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "shell/main_window.h"

using namespace qiv;

namespace {

class Dots : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        p.setPen(Qt::gray);
        const QRect r = e->rect();
        for (int y = r.top() / 8 * 8; y <= r.bottom(); y += 8)
            for (int x = r.left() / 8 * 8; x <= r.right(); x += 8)
                p.drawPoint(x, y);
    }
};

// The floor's window: the components as labels, five to a row as the project places them.
struct Floor {
    QWidget frame;
    Dots canvas{&frame};
    std::vector<QLabel*> labels;

    Floor(QSize window, QSize designed, int components) {
        frame.resize(window);
        canvas.setGeometry(8, 8, designed.width(), designed.height());
        for (int i = 0; i < components; ++i) {
            auto* l = new QLabel(QStringLiteral("标签%1").arg(i), &canvas);
            l->setGeometry((i % 5) * 96, (i / 5) * 24, 88, 20);
            labels.push_back(l);
        }
        frame.show();
        QCoreApplication::processEvents();
    }

    std::vector<double> moves(int count) {
        std::vector<double> times;
        QElapsedTimer t;
        for (int i = 0; i < count; ++i) {
            const QPoint at(5 + (i * 7) % 200, 5 + (i * 3) % 200);
            t.start();
            labels.front()->move(at);
            QCoreApplication::processEvents();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        return times;
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bench::ShownIde shown;
    bench::RealIde& ide = shown.ide;
    const QTemporaryDir& dir = shown.scratch.dir;
    struct Case {
        int components, height;
    };
    for (const Case c : {Case{500, 0}, Case{50, 30000}}) {
        const QString path = dir.path() + QStringLiteral("/surface%1.qiv").arg(c.components);
        const int height = c.height > 0 ? c.height : bench::window_height(c.components);
        if (!bench::open_designer_project(ide, path, c.components, height))
            return 1;
        QWidget* view = bench::press_first(ide);
        if (!view)
            return 1;
        Floor floor(ide.window().size(), QSize(480, height), c.components);
        std::vector<double> ours, plain;
        bench::drag_moves(view, 100);  // warm-up
        floor.moves(100);
        for (int r = 0; r < 5; ++r) {
            const std::vector<double> a = bench::drag_moves(view, 400);
            const std::vector<double> b = floor.moves(400);
            ours.insert(ours.end(), a.begin(), a.end());
            plain.insert(plain.end(), b.begin(), b.end());
        }
        const bench::Spread o = bench::spread(ours), f = bench::spread(plain);
        std::printf("drag move on a 480 x %d window of %d components, to its repaint: median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                    height, c.components, o.median, o.p99, o.worst);
        std::printf("  floor (a QLabel moved over a canvas of dots):                median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                    f.median, f.p99, f.worst);
        std::printf("  ratio of the medians %.2f (target: under 4 ms)\n", o.median / f.median);
        ide.model().close_project_command();
        QCoreApplication::processEvents();
    }
    return 0;
}
