#pragma once
// The style preview's own rules: its sample text and its fold-level pass. Plain logic.
#include <QByteArray>
#include <QList>
#include <utility>
#include <vector>

namespace qiv {

// The sample module of the preview, GBK, lines joined by CR LF, no line end after the last.
QByteArray style_preview_sample_text();

// The fold levels the preview's pass sets, in the order it sets them: (line, level) pairs.
// Lines are GBK without their line ends. A head line ("事件 ", "函数 ", "过程 " after leading
// blanks; a tab stays and makes the line plain) opens a fold (fold_level::head) when no fold is
// open; "结束 事件", "结束 函数" and "结束 过程" close it.
std::vector<std::pair<int, int>> preview_fold_levels(const QList<QByteArray>& gbk_lines);

}  // namespace qiv
