/*
 * Checks, splits and looks up the file names of resource folders. The character tests build on one
 * shared loop, and the rule for buildable names combines them with the stem. The lookups imitate a
 * file system that ignores case: they try the exact spelling first and then compare the folder's
 * entries one by one.
 */
#include "common/resource_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace qiv {

namespace {

// An empty name never enters the loop and so passes; callers that need a first character test for
// it separately.
bool every_char_in(const QString& name, bool upper_allowed) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '_' ||
                        (upper_allowed && u >= 'A' && u <= 'Z');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool is_resource_file_name(const QString& name) { return every_char_in(name, true); }

bool is_valid_res_name(const QString& name) { return every_char_in(name, false); }

bool starts_with_ascii_letter(const QString& name) {
    if (name.isEmpty()) return false;
    const char16_t u = name.front().toLower().unicode();
    // The test on the original character matters because some non-ASCII characters lower to ASCII
    // letters: the Kelvin sign U+212A becomes "k".
    return name.front().unicode() < 0x80 && u >= 'a' && u <= 'z';
}

bool has_double_byte_chars(const QString& name) {
    for (const QChar c : name)
        if (c.unicode() >= 0x80) return true;
    return false;
}

bool is_buildable_res_name(const QString& name) {
    // The stem ends at the first dot, so "new.9.png" is refused just as "new.png" is.
    const QString stem = resource_stem(name);
    return is_valid_res_name(name) && starts_with_ascii_letter(name) && stem != QStringLiteral("null") &&
           stem != QStringLiteral("new");
}

bool is_other_resource_file(const QString& name) {
    static const QStringList known = {QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("png"),
                                      QStringLiteral("gif"), QStringLiteral("mp3"), QStringLiteral("wav")};
    // Only the last three characters count: "a.PNG" and "a.jpeg" (ending "peg") are both other
    // files.
    return !known.contains(name.right(3));
}

QString resource_file_name(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // With neither separator both searches give -1 and the path is already a bare name.
    return cut < 0 ? path : path.mid(cut + 1);
}

QString resource_stem(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

// Assumes a dot and three letters: "a.png" gives "a", while a name of four characters or fewer has
// nothing left.
QString name_less_extension(const QString& name) { return name.size() <= 4 ? QString() : name.left(name.size() - 4); }

QString resource_id(const QString& name) {
    // Must come before the general case, which would turn "btn.9.png" into "R.btn.9" instead of
    // "R.btn".
    if (name.endsWith(QStringLiteral(".9.png"))) return QStringLiteral("R.") + name.chopped(6);
    return QStringLiteral("R.") + name_less_extension(name);
}

bool folder_holds_name(const QString& folder, const QString& name) {
    if (name.isEmpty()) return true;  // the folder itself
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return true;
    // Hidden and System bring in dot files and broken links, which exists() reports as absent
    // though their names are taken.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString folder_entry_path(const QString& folder, const QString& name) {
    const QString exact = folder + QLatin1Char('/') + name;
    // The exact spelling wins when the folder holds both "A.png" and "a.png".
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return folder + QLatin1Char('/') + e;
    // Nothing matches, so the result names a file that does not exist yet; callers cannot take it
    // as proof of one.
    return exact;
}

QStringList list_folder_files(const QString& folder, const QStringList& patterns) {
    QDir dir(folder);
    if (!dir.exists()) return {};
    // Sorted once here; each pattern walks this list in order, which keeps every group sorted.
    QStringList all = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    QStringList listed;
    QSet<QString> taken;
    for (const QString& pattern : patterns) {
        // As a regular expression "*.*" would demand a dot and miss a file such as "readme".
        const bool every = pattern == QStringLiteral("*.*");
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        for (const QString& name : all) {
            // With "*.png" then "*.*", "b.png" is listed in the first group and skipped in the
            // second.
            if (taken.contains(name) || !(every || re.match(name).hasMatch())) continue;
            taken.insert(name);
            listed << name;
        }
    }
    return listed;
}

}  // namespace qiv
