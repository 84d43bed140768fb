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

struct ToolRun {
    QString program;             // full path; never searched on PATH
    QStringList arguments;       // handed to the program unchanged
    QString working_folder;      // empty: the IDE's current folder
    std::optional<QProcessEnvironment> environment;  // none: the IDE's own
};

struct ToolRunResult {
    bool started = false;
    bool crashed = false;
    int exit_code = -1;
    QString error_text;  // why it did not start, empty otherwise
    bool ended_by_caller = false;  // the line handler ended the child (never ok())
    bool ok() const { return started && !crashed && exit_code == 0 && !ended_by_caller; }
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

// A line handler that decides whether the child goes on: false ends the child (killed), and
// run_tool_while returns only once it has ended, so the caller may then remove what the child
// was working on. Lines after the one that ended it are not handed on.
using OutputLineGate = std::function<bool(const QString& line)>;
ToolRunResult run_tool_while(const ToolRun& run, const OutputLineGate& on_line);

// Runs the child and appends each line that passes the filter to the output sink.
ToolRunResult run_tool_to_output(const ToolRun& run, const std::function<void(const QString&)>& append,
                                 OutputFilter filter = OutputFilter::All);

}  // namespace qiv
