#include "common/ini_file.h"
#include "common/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QVector>

#include <atomic>

#include <algorithm>
#include <limits>

#include "common/gbk_codec.h"

namespace qiv {
namespace {

enum class LineKind { Other, Blank, Comment, Section, Key };

enum class Eol : quint8 { None, Lf, CrLf, Cr };  // none: the last line without a line end

QByteArray eol_bytes(Eol eol) {
    switch (eol) {
    case Eol::CrLf:
        return QByteArrayLiteral("\r\n");
    case Eol::Lf:
        return QByteArrayLiteral("\n");
    case Eol::Cr:
        return QByteArrayLiteral("\r");
    case Eol::None:
        break;
    }
    return {};
}

// A file that a text editor saved as UTF-8 starts with this mark. Such a file is read as UTF-8
// and saved as GBK, the encoding its other readers (the packager, the Windows program) read, so
// that it never mixes two encodings; every other file is GBK.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype kUtf8MarkSize = 3;

bool starts_with_utf8_mark(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayView(kUtf8Mark, kUtf8MarkSize));
}

QString decode_line(QByteArrayView bytes, bool utf8) {
    return utf8 ? QString::fromUtf8(bytes) : gbk_decode(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

// One line of the file. Lines nobody changed are written back with their exact bytes, so a
// byte sequence the codec does not know survives a save untouched. A clean line is a range of
// the file's bytes and keeps only its names decoded, so that a big file costs a small multiple
// of its size.
struct Line {
    qsizetype start = 0;  // clean lines: the line (without its line end) in the file's bytes
    qsizetype size = 0;
    Eol eol = Eol::None;
    bool dirty = false;  // changed: text holds the line, its range is stale
    LineKind kind = LineKind::Other;
    QString text;   // dirty lines only
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed
};

bool is_profile_blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Trims ASCII blanks only: a full-width space at either end is part of the text.
QStringView trimmed_view(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && is_profile_blank(s[b]))
        ++b;
    while (e > b && is_profile_blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString trim_blanks(QStringView s) {
    return trimmed_view(s).toString();
}

QChar ascii_lower(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

// Names compare without regard to ASCII case; other letters (Chinese names) must match exactly.
bool same_name(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

// Names are listed once, in the case of their first line.
void append_new_name(QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (same_name(n, name))
            return;
    names.append(name);
}

void classify(Line& line, QStringView text) {
    const QStringView t = trimmed_view(text);
    line.name.clear();
    line.value.clear();
    if (t.isEmpty()) {
        line.kind = LineKind::Blank;
    } else if (t.startsWith(u';')) {
        line.kind = LineKind::Comment;
    } else if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        line.kind = close > 0 ? LineKind::Section : LineKind::Other;
        if (close > 0)
            line.name = trim_blanks(t.mid(1, close - 1));
    } else if (const qsizetype eq = t.indexOf(u'='); eq >= 0) {
        line.name = trim_blanks(t.left(eq));
        line.value = trim_blanks(t.mid(eq + 1));
        line.kind = line.name.isEmpty() ? LineKind::Other : LineKind::Key;
    } else {
        line.kind = LineKind::Other;
    }
}

Line make_line(const QString& text, Eol eol) {
    Line line;
    line.text = text;
    line.eol = eol;
    line.dirty = true;
    classify(line, line.text);
    return line;
}

bool has_line_break(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

// The parsed lines of the files read last, by path, with the bytes they were parsed from. A file
// is read whole every time (its bytes decide), but parsed only when they differ from the bytes
// parsed before: every command that reads a key of 工程.ini or config.ini opens the file anew,
// and parsing a big file for each of them made an open take seconds. The lines are shared
// (implicitly) with every IniFile that reads them and copied only when one is changed.
class ParsedFiles {
public:
    // On a hit, *bytes becomes the kept copy, so that the file's bytes are held once.
    bool find(const QString& path, QByteArray* bytes, QVector<Line>* lines) {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(path);
        if (it == m_entries.constEnd() || it->bytes != *bytes)
            return false;
        *bytes = it->bytes;
        *lines = it->lines;
        touch(path);
        return true;
    }
    void store(const QString& path, const QByteArray& bytes, const QVector<Line>& lines) {
        QMutexLocker lock(&m_mutex);
        forget(path);
        // Files that are gone (the working folder of a closed project) are dropped; the rest
        // are kept up to a few files and a bounded number of bytes, the least recently used
        // going first.
        for (const QString& kept : QStringList(m_order))
            if (!QFileInfo::exists(kept))
                forget(kept);
        if (bytes.size() > kKeptBytes)
            return;
        m_entries.insert(path, {bytes, lines});
        m_order.append(path);
        m_bytes += bytes.size();
        while (m_order.size() > kKept || m_bytes > kKeptBytes)
            forget(m_order.first());
    }
    static ParsedFiles& instance() {
        static ParsedFiles files;
        return files;
    }

private:
    static constexpr qsizetype kKept = 8;
    static constexpr qint64 kKeptBytes = qint64(64) << 20;
    struct Entry {
        QByteArray bytes;
        QVector<Line> lines;
    };
    void touch(const QString& path) {
        m_order.removeOne(path);
        m_order.append(path);
    }
    void forget(const QString& path) {
        const auto it = m_entries.constFind(path);
        if (it == m_entries.constEnd())
            return;
        m_bytes -= it->bytes.size();
        m_entries.erase(it);
        m_order.removeOne(path);
    }
    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    QStringList m_order;  // least recently used first
    qint64 m_bytes = 0;
};

std::atomic<quint64> g_files_parsed{0};

}  // namespace

quint64 ini_files_parsed() {
    return g_files_parsed.load();
}

struct IniFile::Data {
    QString path;
    bool exists = false;
    bool unreadable = false;  // the file exists but could not be read: never overwrite it
    QByteArray source;        // the bytes the clean lines are ranges of
    bool utf8 = false;        // the file starts with the UTF-8 mark: its texts are UTF-8
    QVector<Line> lines;

    Eol newline() const;
    void parse(const QByteArray& bytes);
    // Index of the first key line named key in a section named section, or -1.
    qsizetype find_key(const QString& section, const QString& key) const;
    qsizetype find_section(const QString& section) const;
    qsizetype end_of_section(qsizetype header) const;  // index of the next header or lines.size()
    void end_last_line();
};

Eol IniFile::Data::newline() const {
    for (const Line& l : lines)
        if (l.eol != Eol::None)
            return l.eol;
    return Eol::CrLf;  // new files are written the Windows way
}

void IniFile::Data::parse(const QByteArray& bytes) {
    lines.clear();
    source = bytes;
    utf8 = starts_with_utf8_mark(bytes);
    // Names repeat from section to section (the same keys): one copy of each is shared.
    QSet<QString> names;
    const auto shared_name = [&names](QString& name) {
        if (name.isEmpty())
            return;
        const auto it = names.constFind(name);
        if (it != names.constEnd())
            name = *it;
        else if (names.size() < 4096)
            names.insert(name);
    };
    // Sized once: growing the list line by line would hold two copies of it at its peak.
    lines.reserve(std::max(bytes.count('\n'), bytes.count('\r')) + 1);
    // A line ends at LF, CR LF or a lone CR (neither byte is ever part of a GBK or UTF-8
    // character). The next LF and the next CR are each looked for once past the line before.
    qsizetype start = utf8 ? kUtf8MarkSize : 0;
    qsizetype next_lf = -2, next_cr = -2;
    while (start < bytes.size()) {
        if (next_lf != -1 && next_lf < start)
            next_lf = bytes.indexOf('\n', start);
        if (next_cr != -1 && next_cr < start)
            next_cr = bytes.indexOf('\r', start);
        const qsizetype end = next_cr >= 0 && (next_lf < 0 || next_cr < next_lf) ? next_cr : next_lf;
        Line line;
        line.start = start;
        if (end < 0) {
            line.size = bytes.size() - start;
            start = bytes.size();
        } else if (end == next_cr && end + 1 == next_lf) {
            line.size = end - start;
            line.eol = Eol::CrLf;
            start = end + 2;
        } else {
            line.size = end - start;
            line.eol = end == next_cr ? Eol::Cr : Eol::Lf;
            start = end + 1;
        }
        classify(line, decode_line(QByteArrayView(bytes.constData() + line.start, line.size), utf8));
        shared_name(line.name);
        lines.append(std::move(line));
    }
}

qsizetype IniFile::Data::find_key(const QString& section, const QString& key) const {
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == LineKind::Section)
            inside = same_name(l.name, section);
        else if (inside && l.kind == LineKind::Key && same_name(l.name, key))
            return i;
    }
    return -1;
}

qsizetype IniFile::Data::find_section(const QString& section) const {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && same_name(lines[i].name, section))
            return i;
    return -1;
}

qsizetype IniFile::Data::end_of_section(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

void IniFile::Data::end_last_line() {
    if (!lines.isEmpty() && lines.last().eol == Eol::None)
        lines.last().eol = newline();
}

IniFile::IniFile(const QString& path) : d(std::make_unique<Data>()) {
    d->path = path;
    reload();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

const QString& IniFile::path() const {
    return d->path;
}

bool IniFile::reload() {
    d->lines.clear();
    d->source.clear();
    d->utf8 = false;
    d->unreadable = false;
    d->exists = QFileInfo::exists(d->path);
    if (!d->exists)
        return true;
    QFile file(d->path);
    if (!file.open(QIODevice::ReadOnly)) {
        d->unreadable = true;
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        d->unreadable = true;
        return false;
    }
    if (ParsedFiles::instance().find(d->path, &bytes, &d->lines)) {
        d->source = bytes;
        d->utf8 = starts_with_utf8_mark(bytes);
    } else {
        d->parse(bytes);
        ++g_files_parsed;
        ParsedFiles::instance().store(d->path, bytes, d->lines);
    }
    return true;
}

bool IniFile::exists() const {
    return d->exists;
}

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const {
    const qsizetype i = d->find_key(trim_blanks(section), trim_blanks(key));
    return i < 0 ? fallback : std::as_const(d->lines)[i].value;
}

// Like GetPrivateProfileInt: a missing or empty value gives the fallback; otherwise the leading
// sign and digits count and a value without digits is 0.
int IniFile::read_int(const QString& section, const QString& key, int fallback) const {
    const QString v = read(section, key);
    if (v.isEmpty())
        return fallback;
    qsizetype i = 0;
    bool negative = false;
    if (v[0] == u'-' || v[0] == u'+') {
        negative = v[0] == u'-';
        ++i;
    }
    qint64 n = 0;
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
        n = n * 10 + (v[i].unicode() - u'0');
        if (n > qint64(std::numeric_limits<int>::max()) + 1)
            n = qint64(std::numeric_limits<int>::max()) + 1;  // saturate, never wrap
    }
    if (negative)
        n = -n;
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IniFile::has_key(const QString& section, const QString& key) const {
    return d->find_key(trim_blanks(section), trim_blanks(key)) >= 0;
}

bool IniFile::has_section(const QString& section) const {
    return d->find_section(trim_blanks(section)) >= 0;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line& l : std::as_const(d->lines)) {
        if (l.kind != LineKind::Section)
            continue;
        append_new_name(names, l.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    const QString s = trim_blanks(section);
    QStringList names;
    bool inside = false;
    for (const Line& l : std::as_const(d->lines)) {
        if (l.kind == LineKind::Section) {
            inside = same_name(l.name, s);
        } else if (inside && l.kind == LineKind::Key) {
            append_new_name(names, l.name);
        }
    }
    return names;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    const QString s = trim_blanks(section);
    const QString k = trim_blanks(key);
    // Anything that would read back as another line, section or key is refused.
    if (s.isEmpty() || k.isEmpty() || has_line_break(s) || has_line_break(k) ||
        has_line_break(value) || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'['))
        return false;
    const Eol nl = d->newline();
    if (const qsizetype i = d->find_key(s, k); i >= 0) {
        Line& l = d->lines[i];
        if (l.value != value)
            l = make_line(l.name + u'=' + value, l.eol);
        return true;
    }
    const qsizetype header = d->find_section(s);
    if (header < 0) {
        d->end_last_line();
        d->lines.append(make_line(u'[' + s + u']', nl));
        d->lines.append(make_line(k + u'=' + value, nl));
        return true;
    }
    // After the section's last key line (or its header), so trailing blank lines and comments
    // that introduce the next section stay where they are.
    qsizetype at = header;
    const qsizetype end = d->end_of_section(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (d->lines[i].kind == LineKind::Key)
            at = i;
    Line& before = d->lines[at];
    if (before.eol == Eol::None)
        before.eol = nl;
    d->lines.insert(at + 1, make_line(k + u'=' + value, nl));
    return true;
}

void IniFile::remove_key(const QString& section, const QString& key) {
    const QString s = trim_blanks(section);
    const QString k = trim_blanks(key);
    bool inside = false;
    for (qsizetype i = 0; i < d->lines.size();) {
        const Line& l = d->lines[i];
        if (l.kind == LineKind::Section)
            inside = same_name(l.name, s);
        if (inside && l.kind == LineKind::Key && same_name(l.name, k))
            d->lines.remove(i);
        else
            ++i;
    }
}

void IniFile::remove_section(const QString& section) {
    const QString s = trim_blanks(section);
    for (qsizetype h = d->find_section(s); h >= 0; h = d->find_section(s))
        d->lines.remove(h, d->end_of_section(h) - h);
}

bool IniFile::save(QString* error) const {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (d->unreadable)
        return fail(QStringLiteral("无法读取“%1”，不覆盖它").arg(d->path));
    QByteArray bytes;
    bytes.reserve(d->source.size() + 1024);
    QVector<qsizetype> starts;  // each line's place in the new bytes, taken once they are written
    starts.reserve(d->lines.size());
    const QString* section = nullptr;  // the section the line stands in
    for (const Line& l : std::as_const(d->lines)) {
        if (l.kind == LineKind::Section)
            section = &l.name;
        starts.append(bytes.size());
        if (l.dirty || d->utf8) {
            // A UTF-8 file's unchanged lines are encoded anew as well.
            const QString text = l.dirty ? l.text : QString::fromUtf8(d->source.constData() + l.start, l.size);
            const GbkEncodeResult r = gbk_encode_checked(text);
            if (!r.ok) {
                // Named by its key where it stands in one, else by its line.
                const QString where = l.kind == LineKind::Key && section
                                          ? QStringLiteral("[%1] %2").arg(*section, l.name)
                                          : QStringLiteral("第%1行").arg(starts.size());
                return fail(where + QStringLiteral("：") + gbk_unencodable_message(text, r.first_bad_char));
            }
            bytes += r.bytes;
        } else {
            bytes.append(d->source.constData() + l.start, l.size);
        }
        bytes += eol_bytes(l.eol);
    }
    QString reason;
    if (!write_file_atomically(d->path, bytes, &reason))
        return fail(QStringLiteral("无法写入“%1”：%2").arg(d->path, reason));
    for (qsizetype i = 0; i < d->lines.size(); ++i) {
        Line& l = d->lines[i];
        const qsizetype end = i + 1 < d->lines.size() ? starts[i + 1] : bytes.size();
        l.start = starts[i];
        l.size = end - l.start - eol_bytes(l.eol).size();
        l.dirty = false;
        l.text.clear();
    }
    d->source = bytes;
    d->utf8 = false;
    d->exists = true;
    ParsedFiles::instance().store(d->path, bytes, d->lines);
    return true;
}

QString ini_read(const QString& path, const QString& section, const QString& key,
                 const QString& fallback) {
    return IniFile(path).read(section, key, fallback);
}

bool ini_write(const QString& path, const QString& section, const QString& key,
               const QString& value, QString* error) {
    IniFile ini(path);
    return ini.write(section, key, value) && ini.save(error);
}

}  // namespace qiv
