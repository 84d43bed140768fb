/*
 * Builds the Java activity through which WeChat calls an app back and adds it to the app's runtime
 * jar. A kind number picks a table row and a source template; the package name is filled in, the
 * source is written into the work folder's wxapi folder, javac compiles it, and jar adds the
 * compiled com folder to QivRuntime.jar. Each step reads what the one before left on disk, so
 * their order is fixed. Once the kind is found, a failing step shows the row's failure line in the
 * session and clears build_running.
 */
#include "packaging/wechat_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>

#include "packaging/build_run.h"
#include "packaging/build_session.h"
#include "common/file_write.h"
#include "common/gbk_codec.h"
#include "common/process_runner.h"
#include "common/tool_paths.h"

namespace qiv {

namespace {

// Must stand before kKinds, which copies it while being built: objects in one source file are
// constructed in the order they are written.
const QString kWeChatSdk = QStringLiteral("libammsdk.jar");

// Rows are found by their first number, not their position. Kinds 2 and 3 share a class name and
// package, so they compile to the same class file, and the one added to a jar later replaces the
// other's entry.
const WeChatEntryKind kKinds[] = {
    {1, "WXEntryActivity", "正在编译代码：微信分享接口类\r\n", "编译微信分享接口类失败，编译停止！", {kWeChatSdk}},
    {2, "WXPayEntryActivity", "正在编译代码：微信支付接口类\r\n", "编译微信支付接口类失败，编译停止！", {kWeChatSdk}},
    {3, "WXPayEntryActivity", "正在编译代码：万普微信支付接口类\r\n", "编译万普微信支付接口类失败，编译停止！",
     {QStringLiteral("WanpuPay_4.2.0.jar"), kWeChatSdk}},
};
// A new row also needs its own case in wechat_entry_source, which otherwise returns an empty
// source for it.
static_assert(std::size(kKinds) == 3, "three entry classes");

// Share and login: the extra "task" picks the request; the response goes back to the app as the
// broadcast QIVWEIXIN.
const char* const kShareTemplate = R"(
package com.◆.wxapi;

import android.app.Activity;
import android.content.Intent;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.os.Bundle;
import android.widget.FrameLayout;
import com.tencent.mm.sdk.modelbase.BaseReq;
import com.tencent.mm.sdk.modelbase.BaseResp;
import com.tencent.mm.sdk.modelmsg.SendAuth;
import com.tencent.mm.sdk.modelmsg.SendMessageToWX;
import com.tencent.mm.sdk.modelmsg.WXImageObject;
import com.tencent.mm.sdk.modelmsg.WXMediaMessage;
import com.tencent.mm.sdk.modelmsg.WXTextObject;
import com.tencent.mm.sdk.modelmsg.WXWebpageObject;
import com.tencent.mm.sdk.openapi.IWXAPI;
import com.tencent.mm.sdk.openapi.IWXAPIEventHandler;
import com.tencent.mm.sdk.openapi.WXAPIFactory;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.net.URL;

public class WXEntryActivity extends Activity implements IWXAPIEventHandler {
    private IWXAPI api;
    private int requestCode = 1;
    private String key = "";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        setContentView(new FrameLayout(this));
        Bundle extras = getIntent().getExtras();
        if (extras == null) extras = new Bundle();
        key = extras.getString("key");
        if (key == null) key = "";
        api = WXAPIFactory.createWXAPI(this, key, true);
        api.registerApp(key);
        api.handleIntent(getIntent(), this);
        String task = extras.getString("task");
        if ("登录微信".equals(task)) 登录微信();
        else if ("分享文字".equals(task)) 分享文字(extras);
        else if ("分享图片1".equals(task)) 分享图片1(extras);
        else if ("分享图片2".equals(task)) 分享图片2(extras);
        else if ("分享图片3".equals(task)) 分享图片3(extras);
        else if ("分享链接1".equals(task)) 分享链接1(extras);
        else if ("分享链接2".equals(task)) 分享链接2(extras);
    }

    @Override
    protected void onNewIntent(Intent intent) {
        super.onNewIntent(intent);
        setIntent(intent);
        api.handleIntent(intent, this);
    }

    private void 登录微信() {
        requestCode = 2;
        SendAuth.Req req = new SendAuth.Req();
        req.scope = "snsapi_userinfo";
        req.state = "wechat_sdk_qiv";
        api.sendReq(req);
    }

    private void share(WXMediaMessage message, Bundle extras) {
        requestCode = 1;
        SendMessageToWX.Req req = new SendMessageToWX.Req();
        req.transaction = String.valueOf(System.currentTimeMillis());
        req.message = message;
        req.scene = extras.getInt("scene");
        api.sendReq(req);
    }

    private void 分享文字(Bundle extras) {
        String text = extras.getString("text");
        WXMediaMessage message = new WXMediaMessage(new WXTextObject(text));
        message.description = text;
        share(message, extras);
    }

    private void 分享图片1(Bundle extras) {
        share(new WXMediaMessage(new WXImageObject(extras.getByteArray("imageData"))), extras);
    }

    private void 分享图片2(Bundle extras) {
        WXImageObject image = new WXImageObject();
        image.setImagePath(extras.getString("imagePath"));
        share(new WXMediaMessage(image), extras);
    }

    // The thumbnail is downloaded first, away from the main thread, which may not use the network.
    private void 分享图片3(final Bundle extras) {
        final String url = extras.getString("imageUrl");
        new Thread(new Runnable() {
            public void run() {
                try {
                    InputStream in = new URL(url).openStream();
                    Bitmap picture = BitmapFactory.decodeStream(in);
                    in.close();
                    ByteArrayOutputStream thumb = new ByteArrayOutputStream();
                    picture.compress(Bitmap.CompressFormat.PNG, 100, thumb);
                    WXImageObject image = new WXImageObject();
                    image.imageUrl = url;
                    WXMediaMessage message = new WXMediaMessage(image);
                    message.thumbData = thumb.toByteArray();
                    share(message, extras);
                } catch (Exception e) {
                    e.printStackTrace();
                }
            }
        }).start();
    }

    private WXMediaMessage page(Bundle extras) {
        WXMediaMessage message = new WXMediaMessage(new WXWebpageObject(extras.getString("url")));
        message.title = extras.getString("title");
        message.description = extras.getString("text");
        return message;
    }

    private void 分享链接1(Bundle extras) {
        share(page(extras), extras);
    }

    private void 分享链接2(Bundle extras) {
        WXMediaMessage message = page(extras);
        message.thumbData = extras.getByteArray("imageData");
        share(message, extras);
    }

    @Override
    public void onReq(BaseReq req) {}

    @Override
    public void onResp(BaseResp resp) {
        boolean ok = resp.errCode == BaseResp.ErrCode.ERR_OK;
        Intent intent = new Intent("QIVWEIXIN");
        intent.setPackage(getPackageName());
        intent.putExtra("requsetcode", requestCode);
        intent.putExtra("result", ok);
        if (requestCode == 2 && ok && resp instanceof SendAuth.Resp) intent.putExtra("code", ((SendAuth.Resp) resp).code);
        sendBroadcast(intent);
        finish();
    }
}
)";

// WeChat pay: the app id comes from the activity's own preferences; the pay result goes back to
// the app as the broadcast WEIXINZHIFU.
const char* const kPayTemplate = R"(package com.◆.wxapi;

import android.app.Activity;
import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import android.widget.FrameLayout;
import com.tencent.mm.sdk.constants.ConstantsAPI;
import com.tencent.mm.sdk.modelbase.BaseReq;
import com.tencent.mm.sdk.modelbase.BaseResp;
import com.tencent.mm.sdk.openapi.IWXAPI;
import com.tencent.mm.sdk.openapi.IWXAPIEventHandler;
import com.tencent.mm.sdk.openapi.WXAPIFactory;

public class WXPayEntryActivity extends Activity implements IWXAPIEventHandler {
    private IWXAPI api;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        setContentView(new FrameLayout(this));
        String appId = getPreferences(Context.MODE_PRIVATE).getString("WX_APP_ID", "");
        api = WXAPIFactory.createWXAPI(this, appId);
        api.handleIntent(getIntent(), this);
    }

    @Override
    protected void onNewIntent(Intent intent) {
        super.onNewIntent(intent);
        setIntent(intent);
        api.handleIntent(intent, this);
    }

    @Override
    public void onReq(BaseReq req) {}

    @Override
    public void onResp(BaseResp resp) {
        if (resp.getType() == ConstantsAPI.COMMAND_PAY_BY_WX) {
            Intent intent = new Intent("WEIXINZHIFU");
            intent.setPackage(getPackageName());
            intent.putExtra("result", resp.errCode == BaseResp.ErrCode.ERR_OK);
            sendBroadcast(intent);
        }
        finish();
    }
}
)";

// Wanpu's WeChat pay: the service's own activity does the work.
const char* const kWanpuTemplate =
    "package com.◆.wxapi;\r\nimport com.wanpu.pay.WXActivity;\r\n\npublic class WXPayEntryActivity extends WXActivity{\r\n\n\r\n\n\n}";

// Each LF becomes CR LF, so the text must hold bare LF: an existing CR LF would turn into CR CR
// LF. The Wanpu template already holds such pairs and does not pass through here.
QString with_crlf(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

// The build's tools get the JDK's home and nothing of the packager's environment. A session
// that never chose its JDK takes the one the tool-path layer finds.
ToolRun jdk_run(const BuildSession& s, const QString& tool, const QStringList& args, const QString& folder) {
    const QString jdk = s.jdk_folder.isEmpty() ? find_jdk_folder(s.program_folder) : s.jdk_folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Java_Home"), jdk);
    return {jdk_tool(jdk, tool), args, folder, env};
}

// javac over the class and the classes it imports; judged by its exit code and by "错误" in
// what it printed (which the pane does not show).
bool compile_class(const BuildSession& s, const WeChatEntryKind& k, const QString& source, const QString& folder) {
    const QString ext = extension_jar_folder(s.program_folder);
    // Compiles against the program's own runtime library, since the work folder's copy may not
    // exist yet. For kind 3 the path is QivRuntime.jar, android.jar, WanpuPay_4.2.0.jar,
    // libammsdk.jar.
    QStringList classpath{ext + QStringLiteral("/QivRuntime.jar"), s.program_folder + QStringLiteral("/sdk/platforms/android-2.2/android.jar")};
    for (const QString& jar : k.sdk_jars) classpath << ext + QLatin1Char('/') + jar;
    bool error_printed = false;
    const ToolRunResult r = run_tool(jdk_run(s, QStringLiteral("javac"), javac_arguments(classpath, {source}, folder), folder),
                                     [&](const QString& line) {
                                         if (line.contains(QStringLiteral("错误"))) error_printed = true;
                                     });
    // Both signs must be good: a successful exit code with one 错误 line anywhere in the output is a
    // failure, and so is a failing exit code without such a line.
    return r.ok() && !error_printed;
}

// jar uvf: the compiled package folder com goes into the work folder's runtime library.
bool add_to_runtime(const BuildSession& s, const QString& folder) {
    const QString jar = s.project.project_work_folder + QStringLiteral("/QivRuntime.jar");
    // QFile::copy does not overwrite, so without the check a second call in the same work folder
    // would fail here. Keeping the jar that is there also keeps the classes added to it earlier.
    if (!QFileInfo(jar).isFile() && !QFile::copy(extension_jar_folder(s.program_folder) + QStringLiteral("/QivRuntime.jar"), jar))
        return false;
    // The name com is relative, so jar has to run in the folder that holds it. The entries then
    // start with com/ and match the Java package, which full paths would not.
    return run_tool(jdk_run(s, QStringLiteral("jar"), {QStringLiteral("uvf"), jar, QStringLiteral("com")}, folder), nullptr).ok();
}

// Returns false in every case, so that a caller can hand the result straight on. With
// build_running cleared, the caller must not carry on with the build.
bool fail(BuildSession& s, const WeChatEntryKind& k) {
    s.append(QString::fromUtf8(k.failure_line));
    s.build_running = false;
    return false;
}

}  // namespace

// Searches the table, so a number such as 4 gives nullptr and not a read past the end. The row is
// static: callers must not delete it.
const WeChatEntryKind* wechat_entry_kind(int kind) {
    for (const WeChatEntryKind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Puts the package name in place of each ◆: for kind 2 and the name shop, the first line becomes
// "package com.shop.wxapi;". The name goes in unchecked, so compile_wechat_entry_class tests it
// first. An unknown kind gives a null string.
QString wechat_entry_source(int kind, const QString& package_name) {
    QString text;
    switch (kind) {
    case 1: text = with_crlf(kShareTemplate); break;
    case 2: text = with_crlf(kPayTemplate); break;
    case 3: text = QString::fromUtf8(kWanpuTemplate); break;
    default: return {};
    }
    return text.replace(QChar(u'◆'), package_name);
}

// Stops at the first step that fails. An unknown kind returns false before a line is shown or
// build_running is touched, because both texts come from the row.
bool compile_wechat_entry_class(BuildSession& s, const QString& package_name, int kind) {
    const WeChatEntryKind* k = wechat_entry_kind(kind);
    if (!k) return false;
    // The source and the compiled classes share this folder, so removing it clears away both.
    const QString folder = s.project.project_work_folder + QStringLiteral("/wxapi");
    s.append(QString::fromUtf8(k->progress_line));
    // The package becomes folders of the class path: only a Java package name gets there.
    if (!is_java_package_name(package_name) || !QDir().mkpath(folder)) return fail(s, *k);
    const QString source = folder + QLatin1Char('/') + QString::fromUtf8(k->class_name) + QStringLiteral(".java");
    // The tests run left to right, so javac starts once the source is on disk. The source is GBK
    // and the share class has Chinese method names and task texts, so javac must read it as GBK.
    if (!write_file_atomically(source, gbk_encode(wechat_entry_source(kind, package_name))) || !compile_class(s, *k, source, folder))
        return fail(s, *k);
    // The folder goes after this call, since jar reads the compiled classes from it. It is removed
    // even when the jar could not be updated, and the failure line then follows.
    const bool added = add_to_runtime(s, folder);
    QDir(folder).removeRecursively();
    return added || fail(s, *k);
}

}  // namespace qiv
