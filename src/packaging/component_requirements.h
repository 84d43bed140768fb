#pragma once
#include <QString>
#include <QStringList>
#include <bitset>
#include <functional>
#include <span>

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

enum class FileSource { Extension, Resource, ProgramFolder };
struct JarNeed { const char* jar; const char* code; };
struct JarAdd {
    const char* jar = nullptr;
    bool from_project_libs = false;  // W/libs/<jar> instead of the extension folder
    const char* unless = nullptr;    // added only when the list does not contain this text
};
struct FileCopy { FileSource from; const char* name; const char* to; };  // to: under W
struct CarriedWrite { const char* path; bool only_when_missing = false; };  // under W
struct Extraction {
    const char* archive = nullptr;
    const char* copy = nullptr;
    const char* into = nullptr;
    const char* failure = nullptr;
};
// Steps that fit no column; each is a named routine next to the table.
enum class ChainHook { None, BaiduLocationArchive, YoumiPermission, Wanpu, Iflytek, AMapKey, RongCloudKey, RongConversationList, WeChatShare, WeChatPay };
enum class PieceValue { None, BaiduLocationKey, YoumiChannel, TencentKey, AMapKey, RongCloudKey };

struct ChainStep {
    int number;
    Need need = Need::None;                 // the step acts only when the need is set
    std::span<const JarNeed> required = {};      // looked for always
    std::span<const JarNeed> required_with_need = {};
    ChainHook before = ChainHook::None;     // with the need, before everything else
    std::span<const JarAdd> added = {};
    std::span<const char* const> folders = {};   // created under W
    std::span<const char* const> deletes = {};   // files under W, deleted when there
    std::span<const FileCopy> copies = {};
    std::span<const CarriedWrite> writes = {};
    Extraction extraction = {};
    ManifestPiece piece = ManifestPiece::None;
    PieceValue piece_value = PieceValue::None;
    const char* env_var = nullptr;          // "1" with the need, "0" without
    ChainHook after = ChainHook::None;      // with the need, after everything else
    ChainHook without = ChainHook::None;    // without the need
};
std::span<const ChainStep> library_chain();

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
