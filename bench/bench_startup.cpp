// Start-up time of Qiv (the program's own set-up of the application, its fonts included, and
// start-up routine, as main() runs them) beside a bare Qt program showing one QMainWindow with
// one editor, each to its first painted window.
//
// Qiv's side differs from main() only in not starting the debug-bridge server (a daemon that
// would outlive the run); its file-association check runs against a data folder of the
// benchmark's own (XDG_DATA_HOME, set for both sides), registered by the warm-up run.
//
//   bench_startup            runs both programs RUNS times each, alternating, and prints the
//                            median time from process start to the shown window, their ratio
//                            and the median of each pair's ratio
//   bench_startup bare|qiv   one run of one side (used by the parent)
//
// Run it with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>

#include "common/program_folder.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "bench_first_paint.h"

namespace {

void report_when_shown(QWidget* window) {
    window->installEventFilter(new FirstPaint);
    window->update();
}

int run_bare(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(1024, 768);
    window.show();
    report_when_shown(&window);
    return app.exec();
}

int run_qiv(int argc, char** argv) {
    QApplication app(argc, argv);
    qiv::set_up_application();  // as the program's main() does: its fonts included
    qiv::IdeSession session;
    // The program folder the build lays out beside bench/.
    session.ide.program_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
    session.start_adb_server = [](const QString&) {};
    qiv::start_up_program(session, {});
    report_when_shown(session.window.get());
    const int rc = app.exec();
    session.window->closing = true;
    return rc;
}

double one_run(const QString& self, const QString& side, const QString& data_home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {side});
    if (!p.waitForStarted()) return -1;
    // The time to the report; the program's exit is not counted.
    QByteArray out;
    while (!out.contains("shown") && p.waitForReadyRead(60000)) out += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(60000);
    return out.contains("shown") ? ms : -1;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "bare") return run_bare(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "qiv") return run_qiv(argc, argv);
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 10;
    QTemporaryDir data_home;
    QList<double> bare, qiv;
    one_run(self, "bare", data_home.path());  // warm the file cache for both
    one_run(self, "qiv", data_home.path());
    for (int i = 0; i < runs; ++i) {
        bare << one_run(self, "bare", data_home.path());
        qiv << one_run(self, "qiv", data_home.path());
    }
    const double b = median(bare), q = median(qiv);
    const auto [bare_min, bare_max] = std::minmax_element(bare.cbegin(), bare.cend());
    const auto [qiv_min, qiv_max] = std::minmax_element(qiv.cbegin(), qiv.cend());
    std::printf("bare QMainWindow + QsciScintilla: median %.1f ms over %d runs (%.1f-%.1f)\n", b, runs, *bare_min, *bare_max);
    std::printf("Qiv start-up to the shown main window: median %.1f ms over %d runs (%.1f-%.1f)\n", q, runs, *qiv_min, *qiv_max);
    // Each Qiv run beside the bare run just before it: the machine's speed drifts less within a
    // pair than across the whole series.
    QList<double> paired;
    for (qsizetype i = 0; i < qMin(bare.size(), qiv.size()); ++i)
        if (bare[i] > 0) paired << qiv[i] / bare[i];
    std::printf("ratio %.2f (target at most 1.50); median of the paired runs' ratios %.2f\n", b > 0 ? q / b : 0.0,
                median(paired));
    return 0;
}
