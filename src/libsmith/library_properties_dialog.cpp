/*
 * Shows the properties of one working folder in a form of fixed layout and carries them between
 * the controls and a single LibraryProperties record. The constructor builds the controls first
 * and loads last, because loading writes into them. m_values keeps what was loaded plus icons
 * picked since then, while edited texts and ticks stay in the controls until a save collects them.
 * Saving passes a merged copy to save_library_properties, and the dialog closes only when that
 * reports success. File choice and messages go through m_prompts.
 */
#include "libsmith/library_properties_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "libsmith/library_project.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

namespace {
// The boxes hold LF line ends; the files hold CR LF, as the Windows program wrote them.
QString from_file_text(const QString& text)
{
    // QString::replace edits in place, so a copy of the const argument is changed. "a\r\nb"
    // becomes "a\nb"; a CR or LF standing alone stays as it is.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects LF only, which is what toPlainText returns: an existing CR LF would come out as CR CR
// LF.
QString to_file_text(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The parent owns the new widget and deletes it, so the pointers kept in members need no cleanup.
// The rectangle is relative to that parent: controls inside a group box count from the corner of
// the box, not of the dialog.
template <typename W>
W* make(QWidget* parent, const char* name, QRect r)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(r);
    return w;
}

using form::label;

QGroupBox* group(QWidget* parent, const char* name, const char* title, QRect r)
{
    auto* g = make<QGroupBox>(parent, name, r);
    g->setTitle(QString::fromUtf8(title));
    return g;
}
}  // namespace

LibraryPropertiesDialog::LibraryPropertiesDialog(const QString& work_folder, const LibraryToolPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_work_folder(work_folder), m_prompts(prompts)
{
    setObjectName(QStringLiteral("工程属性"));
    setWindowTitle(QStringLiteral("工程属性"));
    setGeometry(50, 50, 1022, 684);

    QGroupBox* g1 = group(this, "分组框1", "名称", {8, 8, 1000, 104});
    label(g1, "标签1", "类库名称：", {8, 16, 64, 32});
    m_name = make<QLineEdit>(g1, "编辑框_类库名称", {72, 16, 232, 32});
    label(g1, "标签2", "类库", {304, 16, 32, 32});
    label(g1, "标签3", "类库类型：", {360, 16, 64, 24});
    // A label, so the type can be seen but not edited; this text stands only until loading
    // replaces it.
    m_type = label(g1, "标签_类库类型", "不可视组件", {424, 16, 184, 24});
    label(g1, "标签18", "类库版本：", {624, 16, 64, 24});
    m_version = make<QLineEdit>(g1, "编辑框_类库版本", {688, 16, 304, 24});
    label(g1, "标签11", "英文jar名：", {8, 56, 64, 32});
    m_jar = make<QLineEdit>(g1, "编辑框_英文jar名", {72, 56, 232, 32});
    label(g1, "标签12", ".jar", {304, 56, 32, 32});
    label(g1, "标签4", "类库说明：", {360, 56, 64, 32});
    m_description = make<QPlainTextEdit>(g1, "编辑框_类库说明", {424, 48, 568, 48});

    QGroupBox* g2 = group(this, "分组框2", "图标", {8, 120, 1000, 80});
    struct IconRow {
        const char* label_name;
        const char* label_text;
        QRect label_place;
        const char* box;
        QRect box_place;
        const char* button;
        QRect button_place;
        const char* hint_name;
        const char* hint;
        QRect hint_place;
    };
    const IconRow rows[] = {
        {"标签5", "组件区图标：", {8, 24, 72, 24}, "图片框_组件区图标", {80, 23, 26, 26}, "按钮1", {106, 24, 56, 24},
         "标签8", "(24x24品红背景的BMP位图)", {8, 49, 152, 24}},
        {"标签6", "属性区图标：", {200, 24, 72, 24}, "图片框_属性区图标", {272, 26, 18, 18}, "按钮2", {290, 24, 56, 24},
         "标签9", "(16x16品红背景的BMP位图)", {200, 49, 152, 24}},
        {"标签7", "设计区图标：", {384, 24, 72, 24}, "图片框_设计区图标", {456, 23, 26, 26}, "按钮3", {482, 24, 56, 24},
         "标签10", "(24x24或更大的白色背景的BMP位图)", {384, 49, 200, 24}},
    };
    // The row number is also the index into m_icons and m_values.icons, so the rows must keep the
    // order of library_icon_files.
    for (int i = 0; i < 3; ++i) {
        const IconRow& r = rows[i];
        label(g2, r.label_name, r.label_text, r.label_place);
        m_icons[size_t(i)] = make<QLabel>(g2, r.box, r.box_place);
        m_icons[size_t(i)]->setFrameShape(QFrame::Box);
        m_icons[size_t(i)]->setAlignment(Qt::AlignCenter);
        auto* b = make<QPushButton>(g2, r.button, r.button_place);
        b->setText(QStringLiteral("更换"));
        // i is captured by value, since the loop variable no longer exists when the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { choose_icon(i); });
        label(g2, r.hint_name, r.hint, r.hint_place);
    }

    QGroupBox* g4 = group(this, "分组框4", "附加权限信息：uses-permission", {8, 208, 496, 136});
    m_permissions = make<QPlainTextEdit>(g4, "编辑框_附加权限", {8, 16, 480, 112});
    QGroupBox* g5 = group(this, "分组框5", "在Qiv的mainActivity中附加intent-filter、meta-data属性信息", {512, 208, 496, 136});
    m_main_activity = make<QPlainTextEdit>(g5, "编辑框_附加属性", {8, 16, 480, 112});
    QGroupBox* g3 = group(this, "分组框3", "附加AndroidManifest信息：activity、service、reciver、meta-data", {8, 352, 1000, 248});
    m_manifest = make<QPlainTextEdit>(g3, "编辑框_附加信息", {8, 16, 984, 112});
    m_custom1_box = make<QCheckBox>(g3, "选择框_自定义属性名称1", {8, 136, 120, 32});
    m_custom1_box->setText(QStringLiteral("自定义属性名称1"));
    m_custom1 = make<QLineEdit>(g3, "编辑框_自定义属性名称1", {128, 136, 128, 32});
    label(g3, "标签13", "（Qiv编译时附加信息中的", {256, 136, 144, 32});
    make<QLineEdit>(g3, "编辑框3", {400, 136, 32, 32})->setText(QStringLiteral("★"));
    label(g3, "标签14", "将被替换成该属性的值)", {432, 136, 128, 32});
    m_custom2_box = make<QCheckBox>(g3, "选择框_自定义属性名称2", {8, 176, 120, 32});
    m_custom2_box->setText(QStringLiteral("自定义属性名称2"));
    m_custom2 = make<QLineEdit>(g3, "编辑框_自定义属性名称2", {128, 176, 128, 32});
    label(g3, "标签15", "（Qiv编译时附加信息中的", {256, 176, 144, 32});
    make<QLineEdit>(g3, "编辑框4", {400, 176, 32, 32})->setText(QStringLiteral("◆"));
    label(g3, "标签16", "将被替换成该属性的值)", {432, 176, 128, 32});
    label(g3, "标签17", "注意：请在类库的属性说明中添加相同的属性名称，并做好注释：“本属性的值只能在属性框中修改，不能在代码中修改！”",
          {8, 216, 680, 24});
    // clicked comes from the user's clicks and not from setChecked, so loading a ticked second box
    // raises no message and the untick inside the check does not call it again.
    connect(m_custom2_box, &QCheckBox::clicked, this, [this] { check_custom_property_order(); });
    auto* save = make<QPushButton>(this, "按钮4", {436, 608, 144, 40});
    save->setText(QStringLiteral("保存修改"));
    connect(save, &QPushButton::clicked, this, [this] { save_library_project_properties(); });
    load_library_project_properties();
}

// Empty or undecodable bytes leave the pixmap null and the box blank. The bytes in m_values are
// not touched by that.
void LibraryPropertiesDialog::show_icon(int which)
{
    QPixmap pixmap;
    pixmap.loadFromData(m_values.icons[size_t(which)]);
    m_icons[size_t(which)]->setPixmap(pixmap);
}

// Replaces the whole record and every edited control, so calling it again drops unsaved texts,
// ticks and chosen icons.
void LibraryPropertiesDialog::load_library_project_properties()
{
    m_values = load_library_properties(m_work_folder);
    m_name->setText(m_values.name);
    m_jar->setText(m_values.jar_name);
    m_type->setText(m_values.type);
    m_version->setText(m_values.version);
    m_description->setPlainText(from_file_text(m_values.description));
    for (int i = 0; i < 3; ++i)
        show_icon(i);
    m_permissions->setPlainText(from_file_text(m_values.permissions));
    m_main_activity->setPlainText(from_file_text(m_values.main_activity));
    m_manifest->setPlainText(from_file_text(m_values.manifest));
    m_custom1->setText(m_values.custom1);
    m_custom1_box->setChecked(m_values.custom1_ticked);
    m_custom2->setText(m_values.custom2);
    m_custom2_box->setChecked(m_values.custom2_ticked);
}

// The box has already changed when clicked arrives, so isChecked gives the new state. On a refusal
// the tick is taken back before the message is shown.
void LibraryPropertiesDialog::check_custom_property_order()
{
    const QString refusal = custom_property_order_message(m_custom1_box->isChecked(), m_custom2_box->isChecked());
    if (refusal.isEmpty())
        return;
    m_custom2_box->setChecked(false);
    m_prompts.tell(refusal, QString());
}

// which must be 0 to 2, as it indexes the arrays unchecked. A cancelled choice gives an empty path
// and changes nothing; a chosen icon lives only in m_values until the properties are saved.
void LibraryPropertiesDialog::choose_icon(int which)
{
    const QString path = m_prompts.choose_open_file(QStringLiteral("选择图片"), QStringLiteral("BMP图片(*.bmp)|*.bmp"), {});
    if (path.isEmpty())
        return;
    bool ok = false;
    const QByteArray bytes = read_whole_file(path, &ok);
    if (!ok || bytes.isEmpty()) {
        // The picture box keeps what it had: an unreadable file never empties an icon.
        m_prompts.tell(QStringLiteral("读取图片文件失败：") + path, QStringLiteral("错误"));
        return;
    }
    m_values.icons[size_t(which)] = bytes;
    show_icon(which);
}

// Starting from the record also carries over the type, which has no editable control. Any new
// field needs a line here and one in load_library_project_properties, or its edits are lost.
LibraryProperties LibraryPropertiesDialog::values_from_controls() const
{
    LibraryProperties p = m_values;  // the icons' bytes
    p.name = m_name->text();
    p.jar_name = m_jar->text();
    p.version = m_version->text();
    p.description = to_file_text(m_description->toPlainText());
    p.permissions = to_file_text(m_permissions->toPlainText());
    p.main_activity = to_file_text(m_main_activity->toPlainText());
    p.manifest = to_file_text(m_manifest->toPlainText());
    p.custom1_ticked = m_custom1_box->isChecked();
    p.custom1 = m_custom1->text();
    p.custom2_ticked = m_custom2_box->isChecked();
    p.custom2 = m_custom2->text();
    return p;
}

void LibraryPropertiesDialog::save_library_project_properties()
{
    const PropertiesSaveResult r = save_library_properties(m_work_folder, values_from_controls());
    if (!r.saved) {
        // A refusal can follow a partial write: with a good first custom name and a refused second
        // one, saved is false but changed is true. Listeners are then told, while the dialog stays
        // open for a correction.
        if (r.changed)
            emit saved();
        m_prompts.tell(r.message, r.title);
        return;
    }
    emit saved();
    m_prompts.tell(r.message, r.title);
    accept();
}

}  // namespace qiv
