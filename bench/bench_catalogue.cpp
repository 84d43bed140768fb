// The class-library catalogue as the user meets it: built at start-up from the shipped core
// library plus 30 installed libraries (generated, each one class of 30 members like a visual
// library), then its completion text joined at the first ask (the first letter typed for
// completion), and that text taken apart into the entries completion filters; measured over
// repeated fresh catalogues. Usage: bench_catalogue [核心类库.xml]. Prints the minimum, median
// and maximum of each part and of the whole, in milliseconds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/class_library_catalogue.h"
#include "editor/completion.h"

using namespace qiv;

namespace {

QByteArray library_tree_text(const QString& name) {
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<类库>\n  <%1类库 说明=\"%1说明\" 版本=\"1.0\">0\n"
                                  "    <%1 说明=\"可视组件\">4\n").arg(name);
    const char* kinds[] = {"6", "7", "8"};
    for (int m = 0; m < 30; ++m) {
        const QString member = QStringLiteral("成员%1").arg(m);
        text += QStringLiteral("      <%1 说明=\"方法：%1(参数 为 整数型)★分类：%2类库---%2★注释：说明\">%3</%1>\n")
                    .arg(member, name, QLatin1String(kinds[m % 3]));
    }
    text += QStringLiteral("    </%1>\n  </%1类库>\n</类库>\n").arg(name);
    return text.toUtf8();
}

bool make_program(const QString& root, const QString& core_file, int libraries) {
    QDir().mkpath(root + QStringLiteral("/sdk"));
    if (!QFile::copy(core_file, root + QStringLiteral("/sdk/核心类库.xml")))
        return false;
    for (int i = 0; i < libraries; ++i) {
        const QString name = QStringLiteral("扩展%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString folder = root + QStringLiteral("/libs/") + name + QStringLiteral("类库");
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/类库树.xml"));
        if (!f.open(QIODevice::WriteOnly) || f.write(library_tree_text(name)) < 0) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The core file of the built program folder (build/Qiv beside build/bench), or the one named.
    const QString core_file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv/sdk/核心类库.xml");
    QTemporaryDir dir;
    if (!make_program(dir.path(), core_file, 30)) {
        std::fprintf(stderr, "cannot build the program folder\n");
        return 1;
    }
    const int runs = 30;
    std::vector<double> loads, joins, prepares, wholes;
    std::size_t items = 0, lines = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ClassLibraryCatalogue catalogue;
        catalogue.load(dir.path());
        const double loaded = double(timer.nsecsElapsed()) / 1e6;
        const QString& text = catalogue.library_catalogue();
        const double joined = double(timer.nsecsElapsed()) / 1e6;
        const PreparedCatalogue entries = prepare_completion_catalogue(text);
        const double prepared = double(timer.nsecsElapsed()) / 1e6;
        loads.push_back(loaded);
        joins.push_back(joined - loaded);
        prepares.push_back(prepared - joined);
        wholes.push_back(prepared);
        items = std::size_t(catalogue.tree_items().size());
        lines = std::size_t(text.count(QLatin1Char('\n')));
        if (!catalogue.load_failures().isEmpty()) {
            std::fprintf(stderr, "load failure: %s\n", qPrintable(catalogue.load_failures()[0].file_path));
            return 1;
        }
        if (lines == 0 || entries.entries().empty()) {
            std::fprintf(stderr, "the completion text is empty\n");
            return 1;
        }
    }
    std::printf("catalogue: core + 30 libraries, %zu tree items, %zu completion lines, %d fresh catalogues:\n", items, lines, runs);
    const auto row = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("  %-52s min %6.2f ms, median %6.2f ms, max %6.2f ms\n", what, v.front(), v[v.size() / 2], v.back());
    };
    row("built at start-up (load)", loads);
    row("completion text joined at the first ask", joins);
    row("that text taken apart for completion", prepares);
    row("the whole (target 100 ms)", wholes);
    return 0;
}
