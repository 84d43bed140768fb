// Setting and styling a 20,000-line module in the code editor, against a plain
// QsciScintillaBase with the same text and Scintilla's VB lexer: first (the headline) with
// folding on both sides, each in a new document as a module loaded at an open (the routine fold
// levels against the VB lexer's folding); then with folding off on both sides; then the keyword
// colouring alone, with the core library's keyword sets, against the VB lexer it replaces.
// The sides take turns within each round; RUNS=n sets the rounds (9).
// Usage: bench_editor [program folder] (default: the built one beside build/bench).
#include "common/gbk_codec.h"
#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "bench_module_text.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
QByteArray module_text(int lines)
{
    const QString text = bench_module_text(lines);
    return gbk_encode(text);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both sides timed in each round, taking turns at going first; prepare (untimed) runs before
// each timed run.
struct Paired {
    double ours = 0, floor = 0, ratio = 0;
    void print(const char* our_name, const char* floor_name, const char* target) const
    {
        std::printf("  %-42s %7.1f ms\n  %-42s %7.1f ms\n  ratio of the medians %.2f, median of the rounds' ratios %.2f (target <= %s)\n",
                    our_name, ours, floor_name, floor, ours / floor, ratio, target);
    }
};

Paired paired(int rounds, const std::function<void()>& ours, const std::function<void()>& floor,
              const std::function<void()>& prepare = {})
{
    std::vector<double> a, b, r;
    const auto time = [&](const std::function<void()>& work) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        return t.nsecsElapsed() / 1e6;
    };
    time(ours);  // warm-up
    time(floor);
    for (int i = 0; i < rounds; ++i) {
        double x, y;
        if (i % 2) {
            y = time(floor);
            x = time(ours);
        } else {
            x = time(ours);
            y = time(floor);
        }
        a.push_back(x);
        b.push_back(y);
        r.push_back(x / y);
    }
    return {median(a), median(b), median(r)};
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QByteArray gbk = module_text(20000);
    const QByteArray utf8 = gbk_decode(gbk).toUtf8();
    const int rounds = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 9;

    QWidget window;
    EditorComponent editor;
    CodeEditorSetup setup;
    setup.style_path = "/nonexistent/style.dat";
    set_up_code_editor(editor, &window, setup);
    QsciScintillaBase plain;
    plain.SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);

    // What a module loaded at an open costs: a new document, its text set and coloured, then its
    // fold levels computed (each new document starts with every line at the base level); the
    // floor makes a new document with the VB lexer folding as it colours.
    const auto ours_folding = [&] {
        const EditorDocument document = editor.create_document();
        editor.set_doc_pointer(document);
        editor.set_text(gbk);
        editor.send_message(B::SCI_COLOURISE, 0, -1);
        update_code_fold_levels(editor);
        editor.set_doc_pointer(0);
        editor.release_document(document);
    };
    const auto plain_document = [&](bool fold) {
        const long document = long(plain.SendScintilla(B::SCI_CREATEDOCUMENT));
        plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, document);
        plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_VB);
        plain.SendScintilla(B::SCI_SETPROPERTY, "fold", fold ? "1" : "0");
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, 0L);
        plain.SendScintilla(B::SCI_RELEASEDOCUMENT, 0UL, document);
    };
    const Paired folded = paired(rounds, ours_folding, [&] { plain_document(true); });
    // Without folding on either side: the text set and coloured in the editor's own document.
    plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_VB);
    plain.SendScintilla(B::SCI_SETPROPERTY, "fold", "0");
    const Paired unfolded = paired(
        rounds,
        [&] {
            editor.set_text(gbk);
            editor.send_message(B::SCI_COLOURISE, 0, -1);
        },
        [&] {
            plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
            plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        });

    // Keyword colouring with the keyword sets of the core library, folding off on both sides.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
    ClassLibraryCatalogue catalogue;
    catalogue.load(folder);
    const EditorKeywordLists lists{catalogue.system_keyword_list(), catalogue.command_keyword_list(),
                                   catalogue.constant_keyword_list()};
    set_keyword_lists(editor, lists);
    const QString list_texts[] = {lists.system, lists.command, lists.constant};
    for (int set = 0; set < 3; ++set)
        plain.SendScintilla(B::SCI_SETKEYWORDS, uintptr_t(set), list_texts[set].toUtf8().constData());
    const Paired keywords = paired(
        rounds, [&] { editor.send_message(B::SCI_COLOURISE, 0, -1); },
        [&] { plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L); },
        [&] {
            editor.set_text(gbk);
            plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        });
    // The measure counts only if the last line was coloured: 结束 is keyword style 3.
    editor.set_text(gbk);
    editor.send_message(B::SCI_COLOURISE, 0, -1);
    const long last_line_start = editor.position_from_line(editor.get_line_count() - 2);
    if (editor.send_message(B::SCI_GETSTYLEAT, last_line_start) != 3) {
        std::fprintf(stderr, "the last line is not coloured (no keyword sets in %s?)\n", qPrintable(folder));
        return 1;
    }

    std::printf("lines %d, bytes %lld; medians of %d rounds, the sides taking turns\n", editor.get_line_count(),
                (long long)utf8.size(), rounds);
    std::printf("with folding on both sides, each in a new document (a module made at an open):\n");
    folded.print("EditorComponent + update_code_fold_levels", "plain QsciScintillaBase, VB lexer folding", "2");
    std::printf("folding off on both sides:\n");
    unfolded.print("EditorComponent set_text + colourise", "plain QsciScintillaBase, VB lexer", "2");
    std::printf("keyword colouring alone (%lld keywords, %lld commands, %lld constants), folding off on both sides:\n",
                (long long)lists.system.count(' '), (long long)lists.command.count(' '),
                (long long)lists.constant.count(' '));
    keywords.print("Qiv lexer in the code editor", "plain VB lexer, same keyword sets", "1.5");
    return 0;
}
