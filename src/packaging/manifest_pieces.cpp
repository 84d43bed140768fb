/*
 * Supplies the manifest XML for components that wrap an outside SDK, with helpers that escape
 * values and merge the XML into the build's text. manifest_piece takes the constant text from
 * stored_piece, escapes the value and lets complete_manifest_piece put it and the package name in
 * place of the marks ★ and ◆. The finished piece can then go to insert_manifest_piece, which puts
 * it in front of the text. Duplicates are recognised by exact text, so a change of spacing or line
 * ends in a constant makes a different piece. No state is kept between calls.
 */
#include "packaging/manifest_pieces.h"

namespace qiv {

namespace {

// Attribute values are in the android namespace unless another prefix is written.
const char* stored_piece(ManifestPiece piece) {
    // Apart from None's, the literals end in CR LF, so pieces put in front of one another stay on
    // lines of their own. There is no default label, so a compiler that checks enum switches can
    // point out a new piece left without a text.
    switch (piece) {
    case ManifestPiece::None: return "";
    // The key has to stand in the meta-data element, where the SDK looks it up by the name beside
    // it. The colon in ":remote" makes a process private to the app, so the service shares no
    // static data with the app's main process.
    case ManifestPiece::BaiduLocation:
        return "<service android:name=\"com.baidu.location.f\" android:enabled=\"true\" android:process=\":remote\">\r\n"
               "<intent-filter><action android:name=\"com.baidu.location.service_v2.2\" /></intent-filter>\r\n"
               "</service>\r\n"
               "<meta-data android:name=\"com.baidu.lbsapi.API_KEY\" android:value=\"★\" />\r\n";
    // The only mark is the channel in the last line. The package filter needs its data element:
    // the system's package broadcasts carry a "package:" URI, and a filter without a scheme does
    // not match an intent that has one.
    case ManifestPiece::Youmi:
        return "<activity android:name=\"com.qiv.runtime.components.impl.android.n43.SplashActivity\" android:configChanges=\"keyboard|keyboardHidden|screenSize|orientation\" android:screenOrientation=\"portrait\" />\r\n"
               "<activity android:name=\"com.qiv.runtime.components.impl.android.n43.SplashActivity2\" android:configChanges=\"keyboard|keyboardHidden|screenSize|orientation\" android:screenOrientation=\"portrait\" />\r\n"
               "<activity android:name=\"net.youmi.android.normal.video.VideoActivity\" android:configChanges=\"keyboard|keyboardHidden|screenSize|orientation\" android:screenOrientation=\"landscape\" android:theme=\"@android:style/Theme.NoTitleBar\" />\r\n"
               "<activity android:name=\"net.youmi.android.AdBrowser\" android:theme=\"@android:style/Theme.NoTitleBar\" android:configChanges=\"keyboard|keyboardHidden|orientation\" />\r\n"
               "<service android:name=\"net.youmi.android.AdService\" android:exported=\"false\" />\r\n"
               "<receiver android:name=\"net.youmi.android.AdReceiver\" android:exported=\"false\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.PACKAGE_ADDED\" /><action android:name=\"android.intent.action.PACKAGE_INSTALL\" /><data android:scheme=\"package\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<service android:name=\"net.youmi.android.ExpService\" android:exported=\"false\" />\r\n"
               "<receiver android:name=\"net.youmi.android.offers.OffersReceiver\" android:exported=\"false\" />\r\n"
               "<meta-data android:name=\"splashAnim\" android:value=\"true\" />\r\n"
               "<meta-data android:name=\"YOUMI_CHANNEL\" android:value=\"★\" />\r\n";
    // Both payment variants share this text, and manifest_piece adds kWanpuWeChatTail for the
    // second, so an edit here changes both. There is no mark, so a value passed in has no effect.
    // @style/Theme.UPPay, without the "android:" prefix, is looked up in the app's own resources;
    // the style must be there or the resource step cannot resolve it.
    case ManifestPiece::Wanpu:
    case ManifestPiece::WanpuWithWeChat:
        return "<activity android:name=\"com.wanpu.pay.PayView\" android:configChanges=\"keyboardHidden|orientation\" />\r\n"
               "<activity android:name=\"com.payeco.android.plugin.PayecoPluginLoadingActivity\" android:exported=\"true\" android:screenOrientation=\"portrait\" android:theme=\"@android:style/Theme.Translucent\" android:windowSoftInputMode=\"adjustPan|stateHidden\" />\r\n"
               "<activity android:name=\"com.payeco.android.plugin.PayecoOrderDetailActivity\" android:screenOrientation=\"portrait\" android:windowSoftInputMode=\"adjustPan|stateHidden\" />\r\n"
               "<activity android:name=\"com.payeco.android.plugin.PayecoPayResultActivity\" android:screenOrientation=\"portrait\" android:windowSoftInputMode=\"adjustPan|stateHidden\" />\r\n"
               "<activity android:name=\"com.payeco.android.plugin.PayecoWebViewActivity\" android:screenOrientation=\"portrait\" android:windowSoftInputMode=\"adjustPan|stateHidden\" />\r\n"
               "<activity android:name=\"com.payeco.android.plugin.PayecoRiskControlActivity\" android:configChanges=\"orientation|keyboardHidden\" android:screenOrientation=\"portrait\" android:windowSoftInputMode=\"adjustPan|stateHidden\" />\r\n"
               "<activity android:name=\"com.alipay.sdk.app.H5PayActivity\" android:configChanges=\"orientation|keyboardHidden|navigation\" android:exported=\"false\" android:screenOrientation=\"behind\" />\r\n"
               "<activity android:name=\"com.unionpay.uppay.PayActivity\" android:configChanges=\"orientation|keyboardHidden\" android:screenOrientation=\"portrait\" android:theme=\"@style/Theme.UPPay\" />\r\n"
               "<activity android:name=\"com.unionpay.uppay.PayActivityEx\" android:configChanges=\"orientation|keyboardHidden\" android:screenOrientation=\"portrait\" android:theme=\"@style/Theme.UPPay\" android:windowSoftInputMode=\"adjustResize\" />\r\n";
    case ManifestPiece::OfferWall:
        return "<activity android:name=\"com.baidu.mobads.appoffers.OffersActivity\" android:configChanges=\"keyboard|keyboardHidden\" />\r\n";
    case ManifestPiece::Yjf:
        return "<activity android:name=\"org.adver.score.sdk.view.WallActivity\" android:configChanges=\"keyboardHidden|orientation\" />\r\n"
               "<activity android:name=\"org.adver.score.sdk.view.DetailActivity\" android:configChanges=\"keyboardHidden|orientation\" />\r\n"
               "<activity android:name=\"org.adver.score.sdk.view.WebActivityvity\" android:configChanges=\"keyboardHidden|orientation\" />\r\n";
    // The mark is only part of the scheme here: the value 1234 gives "tencent1234", the address by
    // which the login page hands control back to this app. BROWSABLE lets a browser follow such a
    // link, and DEFAULT is needed for an implicit activity start to match.
    case ManifestPiece::Tencent:
        return "<activity android:name=\"com.tencent.connect.common.AssistActivity\" android:theme=\"@android:style/Theme.Translucent.NoTitleBar\" android:screenOrientation=\"portrait\" />\r\n"
               "<activity android:name=\"com.tencent.tauth.AuthActivity\" android:launchMode=\"singleTask\" android:noHistory=\"true\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><category android:name=\"android.intent.category.BROWSABLE\" /><data android:scheme=\"tencent★\" /></intent-filter>\r\n"
               "</activity>\r\n";
    // PushServiceReceiver, RegistrationReceiver and PushService name the same private process and
    // must keep the same name to run together; MyPushMessageReceiver and CommandService name none
    // and run in the app's default one. PACKAGE_REMOVED has a filter of its own because a data
    // element applies to its whole filter: put together with METHOD and BIND_SYNC, it would make
    // those match only intents with a "package:" URI.
    case ManifestPiece::BaiduPush:
        return "<activity android:name=\"com.baidu.android.pushservice.richmedia.MediaViewActivity\" android:configChanges=\"orientation|keyboardHidden\" android:label=\"MediaViewActivity\" />\r\n"
               "<activity android:name=\"com.baidu.android.pushservice.richmedia.MediaListActivity\" android:configChanges=\"orientation|keyboardHidden\" android:label=\"MediaListActivity\" android:launchMode=\"singleTask\" />\r\n"
               "<receiver android:name=\"com.qiv.runtime.components.impl.android.n68.MyPushMessageReceiver\">\r\n"
               "<intent-filter><action android:name=\"com.baidu.android.pushservice.action.MESSAGE\" /><action android:name=\"com.baidu.android.pushservice.action.RECEIVE\" /><action android:name=\"com.baidu.android.pushservice.action.notification.CLICK\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<receiver android:name=\"com.baidu.android.pushservice.PushServiceReceiver\" android:process=\":bdservice_v1\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.BOOT_COMPLETED\" /><action android:name=\"android.net.conn.CONNECTIVITY_CHANGE\" /><action android:name=\"com.baidu.android.pushservice.action.notification.SHOW\" /><action android:name=\"com.baidu.android.pushservice.action.media.CLICK\" /><action android:name=\"android.intent.action.MEDIA_MOUNTED\" /><action android:name=\"android.intent.action.USER_PRESENT\" /><action android:name=\"android.intent.action.ACTION_POWER_CONNECTED\" /><action android:name=\"android.intent.action.ACTION_POWER_DISCONNECTED\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<receiver android:name=\"com.baidu.android.pushservice.RegistrationReceiver\" android:process=\":bdservice_v1\">\r\n"
               "<intent-filter><action android:name=\"com.baidu.android.pushservice.action.METHOD\" /><action android:name=\"com.baidu.android.pushservice.action.BIND_SYNC\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.intent.action.PACKAGE_REMOVED\" /><data android:scheme=\"package\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<service android:name=\"com.baidu.android.pushservice.PushService\" android:exported=\"true\" android:process=\":bdservice_v1\">\r\n"
               "<intent-filter><action android:name=\"com.baidu.android.pushservice.action.PUSH_SERVICE\" /></intent-filter>\r\n"
               "</service>\r\n"
               "<service android:name=\"com.baidu.android.pushservice.CommandService\" android:exported=\"true\" />\r\n";
    case ManifestPiece::UmengUpdate:
        return "<service android:name=\"com.umeng.update.net.DownloadingService\" android:process=\":DownloadingService\" />\r\n"
               "<activity android:name=\"com.umeng.update.UpdateDialogActivity\" android:theme=\"@android:style/Theme.Translucent.NoTitleBar\" />\r\n";
    // The filter has no data element, so it matches implicit VIEW intents only when they carry
    // neither a URI nor a type. An explicit start by class name does not go through the filter.
    case ManifestPiece::BaiduPlayer:
        return "<activity android:name=\"com.qiv.runtime.components.impl.android.n86.VideoViewPlayingActivity\" android:configChanges=\"keyboardHidden|orientation\" android:exported=\"true\" android:screenOrientation=\"landscape\" android:launchMode=\"singleTask\" android:theme=\"@android:style/Theme.NoTitleBar.Fullscreen\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><category android:name=\"android.intent.category.BROWSABLE\" /></intent-filter>\r\n"
               "</activity>\r\n";
    // The line feeds between the attributes are plain white space to an XML reader, but they count
    // in the exact comparison of insert_manifest_piece, so they are part of what identifies this
    // piece.
    case ManifestPiece::AMap:
        return "<meta-data\n android:name=\"com.amap.api.v2.apikey\"\n android:value=\"★\" />\r\n";
    // The one piece that uses both marks: ★ once for the key, and ◆ in the host of each "rong"
    // link. The "com." stands in the text already, so package_name comes without it: "demo" gives
    // the host "com.demo", and passing "com.demo" would give "com.com.demo". android:path accepts
    // just the path written, while android:pathPrefix also accepts what follows it, such as an id
    // after "/conversation/". The components marked ":push" share one private process.
    case ManifestPiece::RongCloud:
        return "<meta-data android:name=\"RONG_CLOUD_APP_KEY\" android:value=\"★\" />\r\n"
               "<activity android:name=\"io.rong.imkit.RongActivity\" android:screenOrientation=\"portrait\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:pathPrefix=\"/conversationsetting/\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:path=\"/grouplist\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:path=\"/conversationgrouplist\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:pathPrefix=\"/friend/\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "</activity>\r\n"
               "<activity android:name=\"io.rong.imkit.RongSingleActivity\" android:launchMode=\"singleTask\" android:screenOrientation=\"portrait\" />\r\n"
               "<activity android:name=\"io.rong.imkit.RongSecActivity\" android:launchMode=\"singleTask\" android:screenOrientation=\"portrait\">\r\n"
               "<intent-filter><action android:name=\"android.intent.action.VIEW\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:pathPrefix=\"/conversation/\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "</activity>\r\n"
               "<activity android:name=\"io.rong.voipkit.activity.CallSideActivity\" android:screenOrientation=\"portrait\" />\r\n"
               "<activity android:name=\"io.rong.voipkit.activity.CalledSideActivity\" android:excludeFromRecents=\"true\" android:screenOrientation=\"portrait\">\r\n"
               "<intent-filter><action android:name=\"io.rong.voipkit.calledSideActivity.action\" /><category android:name=\"android.intent.category.DEFAULT\" /><data android:host=\"com.◆\" android:path=\"/calledsideactivity\" android:scheme=\"rong\" /></intent-filter>\r\n"
               "</activity>\r\n"
               "<service android:name=\"io.rong.imkit.service.RongIMService\" android:enabled=\"true\" android:exported=\"false\" android:priority=\"1000\" />\r\n"
               "<service android:name=\"io.rong.imlib.push.PushService\" android:process=\":push\">\r\n"
               "<intent-filter><category android:name=\"android.intent.category.DEFAULT\" /><action android:name=\"io.rong.push\" /></intent-filter>\r\n"
               "</service>\r\n"
               "<service android:name=\"io.rong.imlib.push.CommandService\" android:process=\":push\">\r\n"
               "<intent-filter><category android:name=\"android.intent.category.DEFAULT\" /><action android:name=\"io.rong.command\" /></intent-filter>\r\n"
               "</service>\r\n"
               "<receiver android:name=\"io.rong.imlib.push.PushReceiver\" android:process=\":push\">\r\n"
               "<intent-filter><action android:name=\"io.rong.imlib.action.push.heartbeat\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.net.conn.CONNECTIVITY_CHANGE\" /></intent-filter>\r\n"
               "<intent-filter><action android:name=\"android.intent.action.BOOT_COMPLETED\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<receiver android:name=\"io.rong.imlib.push.PushMessageReceiver\">\r\n"
               "<intent-filter><action android:name=\"io.rong.push.message\" /></intent-filter>\r\n"
               "</receiver>\r\n"
               "<service android:name=\"io.rong.imlib.RongService\" />\r\n";
    // A name with a leading dot is completed with the manifest's package, so the class must exist
    // as wxapi.WXEntryActivity inside the app's own package. It has to be exported because another
    // app, WeChat, starts it to hand back a result.
    case ManifestPiece::WeChatShare:
        return "<activity android:name=\".wxapi.WXEntryActivity\" android:label=\"\" android:exported=\"true\" android:launchMode=\"singleTask\" android:theme=\"@android:style/Theme.Translucent.NoTitleBar\" />\r\n";
    // Pay results come back to a class of their own, found under the app's package in the same way
    // as the share entry; the class name and the wxapi package are fixed by WeChat and cannot be
    // renamed.
    case ManifestPiece::WeChatPay:
        return "<activity android:name=\".wxapi.WXPayEntryActivity\" android:exported=\"true\" android:launchMode=\"singleTop\" />\r\n";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "";
}

// Follows the shared Wanpu text directly, which works because that text ends in CR LF. The first
// activity is relative to the app's package, while the second is a class of the SDK under its full
// name.
const char* kWanpuWeChatTail =
    "<activity android:name=\".wxapi.WXPayEntryActivity\" android:configChanges=\"keyboardHidden|orientation\" android:exported=\"true\" android:launchMode=\"singleTop\" />\r\n"
    "<activity android:name=\"com.wanpu.pay.WXActivity\" android:configChanges=\"keyboardHidden|orientation\" android:exported=\"true\" android:launchMode=\"singleTop\" />\r\n";

}  // namespace

// toHtmlEscaped leaves the apostrophe alone, so it is replaced afterwards. The other order would
// escape the new ampersand as well and turn &apos; into &amp;apos;. For example, a&'b becomes
// a&amp;&apos;b.
QString xml_escaped(const QString& value) { return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;")); }

// Two layers of escaping for two readers: the XML parser undoes the entities first, then aapt
// undoes the backslashes. The text it's comes out as it\'s, and "hi" as \&quot;hi\&quot;, which
// aapt receives as \"hi\".
QString android_string_escaped(const QString& value) {
    QString out = value;
    // Must come first, because the later steps add backslashes of their own that must stay single.
    // A typed \n becomes \\n, so the app shows the backslash and the letter instead of a line
    // break.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out = out.toHtmlEscaped();  // & < > and " as entities
    // Matches only real quotation marks: the characters &quot; typed by a user have become
    // &amp;quot; by now, which does not contain the sought text.
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\\&quot;"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return out;
}

// Does no escaping itself, so value and package_name must already be fit to stand inside an
// attribute. A stored text without marks keeps its wording and gains at most the line end.
QString complete_manifest_piece(const QString& stored, const QString& value, const QString& package_name) {
    QString piece = stored;
    // Runs before the package name is filled in, so a ◆ that comes in with value is replaced by
    // package_name too.
    piece.replace(QStringLiteral("★"), value);
    piece.replace(QStringLiteral("◆"), package_name);
    // A text that ends in a lone line feed also gets the pair. An empty stored text comes back as
    // a bare CR LF, which is not empty to insert_manifest_piece.
    if (!piece.endsWith(QStringLiteral("\r\n"))) piece += QStringLiteral("\r\n");
    return piece;
}

QString manifest_piece(ManifestPiece piece, const QString& value, const QString& package_name) {
    // Leaves before completion, which would add a line end; the empty result tells
    // insert_manifest_piece to change nothing.
    if (piece == ManifestPiece::None) return {};
    // The literals must be decoded as UTF-8, since ★ and ◆ take several bytes each and would not
    // be found by the replacements if read as Latin-1.
    QString stored = QString::fromUtf8(stored_piece(piece));
    // Added before completion, so both parts are treated as one text and found or inserted as a
    // whole.
    if (piece == ManifestPiece::WanpuWithWeChat) stored += QString::fromUtf8(kWanpuWeChatTail);
    // The values come from the project's components: escaped so they stay one attribute value.
    return complete_manifest_piece(stored, xml_escaped(value), package_name);
}

void insert_manifest_piece(QString& text, const QString& piece) {
    // The comparison covers the completed text, values included: the same piece with the same key
    // goes in once, while the same piece with another key is a different text and goes in as well.
    if (piece.isEmpty() || text.contains(piece)) return;
    text.prepend(piece);
}

// The tools prefix must be declared on the manifest's root element, or the XML does not parse;
// tools:ignore only quiets lint and grants nothing. The element has no line end of its own, which
// append_usage_stats_permission supplies.
QString usage_stats_permission() {
    return QStringLiteral("\t<uses-permission\n\t\tandroid:name=\"android.permission.PACKAGE_USAGE_STATS\"\n"
                          "\t\ttools:ignore=\"ProtectedPermissions\" />");
}

void append_usage_stats_permission(QString& permission_text) {
    const QString element = usage_stats_permission();
    // Looks for the element alone, without the line ends added below, so a second call finds the
    // first one's text and changes nothing. The inner tabs and line feeds must match too: the same
    // permission written on one line is not recognised.
    if (permission_text.contains(element)) return;
    // The leading CR LF puts the element on a new line even when the text before it does not end
    // with one.
    permission_text += QStringLiteral("\r\n") + element + QStringLiteral("\r\n");
}

}  // namespace qiv
