/*
 * Checks the conversion of file filters to Qt's form, the joining of chosen paths and the file
 * dialog itself. The dialog tests first arm a timer through when_dialog_shows and then call
 * choose_files, which blocks until the dialog closes; the timer fires inside the dialog's event
 * loop and plays the user.
 */
#include "common/shell_helpers.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace qiv;

namespace {

// Runs action on the file dialog as soon as it is shown modally.
void when_dialog_shows(std::function<void(QFileDialog*)> action)
{
    // The timer has no parent and outlives this function; it frees itself once it has found a
    // dialog. Until then it looks again every 10 ms.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, so that events handled during the action cannot
            // start it a second time.
            timer->stop();
            // The timer is still emitting its signal here, so it is deleted later, from the event
            // loop.
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

}  // namespace

class TestShellHelpers : public QObject {
    Q_OBJECT

private slots:
    void qt_file_filter_converts_data();
    void qt_file_filter_converts();
    void chosen_files_are_joined_data();
    void chosen_files_are_joined();
    void choose_files_returns_the_chosen_paths();
    void choose_files_cancelled_gives_empty_text();
};

void TestShellHelpers::qt_file_filter_converts_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("qt");
    // The input alternates descriptions and pattern lists, divided by |, with ; between patterns.
    // Qt wants blanks between patterns in brackets, and ;; between filters.
    QTest::newRow("pictures") << "图片文件(*.bmp;*.jpg;*.png;*.gif)|*.bmp;*.jpg;*.png;*.gif"
                              << "图片文件(*.bmp *.jpg *.png *.gif)";
    QTest::newRow("all files means every file") << "所有文件(*.*)|*.*" << "所有文件(*)";
    QTest::newRow("two filters keep their order")
        << "声音文件(*.mp3;*.wav)|*.mp3;*.wav|所有文件(*.*)|*.*"
        << "声音文件(*.mp3 *.wav);;所有文件(*)";
    // The description shows no patterns of its own, so the list is appended in brackets.
    QTest::newRow("description without a pattern list") << "Jar库|*.jar" << "Jar库 (*.jar)";
    QTest::newRow("blanks around patterns") << "文本| *.txt ; *.ini " << "文本 (*.txt *.ini)";
    QTest::newRow("trailing separator") << "类库包(*.qtb)|*.qtb|" << "类库包(*.qtb)";
    QTest::newRow("description without patterns is dropped") << "a(*.a)|*.a|孤立" << "a(*.a)";
    QTest::newRow("empty") << "" << "";
}

void TestShellHelpers::qt_file_filter_converts()
{
    QFETCH(QString, product);
    QFETCH(QString, qt);
    QCOMPARE(qt_file_filter(product), qt);
}

void TestShellHelpers::chosen_files_are_joined_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("joined");
    QTest::newRow("one file has no separator") << QStringList{"/res/a.png"} << "/res/a.png";
    QTest::newRow("two files in dialog order")
        << QStringList{"/res/b.png", "/res/a.png"} << "/res/b.png;/res/a.png";
    // The first path starts with two slashes, as a root folder plus a separator would give, and
    // must come out with one.
    QTest::newRow("root folder gives no doubled separator")
        << QStringList{"//a.png", "/b.png"} << "/a.png;/b.png";
    QTest::newRow("drive root") << QStringList{"C:/a.png", "C://b.png"} << "C:/a.png;C:/b.png";
    QTest::newRow("nothing chosen") << QStringList{} << "";
}

void TestShellHelpers::chosen_files_are_joined()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, joined);
    QCOMPARE(join_chosen_files(paths), joined);
}

void TestShellHelpers::choose_files_returns_the_chosen_paths()
{
    QTemporaryDir folder;
    for (const char* name : {"背景.png", "b.png", "c.txt"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString seen_filter;
    // Has to be armed before choose_files, which does not return while the dialog is open.
    when_dialog_shows([&](QFileDialog* dialog) {
        seen_filter = dialog->selectedNameFilter();
        // Finds the name field by the object name that Qt's own dialog gives it. Quotes around
        // each name let several files be entered at once.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"背景.png\" \"b.png\"");
        // accept is protected in QFileDialog, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString result = choose_files(nullptr, "导入图片", "图片文件(*.png)|*.png|所有文件(*.*)|*.*", folder.path());
    QCOMPARE(seen_filter, QString("图片文件(*.png)"));
    // Sorted because the order of the chosen files is not checked here; b.png comes first, as b
    // has a lower code than 背.
    QStringList chosen = result.split(u';');
    chosen.sort();
    QCOMPARE(chosen, (QStringList{folder.filePath("b.png"), folder.filePath("背景.png")}));
}

void TestShellHelpers::choose_files_cancelled_gives_empty_text()
{
    when_dialog_shows([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(choose_files(nullptr, "导入", "所有文件(*.*)|*.*"), QString());
}

QTEST_MAIN(TestShellHelpers)
#include "test_shell_helpers.moc"
