/*
 * Reads a library's properties from its working folder into one struct and writes an edited struct
 * back. Short values live in 工程.ini, the long texts in GBK files of their own and the three icons
 * as raw bytes. A save checks the two names before it touches the disk, then writes step by step
 * without undoing earlier steps. The result's changed flag therefore tells the caller about
 * possible writes even when the save as a whole failed.
 */
#include "libsmith/library_properties.h"

#include <QFile>
#include <QFileInfo>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "libsmith/library_project.h"
#include "libsmith/library_templates.h"
#include "properties/name_checks.h"

namespace qiv {

namespace {

const QString kError = QStringLiteral("错误");

// Strips plain spaces only; tabs and line breaks at the ends stay. A text of nothing but spaces
// moves start up to end and gives the empty text.
QString trim_blanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString read_gbk_file(const QString& path)
{
    return gbk_decode(read_whole_file(path));
}

// A text with a character GBK lacks is not written at all, so the file keeps its earlier contents.
bool write_gbk_file(const QString& path, const QString& text)
{
    bool ok = true;
    const QByteArray bytes = gbk_encode(text, &ok);
    return ok && write_file_atomically(path, bytes);
}

// For refusals before the first write: changed keeps its default, and a caller that has written
// already sets it itself.
PropertiesSaveResult refuse(const QString& message, const QString& title = {})
{
    return {false, message, title};
}

// Sets changed because steps before the failed one may have reached the disk.
PropertiesSaveResult write_failed(const QString& file)
{
    return {false, QStringLiteral("保存修改失败！无法写入") + file, kError, true};
}

}  // namespace

// The order ties each file to its index in LibraryProperties::icons, so loading and saving both go
// through this list.
const std::array<QString, 3>& library_icon_files()
{
    static const std::array<QString, 3> files{QStringLiteral("组件区图标.bmp"), QStringLiteral("属性区图标.bmp"),
                                              QStringLiteral("设计区图标.bmp")};
    return files;
}

LibraryProperties load_library_properties(const QString& ws)
{
    LibraryProperties p;
    IniFile ini(ws + QStringLiteral("/工程.ini"));
    p.name = ini.read(kLibraryIniSection, kLibraryNameKey);
    p.jar_name = ini.read(kLibraryIniSection, kLibraryJarKey);
    p.type = ini.read(kLibraryIniSection, kLibraryTypeKey);
    p.version = ini.read(kLibraryIniSection, kLibraryVersionKey, QStringLiteral("1.0"));
    // The default given to read covers a missing key; this covers a key that is there without a
    // value.
    if (p.version.isEmpty())
        p.version = QStringLiteral("1.0");
    p.description = read_gbk_file(ws + QStringLiteral("/类库说明.txt"));
    for (size_t i = 0; i < 3; ++i)
        p.icons[i] = read_whole_file(ws + QStringLiteral("/") + library_icon_files()[i]);
    p.permissions = read_gbk_file(ws + QStringLiteral("/Permission.xml"));
    p.main_activity = read_gbk_file(ws + QStringLiteral("/mainActivity.xml"));
    p.manifest = read_gbk_file(ws + QStringLiteral("/Manifest.xml"));
    p.custom1 = ini.read(kLibraryIniSection, kLibraryCustom1Key);
    // The tick is not stored: a name that is there counts as ticked, and saving an unticked one
    // writes the empty text.
    p.custom1_ticked = !p.custom1.isEmpty();
    p.custom2 = ini.read(kLibraryIniSection, kLibraryCustom2Key);
    p.custom2_ticked = !p.custom2.isEmpty();
    return p;
}

// The second name may be ticked only after the first; the empty text means the combination is
// allowed.
QString custom_property_order_message(bool first_ticked, bool second_ticked)
{
    return second_ticked && !first_ticked ? QStringLiteral("请先勾选自定义属性名称1") : QString();
}

// Writes in a fixed order and stops at the first failure: the first custom name, the other ini
// values, the description, the icons, then the XML pieces.
PropertiesSaveResult save_library_properties(const QString& ws, const LibraryProperties& p)
{
    // Spaces inside the name go too, so "My Lib" is checked and stored as "MyLib".
    const QString name = remove_spaces(p.name);
    if (name.isEmpty())
        return refuse(QStringLiteral("类库名称不能为空！"), kError);
    if (!is_valid_identifier(name))
        return refuse(QStringLiteral("类库名称不合法！"), kError);
    const QString jar = remove_spaces(p.jar_name);
    if (!is_valid_jar_name(jar))
        return refuse(QStringLiteral("英文jar名不合法！"), kError);

    const QString ini_path = ws + QStringLiteral("/工程.ini");
    IniFile ini(ini_path);
    QString custom1;
    if (p.custom1_ticked) {
        if (p.custom1.isEmpty())
            return refuse(QStringLiteral("自定义属性名称1不能为空"));
        // Compares with the second name even when that one is not ticked.
        if (p.custom1 == p.custom2)
            return refuse(QStringLiteral("自定义属性名称1不能与自定义属性名称2相同"));
        if (p.custom1.contains(QLatin1Char('|')))
            return refuse(QStringLiteral("自定义属性名称1不能包含|"));
        custom1 = p.custom1;
    }
    // Saved on its own before the second name is checked, so a refusal below leaves this value
    // stored.
    if (!ini.write(kLibraryIniSection, kLibraryCustom1Key, custom1) || !ini.save())
        return write_failed(QStringLiteral("工程.ini"));
    QString custom2;
    if (p.custom2_ticked) {
        QString refusal;
        if (p.custom2.isEmpty())
            refusal = QStringLiteral("自定义属性名称2不能为空");
        else if (p.custom2.contains(QLatin1Char('|')))
            refusal = QStringLiteral("自定义属性名称2不能包含|");
        if (!refusal.isEmpty()) {
            PropertiesSaveResult r = refuse(refusal);
            r.changed = true;  // the first name is in 工程.ini already
            return r;
        }
        custom2 = p.custom2;
    }
    // These four values are set in memory first and reach the file together through the single
    // save at the end.
    if (!ini.write(kLibraryIniSection, kLibraryCustom2Key, custom2)
        || !ini.write(kLibraryIniSection, kLibraryNameKey, name)
        || !ini.write(kLibraryIniSection, kLibraryJarKey, jar)
        || !ini.write(kLibraryIniSection, kLibraryVersionKey, trim_blanks(p.version)) || !ini.save())
        return write_failed(QStringLiteral("工程.ini"));
    if (!write_gbk_file(ws + QStringLiteral("/类库说明.txt"), p.description))
        return write_failed(QStringLiteral("类库说明.txt"));
    for (size_t i = 0; i < 3; ++i) {
        // An empty icon means no picture was given: the file in the folder is left alone, not
        // deleted.
        if (!p.icons[i].isEmpty() && !write_file_atomically(ws + QStringLiteral("/") + library_icon_files()[i], p.icons[i]))
            return write_failed(library_icon_files()[i]);
    }
    const std::array<std::pair<QString, QString>, 3> pieces{{{p.permissions, QStringLiteral("Permission.xml")},
                                                             {p.manifest, QStringLiteral("Manifest.xml")},
                                                             {p.main_activity, QStringLiteral("mainActivity.xml")}}};
    for (const auto& [text, file] : pieces) {
        const QString trimmed = trim_blanks(text);
        const QString path = ws + QStringLiteral("/") + file;
        // An empty piece is stored as a missing file, so its file is removed; one already missing
        // counts as success. Text of only spaces is treated the same way.
        const bool ok = trimmed.isEmpty() ? (!QFileInfo::exists(path) || QFile::remove(path))
                                          : write_gbk_file(path, trimmed);
        if (!ok)
            return write_failed(file);
    }
    return {true, QStringLiteral("保存修改成功！"), {}, true};
}

}  // namespace qiv
