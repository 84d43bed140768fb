/*
 * Installs and removes class libraries in a temporary program folder and compares the disk with
 * the result returned. Each package is a zip whose entries must all lie in one top folder with a
 * name ending in 类库; the good ones are made by compress_folder and the bad ones entry by entry. An
 * install checks the package, asks through a callback if the folder is already there, and then
 * replaces it. Tests of refused packages also list the whole program folder, since a failure must
 * leave no file behind. init() clears that folder before each test, while packages and build
 * folders stay beside it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

#include "common/zip_archive.h"
#include "editor/library_install.h"

using namespace qiv;

namespace {

// Creates the missing folders on the way. The size comparison makes a partial write count as a
// failure.
bool write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so compare only with
// content that is not empty.
QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A package written entry by entry, so that names compress_folder would never write can be made.
bool write_raw_package(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    // The names and bytes are bound by reference, not copied. libzip reads a buffer source only
    // when the archive is closed, so the data must stay where it is until then, and the caller's
    // list ensures that.
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        // The archive owns the source only after a successful add. When that fails, the source
        // must be freed here and the archive discarded, which writes nothing.
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The package is written at this point, so errors while writing show up only in this result.
    return zip_close(archive) == 0;
}

QStringList entries_of(const QString& folder) {
    QStringList found;
    // Hidden entries are included, so a leftover working folder cannot escape the comparison.
    // Sorting makes the result independent of the order in which the disk lists them.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

using PackageEntries = QList<QPair<QByteArray, QByteArray>>;

}  // namespace

class TestLibraryInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString program() const { return m_work.path() + QStringLiteral("/program"); }
    QString libs() const { return program() + QStringLiteral("/libs"); }

    // A package as the library tool writes it: the content of its build folder.
    QString make_package(const QString& name, const QByteArray& tree_text) {
        const QString build = m_work.path() + QStringLiteral("/build-") + name;
        // Files from an earlier package of the same name would otherwise be packed again.
        QDir(build).removeRecursively();
        // The suffix is added here: 地图 becomes the folder 地图类库 inside the build folder and the
        // package 地图类库.qtb beside it.
        write_file(build + QStringLiteral("/") + name + QStringLiteral("类库/类库树.xml"), tree_text);
        write_file(build + QStringLiteral("/") + name + QStringLiteral("类库/工程.ini"), "[工程属性]\r\n");
        const QString package = m_work.path() + QStringLiteral("/") + name + QStringLiteral("类库.qtb");
        // An empty string stands for a failed compression, which good_package_is_installed checks
        // before using the path.
        return compress_folder(build, package) ? package : QString();
    }

private slots:
    void init() {
        QDir(program()).removeRecursively();
        QDir().mkpath(libs());
    }

    void good_package_is_installed() {
        const QString package = make_package(QStringLiteral("地图"), "<类库/>");
        QVERIFY(!package.isEmpty());
        bool asked = false;
        const LibraryInstallResult result =
            install_class_library(program(), package, [&](const QString&) { return asked = true; });
        QCOMPARE(result.status, LibraryInstallStatus::Installed);
        QCOMPARE(result.message, QStringLiteral("类库安装成功，请重启Qiv！安装的类库组件将在扩展库列表中显示。"));
        QCOMPARE(result.folder_name, QStringLiteral("地图类库"));
        QVERIFY(!asked);
        QCOMPARE(read_file(libs() + QStringLiteral("/地图类库/类库树.xml")), QByteArray("<类库/>"));
        // The complete list, not just the expected file, so anything extra left in libs makes the
        // test fail.
        QCOMPARE(entries_of(libs()), (QStringList{"地图类库", "地图类库/工程.ini", "地图类库/类库树.xml"}));
    }

    void installing_over_a_library_asks_first_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("declined keeps the installed one") << false;
        QTest::newRow("accepted replaces it") << true;
    }
    void installing_over_a_library_asks_first() {
        QFETCH(bool, answer);
        // This file is not in the package, so it shows which of the two versions is on disk
        // afterwards.
        QVERIFY(write_file(libs() + QStringLiteral("/地图类库/旧文件.txt"), "old"));
        const QString package = make_package(QStringLiteral("地图"), "<类库>new</类库>");
        QString asked_for;
        const LibraryInstallResult result = install_class_library(program(), package, [&](const QString& folder) {
            asked_for = folder;
            return answer;
        });
        QCOMPARE(asked_for, QStringLiteral("地图类库"));
        QCOMPARE(result.status, answer ? LibraryInstallStatus::Installed : LibraryInstallStatus::Cancelled);
        // After an accepted install the old file is gone: the folder is replaced as a whole and
        // not merged with the new content.
        QCOMPARE(QFile::exists(libs() + QStringLiteral("/地图类库/旧文件.txt")), !answer);
        QCOMPARE(QFile::exists(libs() + QStringLiteral("/地图类库/类库树.xml")), answer);
        // No folder with .installing in its name may remain, whether the user agreed or not.
        QCOMPARE(entries_of(libs()).filter(QStringLiteral(".installing")), QStringList());
    }

    void bad_packages_fail_and_leave_libs_alone_data() {
        QTest::addColumn<PackageEntries>("entries");
        using Entries = PackageEntries;
        // The first entry is fine, so every name has to be checked before anything is unpacked.
        // From libs/地图类库 the second one climbs two levels and would land in the program folder.
        QTest::newRow("zip slip") << Entries{{"地图类库/类库树.xml", "x"}, {"地图类库/../../evil.txt", "x"}};
        QTest::newRow("absolute") << Entries{{"/tmp/地图类库/evil.txt", "x"}};
        // Each folder would be acceptable alone, but a package may bring only one.
        QTest::newRow("two top folders") << Entries{{"地图类库/类库树.xml", "x"}, {"天气类库/类库树.xml", "x"}};
        QTest::newRow("file at the top") << Entries{{"地图类库/类库树.xml", "x"}, {"说明.txt", "x"}};
        QTest::newRow("top folder without 类库") << Entries{{"地图/类库树.xml", "x"}};
        // The suffix needs a name in front of it; 类库 by itself is not enough.
        QTest::newRow("top folder named 类库 alone") << Entries{{"类库/类库树.xml", "x"}};
    }
    void bad_packages_fail_and_leave_libs_alone() {
        QFETCH(PackageEntries, entries);
        QVERIFY(write_file(libs() + QStringLiteral("/天气类库/类库树.xml"), "keep"));
        const QString package = m_work.path() + QStringLiteral("/bad.qtb");
        QVERIFY(write_raw_package(package, entries));
        // The callback agrees to everything, so the failure can only come from the package and not
        // from a declined question.
        const LibraryInstallResult result = install_class_library(program(), package, [](const QString&) { return true; });
        QCOMPARE(result.status, LibraryInstallStatus::Failed);
        QCOMPARE(result.message, QStringLiteral("类库安装失败！"));
        QVERIFY(!result.error.isEmpty());
        // The neighbour library is the only thing there, as before the attempt.
        QCOMPARE(entries_of(program()), (QStringList{"libs", "libs/天气类库", "libs/天气类库/类库树.xml"}));
        QVERIFY(!QFile::exists(m_work.path() + QStringLiteral("/evil.txt")));
    }

    void unreadable_package_fails() {
        QVERIFY(write_file(m_work.path() + QStringLiteral("/not.qtb"), "this is no zip archive"));
        // An empty callback is enough, since the install fails before there is anything to ask.
        const LibraryInstallResult result = install_class_library(program(), m_work.path() + QStringLiteral("/not.qtb"), {});
        QCOMPARE(result.status, LibraryInstallStatus::Failed);
        QCOMPARE(result.message, kLibraryInstallFailedMessage);
        QCOMPARE(install_class_library(program(), m_work.path() + QStringLiteral("/missing.qtb"), {}).status,
                 LibraryInstallStatus::Failed);
    }

    void missing_libs_folder_is_created() {
        QDir(libs()).removeRecursively();
        const QString package = make_package(QStringLiteral("Abc"), "<类库/>");
        // libs has just been deleted, so nothing can be overwritten and the question is not needed
        // here either.
        QCOMPARE(install_class_library(program(), package, {}).status, LibraryInstallStatus::Installed);
        QVERIFY(QFile::exists(libs() + QStringLiteral("/Abc类库/类库树.xml")));
    }

    void package_folder_rules_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("folder");
        // An entry ending in a slash is the folder itself and must not be taken for a file at the
        // top.
        QTest::newRow("folder entry first") << QStringList{"地图类库/", "地图类库/a/b.txt"} << "地图类库";
        // A backslash separates folders just as a slash does; otherwise this would be one long
        // file name.
        QTest::newRow("backslash names") << QStringList{"地图类库\\类库树.xml"} << "地图类库";
        // An empty answer means refusal. A single dot step is refused too, though it would not
        // leave the folder.
        QTest::newRow("dot step") << QStringList{"地图类库/./a"} << "";
        QTest::newRow("drive letter") << QStringList{"C:/地图类库/a"} << "";
        QTest::newRow("empty") << QStringList{} << "";
    }
    void package_folder_rules() {
        QFETCH(QStringList, entries);
        QFETCH(QString, folder);
        QCOMPARE(library_package_folder(entries), folder);
    }

    void uninstall_removes_the_ticked_folders_only() {
        for (const char* name : {"Abc类库", "地图类库", "天气类库"})
            QVERIFY(write_file(libs() + QStringLiteral("/") + QString::fromUtf8(name) + QStringLiteral("/类库树.xml"), "x"));
        // The names are given in another order than the folders were made in, and the one not
        // named must survive.
        const LibraryRemovalResult result = uninstall_libraries(program(), {QStringLiteral("地图类库"), QStringLiteral("Abc类库")});
        QVERIFY(result.ok());
        QCOMPARE(result.message, QStringLiteral("卸载成功，请重启Qiv！"));
        QCOMPARE(list_installed_library_folders(program()), QStringList{QStringLiteral("天气类库")});
    }

    void uninstall_with_nothing_ticked_still_succeeds() {
        // With nothing to remove the outcome is still a success with the usual message; only the
        // removed list shows that nothing happened.
        const LibraryRemovalResult result = uninstall_libraries(program(), {});
        QCOMPARE(result.message, kLibraryUninstalledMessage);
        QVERIFY(result.removed.isEmpty());
    }

    void uninstall_refuses_names_that_leave_libs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        // From libs this leads back to the program folder, which exists, so checking for existence
        // would not be enough to refuse it.
        QTest::newRow("path") << "../program";
        // Joined to the libs path, an empty name would mean libs itself, with every library in it.
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << "没有类库";
    }
    void uninstall_refuses_names_that_leave_libs() {
        QFETCH(QString, name);
        QVERIFY(write_file(libs() + QStringLiteral("/天气类库/类库树.xml"), "x"));
        const LibraryRemovalResult result = uninstall_libraries(program(), {name});
        QVERIFY(!result.ok());
        // The refused name is reported exactly as it was given, and the message must differ from
        // the one for success.
        QCOMPARE(result.failed, QStringList{name});
        QVERIFY(result.message != kLibraryUninstalledMessage);
        QVERIFY(QFile::exists(libs() + QStringLiteral("/天气类库/类库树.xml")));
    }

    void uninstall_of_a_linked_library_keeps_the_link_target() {
        const QString outside = m_work.path() + QStringLiteral("/outside");
        QVERIFY(write_file(outside + QStringLiteral("/keep.txt"), "x"));
        // The library is only a link to a folder outside libs, so deleting its content recursively
        // would reach files that do not belong to libs.
        QVERIFY(QFile::link(outside, libs() + QStringLiteral("/链接类库")));
        QVERIFY(uninstall_libraries(program(), {QStringLiteral("链接类库")}).ok());
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
        // exists() follows a link to its target. The target was just shown to have kept its file,
        // so false here means that the link itself is gone.
        QVERIFY(!QFileInfo::exists(libs() + QStringLiteral("/链接类库")));
    }
};

// No test here shows a widget, so the run needs no display, unlike the dialog tests.
QTEST_GUILESS_MAIN(TestLibraryInstall)
#include "test_library_install.moc"
