/*
 * Checks where the program finds its own folder, how paths below it are joined, and that the built
 * folder has its subfolders and a GBK config.ini. QTEST_MAIN creates the application object that
 * applicationDirPath needs.
 */
#include <QtTest>

#include "common/program_folder.h"

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void is_the_executable_folder() { QCOMPARE(qiv::program_folder(), QCoreApplication::applicationDirPath()); }
    void paths_are_joined_with_one_slash() {
        // Slashes on both sides shrink to one; the second case has none at the joint and also
        // turns a backslash into a slash.
        QCOMPARE(qiv::program_path(QStringLiteral("/opt/qiv/"), QStringLiteral("/sdk/核心类库.xml")),
                 QStringLiteral("/opt/qiv/sdk/核心类库.xml"));
        QCOMPARE(qiv::program_path(QStringLiteral("/opt/qiv"), QStringLiteral("libs\\a类库")), QStringLiteral("/opt/qiv/libs/a类库"));
    }
    void the_built_program_folder_is_laid_out() {
        const QString folder = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        for (const char* sub : {"sdk", "libs", "workspace", "examples", "icons", "plugins"})
            QVERIFY2(QFileInfo(folder + '/' + sub).isDir(), sub);
        QFile config(folder + QStringLiteral("/config.ini"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray bytes = config.readAll();
        // [当前版本] in GBK bytes
        QVERIFY(bytes.contains(QByteArray::fromHex("5bb5b1c7b0b0e6b1be5d")));
    }
};

QTEST_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
