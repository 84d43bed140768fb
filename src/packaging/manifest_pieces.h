#pragma once
#include <QString>

namespace qiv {

// The manifest additions the build hands to the packaging program. A piece goes in front of a
// text unless the text already holds it, so the finished text lists the last piece first.

// The built-in pieces of the components that wrap an outside SDK, in the order of the library
// chain that puts them in.
enum class ManifestPiece {
    None,
    BaiduLocation,    // ★ = the 百度定位 key
    Youmi,            // ★ = the 有米广告 channel
    Wanpu,
    WanpuWithWeChat,
    OfferWall,
    Yjf,
    Tencent,          // ★ = the 腾讯互联 key
    BaiduPush,
    UmengUpdate,
    BaiduPlayer,
    AMap,             // the key is written into the piece
    RongCloud,        // ★ = the 融云通讯 key, ◆ = the package name
    WeChatShare,
    WeChatPay,
};

// The piece completed with its values ("★" by value, "◆" by package_name), ending in CR LF.
QString manifest_piece(ManifestPiece piece, const QString& value = {}, const QString& package_name = {});

// Completes a stored piece: every "★" by value, every "◆" by package_name, CR LF appended when
// it does not end with one.
QString complete_manifest_piece(const QString& stored, const QString& value, const QString& package_name);

// text becomes piece + text unless text already contains piece (exact substring).
void insert_manifest_piece(QString& text, const QString& piece);

// The usage-statistics permission, the one addition that goes at the end of permission_text.
QString usage_stats_permission();
void append_usage_stats_permission(QString& permission_text);

// XML-escapes a value for an attribute or a text of a manifest or resource file (& < > " ').
QString xml_escaped(const QString& value);
// The same for the text of an Android string resource: also \' and \" as aapt requires.
QString android_string_escaped(const QString& value);

}  // namespace qiv
