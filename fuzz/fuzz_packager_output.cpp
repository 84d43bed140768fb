// The packaging program's output, one line at a time as the process runner hands it on.
#include <cstdint>

#include "packaging/packager_run.h"
#include "common/gbk_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = qiv::gbk_decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    qiv::PackagerOutput output(QStringLiteral("/工程/bin/发布版_演示.apk"));
    for (const QString& line : text.split(QStringLiteral("\r\n"))) output.classify(line + QStringLiteral("\r\n"));
    return 0;
}
