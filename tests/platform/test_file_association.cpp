// The desktop file association under a private XDG data folder.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/file_association.h"

using namespace qiv;

// Registers file types, launchers, icons and templates into a temporary data folder and reads the
// results back, so the user's own desktop settings stay untouched. One test runs the registration
// three times on the same folder, and its later checks depend on what the earlier runs left there.
// The others cover the quoting of the launch command and a data folder that cannot be used.
class TestFileAssociation : public QObject {
    Q_OBJECT
    static QByteArray read(const QString& path) {
        QFile f(path);
        // The marker keeps an absent file distinct from an empty one, which the template checks
        // below rely on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
private slots:
    void writes_types_programs_icons_and_templates() {
        QTemporaryDir data, program;
        // The space in both paths makes the Exec check depend on the quotes around the program.
        const QString qiv = "/opt/Qiv app/Qiv", smith = "/opt/Qiv app/libsmith";
        const FileAssociationResult r = register_file_associations(data.path(), program.path(), qiv, smith);
        QVERIFY(r.ok);
        const QString mime = QString::fromUtf8(read(data.path() + "/mime/packages/qiv.xml"));
        for (const char* glob : {"*.qiv", "*.qtp", "*.qtb"})
            QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"%1\"/>").arg(glob)));
        QVERIFY(mime.contains("Qiv类库工程"));
        const QString desktop = QString::fromUtf8(read(data.path() + "/applications/qiv.desktop"));
        QVERIFY(desktop.contains("Exec=\"/opt/Qiv app/Qiv\" %f"));
        QVERIFY(desktop.contains("MimeType=application/x-qiv-project;"));
        QVERIFY(QString::fromUtf8(read(data.path() + "/applications/qiv-libsmith.desktop"))
                    .contains("MimeType=application/x-qiv-library-project;"));
        QCOMPARE(read(data.path() + "/templates/.source/Qiv工程.qiv"), QByteArray());
        QCOMPARE(read(data.path() + "/templates/.source/Qiv类库工程.qtp"), QByteArray());
        // The .qtb type has a glob but gets no template.
        QVERIFY(!QFile::exists(data.path() + "/templates/.source/Qiv类库.qtb"));
        QVERIFY(QFile::exists(data.path() + "/icons/hicolor/48x48/mimetypes/application-x-qiv-library.png"));
        QVERIFY(qiv_association_names_program(data.path(), qiv));
        QVERIFY(!qiv_association_names_program(data.path(), "/elsewhere/Qiv"));

        // A second run finds everything in place and writes nothing.
        const FileAssociationResult again = register_file_associations(data.path(), program.path(), qiv, smith);
        QVERIFY(again.ok);
        QCOMPARE(again.written, QStringList());
        // Another program path rewrites only the entry that names it.
        const FileAssociationResult moved = register_file_associations(data.path(), program.path(), "/new/Qiv", smith);
        // The libsmith path is unchanged, so its entry is not rewritten; written paths are
        // relative to the data folder.
        QCOMPARE(moved.written, QStringList{"applications/qiv.desktop"});
    }

    void exec_line_quoting_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "/opt/Qiv" << "\"/opt/Qiv\" %f";
        // Inside the quotes, " and $ each gain a backslash: /opt/a"$b becomes "/opt/a\"\$b", with
        // %f left outside.
        QTest::newRow("quote and dollar") << "/opt/a\"$b" << "\"/opt/a\\\"\\$b\" %f";
    }
    void exec_line_quoting() {
        QFETCH(QString, program);
        QFETCH(QString, line);
        QCOMPARE(desktop_exec_line(program), line);
    }

    void unwritable_data_folder_is_reported() {
        QTemporaryDir dir;
        // A plain file stands where the folder should be, so creating anything beneath it fails
        // whatever the user's permissions.
        QFile blocker(dir.path() + "/file");
        blocker.open(QIODevice::WriteOnly);
        blocker.close();
        QVERIFY(!register_file_associations(dir.path() + "/file", dir.path(), "/q", "/s").ok);
    }
};

QTEST_GUILESS_MAIN(TestFileAssociation)
#include "test_file_association.moc"
