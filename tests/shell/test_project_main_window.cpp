// Damaged projects and left-overs, through the main window with its real editor documents:
// modules whose bytes are no GBK text, modules named twice, and archive parts of killed saves.
#include <QtTest>

#include <QPlainTextEdit>

#include "common/gbk_codec.h"
#include "common/zip_archive.h"
#include "shell/project_files.h"
#include "test_wiring_fixture.h"

namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Unpacks the archive, lets edit change the folder and packs it back over the archive.
bool rewrite_archive(const QString& archive, const std::function<void(const QString&)>& edit) {
    QTemporaryDir folder;
    if (!qiv::extract_archive(archive, folder.path()))
        return false;
    edit(folder.path());
    return qiv::compress_folder(folder.path(), archive);
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class TestProjectMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The editor keeps what it could not decode as U+FFFD instead of a "?" that a save would
    // write as if it were the user's text: the open names the module, the save is refused.
    void undecodable_module_is_named_and_never_saved_as_question_marks() {
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(rewrite_archive(s.project_path(), [](const QString& folder) {
            write_bytes(folder + QStringLiteral("/主窗口代码.cde"),
                        qiv::gbk_encode(QStringLiteral("'注释\r\n")) + QByteArray("\x81.\x82\r\n"));
        }));
        const QByteArray before = file_bytes(s.project_path());
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        s.messages.clear();
        s.commands().model().open_project(s.project_path(), 1);
        QVERIFY(s.project().project_open);
        QCOMPARE(s.messages, QStringList{qiv::undecodable_modules_message({QStringLiteral("主窗口代码")})});
        const quintptr document = s.project().module_documents.value(QStringLiteral("主窗口代码"));
        QVERIFY(document != 0);
        QVERIFY(s.session->documents->document_text(qiv::DocumentEditor::Code, document).contains(QChar(0xFFFD)));

        s.messages.clear();
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(s.messages, QStringList{QStringLiteral("保存工程失败！写出代码文件失败！")});
        auto* output = s.window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出内容"));
        QVERIFY(output);
        QVERIFY2(output->toPlainText().contains(QStringLiteral("主窗口代码.cde")), qPrintable(output->toPlainText()));
        QCOMPARE(file_bytes(s.project_path()), before);
    }

    void module_named_twice_is_refused() {
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        // A thread that bears the window module's name: its load would replace the module's
        // document with an empty one.
        QVERIFY(rewrite_archive(s.project_path(), [](const QString& folder) {
            write_bytes(folder + QStringLiteral("/线程树.xml"),
                        qiv::gbk_encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                                                       "<线程><线程 说明=\"这是一个空白的节点\"/><主窗口代码 指针=\"0\"/></线程>")));
        }));
        const QByteArray before = file_bytes(s.project_path());
        s.messages.clear();
        s.commands().model().open_project(s.project_path(), 1);
        QVERIFY(!s.project().project_open);
        QCOMPARE(s.messages, QStringList{QStringLiteral("打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！")});
        QCOMPARE(file_bytes(s.project_path()), before);
    }

    // Start-up removes what saves killed half-way left in the workspace, but not the parts of a
    // save that is still under way (here: one this very process writes).
    void start_up_removes_parts_of_killed_saves() {
        ProgramFolderFixture folder;
        const QString workspace = folder.path() + QStringLiteral("/workspace");
        QFile pid_max(QStringLiteral("/proc/sys/kernel/pid_max"));
        QVERIFY(pid_max.open(QIODevice::ReadOnly));
        const QString dead = QString::number(pid_max.readAll().trimmed().toLongLong() + 1);
        const QString live = QString::number(QCoreApplication::applicationPid());
        const QStringList killed = {QStringLiteral("2024151230.zip.part-%1-a1").arg(dead),
                                    QStringLiteral("2024151230.zip.part-%1-a1.XyZ123").arg(dead)};
        const QString running = QStringLiteral("2024151231.zip.part-%1-b2").arg(live);
        for (const QString& name : killed + QStringList{running, QStringLiteral("2024151230.zip")})
            write_bytes(workspace + QLatin1Char('/') + name, "PK");
        auto session = start_ide(folder.path());
        for (const QString& name : killed)
            QVERIFY2(!QFileInfo::exists(workspace + QLatin1Char('/') + name), qPrintable(name));
        QVERIFY(QFileInfo::exists(workspace + QLatin1Char('/') + running));
        QVERIFY(QFileInfo::exists(workspace + QStringLiteral("/2024151230.zip")));
    }
};

QTEST_MAIN(TestProjectMainWindow)
#include "test_project_main_window.moc"
