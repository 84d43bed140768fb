// The property blocks of a 50-window project of 100 components each (target: under 50 ms),
// against the floor of finding each node once and reading its text and every attribute.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <pugixml.hpp>

#include "packaging/property_block.h"
#include "common/ini_file.h"
#include "common/xml_tree.h"
#include "designer/component_kinds.h"

using namespace qiv;

namespace {

void placeholder(XmlTree& t, const QString& list) {
    const QString name = list.section(QLatin1Char('/'), -1);
    t.add_child(list, name);
    t.put_attribute(list + QLatin1Char('/') + name, QStringLiteral("说明"), kPlaceholderText);
}

// Windows of components cycling through every built-in kind, pictures left empty.
void fill(XmlTree& t, int windows, int components) {
    t.create(QStringLiteral("窗口"));
    placeholder(t, QStringLiteral("窗口"));
    const auto rows = component_kinds().rows();
    for (int w = 0; w < windows; ++w) {
        // Numbered from 1 without a 主窗口; both timed loops in main() rebuild these names, so they
        // must agree.
        const QString window = QStringLiteral("窗口%1").arg(w + 1);
        t.add_child(QStringLiteral("窗口"), window, window);
        const QString list = QStringLiteral("窗口/") + window + QStringLiteral("/组件");
        t.add_child(QStringLiteral("窗口/") + window, QStringLiteral("组件"));
        placeholder(t, list);
        for (int c = 0; c < components; ++c) {
            // The index runs on across windows instead of restarting. With 30 kinds, say, the
            // second window would begin at 100 % 30 = 10.
            const KindRow& row = rows[size_t((w * components + c) % rows.size())];
            const QString name = row.type_name.toString() + QString::number(c + 1);
            t.add_child(list, name, row.node_text.toString());
            const QString node = list + QLatin1Char('/') + name;
            t.put_attribute(node, QStringLiteral("类型"), row.type_name.toString());
            // Positions differ per component: number 10 gets left 10 and top 20, with the same 80
            // x 32 size as the others.
            t.put_attribute(node, QStringLiteral("左边"), QString::number(c));
            t.put_attribute(node, QStringLiteral("顶边"), QString::number(2 * c));
            t.put_attribute(node, QStringLiteral("宽度"), QStringLiteral("80"));
            t.put_attribute(node, QStringLiteral("高度"), QStringLiteral("32"));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int kWindows = 50, kComponents = 100, kRuns = 5;
    // Braces, because with parentheses this line would declare a function.
    IniFile ini{QString()};
    double best = 1e9, floor = 1e9;
    qint64 bytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        XmlTree tree;
        // A new tree per run, filled outside both clocks, so no run works on what an earlier one
        // may have changed.
        fill(tree, kWindows, kComponents);
        QElapsedTimer floor_timer;
        floor_timer.start();
        qint64 read = 0;
        for (int w = 1; w <= kWindows; ++w) {
            const QString list = QStringLiteral("窗口/窗口%1/组件").arg(w);
            for (const QString& name : tree.child_names(list)) {
                const QString node = list + QLatin1Char('/') + name;
                read += tree.text(node).size();
                for (pugi::xml_attribute a : tree.node(node).attributes()) read += QString::fromUtf8(a.value()).size();
            }
        }
        // Floor and best are separate minima and may come from different runs.
        floor = qMin(floor, floor_timer.nsecsElapsed() / 1e6);
        // Reset per run, so that each run starts from the same state.
        int seekbars = 0;
        bool missing = false;
        PropertyBlockContext c{tree, ini, dir.path(), seekbars, missing, {}, {}};
        QElapsedTimer timer;
        timer.start();
        // Starts over each run, so the printed count is that of one run, not of five.
        bytes = 0;
        for (int w = 1; w <= kWindows; ++w) bytes += generate_window_properties(c, QStringLiteral("窗口%1").arg(w)).size();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
        // A sum of lengths is not negative; testing it uses the result, which keeps the compiler
        // from dropping the floor's loop.
        if (read < 0) return 1;
    }
    std::printf("property blocks, %d windows x %d components: %.1f ms (floor, reading every attribute once: %.1f ms; %lld characters)\n",
                kWindows, kComponents, best, floor, static_cast<long long>(bytes));
    // The exit code carries the verdict for a script: 49.9 ms gives 0, exactly 50 ms gives 1.
    return best < 50.0 ? 0 : 1;
}
