/*
 * Supplies a built-in sample program as GBK bytes and works out fold levels for lines of such
 * text. The two public functions share no state, and the fold pass expects lines already split.
 * Prefixes are encoded to GBK before comparing, because the lines are raw bytes.
 */
#include "editor/style_preview_rules.h"

#include "common/gbk_codec.h"
#include "editor/block_folding.h"

#include <QString>
#include <QStringList>

namespace qiv {

QByteArray style_preview_sample_text()
{
    const QStringList lines = {
        QStringLiteral("事件 主窗口.按下某键(键代码 为 整数型)"),
        QStringLiteral("\t判断 键代码"),
        QStringLiteral("\t\t分支 音量增键"),
        QStringLiteral("\t\t\t弹出提示(\"你按下了音量增键\")"),
        QStringLiteral("\t\t分支 返回键"),
        QStringLiteral("\t\t\t结束程序()"),
        QStringLiteral("\t结束 判断"),
        QStringLiteral("结束 事件"),
        QStringLiteral("函数 加法计算(加数一 为 整数型,加数二 为 整数型)为 整数型 '函数是具有返回值的子程序"),
        QStringLiteral("\t加法计算 = 加数一 + 加数二"),
        QStringLiteral("结束 函数"),
        QStringLiteral("过程 加法计算2() '过程是不具有返回值的子程序"),
        QStringLiteral("\t编辑框3.内容 = 到文本(到数值(编辑框1.内容)+到数值(编辑框2.内容))"),
        QStringLiteral("结束 过程"),
        QStringLiteral("事件 按钮1.被单击()"),
        QStringLiteral("    编辑框3.内容 = 到文本(加法计算(4,8))"),
        QStringLiteral("结束 事件"),
    };
    return gbk_encode(lines.join(QStringLiteral("\r\n")));
}

namespace {
bool starts_with_any(const QByteArray& line, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (line.startsWith(gbk_encode(QString::fromUtf8(p))))
            return true;
    return false;
}

QByteArray without_leading_blanks(const QByteArray& line)
{
    int i = 0;
    while (i < line.size() && line.at(i) == ' ')
        ++i;
    return line.mid(i);
}
}  // namespace

std::vector<std::pair<int, int>> preview_fold_levels(const QList<QByteArray>& gbk_lines)
{
    constexpr int base = fold_level::base;
    constexpr int header = fold_level::head;
    std::vector<std::pair<int, int>> levels;
    int depth = 0;
    for (int i = 0; i < gbk_lines.size(); ++i) {
        const QByteArray line = without_leading_blanks(gbk_lines.at(i));
        if (starts_with_any(line, {"事件 ", "函数 ", "过程 "})) {
            // Depth is negative after an end line that closed nothing. The line before the new
            // head is then set back to base, so a line can appear twice in the result and the
            // pairs must be applied in order.
            if (depth < 0 && i > 0)
                levels.emplace_back(i - 1, base);
            // A head met while a fold is open adds no pair and leaves the depth alone, so folds do
            // not nest.
            if (depth <= 0) {
                levels.emplace_back(i, header);
                depth = 1;
            }
        } else if (starts_with_any(line, {"结束 函数", "结束 过程", "结束 事件"})) {
            // The end line still takes the body's level, base + 1 in an open fold; the drop counts
            // from the next line.
            levels.emplace_back(i, base + depth);
            --depth;
        } else {
            levels.emplace_back(i, base + depth);
        }
    }
    return levels;
}

}  // namespace qiv
