/*
 * Builds drawable XML by filling placeholder characters in fixed line templates and writes it as
 * UTF-8. Each builder picks its template, then replaces one placeholder after another over the
 * whole text, so a colour shared by several items is set in one pass. The button builder does not
 * call the check for an empty width or radius, so that check has to run before it. The text stays
 * a string until the file is written.
 */
#include "dialogs/drawable_xml.h"
#include "common/file_write.h"

#include <QStringList>

#include "designer/colour_text.h"

namespace qiv {

namespace {

// Placeholders: ★ pressed colour, ● normal colour, ■ corner radius (list items: normal
// colour), ▲ border width, ◆ border colour.
const QString kSelectorStart =
    QStringLiteral("<selector xmlns:android=\"http://schemas.android.com/apk/res/android\">");
// The encoding named here has to match the toUtf8() in write_drawable_file.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// Only the solid colour is filled in here, and with another placeholder; ■, ▲ and ◆ stay for
// button_drawable_xml. The lines carry no line ends, so the template functions can change or join
// them.
QStringList button_item(const QString& item_tag, const QString& solid_colour) {
    return {QStringLiteral("    ") + item_tag,
            QStringLiteral("        <shape>"),
            QStringLiteral("            <solid android:color=\"%1\"/>").arg(solid_colour),
            QStringLiteral("            <corners android:radius=\"■dip\"/>"),
            QStringLiteral("            <stroke android:width=\"▲dp\" android:color=\"◆\"/>"),
            QStringLiteral("        </shape>"),
            QStringLiteral("    </item>")};
}

QString one_state_button_template() {
    QStringList lines{kDeclaration, kSelectorStart, QString()};
    lines << button_item(QStringLiteral("<item>"), QStringLiteral("●"));
    lines << QString() << QStringLiteral("</selector>");
    return lines.join(QStringLiteral("\r\n"));
}

QString two_state_button_template() {
    QStringList lines{kDeclaration, kSelectorStart, QString()};
    // Android takes the first item whose states match, and an item without states matches in any
    // case. Placed below that one, the pressed item would not be used.
    QStringList pressed = button_item(QStringLiteral("<item android:state_pressed=\"true\">"), QStringLiteral("★"));
    pressed.last() += QLatin1Char(' ');
    lines << pressed << QString();
    lines << button_item(QStringLiteral("<item>"), QStringLiteral("●"));
    lines << QString() << QStringLiteral("</selector>");
    return lines.join(QStringLiteral("\r\n"));
}

QString list_item_template() {
    const QString shape = QStringLiteral("<shape android:shape=\"rectangle\">");
    // arg() replaces both %1 marks at once, so the gradient starts and ends in the same colour and
    // paints a flat area.
    const auto gradient = [](const QString& colour, int trailing) {
        return QStringLiteral("            <gradient android:angle=\"270.0\" android:endColor=\"%1\" android:startColor=\"%1\" />")
                   .arg(colour) + QString(trailing, QLatin1Char(' '));
    };
    const QString stroke = QStringLiteral("            <stroke android:width=\"1.0px\" android:color=\"◆\" />  ");
    const QString end = QStringLiteral("        </shape></item>");
    const QStringList lines{
        kDeclaration + QStringLiteral("  "),
        kSelectorStart + QStringLiteral("  "),
        QStringLiteral("  "),
        QStringLiteral("    <item android:state_pressed=\"true\">") + shape + QStringLiteral("  "),
        gradient(QStringLiteral("★"), 2),
        stroke,
        end,
        QString(10, QLatin1Char(' ')),
        QStringLiteral("    <item android:state_focused=\"true\">") + shape + QStringLiteral("  "),
        gradient(QStringLiteral("★"), 2),
        stroke,
        end + QStringLiteral(" "),
        QString(9, QLatin1Char(' ')),
        QStringLiteral("    <item>") + shape + QStringLiteral("  "),
        gradient(QStringLiteral("■"), 1),
        stroke,
        end + QStringLiteral("  "),
        QStringLiteral("  "),
        QStringLiteral("</selector>  "),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// For 0xE3D78C the shifts give 8C, D7 and E3 in turn: "#FF8CD7E3". Bits above the lower 24 are
// dropped.
QString colour_to_argb_hex(int colour) {
    return QStringLiteral("#FF") + format_byte_hex(colour & 0xFF) + format_byte_hex((colour >> 8) & 0xFF) +
           format_byte_hex((colour >> 16) & 0xFF);
}

QString button_drawable_check(const ButtonDrawableSettings& s) {
    if (s.border_width.isEmpty()) return QStringLiteral("边框宽度不能为空");
    if (s.corner_radius.isEmpty()) return QStringLiteral("边框圆角不能为空");
    return {};
}

QString button_drawable_xml(const ButtonDrawableSettings& s) {
    QString text = s.pressed_state ? two_state_button_template() : one_state_button_template();
    if (s.pressed_state) text.replace(QStringLiteral("★"), colour_to_argb_hex(s.pressed_colour));
    // In this order: a typed width or radius that holds a later placeholder is replaced too,
    // as it always was.
    text.replace(QStringLiteral("●"), colour_to_argb_hex(s.normal_colour));
    // A radius typed as ▲ becomes the width in the next pass, while a width typed as ■ stays, as
    // that pass is over.
    text.replace(QStringLiteral("■"), s.corner_radius);
    text.replace(QStringLiteral("▲"), s.border_width);
    text.replace(QStringLiteral("◆"), colour_to_argb_hex(s.border_colour));
    return text;
}

QString list_item_drawable_xml(const ListItemDrawableSettings& s) {
    QString text = list_item_template();
    text.replace(QStringLiteral("★"), colour_to_argb_hex(s.pressed_colour));
    text.replace(QStringLiteral("■"), colour_to_argb_hex(s.normal_colour));
    text.replace(QStringLiteral("◆"), colour_to_argb_hex(s.border_colour));
    return text;
}

// " 12 " gives 12; an empty text, "1.5" or a number too large for int gives 0. A negative number
// passes through, and as a corner it means a plain rectangle to draw_shape.
int drawable_preview_number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool write_drawable_file(const QString& path, const QString& xml, QString* error) {
    return write_file_atomically(path, xml.toUtf8(), error);
}

}  // namespace qiv
