// libsmith: a library build of 20 Java sources beside the javac and jar runs it makes, and the
// completion filter per typed key over the completion table.
//
//   bench_libsmith_build      prints the medians and the ratio
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "common/ini_file.h"
#include "common/process_runner.h"
#include "common/tool_paths.h"
#include "libsmith/java_completion.h"
#include "libsmith/library_build.h"

using namespace qiv;

namespace {

// Takes its own copy, so the sort leaves the caller's samples in run order. At least one sample is
// needed. Five builds give index 2, the true middle; 1600 key timings give index 800, the upper of
// the two middle ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QList<std::pair<QString, QString>> sources()
{
    const QString package = QStringLiteral("package com.qiv.runtime.components.impl.android.演示类库;\n");
    QList<std::pair<QString, QString>> out;
    out.append({QStringLiteral("演示"), package + QStringLiteral("public interface 演示 {\n\tint 示例方法(int a,int b);\n}\n")});
    // Counting from 1 leaves room for the interface above: 1 + 19 files make the 20 sources.
    for (int i = 1; i < 20; ++i) {
        QString body;
        // Both %1 marks take m and the later arg fills %2 with i, so method 3 of class 7 returns a
        // * 3 + 7 and no two classes share a body.
        for (int m = 0; m < 40; ++m)
            body += QStringLiteral("\tpublic int 方法%1(int a) { return a * %1 + %2; }\n").arg(m).arg(i);
        out.append({QStringLiteral("类%1").arg(i), package + QStringLiteral("public class 类%1 {\n").arg(i) + body + QStringLiteral("}\n")});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
    QTemporaryDir dir;
    const QString ws = dir.filePath(QStringLiteral("ws"));
    QDir().mkpath(ws + QStringLiteral("/resource/assets"));
    ini_write(ws + QStringLiteral("/工程.ini"), QStringLiteral("工程属性"), QStringLiteral("英文jar名"), QStringLiteral("demo"));
    LibraryBuildInput input{program, ws, dir.filePath(QStringLiteral("演示.qtp")), QStringLiteral("演示"), sources(), [] {
                                return QList<CommandItem>{};
                            }};
    const QString jdk = find_jdk_folder(program);
    std::vector<double> build_ms, tools_ms;
    // Build and bare tools take turns within a round, so a slow spell of the machine falls on both
    // medians.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const LibraryBuildResult r = build_library_package(input, [](const QString&) {});
        build_ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "build failed\n");
            return 1;
        }
        // The floor: the same javac and jar runs on their own.
        QStringList files;
        // main never writes these files itself: they are expected under src in the workspace once
        // the build has run, so this half must follow it.
        for (const auto& s : input.sources)
            files << ws + QStringLiteral("/src/") + s.first + QStringLiteral(".java");
        const QString out = dir.filePath(QStringLiteral("floor"));
        // Emptied before the clock restarts: no class files of the previous round remain, and the
        // clearing isn't counted.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const QStringList cp{extension_jar_folder(program) + QStringLiteral("/QivRuntime.jar"),
                             program + QStringLiteral("/sdk/platforms/android-2.2/android.jar")};
        t.restart();
        run_tool({jdk_tool(jdk, QStringLiteral("javac")), javac_arguments(cp, files, out), ws, {}}, nullptr);
        // jar runs inside the output folder and packs com, the top folder of the sources' package,
        // so javac must have filled it first.
        run_tool({jdk_tool(jdk, QStringLiteral("jar")), {QStringLiteral("cf"), out + QStringLiteral("/demo.jar"), QStringLiteral("com")}, out, {}},
                 nullptr);
        tools_ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double b = median(build_ms), f = median(tools_ms);
    std::printf("library build of 20 sources: %.0f ms; javac + jar alone: %.0f ms; ratio %.2f (target 1.30)\n", b, f, b / f);

    const QStringList keys{QStringLiteral("p"), QStringLiteral("pu"), QStringLiteral("s"), QStringLiteral("@"), QStringLiteral("i"),
                           QStringLiteral("sy"), QStringLiteral("re"), QStringLiteral("zs")};
    std::vector<double> key_ms;
    for (int round = 0; round < 200; ++round) {
        for (const QString& k : keys) {
            QElapsedTimer t;
            t.start();
            const QStringList words = completion_matches(k);
            // The zero term adds nothing to the time; it only makes use of the result. All 200
            // rounds of 8 keys go into one pool, so the worst value is the slowest single call.
            key_ms.push_back(double(t.nsecsElapsed()) / 1e6 + 0 * words.size());
        }
    }
    std::printf("completion filter per key: median %.3f ms, worst %.3f ms (target 5 ms)\n", median(key_ms),
                *std::max_element(key_ms.begin(), key_ms.end()));
    return 0;
}
