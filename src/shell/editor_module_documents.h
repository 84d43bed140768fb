#pragma once
#include <memory>

#include "shell/project_documents.h"

namespace qiv {

class ClassLibraryCatalogue;
class MainWindow;

// The module documents of the open project over the main window's two editors, styled from
// the program folder's style file and the catalogue's keyword lists.
std::unique_ptr<ModuleDocuments> make_editor_module_documents(MainWindow& window, const ClassLibraryCatalogue& catalogue);

}  // namespace qiv
