#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qiv {

// The one runner for every child process of the IDE (the build's javac, jar and aapt, the
// packaging program, adb, logcat, keytool, the signers, libsmith's javac and jar).
//
// A child is started with QProcess from a program path and an argument list (never a shell or
// a command string), in a working folder, with its own environment when one is given (the
// IDE's own environment is never changed for a child). Standard output and standard error are
// merged. The output is decoded as GBK statefully, so a character split between two reads
// comes out whole, and it is handed on in whole lines: each line ends in CR LF (every LF of the
// child becomes CR LF, so a child's CR LF arrives as CR CR LF); a last line without LF is handed
// on as it is when the child ends. While the child runs, pending window events are processed,
// so the GUI stays live and commands can run nested in the wait.
//
// A program that cannot start, that crashes or that exits with a code other than 0 is a failed
// run (ToolRunResult::ok() false). Callers may additionally look at the text the tool printed.
// It lives in common so that every library (the build, the dialogs' keytool, libsmith) uses it.

class ToolRunEnd;

struct ToolRun {
    QString program{};           // full path; never searched on PATH
    QStringList arguments{};     // handed to the program unchanged
    QString working_folder{};    // empty: the IDE's current folder
    std::optional<QProcessEnvironment> environment{};  // none: the IDE's own
    // The child prints UTF-8 rather than GBK (the device log).
    bool utf8_output = false;
    // Each line is UTF-8 unless it is not valid UTF-8, then GBK (a tool that prints in the
    // locale's encoding, as keytool does).
    bool utf8_else_gbk_output = false;
    // The child's standard input is the null device: it never waits for a typed answer.
    bool no_input = false;
    // Everything the child creates is for its owner only (files 0600, folders 0700): the
    // child starts with the file-creation mask 077.
    bool private_files = false;
    // When above 0, a child still running after this many milliseconds is ended as by its
    // ToolRunEnd, and the run is a failed one (ToolRunResult::timed_out).
    int timeout_ms = 0;
    // The child and everything it starts run in a process group of their own, which is ended
    // as a whole when the run is ended early or the wait is left (a log reader's helpers never
    // outlive it).
    bool own_process_group = false;
    // While a run started later (by a command run nested in this run's wait) is under way, this
    // run's lines wait and follow once it is over, so the two outputs never interleave.
    bool hold_output_during_inner_runs = false;
    // When given, lets the caller end the run before the child ends by itself.
    ToolRunEnd* end = nullptr;
};

struct ToolRunResult {
    bool started = false;
    bool crashed = false;
    int exit_code = -1;
    QString error_text;  // why it did not start, empty otherwise
    bool ended_early = false;  // ended through its ToolRunEnd
    bool timed_out = false;    // ended because it outlasted timeout_ms
    bool ok() const { return started && !crashed && exit_code == 0 && !ended_early && !timed_out; }
};

// Ends a running child early, from its line handler or from a command that runs nested in the
// runner's wait. end() kills the child (its whole group when it has one of its own) and returns
// once the child has ended; no line is handed on after it. Calling it before the run starts or
// after it has ended only marks it requested (a run started with a requested end does not start).
class ToolRunEnd {
public:
    void end();
    bool requested() const { return m_requested; }
    bool running() const { return bool(m_end_now); }

private:
    friend ToolRunResult run_tool(const ToolRun& run, const std::function<void(const QString&)>& on_line);
    bool m_requested = false;
    std::function<void()> m_end_now;  // set by the runner while the child runs
};

// The per-caller filter of the output, applied to whole lines.
enum class OutputFilter {
    All,         // every line
    ErrorsOnly,  // only the resource compiler's error lines (" error: Error:")
    HideAdding,  // every line but the jar tool's per-file lines ("正在添加: ")
};
bool passes_output_filter(OutputFilter filter, const QString& line);

// Turns the child's bytes into whole lines; keeps a partial character and a partial line
// between calls. The same rules as the runner, usable without a process.
class OutputLineSplitter {
public:
    OutputLineSplitter();
    // utf8: the bytes are UTF-8 (a 0x0A byte is never inside a UTF-8 character either);
    // utf8_else_gbk: each line is UTF-8 unless it is not valid UTF-8, then GBK.
    explicit OutputLineSplitter(bool utf8, bool utf8_else_gbk = false);
    ~OutputLineSplitter();
    OutputLineSplitter(const OutputLineSplitter&) = delete;
    OutputLineSplitter& operator=(const OutputLineSplitter&) = delete;
    // The lines completed by these bytes (each ending in CR LF).
    QStringList feed(const QByteArray& bytes);
    // What is left at the end (a last line without LF, a lone lead byte as U+FFFD); may be empty.
    QString finish();

private:
    struct Data;
    Data* d;
};

using OutputLineHandler = std::function<void(const QString& line)>;

// Runs the child to its end; every line of its output is passed to on_line (may be empty).
ToolRunResult run_tool(const ToolRun& run, const OutputLineHandler& on_line);

// Starts the child and does not wait for it: it is not ended with the IDE (an emulator, a
// plugin, the file manager's helpers). Its output goes to the null device; the end, the
// timeout and the output options of the run do not apply. False when it cannot start (error
// says why when given); pid receives the child's process number when given.
bool start_detached(const ToolRun& run, qint64* pid = nullptr, QString* error = nullptr);

// Runs the child and appends each line that passes the filter to the output sink.
ToolRunResult run_tool_to_output(const ToolRun& run, const std::function<void(const QString&)>& append,
                                 OutputFilter filter = OutputFilter::All);

}  // namespace qiv
