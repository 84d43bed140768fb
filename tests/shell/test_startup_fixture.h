#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/gbk_codec.h"
#include "support/program_folder_files.h"
#include "shell/main_window.h"
#include "shell/startup.h"

// A program folder of its own for each test, with config.ini written as GBK.
struct ProgramFolderFixture {
    QTemporaryDir dir;
    ProgramFolderFixture() {
        for (const char* sub : {"sdk", "libs", "workspace", "plugins", "examples", "icons"}) QDir(dir.path()).mkpath(sub);
    }
    QString path() const { return dir.path(); }
    QString config_path() const { return dir.path() + QStringLiteral("/config.ini"); }
    void write_config(const QString& text) const {
        QFile f(config_path());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(qiv::gbk_encode(text));
    }
    // The built program folder's sdk files and the shipped config.ini, enough for a project to open.
    bool copy_built_sdk_and_config() const {
        const QString built = qiv::test::built_program_folder();
        for (const QString& f : QDir(built + "/sdk").entryList(QDir::Files))
            if (!QFile::copy(built + "/sdk/" + f, dir.path() + "/sdk/" + f)) return false;
        return qiv::test::copy_shipped_config(dir.path());
    }
    QString read_config() const {
        QFile f(config_path());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return qiv::gbk_decode(f.readAll());
    }
};

// Starts the IDE over the folder without starting the debug bridge or ending the test.
inline std::unique_ptr<qiv::IdeSession> start_ide(const QString& folder, const QStringList& arguments = {}) {
    auto session = std::make_unique<qiv::IdeSession>();
    session->ide.program_folder = folder;
    session->start_adb_server = [](const QString&) {};
    session->check_file_association = [] {};  // the desktop's associations stay untouched
    qiv::start_up_program(*session, arguments);
    return session;
}
