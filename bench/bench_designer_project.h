#pragma once
// The designer benchmarks' project: 主窗口 holds components of every built-in kind in turn, five
// to a row, and 窗口2 the same places, each holding the next kind.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <vector>

#include "../tests/shell/fixtures/fake_ide.h"
#include "common/xml_tree.h"
#include "bench_first_paint.h"
#include "bench_fixtures.h"
#include "designer/component_kinds.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "shell/main_window.h"

namespace qiv::bench {

inline int window_height(int components) { return std::max(800, components / 5 * 24 + 24); }

// Saves the project at path; false when that fails. A height of 0 fits the components.
inline bool make_project(const QString& path, int components, int height = 0) {
    testing::FakeIde ide;
    ide.ui.save_file = path;
    ide.model.confirm_new_project(QStringLiteral("com.bench"), QStringLiteral("bench"));
    XmlTree& tree = ide.project.window_tree;
    const QString window = QStringLiteral("窗口/主窗口");
    tree.put_attribute(window, QStringLiteral("宽度"), QStringLiteral("480"));
    tree.put_attribute(window, QStringLiteral("高度"), QString::number(height > 0 ? height : window_height(components)));
    const QString list = window + QStringLiteral("/组件");
    const auto rows = component_kinds().rows();
    for (int i = 0; i < components; ++i) {
        const KindRow& row = rows[std::size_t(i) % rows.size()];
        const QString name = row.type_name.toString() + QString::number(i + 1);
        tree.add_child(list, name, row.node_text.toString());
        const QString node = list + QLatin1Char('/') + name;
        tree.add_attribute(node, QStringLiteral("类型"), row.type_name.toString());
        tree.add_attribute(node, QStringLiteral("左边"), QString::number((i % 5) * 96));
        tree.add_attribute(node, QStringLiteral("顶边"), QString::number((i / 5) * 24));
        tree.add_attribute(node, QStringLiteral("宽度"), QStringLiteral("88"));
        tree.add_attribute(node, QStringLiteral("高度"), QStringLiteral("20"));
    }
    // 窗口2: the same places, each holding the next kind, so that no component looks the same.
    const QString second = QStringLiteral("窗口/窗口2");
    XmlTree copy;
    if (!copy.load_bytes(tree.save_bytes()) || !copy.rename_node(window, QStringLiteral("窗口2"))
        || !tree.append_copy(QStringLiteral("窗口"), copy, second))
        return false;
    tree.remove_attribute(second, QStringLiteral("代码"));
    const QStringList names = tree.child_names(second + QStringLiteral("/组件"));
    for (int i = 1; i < names.size(); ++i)
        tree.set_attribute(second + QStringLiteral("/组件/") + names.at(i), QStringLiteral("类型"),
                           rows[std::size_t(i) % rows.size()].type_name.toString());
    return ide.model.save_project(path, 0, 0);
}

// A scratch folder (removed byte for byte at the end) in which the fake IDE makes the projects.
struct ScratchFolder {
    QTemporaryDir dir;
    ScratchFolder() {
        QDir().mkpath(dir.path() + QStringLiteral("/maker/workspace"));
        testing::FakeIde::fake_program_folder() = dir.path() + QStringLiteral("/maker");
    }
    ~ScratchFolder() { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); }
};

// The real IDE with its main window shown, beside its scratch folder.
struct ShownIde {
    ScratchFolder scratch;
    RealIde ide;
    ShownIde() { ide.window().show(); }
};

struct Spread {
    double median = 0, p99 = 0, worst = 0;
};

inline Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

// The project made at path and opened in the real main window, its first window in the
// designer; false (with a message) when that fails.
inline bool open_designer_project(RealIde& ide, const QString& path, int components, int height = 0) {
    if (!make_project(path, components, height)) {
        std::fprintf(stderr, "making the project failed\n");
        return false;
    }
    ide.model().open_project(path, 1);
    if (!ide.project().project_open || !ide.window().design_surface_loaded) {
        std::fprintf(stderr, "open failed\n");
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// The first component (top left) pressed and released as the user presses it: it is selected.
inline QWidget* press_first(RealIde& ide) {
    const auto& records = ide.session.ide.designer->design_control_kinds();
    if (records.empty())
        return nullptr;
    QWidget* view = ide.window().surface_view()->view_of(records.front().control_id);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    return view;
}

// Edits of the property grid's row labelled `label` for the selected component, each as the user
// makes it: a click on the value cell opens its edit box, the new value is typed, and Enter
// ends it (written to the design control and the tree, the grid refilled); each time is from
// the Enter to the grid's and the component's repaint: one pass of the event loop, or with
// until_quiet the loop quiet and the display server done (process_until_painted), the box's
// opening then painted whole before the clock starts. Empty when the row or the box is missing.
inline std::vector<double> grid_edits(RealIde& ide, const QString& label, int edits, const std::function<QString(int)>& value,
                                      bool until_quiet = false) {
    const auto settle = [until_quiet] { until_quiet ? process_until_painted() : QCoreApplication::processEvents(); };
    auto* grid = ide.window().control<QTableWidget>(QStringLiteral("高级表格_属性"));
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == label)
            row = r;
    if (row < 0)
        return {};
    // The grid's page of the project tabs, shown as the user shows it.
    for (int page = 0; page < 4 && !grid->isVisible(); ++page)
        ide.window().select_project_tabs_page(page);
    QCoreApplication::processEvents();
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < edits; ++i) {
        grid->setCurrentCell(row, 0);  // away from the value cell, so that the click enters it again
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        QLineEdit* box = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                box = e;
        if (!box) {
            std::fprintf(stderr, "the cell's edit box did not open (row %d, grid shown %d)\n", row, int(grid->isVisible()));
            return {};
        }
        box->setText(value(i));
        if (until_quiet)
            settle();  // the typed text painted
        t.start();
        QTest::keyClick(box, Qt::Key_Return);
        settle();  // the grid's and the component's repaint
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return times;
}

// A drag of view as the user drags it: pressed, moved `moves` times (each move's time is to its
// repaint), released.
inline std::vector<double> drag_moves(QWidget* view, int moves) {
    std::vector<double> times;
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    QElapsedTimer t;
    for (int i = 0; i < moves; ++i) {
        const QPoint at(5 + (i * 7) % 200, 5 + (i * 3) % 200);
        t.start();
        QTest::mouseMove(view, at);
        QCoreApplication::processEvents();  // the frame's repaint
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    return times;
}

}  // namespace qiv::bench
