/*
 * Makes the text of an Android manifest from a built-in template and moves manifest text between
 * memory and disk. A filled manifest comes from fill_manifest_template(), which works on its own
 * copy of the shared template; reading and writing deal with the encoding alone and do not check
 * the XML. Line ends pass through unchanged both ways, as the files are opened without text mode,
 * so the template's CRLF reaches the disk as it stands.
 */
#include "common/manifest_template.h"

#include <QFile>
#include <QSaveFile>

namespace qiv {

const QString& manifest_template() {
    // Built on the first call and shared by all later ones. The marks ★ and ◆ in it must stay the
    // same characters that fill_manifest_template() searches for, or they would be left in the
    // result.
    static const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"\r\n"
        "    xmlns:tools=\"http://schemas.android.com/tools\"\r\n"
        "    package=\"com.◆\"\r\n"
        "    android:versionCode=\"1\"\r\n"
        "    android:versionName=\"1.0\">\r\n"
        "    <uses-sdk android:minSdkVersion=\"8\" />\r\n"
        "    <uses-permission android:name=\"com.android.launcher.permission.INSTALL_SHORTCUT\" />\r\n"
        "    <uses-permission android:name=\"android.permission.MOUNT_UNMOUNT_FILESYSTEMS\" />\r\n"
        "    <uses-permission android:name=\"android.permission.SYSTEM_ALERT_WINDOW\" />\r\n"
        "    <uses-permission android:name=\"android.permission.WRITE_EXTERNAL_STORAGE\" />\r\n"
        "    <uses-permission android:name=\"android.permission.INTERNET\" />\r\n"
        "    <uses-permission android:name=\"com.android.launcher.permission.READ_SETTINGS\" />\r\n"
        "    <uses-permission android:name=\"android.permission.ACCESS_NETWORK_STATE\" />\r\n"
        "    <uses-permission android:name=\"android.permission.READ_PHONE_STATE\" />\r\n"
        "    <application\r\n"
        "        android:name=\"com.qiv.runtime.android.Zoravororudiru\"\r\n"
        "        android:icon=\"@drawable/icon\"\r\n"
        "        android:label=\"★\"\r\n"
        "        android:hardwareAccelerated=\"true\"\r\n"
        "        android:theme=\"@style/WhiteTheme\">\r\n"
        "        <activity\r\n"
        "            android:name=\"com.qiv.runtime.android.StartActivity\"\r\n"
        "            android:icon=\"@drawable/icon\"\r\n"
        "            android:label=\"★\"\r\n"
        "            android:theme=\"@style/StartTheme\">\r\n"
        "            <intent-filter>\r\n"
        "                <action android:name=\"android.intent.action.MAIN\" />\r\n"
        "                <category android:name=\"android.intent.category.DEFAULT\" />\r\n"
        "                <category android:name=\"android.intent.category.LAUNCHER\" />\r\n"
        "            </intent-filter>\r\n"
        "        </activity>\r\n"
        "        <activity\r\n"
        "            android:name=\"com.qiv.runtime.android.mainActivity\"\r\n"
        "            android:icon=\"@drawable/icon\"\r\n"
        "            android:label=\"★\"\r\n"
        "            android:screenOrientation=\"portrait\"\r\n"
        "            android:windowSoftInputMode=\"adjustPan\"\r\n"
        "            android:launchMode=\"singleTask\"\r\n"
        "            android:configChanges=\"keyboardHidden|orientation\">\r\n"
        "            <meta-data android:name=\"MainForm\" android:value=\"com.◆.主窗口\" />\r\n"
        "            <meta-data android:name=\"FontSize\" android:value=\"true\" />\r\n"
        "            <meta-data android:name=\"ChenJin\" android:value=\"false\" />\r\n"
        "            <intent-filter>\r\n"
        "                <action android:name=\"android.intent.action.MAIN\" />\r\n"
        "                <category android:name=\"android.intent.category.DEFAULT\" />\r\n"
        "            </intent-filter>\r\n"
        "        </activity>\r\n"
        "    </application>\r\n"
        "</manifest>\r\n");
    return text;
}

QString fill_manifest_template(const QString& app_name, const QString& package_name) {
    // A copy, so that replace() leaves the shared template alone. With the package name
    // "demo.notes" the package becomes com.demo.notes and MainForm com.demo.notes.主窗口; a name
    // given with its "com." would have it twice.
    QString text = manifest_template();
    text.replace(QStringLiteral("★"), app_name);
    text.replace(QStringLiteral("◆"), package_name);
    return text;
}

QString read_manifest_file(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty text as a file with nothing in it, so
    // isEmpty() does not tell the two apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // The mark is three bytes in UTF-8; without it the text begins with the XML itself.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool write_manifest_file(const QString& path, const QString& text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    // The count compared is of UTF-8 bytes, not characters. After a short write commit() is not
    // reached, and QSaveFile drops its temporary file and leaves the old manifest as it was.
    return f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace qiv
