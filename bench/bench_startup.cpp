// Start-up time of Qiv (the program's own set-up of the application, its fonts included, and
// start-up routine) beside a bare Qt program showing one QMainWindow with one editor.
//
//   bench_startup            runs both programs RUNS times each, alternating, and prints the
//                            median time from process start to the shown window
//   bench_startup bare|qiv   one run of one side (used by the parent)
//
// Run it with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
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
    session.check_file_association = [] {};
    qiv::start_up_program(session, {});
    report_when_shown(session.window.get());
    const int rc = app.exec();
    session.window->closing = true;
    return rc;
}

double one_run(const QString& self, const QString& side) {
    QProcess p;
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
    QList<double> bare, qiv;
    one_run(self, "bare");  // warm the file cache for both
    one_run(self, "qiv");
    for (int i = 0; i < runs; ++i) {
        bare << one_run(self, "bare");
        qiv << one_run(self, "qiv");
    }
    const double b = median(bare), q = median(qiv);
    std::printf("bare QMainWindow + QsciScintilla: median %.1f ms over %d runs\n", b, runs);
    std::printf("Qiv start-up to the shown main window: median %.1f ms over %d runs\n", q, runs);
    std::printf("ratio %.2f (target at most 1.50)\n", b > 0 ? q / b : 0.0);
    return 0;
}
