#pragma once
#include <QSet>
#include <QString>

namespace qiv {

class XmlTree;

// The refusals of the name row, shown in the information label.
inline const QString kNameEmptyMessage = QStringLiteral("修改失败，名称不能为空！");
inline const QString kNameHyphenMessage = QStringLiteral("修改失败，名称不能包含-符号！");
inline const QString kNameKeywordMessage = QStringLiteral("修改失败，与系统关键词冲突！");
inline const QString kNameInvalidMessage = QStringLiteral("修改失败，名称不合法！");
inline const QString kNameComponentTakenMessage = QStringLiteral("修改失败，与已有组件名称重复！");
inline const QString kNameCommonModuleMessage = QStringLiteral("修改失败，与公用模块名称重复！");
inline const QString kNameWindowTakenMessage = QStringLiteral("修改失败，与其他窗口名称重复！");

// Every double quote not already preceded by a backslash gets one, so escaping twice changes
// nothing.
QString escape_double_quotes(const QString& text);

// A typed cell value as the grid keeps it: CR LF pairs removed (a lone CR or LF stays), then
// double quotes escaped.
QString clean_cell_value(const QString& text);

// The name with every blank and TAB removed.
QString strip_name_blanks(const QString& name);

// Judged on the GBK bytes: the first byte an ASCII letter or 0x80 and above; every byte below
// 0x80 a letter, a digit or "_". A character GBK cannot hold, or a name the design trees
// cannot hold as an element name, is refused too: such a name could never be saved or found.
bool is_valid_identifier(const QString& name);

// The words of the system keyword list (single blanks between them).
QSet<QString> keyword_set(const QString& system_keyword_list);

// The checks both kinds of item share, in order (empty, "-", keywords, reserved words,
// identifier); the refusal message, or the empty text when the name passes.
QString check_name_text(const QString& name, const QSet<QString>& keywords);

// All checks of a component's new name within its window.
QString check_component_name(const QString& name, const QSet<QString>& keywords,
                             const XmlTree& window_tree, const QString& window_name);
// All checks of a window's new name among the windows and the common module.
QString check_window_name(const QString& name, const QSet<QString>& keywords, const XmlTree& window_tree);

}  // namespace qiv
