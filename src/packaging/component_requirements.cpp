/*
 * Turns the components a project uses into what the packager reads: jar list entries, files in the
 * work folder, manifest pieces and environment values. The needs are first collected into a
 * BuildRequirements, then checked for combinations that cannot be built, and then kChain is walked
 * row by row through run_step. The steps share the jar list, manifest text and environment through
 * LibraryChainContext, so a row's place decides what later rows find there. The first BuildStop
 * ends the walk, and nothing here takes back what earlier steps added or wrote.
 */
#include "packaging/component_requirements.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <span>

#include "common/zip_archive.h"

namespace qiv {

// ---- kinds and needs -------------------------------------------------------------------------

namespace {
// The field of the record that keeps the value of a kind's kept attribute, by the kind's need.
QString* kept_field(BuildRequirements& r, Need need) {
    switch (need) {
    case Need::BaiduLocation: return &r.baidu_location_key;
    case Need::YoumiAds: return &r.youmi_channel;
    case Need::WanpuPay: return &r.wanpu_wechat_pay;
    case Need::Tencent: return &r.tencent_key;
    case Need::AMap: return &r.amap_key;
    case Need::RongCloud: return &r.rongcloud_key;
    // nullptr tells note_component_needs that a need keeps no value. A new need with a kept
    // attribute has to get a case here, or its value is dropped without a message.
    default: return nullptr;
    }
}
}  // namespace

// Sets each need of the kind, but files the kept attribute under the first need only, so the order
// of kind.needs matters: a kind listing AMap first keeps its value in amap_key, and with another
// need in front the value would go elsewhere or nowhere. A later call for the same first need
// overwrites the value.
void note_component_needs(BuildRequirements& r, const KindRow& kind,
                          const std::function<QString(const QString& name, bool* present)>& attribute) {
    for (const Need need : kind.needs) r.set(need);
    // The empty test on needs also protects the front() call below.
    if (kind.kept_attribute.isEmpty() || kind.needs.empty()) return;
    QString* field = kept_field(r, kind.needs.front());
    if (!field) return;
    // Presence is asked for apart from the value: an attribute that is there but empty stays
    // empty, and the kind's default is used only when it is absent. The key checks further down
    // rely on seeing that empty text.
    bool present = false;
    const QString value = attribute(kind.kept_attribute.toString(), &present);
    *field = present ? value : kind.kept_default.toString();
}

// ---- checks ----------------------------------------------------------------------------------

StepResult check_component_requirements(const BuildRequirements& r, bool release_build) {
    const bool debug = !release_build;
    // A plain text comparison: any other value, the empty one included, counts as WeChat payment
    // switched off.
    const bool wanpu_wechat = r.wanpu_wechat_pay == QStringLiteral("真");
    struct Check { bool failed; StopCleanup cleanup; const char* text; };
    // The order of the rows is the order in which problems are reported, since the first failed
    // row wins. With Baidu location and an empty key, a debug build gets the release-only message
    // and Full clean-up; a release build passes that row and gets the empty-key message with Short
    // clean-up. The AMap and RongCloud keys are not tested here but by the hooks of chain steps 34
    // and 35.
    const Check checks[] = {
        {r.has(Need::Tencent) && r.tencent_key.isEmpty(), StopCleanup::Short, "腾讯互联的秘钥不能为空！请在属性框中填写秘钥"},
        {r.has(Need::BaiduLocation) && debug, StopCleanup::Full, "您的工程使用了百度定位组件，必须选择发布版进行编译！"},
        {r.has(Need::BaiduLocation) && r.baidu_location_key.isEmpty(), StopCleanup::Short, "百度定位的秘钥不能为空！请在属性框中填写秘钥"},
        {wanpu_wechat && debug, StopCleanup::Full, "您的工程中万普支付组件选择了使用微信支付，必须选择发布版进行编译！"},
        {r.has(Need::WeChatShare) && debug, StopCleanup::Full, "您的工程使用了微信分享组件，必须选择发布版进行编译！"},
        {r.has(Need::WeChatPay) && wanpu_wechat, StopCleanup::Full, "工程中万普支付组件使用了微信支付后，不能同时使用微信支付组件！"},
        {r.has(Need::WeChatPay) && debug, StopCleanup::Full, "您的工程使用了微信支付组件，必须选择发布版进行编译！"},
        {r.has(Need::AMap) && debug, StopCleanup::Full, "您的工程使用了高德地图组件，必须选择发布版进行编译！"},
    };
    for (const Check& c : checks)
        if (c.failed) return BuildStop{QString::fromUtf8(c.text), StopForm::Box, c.cleanup, {}};
    return std::nullopt;
}

// ---- the chain table -------------------------------------------------------------------------

namespace {

// Names the base folder of a copied file; source_path turns it into a full path for the current
// build, so the table itself holds no absolute paths.
enum class FileSource { Extension, Resource, ProgramFolder };
// A jar that must exist in the extension folder, with the code its message ends in. Listing a jar
// here only checks it; a JarAdd is what puts it on the jar list.
struct JarNeed { const char* jar; const char* code; };
struct JarAdd {
    const char* jar = nullptr;
    bool from_project_libs = false;  // W/libs/<jar> instead of the extension folder
    const char* unless = nullptr;    // added only when the list does not contain this text
};
struct FileCopy { FileSource from; const char* name; const char* to; };  // to: under W
// The content does not come from a file on disk but from carried_file, which picks it by this same
// path. A new path needs a branch there, or an empty file is written.
struct CarriedWrite { const char* path; bool only_when_missing = false; };  // under W
// An archive from the resource folder that is unpacked through a temporary copy under W. A null
// archive means the step has none; an empty into means W itself. The failure text is shown when
// unpacking fails.
struct Extraction {
    const char* archive = nullptr;
    const char* copy = nullptr;
    const char* into = nullptr;
    const char* failure = nullptr;
};
// Steps that fit no column; each is a named routine next to the table.
enum class ChainHook { None, BaiduLocationArchive, YoumiPermission, Wanpu, Iflytek, AMapKey, RongCloudKey, RongConversationList, WeChatShare, WeChatPay };
// The table is constant while the keys belong to one build, so a row names the requirements field
// and piece_value reads it when the step runs.
enum class PieceValue { None, BaiduLocationKey, YoumiChannel, TencentKey, AMapKey, RongCloudKey };

// The rows use designated initializers, which must follow the declaration order, so moving a field
// here breaks them. That order is not the order of execution: required_with_need stands above
// before, yet run_step runs the before hook first.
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

// The letter tells the column (r required, a added, f folders, c copies, w writes, d deletes) and
// the number the step that uses it. Names such as f_armeabi and a_support are shared by several
// steps. The rows keep spans into these arrays, so they must live as long as the table.
constexpr JarNeed r1[] = {{"commons-net-3.0.1.jar", "0006"}};
constexpr JarAdd a1[] = {{"commons-net-3.0.1.jar"}};
constexpr JarNeed r2[] = {{"zxing.jar", "0007"}};
constexpr JarAdd a2[] = {{"zxing.jar"}};
constexpr JarNeed r3[] = {{"locSDK_5.1.jar", "0008"}};
constexpr JarAdd a3[] = {{"locSDK_5.1.jar"}};
constexpr const char* f_libs[] = {"libs"};
constexpr JarNeed r4[] = {{"achartengine-1.0.0.jar", "0009"}};
constexpr JarAdd a4[] = {{"achartengine-1.0.0.jar"}};
constexpr JarNeed r5[] = {{"YoumiSdk_v6.4.4_2016-09-08.jar", "0010"}};
// Steps 5, 7, 32, 35 and 37 can all add android-support-v4.jar. The guard text lets the first
// active one add it and the others skip it, so the jar is listed once.
constexpr JarAdd a5[] = {{"YoumiSdk_v6.4.4_2016-09-08.jar"}, {"android-support-v4.jar", false, "android-support-v4.jar"}};
// Each folder that the copies and writes of this step go to has to be in this list, because
// neither copying nor writing creates one.
constexpr const char* f5[] = {"assets", "res/anim", "res/layout", "res/drawable"};
constexpr FileCopy c5[] = {{FileSource::Resource, "dex.jar", "assets/dex.jar"}};
constexpr CarriedWrite w5[] = {{"res/anim/youmi_anim_splash_enter.xml"}, {"res/layout/youmi_activity_splashym.xml"},
                               {"res/drawable/youmi_background.png"}, {"res/drawable/youmi_bg_divider.png"}};
constexpr JarNeed r6[] = {{"Sqlcrypt_SDK.jar", "0011"}};
constexpr JarAdd a6[] = {{"Sqlcrypt_SDK.jar"}};
constexpr const char* f_armeabi[] = {"libs", "libs/armeabi"};
constexpr FileCopy c6[] = {{FileSource::Resource, "libsqlcrypt.so", "libs/armeabi/libsqlcrypt_jni.so"}};
constexpr JarNeed r7[] = {{"alipaysdk.jar", "0012"}, {"alipaysecsdk.jar", "0013"}, {"payecopluginjar.jar", "00141"},
                          {"TenpayServiceSDK_V5.0.jar", "00142"}, {"UPPayAssistEx.jar", "00143"}, {"UPPayPluginExStd.jar", "00144"},
                          {"alipayutdid.jar", "00145"}, {"WanpuPay_4.2.0.jar", "00146"}};
constexpr JarAdd a7[] = {{"alipaysdk.jar"}, {"alipaysecsdk.jar"}, {"payecopluginjar.jar"}, {"TenpayServiceSDK_V5.0.jar"},
                         {"UPPayAssistEx.jar"}, {"UPPayPluginExStd.jar"}, {"alipayutdid.jar"}, {"WanpuPay_4.2.0.jar"},
                         {"android-support-v4.jar", false, "android-support-v4.jar"}};
constexpr JarAdd a8[] = {{"APlayerAndroid.jar"}};
constexpr FileCopy c8[] = {{FileSource::Resource, "libgnustl_shared.so", "libs/armeabi/libgnustl_shared.so"},
                           {FileSource::Resource, "libaplayer_android_22.so", "libs/armeabi/libaplayer_android_22.so"},
                           {FileSource::Resource, "libaplayer_android_23.so", "libs/armeabi/libaplayer_android_23.so"},
                           {FileSource::Resource, "libaplayer_ffmpeg.so", "libs/armeabi/libaplayer_ffmpeg.so"}};
constexpr JarAdd a9[] = {{"Baidu_MobAds_SDK_Wall.jar"}};
constexpr JarNeed r10[] = {{"Baidu_MobAds_SDK_Wall.jar", "0015"}};
// A missing source is skipped silently by copy_over. For this jar that does not go unnoticed,
// because step 12 looks for the same file in the extension folder and stops the build.
constexpr FileCopy c11[] = {{FileSource::Extension, "yjfsdk_00.jar", "libs/yjfsdk_00.jar"}};
constexpr JarAdd a11[] = {{"yjfsdk_00.jar", true}};
constexpr JarNeed r12[] = {{"yjfsdk_00.jar", "0016"}};
constexpr JarAdd a13[] = {{"luajava2.jar"}};
constexpr FileCopy c13[] = {{FileSource::Resource, "libluajava.so", "libs/armeabi/libluajava.so"}};
constexpr JarNeed r14[] = {{"Msc.jar", "0017"}};
constexpr JarNeed r16[] = {{"mta-sdk-1.0.0.jar", "0018"}, {"open_sdk.jar", "0019"}};
constexpr JarAdd a17[] = {{"mta-sdk-1.0.0.jar"}, {"open_sdk.jar"}};
constexpr JarNeed r18[] = {{"pushservice-4.4.0.71.jar", "0020"}};
constexpr JarAdd a19[] = {{"pushservice-4.4.0.71.jar", true}};
constexpr const char* f19[] = {"libs", "libs/armeabi", "libs/mips"};
// The two libraries have different names in the program folder but one name in their target
// folders, as Android loads a native library by the same name whatever the processor type.
constexpr FileCopy c19[] = {{FileSource::ProgramFolder, "libbdpush_V2_2_armeabi.so", "libs/armeabi/libbdpush_V2_2.so"},
                            {FileSource::ProgramFolder, "libbdpush_V2_2_mips.so", "libs/mips/libbdpush_V2_2.so"},
                            {FileSource::Extension, "pushservice-4.4.0.71.jar", "libs/pushservice-4.4.0.71.jar"}};
constexpr JarNeed r20[] = {{"faceppofflinesdk.jar", "0022"}, {"faceppsdk.jar", "0022"}};
constexpr JarAdd a21[] = {{"faceppofflinesdk.jar"}, {"faceppsdk.jar"}};
constexpr FileCopy c21[] = {{FileSource::Resource, "libfaceppapi.so", "libs/armeabi/libfaceppapi.so"},
                            {FileSource::Resource, "libofflineapi.so", "libs/armeabi/libofflineapi.so"}};
constexpr const char* f22[] = {"assets/FileDialog"};
constexpr CarriedWrite w22[] = {{"assets/FileDialog/1.png"}, {"assets/FileDialog/2.png"}, {"assets/FileDialog/3.png"},
                                {"assets/FileDialog/4.png"}, {"assets/FileDialog/5.png"}, {"assets/FileDialog/6.png"},
                                {"assets/FileDialog/7.png"}, {"assets/FileDialog/8.png"}, {"assets/FileDialog/9.png"}};
constexpr JarNeed r23[] = {{"umeng-update-v2.7.0.jar", "0023"}};
constexpr JarAdd a24[] = {{"umeng-update-v2.7.0.jar"}};
constexpr JarNeed r25[] = {{"umeng-analytics-v5.2.4.jar", "0024"}};
constexpr JarAdd a26[] = {{"umeng-analytics-v5.2.4.jar"}};
constexpr const char* f27[] = {"res/drawable", "res/layout"};
// The true flags keep a file that the project already has under that name, so a user's own version
// survives the build. The rows of w5, w22, w31 and w34 lack the flag and are overwritten.
constexpr CarriedWrite w27[] = {{"res/drawable/pulltorefresh_arrow.png", true}, {"res/layout/loadmore_footer.xml", true},
                                {"res/layout/pull_to_refresh_header.xml", true}};
constexpr const char* f28[] = {"assets"};
constexpr CarriedWrite w28[] = {{"assets/timeballon.png", true}, {"assets/timecircle.png", true}};
constexpr JarNeed r29[] = {{"Baidu_CyberPlayer_SDK_1.7s.jar", "0025"}};
constexpr JarAdd a30[] = {{"Baidu_CyberPlayer_SDK_1.7s.jar"}};
// Deletes run before the extraction of the same step, so libraries left by an earlier build are
// gone when baiduplayer.zip is unpacked.
constexpr const char* d30[] = {"libs/armeabi/libcyberplayer.so", "libs/armeabi/libcyberplayer-core.so"};
constexpr const char* f31[] = {"res/xml"};
constexpr CarriedWrite w31[] = {{"res/xml/nfc_tech_filter.xml"}};
constexpr JarAdd a_support[] = {{"android-support-v4.jar", false, "android-support-v4.jar"}};
constexpr JarNeed r33[] = {{"AMap_2DMap_V2.3.0.jar", "0027"}, {"AMap_Services_V2.3.0.jar", "0028"},
                           {"Android_Location_V1.3.0.jar", "0029"}};
constexpr FileCopy c34[] = {{FileSource::Extension, "AMap_2DMap_V2.3.0.jar", "libs/AMap_2DMap_V2.3.0.jar"},
                            {FileSource::Extension, "AMap_Services_V2.3.0.jar", "libs/AMap_Services_V2.3.0.jar"},
                            {FileSource::Extension, "Android_Location_V1.3.0.jar", "libs/Android_Location_V1.3.0.jar"}};
// The first two entries have no guard and are appended whatever the list holds. The third is
// skipped only when an entry contains the "/libs/" form of the path, so the file name alone does
// not block it.
constexpr JarAdd a34[] = {{"AMap_2DMap_V2.3.0.jar", true}, {"AMap_Services_V2.3.0.jar", true},
                          {"Android_Location_V1.3.0.jar", true, "/libs/Android_Location_V1.3.0.jar"}};
constexpr const char* f34[] = {"libs", "res/drawable", "res/layout"};
constexpr CarriedWrite w34[] = {{"res/drawable/badge_sa.png"}, {"res/drawable/custom_info_bubble.9.png"},
                                {"res/drawable/location_marker.png"}, {"res/drawable/location_point.png"},
                                {"res/layout/busline_dialog.xml"}, {"res/layout/busline_item.xml"},
                                {"res/layout/custom_info_window.xml"}, {"res/layout/poi_result_list.xml"},
                                {"res/layout/routesearch_list_poi.xml"}};
constexpr JarNeed r35[] = {{"Rong_IMKit_v1_3_4.jar", "0030"}};
constexpr JarAdd a35[] = {{"Rong_IMKit_v1_3_4.jar"}, {"android-support-v4.jar", false, "android-support-v4.jar"}};
constexpr JarNeed r36[] = {{"SMSSDK-2.1.1.jar", "0031"}};
constexpr JarAdd a36[] = {{"SMSSDK-2.1.1.jar"}, {"MobCommons-2016.0714.1402.jar"}, {"MobTools-2016.0714.1402.jar"}};
constexpr const char* d36[] = {"libs/arm64-v8a/libsmssdk.so", "libs/armeabi/libsmssdk.so", "libs/armeabi-v7a/libsmssdk.so",
                               "libs/mips/libsmssdk.so", "libs/mips64/libsmssdk.so", "libs/x86/libsmssdk.so",
                               "libs/x86_64/libsmssdk.so"};
constexpr JarNeed r38[] = {{"imageloader-1.9.2.jar", "0032"}};
constexpr JarAdd a38[] = {{"imageloader-1.9.2.jar", false, "imageloader-1.9.2.jar"}};
constexpr JarNeed r39[] = {{"libammsdk.jar", "0021"}};
// The leading slash makes the guard match a whole file name: "x/libammsdk.jar" counts as present,
// "x/mylibammsdk.jar" does not. Steps 40 and 41 and the Wanpu hook of step 7 share this test, so
// the jar is listed once even when several apply.
constexpr JarAdd a_amm[] = {{"libammsdk.jar", false, "/libammsdk.jar"}};

using H = ChainHook;
using P = ManifestPiece;
// Row order is visible in the result: jars are listed, manifest pieces inserted and problems
// reported in this sequence. A row without a need never becomes active and only checks that its
// jars are installed, whether or not the project uses them; step 10, for example, stops every
// build that lacks the Baidu wall jar.
const ChainStep kChain[] = {
    {.number = 1, .need = Need::Ftp, .required = r1, .added = a1},
    {.number = 2, .need = Need::QrCode, .required = r2, .added = a2, .env_var = "LIBZXING"},
    {.number = 3, .need = Need::BaiduLocation, .required = r3, .before = H::BaiduLocationArchive, .added = a3, .folders = f_libs,
     .extraction = {"baidu.dll", "libs/baidu.zip", "libs", "错误：写出百度定位相关so库文件失败"},
     .piece = P::BaiduLocation, .piece_value = PieceValue::BaiduLocationKey},
    {.number = 4, .need = Need::Charts, .required = r4, .added = a4},
    {.number = 5, .need = Need::YoumiAds, .required = r5, .added = a5, .folders = f5, .copies = c5, .writes = w5,
     .piece = P::Youmi, .piece_value = PieceValue::YoumiChannel, .after = H::YoumiPermission},
    {.number = 6, .need = Need::Database, .required = r6, .added = a6, .folders = f_armeabi, .copies = c6},
    {.number = 7, .need = Need::WanpuPay, .required_with_need = r7, .added = a7,
     .extraction = {"wanpu.dll", "wanpu.zip", "", "错误：写出万普支付相关res文件失败"}, .after = H::Wanpu},
    {.number = 8, .need = Need::AdvancedPlayer, .added = a8, .folders = f_armeabi, .copies = c8},
    {.number = 9, .need = Need::BaiduOfferWall, .added = a9, .piece = P::OfferWall},
    {.number = 10, .required = r10},
    {.number = 11, .need = Need::YjfAds, .added = a11, .folders = f_libs, .copies = c11, .piece = P::Yjf},
    {.number = 12, .required = r12},
    {.number = 13, .need = Need::Lua, .added = a13, .folders = f_armeabi, .copies = c13},
    {.number = 14, .required = r14},
    {.number = 15, .need = Need::Iflytek, .before = H::Iflytek},
    {.number = 16, .required = r16},
    {.number = 17, .need = Need::Tencent, .added = a17, .piece = P::Tencent, .piece_value = PieceValue::TencentKey},
    {.number = 18, .required = r18},
    {.number = 19, .need = Need::BaiduPush, .added = a19, .folders = f19, .copies = c19, .piece = P::BaiduPush},
    {.number = 20, .required = r20},
    {.number = 21, .need = Need::FaceRecognition, .added = a21, .folders = f_armeabi, .copies = c21},
    {.number = 22, .need = Need::FileBrowser, .folders = f22, .writes = w22},
    {.number = 23, .required = r23},
    {.number = 24, .need = Need::UmengUpdate, .added = a24, .folders = f_armeabi,
     .extraction = {"youmeng.dll", "youmeng.zip", "", "错误：写出友盟更新相关资源文件失败"}, .piece = P::UmengUpdate},
    {.number = 25, .required = r25},
    {.number = 26, .need = Need::UmengAnalytics, .added = a26},
    {.number = 27, .need = Need::PullRefreshList, .folders = f27, .writes = w27},
    {.number = 28, .need = Need::Timeline, .folders = f28, .writes = w28},
    {.number = 29, .required = r29},
    {.number = 30, .need = Need::BaiduPlayer, .added = a30, .deletes = d30,
     .extraction = {"baiduplayer.dll", "baiduplayer.zip", "", "错误：写出百度播放器相关资源文件失败"}, .piece = P::BaiduPlayer},
    {.number = 31, .need = Need::Nfc, .folders = f31, .writes = w31, .env_var = "NFC"},
    {.number = 32, .need = Need::SlidingPages, .added = a_support},
    {.number = 33, .required = r33},
    {.number = 34, .need = Need::AMap, .before = H::AMapKey, .added = a34, .folders = f34, .copies = c34, .writes = w34,
     .piece = P::AMap, .piece_value = PieceValue::AMapKey},
    {.number = 35, .need = Need::RongCloud, .required_with_need = r35, .before = H::RongCloudKey, .added = a35,
     .extraction = {"rongyun.dll", "rongyun.zip", "", "错误：写出融云通讯相关res文件失败"}, .piece = P::RongCloud,
     .piece_value = PieceValue::RongCloudKey, .env_var = "RONGYUN", .without = H::RongConversationList},
    {.number = 36, .need = Need::SmsVerification, .required_with_need = r36, .added = a36, .deletes = d36,
     .extraction = {"mob.dll", "mob.zip", "", "错误：写出短信验证相关libs文件失败"}},
    {.number = 37, .need = Need::SlidingPanel, .added = a_support},
    {.number = 38, .need = Need::ImageLoader, .required_with_need = r38, .added = a38},
    {.number = 39, .required = r39},
    {.number = 40, .need = Need::WeChatShare, .added = a_amm, .piece = P::WeChatShare, .after = H::WeChatShare},
    {.number = 41, .need = Need::WeChatPay, .added = a_amm, .piece = P::WeChatPay, .after = H::WeChatPay},
};
// Adding or dropping a row does not compile until this count is changed too, which catches a row
// lost in an edit.
static_assert(std::size(kChain) == 41, "the chain has 41 steps");
}  // namespace

QString missing_jar_text(const QString& code) {
    return QStringLiteral("编译失败，库文件丢失，请重新安装Qiv！错误代码：") + code;
}

void add_jar(QStringList& list, const QString& jar) { list << jar; }

void add_jar_unless(QStringList& list, const QString& jar, const QString& unless) {
    // The guard is searched in the joined list, so it is a case-sensitive match on part of a path,
    // folders included. With "D:/ext/android-support-v4.jar" listed, the guard
    // "android-support-v4.jar" returns here. An empty guard skips the test and allows duplicates.
    if (!unless.isEmpty() && list.join(QLatin1Char('|')).contains(unless)) return;
    add_jar(list, jar);
}

// ---- carried files ---------------------------------------------------------------------------

namespace {
QByteArray small_png(QRgb colour, int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into memory; save needs the buffer open for writing, and what it writes
    // lands in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
// The declaration has to be the very first thing in an XML file, so body must not bring one of its
// own.
QByteArray layout(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n") + body;
}
}  // namespace

// The tests run from special to general, and the first match decides. The ".png" test looks only
// at the ending, so every image gets the same 8 by 8 grey picture, whatever its folder.
QByteArray carried_file(const QString& path) {
    if (path.endsWith(QStringLiteral(".png"))) return small_png(qRgba(0x80, 0x80, 0x80, 0xff));
    if (path == QStringLiteral("res/anim/youmi_anim_splash_enter.xml"))
        return layout("<set xmlns:android=\"http://schemas.android.com/apk/res/android\">\r\n"
                      "<alpha android:fromAlpha=\"0.0\" android:toAlpha=\"1.0\" android:duration=\"800\" />\r\n</set>\r\n");
    // Must stay above the general "res/layout/" test, which would otherwise return a bare
    // LinearLayout for it. The drawables it refers to are written by the same step through w5, so
    // a name changed in one place has to change in the other.
    if (path == QStringLiteral("res/layout/youmi_activity_splashym.xml"))
        return layout("<RelativeLayout xmlns:android=\"http://schemas.android.com/apk/res/android\" android:layout_width=\"match_parent\" "
                      "android:layout_height=\"match_parent\" android:background=\"@drawable/youmi_background\">\r\n"
                      "<RelativeLayout android:id=\"@+id/rl_splash\" android:layout_width=\"match_parent\" android:layout_height=\"match_parent\" "
                      "android:layout_marginBottom=\"80dp\">\r\n"
                      "<View android:id=\"@+id/view_divider\" android:layout_width=\"match_parent\" android:layout_height=\"3dp\" "
                      "android:layout_alignParentBottom=\"true\" android:background=\"@drawable/youmi_bg_divider\" />\r\n"
                      "</RelativeLayout>\r\n</RelativeLayout>\r\n");
    if (path == QStringLiteral("res/xml/nfc_tech_filter.xml"))
        return "<resources xmlns:xliff=\"urn:oasis:names:tc:xliff:document:1.2\">\n    <tech-list>\n"
               "        <tech>android.nfc.tech.MifareClassic</tech>\n        <tech>android.nfc.tech.IsoDep</tech>\n"
               "    </tech-list>\n</resources>\n";
    if (path.startsWith(QStringLiteral("res/layout/")))
        return layout("<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\" android:layout_width=\"match_parent\" "
                      "android:layout_height=\"wrap_content\" android:orientation=\"vertical\" />\r\n");
    if (path == QStringLiteral("assets/iflytek/recognize.xml")) return layout("<recognize />\r\n");
    // An unknown path gives empty bytes, which the callers write out as an empty file.
    return {};
}

// ---- running the chain -----------------------------------------------------------------------

namespace {

QString source_path(const LibraryChainContext& c, FileSource from, const QString& name) {
    switch (from) {
    case FileSource::Extension: return c.extension_folder + QLatin1Char('/') + name;
    case FileSource::Resource: return c.program_folder + QStringLiteral("/resource/") + name;
    case FileSource::ProgramFolder: return c.program_folder + QLatin1Char('/') + name;
    }
    return {};
}

// A copy over any earlier file; a missing source leaves the target missing (not a failure).
void copy_over(const QString& from, const QString& to) {
    // Tested before the remove, so without a source an earlier target is not deleted.
    if (!QFileInfo(from).isFile()) return;
    // QFile::copy does not overwrite, so an existing target has to go first or the old content
    // would stay.
    QFile::remove(to);
    QFile::copy(from, to);
}

// Replaces the whole content and counts a short write as failure. It does not create the parent
// folder; callers make it beforehand.
bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString piece_value(const BuildRequirements& r, PieceValue v) {
    switch (v) {
    case PieceValue::None: return {};
    case PieceValue::BaiduLocationKey: return r.baidu_location_key;
    case PieceValue::YoumiChannel: return r.youmi_channel;
    case PieceValue::TencentKey: return r.tencent_key;
    case PieceValue::AMapKey: return r.amap_key;
    case PieceValue::RongCloudKey: return r.rongcloud_key;
    }
    return {};
}

// Looks in the extension folder only and reports the first missing jar, so with two missing the
// second shows up on the next build.
StepResult require(const LibraryChainContext& c, std::span<const JarNeed> jars) {
    for (const JarNeed& j : jars)
        if (!QFileInfo(c.extension_folder + QLatin1Char('/') + QString::fromUtf8(j.jar)).isFile())
            return BuildStop{missing_jar_text(QString::fromUtf8(j.code)), StopForm::Box, StopCleanup::Full, {}};
    return std::nullopt;
}

StepResult box(const char* text) { return BuildStop{QString::fromUtf8(text), StopForm::Box, StopCleanup::Full, {}}; }

StepResult wechat(LibraryChainContext& c, int kind) {
    // An unbound compile function is treated like a failed compile, so a WeChat component cannot
    // pass without its entry class. The kind is 1 for sharing, 2 for payment and 3 for WeChat
    // payment inside Wanpu.
    if (c.compile_wechat_entry_class && c.compile_wechat_entry_class(kind)) return std::nullopt;
    return BuildStop{QString(), StopForm::Ended, StopCleanup::RuntimeCopy, {}};  // the compile showed its message
}

StepResult run_hook(LibraryChainContext& c, ChainHook hook) {
    const BuildRequirements& r = *c.requirements;
    const QString& W = c.work_folder;
    switch (hook) {
    case ChainHook::None: break;
    case ChainHook::BaiduLocationArchive:
        // Asked in the before hook so that a missing archive gives this message with its code,
        // before the step has added a jar or made a folder.
        if (!QFileInfo(c.program_folder + QStringLiteral("/resource/baidu.dll")).isFile())
            return box("编译失败，百度定位资源文件丢失，请重新安装Qiv！错误代码：0008");
        break;
    case ChainHook::YoumiPermission: append_usage_stats_permission(*c.permission_text); break;
    case ChainHook::Wanpu:
        // WeChat payment inside Wanpu needs one more jar, another manifest piece and a compiled
        // entry class. This branch returns, so the plain Wanpu piece below is not inserted as
        // well.
        if (r.wanpu_wechat_pay == QStringLiteral("真")) {
            add_jar_unless(*c.jar_list, c.extension_folder + QStringLiteral("/libammsdk.jar"), QStringLiteral("/libammsdk.jar"));
            insert_manifest_piece(*c.manifest_text, manifest_piece(ManifestPiece::WanpuWithWeChat));
            return wechat(c, 3);
        }
        insert_manifest_piece(*c.manifest_text, manifest_piece(ManifestPiece::Wanpu));
        break;
    case ChainHook::Iflytek: {
        // These two files come from the user's own developer package, so they are looked for in
        // the project's libs and not in the extension folder.
        if (!QFileInfo(W + QStringLiteral("/libs/Msc.jar")).isFile())
            return box("请先导入你自己在讯飞语音平台申请到的开发包中的Msc.jar文件");
        if (!QFileInfo(W + QStringLiteral("/libs/armeabi/libmsc.so")).isFile())
            return box("请先导入你自己在讯飞语音平台申请到的开发包中的libmsc.so文件");
        const QString folder = W + QStringLiteral("/assets/iflytek");
        // Only a missing folder is filled. Once it exists nothing in it is touched, so the user's
        // own pictures stay, and a single deleted file is not written again.
        if (!QFileInfo(folder).isDir()) {
            QDir().mkpath(folder);
            for (const char* name : {"recognize.xml", "voice_bg.9.png", "voice_empty.png", "voice_full.png", "waiting.png", "warning.png"}) {
                const QString rel = QStringLiteral("assets/iflytek/") + QString::fromUtf8(name);
                write_file(W + QLatin1Char('/') + rel, carried_file(rel));
            }
        }
        break;
    }
    case ChainHook::AMapKey:
        if (r.amap_key.isEmpty()) return box("高德地图秘钥不能为空！请在属性框中填写秘钥");
        break;
    case ChainHook::RongCloudKey:
        if (r.rongcloud_key.isEmpty()) return box("融云通讯秘钥不能为空！请在属性框中填写秘钥");
        break;
    case ChainHook::RongConversationList:
        // Reached through the without column of step 35, so only when RongCloud itself is not
        // used: the conversation list on its own stops the build.
        if (r.has(Need::RongConversationList)) return box("融云会话列表框必须与融云通讯组件同时使用才能编译！");
        break;
    case ChainHook::WeChatShare: return wechat(c, 1);
    case ChainHook::WeChatPay: return wechat(c, 2);
    }
    return std::nullopt;
}

// Runs one row in a fixed order: jars needed by everyone, before hook, jars needed by users of the
// component, jar list, folders, deletes, copies, writes, extraction, manifest, after hook. Folders
// come ahead of everything that puts files into them, and each stop is returned at once, so the
// rest of the row does not run.
StepResult run_step(LibraryChainContext& c, const ChainStep& step) {
    const BuildRequirements& r = *c.requirements;
    const QString& W = c.work_folder;
    if (StepResult stop = require(c, step.required)) return stop;
    const bool active = step.need != Need::None && r.has(step.need);
    // Set to "0" first and raised to "1" near the end, so the variable is defined even for an
    // unused component and a row that stops halfway leaves "0".
    if (step.env_var) c.environment->set(QString::fromUtf8(step.env_var), QStringLiteral("0"));
    if (!active) return run_hook(c, step.without);
    // Goes before the jar check, so a RongCloud project with an empty key and no jar is told about
    // the key first.
    if (StepResult stop = run_hook(c, step.before)) return stop;
    if (StepResult stop = require(c, step.required_with_need)) return stop;
    for (const JarAdd& a : step.added) {
        const QString name = QString::fromUtf8(a.jar);
        const QString path = a.from_project_libs ? W + QStringLiteral("/libs/") + name : c.extension_folder + QLatin1Char('/') + name;
        // The path is listed without testing that the file exists. For jars taken from W/libs the
        // copy follows further down in the same step.
        add_jar_unless(*c.jar_list, path, a.unless ? QString::fromUtf8(a.unless) : QString());
    }
    for (const char* folder : step.folders) QDir().mkpath(W + QLatin1Char('/') + QString::fromUtf8(folder));
    for (const char* file : step.deletes) QFile::remove(W + QLatin1Char('/') + QString::fromUtf8(file));
    for (const FileCopy& copy : step.copies)
        copy_over(source_path(c, copy.from, QString::fromUtf8(copy.name)), W + QLatin1Char('/') + QString::fromUtf8(copy.to));
    for (const CarriedWrite& w : step.writes) {
        const QString rel = QString::fromUtf8(w.path);
        const QString target = W + QLatin1Char('/') + rel;
        if (w.only_when_missing && QFileInfo::exists(target)) continue;
        write_file(target, carried_file(rel));
    }
    if (step.extraction.archive) {
        // For step 3 the copy is W/libs/baidu.zip and the target W/libs, which exists because the
        // folders were made above. For step 7 the copy is W/wanpu.zip, and the empty into gives W
        // with no slash added.
        const QString copy = W + QLatin1Char('/') + QString::fromUtf8(step.extraction.copy);
        const QString into = W + (QByteArray(step.extraction.into).isEmpty() ? QString() : QLatin1Char('/') + QString::fromUtf8(step.extraction.into));
        // A copy left by an interrupted build would make QFile::copy refuse, and the old archive
        // would be unpacked.
        QFile::remove(copy);
        QFile::copy(source_path(c, FileSource::Resource, QString::fromUtf8(step.extraction.archive)), copy);
        // On failure the temporary copy is handed over as also_delete, because the return skips
        // the remove below.
        if (!extract_archive(copy, into))
            return BuildStop{QString::fromUtf8(step.extraction.failure), StopForm::Line, StopCleanup::Full, copy};
        QFile::remove(copy);
    }
    if (step.piece != ManifestPiece::None)
        insert_manifest_piece(*c.manifest_text, manifest_piece(step.piece, piece_value(r, step.piece_value), c.package_name));
    if (step.env_var) c.environment->set(QString::fromUtf8(step.env_var), QStringLiteral("1"));
    // The after hook can still stop the build, as a failed WeChat compile does in steps 40 and 41,
    // when the jar and the manifest piece are already in.
    return run_hook(c, step.after);
}

}  // namespace

// Appends to whatever the context already holds, and most jars have no guard, so each build should
// start with a fresh jar list and manifest text; a second run on the same context would list those
// jars twice.
StepResult add_component_libraries(LibraryChainContext& c) {
    for (const ChainStep& step : kChain)
        if (StepResult stop = run_step(c, step)) return stop;
    return std::nullopt;
}

}  // namespace qiv
