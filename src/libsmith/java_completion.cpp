/*
 * Supplies the tables and text searches that completion, snippets and class import in a Java
 * editor work on. The class paths, the keyword table and the snippet table are each built on the
 * first call and then shared by reference. Table lookups run regular expressions over one long
 * text in which ★ parts key from value, so the marks and line ends of a table and the patterns
 * that read it have to change together. Class searches instead return places in the sorted path
 * list, which ties their results to its order.
 */
#include "libsmith/java_completion.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/text_helpers.h"
#include "designer/component_kinds.h"
#include "libsmith/java_editor_style.h"
#include "libsmith/regex_classes.h"

namespace qiv {

namespace {

// Sort key: the part separator above every letter and digit, below the Chinese names.
QString sort_key(const QString& path)
{
    // "/" (0x2F) sorts below the digits, which would put n1/ before n19/. As 0x7F it sorts above
    // them, so at the third character "9" is the smaller one and n19/ comes first.
    QString k = path;
    k.replace(u'/', QChar(0x7F));
    return k;
}

QStringList build_runtime_class_paths()
{
    const QString root = QStringLiteral("com/qiv/runtime/");
    const QString android = root + QStringLiteral("components/impl/android/");
    QStringList paths;
    // Names are split at spaces, so one string lists a whole group; a name may carry its own
    // subfolders, as util/PaintUtil does.
    auto add = [&](const QString& prefix, const char* names) {
        for (const QString& n : QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts))
            paths.append(prefix + n);
    };
    add(root, "ApplicationFunctions Assertions Authcode Base64 ColorPickerDialog Log LogFunctions MySQL操作 Objects Root权限操作 "
              "上下文操作 位运算 加密操作 压缩解压 图片操作 坐标转换 大数运算 媒体操作 字节集操作 存储卡类 对话框类 应用操作 应用相关类 "
              "悬浮按钮类 拼音操作 数据库操作 数组操作 文件操作 文本操作 时间操作 正则表达式 算术运算 系统相关类 网络操作 读写设置类 转换操作 颜色值操作");
    add(root + QStringLiteral("android/"), "BootBroadcastReceiver LogImpl Zoravororudiru mainActivity");
    add(root + QStringLiteral("annotations/"),
        "SimpleComponent SimpleDataElement SimpleEvent SimpleFunction SimpleObject SimpleProperty UsesPermissions");
    add(root + QStringLiteral("collections/"), "哈希表 集合");
    add(root + QStringLiteral("components/"), "Component ComponentContainer Layout SensorComponent TextComponent VisibleComponent");
    add(root + QStringLiteral("components/impl/"), "ComponentImpl");
    add(android, "Information LayoutImpl TVOffAnimation TextViewComponent ViewComponent ViewComponentContainer util/PaintUtil "
                 "util/TextViewUtil util/ViewUtil");
    // A row yields two paths, the type and its Impl: type_name X with folder 7 gives n7/X and
    // n7/XImpl below the android folder. A row with folder 0 adds nothing.
    for (const KindRow& row : component_kinds().rows()) {
        if (row.runtime_folder == 0)
            continue;
        const QString folder = android + u'n' + QString::number(row.runtime_folder) + u'/';
        paths << folder + row.type_name.toString() << folder + row.type_name.toString() + QStringLiteral("Impl");
    }
    add(android, "n26/VerticalSeekBar n27/FlashlightManager n33/QQTextView/GifOpenHelper n33/QQTextView/MyTextView "
                 "n35/bluetooth/AcceptThread n35/bluetooth/ConnectThread n35/bluetooth/ConnectedThread "
                 "n36/download/DBOpenHelper n36/download/Downloader n36/download/Info n36/download/InfoDao n38/FTP "
                 "n39/zxing/CaptureActivity n39/zxing/camera/AutoFocusCallback n39/zxing/camera/CameraConfigurationManager "
                 "n39/zxing/camera/CameraManager n39/zxing/camera/PlanarYUVLuminanceSource n39/zxing/camera/PreviewCallback "
                 "n39/zxing/decoding/CaptureActivityHandler n39/zxing/decoding/DecodeFormatManager "
                 "n39/zxing/decoding/DecodeHandler n39/zxing/decoding/DecodeThread n39/zxing/decoding/FinishListener "
                 "n39/zxing/decoding/InactivityTimer n39/zxing/decoding/Intents n39/zxing/view/ViewfinderResultPointCallback "
                 "n39/zxing/view/ViewfinderView n40/WifiApAdmin n46/gifview/GifAction n46/gifview/GifDecoder "
                 "n46/gifview/GifFrame n46/gifview/GifView n59/CalendarView/adapter/CalendarGridView "
                 "n59/CalendarView/adapter/CalendarGridViewAdapter n59/CalendarView/util/CalendarUtil "
                 "n59/CalendarView/util/GregorianUtil n59/CalendarView/util/NumberHelper "
                 "n59/CalendarView/util/SolarTermsUtil n59/CalendarView/util/StringUtil n68/MyPushMessageReceiver "
                 "n74/MyDialog n84/PullToRefreshListView n89/BusLineAdapter n89/RouteSearchAdapter n89/RouteSearchPoiDialog");
    // These types have no numbered folder: the type itself goes under components/ and its Impl
    // directly under components/impl/android/.
    for (const char* name : {"事件监听器", "单帧布局", "后台服务", "垂直滚动框", "多线程操作", "水平滚动框", "窗口", "线性布局", "绝对布局", "表格布局", "面板"}) {
        paths << root + QStringLiteral("components/") + QString::fromUtf8(name)
              << android + QString::fromUtf8(name) + QStringLiteral("Impl");
    }
    add(root + QStringLiteral("errors/"),
        "AssertionFailure ConversionError FileAlreadyExistsError FileIOError IllegalArgumentError IndexOutOfBoundsError "
        "NoSuchFileError PropertyAccessError RuntimeError UninitializedInstanceError UnknownFileHandleError UnknownIdentifierError");
    add(root + QStringLiteral("events/"), "EventDispatcher");
    add(root + QStringLiteral("helpers/"), "ConvHelpers ExprHelpers StmtHelpers");
    for (const char* t : {"Boolean", "Byte", "Date", "Double", "Integer", "Long", "Object", "Short", "Single", "String", "Variant"})
        paths << root + QStringLiteral("parameters/") + QString::fromUtf8(t) + QStringLiteral("ReferenceParameter");
    paths << root + QStringLiteral("parameters/ReferenceParameter");
    add(root + QStringLiteral("variants/"),
        "ArrayVariant BooleanVariant ByteVariant DateVariant DoubleVariant IntegerVariant LongVariant ObjectVariant "
        "ShortVariant SingleVariant StringVariant UninitializedVariant Variant");
    // The sort has to come before the change to dots, because sort_key looks for "/"; a dot (0x2E)
    // would order below the digits.
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) { return sort_key(a) < sort_key(b); });
    for (QString& p : paths)
        p.replace(u'/', u'.');
    return paths;
}

// "@" is not a delimiter, so an annotation such as @Override is taken as one word, mark included.
const QString kWordDelimiters = QStringLiteral(".,()[]-+*/\\='^&<>%\t\" ");

}  // namespace

const QStringList& runtime_class_paths()
{
    // The component kinds are read at the first call only; the list does not change afterwards, so
    // places from search_runtime_classes stay valid.
    static const QStringList paths = build_runtime_class_paths();
    return paths;
}

QString simple_class_name(const QString& path)
{
    // Without a dot lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(u'.') + 1);
}

// Only the last part of a path is tested: "runtime" does not find com.qiv.runtime.Log. An empty
// text is contained in every name and so returns all places.
QList<int> search_runtime_classes(const QString& text)
{
    QList<int> hits;
    const QStringList& paths = runtime_class_paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Places start at 1, so a caller subtracts 1 before indexing runtime_class_paths.
        if (simple_class_name(paths[i]).contains(text, Qt::CaseInsensitive))
            hits.append(int(i) + 1);
    }
    return hits;
}

QString import_line(const QString& path)
{
    return QStringLiteral("import ") + path + u';';
}

const QString& java_completion_words()
{
    static const QString table = [] {
        QString t;
        // Prepending reverses the list, so its last word, Integer, heads the table and comes
        // before other matches. The line end matters too: the pattern in completion_matches needs
        // white space after the word.
        for (const QString& word : library_java_keyword_list().split(u' ', Qt::SkipEmptyParts))
            t.prepend(get_pinyin_initials(word).toLower() + QStringLiteral("★") + word + QStringLiteral("\r\n"));
        return t;
    }();
    return table;
}

const QString& java_snippets()
{
    // An expansion may span lines (do, switch), so ■ and not the line end closes an entry. The if
    // entry has to stay ahead of elseif, since expand_snippet takes the first match and "if★" also
    // occurs inside "elseif★".
    static const QString table = QStringLiteral(
        "if★if(){}■\r\nelse★else{}■\r\nwhile★while(){}■\r\nfor★for(;;){}■\r\nclass★class ClassName{}■\r\n"
        "do★do{\r\n}while()■\r\nswitch★switch(表达式)\r\n{\r\n   case 常量表达式1:语句1;\r\n   case 常量表达式2:语句2;\r\n"
        "   default :语句;\r\n}■\r\nelseif★else if(){}■\r\n");
    return table;
}

// Builds one pattern from the key and collects the text after ★ from every match. A table line
// "if★if\r\n" gives "if" for the key "i". A key with "@" in front gets no \b, because a boundary
// before "@" would demand a letter, digit or "_" ahead of it, which the start of a table line
// lacks.
QStringList completion_matches(const QString& key, const QString& table)
{
    // An empty key would leave a pattern that fits every line and return the whole table.
    if (key.isEmpty())
        return {};
    // The key is text the user typed: escaped, so that "|" or "{" cannot change the expression.
    const QString pattern = (key.startsWith(u'@') ? QString() : QStringLiteral("\\b")) + QRegularExpression::escape(key)
                            + QStringLiteral(".*★(.*)\\s");
    RegexMatcher m;
    QStringList words;
    if (!m.create(pattern, true, false, true))
        return words;
    const int count = m.execute(table);
    for (int i = 1; i <= count; ++i) {
        QString w = m.submatch(i, 1);
        // The greedy group can take the CR of the line end while \s matches the LF.
        w.remove(u'\r');
        words.append(w);
    }
    return words;
}

// Finds the entry by its key and returns what lies between ★ and the nearest ■: "if" gives
// "if(){}". The class [\s\S] lets an expansion run over line breaks, as "do" needs.
QString expand_snippet(const QString& item, const QString& snippets)
{
    QString key = item;
    key.remove(u'\r');
    key.remove(u'\n');
    RegexMatcher m;
    if (!m.create(QRegularExpression::escape(key) + QStringLiteral("★([\\s\\S]*?)■"), true, true, false) || m.execute(snippets) == 0)
        return {};
    return m.submatch(1, 1);
}

// Inserts typed first, then widens from the column both ways until a delimiter. For line "a.b",
// column 3 and typed "c" the text becomes "a.bc"; the scan reaches back to 2 and on to 4, giving
// "bc". A typed "(" stops the right side at once, so the word before it comes back.
QString word_around_position(const QString& line, int column, const QString& typed)
{
    QString s = line;
    // A column outside the line is moved to its nearest end.
    const int at = qBound(0, column, int(s.size()));
    s.insert(at, typed);
    int left = at;
    while (left > 0 && !kWordDelimiters.contains(s[left - 1]))
        --left;
    int right = at;
    while (right < s.size() && !kWordDelimiters.contains(s[right]))
        ++right;
    return s.mid(left, right - left);
}

QString ascii_punctuation(const QString& typed)
{
    // The whole text is compared, so a mark typed together with other characters gives the empty
    // text.
    static const std::pair<const char*, const char*> map[] = {
        {"。", "."}, {"‘", "'"}, {"’", "'"}, {"，", ","}, {"（", "("}, {"）", ")"}, {"“", "\""}, {"”", "\""}};
    for (const auto& [from, to] : map) {
        if (typed == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    }
    return {};
}

}  // namespace qiv
