/*
 * Builds the menu bar from one flat, ordered table and gives its items their keys. build_menu_bar
 * walks the table once, turning depth into nesting, and returns the actions and menus hashed by
 * their table captions. Those captions identify the items from then on: caption rewriting and key
 * binding both look actions up by them, so the bar must be built first. The keys that work and the
 * key text shown come from two separate tables, which have to be kept in step.
 */
#include "shell/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace qiv {

namespace {
// A top entry is marked as a menu too, but build_menu_bar recognises it by depth 0 alone.
MenuEntry top(const char* c) { return {0, QString::fromUtf8(c), false, true}; }
MenuEntry item(const char* c) { return {1, QString::fromUtf8(c), false, false}; }
MenuEntry tick(const char* c) { return {1, QString::fromUtf8(c), true, false}; }
MenuEntry sub(const char* c) { return {1, QString::fromUtf8(c), false, true}; }
MenuEntry sub_item(const char* c) { return {2, QString::fromUtf8(c), false, false}; }
MenuEntry sub_tick(const char* c) { return {2, QString::fromUtf8(c), true, false}; }
// The default depth puts the line in the top menu even right after sub-menu items; one inside a
// sub-menu needs separator(2).
MenuEntry separator(int depth = 1) { return {depth, QString(), false, false}; }
}  // namespace

// Order carries the structure: an entry belongs to the nearest top above it, a depth-2 entry to
// the nearest sub above it. Item captions must be unique across the whole bar because they key the
// actions; 编译(&C) can name both a top menu and an item since menus have a hash of their own.
const QList<MenuEntry>& menu_definition() {
    static const QList<MenuEntry> entries = {
        top("文件(&F)"), item("新建(&N)"), item("打开(&O)"), item("打开例程(&E)"), item("打开最近工程(&H)"),
        separator(), item("保存(&S)"), item("另存为(&A)"), item("关闭(&C)"), separator(), item("退出(&X)"),

        top("编辑(&E)"), item("撤销(&U)"), item("重复(&R)"), separator(), item("剪切(&T)"), item("复制(&C)"),
        item("粘贴(&P)"), item("删除(&D)"), separator(), item("删除行(L)"), item("向右缩进(&B)"),
        item("向左缩进(&F)"), separator(), item("全选(&A)"), separator(), item("插入代码(&I)"), separator(),
        item("屏蔽(&G)"), item("解除屏蔽(&H)"), separator(), item("折叠或展开(&X)"),

        top("搜索(&S)"), item("查找(&F)"), item("查找上一个(&V)"), item("查找下一个(&N)"), item("查找替换(&H)"),
        separator(), item("全局搜索(&G)"),

        top("视图(&V)"), sub("界面布局(&L)"), sub_tick("属性区"), sub_tick("组件区"), sub_tick("输出区"),
        separator(), item("切换到类库(&Q)"), item("切换到工程(&W)"), item("切换到属性(&E)"), separator(),
        item("切换到设计区(&R)"), item("切换到代码区(&T)"),

        top("编译(&C)"), item("编译(&C)"), item("编译并安装运行(&R)"), item("停止并卸载(&S)"), separator(),
        item("查看APK(&F)"), item("安装APK(&I)"), item("卸载APK(&U)"), item("安装其他APK(&O)"), separator(),
        item("复制文件到模拟器(&P)"), separator(), item("查看工作目录(&W)"),

        top("工具(&T)"), item("启动安卓模拟器(&R)"), item("查看已连接设备(&D)"), item("设置模拟器路径(&P)"),
        separator(), item("制作签名证书(&K)"), item("查看签名证书信息(&I)"), separator(), item("数据库编辑器(&S)"),
        item("屏幕取色(&C)"), item("背景图形制作器(&B)"), item("9宫格图片制作器(&N)"), separator(),
        item("Qivlibsmith(&L)"), item("安装类库(&A)"), item("卸载类库(&U)"), separator(), sub("APK加密(&E)"),
        sub_item("爱加密"), sub_item("梆梆加固"), sub_item("360加固保"), sub_item("腾讯云加固"),

        top("设置(&U)"), tick("编译后打开APK位置(&G)"), tick("编译发布版后自动加密APK(&E)"), sub("设置输出内容"),
        sub_tick("只输出“调试输出”部分"), sub_tick("输出系统全部输出信息"), separator(), sub("自动保存"),
        sub_tick("不自动保存"), sub_tick("每隔2分钟保存"), sub_tick("每隔5分钟保存"), sub_tick("每隔10分钟保存"),
        separator(), item("设置代码编辑器风格(&S)"), item("关联文件(&F)"),

        top("帮助(&H)"), item("使用手册(&B)"), separator(), item("关于(&A)"),

        top("插件(&P)"), item("插件名称"),
    };
    return entries;
}

// Looked up by the table caption, mnemonic included. A caption that matches no item gets no
// shortcut and no message, as bind_shortcut_key skips it. Two entries with the same key would make
// Qt treat the press as ambiguous and run neither item.
const QHash<QString, QKeySequence>& menu_shortcut_keys() {
    static const QHash<QString, QKeySequence> keys = [] {
        QHash<QString, QKeySequence> k;
        const auto add = [&k](const char* caption, QKeySequence key) { k.insert(QString::fromUtf8(caption), key); };
        add("新建(&N)", QKeySequence(Qt::CTRL | Qt::Key_N));
        add("打开(&O)", QKeySequence(Qt::CTRL | Qt::Key_O));
        add("保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S));
        add("撤销(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z));
        add("重复(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y));
        add("全选(&A)", QKeySequence(Qt::CTRL | Qt::Key_A));
        add("删除行(L)", QKeySequence(Qt::Key_F11));
        add("屏蔽(&G)", QKeySequence(Qt::CTRL | Qt::Key_K));
        add("解除屏蔽(&H)", QKeySequence(Qt::CTRL | Qt::Key_M));
        add("折叠或展开(&X)", QKeySequence(Qt::CTRL | Qt::Key_L));
        add("查找(&F)", QKeySequence(Qt::CTRL | Qt::Key_F));
        add("查找下一个(&N)", QKeySequence(Qt::Key_F3));
        add("查找上一个(&V)", QKeySequence(Qt::SHIFT | Qt::Key_F3));
        add("查找替换(&H)", QKeySequence(Qt::CTRL | Qt::Key_H));
        add("编译(&C)", QKeySequence(Qt::CTRL | Qt::Key_F7));
        add("编译并安装运行(&R)", QKeySequence(Qt::Key_F5));
        add("停止并卸载(&S)", QKeySequence(Qt::Key_F6));
        add("查看APK(&F)", QKeySequence(Qt::Key_F10));
        add("安装APK(&I)", QKeySequence(Qt::Key_F8));
        add("卸载APK(&U)", QKeySequence(Qt::Key_F9));
        add("切换到类库(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q));
        add("切换到工程(&W)", QKeySequence(Qt::CTRL | Qt::Key_W));
        add("切换到属性(&E)", QKeySequence(Qt::CTRL | Qt::Key_E));
        add("切换到设计区(&R)", QKeySequence(Qt::CTRL | Qt::Key_R));
        add("切换到代码区(&T)", QKeySequence(Qt::CTRL | Qt::Key_T));
        return k;
    }();
    return keys;
}

// Each pair holds the table caption, then the text to show, which may carry another mnemonic:
// 解除屏蔽(&H) is shown with &B. The key here is only text after padding spaces; changing the working
// key means changing menu_shortcut_keys as well.
const QList<std::pair<QString, QString>>& shortcut_captions() {
    static const QList<std::pair<QString, QString>> captions = [] {
        QList<std::pair<QString, QString>> c;
        const auto add = [&c](const char* item, const char* caption) {
            c.append({QString::fromUtf8(item), QString::fromUtf8(caption)});
        };
        add("新建(&N)", "新建(&N)               Ctrl+N");
        add("打开(&O)", "打开(&O)               Ctrl+O");
        add("保存(&S)", "保存(&S)               Ctrl+S");
        add("撤销(&U)", "撤销(&U)               Ctrl+Z");
        add("重复(&R)", "重复(&R)               Ctrl+Y");
        add("全选(&A)", "全选(&A)               Ctrl+A");
        add("删除行(L)", "删除行(&L)             F11");
        add("屏蔽(&G)", "屏蔽(&G)               Ctrl+K");
        add("解除屏蔽(&H)", "解除屏蔽(&B)         Ctrl+M");
        add("折叠或展开(&X)", "折叠或展开(&X)      Ctrl+L");
        add("查找(&F)", "查找(&F)                    Ctrl+F");
        add("查找下一个(&N)", "查找下一个(&V)                F3");
        add("查找上一个(&V)", "查找上一个(&N)       Shift+F3");
        add("查找替换(&H)", "查找替换(&H)            Ctrl+H");
        add("编译(&C)", "编译(&C)            Ctrl+F7");
        add("编译并安装运行(&R)", "编译并安装运行(&R)    F5");
        add("停止并卸载(&S)", "停止并卸载(&S)          F6");
        add("查看APK(&F)", "查看APK(&F)            F10");
        add("安装APK(&I)", "安装APK(&I)              F8");
        add("卸载APK(&U)", "卸载APK(&U)             F9");
        add("切换到类库(&Q)", "切换到类库(&Q)        Ctrl+Q");
        add("切换到工程(&W)", "切换到工程(&W)       Ctrl+W");
        add("切换到属性(&E)", "切换到属性(&E)        Ctrl+E");
        add("切换到设计区(&R)", "切换到设计区(&R)     Ctrl+R");
        add("切换到代码区(&T)", "切换到代码区(&T)     Ctrl+T");
        return c;
    }();
    return captions;
}

MenuBarActions build_menu_bar(QMenuBar* bar) {
    MenuBarActions out;
    QMenu* top_menu = nullptr;
    QMenu* sub_menu = nullptr;
    // top_menu and sub_menu remember the menus opened last. A depth-2 entry before the first sub
    // would use a null pointer, and one under a later top without its own sub would land in an
    // earlier top's sub-menu.
    for (const MenuEntry& e : menu_definition()) {
        if (e.depth == 0) {
            top_menu = bar->addMenu(e.caption);
            top_menu->setObjectName(e.caption);
            out.menus.insert(e.caption, top_menu);
            continue;
        }
        // In 视图(&V), for example, 界面布局(&L) becomes sub_menu, 属性区 at depth 2 goes into it, and the
        // separator after 输出区, at depth 1, goes back to 视图(&V).
        QMenu* host = e.depth == 2 ? sub_menu : top_menu;
        if (e.caption.isEmpty()) {
            host->addSeparator();
            continue;
        }
        if (e.sub_menu) {
            sub_menu = host->addMenu(e.caption);
            sub_menu->setObjectName(e.caption);
            out.menus.insert(e.caption, sub_menu);
            continue;
        }
        QAction* a = host->addAction(e.caption);
        a->setObjectName(e.caption);
        a->setCheckable(e.checkable);
        a->setEnabled(false);
        // A second item with the same caption would replace the first here, leaving the first in
        // the menu but out of reach by name.
        out.actions.insert(e.caption, a);
    }
    return out;
}

// Only the visible text changes. Object names and hash keys keep the table caption, so lookups
// work as before and the keys may be bound before or after this call.
void set_shortcut_captions(const MenuBarActions& menus) {
    for (const auto& [name, caption] : shortcut_captions())
        if (QAction* a = menus.actions.value(name)) a->setText(caption);
}

namespace {
// The key is a separate QShortcut owned by window, not the action's own shortcut, so one action
// can have its key on several windows.
void bind_shortcut_key(const MenuBarActions& menus, const QString& caption, QWidget* window) {
    QAction* a = menus.actions.value(caption);
    if (!a) return;
    auto* key = new QShortcut(menu_shortcut_keys().value(caption), window);
    key->setObjectName(QStringLiteral("快捷键_") + caption);
    // The action is the connection's context, so destroying it drops the connection and the lambda
    // can't use a dead pointer. Its enabled state is read at each press, not at binding time.
    QObject::connect(key, &QShortcut::activated, a, [a] {
        if (a->isEnabled()) a->trigger();
    });
}
}  // namespace

// Meant to run once per window: a second call would add a second shortcut for each key and make
// the presses ambiguous.
void bind_menu_shortcut_keys(const MenuBarActions& menus, QWidget* window) {
    for (auto it = menu_shortcut_keys().cbegin(); it != menu_shortcut_keys().cend(); ++it)
        bind_shortcut_key(menus, it.key(), window);
}

// These shortcuts trigger the same actions as the menu bar, so disabling an item there also
// silences its key on this window.
void bind_project_keys(const MenuBarActions& menus, QWidget* window) {
    for (const char* caption : {"保存(&S)", "编译(&C)", "编译并安装运行(&R)"})
        bind_shortcut_key(menus, QString::fromUtf8(caption), window);
}

}  // namespace qiv
