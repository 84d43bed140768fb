// Archives as the IDE receives them (.qiv, .qtb, .qtp): the entry list and an extraction, which
// must write nothing beside its target folder and must leave no target behind when it fails.
#include <QDirIterator>

#include "common/zip_archive.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qiv::fuzz;
    const QString archive = write_scratch_file(QStringLiteral("in.zip"), data, size);
    bool listed = false;
    qiv::list_archive_entries(archive, &listed);
    const QString target = scratch_folder() + QStringLiteral("/target");
    QString error;
    const bool extracted = qiv::extract_archive(archive, target, &error, 1 << 20);
    expect(extracted || !QFileInfo::exists(target));
    // The scratch folder holds the archive and the target only.
    const QStringList beside = QDir(scratch_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : beside) expect(name == QStringLiteral("in.zip") || name == QStringLiteral("target"));
    // Nothing inside the target points out of it.
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) expect(!it.nextFileInfo().isSymLink());
    QDir(target).removeRecursively();
    return 0;
}
