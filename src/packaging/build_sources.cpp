/*
 * Turns a module's text into the GBK .cde source that goes into the work folder's src: the block
 * keywords are rewritten, the trailer for the module's kind is joined on, and the result is
 * encoded and written. Only the last function touches the disk.
 */
#include "packaging/build_sources.h"

#include <QFile>

#include "common/gbk_codec.h"

namespace qiv {

QString rewrite_block_keywords(QString text) {
    static const char* const rewrites[][2] = {
        {"容错处理首", "位于 错误"}, {"容错处理尾", "结束 错误"}, {"判断循环尾", "结束 判断循环首"},
        {"枚举循环首", "变量循环首 枚举"}, {"枚举循环尾", "变量循环尾"},
    };
    // The pairs run in turn over the whole text, so a later pair also sees what an earlier one
    // produced.
    for (const auto& r : rewrites) text.replace(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]));
    return text;
}

QString common_module_trailer() { return QStringLiteral("$属性\r\n$资源 $对象\r\n$结束 $属性"); }

namespace {
QString defined_trailer(const char* resource, const char* definition, const QString& name) {
    QString line = QString::fromUtf8(definition);
    line.replace(QStringLiteral("◆"), name);
    return QStringLiteral("$属性\r\n") + QString::fromUtf8(resource) + QStringLiteral("\r\n") + line +
           QStringLiteral("\r\n$结束 $定义\r\n$结束 $属性");
}
}  // namespace

QString thread_trailer(const QString& name) { return defined_trailer("$资源 $多线程操作", "$定义 ◆ $为 多线程操作", name); }
QString service_trailer(const QString& name) { return defined_trailer("$资源 $后台服务", "$定义 ◆ $为 后台服务", name); }

QString build_source_text(const QString& module_text, const QString& trailer) {
    return rewrite_block_keywords(module_text) + QStringLiteral("\r\n") + trailer;
}

bool write_build_source(const QString& work_folder, const QString& name, const QString& text, QString* error) {
    const GbkEncodeResult encoded = gbk_encode_checked(text);
    // Checked before the file is opened, so a character outside GBK leaves an earlier .cde as it
    // was.
    if (!encoded.ok) {
        if (error) *error = QStringLiteral("GBK");
        return false;
    }
    QFile f(work_folder + QStringLiteral("/src/") + name + QStringLiteral(".cde"));
    // flush brings a failure of the buffered write to light here.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(encoded.bytes) == encoded.bytes.size() && f.flush()) return true;
    if (error) *error = f.errorString();
    return false;
}

}  // namespace qiv
