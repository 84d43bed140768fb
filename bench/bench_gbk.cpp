// Throughput of the GBK codec on 10 MB of mixed Chinese and ASCII program text.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>

#include "common/gbk_codec.h"

namespace {

// Repeats whole blocks only, so no character or line is cut in two and the result encodes to at
// most gbk_bytes. A size smaller than one block gives an empty text.
QString sample_text(qsizetype gbk_bytes)
{
    const QString block = QStringLiteral(
        "事件 按钮1.被单击()\r\n"
        "\t变量 计数 为 整数型\r\n"
        "\t计数 = 编辑框1.内容.到整数() + 100\r\n"
        "\t如果 计数 > 10 则\r\n"
        "\t\t弹出提示(\"窗口标题：\" & 计数)  ' show the count, then log it\r\n"
        "\t结束 如果\r\n"
        "\tlog(\"clicked \" & Format(count, \"0000\"))\r\n"
        "结束 事件\r\n\r\n");
    // The target size is in GBK bytes while QString counts UTF-16 units, so the loop counts with
    // this length and the reserve with block.size().
    const qsizetype block_bytes = qiv::gbk_length(block);
    QString text;
    text.reserve((gbk_bytes / block_bytes + 1) * block.size());
    // With a 300-byte block and a target of 1000, three blocks go in (900 bytes), as a fourth
    // would pass the target.
    for (qsizetype used = 0; used + block_bytes <= gbk_bytes; used += block_bytes)
        text += block;
    return text;
}

// Keeps the fastest round, since other load on the machine can only lengthen a run. With no rounds
// it returns the 1e9 start value.
template <typename Work>
double best_seconds(int rounds, Work work)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

qsizetype gbk_decode_checked_offset(const QByteArray& bytes)
{
    return qiv::gbk_decode_checked(bytes).first_bad_byte;
}

}  // namespace

int main()
{
    const QString text = sample_text(10 * 1024 * 1024);
    const QByteArray bytes = qiv::gbk_encode(text);
    const double megabytes = bytes.size() / (1024.0 * 1024.0);
    // Each character from 0x80 up counts as two GBK bytes in the percentage below, full-width
    // punctuation included.
    int chinese = 0;
    for (QChar c : text)
        chinese += c.unicode() >= 0x80 ? 1 : 0;
    std::printf("sample: %.2f MB of GBK, %lld characters, %.0f%% of the bytes in Chinese characters\n",
                megabytes, static_cast<long long>(text.size()), 100.0 * 2 * chinese / bytes.size());

    // Every measured result feeds this sum, which the exit code reads, so the compiler cannot drop
    // the work as unused.
    qsizetype sink = 0;
    const double decode = best_seconds(5, [&] {
        const auto r = qiv::gbk_decode_checked(bytes);
        sink += r.text.size() + (r.ok ? 0 : 1);
    });
    const double encode = best_seconds(5, [&] {
        const auto r = qiv::gbk_encode_checked(text);
        sink += r.bytes.size() + (r.ok ? 0 : 1);
    });
    std::printf("decode: %.1f MB/s (%.1f ms)\n", megabytes / decode, decode * 1000);
    std::printf("encode: %.1f MB/s (%.1f ms)\n", megabytes / encode, encode * 1000);

    // Faults at the very end: the whole text is walked to find where the first one is.
    const QByteArray bad_bytes = bytes + char(0xD6);
    const QString bad_text = text + QStringLiteral("😀");
    const double decode_bad = best_seconds(3, [&] { sink += gbk_decode_checked_offset(bad_bytes); });
    const double encode_bad = best_seconds(3, [&] { sink += qiv::gbk_encode_checked(bad_text).first_bad_char; });
    std::printf("decode with a lone lead byte at the end: %.1f MB/s\n", megabytes / decode_bad);
    std::printf("encode with an emoji at the end: %.1f MB/s\n", megabytes / encode_bad);

    // Many short texts, as INI values and entry names are converted one by one.
    const QByteArray line = qiv::gbk_encode(QStringLiteral("按钮_保存修改=真"));
    const int count = 200000;
    const double short_decode = best_seconds(3, [&] {
        for (int i = 0; i < count; ++i)
            sink += qiv::gbk_decode(line).size();
    });
    // Seconds for the whole loop become microseconds per call: 0.02 s over 200000 calls prints
    // 0.10.
    std::printf("short texts: %.2f us per %lld-byte decode\n", short_decode * 1e6 / count,
                static_cast<long long>(line.size()));
    return sink == 0 ? 1 : 0;
}
