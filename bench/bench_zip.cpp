// Packing and unpacking a project-sized folder: compress_folder against `zip -r -q` and
// extract_archive against `unzip -q` on the same 50 MB folder of 2,000 files.
// Run: bench_zip [work folder]; prints the medians of RUNS rounds (5), the sides taking turns,
// and the median of the rounds' ratios.

#include "common/zip_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

constexpr int file_count = 2000;
constexpr qint64 total_bytes = 50LL * 1024 * 1024;

// Text that deflates about as well as design trees and module sources do.
QByteArray compressible(QRandomGenerator& random, qint64 size)
{
    static const QList<QByteArray> words = {
        "<按钮 名称=\"按钮1\" 左边=\"8\" 顶边=\"16\" 宽度=\"120\" 高度=\"48\"/>\r\n",
        "事件 按钮1.被单击()\r\n", "    变量 计数 为 整数型\r\n", "结束 事件\r\n",
        "如果 计数 > 10 则\r\n", "    弹出提示(\"完成\")\r\n", "结束 如果\r\n",
        "public void onCreate(Bundle savedInstanceState) {\n", "android:layout_width=\"fill_parent\"\n"};
    QByteArray data;
    data.reserve(size + 128);
    while (data.size() < size)
        data += words[random.bounded(words.size())];
    data.truncate(size);
    return data;
}

QByteArray incompressible(QRandomGenerator& random, qint64 size)
{
    QByteArray data(size + 4, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
    data.truncate(size);
    return data;
}

// 2,000 files in 100 folders, sizes spread from a hundred bytes to a few hundred kilobytes and
// scaled to 50 MB in all; four in ten hold data that does not compress (pictures, jars).
bool make_folder(const QString& root)
{
    QRandomGenerator random(20240501);
    QList<double> weights;
    double sum = 0;
    for (int i = 0; i < file_count; ++i) {
        weights.append(std::exp(random.bounded(9.0)));  // log-uniform
        sum += weights.last();
    }
    for (int i = 0; i < file_count; ++i) {
        const qint64 size = std::max<qint64>(1, qint64(weights[i] / sum * total_bytes));
        const QString folder = root + QStringLiteral("/资源%1/子目录%2").arg(i % 20).arg(i % 5);
        if (!QDir().mkpath(folder))
            return false;
        const bool noise = i % 10 < 4;
        QFile file(folder + QStringLiteral("/文件%1.%2").arg(i).arg(noise ? "png" : "xml"));
        const QByteArray data = noise ? incompressible(random, size) : compressible(random, size);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return false;
    }
    return true;
}

qint64 folder_size(const QString& path)
{
    qint64 size = 0;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        size += info.isDir() ? folder_size(info.filePath()) : info.size();
    return size;
}

bool run_tool(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());  // never wait on a question
    process.start(program, arguments);
    const bool ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "%s failed (exit code %d): %s\n", qPrintable(program), process.exitCode(),
                     process.readAllStandardError().left(2000).constData());
    return ok;
}

struct Paired {
    double ours = -1, tool = -1, ratio = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Both sides in each of `rounds` rounds, taking turns at going first; prepare runs untimed
// before each run. The medians and the median of the rounds' ratios; -1 when a run failed.
Paired paired(int rounds, const std::function<void()>& prepare, const std::function<bool()>& ours,
              const std::function<bool()>& tool)
{
    const auto time = [&](const std::function<bool()>& run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        return run() ? timer.nsecsElapsed() / 1e6 : -1.0;
    };
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        double x, y;
        if (i % 2) {
            y = time(tool);
            x = time(ours);
        } else {
            x = time(ours);
            y = time(tool);
        }
        if (x < 0 || y < 0)
            return {};
        a.push_back(x);
        b.push_back(y);
        r.push_back(x / y);
    }
    return {median(a), median(b), median(r)};
}

void report(const char* what, const Paired& p)
{
    std::printf("%-10s qiv %8.1f ms   tool %8.1f ms   ratio of the medians %.2f, median of the rounds' ratios %.2f\n", what,
                p.ours, p.tool, p.tool > 0 ? p.ours / p.tool : 0.0, p.ratio);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/bench_zip-XXXXXX" : QString());
    const QString source = scratch.filePath("work");
    if (!make_folder(source)) {
        std::fprintf(stderr, "cannot make the test folder\n");
        return 1;
    }
    std::printf("folder: %d files, %.1f MB\n", file_count, folder_size(source) / 1048576.0);

    const QString ours_zip = scratch.filePath("ours.zip");
    const QString tool_zip = scratch.filePath("tool.zip");
    const int rounds = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 5;
    const auto remove = [&] {
        QFile::remove(ours_zip);
        QFile::remove(tool_zip);
    };
    const Paired pack = paired(rounds, remove, [&] { return qiv::compress_folder(source, ours_zip); },
                               [&] { return run_tool("zip", {"-r", "-q", tool_zip, "."}, source); });
    report("compress", pack);
    qiv::compress_folder(source, ours_zip);
    run_tool("zip", {"-r", "-q", tool_zip, "."}, source);
    std::printf("           sizes: qiv %.1f MB, zip %.1f MB\n", QFileInfo(ours_zip).size() / 1048576.0,
                QFileInfo(tool_zip).size() / 1048576.0);

    const QString out = scratch.filePath("out");
    // unzip writes the stored GBK bytes as they are, which are no UTF-8 file names: remove the
    // folder byte for byte.
    const auto clear = [&] {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(out.toStdU16String()), ignored);
    };
    const Paired unpack = paired(rounds, clear, [&] { return qiv::extract_archive(ours_zip, out); },
                                 [&] { return run_tool("unzip", {"-q", ours_zip, "-d", out}); });
    report("extract", unpack);
    clear();
    return pack.ours < 0 || unpack.ours < 0 ? 1 : 0;
}
