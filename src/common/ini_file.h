#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace qiv {

// An INI file with the Windows profile semantics: GBK text, sections and keys matched without
// regard to case, values trimmed, defaults for whatever is missing; writing keeps every other
// line (order, comments, unknown lines), creates the file or section when needed and replaces
// the file atomically. Lines end at LF, CR LF or a lone CR, and a line that is changed or added
// takes the file's own line end. A file that starts with the UTF-8 byte-order mark is read as
// UTF-8 and saved as GBK without the mark, so that it never mixes two encodings.
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    const QString& path() const;

    // Reads the file again; a missing file is an empty profile (exists() tells which). False
    // when the file exists but cannot be read: the profile is then empty and save() refuses to
    // replace the file, so that nothing in it is lost.
    bool reload();
    bool exists() const;

    QString read(const QString& section, const QString& key, const QString& fallback = {}) const;
    int read_int(const QString& section, const QString& key, int fallback) const;
    bool has_key(const QString& section, const QString& key) const;
    bool has_section(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Changes in memory; save() writes them. A new key goes after the last key of its section,
    // a new section at the end of the file. False (and nothing changed) when the name or the
    // value cannot stand on one profile line: an empty name, a line break, "=" in a key.
    bool write(const QString& section, const QString& key, const QString& value);
    void remove_key(const QString& section, const QString& key);
    void remove_section(const QString& section);

    // Atomic write of the whole file (temporary file, then rename). False when it failed; the
    // file on disk is then unchanged and error (when given) says why, naming the first character
    // that GBK cannot hold when that was the cause, and where it stands: "[section] key", or the
    // line's number (from 1) outside a key. Untouched lines keep their exact bytes.
    bool save(QString* error = nullptr) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// How many times this process parsed an INI file. Reading a file again parses it only when its
// bytes changed since it was parsed (or saved) last; for diagnostics and tests.
quint64 ini_files_parsed();

// One-shot forms, like GetPrivateProfileString / WritePrivateProfileString.
QString ini_read(const QString& path, const QString& section, const QString& key,
                 const QString& fallback = {});
bool ini_write(const QString& path, const QString& section, const QString& key,
               const QString& value, QString* error = nullptr);

}  // namespace qiv
