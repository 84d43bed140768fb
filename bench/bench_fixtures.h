#pragma once
// The project the designer benchmarks start from: one open project whose window tree holds the
// window list's own node and an empty 主窗口, which is the current window.
#include "common/project_state.h"
#include "common/xml_tree.h"

namespace qiv::bench {

inline void make_empty_window(Project& project)
{
    XmlTree& tree = project.window_tree;
    tree.create(QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"));
    tree.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("组件"));
    project.current_window_name = QStringLiteral("主窗口");
    project.project_open = true;
}

}  // namespace qiv::bench

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "bench_first_paint.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/startup.h"

namespace qiv::bench {

// The real IDE (start-up routine, main window, project model, editors, designer) over a program
// folder of its own holding a copy of the built one's class library and settings. Messages go to
// stderr, questions are answered No.
struct RealIde {
    QTemporaryDir dir;
    IdeSession session;

    RealIde() {
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
        const QString program = dir.path() + QStringLiteral("/program");
        copy_folder(built + QStringLiteral("/sdk"), program + QStringLiteral("/sdk"));
        QFile::copy(built + QStringLiteral("/config.ini"), program + QStringLiteral("/config.ini"));
        for (const char* sub : {"libs", "workspace", "plugins", "icons"})
            QDir(program).mkpath(QString::fromLatin1(sub));
        session.ide.program_folder = program;
        session.start_adb_server = [](const QString&) {};
        session.check_file_association = [] {};
        start_up_program(session, {});
        window().tell_user = [](const QString& text, const QString&) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); };
        window().ask_question = [](const QString&) { return Answer::No; };
        window().resize(1024, 768);
        QCoreApplication::processEvents();
    }
    ~RealIde() { session.window->closing = true; }

    MainWindow& window() { return *session.window; }
    ProjectModel& model() { return session.commands->model(); }
    Project& project() { return session.ide.project; }

    static void copy_folder(const QString& from, const QString& to) {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + path.mid(from.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(target);
            else
                QFile::copy(path, target);
        }
    }
};

// The window a measure works in, in front and active as the user's window is, and painted (what
// coming to the front exposed is no part of the measure).
inline void bring_to_front(QWidget& window) {
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active (no window manager?)\n");
    process_until_painted();
}

}  // namespace qiv::bench
