// Building the class-library catalogue at start-up: the shipped core library plus 30 installed
// libraries (generated, each one class of 30 members like a visual library), measured over
// repeated loads. Usage: bench_catalogue [核心类库.xml]. Prints the minimum, median and maximum time of a load in milliseconds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/class_library_catalogue.h"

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
    std::vector<double> times;
    std::size_t items = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ClassLibraryCatalogue catalogue;
        catalogue.load(dir.path());
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        items = std::size_t(catalogue.tree_items().size());
        if (!catalogue.load_failures().isEmpty()) {
            std::fprintf(stderr, "load failure: %s\n", qPrintable(catalogue.load_failures()[0].file_path));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("catalogue: core + 30 libraries, %zu tree items, %d loads: min %.2f ms, median %.2f ms, max %.2f ms "
                "(target 100 ms)\n",
                items, runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}
