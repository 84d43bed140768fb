#pragma once
// Library projects for the tests: a program folder with Qiv beside libsmith and project archives
// written entry by entry (GBK names without the UTF-8 flag, as the Windows program wrote them).
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

namespace qiv::test {

struct ArchiveEntry {
    QByteArray name;  // raw bytes as stored
    QByteArray data;
    bool symlink = false;
};

// Writes the archive; false when libzip refused.
bool write_raw_archive(const QString& path, const QList<ArchiveEntry>& entries);

// 工程.ini of a library project as GBK bytes, with the three keys that an open needs.
QByteArray library_ini(const QString& name, const QString& jar, const QString& type);

// A program folder: Qiv, workspace/ and examples/类库例程/.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString workspace() const { return m_dir.path() + QStringLiteral("/workspace"); }
    // The working folders that exist now.
    QStringList work_folders() const;
    QString file(const QString& name) const { return m_dir.path() + QStringLiteral("/") + name; }

private:
    QTemporaryDir m_dir;
};

// The archive's entry names, sorted.
QStringList sorted_entries(const QString& zip_path);
// One entry's bytes ("" when missing).
QByteArray entry_bytes(const QString& zip_path, const QString& name);

}  // namespace qiv::test

Q_DECLARE_METATYPE(qiv::test::ArchiveEntry)
