#pragma once
#include <QString>
#include <QStringList>
#include <bitset>
#include <functional>

#include "packaging/build_stop.h"
#include "packaging/manifest_pieces.h"
#include "packaging/packager_environment.h"
#include "designer/component_kinds.h"

namespace qiv {

// What the project's windows need from the build: one flag per component kind (or group of
// kinds) that brings an outside SDK (the kind table's needs column), and the components' keys.
using Need = KindNeed;
inline constexpr int kNeedCount = int(Need::Count);

struct BuildRequirements {
    std::bitset<kNeedCount> uses;
    bool missing_library_error = false;
    bool resource_error = false;
    bool switch_pictures_complete = true;
    QString baidu_location_key;
    QString youmi_channel = QStringLiteral("0");
    QString wanpu_wechat_pay = QStringLiteral("假");
    QString tencent_key;
    QString amap_key;
    QString rongcloud_key;
    bool has(Need n) const { return n != Need::None && uses.test(size_t(n)); }
    void set(Need n) { if (n != Need::None) uses.set(size_t(n)); }
};

// Applies one component of the kind (the node's attribute reader) to the record: the kind's
// needs, and the value of its kept attribute.
void note_component_needs(BuildRequirements& r, const KindRow& kind,
                          const std::function<QString(const QString& name, bool* present)>& attribute);

// The release-build and key checks, in order; the first that fails stops the build.
StepResult check_component_requirements(const BuildRequirements& r, bool release_build);

// ---- the library chain --------------------------------------------------------------------

// The jar stop of a missing required jar.
QString missing_jar_text(const QString& code);

// Everything the chain works on.
struct LibraryChainContext {
    QString work_folder;       // W
    QString program_folder;
    QString extension_folder;  // the SDK jars shipped with the IDE
    QString package_name;
    const BuildRequirements* requirements = nullptr;
    QStringList* jar_list = nullptr;  // library_jar_list, full paths
    QString* manifest_text = nullptr;
    QString* permission_text = nullptr;
    PackagerEnvironment* environment = nullptr;
    // The WeChat entry classes (kind 1 share, 2 pay, 3 Wanpu's pay); false ends the build.
    std::function<bool(int kind)> compile_wechat_entry_class;
};

// Runs the chain; the first stop ends it.
StepResult add_component_libraries(LibraryChainContext& c);

// Adds a jar to the list (joined by "|" when it becomes LIBJAR).
void add_jar(QStringList& list, const QString& jar);
// Adds it only when no entry of the list contains `unless` (when given).
void add_jar_unless(QStringList& list, const QString& jar, const QString& unless);

// The bytes of a file the IDE carries for a component (pictures, layouts); by its path under W.
QByteArray carried_file(const QString& path);

}  // namespace qiv
