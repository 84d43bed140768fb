#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The example projects shipped in <program folder>/examples/<level>/*.qiv.
inline const QStringList kExampleLevels = {QStringLiteral("初级例程"), QStringLiteral("中级例程"),
                                           QStringLiteral("高级例程")};

// The file names (with extension) of one level's examples, by name; empty when the folder is missing.
QStringList example_files(const QString& program_folder, const QString& level);
// The full path of an example.
QString example_path(const QString& program_folder, const QString& level, const QString& file_name);

// Search of the examples: the text with its leading blanks removed; empty means refused.
QString example_search_text(const QString& typed);
// Every example of the three levels, in level and list order, whose name (without its last four
// characters) contains text (case-sensitive): their full paths.
QStringList search_examples(const QString& program_folder, const QString& text);

// Requests carried into the new-project window, read and cleared when it opens.
struct NewProjectRequest {
    bool open_examples = false;
    bool open_recent = false;
    bool search_pending = false;
    QString search_text;
    // The page the window opens on (0 新建工程, 1 打开例程, 2 最近打开); clears the page flags.
    int take_page();
};

}  // namespace qiv
