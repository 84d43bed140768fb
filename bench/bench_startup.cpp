// Start-up of Qiv to its first painted main window, beside a plain Qt program that shows the
// same first window (menu bar, toolbar with its 19 buttons, pane captions and tabs, project
// tree, welcome page, output tabs, status bar) with the same font set-up, stopped at its first
// paint too. The two sides are programs of their own, each linked as its program is:
//   startup_qiv     Qiv's main() (the program's libraries, its program folder a copy of the
//                   built one, its file-association check against a data folder of the
//                   benchmark's own, registered by the warm-up run)
//   startup_floor   Qt Widgets alone
// Each run is timed from the process start to the first paint; the pairs take turns at going
// first. Prints both sides' medians, the ratio of the medians and the median of each pair's
// ratio (the machine's speed drifts less within a pair than across the series), and the shared
// objects each side has loaded by its paint. CALLGRIND=1 also counts each side's instructions
// to the paint under valgrind (one run each). RUNS=n sets the pairs (15).
//
// Run it on an X display (xvfb-run -a -s "-screen 0 1600x1000x24" bench_startup): fonts and
// the X connection are part of start-up, which the offscreen platform skips.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench_fixtures.h"

namespace {

struct Run {
    double ms = -1;
    int objects = 0;
};

QProcessEnvironment environment(const QString& data_home, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
    env.insert(QStringLiteral("QIV_BENCH_PROGRAM"), program);
    return env;
}

Run one_run(const QString& side, const QProcessEnvironment& env, const QString& program) {
    // Each run starts as the first instance would: no lock file of an earlier run is left.
    QDir(program + QStringLiteral("/workspace/.instances")).removeRecursively();
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(side, {});
    if (!p.waitForStarted()) return {};
    QByteArray out;
    while (!out.contains("shown") && p.waitForReadyRead(60000)) out += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(60000);
    out += p.readAllStandardOutput();
    Run run;
    if (out.contains("shown")) run.ms = ms;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("objects (\\d+)")).match(QString::fromLatin1(out));
    if (m.hasMatch()) run.objects = m.captured(1).toInt();
    return run;
}

// Instructions from the process start to the paint, as callgrind counts them.
qlonglong instructions(const QString& side, const QProcessEnvironment& env, const QString& program) {
    QDir(program + QStringLiteral("/workspace/.instances")).removeRecursively();
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("valgrind"), {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"), side});
    if (!p.waitForStarted() || !p.waitForFinished(600000)) return -1;
    // A child the process forks (the session bus's launcher) reports too, before it: the last
    // report is the process's own.
    qlonglong count = -1;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("Collected : (\\d+)")).globalMatch(QString::fromLocal8Bit(p.readAllStandardError()));
    while (it.hasNext()) count = it.next().captured(1).toLongLong();
    return count;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" || qEnvironmentVariableIsEmpty("DISPLAY"))
        std::printf("warning: no X display; start-up on X is what this benchmark is for\n");
    const QString bench = QCoreApplication::applicationDirPath();
    const QString qiv = bench + QStringLiteral("/startup_qiv"), floor = bench + QStringLiteral("/startup_floor");
    const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 15;
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    qiv::bench::RealIde::copy_folder(bench + QStringLiteral("/../Qiv"), program);
    const QProcessEnvironment env = environment(dir.path() + QStringLiteral("/data"), program);
    // Warm-up: the file cache for both, the file association registered.
    one_run(floor, env, program);
    one_run(qiv, env, program);
    QList<double> floors, qivs, paired;
    int floor_objects = 0, qiv_objects = 0;
    for (int i = 0; i < runs; ++i) {
        Run f, q;
        if (i % 2) {
            q = one_run(qiv, env, program);
            f = one_run(floor, env, program);
        } else {
            f = one_run(floor, env, program);
            q = one_run(qiv, env, program);
        }
        if (f.ms <= 0 || q.ms <= 0) {
            std::printf("a run did not reach its first paint\n");
            return 1;
        }
        floors << f.ms;
        qivs << q.ms;
        paired << q.ms / f.ms;
        floor_objects = f.objects;
        qiv_objects = q.objects;
    }
    const double f = median(floors), q = median(qivs);
    const auto [f_min, f_max] = std::minmax_element(floors.cbegin(), floors.cend());
    const auto [q_min, q_max] = std::minmax_element(qivs.cbegin(), qivs.cend());
    std::printf("floor (plain Qt, the same first window): median %.1f ms over %d runs (%.1f-%.1f), %d shared objects\n", f, runs,
                *f_min, *f_max, floor_objects);
    std::printf("Qiv to its painted main window:          median %.1f ms over %d runs (%.1f-%.1f), %d shared objects\n", q, runs,
                *q_min, *q_max, qiv_objects);
    std::printf("wall time: ratio of the medians %.2f, median of the paired ratios %.2f (target at most 1.2)\n", q / f,
                median(paired));
    if (qEnvironmentVariableIntValue("CALLGRIND")) {
        const qlonglong fi = instructions(floor, env, program), qi = instructions(qiv, env, program);
        std::printf("instructions to the paint: floor %.1fM, Qiv %.1fM, ratio %.2f (target at most 1.3)\n", fi / 1e6, qi / 1e6,
                    fi > 0 ? double(qi) / double(fi) : 0.0);
    }
    return 0;
}
