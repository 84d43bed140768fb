#pragma once
// The floor of opening a project, shared by the project benchmarks: what an open cannot do
// without, with nothing of Qiv's project model, editors or designer.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>
#include <QWidget>
#include <Qsci/qsciscintillabase.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench_first_paint.h"
#include "common/gbk_codec.h"
#include "common/xml_tree.h"
#include "shell/project_files.h"

namespace qiv::bench {

inline QByteArray read_raw(const QByteArray& path) {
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

inline bool run_program(const QString& program, const QStringList& args, const QString& cwd = {}) {
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

// What the floor shows of an opened project, painted as Qiv's window is: the windows and modules
// in a tree, and the first window's components as labels of their names in their places.
struct FloorWindow {
    QWidget frame;
    QTreeWidget tree{&frame};
    QWidget canvas{&frame};
    std::vector<QLabel*> labels;

    explicit FloorWindow(QSize size) {
        frame.resize(size);
        tree.setGeometry(0, 0, 220, size.height());
        canvas.setGeometry(240, 8, 480, 800);
        frame.show();
        process_until_painted();
    }
    void show(const XmlTree& windows, const XmlTree& code) {
        tree.clear();
        qDeleteAll(labels);
        labels.clear();
        auto* group = new QTreeWidgetItem(&tree, {QStringLiteral("窗口")});
        const QStringList names = windows.content_child_names(QStringLiteral("窗口"));
        for (const QString& name : names)
            new QTreeWidgetItem(group, {name});
        auto* modules = new QTreeWidgetItem(&tree, {QStringLiteral("代码")});
        for (const QString& name : code.content_child_names(QStringLiteral("代码")))
            new QTreeWidgetItem(modules, {name});
        tree.expandAll();
        // The labels are made in the hidden canvas and shown with it, as a plain program shows
        // many widgets at once (and as the designer shows a window's new views).
        canvas.hide();
        if (!names.isEmpty()) {
            const QString list = QStringLiteral("窗口/") + names.first() + QStringLiteral("/组件");
            for (const QString& c : windows.content_child_names(list)) {
                const QString node = list + QLatin1Char('/') + c;
                auto* l = new QLabel(c, &canvas);
                l->setGeometry(windows.attribute(node, QStringLiteral("左边")).toInt(), windows.attribute(node, QStringLiteral("顶边")).toInt(),
                               windows.attribute(node, QStringLiteral("宽度")).toInt(), windows.attribute(node, QStringLiteral("高度")).toInt());
                l->show();
                labels.push_back(l);
            }
        }
        canvas.show();
        process_until_painted();
    }
};

// The floor of an open: the archive unpacked by unzip into target, the five trees parsed, every
// module's source decoded into a plain Scintilla document of its own, what `also` does with the
// unpacked folder (given as the bytes of its path, ending in '/'; false fails the open), and
// the tree and the first window shown and painted. The time in milliseconds, -1 on a failure.
inline double floor_open(const QString& unzip, const QString& path, const QString& target, QsciScintillaBase& plain,
                         FloorWindow& shown, const std::function<bool(const QByteArray&)>& also = {}) {
    using B = QsciScintillaBase;
    std::filesystem::remove_all(QFile::encodeName(target).toStdString());
    std::vector<long> documents;
    QElapsedTimer t;
    t.start();
    run_program(unzip, {QStringLiteral("-q"), QStringLiteral("-o"), path, QStringLiteral("-d"), target});
    XmlTree trees[5];
    const QString files[5] = {project_file::window_tree, project_file::code_tree, project_file::service_tree,
                              project_file::thread_tree, project_file::interface_tree};
    // unzip writes the raw GBK entry names: read the files by those bytes.
    const QByteArray base = QFile::encodeName(target) + '/';
    for (int i = 0; i < 5; ++i)
        if (!trees[i].load_bytes(read_raw(base + gbk_encode(files[i]))))
            return -1;
    for (const QString& name : trees[1].content_child_names(QStringLiteral("代码"))) {
        const QByteArray utf8 = gbk_decode(read_raw(base + gbk_encode(name + project_file::module_suffix))).toUtf8();
        const long doc = long(plain.SendScintilla(B::SCI_CREATEDOCUMENT));
        plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, doc);
        plain.SendScintilla(B::SCI_SETTEXT, 0UL, utf8.constData());
        documents.push_back(doc);
    }
    if (also && !also(base))
        return -1;
    shown.show(trees[0], trees[1]);
    const double ms = t.nsecsElapsed() / 1e6;
    plain.SendScintilla(B::SCI_SETDOCPOINTER, 0UL, 0L);
    for (long doc : documents)
        plain.SendScintilla(B::SCI_RELEASEDOCUMENT, 0UL, doc);
    return ms;
}

}  // namespace qiv::bench
