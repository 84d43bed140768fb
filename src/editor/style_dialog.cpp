/*
 * Lets the user edit the colours and font size of the code editor against a live preview. A style
 * file is read into the preview and the controls together; after that each control changes only
 * its own part of the preview, and the controls hold the settings until they are saved. Saving
 * collects them into a style, writes the file and then has the real editor restyled. The two
 * built-in schemes take the same reading path through a scratch file, so cancelling leaves the
 * user's style file as it was.
 */
#include "editor/style_dialog.h"
#include "common/file_write.h"

#include "common/gbk_codec.h"
#include "common/text_helpers.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "common/widgets/style_colour_picker.h"
#include "editor/qiv_lexer.h"
#include "editor/style_preview_rules.h"
#include "common/widgets/form_widgets.h"

#include <Qsci/qsciscintillabase.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <set>

namespace qiv {

namespace {
using B = QsciScintillaBase;

// One row describes a label and its colour picker. The font size has no row, as it is chosen in a
// combo box, so picker() gives null for that key.
struct PickerRow {
    StyleKey key;
    const char* label_name;
    const char* caption;
    const char* picker_name;
    int x, y;  // the label's place; the picker stands beside it
};

// Left column: label at 424, picker at 504; right column: label at 568, picker at 656.
const PickerRow picker_rows[] = {
    {StyleKey::caret_line, "标签4", "光标所在行颜色", "颜色选择器_光标所在行颜色", 568, 16},
    {StyleKey::text, "标签2", "默认字体颜色", "颜色选择器_默认字体颜色", 424, 56},
    {StyleKey::background, "标签3", "默认背景颜色", "颜色选择器_默认背景颜色", 568, 56},
    {StyleKey::indent_guide, "标签5", "缩进线颜色", "颜色选择器_缩进线颜色", 424, 96},
    {StyleKey::comment, "标签6", "注释颜色", "颜色选择器_注释颜色", 568, 96},
    {StyleKey::number, "标签7", "数字颜色", "颜色选择器_数字颜色", 424, 136},
    {StyleKey::keyword, "标签8", "系统关键字颜色", "颜色选择器_系统关键字颜色", 568, 136},
    {StyleKey::string, "标签9", "文本颜色", "颜色选择器_文本颜色", 424, 176},
    {StyleKey::operator_, "标签10", "操作符颜色", "颜色选择器_操作符颜色", 568, 176},
    {StyleKey::brace, "标签11", "匹配括号颜色", "颜色选择器_匹配括号颜色", 424, 216},
    {StyleKey::brace_background, "标签12", "匹配括号背景色", "颜色选择器_匹配括号背景色", 568, 216},
    {StyleKey::command, "标签13", "命令颜色", "颜色选择器_命令颜色", 424, 256},
    {StyleKey::constant, "标签14", "常量颜色", "颜色选择器_常量颜色", 568, 256},
    {StyleKey::line_number, "标签15", "行号颜色", "颜色选择器_行号颜色", 424, 296},
    {StyleKey::line_number_background, "标签16", "行号背景颜色", "颜色选择器_行号背景颜色", 568, 296},
    {StyleKey::bookmark, "标签17", "书签颜色", "颜色选择器_书签颜色", 424, 336},
    {StyleKey::fold_margin, "标签18", "折叠栏背景色", "颜色选择器_折叠栏背景色", 568, 336},
};

using form::u;
// The font name is kept as UTF-8 bytes, the form in which it is handed to the preview.
const QByteArray song_ti = QStringLiteral("宋体").toUtf8();

// The styles a new text colour or a new background reaches in the preview.
const int text_styles[] = {B::STYLE_DEFAULT, qiv_style::default_, qiv_style::identifier};
// Line numbers and matched braces are left out because they have background colours of their own.
const int background_styles[] = {B::STYLE_DEFAULT,     qiv_style::default_,  B::STYLE_INDENTGUIDE,
                                 qiv_style::comment,   qiv_style::number,    qiv_style::keyword,
                                 qiv_style::string,    qiv_style::operator_, qiv_style::command,
                                 qiv_style::constant,  qiv_style::identifier};
}  // namespace

// The controls must exist before the preview is set up, because loading the style puts its colours
// into the pickers. The preview component belongs to the context and is held by reference, so it
// has to outlive the dialog. All children stand at absolute coordinates, hence the fixed size.
StyleDialog::StyleDialog(const StyleDialogContext& context, QWidget* owner)
    : QDialog(owner), m_context(context), m_preview(*context.preview)
{
    setObjectName(u("代码编辑器风格"));
    setWindowTitle(u("代码编辑器风格"));
    setFixedSize(717, 443);
    make_controls();
    init_style_preview();
}

void StyleDialog::make_controls()
{
    auto* group = new QGroupBox(u("预览"), this);
    group->setObjectName(u("分组框1"));
    group->setGeometry(8, 8, 408, 352);
    m_board = new QWidget(group);
    m_board->setObjectName(u("画板1"));
    m_board->setGeometry(8, 16, 392, 328);

    auto* size_label = new QLabel(u("字体大小"), this);
    size_label->setObjectName(u("标签1"));
    size_label->setGeometry(424, 16, 56, 24);
    m_font_size = new QComboBox(this);
    m_font_size->setObjectName(u("组合框_字体大小"));
    m_font_size->setGeometry(480, 16, 72, 20);
    for (int points = 8; points <= 16; ++points)
        m_font_size->addItem(QString::number(points));
    // The activated signal comes only from a choice by the user, so setting the index while a
    // style is loaded does not call font_size_chosen.
    connect(m_font_size, &QComboBox::activated, this, &StyleDialog::font_size_chosen);

    for (const PickerRow& row : picker_rows) {
        auto* label = new QLabel(u(row.caption), this);
        label->setObjectName(u(row.label_name));
        // The width makes each label end where its picker begins: 424 + 80 = 504 on the left and
        // 568 + 88 = 656 on the right.
        label->setGeometry(row.x, row.y, row.x == 424 ? 80 : 88, 24);
        auto* picker = new StyleColourPicker(this);
        picker->setObjectName(u(row.picker_name));
        picker->setGeometry(row.x == 424 ? 504 : 656, row.y, 48, 24);
        const StyleKey key = row.key;
        // The key is captured by value, so each picker reports under its own key to the one shared
        // handler.
        connect(picker, &StyleColourPicker::colour_changed, this,
                [this, key](int colour) { picker_changed(key, colour); });
        m_pickers[key] = picker;
    }

    // A button without a slot closes the dialog through reject, which is how the cancel button
    // works.
    const struct { const char* name; const char* caption; int x, y, w; void (StyleDialog::*slot)(); } buttons[] = {
        {"按钮1", "默认配色方案一", 8, 368, 144, &StyleDialog::load_light_scheme},
        {"按钮2", "默认配色方案二", 160, 368, 144, &StyleDialog::load_dark_scheme},
        {"按钮_确定", "保存设置", 424, 368, 136, &StyleDialog::save_style_file},
        {"按钮_取消", "取消", 568, 368, 136, nullptr},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(u(b.caption), this);
        button->setObjectName(u(b.name));
        button->setGeometry(b.x, b.y, b.w, 40);
        if (b.slot)
            connect(button, &QPushButton::clicked, this, b.slot);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
}

StyleColourPicker* StyleDialog::picker(StyleKey key) const
{
    const auto it = m_pickers.find(key);
    return it == m_pickers.end() ? nullptr : it->second;
}

// The component has to be created on the board before it can be styled. The update handler is
// bound last, when the text and margins it works on are in place.
void StyleDialog::init_style_preview()
{
    m_preview.create(m_board, 0, 0, m_board->width(), m_board->height());
    set_up_vb_code_view(m_preview);
    apply_style_to_preview(m_context.style_path);
    m_preview.bind_event(editor_event::update_ui, [this](const EditorEventArgs&) {
        preview_update_ui();
        return 0;
    });
}

void StyleDialog::apply_style_to_preview(const QString& path)
{
    const EditorStyle s = read_editor_style(path);
    EditorComponent& p = m_preview;
    // Uses the picker without a null check, so it may be called only with keys that have a row in
    // the table.
    auto show = [this](StyleKey key, int value) { picker(key)->set_colour(value); };
    p.set_caret_period(500);
    p.set_caret_width(2);
    p.caret_line_visible(true);
    p.set_caret_line_back(s[StyleKey::caret_line]);
    show(StyleKey::caret_line, s[StyleKey::caret_line]);
    p.set_cursor(B::SC_CURSORARROW);
    p.set_caret_fore(s[StyleKey::text]);
    p.set_tab_width(4);
    p.set_indentation_guides(1);
    p.style_set_fore(B::STYLE_INDENTGUIDE, s[StyleKey::indent_guide]);
    show(StyleKey::indent_guide, s[StyleKey::indent_guide]);
    p.style_set_back(B::STYLE_INDENTGUIDE, s[StyleKey::background]);
    p.style_set_font(B::STYLE_DEFAULT, song_ti);
    // The preview is loaded at 9 points whatever size the file holds; that size goes to the combo
    // box, and the preview follows only when the user picks one.
    p.style_set_size(B::STYLE_DEFAULT, 9);
    m_loaded_font_size = QString::number(s[StyleKey::font_size]);
    // A size outside 8 to 16, say 20, is not found and gives index -1: the box shows nothing, and
    // m_loaded_font_size is then the only place that keeps the 20.
    m_font_size->setCurrentIndex(m_font_size->findText(m_loaded_font_size));
    p.style_set_back(B::STYLE_DEFAULT, s[StyleKey::background]);
    show(StyleKey::background, s[StyleKey::background]);
    p.style_set_fore(B::STYLE_DEFAULT, s[StyleKey::text]);
    show(StyleKey::text, s[StyleKey::text]);
    // In Scintilla a change to the default style does not reach the other styles by itself, so
    // plain text and identifiers are coloured one by one.
    for (int style : {qiv_style::default_, qiv_style::identifier}) {
        p.style_set_back(style, s[StyleKey::background]);
        p.style_set_fore(style, s[StyleKey::text]);
    }
    p.set_extra_ascent_descent(3);
    p.style_set_eol_filled(qiv_style::default_, true);
    apply_code_lexer_colours(p, s);
    // These colours reach the preview through apply_code_lexer_colours above; here only the
    // pickers catch up.
    for (StyleKey key : {StyleKey::comment, StyleKey::number, StyleKey::keyword, StyleKey::string,
                         StyleKey::operator_, StyleKey::brace, StyleKey::brace_background,
                         StyleKey::command, StyleKey::constant})
        show(key, s[key]);
    set_keyword_lists(p, m_context.keywords);
    set_up_bookmark_margin(p, s[StyleKey::bookmark]);
    show(StyleKey::bookmark, s[StyleKey::bookmark]);
    set_up_line_number_margin(p, 9, s[StyleKey::line_number], s[StyleKey::line_number_background]);
    show(StyleKey::line_number, s[StyleKey::line_number]);
    show(StyleKey::line_number_background, s[StyleKey::line_number_background]);
    set_up_fold_margin(p, s[StyleKey::fold_margin]);
    show(StyleKey::fold_margin, s[StyleKey::fold_margin]);
    // Replaces the whole content, so loading a scheme also discards anything typed into the
    // preview.
    p.set_text(style_preview_sample_text());
}

// Starts from the defaults so that a key without a picker still has a value. With no size selected
// the combo text is empty, and the loaded size serves as the fallback, with 12 behind it.
EditorStyle StyleDialog::current_style() const
{
    EditorStyle style = default_editor_style();
    for (const auto& [key, picker] : m_pickers)
        style[key] = picker->colour();
    style[StyleKey::font_size] = parse_style_value(m_font_size->currentText(),
                                                   parse_style_value(m_loaded_font_size, 12));
    return style;
}

// Touches nothing but the preview; the picker itself keeps the new colour until current_style
// collects it.
void StyleDialog::picker_changed(StyleKey key, int colour)
{
    EditorComponent& p = m_preview;
    switch (key) {
    case StyleKey::text:
        for (int style : text_styles)
            p.style_set_fore(style, colour);
        break;
    case StyleKey::background:
        for (int style : background_styles)
            p.style_set_back(style, colour);
        break;
    case StyleKey::caret_line: p.set_caret_line_back(colour); break;
    case StyleKey::indent_guide: p.style_set_fore(B::STYLE_INDENTGUIDE, colour); break;
    case StyleKey::comment: p.style_set_fore(qiv_style::comment, colour); break;
    case StyleKey::number: p.style_set_fore(qiv_style::number, colour); break;
    case StyleKey::keyword: p.style_set_fore(qiv_style::keyword, colour); break;
    case StyleKey::string: p.style_set_fore(qiv_style::string, colour); break;
    case StyleKey::operator_: p.style_set_fore(qiv_style::operator_, colour); break;
    case StyleKey::brace: p.style_set_fore(B::STYLE_BRACELIGHT, colour); break;
    case StyleKey::brace_background: p.style_set_back(B::STYLE_BRACELIGHT, colour); break;
    case StyleKey::command: p.style_set_fore(qiv_style::command, colour); break;
    case StyleKey::constant: p.style_set_fore(qiv_style::constant, colour); break;
    case StyleKey::bookmark: p.marker_set_back(bookmark_marker, colour); break;
    case StyleKey::line_number: p.style_set_fore(B::STYLE_LINENUMBER, colour); break;
    case StyleKey::line_number_background: p.style_set_back(B::STYLE_LINENUMBER, colour); break;
    // Scintilla draws the fold margin as a fine pattern of two colours, so both are set alike to
    // get a plain area.
    case StyleKey::fold_margin:
        p.set_fold_margin_colour(true, colour);
        p.set_fold_margin_hi_colour(true, colour);
        break;
    // No picker sends this key; the case only completes the switch over the keys.
    case StyleKey::font_size: break;
    }
}

// Only the default style is resized, and an index below 0 is ignored.
void StyleDialog::font_size_chosen(int index)
{
    if (index >= 0)
        m_preview.style_set_size(B::STYLE_DEFAULT, m_font_size->itemText(index).toInt());
}

// 字体大小 is written as the chosen item; with none chosen (the file held a size the list
// lacks) the size that was loaded is kept.
void StyleDialog::save_style_file()
{
    const QString size_text =
        m_font_size->currentIndex() >= 0 ? m_font_size->currentText() : m_loaded_font_size;
    // The size is passed as text beside the style, so the file receives exactly what the box
    // showed or what was loaded.
    write_editor_style(m_context.style_path, current_style(), size_text);
    // Called after the file is written, so a callback that reads the file finds the new settings.
    // It is optional and may be empty.
    if (m_context.restyle_code_editor)
        m_context.restyle_code_editor();
    accept();
}

// The scheme goes to the scratch file and is read back like any other style, which updates the
// preview and all pickers in one go. The user's own file changes only when the settings are saved
// afterwards.
void StyleDialog::load_scheme(int scheme)
{
    write_file_atomically(m_context.scratch_path, style_scheme_text(scheme));
    apply_style_to_preview(m_context.scratch_path);
}

void StyleDialog::load_light_scheme() { load_scheme(1); }
void StyleDialog::load_dark_scheme() { load_scheme(2); }

// Runs on each update notice of the preview, so the number margin, fold levels and brace highlight
// follow both typing and caret moves.
void StyleDialog::preview_update_ui()
{
    m_preview.set_margin_width_n(1, line_number_margin_width(m_preview.get_line_count()));
    compute_fold_levels_preview();
    brace_match_preview();
}

void StyleDialog::compute_fold_levels_preview()
{
    QList<QByteArray> lines;
    const int count = m_preview.get_line_count();
    for (int i = 0; i < count; ++i) {
        QByteArray line = convert_utf8_to_ansi(m_preview.get_line(i));
        // A loop is needed because a line may end in both \r and \n, and the fold rules are given
        // the bare text.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    // Each result pairs a line number with its level; the numbers fit the preview because every
    // line was passed on in order.
    for (const auto& [line, level] : preview_fold_levels(lines))
        m_preview.set_fold_level(line, level);
}

// Searches from the caret back to the start of its line for the nearest opening bracket not closed
// before the caret. Each ")" on the way records the position of its partner, which is then
// skipped. In f(a(b)c with the caret at the end, the ")" at 5 records 3, so the "(" at 3 is passed
// over and the one at 1 is highlighted.
void StyleDialog::brace_match_preview()
{
    const int caret = m_preview.get_current_pos();
    const int line_start = m_preview.position_from_line(m_preview.line_from_position(caret));
    std::set<int> matched;
    for (int p = caret - 1; p >= line_start; --p) {
        const int ch = m_preview.get_char_at(p);
        if (ch == ')') {
            matched.insert(m_preview.brace_match(p));
        } else if (ch == '(' && !matched.count(p)) {
            m_preview.brace_highlight(p, m_preview.brace_match(p));
            return;
        }
    }
    // The caret is inside no bracket on this line, so the positions -1 remove an earlier
    // highlight.
    m_preview.brace_highlight(-1, -1);
}

// Blocks until the dialog closes and returns its result: accepted after saving, rejected after
// cancelling.
int show_style_dialog(const StyleDialogContext& context, QWidget* owner)
{
    StyleDialog dialog(context, owner);
    return dialog.exec();
}

}  // namespace qiv
