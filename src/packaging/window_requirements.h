#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "packaging/component_requirements.h"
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

// What the class-library branch reads and changes beyond the collection: the installed
// libraries' tree (its 版本 completed with "1.0"), the working folder that receives the
// library's jar (runtime/) and resources, and the build's jar list (full paths).
struct LibraryBuildContext {
    XmlTree* library_tree = nullptr;  // none: every installed version counts as "1.0"
    QString work_folder;              // empty: nothing is copied or unpacked
    QStringList* jar_list = nullptr;
};

// A version text as a number: its leading decimal number ("1.5", "2", "1.2.3" as 1.2), 0 when
// it has none. Both sides of the age check are read this way.
double library_version_number(const QString& text);
// The component's library counts as missing when it is newer than the installed one.
bool library_too_old(const QString& component_version, const QString& installed_version);

// Walks the components of window `window_name` in the window tree: the needs of the built-in
// kinds (through the kind table, by 类型 name), the attributes they must have filled (the 开关
// pictures), the kinds met, and for the
// components of class libraries their version, jar, resources, jar list and manifest pieces
// (the defaults they lack are written back into the tree). One routine for every window.
void collect_window_requirements(WindowCollection& c, XmlTree& window_tree, const QString& window_name,
                                 const LibraryKinds& libraries, const LibraryBuildContext& library_build = {});

// The folders of the runtime library that a build removes: the packages of the codes left,
// except those of the kinds the kind table keeps in the runtime (客户 and 活动栏).
QStringList pruned_component_folders(const QStringList& absent_codes);

}  // namespace qiv
