// Extraction onto a file system with less free space than the archive would take: refused before
// anything is written. Needs a tmpfs of its own (root, as in CI); elsewhere it reports itself
// skipped.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/zip_archive.h"
#include "support/small_file_system.h"

using namespace qiv;

class TestZipFreeSpace : public QObject {
    Q_OBJECT

    static bool make_project(const QString& folder, qint64 zeros) {
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/工程.ini"));
        QFile big(folder + QStringLiteral("/zeros.bin"));
        return ini.open(QIODevice::WriteOnly) && ini.write("[工程版本]\r\n") > 0 && big.open(QIODevice::WriteOnly)
               && big.write(QByteArray(zeros, '\0')) == zeros;
    }

private slots:
    void archive_past_the_free_space_is_refused() {
        QTemporaryDir work;
        const QString zip_path = work.filePath(QStringLiteral("big.qiv"));
        QVERIFY(make_project(work.filePath(QStringLiteral("big")), 1024 * 1024));
        QVERIFY(compress_folder(work.filePath(QStringLiteral("big")), zip_path));
        const QString disk = work.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        test::SmallFileSystem small(disk, 512 * 1024);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        QString error;
        QVERIFY(!extract_archive(zip_path, disk + QStringLiteral("/工作目录"), &error));
        QVERIFY2(error.contains(QStringLiteral("more than")), qPrintable(error));
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // What fits is extracted as ever.
        QVERIFY(make_project(work.filePath(QStringLiteral("small")), 128 * 1024));
        QVERIFY(compress_folder(work.filePath(QStringLiteral("small")), zip_path));
        QVERIFY(extract_archive(zip_path, disk + QStringLiteral("/工作目录")));
        QCOMPARE(QFileInfo(disk + QStringLiteral("/工作目录/zeros.bin")).size(), 128 * 1024);
    }
};

QTEST_GUILESS_MAIN(TestZipFreeSpace)
#include "test_zip_free_space.moc"
