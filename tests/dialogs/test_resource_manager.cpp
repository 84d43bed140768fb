#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "support/fake_sound_output.h"

using namespace qiv;

namespace {

QString write_file(const QString& path, qint64 size = 1) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QByteArray(size, 'x'));
    return path;
}

QString write_picture(const QString& path, int w, int h) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path, "PNG");
    return path;
}

QStringList rows(QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(column);
    return out;
}

// A root and a folder of sources, with every prompt answered from the fields and every message
// recorded.
struct Fixture {
    QTemporaryDir root_dir, source_dir;
    QString root = root_dir.path(), sources = source_dir.path();
    QStringList messages, played;
    QString open_answer, files_answer, save_answer, opened;
    std::optional<QString> text_answer;
    int modified = 0;

    ResourceDialogHooks hooks() {
        ResourceDialogHooks h;
        h.tell = [this](const QString& t) { messages << t; };
        h.choose_open_file = [this](const QString&, const QString&) { return open_answer; };
        h.choose_files = [this](const QString&, const QString&) { return files_answer; };
        h.choose_save_file = [this](const QString&, const QString&, const QString&) { return save_answer; };
        h.ask_text = [this](const QString&, const QString&, const QString&) { return text_answer; };
        h.mark_modified = [this] { ++modified; };
        h.open_file = [this](const QString& p) { opened = p; };
        return h;
    }
    std::unique_ptr<ResourceManagerDialog> open(ResourceDialogKind kind, int page = 1, PicturePicking picking = {}) {
        return std::make_unique<ResourceManagerDialog>(resource_dialog_spec(kind), root, hooks(), nullptr, page, picking);
    }
    QString source(const QString& name, qint64 size = 1) { return write_file(sources + QLatin1Char('/') + name, size); }
};

}  // namespace

class TestResourceManager : public QObject {
    Q_OBJECT
private slots:
    // The picture dialog makes its three folders; the size limit is 512000 bytes inclusive,
    // also for drawable XML.
    void picture_import_and_limit() {
        Fixture f;
        auto d = f.open(ResourceDialogKind::Pictures, 2);
        for (const char* folder : {"/assets", "/res/drawable", "/res/drawable-hdpi"}) QVERIFY(QDir(f.root + folder).exists());
        QCOMPARE(d->current_page(), 1);
        f.open_answer = f.source("big.xml", 512001);
        d->run(ResourceAction::Import);
        QCOMPARE(f.messages, QStringList{QStringLiteral("请勿导入体积超过500kb的图片！")});
        f.open_answer = f.source("edge.png", 512000);
        d->run(ResourceAction::Import);
        QCOMPARE(rows(d->list(1)), QStringList{"edge.png"});
        QCOMPARE(rows(d->list(1), 1), QStringList{"R.edge"});
        QCOMPARE(d->selected_row(1), 0);
        QCOMPARE(f.modified, 1);
        QVERIFY(QFile::exists(f.root + QStringLiteral("/res/drawable/edge.png")));
        QVERIFY(QFile::exists(f.sources + QStringLiteral("/edge.png")));  // the source stays
    }

    // A batch whose second file is refused imports the first and the third, shows one message
    // and leaves the third current; the project is marked modified once.
    void batch_import() {
        Fixture f;
        write_file(f.root + QStringLiteral("/assets/b.mp3"));
        auto d = f.open(ResourceDialogKind::Sounds);
        QCOMPARE(d->selected_row(0), 0);
        f.files_answer = QStringList{f.source("a.mp3"), f.source("b.mp3"), f.source("c.wav")}.join(QLatin1Char(';'));
        d->run(ResourceAction::BatchImport);
        QCOMPARE(f.messages, QStringList{QStringLiteral("资源中存在同名文件：b.mp3\r\n请更改文件名称后再导入！")});
        QCOMPARE(rows(d->list(0)), QStringList({"b.mp3", "a.mp3", "c.wav"}));
        QCOMPARE(d->selected_row(0), 2);
        QCOMPARE(f.modified, 1);
    }

    // An .ogg imported into the sound dialog shows at once and is gone at the next opening.
    void ogg_shown_until_reopened() {
        Fixture f;
        QDir().mkpath(f.root + QStringLiteral("/assets"));
        auto d = f.open(ResourceDialogKind::Sounds);
        f.open_answer = f.source("x.ogg");
        d->run(ResourceAction::Import);
        QCOMPARE(rows(d->list(0)), QStringList{"x.ogg"});
        QCOMPARE(rows(f.open(ResourceDialogKind::Sounds)->list(0)), QStringList());
        QCOMPARE(rows(f.open(ResourceDialogKind::Others)->list(0)), QStringList{"x.ogg"});
    }

    // Failed copies, renames, deletes and exports are reported and change neither the list
    // nor the modified flag. Each failure is made by the file system's shape, so it holds for
    // root too: a missing folder, a file gone behind the list, a folder where the file was, a
    // folder as the export target, a file where a folder must be made.
    void failures_are_reported() {
        Fixture f;
        auto sounds = f.open(ResourceDialogKind::Sounds);  // no assets folder: the copy fails
        f.open_answer = f.source("a.mp3");
        sounds->run(ResourceAction::Import);
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.last().contains(QStringLiteral("a.mp3")));
        QCOMPARE(rows(sounds->list(0)), QStringList());
        QCOMPARE(f.modified, 0);

        write_file(f.root + QStringLiteral("/assets/gone.mp3"));
        write_file(f.root + QStringLiteral("/assets/kept.wav"));
        auto d = f.open(ResourceDialogKind::Sounds);
        QCOMPARE(rows(d->list(0)), QStringList({"gone.mp3", "kept.wav"}));
        QFile::remove(f.root + QStringLiteral("/assets/gone.mp3"));
        f.text_answer = QStringLiteral("new.mp3");
        d->run(ResourceAction::Rename);
        QCOMPARE(f.messages.size(), 2);
        QCOMPARE(rows(d->list(0)), QStringList({"gone.mp3", "kept.wav"}));
        d->run(ResourceAction::Delete);
        QCOMPARE(f.messages.size(), 3);
        QCOMPARE(rows(d->list(0)), QStringList({"gone.mp3", "kept.wav"}));
        QCOMPARE(f.modified, 0);

        d->list(0)->setCurrentItem(d->list(0)->topLevelItem(1));
        d->list(0)->topLevelItem(1)->setSelected(true);
        f.save_answer = f.sources;  // a folder
        d->run(ResourceAction::Export);
        QCOMPARE(f.messages.size(), 4);
        f.save_answer = f.sources + QStringLiteral("/out.wav");
        d->run(ResourceAction::Export);
        QCOMPARE(f.messages.size(), 4);
        QVERIFY(QFile::exists(f.save_answer));

        write_file(f.root + QStringLiteral("/libs"));  // a file where the folder must go
        auto jars = f.open(ResourceDialogKind::Jars);
        f.open_answer = f.source("x.jar");
        jars->run(ResourceAction::Import);
        QCOMPARE(f.messages.size(), 5);
        QCOMPARE(rows(jars->list(0)), QStringList());
        QCOMPARE(f.modified, 0);
    }

    // Rename: a refused or unchanged name changes nothing; a res rename updates the 资源ID
    // column and marks the project modified (the working folder alone holds the change); the
    // app icon is neither renamed nor deleted on a res page, but may be in assets.
    void rename_and_icon_protection() {
        Fixture f;
        write_file(f.root + QStringLiteral("/res/drawable/icon.png"));
        write_file(f.root + QStringLiteral("/res/drawable/a.png"));
        write_file(f.root + QStringLiteral("/assets/icon.png"));
        auto d = f.open(ResourceDialogKind::Pictures, 2);
        QCOMPARE(rows(d->list(1)), QStringList({"a.png", "icon.png"}));
        f.text_answer = QStringLiteral("bg.png");
        d->run(ResourceAction::Rename);
        QCOMPARE(rows(d->list(1)), QStringList({"bg.png", "icon.png"}));
        QCOMPARE(rows(d->list(1), 1), QStringList({"R.bg", "R.icon"}));
        QVERIFY(QFile::exists(f.root + QStringLiteral("/res/drawable/bg.png")));
        QCOMPARE(f.modified, 1);
        d->list(1)->setCurrentItem(d->list(1)->topLevelItem(1));
        d->list(1)->topLevelItem(1)->setSelected(true);
        d->run(ResourceAction::Rename);
        d->run(ResourceAction::Delete);
        QCOMPARE(f.messages, QStringList({QStringLiteral("icon.png是应用图标，不能修改名称！"), QStringLiteral("icon.png是应用图标，不能删除！")}));
        d->switch_page(0);
        QVERIFY(d->selected_row(0) < 0 || rows(d->list(0)) == QStringList{"icon.png"});
        d->list(0)->setCurrentItem(d->list(0)->topLevelItem(0));
        d->list(0)->topLevelItem(0)->setSelected(true);
        f.text_answer = QStringLiteral("icon.png");
        d->run(ResourceAction::Rename);
        QCOMPARE(f.messages.last(), QStringLiteral("资源中已存在同名文件，请使用其他名称！"));
        d->run(ResourceAction::Delete);
        QCOMPARE(rows(d->list(0)), QStringList());
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("标签1"))->text(), QStringLiteral("图片格式："));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("标签2"))->text(), QStringLiteral("文件尺寸："));
        QCOMPARE(f.modified, 2);  // the refused rename set nothing
    }

    // Delete selects the row before: none after row 0 in the sound dialog, row 0 in the
    // picture dialog.
    void selection_after_delete() {
        Fixture f;
        for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) write_file(f.root + QStringLiteral("/assets/") + n);
        auto d = f.open(ResourceDialogKind::Sounds);
        d->list(0)->setCurrentItem(d->list(0)->topLevelItem(3));
        d->list(0)->topLevelItem(3)->setSelected(true);
        d->run(ResourceAction::Delete);
        QCOMPARE(d->selected_row(0), 2);
        d->list(0)->setCurrentItem(d->list(0)->topLevelItem(0));
        d->list(0)->topLevelItem(0)->setSelected(true);
        d->run(ResourceAction::Delete);
        QCOMPARE(d->selected_row(0), -1);
        d->run(ResourceAction::Delete);
        QCOMPARE(f.messages.last(), QStringLiteral("请选择要删除的音频！"));
        for (const char* n : {"a.jpg", "b.jpg"}) write_file(f.root + QStringLiteral("/assets/") + n);
        auto p = f.open(ResourceDialogKind::Pictures, 1);
        QCOMPARE(p->selected_row(0), 0);
        p->run(ResourceAction::Delete);
        QCOMPARE(p->selected_row(0), 0);
        QCOMPARE(rows(p->list(0)), QStringList{"b.jpg"});
    }

    // Play picks the file; stop is one call for every player; open hands the file over.
    void play_stop_open() {
        Fixture f;
        write_file(f.root + QStringLiteral("/assets/a.MP3"));
        write_file(f.root + QStringLiteral("/assets/n.txt"));
        ResourceSoundPlayer player;
        player.use_output(std::make_unique<test::FakeSoundOutput>(SoundStart::Started, &f.played));
        ResourceManagerDialog d(resource_dialog_spec(ResourceDialogKind::Sounds), f.root, f.hooks(), nullptr, 1, {}, &player);
        d.run(ResourceAction::Play);
        d.run(ResourceAction::Stop);
        QCOMPARE(f.played, QStringList({f.root + QStringLiteral("/assets/a.MP3"), QStringLiteral("stop")}));
        QVERIFY(f.messages.isEmpty());
        auto o = f.open(ResourceDialogKind::Others);  // MP3 in capitals counts as another file here
        QCOMPARE(rows(o->list(0)), QStringList({"a.MP3", "n.txt"}));
        o->run(ResourceAction::Open);
        QCOMPARE(f.opened, f.root + QStringLiteral("/assets/a.MP3"));
        o->list(0)->clearSelection();
        o->run(ResourceAction::Open);
        QCOMPARE(f.messages, QStringList{QStringLiteral("请选择要打开的文件！")});
    }

    // Picking for a 开关 (kind 53): R.bg only in drawable-hdpi shows that page; found in
    // drawable it shows drawable; the chooser is disabled either way. Use gives the id.
    void picking() {
        Fixture f;
        write_picture(f.root + QStringLiteral("/res/drawable-hdpi/bg.png"), 4, 4);
        write_picture(f.root + QStringLiteral("/res/drawable/other.png"), 4, 4);
        auto d = f.open(ResourceDialogKind::Pictures, 2, {true, 53, QStringLiteral("R.bg")});
        auto* chooser = d->findChild<QComboBox*>(QStringLiteral("组合框1"));
        QCOMPARE(d->current_page(), 2);
        QCOMPARE(chooser->currentIndex(), 2);
        QVERIFY(!chooser->isEnabled());
        QCOMPARE(d->selected_row(2), 0);
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("按钮_使用图片"))->isEnabled());
        d->findChild<QPushButton*>(QStringLiteral("按钮_使用图片"))->click();
        QCOMPARE(d->chosen_value(), QStringLiteral("R.bg"));

        write_picture(f.root + QStringLiteral("/res/drawable/bg.png"), 4, 4);
        auto e = f.open(ResourceDialogKind::Pictures, 2, {true, 53, QStringLiteral("R.bg")});
        QCOMPARE(e->current_page(), 1);
        QCOMPARE(rows(e->list(1))[e->selected_row(1)], QStringLiteral("bg.png"));
        QCOMPARE(e->findChild<QLabel*>(QStringLiteral("标签3"))->text(), QStringLiteral("图片尺寸：4×4"));

        // Another kind with an empty cell keeps the opener's page and the chooser enabled.
        auto g = f.open(ResourceDialogKind::Pictures, 1, {true, 3, {}});
        QCOMPARE(g->current_page(), 0);
        QVERIFY(g->findChild<QComboBox*>(QStringLiteral("组合框1"))->isEnabled());
        // Outside picking the use button is disabled and a double-click does nothing.
        auto h = f.open(ResourceDialogKind::Pictures, 2);
        QVERIFY(!h->findChild<QPushButton*>(QStringLiteral("按钮_使用图片"))->isEnabled());
    }

    // The class-library tool's picture dialog: two pages, no folders made at opening but before
    // a copy, no 资源ID, and a page switch selects the page's first row.
    void library_tool_pictures() {
        Fixture f;
        write_file(f.root + QStringLiteral("/res/drawable/b.png"));
        write_file(f.root + QStringLiteral("/res/drawable/a.png"));
        ResourceManagerDialog d(resource_dialog_spec(ResourceDialogKind::Pictures, {true}), f.root, f.hooks(), nullptr, 1);
        QVERIFY(!QDir(f.root + QStringLiteral("/assets")).exists());
        QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("组合框1"))->count(), 2);
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("按钮_使用图片")));
        QCOMPARE(d.list(1)->columnCount(), 1);
        d.switch_page(1);
        QCOMPARE(d.selected_row(1), 0);
        QCOMPARE(rows(d.list(1)), QStringList({"a.png", "b.png"}));
        d.switch_page(0);
        f.open_answer = f.source("big.png", 600000);  // no size limit here
        d.run(ResourceAction::Import);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(QFile::exists(f.root + QStringLiteral("/assets/big.png")));
    }

    // The native libraries: the ABI page first with the buttons disabled; choosing an ABI
    // lists its folder; the first import makes libs and the ABI folder.
    void native_library_pages() {
        Fixture f;
        auto d = f.open(ResourceDialogKind::NativeLibraries);
        QVERIFY(d->abi_list()->isVisibleTo(d.get()));
        QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("按钮_导入SO库"))->isEnabled());
        QCOMPARE(rows(d->abi_list()).size(), 7);
        d->choose_abi(2);
        QCOMPARE(d->current_abi(), QStringLiteral("arm64-v8a"));
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("按钮_返回"))->isEnabled());
        f.open_answer = f.source("libfoo.so");
        d->run(ResourceAction::Import);
        QVERIFY(QFile::exists(f.root + QStringLiteral("/libs/arm64-v8a/libfoo.so")));
        QCOMPARE(rows(d->list(0)), QStringList{"libfoo.so"});
        d->run(ResourceAction::Back);
        QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("按钮_导入SO库"))->isEnabled());
        d->choose_abi(5);
        QCOMPARE(rows(d->list(0)), QStringList());
        QCOMPARE(f.modified, 1);
    }
};

QTEST_MAIN(TestResourceManager)
#include "test_resource_manager.moc"
