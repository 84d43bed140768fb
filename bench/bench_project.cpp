// Open and save of a large project (50 windows of 100 components, 50 modules of 2,000 lines),
// against unzip plus parsing the five trees, and zip -r, on the same files.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/gbk_codec.h"

#include "../tests/shell/fixtures/fake_ide.h"
#include "common/program_folder.h"
#include "common/zip_archive.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

using Ide = FakeIde;

QString module_text(int window) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("    变量 计数%1_%2 为 整数型 '第%2行的说明文字").arg(window).arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

void fill(Ide& ide) {
    for (int w = 1; w < 50; ++w)
        ide.model.insert_new_window();
    const QStringList windows = ide.project.window_tree.content_child_names(QStringLiteral("窗口"));
    int n = 0;
    for (const QString& window : windows) {
        const QString list = QStringLiteral("窗口/") + window + QStringLiteral("/组件");
        for (int c = 1; c <= 100; ++c) {
            const QString name = QStringLiteral("按钮") + QString::number(c);
            ide.project.window_tree.add_child(list, name, QStringLiteral("按钮"));
            const QString node = list + QLatin1Char('/') + name;
            const char* keys[] = {"左边", "顶边", "宽度", "高度", "类型", "可用", "图片", "透明度", "可视", "字体大小"};
            for (const char* k : keys)
                ide.project.window_tree.add_attribute(node, QString::fromUtf8(k), QString::number(c * 8));
        }
        const QString module = ide.project.window_tree.attribute(QStringLiteral("窗口/") + window, QStringLiteral("代码"));
        ide.docs.set_text(ide.project.module_documents.value(module), module_text(n++));
    }
}

QByteArray read_raw(const QByteArray& path) {
    QByteArray bytes;
    if (FILE* f = std::fopen(path.constData(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return bytes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool run(const QString& program, const QStringList& args, const QString& cwd = {}) {
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (unzip.isEmpty() || zip.isEmpty()) {
        std::fprintf(stderr, "zip and unzip are needed for the comparison\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    QDir().mkpath(dir.path() + QStringLiteral("/program/workspace"));
    Ide::fake_program_folder() = dir.path() + QStringLiteral("/program");
    const QString path = dir.path() + QStringLiteral("/big.qiv");

    Ide maker;
    maker.ui.save_file = path;
    maker.model.confirm_new_project(QStringLiteral("com.bench"), QStringLiteral("bench"));
    fill(maker);
    if (!maker.model.save_project(path, 0, 0)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    const int rounds = 7;
    std::vector<double> open_ms, unzip_ms, save_ms, zip_ms, pack_ms, zip9_ms, tree_ms, sources_ms;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        Ide ide;
        t.start();
        ide.model.open_project(path, 1);
        open_ms.push_back(t.nsecsElapsed() / 1e6);
        if (!ide.project.project_open)
            return 1;

        const QString target = dir.path() + QStringLiteral("/unzipped");
        std::filesystem::remove_all(QFile::encodeName(target).toStdString());
        t.restart();
        run(unzip, {QStringLiteral("-q"), QStringLiteral("-o"), path, QStringLiteral("-d"), target});
        XmlTree trees[5];
        const QString files[5] = {project_file::window_tree, project_file::code_tree, project_file::service_tree,
                                  project_file::thread_tree, project_file::interface_tree};
        // unzip writes the raw GBK entry names: read the trees by those bytes.
        int parsed = 0;
        for (int i = 0; i < 5; ++i)
            parsed += trees[i].load_bytes(read_raw(QFile::encodeName(target) + '/' + gbk_encode(files[i])));
        if (parsed != 5)
            return 1;
        unzip_ms.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        if (!ide.model.save_project(path, 0, 0))
            return 1;
        save_ms.push_back(t.nsecsElapsed() / 1e6);

        // zip -r over the same working folder (its sources are files again after the save).
        const QString out = dir.path() + QStringLiteral("/zipped.zip");
        QFile::remove(out);
        t.restart();
        run(zip, {QStringLiteral("-r"), QStringLiteral("-q"), out, QStringLiteral(".")}, ide.project.project_work_folder);
        zip_ms.push_back(t.nsecsElapsed() / 1e6);
        QFile::remove(out);
        t.restart();
        run(zip, {QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"), out, QStringLiteral(".")}, ide.project.project_work_folder);
        zip9_ms.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        ide.project.window_tree.save_file(dir.path() + QStringLiteral("/w.xml"));
        tree_ms.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        for (auto it = ide.project.module_documents.cbegin(); it != ide.project.module_documents.cend(); ++it)
            write_module_source(dir.path() + QStringLiteral("/m.cde"), ide.docs.document_text(DocumentEditor::Code, it.value()));
        sources_ms.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        compress_folder(ide.project.project_work_folder, dir.path() + QStringLiteral("/ours.zip"));
        pack_ms.push_back(t.nsecsElapsed() / 1e6);
        ide.model.close_project_command();
    }
    const double o = median(open_ms), u = median(unzip_ms), s = median(save_ms), z = median(zip_ms);
    std::printf("project file: %lld bytes\n", QFileInfo(path).size());
    std::printf("open  %8.1f ms   unzip + parse trees %8.1f ms   ratio %.2f (target <= 1.5)\n", o, u, o / u);
    std::printf("save  %8.1f ms   zip -r              %8.1f ms   ratio %.2f (target <= 1.5)\n", s, z, s / z);
    std::printf("zip -9 -r, for reference %8.1f ms\n", median(zip9_ms));
    std::printf("of the save: packing (compress_folder) %.1f ms, window tree %.1f ms, 50 sources %.1f ms\n",
                median(pack_ms), median(tree_ms), median(sources_ms));
    return 0;
}
