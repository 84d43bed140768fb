// Setting and styling a 20,000-line module in the code editor, against a plain
// QsciScintillaBase with the same text and Scintilla's VB lexer; the same with folding on both
// sides (the routine fold levels against the VB lexer's folding), each in a new document as a
// module loaded at an open; and the keyword colouring alone, with the core library's keyword
// sets, against the VB lexer it replaces.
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
#include <cstdio>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
QByteArray module_text(int lines)
{
    const QString text = bench_module_text(lines);
    return gbk_encode(text);
}

double best_of(int runs, const std::function<void()>& work)
{
    double best = 1e18;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The time of colourising the whole text alone, the text set anew (untimed) before each run.
double best_colourise(int runs, const std::function<void()>& set, const std::function<void()>& colourise)
{
    double best = 1e18;
    for (int r = 0; r < runs; ++r) {
        set();
        QElapsedTimer t;
        t.start();
        colourise();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QByteArray gbk = module_text(20000);
    const QByteArray utf8 = gbk_decode(gbk).toUtf8();

    QWidget window;
    EditorComponent editor;
    CodeEditorSetup setup;
    setup.style_path = "/nonexistent/style.dat";
    set_up_code_editor(editor, &window, setup);
    const double ours = best_of(5, [&] {
        editor.set_text(gbk);
        editor.send_message(B::SCI_COLOURISE, 0, -1);
    });
    // What a module loaded at an open costs: its text set and coloured, then its fold levels
    // computed (each new document starts with every line at the base level).
    const double ours_folding = best_of(5, [&] {
        const EditorDocument document = editor.create_document();
        editor.set_doc_pointer(document);
        editor.set_text(gbk);
        editor.send_message(B::SCI_COLOURISE, 0, -1);
        update_code_fold_levels(editor);
        editor.set_doc_pointer(0);
        editor.release_document(document);
    });

    QsciScintillaBase plain;
    plain.SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);
    plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_VB);
    plain.SendScintilla(B::SCI_SETMODEVENTMASK, 0x7FFFF);
    const double base = best_of(5, [&] {
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    });
    // The same lexer with the folding property the code editor sets.
    plain.SendScintilla(B::SCI_SETPROPERTY, "fold", "1");
    const double folding = best_of(5, [&] {
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    });
    // The same in a new document each time, as a module made at an open: the lexer and its
    // folding property belong to the document, and the lexer folds as it colours.
    const double folding_fresh = best_of(5, [&] {
        const long document = long(plain.SendScintilla(B::SCI_CREATEDOCUMENT));
        plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, document);
        plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_VB);
        plain.SendScintilla(B::SCI_SETPROPERTY, "fold", "1");
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, 0L);
        plain.SendScintilla(B::SCI_RELEASEDOCUMENT, 0UL, document);
    });
    plain.SendScintilla(B::SCI_SETLEXER, B::SCLEX_VB);
    plain.SendScintilla(B::SCI_SETPROPERTY, "fold", "1");

    // Keyword colouring with the keyword sets of the core library.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
    ClassLibraryCatalogue catalogue;
    catalogue.load(folder);
    const EditorKeywordLists lists{catalogue.system_keyword_list(), catalogue.command_keyword_list(),
                                   catalogue.constant_keyword_list()};
    set_keyword_lists(editor, lists);
    const double ours_keywords = best_colourise(
        7, [&] { editor.set_text(gbk); }, [&] { editor.send_message(B::SCI_COLOURISE, 0, -1); });
    // The measure counts only if the last line was coloured: 结束 is keyword style 3.
    const long last_line_start = editor.position_from_line(editor.get_line_count() - 2);
    if (editor.send_message(B::SCI_GETSTYLEAT, last_line_start) != 3) {
        std::fprintf(stderr, "the last line is not coloured (no keyword sets in %s?)\n", qPrintable(folder));
        return 1;
    }
    const QString list_texts[] = {lists.system, lists.command, lists.constant};
    for (int set = 0; set < 3; ++set)
        plain.SendScintilla(B::SCI_SETKEYWORDS, uintptr_t(set), list_texts[set].toUtf8().constData());
    const auto plain_set = [&] { plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData()); };
    const auto plain_colourise = [&] { plain.SendScintilla(B::SCI_COLOURISE, 0UL, -1L); };
    const double plain_keywords_fold = best_colourise(7, plain_set, plain_colourise);
    plain.SendScintilla(B::SCI_SETPROPERTY, "fold", "0");
    const double plain_keywords = best_colourise(7, plain_set, plain_colourise);

    std::printf("lines %d, bytes %lld\n", editor.get_line_count(), (long long)utf8.size());
    std::printf("EditorComponent set_text + colourise: %.1f ms\n", ours);
    std::printf("plain QsciScintillaBase:              %.1f ms\n", base);
    std::printf("plain QsciScintillaBase, fold on:     %.1f ms\n", folding);
    std::printf("ratio %.2f against plain, %.2f against plain with folding (target <= 2)\n",
                ours / base, ours / folding);
    std::printf("with folding on both sides, each in a new document (a module made at an open):\n");
    std::printf("  EditorComponent + update_code_fold_levels: %.1f ms\n", ours_folding);
    std::printf("  plain QsciScintillaBase, VB lexer folding: %.1f ms\n", folding_fresh);
    std::printf("  ratio %.2f (target <= 2)\n", ours_folding / folding_fresh);
    std::printf("keyword colouring alone (%lld keywords, %lld commands, %lld constants):\n",
                (long long)lists.system.count(' '), (long long)lists.command.count(' '),
                (long long)lists.constant.count(' '));
    std::printf("  Qiv lexer in the code editor:        %.1f ms\n", ours_keywords);
    std::printf("  plain VB lexer, same keyword sets:   %.1f ms (fold on: %.1f ms)\n", plain_keywords,
                plain_keywords_fold);
    std::printf("  ratio %.2f against the VB lexer, %.2f against it with folding (target <= 1.5)\n",
                ours_keywords / plain_keywords, ours_keywords / plain_keywords_fold);
    return 0;
}
