#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "build/component_requirements.h"
#include "designer/library_kinds.h"

namespace qiv {

class XmlTree;


// What one build collects from the windows while it writes their sources.
struct WindowCollection {
    BuildRequirements requirements;
    QStringList absent_component_codes;  // "n1" to "n96" less the kinds met
    QString manifest_text;
    QString permission_text;
    QString main_activity_text;
    QStringList messages;  // boxes to show (a class library that is not installed)

    WindowCollection();  // the start values of a build
};

// The codes "n1" to "n96".
QStringList all_component_codes();

// Walks the components of window `window_name` in the window tree: the needs of the built-in
// kinds (through the kind table, by 类型 name), the 开关 pictures, the kinds met, and the
// manifest pieces of installed class libraries. One routine for every window.
void collect_window_requirements(WindowCollection& c, const XmlTree& window_tree, const QString& window_name,
                                 const LibraryKinds& libraries);

// The folders of the runtime library that a build removes: the packages of the codes left,
// except those of n37 and n79, which stay.
QStringList pruned_component_folders(const QStringList& absent_codes);

}  // namespace qiv
