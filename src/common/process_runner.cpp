#include "common/process_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include "common/gbk_codec.h"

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
};

OutputLineSplitter::OutputLineSplitter() : d(new Data) {}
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
        lines << gbk_decode(d->pending.mid(start, lf - start)) + QStringLiteral("\r\n");
        start = lf + 1;
    }
    d->pending.remove(0, start);
    return lines;
}

QString OutputLineSplitter::finish() {
    bool ok = true;
    QString rest = gbk_decode(d->pending, &ok);
    // A lone lead byte at the very end is shown as a replacement character, not dropped.
    if (!ok && !d->pending.isEmpty() && (rest.isEmpty() || rest.back() != QChar::ReplacementCharacter))
        rest += QChar::ReplacementCharacter;
    d->pending.clear();
    return rest;
}

ToolRunResult run_tool_while(const ToolRun& run, const OutputLineGate& on_line) {
    ToolRunResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    if (!run.working_folder.isEmpty()) process.setWorkingDirectory(run.working_folder);
    if (run.environment) process.setProcessEnvironment(*run.environment);

    OutputLineSplitter splitter;
    bool ended = false;  // the caller asked to end the child: no more lines are handed on
    auto end_child = [&] {
        ended = true;
        process.kill();
    };
    auto deliver = [&](const QStringList& lines) {
        if (!on_line) return;
        for (const QString& line : lines) {
            if (ended) return;
            if (!on_line(line)) end_child();
        }
    };
    auto read_all = [&] { deliver(splitter.feed(process.readAll())); };

    QEventLoop loop;
    bool done = false;
    QObject::connect(&process, &QProcess::readyRead, &loop, read_all);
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
    if (!done) loop.exec();
    if (process.error() == QProcess::FailedToStart) {
        result.error_text = process.errorString();
        return result;
    }
    result.started = true;
    read_all();  // what the child wrote just before it ended
    const QString rest = splitter.finish();
    if (!rest.isEmpty() && on_line && !ended && !on_line(rest)) ended = true;
    // An ended child has been waited for: finished() has come, so nothing of it runs on.
    result.ended_by_caller = ended;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exit_code = result.crashed ? -1 : process.exitCode();
    return result;
}

ToolRunResult run_tool(const ToolRun& run, const OutputLineHandler& on_line) {
    return run_tool_while(run, [&](const QString& line) {
        if (on_line) on_line(line);
        return true;
    });
}

ToolRunResult run_tool_to_output(const ToolRun& run, const std::function<void(const QString&)>& append,
                                 OutputFilter filter) {
    return run_tool(run, [&](const QString& line) {
        if (append && passes_output_filter(filter, line)) append(line);
    });
}

}  // namespace qiv
