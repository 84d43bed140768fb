#pragma once

namespace qiv {

// Loads Qt's Chinese translations (message box buttons, file and colour dialogs) into the
// application, once per process; both programs call it at start. False when the translation
// files are not installed.
bool install_qt_translations();

}  // namespace qiv
