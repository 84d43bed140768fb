/*
 * Turns one window of the component tree into its property text: the window's own lines, then one
 * block per component, nested inside the window's definition. A component's geometry is worked out
 * first, either as stored or as an expression of the device's screen size, and a writer then goes
 * through the build lines of the component's kind, each naming a value's source and its form.
 * Generating the text also has side effects: missing attributes are written back into the tree, a
 * missing picture sets a flag the caller owns, and seekbars leave drawable files in the working
 * folder.
 */
#include "packaging/property_block.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <pugixml.hpp>

#include "common/file_write.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/project_settings.h"
#include "common/xml_tree.h"
#include "designer/component_kinds.h"

namespace qiv {

// Rounds first, then trims the fixed three-digit text: 0.05 becomes "0.050" and then "0.05".
QString three_decimals(double x) {
    const double rounded = std::round(x * 1000.0) / 1000.0;
    // A small negative such as -0.0004 rounds to minus zero, which equals 0.0, so it comes out as
    // "0" and not "-0". Infinity and NaN also give "0", so the result can stand in an expression.
    if (rounded == 0.0 || !std::isfinite(rounded)) return QStringLiteral("0");
    // The three decimals keep a point in the text, and it stops the trimming before the whole
    // number's own zeros: "100.000" shrinks to "100." and then to "100".
    QString text = QString::number(rounded, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The design screen of one window and the height expression the app evaluates.
struct DesignScreen {
    double width = 0;
    double height = 0;
    // Starts with its own multiplication sign, so it is appended straight after the ratio.
    QString height_expression;
    // A 分辨率 without two numbers, or a size that is not above 0, cannot scale: the stored
    // numbers are written as they stand.
    bool usable() const { return width > 0 && height > 0; }
};

QString setting(const IniFile& ini, ProjectKey key) { return read_project_setting(ini, key, ProjectReader::Build); }

// Reads the resolution as two numbers and sets the height against the part of the screen the
// window style leaves. The design height loses 25 for each status bar height the expression
// subtracts, so ratio and expression refer to the same area. With "480×800", orientation "0" and
// style "1", the width is 800 and the height 480 - 25 = 455.
DesignScreen design_screen(const IniFile& ini) {
    DesignScreen d;
    const QStringList parts = setting(ini, ProjectKey::Resolution).split(QStringLiteral("×"));
    bool a_ok = false, b_ok = false;
    const int a = parts.size() == 2 ? parts[0].trimmed().toInt(&a_ok) : 0;
    const int b = parts.size() == 2 ? parts[1].trimmed().toInt(&b_ok) : 0;
    // Width and height are still 0 here, so usable() is false and no scaling takes place.
    if (!a_ok || !b_ok) return d;
    const bool landscape = setting(ini, ProjectKey::Orientation) == QStringLiteral("0");
    d.width = landscape ? b : a;
    d.height = landscape ? a : b;
    const QString style = setting(ini, ProjectKey::WindowStyle);
    if (style == QStringLiteral("1") || style == QStringLiteral("3")) {
        d.height_expression = QStringLiteral(" * (取屏幕高度() - 取状态栏高度())");
        d.height -= 25;
    } else if (style == QStringLiteral("2")) {
        // This style keeps the full design height, as its expression subtracts nothing. The theme
        // matters just for the styles not named in these branches.
        d.height_expression = QStringLiteral(" * 取屏幕高度()");
    } else if (setting(ini, ProjectKey::Theme) == QStringLiteral("3")) {
        d.height_expression = QStringLiteral(" * (取屏幕高度() - 取状态栏高度() * 2)");
        d.height -= 50;
    } else {
        d.height_expression = QStringLiteral(" * (取屏幕高度() - 取状态栏高度() * 3)");
        d.height -= 75;
    }
    return d;
}

// Held as text because a value is either the stored number or a whole expression.
struct Geometry { QString left, top, width, height; };

// Divides each stored number by the design size and multiplies by the device's size at run time.
// On a 480 wide design, left "240" becomes "取整(0.5 * 取屏幕宽度())". When scaling, a missing or
// non-numeric attribute counts as 0; without scaling the stored text is passed on as it is, even
// when empty.
Geometry component_geometry(const pugi::xml_node& node, const DesignScreen& d, bool scaled) {
    auto a = [&](const char* name) { return QString::fromUtf8(node.attribute(name).value()); };
    Geometry g{a("左边"), a("顶边"), a("宽度"), a("高度")};
    if (!scaled || !d.usable()) return g;
    auto across = [&](const QString& v) { return QStringLiteral("取整(") + three_decimals(v.toDouble() / d.width) + QStringLiteral(" * 取屏幕宽度())"); };
    auto down = [&](const QString& v) { return QStringLiteral("取整(") + three_decimals(v.toDouble() / d.height) + d.height_expression + QLatin1Char(')'); };
    return {across(g.left), down(g.top), across(g.width), down(g.height)};
}

// One component (or the window) as the lines are written.
struct Subject {
    // The element's path in the window tree, the place where defaults are written back.
    QString node;
    QString window;
    QString component;  // empty for the window itself
    Geometry geometry;
    pugi::xml_node element;
};

// Works through the build lines for a single subject, in order. It keeps references to the context
// and the subject, so both must outlive it; the callers here use it as a temporary for one write
// call.
class BlockWriter {
public:
    // The node is looked up once: a block reads a dozen attributes of it.
    BlockWriter(PropertyBlockContext& c, const Subject& s) : m_c(c), m_s(s), m_node(s.element) {}

    void write(std::span<const BuildLine> lines, QStringList& out) {
        for (const BuildLine& l : lines) write_line(l, out);
    }

private:
    // Geometry comes ready-made from the subject, not from the element, so scaled expressions pass
    // through the same forms as plain values. For the window itself those four texts are empty.
    QString read(const BuildLine& l) {
        switch (l.source) {
        case LineSource::NodeText: return node_text();
        case LineSource::Left: return m_s.geometry.left;
        case LineSource::Top: return m_s.geometry.top;
        case LineSource::Width: return m_s.geometry.width;
        case LineSource::Height: return m_s.geometry.height;
        case LineSource::Nothing: return {};
        case LineSource::Attribute: break;
        }
        return read_attribute(l.read_attribute().toString(), l.written_back, l.default_value.toString());
    }

    // The element's own text: its character data and CDATA pieces joined.
    QString node_text() const {
        QByteArray bytes;
        // Looks at direct children alone, so text inside nested elements is left out.
        for (pugi::xml_node c = m_node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) bytes += c.value();
        return QString::fromUtf8(bytes);
    }

    // An attribute that exists but is empty counts as present and gives the empty text; the
    // fallback is for an absent one. Without written_back an absent attribute reads as empty and
    // the tree stays unchanged.
    QString read_attribute(const QString& name, bool written_back, const QString& fallback) {
        const QByteArray key = name.toUtf8();
        if (const pugi::xml_attribute a = m_node.attribute(key.constData())) return QString::fromUtf8(a.value());
        if (!written_back) return {};
        m_c.window_tree.add_attribute(m_s.node, name, fallback);
        return fallback;
    }

    void write_line(const BuildLine& l, QStringList& out) {
        // The condition is read without writing back, so testing it adds no attribute. An absent
        // attribute compares as empty text. A line skipped here does not store its own default
        // either.
        if (!l.when_attribute.isEmpty() && read_attribute(l.when_attribute.toString(), false, {}) != l.when_value) return;
        const QString name = l.name.toString();
        // Read before the form is looked at, so a default is written back even for a form that
        // ignores the value or writes no line.
        const QString v = read(l);
        auto put = [&](const QString& value) { out << name + QStringLiteral(" = ") + value; };
        auto quoted = [](const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); };
        switch (l.form) {
        case LineForm::Bare: put(v); break;
        case LineForm::BareSkipEmpty: if (!v.isEmpty()) put(v); break;
        case LineForm::Quoted: put(quoted(v)); break;
        case LineForm::QuotedSkipEmpty: if (!v.isEmpty()) put(quoted(v)); break;
        // The two truth forms differ in what an empty or unknown value becomes: 真 here, 假 in the
        // next.
        case LineForm::TruthUnlessFalse: put(v == QStringLiteral("假") ? QStringLiteral("假") : QStringLiteral("真")); break;
        case LineForm::TruthUnlessTrue: put(v == QStringLiteral("真") ? QStringLiteral("真") : QStringLiteral("假")); break;
        case LineForm::Fixed: put(l.fixed.toString()); break;
        case LineForm::ZeroWhenEmpty: put(v.isEmpty() ? QStringLiteral("0") : v); break;
        // Options are numbered from 1, and an unlisted value gets the number after the last: with
        // three options the second gives 2 and an unknown text gives 4.
        case LineForm::OptionNumber: {
            qsizetype n = 0;
            while (n < qsizetype(l.options.size()) && l.options[n] != v) ++n;
            put(QString::number(n + 1));
            break;
        }
        // A value outside the options is replaced by the line's fixed text.
        case LineForm::OptionText: {
            bool listed = false;
            for (QStringView o : l.options) listed = listed || o == v;
            put(listed ? v : l.fixed.toString());
            break;
        }
        case LineForm::Picture:
        case LineForm::PictureOrNothing:
            // An empty value names no picture, so nothing is looked up. One form still writes an
            // empty pair of quotes, the other leaves the line out.
            if (v.isEmpty()) {
                if (l.form == LineForm::Picture) put(QStringLiteral("\"\""));
            } else {
                write_picture(name, v, out);
            }
            break;
        case LineForm::SeekbarDrawable: write_seekbar(name, out); break;
        // Expects a value like R.on: the first two characters are cut off to get the drawable's
        // name, here on.
        case LineForm::SwitchPicture:
            put(v);
            if (!v.isEmpty()) check_picture(v, drawable_exists(v.mid(2)));
            break;
        case LineForm::AssetQuoted:
            put(quoted(v));
            // An empty name is the assets folder itself, which is not a picture to look for.
            if (!v.isEmpty()) check_picture(v, QFile::exists(m_c.work_folder + QStringLiteral("/assets/") + v));
            break;
        case LineForm::NoLine: break;
        }
    }

    // The resource folders a drawable named n is looked for in, in order.
    bool drawable_exists(const QString& n) const {
        // A nine-patch file bg.9.png is the drawable bg to Android, so it needs an ending of its
        // own in the list.
        for (const char* folder : {"/res/drawable/", "/res/drawable-hdpi/"})
            for (const char* ext : {".png", ".9.png", ".xml"})
                if (QFile::exists(m_c.work_folder + QString::fromUtf8(folder) + n + QString::fromUtf8(ext))) return true;
        return false;
    }

    // A drawable resource when the value is "R." and a name without another ".", else an asset.
    void write_picture(const QString& name, const QString& v, QStringList& out) {
        // "R.bg" is written unquoted under the property name with a 2 added, while "bg.png" is
        // quoted under the plain name. "R.bg.png" has a second point and is therefore an asset.
        if (v.startsWith(QStringLiteral("R.")) && v.count(QLatin1Char('.')) == 1) {
            out << name + QStringLiteral("2 = ") + v;
            check_picture(v, drawable_exists(v.mid(2)));
        } else {
            out << name + QStringLiteral(" = \"") + v + QLatin1Char('"');
            check_picture(v, QFile::exists(m_c.work_folder + QStringLiteral("/assets/") + v));
        }
    }

    void check_picture(const QString& v, bool exists) {
        if (exists) return;
        // Set before the message callback is tested, so the caller learns of the missing picture
        // even when no callback is bound. It is not cleared here.
        m_c.window_picture_missing = true;
        if (!m_c.message) return;
        if (m_s.component.isEmpty())
            m_c.message(QStringLiteral("窗口背景图片不存在，图片名称：") + v + QStringLiteral("\r\n所在窗口：") + m_s.window);
        else
            m_c.message(QStringLiteral("组件背景图片不存在，图片名称：") + v + QStringLiteral("\r\n所在窗口：") + m_s.window +
                        QStringLiteral("\r\n所在组件：") + m_s.component);
    }

    // A layer-list of the background and the clipped foreground, numbered across the build.
    void write_seekbar(const QString& name, QStringList& out) {
        // Both attributes are written back as empty when absent. If either is empty, there is no
        // line, no file and no number used up.
        const QString f = read_attribute(QStringLiteral("前景图片"), true, {});
        const QString b = read_attribute(QStringLiteral("背景图片"), true, {});
        if (f.isEmpty() || b.isEmpty()) return;
        // Android's progress bar finds its layers by these two ids and clips the progress layer to
        // the current value. Both names lose their leading "R." because the XML refers to them as
        // @drawable/name.
        const QString text = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<layer-list xmlns:android=\"http://schemas.android.com/apk/res/android\">\r\n"
            "    <item android:id=\"@android:id/background\" android:drawable=\"@drawable/%1\"/>\r\n"
            "    <item android:id=\"@android:id/progress\">\r\n"
            "        <clip android:drawable=\"@drawable/%2\"/>\r\n"
            "    </item>\r\n"
            "</layer-list>").arg(b.mid(2), f.mid(2));
        // Counted up before use, so a counter at 0 gives qiv_seekbar_1. The counter belongs to the
        // caller and carries on from window to window, which keeps one window's file from
        // replacing another's.
        const QString drawable = QStringLiteral("qiv_seekbar_") + QString::number(++m_c.seekbar_drawable_count);
        const QString folder = m_c.work_folder + QStringLiteral("/res/drawable");
        QDir().mkpath(folder);
        write_file_atomically(folder + QLatin1Char('/') + drawable + QStringLiteral(".xml"), text.toUtf8());
        out << name + QStringLiteral(" = R.") + drawable;
    }

    PropertyBlockContext& m_c;
    const Subject& m_s;
    pugi::xml_node m_node;
};

// The kind table is asked first, then the class library. A visible library component gets its
// geometry and a fixed visibility line; a type known to neither gets just the opening and closing
// lines.
QString component_block(PropertyBlockContext& c, const Subject& s, const QString& type) {
    QStringList out{QStringLiteral("$定义 ") + s.component + QStringLiteral(" $为 ") + type};
    if (const KindRow* row = component_kinds().by_type_name(type)) {
        BlockWriter(c, s).write(row->build_lines, out);
    } else if (c.library_visible && c.library_visible(type)) {
        out << QStringLiteral("左边 = ") + s.geometry.left << QStringLiteral("顶边 = ") + s.geometry.top
            << QStringLiteral("宽度 = ") + s.geometry.width << QStringLiteral("高度 = ") + s.geometry.height
            << QStringLiteral("可视 = 真");
    }
    out << QStringLiteral("$结束 $定义");
    return out.join(kCrLf);
}

}  // namespace

QString generate_window_properties(PropertyBlockContext& c, const QString& window_name) {
    XmlTree& tree = c.window_tree;
    const QString window = QStringLiteral("窗口/") + window_name;
    // The background picture is completed first, as the window's other defaults follow it.
    if (!tree.has_attribute(window, QStringLiteral("背景图片"))) tree.add_attribute(window, QStringLiteral("背景图片"), QString());
    QStringList out{QStringLiteral("$属性"), QStringLiteral("$资源 $窗口"), QStringLiteral("$定义 ") + window_name + QStringLiteral(" $为 窗口")};
    // The empty component name marks the subject as the window, which decides the wording of a
    // missing-picture message.
    const Subject self{window, window_name, {}, {}, tree.node(window)};
    BlockWriter(c, self).write(window_build_lines(), out);
    QString result = out.join(kCrLf);

    const QString list = window + QStringLiteral("/组件");
    const QStringList children = tree.child_names(list);
    // Components start at the second child; the first is skipped, so a list with one child yields
    // no blocks.
    if (children.size() >= 2) {
        const DesignScreen screen = design_screen(c.project_ini);
        for (qsizetype i = 1; i < children.size(); ++i) {
            const QString node = list + QLatin1Char('/') + children[i];
            const pugi::xml_node n = tree.node(node);
            const QString type = QString::fromUtf8(n.attribute("类型").value());
            const bool scaled = setting(c.project_ini, ProjectKey::AutoScale) == QStringLiteral("1");
            // The geometry is taken before the block's lines run, so defaults written back by
            // those lines do not affect it.
            const Subject s{node, window_name, children[i], component_geometry(n, screen, scaled), n};
            result += kCrLf + component_block(c, s, type);
        }
    }
    // The window's definition has stayed open around the component blocks, so it is closed here,
    // before the property section.
    return result + QStringLiteral("\r\n$结束 $定义\r\n$结束 $属性");
}

}  // namespace qiv
