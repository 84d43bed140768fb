#pragma once
#include <QString>
#include <optional>

namespace qiv {

// How a build step that cannot go on ends the build.
enum class StopForm {
    Box,     // a message box with the text; then "编译停止" in the pane
    Line,    // the text in the pane without a line break, "编译停止" after it on the same line
    Silent,  // only "编译停止" (the step showed its own messages)
    Ended,   // the text in the pane, no "编译停止" line (the R class and runtime library steps)
};
enum class StopCleanup {
    Short,  // the working folder's src folder
    Full,   // src, and the project copy QivRuntime.jar
    RuntimeCopy,  // only the project copy QivRuntime.jar (src stays for a look)
};

struct BuildStop {
    QString text;
    StopForm form = StopForm::Box;
    StopCleanup cleanup = StopCleanup::Full;
    QString also_delete;  // a file of the step (an archive copy), deleted with the clean-up
};

using StepResult = std::optional<BuildStop>;  // nullopt: the build goes on

}  // namespace qiv
