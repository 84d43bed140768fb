// Creation and lookup figures of the component kind table: prints milliseconds per run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/xml_tree.h"
#include "designer/colour_text.h"
#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "bench_fixtures.h"

using namespace qiv;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;

    // 1. Every built-in kind drawn ten times into one window (960 components).
    Project project;
    project.project_work_folder = work.path();
    bench::make_empty_window(project);
    Designer designer;
    CreationSettings settings;
    CreationSinks sinks;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 10; ++round)
        for (const KindRow& row : component_kinds().rows()) {
            if (row.one_per_window && round > 0)
                continue;
            CreationRequest request{QStringLiteral("主窗口"), row.kind_id, QRect(8, 8, 0, 0), nullptr};
            create_component(project, designer, request, settings, sinks);
        }
    const qint64 create_ms = timer.elapsed();
    std::printf("create %d components: %lld ms\n", int(designer.design_control_kinds().size()), create_ms);

    // 2. Lookups by 类型 name.
    timer.restart();
    int found = 0;
    for (int i = 0; i < 100000; ++i)
        found += component_kinds().by_type_name(QStringLiteral("下拉刷新列表框")) ? 1 : 0;
    std::printf("100000 lookups by type name: %lld ms (%d found)\n", timer.elapsed(), found);

    // 3. Colour texts both ways over the whole colour range.
    timer.restart();
    qint64 sum = 0;
    for (qint32 v = 0; v <= 0xFFFFFF; ++v)
        sum += parse_colour_text(format_colour_text(v));
    std::printf("16777216 colour round trips: %lld ms (%lld)\n", timer.elapsed(), sum);
    return 0;
}
