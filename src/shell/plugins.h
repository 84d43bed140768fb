#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace qiv {

// Plug-in tools: every executable in <program folder>/plugins becomes an item of 插件(&P). Names
// lose a trailing ".exe" where they have one; the n-th plug-in (from 1) has the command id
// 100000 + n.
struct PluginCommand {
    int id = 0;
    QString name;
};

struct PluginTools {
    QStringList plugin_names;  // read once at start-up
    QList<PluginCommand> plugin_commands;

    // Reads the plug-in folder (executable files, by name).
    void load(const QString& plugins_folder);
    // The command records, one per name, in order.
    QList<PluginCommand> commands() const;
    // The program a command id starts, or empty when the id is no plug-in's.
    QString program_for(int command_id, const QString& plugins_folder) const;
};

// Starts a program without arguments and without waiting; a failure is not reported.
void start_detached_program(const QString& program);

// 使用手册(&B): opens <program folder>/help.CHM with its default program; false when it is missing.
bool open_manual_file(const QString& program_folder);

}  // namespace qiv
