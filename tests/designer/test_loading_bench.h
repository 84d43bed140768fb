/*
 * Sets up an open project in a temporary folder and records what opening a window asks of its
 * surroundings. The constructor fills the trees, pictures, settings and one library; a test may
 * add more before it calls open(). That call names the current window and hands a new
 * environment() to open_window_in_designer, whose callbacks write into the bench's own fields for
 * the test to check. The callbacks capture the bench by pointer, so it has to stay alive and in
 * place while an environment is in use.
 */
#pragma once
// A project opened on the loading fixture, with a working folder, an installed class library
// and a component combo kept as a list, for the loading, deleting and view tests.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_file.h"
#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/designer_state.h"
#include "designer/window_loading.h"
#include "editor/class_library_catalogue.h"

namespace qiv::test {

struct ComboItem {
    QString text;
    int image = 0;
    int data = 0;
};

// QImage picks the format from the suffix, so the constructor's bg.jpg is a real JPEG although it
// comes through here.
inline void write_png(const QString& path, const QColor& colour, const QSize& size = QSize(8, 8))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

// Only the first two pieces around '=' count: "a=b=c" stores b under a, and a line without '='
// stores an empty value.
inline void write_ini(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    for (const QString& line : lines) {
        const QStringList p = line.split(QLatin1Char('='));
        ini.write(QStringLiteral("工程属性"), p.at(0), p.value(1));
    }
    QVERIFY(ini.save());
}

struct LoadingBench {
    QTemporaryDir root;
    Project project;
    Designer designer;
    QList<LibraryKind> libraries;  // the catalogue's records, made again by environment()
    // Replaced on each environment() call and lent out by address, so a later call changes what an
    // earlier environment sees.
    LibraryKinds library_kinds;
    QList<ComboItem> combo;
    int combo_current = -1;
    int documents_made = 0;
    quintptr shown_document = 0;
    QStringList module_tree_items;
    int document_resets = 0;
    bool design_page_shown = false;

    QString work() const { return root.path() + QStringLiteral("/work"); }

    LoadingBench()
    {
        project.project_open = true;
        project.project_work_folder = work();
        QString error;
        if (!project.window_tree.load_file(QStringLiteral(QIV_TEST_FIXTURES "/loading_all_kinds.xml"), &error))
            qFatal("fixture: %s", qPrintable(error));
        project.code_tree.create(QStringLiteral("代码"));
        project.code_tree.add_child(QStringLiteral("代码"), QStringLiteral("全部组件代码"), QStringLiteral("代码"));
        project.code_tree.add_attribute(QStringLiteral("代码/全部组件代码"), QStringLiteral("窗口"), QStringLiteral("全部组件"));
        // Below the ids that create_document hands out (1001, 1002 and on), so a known document
        // can be told from a new one.
        project.module_documents.insert(QStringLiteral("全部组件代码"), 500);
        write_png(work() + QStringLiteral("/res/drawable-hdpi/pic.png"), Qt::red);
        write_png(work() + QStringLiteral("/res/drawable/icon.png"), Qt::green);
        write_png(work() + QStringLiteral("/assets/bg.jpg"), Qt::blue);
        write_ini(work() + QStringLiteral("/工程.ini"), {QStringLiteral("界面风格=1")});
        add_library(QStringLiteral("地图"), {QStringLiteral("自定义属性名称1=频道")});
    }

    void add_library(const QString& name, const QStringList& ini_lines)
    {
        // Kind ids count up from 97 in the order of adding: the constructor's library is 97, the
        // next one 98.
        const QString folder_name = name + QStringLiteral("类库");
        LibraryKind library = make_library_kind(97 + int(libraries.size()), folder_name,
                                                root.path() + QStringLiteral("/libs/") + folder_name);
        // An earlier call with the same name would leave its ini behind; removing it keeps old
        // keys out of the new file.
        QFile::remove(library.project_ini_path());
        write_ini(library.project_ini_path(), ini_lines);
        // The first record was needed for the ini's path; this one is made when the ini is on
        // disk.
        library = make_library_kind(library.kind_id, folder_name, library.folder_path);
        // The design icon: a dark-blue square on the magenta ground that is shown transparent.
        QImage icon(24, 24, QImage::Format_RGB32);
        icon.fill(Qt::magenta);
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                icon.setPixelColor(x, y, QColor(20, 40, 140));
        QVERIFY(icon.save(library.design_icon_path(), "BMP"));
        libraries.append(library);
    }

    WindowLoadEnvironment environment()
    {
        WindowLoadEnvironment e;
        library_kinds = LibraryKinds(libraries);
        e.libraries = &library_kinds;
        e.sinks.reset_combo = [this] { combo.clear(); combo_current = -1; };
        e.sinks.add_combo_item = [this](const QString& t, int image, int data) { combo.append({t, image, data}); };
        e.sinks.select_combo_item = [this](int i) { combo_current = i; };
        e.sinks.show_design_page = [this] {
            // A failed check leaves the lambda at once, so design_page_shown stays false as well.
            QVERIFY(project.programmatic_tab_switch);
            design_page_shown = true;
        };
        e.code.create_document = [this] { return quintptr(1000 + ++documents_made); };
        e.code.current_document = [this] { return shown_document; };
        e.code.set_document = [this](quintptr d) { shown_document = d; };
        e.code.reset_document_state = [this] { ++document_resets; };
        e.code.add_module_tree_item = [this](const QString& m) { module_tree_items.append(m); };
        return e;
    }

    WindowDesign open(const QString& window, int show_design = 0, int keep_page = 0)
    {
        project.current_window_name = window;
        return open_window_in_designer(project, designer, environment(), show_design, keep_page);
    }

    // Follows current_window_name, so after a second open() the same component name leads into the
    // other window.
    QString node(const QString& component) const
    {
        return QStringLiteral("窗口/") + project.current_window_name + QStringLiteral("/组件/") + component;
    }

    // The designer keeps ownership. The first match wins, and a name not found gives nullptr.
    DesignControl* control_named(const QString& name) const
    {
        for (const DesignControlRecord& r : designer.design_control_kinds())
            if (r.control->name() == name)
                return r.control.get();
        return nullptr;
    }
};

}  // namespace qiv::test
