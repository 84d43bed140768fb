// A keystroke in a module whose lines run to 100,000 characters, typed into the code editor as
// it is set up until it has painted, against a bare Scintilla window of the same size and text
// doing the same. The caret stands once on a short line below long ones that are in view, once
// inside a long line. Run it on an X display (xvfb-run -a -s "-screen 0 1600x1000x24"
// build/bench/bench_long_lines); without one it paints offscreen.
#include "bench_code_editor.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
constexpr int long_line = 100000;

// Short lines, then ten lines of 100,000 characters (a text constant of letters, blanks and
// Chinese), then short lines again.
QByteArray module_text()
{
    QByteArray text;
    for (int i = 0; i < 10; ++i) text += "\t变量 甲" + QByteArray::number(i) + " 为 整数型\r\n";
    const QByteArray piece = QStringLiteral("abc 中文 ").toUtf8();
    for (int i = 0; i < 10; ++i) {
        QByteArray line = "\t甲 = \"";
        while (line.size() < long_line) line += piece;
        text += line + "\"\r\n";
    }
    for (int i = 0; i < 10; ++i) text += "\t甲 = " + QByteArray::number(i) + " + 2\r\n";
    return text;
}

// Counts the paints of a widget and notes when the last one ended.
struct PaintWatch : QObject {
    int paints = 0;
    QElapsedTimer since_last;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            since_last.start();
        }
        return false;
    }
};

double cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs the event loop for a while, idle between events.
void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void settle() { run_for(300); }

// The median processor time of `rounds` letters typed one after another from `position` until
// the view is quiet again: painted, and no paint for 300 ms (a line that grew wider than any
// before makes the editor paint again on its own); the letters are taken away at the end.
double keystroke(QsciScintillaBase& view, long position, int rounds)
{
    std::vector<double> times;
    view.SendScintilla(B::SCI_SETSEL, uintptr_t(position), position);
    settle();
    for (int r = 0; r < rounds + 1; ++r) {
        PaintWatch watch;
        view.viewport()->installEventFilter(&watch);
        const double start = cpu_ms();
        QTest::keyClick(&view, Qt::Key_A);
        while (watch.paints == 0 || watch.since_last.elapsed() < 300) run_for(50);
        if (r > 0) times.push_back(cpu_ms() - start);
        view.viewport()->removeEventFilter(&watch);
    }
    view.SendScintilla(B::SCI_DELETERANGE, uintptr_t(position), long(rounds + 1));
    settle();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", qgetenv("DISPLAY").isEmpty() ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    const QByteArray text = module_text();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    BenchCodeEditor bare;
    QWidget& window = bare.window;
    EditorComponent& editor = bare.editor;
    editor.set_text_bytes(text);
    QsciScintillaBase& ours = *editor.editor_handle();
    ours.resize(1000, 700);
    window.show();
    settle();

    QsciScintillaBase plain;
    plain.resize(1000, 700);
    plain.SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);
    plain.SendScintilla(B::SCI_SETTEXT, 0UL, text.constData());
    plain.show();
    settle();

    const auto short_line = [](QsciScintillaBase& v) { return long(v.SendScintilla(B::SCI_GETLINEENDPOSITION, 5UL)); };
    const auto inside = [](QsciScintillaBase& v) {
        const long start = long(v.SendScintilla(B::SCI_POSITIONFROMLINE, 14UL)) + long_line / 2;
        return long(v.SendScintilla(B::SCI_POSITIONBEFORE, uintptr_t(start + 1)));  // on a character's first byte
    };
    const double ours_short = keystroke(ours, short_line(ours), rounds);
    const double plain_short = keystroke(plain, short_line(plain), rounds);
    const double ours_inside = keystroke(ours, inside(ours), rounds);
    const double plain_inside = keystroke(plain, inside(plain), rounds);
    std::printf("ten lines of %d characters in view, keystroke to paint, median of %d:\n", long_line, rounds);
    std::printf("  on a short line: code editor %.1f ms, bare Scintilla %.1f ms (%.2fx)\n", ours_short, plain_short,
                ours_short / plain_short);
    std::printf("  inside a long line: code editor %.1f ms, bare Scintilla %.1f ms (%.2fx)\n", ours_inside, plain_inside,
                ours_inside / plain_inside);
    return 0;
}
