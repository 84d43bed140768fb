// The language services' work per keystroke in a 20,000-line module (the completion list built
// from a 5,000-entry catalogue, the fold update, the command tip), the fold pass against a plain
// scan of the same lines, and global search over 50 modules of 2,000 lines.
// Usage: bench_language [program folder] (default: the built one beside build/bench).
#include "common/gbk_codec.h"
#include "common/xml_tree.h"
#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/command_tips.h"
#include "editor/completion.h"
#include "editor/completion_list.h"
#include "editor/editor_component.h"
#include "editor/find_replace.h"
#include "bench_module_text.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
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
    return text.toUtf8();
}

// 5,000 catalogue lines of two- to four-character names drawn from common characters.
QString catalogue_text(int entries)
{
    const QString chars = QStringLiteral("按钮编辑框标签图片时钟列表选择文本数据网络读取写入打开关闭显示隐藏设置获取长度位置颜色字体大小");
    QString text;
    for (int i = 0; i < entries; ++i) {
        QString name;
        const int n = 2 + i % 3;
        for (int k = 0; k < n; ++k) name += chars.at((i * 7 + k * 13 + k * i) % chars.size());
        text += completion_catalogue_line(name + QString::number(i % 10), 1 + i % 9);
    }
    return text;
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
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 700);
    EditorComponent editor;
    CodeEditorSetup setup;
    setup.style_path = "/nonexistent/style.dat";
    set_up_code_editor(editor, &window, setup);
    editor.set_text_bytes(module_text(20000));
    window.show();

    // Keystroke: a letter after a blank in the middle of the module.
    auto* list = new QListWidget(&window);
    list->hide();
    // The core library's tree of the built program folder, for the tips' lookups.
    ClassLibraryCatalogue library;
    library.load(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv"));
    const XmlTree& tree = library.library_tree();
    const QString catalogue = catalogue_text(5000);
    CompletionSources sources;
    sources.component_catalogue = [] { return QString(); };
    sources.library_catalogue = [&catalogue] { return catalogue; };
    sources.current_window_name = [] { return QStringLiteral("窗口1"); };
    sources.component_type = [](const QString&) { return QString(); };
    sources.library_tree = [&tree]() -> const XmlTree& { return tree; };
    CompletionList completion(editor, *list, sources);
    CommandTipHooks hooks;
    hooks.library_tree = [&tree]() -> const XmlTree& { return tree; };
    hooks.current_window_name = [] { return QStringLiteral("窗口1"); };
    hooks.component_type = [](const QString&) { return QString(); };
    CommandTips tips(editor, hooks);
    const int middle = editor.position_from_line(10002) + 5;  // after "\t甲 = "
    const double filter = median_of(51, [&] {
        editor.set_sel(middle, middle);
        completion.handle_editor_char('a');
        completion.hide();
    });
    const double fold = median_of(21, [&] { update_code_fold_levels(editor); });
    // The caret in a call of a global command, which the tip finds after walking the library.
    const int call = editor.position_from_line(10003) + 3;
    const double tip = median_of(51, [&] {
        editor.set_sel(call, call);
        tips.show_command_tip(1);
    });
    editor.set_sel(middle, middle);
    completion.handle_editor_char('a');
    const int listed = list->count();
    completion.hide();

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

    std::printf("completion list for \"a\": %d entries\n", listed);
    std::printf("keystroke in a 20,000-line module, median ms: completion over 5,000 entries %.2f, fold update %.2f, "
                "tip %.3f, together %.2f (target < 5)\n", filter, fold, tip, filter + fold + tip);
    std::printf("fold pass over 20,000 lines: %.2f ms vs plain scan %.2f ms (%.2fx, target <= 3x)\n", fold, plain_scan,
                fold / plain_scan);
    std::printf("global search over 50 modules x 2,000 lines: %.1f ms, %zu matches (target < 100 ms)\n", search, found);
    return 0;
}
