#include "common/process_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#include "common/gbk_codec.h"

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qiv {

bool passes_output_filter(OutputFilter filter, const QString& line) {
    switch (filter) {
    case OutputFilter::ErrorsOnly: return line.contains(QStringLiteral(" error: Error:"));
    case OutputFilter::HideAdding: return !line.contains(QStringLiteral("正在添加: "));
    case OutputFilter::All: break;
    }
    return true;
}

struct OutputLineSplitter::Data {
    QByteArray pending;  // bytes of the line not yet ended by LF
    bool utf8 = false;
    bool utf8_else_gbk = false;
    QString decode(const QByteArray& bytes, bool* ok) const {
        if (utf8_else_gbk) {
            QStringDecoder utf8_decoder(QStringDecoder::Utf8);
            QString text = utf8_decoder(bytes);
            if (!utf8_decoder.hasError()) {
                if (ok) *ok = true;
                return text;
            }
        } else if (utf8) {
            if (ok) *ok = true;
            return QString::fromUtf8(bytes);  // a broken sequence becomes U+FFFD
        }
        return gbk_decode(bytes, ok);
    }
};

OutputLineSplitter::OutputLineSplitter() : d(new Data) {}
OutputLineSplitter::OutputLineSplitter(bool utf8, bool utf8_else_gbk) : d(new Data) {
    d->utf8 = utf8;
    d->utf8_else_gbk = utf8_else_gbk;
}
OutputLineSplitter::~OutputLineSplitter() { delete d; }

QStringList OutputLineSplitter::feed(const QByteArray& bytes) {
    // Lines are cut on the bytes and decoded whole: in GBK a 0x0A byte is never part of a
    // two-byte character, so a character split between two reads waits here for its trail byte.
    QStringList lines;
    d->pending += bytes;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = d->pending.indexOf('\n', start);
        if (lf < 0) break;
        lines << d->decode(d->pending.mid(start, lf - start), nullptr) + QStringLiteral("\r\n");
        start = lf + 1;
    }
    d->pending.remove(0, start);
    return lines;
}

QString OutputLineSplitter::finish() {
    bool ok = true;
    QString rest = d->decode(d->pending, &ok);
    // A lone lead byte at the very end is shown as a replacement character, not dropped.
    if (!ok && !d->pending.isEmpty() && (rest.isEmpty() || rest.back() != QChar::ReplacementCharacter))
        rest += QChar::ReplacementCharacter;
    d->pending.clear();
    return rest;
}

void ToolRunEnd::end() {
    m_requested = true;
    if (m_end_now) m_end_now();
}

namespace {

// The runs under way on this thread, innermost last (a command run nested in a run's wait may
// start a run of its own): each with its wait's loop and its reader, so that a run which holds
// its output while an inner run is under way reads it as soon as that inner run is over.
struct RunOnStack {
    QObject* loop;
    std::function<void()>* read;
};
thread_local QList<RunOnStack> t_runs;

class RunStackEntry {
public:
    RunStackEntry(QObject* loop, std::function<void()>* read) { t_runs.append({loop, read}); }
    ~RunStackEntry() {
        t_runs.removeLast();
        if (t_runs.isEmpty()) return;
        // Queued to the outer run's loop: dropped when that run is over before it comes.
        std::function<void()>* read = t_runs.last().read;
        QMetaObject::invokeMethod(t_runs.last().loop, [read] { (*read)(); }, Qt::QueuedConnection);
    }
    RunStackEntry(const RunStackEntry&) = delete;
    RunStackEntry& operator=(const RunStackEntry&) = delete;
};
bool innermost_run(const QObject* loop) { return !t_runs.isEmpty() && t_runs.last().loop == loop; }

// What every child gets: the program, its arguments, its folder and its environment.
void set_up(QProcess& process, const ToolRun& run) {
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    if (!run.working_folder.isEmpty()) process.setWorkingDirectory(run.working_folder);
    if (run.environment) process.setProcessEnvironment(*run.environment);
}

// Kills the child, or its whole process group, and waits for the child itself.
void end_child(QProcess& process, bool whole_group) {
    if (process.state() == QProcess::NotRunning) return;
#ifdef Q_OS_UNIX
    if (whole_group && process.processId() > 0) ::kill(-pid_t(process.processId()), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(10000);
}

}  // namespace

ToolRunResult run_tool(const ToolRun& run, const OutputLineHandler& on_line) {
    ToolRunResult result;
    if (run.end && run.end->requested()) {
        result.ended_early = true;
        return result;
    }
    QProcess process;
    set_up(process, run);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (run.no_input) process.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    const bool group_of_its_own = run.own_process_group, owner_only = run.private_files;
    if (group_of_its_own || owner_only)
        process.setChildProcessModifier([group_of_its_own, owner_only] {
            if (group_of_its_own) ::setpgid(0, 0);
            if (owner_only) ::umask(077);
        });
#endif

    OutputLineSplitter splitter(run.utf8_output, run.utf8_else_gbk_output);
    const auto ended = [&] { return run.end && run.end->requested(); };
    auto deliver = [&](const QStringList& lines) {
        if (!on_line) return;
        for (const QString& line : lines) {
            if (ended()) return;  // nothing after an end, even of the same read
            on_line(line);
        }
    };
    QEventLoop loop;
    std::function<void()> read_all = [&] {
        // Held while an inner run is under way; the bytes wait in the process's buffer.
        if (run.hold_output_during_inner_runs && !innermost_run(&loop)) return;
        deliver(splitter.feed(process.readAll()));
    };
    const RunStackEntry on_stack(&loop, &read_all);
    bool done = false;
    const QMetaObject::Connection reading = QObject::connect(&process, &QProcess::readyRead, &loop, read_all);
    QObject::connect(&process, &QProcess::finished, &loop, [&] { done = true; loop.quit(); });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            done = true;
            loop.quit();
        }
    });
    process.start();
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
        result.error_text = process.errorString();
        return result;
    }
    const qint64 group = run.own_process_group ? process.processId() : 0;
#ifdef Q_OS_UNIX
    // Also from this side, so the group exists even before the child has run its modifier.
    if (group > 0) ::setpgid(pid_t(group), pid_t(group));
#endif
    const auto end_now = [&] {
        QObject::disconnect(reading);
        end_child(process, run.own_process_group);
        done = true;
        loop.quit();
    };
    if (run.end) run.end->m_end_now = end_now;
    bool timed_out = false;
    if (run.timeout_ms > 0 && !done) {
        QTimer::singleShot(run.timeout_ms, &loop, [&] {
            if (done) return;
            timed_out = true;
            end_now();
        });
    }
    if (!done) loop.exec();
    // Left without the child's end (the application quits): the child does not outlive the wait.
    if (!done) end_child(process, run.own_process_group);
    if (run.end) run.end->m_end_now = nullptr;
#ifdef Q_OS_UNIX
    // What the child started and left behind goes with it. The group's number cannot have been
    // given to another process while members of the group remain.
    if (group > 0) ::kill(-pid_t(group), SIGKILL);
#endif
    if (process.error() == QProcess::FailedToStart) {
        result.error_text = process.errorString();
        return result;
    }
    result.started = true;
    if (timed_out) {
        result.timed_out = true;
    } else if (ended()) {
        result.ended_early = true;
    } else {
        read_all();  // what the child wrote just before it ended
        const QString rest = splitter.finish();
        if (!rest.isEmpty() && on_line) on_line(rest);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exit_code = result.crashed ? -1 : process.exitCode();
    return result;
}

bool start_detached(const ToolRun& run, qint64* pid, QString* error) {
    QProcess process;
    set_up(process, run);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 started = 0;
    const bool ok = !run.program.isEmpty() && process.startDetached(&started);
    if (ok && pid) *pid = started;
    if (!ok && error) *error = run.program.isEmpty() ? QStringLiteral("No program") : process.errorString();
    return ok;
}

ToolRunResult run_tool_to_output(const ToolRun& run, const std::function<void(const QString&)>& append,
                                 OutputFilter filter) {
    return run_tool(run, [&](const QString& line) {
        if (append && passes_output_filter(filter, line)) append(line);
    });
}

}  // namespace qiv
