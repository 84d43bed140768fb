/*
 * Runs the uninstall dialog and the prompting install against a program folder built in a
 * temporary directory, with questions and messages caught by callbacks. Before each test init()
 * rebuilds that folder with two libraries, so the dialog lists three rows: the built-in one first,
 * then the two folders. The tests act as a user would, ticking rows and clicking, and then compare
 * the folders left on disk with the messages recorded. One test reads the program folder made by
 * the build instead, because it needs the picture placed there.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/zip_archive.h"
#include "editor/library_dialogs.h"

using namespace qiv;

namespace {

// True only if the file could be opened and something was written. The file is closed when f goes
// out of scope on return, so the content is on disk for the caller.
bool make_folder_with_file(const QString& folder) {
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/类库树.xml"));
    return f.open(QIODevice::WriteOnly) && f.write("<类库/>") > 0;
}

}  // namespace

class TestLibraryDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_told gathers the messages and m_asked the questions; init() empties both, so a test sees
    // only its own.
    QStringList m_told;
    QStringList m_asked;
    // init() does not reset this, so a test that depends on the answer sets it first.
    bool m_answer = false;

    QString program() const { return m_dir.path() + QStringLiteral("/program"); }
    // The callbacks hold this and read m_answer when they are called, so the answer can change
    // between two installs.
    LibraryPrompts prompts() {
        return {[this](const QString& q) { m_asked << q; return m_answer; }, [this](const QString& t) { m_told << t; }};
    }

private slots:
    void init() {
        m_told.clear();
        m_asked.clear();
        // The temporary directory lasts for the whole run, so what an earlier test installed or
        // left behind has to go first.
        QDir(program()).removeRecursively();
        for (const char* name : {"Abc类库", "地图类库"})
            QVERIFY(make_folder_with_file(program() + QStringLiteral("/libs/") + QString::fromUtf8(name)));
    }

    void core_library_cannot_be_ticked() {
        LibraryUninstallDialog dialog(program());
        QListWidget* list = dialog.library_list();
        // The two folders from init() and the core library, which has no folder under libs here
        // and is listed all the same.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("青柚核心类库"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("地图类库"));
        // Ticking through the item takes the same path as any change of its state, and the dialog
        // has to undo it at once.
        list->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    }

    // The program folder as the build lays it out pictures the core library's row: magenta
    // gone, the picture itself opaque.
    void core_library_row_has_the_shipped_picture() {
        // The path comes from the build as a macro, so this test needs the program folder to have
        // been laid out beforehand.
        const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        QVERIFY(QFileInfo(built + QStringLiteral("/sdk/核心类库.bmp")).isFile());
        LibraryUninstallDialog dialog(built);
        QListWidgetItem* core = dialog.library_list()->item(0);
        QCOMPARE(core->text(), QStringLiteral("青柚核心类库"));
        // The conversion gives each pixel an alpha value in a known layout, which the loop depends
        // on.
        const QImage shown = core->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(24, 24));
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // A fully transparent pixel shows no colour, so magenta may remain there and is
                // not checked.
                if (qAlpha(pixel) == 0) continue;
                ++opaque;
                QVERIFY2(pixel != qRgb(0xFF, 0x00, 0xFF), "magenta left visible");
            }
        // Of 576 pixels more than 192 must be visible. This catches a picture that came out empty,
        // while the check below catches one whose background was not removed.
        QVERIFY2(opaque > 24 * 24 / 3, qPrintable(QString::number(opaque)));
        QVERIFY(opaque < 24 * 24);  // its background is see-through
    }

    void uninstall_deletes_the_ticked_and_closes_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("left");
        // Row 0 is the core library and row 1 Abc类库, so ticking row 2 removes 地图类库.
        QTest::newRow("one ticked") << QList<int>{2} << QStringList{"Abc类库"};
        QTest::newRow("none ticked") << QList<int>{} << QStringList{"Abc类库", "地图类库"};
    }
    void uninstall_deletes_the_ticked_and_closes() {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, left);
        LibraryUninstallDialog dialog(program());
        dialog.set_prompts(prompts());
        dialog.show();
        for (int row : ticked) dialog.library_list()->item(row)->setCheckState(Qt::Checked);
        dialog.uninstall_button()->click();
        // The same message is expected with nothing ticked: the click counts as a success and
        // closes the dialog either way.
        QCOMPARE(m_told, QStringList{QStringLiteral("卸载成功，请重启Qiv！")});
        QCOMPARE(list_installed_library_folders(program()), left);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void declined_overwrite_shows_no_outcome() {
        const QString build = m_dir.path() + QStringLiteral("/build");
        // The package holds a folder that init() has already installed, so the install has to ask
        // before going on.
        QVERIFY(make_folder_with_file(build + QStringLiteral("/地图类库")));
        const QString package = m_dir.path() + QStringLiteral("/地图类库.qtb");
        QVERIFY(compress_folder(build, package));
        m_answer = false;
        // Declining is no error: the status is Cancelled, and the user is told nothing, neither
        // success nor failure.
        QCOMPARE(install_class_library_with_prompts(program(), package, prompts()).status, LibraryInstallStatus::Cancelled);
        QCOMPARE(m_asked.size(), 1);
        QVERIFY(m_asked[0].contains(QStringLiteral("地图类库")));
        QVERIFY(m_told.isEmpty());
        m_answer = true;
        QCOMPARE(install_class_library_with_prompts(program(), package, prompts()).status, LibraryInstallStatus::Installed);
        // Exactly one message after both installs, which shows again that the declined one added
        // none.
        QCOMPARE(m_told, QStringList{kLibraryInstalledMessage});
    }
};

QTEST_MAIN(TestLibraryDialogs)
#include "test_library_dialogs.moc"
