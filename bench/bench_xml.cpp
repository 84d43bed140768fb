// Load and save of a large window tree: XmlTree (decoding, GBK output, checks) against pugixml
// alone on the same UTF-8 bytes, and on GBK bytes (as every project file is) against the GBK
// codec both ways plus pugixml alone. Prints the median of several runs.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/gbk_codec.h"
#include "common/xml_tree.h"

namespace {

constexpr int kComponents = 5000;
// Odd, so the median is a measured middle value: index 12 of 25 sorted times.
constexpr int kRuns = 25;

// 窗口/主窗口/组件 with a placeholder and kComponents components of 12 attributes each.
QByteArray window_tree_utf8() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("窗口");
    root.append_child("窗口").append_attribute("说明") = "这是一个空白的节点";
    pugi::xml_node window = root.append_child("主窗口");
    window.append_child(pugi::node_cdata).set_value("性能测试窗口");
    for (const char* a : {"左边", "顶边", "宽度", "高度", "背景颜色", "背景图片", "代码"})
        window.append_attribute(a) = "0";
    pugi::xml_node list = window.append_child("组件");
    list.append_child("组件").append_attribute("说明") = "这是一个空白的节点";
    for (int i = 1; i <= kComponents; ++i) {
        const std::string n = std::to_string(i);
        // The number makes each element name unique among its siblings, 按钮1 to 按钮5000, so the list
        // holds no repeated names.
        pugi::xml_node c = list.append_child(("按钮" + n).c_str());
        c.append_attribute("类型") = "按钮";
        // Positions wrap so that they stay within 320 x 480: component 321 is at left 1, top 321.
        c.append_attribute("左边") = std::to_string(i % 320).c_str();
        c.append_attribute("顶边") = std::to_string(i % 480).c_str();
        c.append_attribute("宽度") = "72";
        c.append_attribute("高度") = "32";
        c.append_attribute("标题") = ("按钮" + n + "的标题").c_str();
        c.append_attribute("字体大小") = "9";
        c.append_attribute("字体颜色") = "&HFF000000";
        c.append_attribute("背景颜色") = "&HFFFFFFFF";
        c.append_attribute("可视") = "真";
        c.append_attribute("禁止") = "假";
        c.append_attribute("标记") = ("按钮" + n + "|真|假|9|&HFF000000|").c_str();
        c.append_child(pugi::node_pcdata).set_value(("按钮" + n).c_str());
    }
    // pugixml hands its output over in pieces as its buffer fills, so write must append; assigning
    // would keep only the last piece.
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* d, size_t n) override { bytes.append(static_cast<const char*>(d), qsizetype(n)); }
    } w;
    doc.save(w, "\t", pugi::format_indent, pugi::encoding_utf8);
    return w.bytes;
}

// Times each call of `work` on its own and returns the middle time in milliseconds. `runs` must be
// at least 1, since an empty list has no middle element; with 1 the result is that single time,
// which the paired rounds below rely on. Objects local to `work` are destroyed before the clock is
// read, so freeing a tree is part of its time.
double median_ms_of(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double median_ms(const std::function<void()>& work) { return median_ms_of(kRuns, work); }

}  // namespace

int main() {
    const QByteArray utf8 = window_tree_utf8();
    // Saving the loaded UTF-8 tree yields the same window as GBK bytes, so both inputs describe
    // one tree and their timings can be compared.
    qiv::XmlTree gbk_source;
    gbk_source.load_bytes(utf8);
    const QByteArray gbk = gbk_source.save_bytes();

    // Collects a size from every timed body and is printed at the end, so the compiler cannot drop
    // the work as unused.
    size_t sink = 0;
    const double pugi_ms = median_ms([&] {
        pugi::xml_document doc;
        // load_buffer parses a copy of its own, so `utf8` stays unchanged for the next run.
        doc.load_buffer(utf8.constData(), size_t(utf8.size()));
        std::string out;
        struct Writer : pugi::xml_writer {
            std::string* s;
            void write(const void* d, size_t n) override { s->append(static_cast<const char*>(d), n); }
        } w;
        w.s = &out;
        doc.save(w);
        sink += out.size();
    });
    // The floor of a GBK file: the codec both ways around pugixml alone.
    const auto codec_pugi = [&] {
        // The codec works between GBK and QString while pugixml reads UTF-8, so the floor also
        // pays for the step through UTF-16, here and again on the way out.
        const QByteArray in = qiv::gbk_decode(gbk).toUtf8();
        pugi::xml_document doc;
        doc.load_buffer(in.constData(), size_t(in.size()));
        struct Writer : pugi::xml_writer {
            QByteArray bytes;
            void write(const void* d, size_t n) override { bytes.append(static_cast<const char*>(d), qsizetype(n)); }
        } w;
        doc.save(w, "\t", pugi::format_indent, pugi::encoding_utf8);
        sink += size_t(qiv::gbk_encode(QString::fromUtf8(w.bytes)).size());
    };
    // Makes a load and save job for one input. The returned lambda refers to the caller's array
    // without copying it, so the array must outlive the job: pass `utf8` or `gbk`, not a
    // temporary.
    const auto tree_on = [&](const QByteArray& bytes) {
        return [&] {
            qiv::XmlTree t;
            t.load_bytes(bytes);
            sink += size_t(t.save_bytes().size());
        };
    };
    const double codec_pugi_ms = median_ms(codec_pugi);
    const double tree_utf8_ms = median_ms(tree_on(utf8));
    const double tree_gbk_ms = median_ms(tree_on(gbk));
    // Without a save, this separates the cost of parsing from that of writing; the child count
    // gives `sink` a result that depends on the loaded tree.
    const double load_only_ms = median_ms([&] {
        qiv::XmlTree t;
        t.load_bytes(utf8);
        sink += size_t(t.child_count(QStringLiteral("窗口/主窗口/组件")));
    });

    // The GBK comparison once more, the two sides taking turns: the machine's speed drifts less
    // within a pair than between two series.
    std::vector<double> paired;
    // With 25 rounds the floor goes first 13 times and the tree 12 times.
    for (int i = 0; i < kRuns; ++i) {
        // Which side goes first alternates: the second of a pair finds the memory the first freed.
        double floor_ms = 0, tree_ms = 0;
        if (i % 2 == 0) {
            floor_ms = median_ms_of(1, codec_pugi);
            tree_ms = median_ms_of(1, tree_on(gbk));
        } else {
            tree_ms = median_ms_of(1, tree_on(gbk));
            floor_ms = median_ms_of(1, codec_pugi);
        }
        // Above 1 means XmlTree is slower: 12 ms against a floor of 8 ms gives 1.5. Dividing
        // within the round cancels a slowdown that hits both sides alike.
        paired.push_back(tree_ms / floor_ms);
    }
    std::sort(paired.begin(), paired.end());

    std::printf("window tree: %d components, %lld bytes UTF-8, %lld bytes GBK (median of %d runs)\n",
                kComponents, static_cast<long long>(utf8.size()), static_cast<long long>(gbk.size()), kRuns);
    std::printf("pugixml alone, load + save (UTF-8):   %8.2f ms\n", pugi_ms);
    std::printf("XmlTree, load UTF-8 + save GBK:       %8.2f ms  (%.2fx)\n", tree_utf8_ms, tree_utf8_ms / pugi_ms);
    // Divided by pugixml's time on UTF-8, so this ratio includes the whole cost of the GBK
    // conversion; the next line divides by a floor that pays for it too.
    std::printf("XmlTree, load GBK + save GBK:         %8.2f ms  (%.2fx)\n", tree_gbk_ms, tree_gbk_ms / pugi_ms);
    std::printf("GBK codec + pugixml alone:            %8.2f ms  -> XmlTree on GBK %.2fx (target <= 1.5)\n", codec_pugi_ms,
                tree_gbk_ms / codec_pugi_ms);
    // The median of ratios, which can differ from the ratio of medians printed just above. The
    // target is only printed: the exit code is 0 whatever the figures.
    std::printf("XmlTree on GBK against the codec + pugixml, the median of %d paired runs' ratios: %.2fx\n", kRuns,
                paired[paired.size() / 2]);
    std::printf("XmlTree, load UTF-8 only:             %8.2f ms\n", load_only_ms);
    std::printf("(%zu)\n", sink);
    return 0;
}
