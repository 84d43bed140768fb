// Write-back figures: one write-back of every component of a window holding each built-in kind
// ten times (one-per-window kinds once: 897 components; the
// node lookup runs through the whole component list), and a drag of one control released 1000
// times. Prints microseconds per write-back.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "properties/write_back.h"
#include "bench_fixtures.h"

using namespace qiv;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    Project project;
    // The work folder is temporary, so whatever is put in it goes when `work` is destroyed at the
    // end of main.
    project.project_work_folder = work.path();
    bench::make_empty_window(project);
    Designer designer;
    for (int round = 0; round < 10; ++round) {
        for (const KindRow& row : component_kinds().rows()) {
            // A round gives its components one shared rectangle, shifted by a pixel per round: (0,
            // 0) in the first, (9, 9) in the tenth.
            CreationRequest request{project.current_window_name, row.kind_id, QRect(round, round, 80, 32), nullptr};
            create_component(project, designer, request, {}, {});
        }
    }

    QElapsedTimer timer;
    timer.start();
    int written = 0;
    for (const DesignControlRecord& record : designer.design_control_kinds()) {
        // write_back_selection takes no component argument, so the designer's selection has to
        // name the kind and the control before the call. This switching is inside the timed span
        // and counts towards the figure.
        designer.selected_component_kind = record.kind_id;
        designer.set_current_design_control(record.kind_id, record.control_id);
        WriteBackInput input;
        input.combo_item_text = record.control->name();
        written += write_back_selection(project, designer, input).written ? 1 : 0;
    }
    // Nanoseconds to microseconds; the division below is by every record, including those whose
    // result was not `written`.
    const double all_us = timer.nsecsElapsed() / 1000.0;
    std::printf("every component of %d: %.1f us per write-back (%d written)\n",
                int(designer.design_control_kinds().size()), all_us / designer.design_control_kinds().size(), written);

    const DesignControlRecord& last = designer.design_control_kinds().back();
    // Selected once, before the timer restarts, so the loop below times moves and write-backs
    // alone.
    designer.selected_component_kind = last.kind_id;
    designer.set_current_design_control(last.kind_id, last.control_id);
    WriteBackInput input;
    input.combo_item_text = last.control->name();
    timer.restart();
    for (int i = 0; i < 1000; ++i) {
        // The position repeats only after 1500 steps (the common period of 300 and 500), so each
        // of the 1000 releases brings a new geometry: step 299 gives (299, 299), step 300 gives
        // (0, 300).
        last.control->set_geometry(QRect(i % 300, i % 500, 80, 32));
        write_back_selection(project, designer, input);
    }
    std::printf("drag releases of the last component: %.1f us per write-back\n", timer.nsecsElapsed() / 1000.0 / 1000);
    return 0;
}
