/*
 * Holds the file-level groundwork for projects: the starting XML trees and module texts, reading
 * and writing module sources in GBK, version and window-size parsing, the default icon, the recent
 * list and folder helpers. The functions keep no state between calls and get what they need as
 * arguments. Sources are decoded on reading and encoded on writing, and a text that cannot be
 * stored faithfully is refused before its file is touched.
 */
#include "shell/project_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "common/gbk_codec.h"
#include "common/ini_file.h"

namespace qiv {

namespace {
const QString kPlaceholderDescription = QStringLiteral("说明");
const QString kPointer = QStringLiteral("指针");
}  // namespace

// The root gets one child of its own name carrying a single placeholder attribute, so "窗口" yields
// the path "窗口/窗口".
void make_empty_tree(XmlTree& tree, const QString& root, PlaceholderAttribute attribute) {
    tree.create(root);
    tree.add_child(root, root);
    tree.add_attribute(root + QLatin1Char('/') + root,
                       attribute == PlaceholderAttribute::Description ? kPlaceholderDescription : kPointer,
                       kPlaceholderText);
}

// Expects the root "窗口" to exist already, since the new node goes directly below it.
void add_window_node(XmlTree& tree, const QString& name, QSize size, bool inserted_later) {
    const QString path = QStringLiteral("窗口/") + name;
    tree.add_child(QStringLiteral("窗口"), name, QStringLiteral("Qiv"), true);
    tree.add_attribute(path, QStringLiteral("左边"), QStringLiteral("0"));
    tree.add_attribute(path, QStringLiteral("顶边"), QStringLiteral("0"));
    tree.add_attribute(path, QStringLiteral("宽度"), QString::number(size.width()));
    tree.add_attribute(path, QStringLiteral("高度"), QString::number(size.height()));
    tree.add_attribute(path, QStringLiteral("背景颜色"), QStringLiteral("&HFFFFFFFF"));
    tree.add_attribute(path, QStringLiteral("背景图片"), QString());
    // Only a window inserted later carries these two attributes. They are added at this point so
    // that they stand between the background picture and the code.
    if (inserted_later) {
        tree.add_attribute(path, QStringLiteral("显示方式"), QStringLiteral("1缩放图片"));
        tree.add_attribute(path, QStringLiteral("可否滚动"), QStringLiteral("假"));
    }
    tree.add_attribute(path, QStringLiteral("代码"), QString());
    // The component list starts with a placeholder child of the same name, the same pattern
    // make_empty_tree uses for a root.
    tree.add_child(path, QStringLiteral("组件"));
    tree.add_child(path + QStringLiteral("/组件"), QStringLiteral("组件"));
    tree.add_attribute(path + QStringLiteral("/组件/组件"), kPlaceholderDescription, kPlaceholderText);
}

void make_new_window_tree(XmlTree& tree) {
    make_empty_tree(tree, QStringLiteral("窗口"), PlaceholderAttribute::Description);
    add_window_node(tree, project_file::first_window, QSize(320, 480), false);
}

// Both out-parameters may be null. A file that cannot be opened gives empty text with found false
// but valid_gbk true, so callers have to check found to tell it from an empty module.
QString read_module_source(const QString& path, bool* found, bool* valid_gbk) {
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (found)
        *found = ok;
    bool lossless = true;
    QString text = ok ? gbk_decode(file.readAll(), &lossless) : QString();
    // A NUL decodes without complaint but is refused by write_module_source. It is made visible as
    // U+FFFD here and reported as invalid, like undecodable bytes.
    if (text.contains(QChar(0))) {
        text.replace(QChar(0), QChar(0xFFFD));
        lossless = false;
    }
    if (valid_gbk)
        *valid_gbk = lossless;
    return text;
}

QString undecodable_modules_message(const QStringList& modules) {
    return QStringLiteral("以下模块含有不是GBK编码的字节，已显示为“\uFFFD”，改正之前工程无法保存：")
           + modules.join(QStringLiteral("、"));
}

bool write_module_source(const QString& path, const QString& text, QString* error) {
    // Both checks on the text come before the file is opened, because opening truncates it. A
    // rejected text thus leaves the earlier source intact.
    const GbkEncodeResult encoded = gbk_encode_checked(text);
    if (!encoded.ok) {
        if (error)
            *error = gbk_unencodable_message(text, encoded.first_bad_char);
        return false;
    }
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        if (error)
            *error = QStringLiteral("第%1个字符是空字符（NUL），不能保存").arg(nul + 1);
        return false;
    }
    // Sources are written into the working folder, a scratch copy that no later open reuses:
    // the archive's final move is the step that must be atomic, so these writes are checked but
    // not synced one by one.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(encoded.bytes) != encoded.bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Reads the leading number and ignores the rest: "5.3.1" stops at the second dot and gives 5.3,
// and " 2.5beta" gives 2.5. Text without a leading number gives 0.
double version_number(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool dot = false;
    while (i < text.size() && (text[i].isDigit() || (text[i] == QLatin1Char('.') && !dot))) {
        if (text[i] == QLatin1Char('.'))
            dot = true;
        ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

bool project_needs_newer_ide(const QString& project_version, const QString& ide_version) {
    // Differences up to the tolerance count as equal. Project 5.31 against IDE 5.3 differs by 0.01
    // and needs the newer one, while 5.3 against 5.30 does not.
    return version_number(project_version) - version_number(ide_version) > 0.0000001;
}

// Splits at the multiplication sign U+00D7, not the letter x. "480×800" gives 480 by 800, and with
// orientation "0" the sides swap to 800 by 480.
QSize new_window_size(const QString& resolution, const QString& orientation) {
    const QString value = resolution.isEmpty() ? QStringLiteral("320×480") : resolution;
    const QStringList parts = value.split(QChar(0x00D7));
    bool ok_w = false, ok_h = false;
    int w = parts.size() == 2 ? parts[0].trimmed().toInt(&ok_w) : 0;
    int h = parts.size() == 2 ? parts[1].trimmed().toInt(&ok_h) : 0;
    // One bad part discards both numbers. The default still goes through the orientation below, so
    // it can come out as 480 by 320.
    if (!ok_w || !ok_h || w <= 0 || h <= 0) {
        w = 320;
        h = 480;
    }
    return orientation == QLatin1String("0") ? QSize(h, w) : QSize(w, h);
}

QByteArray default_app_icon_png() {
    // A green rounded square with a white ring: drawn pixel by pixel so that no font or paint
    // engine is needed.
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int radius = 24;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Clamps the pixel to the nearest corner centre, 32 or 95 on each axis. Along the
            // straight edges one distance is then 0, so a single radius test rounds only the
            // corners. Pixel (8, 8) has distances of 24 and 24, and 1152 exceeds 576, so it stays
            // transparent. Pixel (32, 8) gives exactly 576 and is painted.
            const int cx = x < 8 + radius ? 8 + radius : (x > 119 - radius ? 119 - radius : x);
            const int cy = y < 8 + radius ? 8 + radius : (y > 119 - radius ? 119 - radius : y);
            const int dx = x - cx, dy = y - cy;
            if (x < 8 || x > 119 || y < 8 || y > 119 || dx * dx + dy * dy > radius * radius)
                continue;
            const int rx = x - 64, ry = y - 64;
            const int d2 = rx * rx + ry * ry;
            // Compares squared distances from (64, 64), which avoids a square root. Pixel (64, 34)
            // gives 900, between 676 and 1296, and is white.
            const bool ring = d2 >= 26 * 26 && d2 <= 36 * 36;
            image.setPixel(x, y, ring ? qRgba(255, 255, 255, 255) : qRgba(58, 168, 92, 255));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

namespace {
QString join_lines(std::initializer_list<const char16_t*> lines) {
    QStringList list;
    for (const char16_t* l : lines)
        list << QString::fromUtf16(l);
    // CR LF goes between the lines only, so the text ends without a line break unless the last
    // entry is empty.
    return list.join(QStringLiteral("\r\n"));
}
}  // namespace

// The empty first entry makes the module begin with a blank line. The rest is sample code and
// comments that the user may edit.
QString common_module_starter_text() {
    return join_lines({
        u"",
        u"'可以在公用模块中定义变量、函数、过程(前面都必须加上\"静态\"关键词),这些变量和子程序可以在其他窗口代码中调用",
        u"'以下是公用模块的使用方法示例：",
        u"",
        u"静态 变量 全局变量 为 文本型  '公用模块中的程序集变量可作为全局变量使用,在其他窗口代码中的调用方法为：公用模块.全局变量 = \"变量值\"",
        u"",
        u"静态 函数 测试计算(参数 为 整数型) 为 整数型 '在其他窗口代码中的调用方法为：公用模块.测试计算(2)",
        u"    测试计算 = 参数 + 1",
        u"结束 函数",
        u"\t",
        u"静态 过程 修改标题(参数 为 按钮,新标题 为 文本型)'在其他窗口代码中的调用方法为：公用模块.修改标题(按钮1,\"新的标题\")",
        u"\t参数.标题 = 新标题",
        u"结束 过程",
    });
}

QString thread_module_starter_text() {
    return join_lines({
        u"",
        u"过程 线程处理过程(参数 为 文本型)'请在此处输入您的多线程处理过程的代码",
        u"\t",
        u"结束 过程",
    });
}

QString service_module_starter_text() {
    return join_lines({
        u"\t",
        u"过程 服务被创建() '当服务创建完毕时会调用此过程",
        u"    弹出提示(\"服务被创建\")",
        u"结束 过程",
        u"",
        u"过程 服务处理过程(参数 为 文本型) '请在此处输入您的后台服务代码,服务处理过程是多线程任务池式的,当多次启动服务时,服务会按照顺序依次进行处理,当处理完所有任务后将自动销毁",
        u"",
        u"结束 过程",
        u"",
        u"过程 服务被销毁() '当服务即将销毁时会调用此过程",
        u"    弹出提示(\"服务被销毁\")",
        u"结束 过程",
    });
}

bool add_to_recent_list(const QString& config_path, const QString& project_path) {
    IniFile config(config_path);
    const QString section = QStringLiteral("最近打开");
    auto key = [](int i) { return QStringLiteral("记录") + QString::number(i); };
    // A path already listed keeps its place, and nothing is written. The comparison is exact, so
    // another spelling of the same path counts as a new one.
    for (int i = 1; i <= 10; ++i)
        if (config.read(section, key(i)) == project_path)
            return true;
    // Takes the first free slot, so the entries run from oldest to newest.
    for (int i = 1; i <= 10; ++i) {
        if (config.read(section, key(i)).isEmpty()) {
            config.write(section, key(i), project_path);
            return config.save();
        }
    }
    // With all ten slots full the list starts over: an eleventh path goes into slot 1 and the
    // other nine are emptied.
    config.write(section, key(1), project_path);
    for (int i = 2; i <= 10; ++i)
        config.write(section, key(i), QString());
    return config.save();
}

QStringList recent_projects(const QString& config_path) {
    IniFile config(config_path);
    QStringList list;
    for (int i = 1; i <= 10; ++i) {
        const QString v = config.read(QStringLiteral("最近打开"), QStringLiteral("记录") + QString::number(i));
        // Empty slots are skipped, so the result may hold fewer than ten paths, or none.
        if (!v.isEmpty())
            list << v;
    }
    return list;
}

// "a/b.qiv" gives "a". A bare file name gives an empty string, and so does a file directly under
// "/".
QString folder_of(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

bool remove_folder(const QString& path) {
    // An empty path must stop here, because QDir takes it for the current directory and would
    // remove that.
    if (path.isEmpty())
        return true;
    QDir dir(path);
    // A folder that does not exist counts as removed, so calling this twice succeeds.
    return !dir.exists() || dir.removeRecursively();
}

}  // namespace qiv
