package com.qiv.packager;

/** The APK's own texts: the launcher activity (smali) and the manifest that starts it. */
final class Launcher {
    static final String ACTIVITY = "com.qiv.runtime.android.mainActivity";

    private Launcher() {}

    /** An activity that shows the app name, centred, and nothing else. */
    static String activity_smali(String app_name) {
        return ".class public Lcom/qiv/runtime/android/mainActivity;\n"
             + ".super Landroid/app/Activity;\n\n"
             + ".method public constructor <init>()V\n"
             + "    .registers 1\n"
             + "    invoke-direct {p0}, Landroid/app/Activity;-><init>()V\n"
             + "    return-void\n"
             + ".end method\n\n"
             + ".method protected onCreate(Landroid/os/Bundle;)V\n"
             + "    .registers 4\n"
             + "    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V\n"
             + "    new-instance v0, Landroid/widget/TextView;\n"
             + "    invoke-direct {v0, p0}, Landroid/widget/TextView;-><init>(Landroid/content/Context;)V\n"
             + "    const-string v1, \"" + smali_escaped(app_name) + "\"\n"
             + "    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setText(Ljava/lang/CharSequence;)V\n"
             + "    const/16 v1, 0x11\n"
             + "    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setGravity(I)V\n"
             + "    const/high16 v1, 0x41c00000\n"
             + "    invoke-virtual {v0, v1}, Landroid/widget/TextView;->setTextSize(F)V\n"
             + "    invoke-virtual {p0, v0}, Lcom/qiv/runtime/android/mainActivity;->setContentView(Landroid/view/View;)V\n"
             + "    return-void\n"
             + ".end method\n";
    }

    /** A smali string literal's contents: printable ASCII as it is, everything else escaped. */
    static String smali_escaped(String text) {
        StringBuilder out = new StringBuilder();
        for (char ch : text.toCharArray()) {
            if (ch == '"' || ch == '\\' || ch == '\'') out.append('\\').append(ch);
            else if (ch >= 0x20 && ch < 0x7f) out.append(ch);
            else out.append(String.format("\\u%04x", (int) ch));
        }
        return out.toString();
    }

    /** What goes into the manifest besides the package and the app name. */
    record Look(String version_code, String version_name, String theme, String orientation, boolean icon,
                String permissions, String application, String main_activity) {}

    static String manifest(String package_name, String app_name, Look look) {
        String label = xml_escaped(aapt_escaped(app_name));
        StringBuilder m = new StringBuilder();
        m.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")
         .append("<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" ")
         .append("xmlns:tools=\"http://schemas.android.com/tools\" package=\"com.").append(xml_escaped(package_name))
         .append("\" android:versionCode=\"").append(xml_escaped(look.version_code))
         .append("\" android:versionName=\"").append(xml_escaped(look.version_name)).append("\">\n")
         .append("    <uses-sdk android:minSdkVersion=\"8\" />\n")
         .append(addition(look.permissions))
         .append("    <application android:label=\"").append(label).append('"');
        if (look.icon) m.append(" android:icon=\"@drawable/icon\"");
        if (look.theme != null) m.append(" android:theme=\"").append(xml_escaped(look.theme)).append('"');
        m.append(">\n")
         .append("        <activity android:name=\"").append(ACTIVITY).append("\" android:label=\"").append(label).append('"');
        if (look.orientation != null) m.append(" android:screenOrientation=\"").append(xml_escaped(look.orientation)).append('"');
        m.append(">\n")
         .append("            <intent-filter>\n")
         .append("                <action android:name=\"android.intent.action.MAIN\" />\n")
         .append("                <category android:name=\"android.intent.category.LAUNCHER\" />\n")
         .append("            </intent-filter>\n")
         .append(addition(look.main_activity))
         .append("        </activity>\n")
         .append(addition(look.application))
         .append("    </application>\n")
         .append("</manifest>\n");
        return m.toString();
    }

    // The build passes "0" for a manifest addition it has none of.
    private static String addition(String text) {
        if (text == null || text.isEmpty() || text.equals("0")) return "";
        return text.endsWith("\n") ? text : text + "\n";
    }

    /**
     * A text aapt takes as it stands: it reads backslash escapes and quotes in attribute values,
     * and a leading @ or ? as a reference to a resource or attribute.
     */
    static String aapt_escaped(String text) {
        StringBuilder out = new StringBuilder();
        if (text.startsWith("@") || text.startsWith("?")) out.append('\\');
        for (char ch : text.toCharArray()) {
            if (ch == '\\' || ch == '"' || ch == '\'') out.append('\\');
            out.append(ch);
        }
        return out.toString();
    }

    static String xml_escaped(String value) {
        return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;").replace("'", "&apos;");
    }
}
