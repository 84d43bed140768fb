#pragma once
#include <QString>

// A Qiv module of about `lines` lines: event handlers with a declaration, an assignment with a
// comment and a call, the mix the editor benchmarks colour and fold.
inline QString bench_module_text(int lines)
{
    QString text;
    for (int i = 0; i < lines / 5; ++i)
        text += QStringLiteral("事件 按钮%1.被单击()\r\n\t变量 甲 为 整数型\r\n\t甲 = %1 + 2 '注释\r\n"
                               "\t弹出提示(\"第%1个\")\r\n结束 事件\r\n").arg(i);
    return text;
}
