#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

struct BuildSession;

// The WeChat client calls an app back through an activity of the package com.<package>.wxapi.
// Kind 1: WXEntryActivity (WeChat share and login), kind 2: WXPayEntryActivity (WeChat pay),
// kind 3: WXPayEntryActivity over the Wanpu payment service's WeChat activity.
struct WeChatEntryKind {
    int kind;
    const char* class_name;
    const char* progress_line;  // in the pane before the compile, with its line break
    const char* failure_line;   // in the pane when it fails, no line break
    QStringList sdk_jars;       // extension jars the class compiles against
};

// The kind's row; nullptr for any other number.
const WeChatEntryKind* wechat_entry_kind(int kind);

// The Java source of the kind's class for the app package com.<package_name>.
QString wechat_entry_source(int kind, const QString& package_name);

// Writes the class under <work>/wxapi, compiles it and adds it to <work>/QivRuntime.jar (a copy
// of the program's runtime library when there is none yet; an existing one is updated). True
// when the class is in the jar; false after the kind's failure line, with build_running cleared.
// The wxapi folder is removed once the class compiled and kept (with its source) when it did not.
bool compile_wechat_entry_class(BuildSession& s, const QString& package_name, int kind);

}  // namespace qiv
