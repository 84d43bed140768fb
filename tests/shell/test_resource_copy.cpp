// A large resource imported through the main window: the copy shows its progress in a dialog
// that can cancel it, and a cancelled copy leaves no file behind. The fixtures are sparse files,
// large to the dialog but with no blocks on the disk.
#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "dialogs/resource_copy.h"
#include "test_wiring_fixture.h"

using namespace qiv;

namespace {

// Walks nested items too and returns the first whose column 0 text equals the given text, or null
// when none does.
QTreeWidgetItem* tree_item(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

bool make_sparse_file(const QString& path, qint64 size) {
    QFile f(path);
    // resize extends the file without writing data, so the size is reached at once. A failed open
    // short-circuits to false.
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

}  // namespace

class TestResourceCopy : public QObject {
    Q_OBJECT
private slots:
    void large_import_shows_progress_and_can_be_cancelled_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("copied") << false;
    }
    void large_import_shows_progress_and_can_be_cancelled() {
        QFETCH(bool, cancel);
        DesignerSession s;
        QVERIFY(s.new_project());
        const QString assets = s.project().project_work_folder + QStringLiteral("/assets");
        QVERIFY(QDir().mkpath(assets));
        QTemporaryDir sources;
        const QString sound = sources.path() + QStringLiteral("/long_tone.mp3");
        // 3 << 20 is 3,145,728, so the file is 3 MiB over kLargeResourceBytes. The qint64 operand
        // keeps the shift in 64 bits.
        const qint64 size = kLargeResourceBytes + (qint64(3) << 20);
        QVERIFY(make_sparse_file(sound, size));
        // Cleared so that the checks at the end see only what the import itself sets.
        s.project().project_modified = false;

        QStringList listed;
        QString progress_title;
        // Looks at every pass of the event loop until the copy's progress dialog shows.
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // The active modal widget may be another dialog or none; the cast then gives null and
            // the timer keeps looking.
            if (!progress || !progress->isVisible()) return;
            watch.stop();
            progress_title = progress->labelText();
            if (cancel) progress->cancel();
        });
        watch.start();
        // Queued before the activation below, because the resource dialog blocks there in its own
        // event loop, and that loop runs this step.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Queued before the click for the same reason: the click returns only once the file
            // dialog and the copy are over, so the list read after it is final.
            QTimer::singleShot(0, [&] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(files);
                files->selectFile(sound);
                // QFileDialog::accept is protected, so it is invoked by name as a slot.
                QMetaObject::invokeMethod(files, "accept");
            });
            d->findChild<QPushButton*>(QStringLiteral("按钮_导入声音"))->click();
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("列表框1"));
            for (int r = 0; r < list->topLevelItemCount(); ++r) listed << list->topLevelItem(r)->text(0);
            d->reject();
        });
        emit s.window().project_tree()->itemActivated(tree_item(s.window().project_tree(), QStringLiteral("声音")), 0);

        QCOMPARE(progress_title, QStringLiteral("正在复制 long_tone.mp3……"));
        QCOMPARE(s.messages, QStringList());
        // entryList leaves out hidden and system entries unless asked, so a partial copy under a
        // hidden name would be found too.
        const QStringList left = QDir(assets).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (cancel) {
            QCOMPARE(listed, QStringList());
            QCOMPARE(left, QStringList());
            QVERIFY(!s.project().project_modified);
            return;
        }
        QCOMPARE(listed, QStringList{QStringLiteral("long_tone.mp3")});
        QCOMPARE(left, QStringList{QStringLiteral("long_tone.mp3")});
        // The full size tells a complete copy from one that merely left a file of the right name.
        QCOMPARE(QFileInfo(assets + QStringLiteral("/long_tone.mp3")).size(), size);
        QVERIFY(s.project().project_modified);
    }
};

QTEST_MAIN(TestResourceCopy)
#include "test_resource_copy.moc"
