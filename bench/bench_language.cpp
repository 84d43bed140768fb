// The language services per keystroke. Completion on the real path: a letter typed into the
// main window's code editor (a 20,000-line module) until the editor and the completion list,
// with its icons, have painted and the display server has drawn them, in wall time, against a
// plain keystroke painted in a bare Scintilla window of the editor's size, text font, margin
// width and layout cache; with the shipped class library, with a catalogue of 5,000 lines more
// and with one of 20,000 lines; the caret in the middle of the module and near its top. Then
// the fold update and the command tip of a keystroke, the fold pass against a plain scan of the
// same lines, and global search over 50 modules of 2,000 lines.
// Run it on an X display with a window manager (xvfb-run -a -s "-screen 0 1600x1000x24", openbox
// running, QT_QPA_PLATFORM=xcb); without a display it paints offscreen. Usage: bench_language
// [program folder] (default: the built one beside build/bench); ROUNDS=n sets the keys timed in
// each place (60).
#include "common/gbk_codec.h"
#include "common/xml_tree.h"
#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/command_tips.h"
#include "editor/completion.h"
#include "editor/editor_component.h"
#include "editor/find_replace.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/project_model.h"
#include "shell/startup.h"
#include "bench_code_editor.h"
#include "bench_module_text.h"
#include "../tests/support/copy_folder.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "editor/completion_list_view.h"
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
QByteArray module_text(int lines)
{
    const QString text = bench_module_text(lines);
    return text.toUtf8();
}

double median_of(int runs, const std::function<void()>& work)
{
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

struct Figures {
    double median = 0, p99 = 0;
};
Figures figures_of(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return {t[t.size() / 2], t[std::min(t.size() - 1, size_t(double(t.size()) * 0.99))]};
}

// Tells when each of the watched widgets has painted, and whether anything painted (or asked
// to be painted or laid out) during a pass of the event loop.
struct PaintWatch : QObject {
    std::vector<QObject*> waiting;
    int seen = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::Paint) std::erase(waiting, watched);
        if (t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::UpdateLater || t == QEvent::LayoutRequest)
            ++seen;
        return false;
    }
};

// Lets the event loop run until every watched widget has painted and a pass paints nothing more
// (or a second has gone by); then one round trip to the display server, which answers a query
// of the pointer after it has done all that was sent before.
void until_painted(PaintWatch& watch)
{
    QElapsedTimer limit;
    limit.start();
    do {
        watch.seen = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while ((!watch.waiting.empty() || watch.seen > 0) && limit.elapsed() < 1000);
    (void)QCursor::pos();
}

// A key typed into a widget until each of `painted` has painted and the display server has
// drawn it: the wall time the user waits, in milliseconds.
double key_until_painted(QWidget* target, Qt::Key key, std::initializer_list<QWidget*> painted)
{
    PaintWatch watch;
    watch.waiting.assign(painted.begin(), painted.end());
    qApp->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(target, key);
    until_painted(watch);
    const double ms = timer.nsecsElapsed() / 1e6;
    qApp->removeEventFilter(&watch);
    return ms;
}

void settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// About `entries` more catalogue lines: a node of the core library whose members are two- to
// four-character names drawn from common characters, of kinds 1 to 9.
void add_catalogue_entries(const QString& core_library, int entries)
{
    QFile file(core_library);
    if (!file.open(QIODevice::ReadOnly)) return;
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    const QString chars = QStringLiteral("按钮编辑框标签图片时钟列表选择文本数据网络读取写入打开关闭显示隐藏设置获取长度位置颜色字体大小");
    QString node = QStringLiteral("<基准命令 说明=\"基准命令★\">1");
    for (int i = 0; i < entries; ++i) {
        QString name;
        const int n = 2 + i % 3;
        for (int k = 0; k < n; ++k) name += chars.at((i * 7 + k * 13 + k * i) % chars.size());
        name += QString::number(i);  // names stay distinct, as element names must
        const int kind = 1 + i % 9 == 4 ? 5 : 1 + i % 9;
        node += QStringLiteral("<%1 说明=\"%1★\">%2</%1>").arg(name).arg(kind);
    }
    node += QStringLiteral("</基准命令>");
    const qsizetype end = xml.lastIndexOf(QStringLiteral("</青柚核心类库"));
    if (end < 0) return;
    xml.insert(end, node);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(xml.toUtf8());
}

// The IDE over a program folder of its own (the built sdk copied, the core library given
// `extra_entries` more catalogue lines), a new project open on its code page.
struct Ide {
    QTemporaryDir root;
    std::unique_ptr<IdeSession> session;
    Ide(const QString& built, int extra_entries)
    {
        const QString folder = root.path() + QStringLiteral("/Qiv");
        for (const char* sub : {"sdk", "libs", "workspace", "plugins", "examples", "icons"})
            QDir(folder).mkpath(QString::fromLatin1(sub));
        qiv::test::copy_folder(built + QStringLiteral("/sdk"), folder + QStringLiteral("/sdk"));
        if (extra_entries > 0) add_catalogue_entries(folder + QStringLiteral("/sdk/核心类库.xml"), extra_entries);
        session = std::make_unique<IdeSession>();
        session->ide.program_folder = folder;
        session->start_adb_server = [](const QString&) {};
        session->check_file_association = [] {};
        start_up_program(*session, {});
        MainWindow& w = *session->window;
        w.tell_user = [](const QString& text, const QString&) { std::printf("message: %s\n", qPrintable(text)); };
        w.resize(1024, 768);
        w.move(0, 0);
        const QString project = root.path() + QStringLiteral("/演示.qiv");
        session->ide.project.project_file_path = project;
        QFile(project).open(QIODevice::WriteOnly);
        session->commands->model().confirm_new_project(QStringLiteral("com.qiv.demo"), QStringLiteral("演示"));
        w.show();
        w.select_design_code_page(1, false);
        settle();
    }
    MainWindow& window() { return *session->window; }
};

struct CompletionFigures {
    int lines = 0, listed_first = 0, listed_next = 0;
    Figures floor;        // the plain keystroke, in the same rounds
    Figures first, next;  // the list shown by a first letter, then rebuilt by the next one
    Figures unlisted;     // a key that lists nothing
    // The medians of each round's difference from that round's plain keystroke.
    double first_more = 0, next_more = 0, unlisted_more = 0;
};

double median_more(const std::vector<double>& side, const std::vector<double>& floor)
{
    std::vector<double> d;
    for (size_t i = 0; i < side.size() && i < floor.size(); ++i) d.push_back(side[i] - floor[i]);
    std::sort(d.begin(), d.end());
    return d.empty() ? 0 : d[d.size() / 2];
}

// What the floor copies of the code editor: its size, its text font and line height, its margin
// width, its caret line and its layout cache.
struct EditorLook {
    QSize size;
    QByteArray font;
    int point_size = 10, layout_cache = 0, margins = 0, ascent = 0, descent = 0;
    bool caret_line = false;
    long caret_line_back = 0;
};

EditorLook look_of(EditorComponent& editor)
{
    EditorLook look;
    look.size = editor.editor_handle()->size();
    char font[128] = {};
    editor.send_message(B::SCI_STYLEGETFONT, B::STYLE_DEFAULT, reinterpret_cast<long>(font));
    look.font = font;
    look.point_size = int(editor.send_message(B::SCI_STYLEGETSIZE, B::STYLE_DEFAULT));
    look.layout_cache = int(editor.send_message(B::SCI_GETLAYOUTCACHE));
    for (int m = 0; m < 5; ++m) look.margins += int(editor.send_message(B::SCI_GETMARGINWIDTHN, m));
    look.ascent = int(editor.send_message(B::SCI_GETEXTRAASCENT));
    look.descent = int(editor.send_message(B::SCI_GETEXTRADESCENT));
    look.caret_line = editor.send_message(B::SCI_GETCARETLINEVISIBLE) != 0;
    look.caret_line_back = editor.send_message(B::SCI_GETCARETLINEBACK);
    return look;
}

// The floor: a bare Scintilla window of the code editor's size, text font and line height,
// margin width, caret line and layout cache (no lexer, no folding, no completion), with the same
// text. It stands beside the main window, which keeps the focus (the floor draws its caret as a
// focused editor does), so that the two sides can take turns key by key. (Its right part lies
// beyond the screen's edge: the server draws less of its line, never more.)
struct Floor {
    QsciScintillaBase plain;
    explicit Floor(const EditorLook& look, const QWidget& beside)
    {
        plain.setAttribute(Qt::WA_ShowWithoutActivating);
        plain.resize(look.size);
        plain.move(beside.frameGeometry().right() + 1, 0);
        plain.SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);
        plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_NULL);  // the text is plain: nothing is left to style
        plain.SendScintilla(B::SCI_STYLESETFONT, B::STYLE_DEFAULT, look.font.constData());
        plain.SendScintilla(B::SCI_STYLESETSIZE, B::STYLE_DEFAULT, long(look.point_size));
        plain.SendScintilla(B::SCI_STYLECLEARALL);
        plain.SendScintilla(B::SCI_SETLAYOUTCACHE, uintptr_t(look.layout_cache));
        plain.SendScintilla(B::SCI_SETEXTRAASCENT, uintptr_t(look.ascent));
        plain.SendScintilla(B::SCI_SETEXTRADESCENT, uintptr_t(look.descent));
        plain.SendScintilla(B::SCI_SETCARETLINEVISIBLE, uintptr_t(look.caret_line));
        plain.SendScintilla(B::SCI_SETCARETLINEBACK, uintptr_t(look.caret_line_back));
        for (int m = 0; m < 5; ++m) plain.SendScintilla(B::SCI_SETMARGINWIDTHN, uintptr_t(m), m == 0 ? long(look.margins) : 0L);
        const QByteArray text = module_text(20000);
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, text.constData());
        plain.show();
        (void)QTest::qWaitForWindowExposed(&plain);
        plain.SendScintilla(B::SCI_SETFOCUS, 1UL);
        settle();
    }
    // A letter typed after a blank on `line`, until it has painted; taken away again.
    double key(int line)
    {
        const long at = long(plain.SendScintilla(B::SCI_POSITIONFROMLINE, uintptr_t(line))) + 5;
        plain.SendScintilla(B::SCI_SETSEL, uintptr_t(at), at);
        plain.SendScintilla(B::SCI_SCROLLCARET);
        settle();
        const double t = key_until_painted(&plain, Qt::Key_A, {plain.viewport()});
        plain.SendScintilla(B::SCI_DELETERANGE, uintptr_t(at), 1L);
        settle();
        return t;
    }
};

// Rounds of, each timed until what it changed has painted: the plain keystroke in the floor;
// then, the caret after a blank on `line` of the module, a first letter (the list appears) and a
// second one (the list is rebuilt), then Escape and the letters taken away again; then a digit
// there, which lists nothing.
CompletionFigures completion_path(Ide& ide, Floor& floor, int line, int rounds, Qt::Key first, Qt::Key next)
{
    EditorComponent& editor = ide.window().code_editor();
    auto* list = ide.window().control<CompletionListView>(QStringLiteral("列表框_智能提示"));
    QWidget* view = editor.editor_handle();
    QWidget* text_area = editor.editor_handle()->viewport();
    const int at = editor.position_from_line(line) + 5;  // after "\t甲 = "
    editor.grab_focus();
    view->setFocus();
    CompletionFigures f;
    f.lines = int(ide.session->catalogue->library_catalogue().count(QLatin1Char('\n')));
    std::vector<double> floor_times, first_times, next_times, unlisted_times;
    for (int r = 0; r < rounds + 3; ++r) {
        const double p = floor.key(line);
        editor.set_sel(at, at);
        editor.send_message(B::SCI_SCROLLCARET);
        settle();
        const double a = key_until_painted(view, first, {text_area, list->viewport()});
        f.listed_first = list->isVisible() ? list->count() : 0;
        const double b = key_until_painted(view, next, {text_area, list->viewport()});
        f.listed_next = list->isVisible() ? list->count() : 0;
        QTest::keyClick(view, Qt::Key_Escape);
        editor.send_message(B::SCI_DELETERANGE, at, 2);
        editor.set_sel(at, at);
        settle();
        const double u = key_until_painted(view, Qt::Key_1, {text_area});
        editor.send_message(B::SCI_DELETERANGE, at, 1);
        settle();
        if (r >= 3) {  // the first rounds warm the caches
            floor_times.push_back(p);
            first_times.push_back(a);
            next_times.push_back(b);
            unlisted_times.push_back(u);
        }
    }
    f.floor = figures_of(floor_times);
    f.first = figures_of(first_times);
    f.next = figures_of(next_times);
    f.unlisted = figures_of(unlisted_times);
    f.first_more = median_more(first_times, floor_times);
    f.next_more = median_more(next_times, floor_times);
    f.unlisted_more = median_more(unlisted_times, floor_times);
    return f;
}

// The caret's two places: the middle of the 20,000-line module and near its top. Scintilla's
// accessibility support counts the characters from the start of the text to the caret on every
// insertion and every update, on both sides alike; near the top that costs next to nothing.
constexpr int kLines[2] = {10002, 12};
}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", qgetenv("DISPLAY").isEmpty() ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    const QString built = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");

    // The shipped library, 5,000 lines more, and 20,000 lines in all; the floor takes turns with
    // the code editor, round by round, so that each difference is taken at one time of the
    // machine's load.
    constexpr int kCatalogues = 3;
    const char* const catalogue_names[kCatalogues] = {"the shipped library", "5,000 lines more", "20,000 lines"};
    CompletionFigures completion[kCatalogues][2];
    int shipped_lines = 0;
    const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? std::max(1, qEnvironmentVariableIntValue("ROUNDS")) : 60;
    for (int c = 0; c < kCatalogues; ++c) {
        const int extra = c == 0 ? 0 : c == 1 ? 5000 : 20000 - shipped_lines;
        Ide ide(built, extra);
        if (c == 0) shipped_lines = int(ide.session->catalogue->library_catalogue().count(QLatin1Char('\n')));
        ide.window().code_editor().set_text_bytes(module_text(20000));
        settle();
        Floor floor(look_of(ide.window().code_editor()), ide.window());
        for (int i = 0; i < 2; ++i) completion[c][i] = completion_path(ide, floor, kLines[i], rounds, Qt::Key_X, Qt::Key_I);
    }

    BenchCodeEditor bare;
    QWidget& window = bare.window;
    EditorComponent& editor = bare.editor;
    editor.set_text_bytes(module_text(20000));
    window.show();

    // The core library's tree of the built program folder, for the tips' lookups.
    ClassLibraryCatalogue library;
    library.load(built);
    const XmlTree& tree = library.library_tree();
    CommandTipHooks hooks;
    hooks.library_tree = [&tree]() -> const XmlTree& { return tree; };
    hooks.current_window_name = [] { return QStringLiteral("窗口1"); };
    hooks.component_type = [](const QString&) { return QString(); };
    CommandTips tips(editor, hooks);
    const double fold = median_of(21, [&] { update_code_fold_levels(editor); });
    // The caret in a call of a global command, which the tip finds after walking the library.
    const int call = editor.position_from_line(10003) + 3;
    const double tip = median_of(51, [&] {
        editor.set_sel(call, call);
        tips.show_command_tip(1);
    });
    // The floor of the fold pass: reading every line's bytes once.
    const double plain_scan = median_of(21, [&] {
        const char* text = reinterpret_cast<const char*>(editor.send_message(B::SCI_GETCHARACTERPOINTER));
        const int count = editor.get_line_count();
        unsigned sum = 0;
        for (int line = 0; line < count; ++line) {
            const int start = editor.position_from_line(line);
            const int end = line + 1 < count ? editor.position_from_line(line + 1) : editor.get_length();
            for (int p = start; p < end; ++p) sum += static_cast<unsigned char>(text[p]);
            sum += unsigned(editor.get_fold_level(line));
        }
        if (sum == 1) std::puts("");
    });

    // Global search: 50 modules of 2,000 lines, a word that each routine holds once.
    QList<std::pair<QString, quintptr>> modules;
    const EditorDocument shown = editor.get_doc_pointer();
    editor.add_ref_document(shown);
    const QByteArray module = module_text(2000);
    for (int m = 0; m < 50; ++m) {
        const EditorDocument d = editor.create_document();
        editor.set_doc_pointer(d);
        editor.set_text_bytes(module);
        modules.append({QStringLiteral("模块%1").arg(m), quintptr(d)});
    }
    editor.set_doc_pointer(shown);
    size_t found = 0;
    const double search = median_of(5, [&] { found = search_module_documents(editor, modules, QByteArray("弹出提示"), 0).size(); });

    std::printf("wall time per key, median of %d rounds (p99), until the editor (and the list) have painted and the "
                "display server has drawn them; each against a plain keystroke painted in a bare Scintilla window of "
                "the editor's size and font in the same rounds: the ratio of the medians and the median of the "
                "rounds' differences:\n", rounds);
    for (int i = 0; i < 2; ++i) {
        std::printf("caret on line %d of 20,000:\n", kLines[i] + 1);
        for (int c = 0; c < kCatalogues; ++c) {
            const CompletionFigures& f = completion[c][i];
            const auto line = [&f](const char* what, const Figures& t, double more) {
                std::printf("    %s %.2f ms (p99 %.2f), %.2fx, %+.2f ms\n", what, t.median, t.p99, t.median / f.floor.median, more);
            };
            std::printf("  %s, %d catalogue lines (%d then %d rows listed); plain keystroke %.2f ms (p99 %.2f)\n",
                        catalogue_names[c], f.lines, f.listed_first, f.listed_next, f.floor.median, f.floor.p99);
            line("a key that lists nothing:", f.unlisted, f.unlisted_more);
            line("completion, first letter: ", f.first, f.first_more);
            line("completion, next letter:  ", f.next, f.next_more);
        }
    }
    std::printf("fold update over 20,000 lines (a click in the code editor), median: %.2f ms vs plain scan %.2f ms "
                "(%.2fx, target <= 3x)\n", fold, plain_scan, fold / plain_scan);
    std::printf("command tip of a keystroke in a 20,000-line module, median: %.3f ms\n", tip);
    std::printf("global search over 50 modules x 2,000 lines: %.1f ms, %zu matches (target < 100 ms)\n", search, found);
    return 0;
}
