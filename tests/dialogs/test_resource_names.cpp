/*
 * Checks the rules behind the resource dialogs without opening a dialog: name checks, derived
 * identifiers, folder listings, picture details and the page a picture dialog starts on. Most
 * slots are table-driven, a slot ending in _data supplying the rows for the slot it is named
 * after. The naming rows go through one helper that fills a temporary folder, takes a chain of
 * checks from a dialog's spec and returns the first refusal message. Messages are compared in
 * full, so a changed word, or a changed order of checks within a chain, shows up as a failed row.
 * The slots share just the constant message texts, so they can run singly or in any order.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/resource_names.h"
#include "dialogs/resource_operations.h"
#include "dialogs/resource_specs.h"

using namespace qiv;

namespace {

// QVERIFY expands to a plain return on failure, so this helper has to stay void; a failed open
// marks the running test as failed but does not stop the caller. Making the parent folder first
// lets callers pass paths such as "/assets/b.png" under an empty temporary folder.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Takes the refused file name as %1. The row "assets same name other case" shows which spelling
// goes in: a.png against an existing A.PNG reports a.png, the incoming name.
const QString kSame = QStringLiteral("资源中存在同名文件：%1\r\n请更改文件名称后再导入！");
const QString kChars = QStringLiteral("资源文件名只能由英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！");
const QString kRenameSame = QStringLiteral("资源中已存在同名文件，请使用其他名称！");
const QString kRenameChars = QStringLiteral("资源文件名只能由英文字母、数字、点号和下划线构成，请重新修改文件名称！");
const QString kResChars = QStringLiteral("res图片文件名只能由小写英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！");
const QString kResLetter = QStringLiteral("res图片文件名称必须以英文字母开头，\r\n请更改文件名称后再导入！");

// The chain's answer for a name over a folder that holds the given files.
QString refusal(ResourceDialogKind kind, int page, const QString& chain, const QString& name, const QStringList& present,
                ResourceVariant variant = {}) {
    // Each call gets a fresh folder that is deleted on return, so files from one row cannot
    // collide with names in the next.
    QTemporaryDir dir;
    for (const QString& f : present) touch(dir.path() + QLatin1Char('/') + f);
    // The page and chain below are references into this local spec, so it has to stay alive until
    // first_refusal has returned.
    const ResourceDialogSpec spec = resource_dialog_spec(kind, variant);
    const ResourcePage& p = spec.pages.at(page);
    // Any tag other than "import" and "batch" ends up at the rename checks, so a misspelt tag in
    // the table would test the wrong chain without an error.
    const NameChain& c = chain == QStringLiteral("import") ? p.import_checks
                         : chain == QStringLiteral("batch") ? p.batch_checks
                                                            : p.rename_checks;
    // An empty result means that no check objected, which is why accepted names have "" as their
    // expected message.
    return first_refusal(c, name, dir.path());
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// fetched column name and type must match the one added in the _data slot, or the test aborts.
class TestResourceNames : public QObject {
    Q_OBJECT
private slots:
    // The four predicates are independent and none implies a usable name alone; the rows are
    // chosen so that they disagree.
    void rules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("resource_file");
        QTest::addColumn<bool>("valid_res");
        QTest::addColumn<bool>("leading_letter");
        QTest::addColumn<bool>("double_byte");
        QTest::newRow("blank") << "my pic.png" << false << false << true << false;
        QTest::newRow("hyphen") << "a-b.png" << false << false << true << false;
        QTest::newRow("chinese") << "图片.png" << false << false << false << true;
        // Just the first character counts for the leading letter, so this name passes that test
        // although it has a double-byte character further on.
        QTest::newRow("chinese inside") << "a图.so" << false << false << true << true;
        // Capitals are accepted in a general resource name but not in a res name, where the same
        // characters must be lower case.
        QTest::newRow("capitals") << "A_1.PNG" << true << false << true << false;
        QTest::newRow("upper res") << "Icon2.png" << true << false << true << false;
        QTest::newRow("lower res") << "icon2.png" << true << true << true << false;
        // A dot is an allowed character, so the two character-set tests accept a bare extension.
        // The leading-letter test is the one that rejects it.
        QTest::newRow("bare extension") << ".png" << true << true << false << false;
        QTest::newRow("digit first") << "9a.png" << true << true << false << false;
        QTest::newRow("underscore first") << "_a.png" << true << true << false << false;
        // With no characters to object to, the character-set tests accept an empty name; again the
        // leading-letter test alone rejects it.
        QTest::newRow("empty") << "" << true << true << false << false;
        QTest::newRow("so") << "libfoo.so" << true << true << true << false;
    }
    void rules() {
        QFETCH(QString, name);
        QFETCH(bool, resource_file);
        QFETCH(bool, valid_res);
        QFETCH(bool, leading_letter);
        QFETCH(bool, double_byte);
        QCOMPARE(is_resource_file_name(name), resource_file);
        QCOMPARE(is_valid_res_name(name), valid_res);
        QCOMPARE(starts_with_ascii_letter(name), leading_letter);
        QCOMPARE(has_double_byte_chars(name), double_byte);
    }

    void derived_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("id");
        QTest::newRow("plain") << "bg.png" << "bg" << "R.bg";
        QTest::newRow("nine patch") << "btn.9.png" << "btn" << "R.btn";
        QTest::newRow("xml") << "shape.xml" << "shape" << "R.shape";
        // The stem ends at the first dot, while the id loses just the extension: "a.b.png" gives
        // "a" but "R.a.b". A nine-patch name is the exception, its ".9" being dropped from the id
        // too.
        QTest::newRow("two dots") << "a.b.png" << "a" << "R.a.b";
        QTest::newRow("three dots") << "a.b.c.png" << "a" << "R.a.b.c";
        // Without a dot the stem is empty, yet the id still loses its last four characters:
        // "readme" becomes "re".
        QTest::newRow("no dot") << "readme" << "" << "R.re";
    }
    void derived_names() {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QFETCH(QString, id);
        QCOMPARE(resource_stem(name), stem);
        QCOMPARE(resource_id(name), id);
    }

    // The test is case-sensitive and looks at the ending: "b.png" belongs to another dialog, while
    // "e.PNG" counts as an other file.
    void other_files_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("other");
        QTest::newRow("txt") << "a.txt" << true;
        QTest::newRow("png") << "b.png" << false;
        QTest::newRow("ogg") << "c.ogg" << true;
        QTest::newRow("jpeg") << "d.jpeg" << true;
        QTest::newRow("capital PNG") << "e.PNG" << true;
        // The ending is matched without its dot, so a file called just "mp3" is treated as a
        // sound.
        QTest::newRow("bare mp3") << "mp3" << false;
        // A name shorter than a three-letter ending must still be handled, and counts as an other
        // file.
        QTest::newRow("short") << "ab" << true;
    }
    void other_files() {
        QFETCH(QString, name);
        QFETCH(bool, other);
        QCOMPARE(is_other_resource_file(name), other);
    }

    // (dialog, page, chain, name, files present) -> message, one table for all six dialogs.
    void chains_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("message");
        // The dialog kind travels through the table as an int and is cast back to the enum in
        // chains().
        const int pictures = int(ResourceDialogKind::Pictures), sounds = int(ResourceDialogKind::Sounds),
                  others = int(ResourceDialogKind::Others), layouts = int(ResourceDialogKind::Layouts),
                  jars = int(ResourceDialogKind::Jars), so = int(ResourceDialogKind::NativeLibraries);
        auto row = [](const char* tag, int kind, int page, const char* chain, const char* name, QStringList present,
                      const QString& message) {
            QTest::newRow(tag) << kind << page << QString::fromUtf8(chain) << QString::fromUtf8(name) << present << message;
        };
        // The keyword rule compares the whole stem and minds case: "R" is refused, while "r" and
        // "R1" in the next rows pass.
        row("assets R", pictures, 0, "import", "R.png", {}, "图片名称与系统关键词R冲突，\r\n请更改文件名称后再导入！");
        row("assets r", pictures, 0, "import", "r.png", {}, "");
        row("assets R1", pictures, 0, "import", "R1.png", {}, "");
        // The icon name is reserved on the res pages, not in assets, so the same file name is
        // refused under "res icon" below.
        row("assets icon", pictures, 0, "import", "icon.png", {}, "");
        row("assets same name other case", pictures, 0, "import", "a.png", {"A.PNG"}, kSame.arg("a.png"));
        row("assets hyphen", pictures, 0, "import", "a-b.png", {}, kChars);
        row("res upper", pictures, 1, "import", "Bg.png", {}, kResChars);
        row("res digit", pictures, 1, "import", "9bg.png", {}, kResLetter);
        row("res bare", pictures, 1, "import", ".png", {}, kResLetter);
        row("res icon", pictures, 1, "import", "icon.png", {}, "图片名称与应用图标名称冲突，\r\n请更改文件名称后再导入！");
        // Both the same-name rule and the icon rule would refuse this name; the expected message
        // shows that the same-name check runs first. On a res page names collide by stem, so
        // icon.xml clashes with icon.png.
        row("res icon xml", pictures, 1, "import", "icon.xml", {"icon.png"}, kSame.arg("icon.xml"));
        // The stem of "bg.9.png" is "bg", so a plain bg.png would end up with the same id, R.bg.
        row("res stem of nine patch", pictures, 1, "import", "bg.png", {"bg.9.png"}, kSame.arg("bg.png"));
        row("res xml of nine patch", pictures, 1, "import", "bg.xml", {"bg.9.png"}, kSame.arg("bg.xml"));
        row("hdpi apart", pictures, 2, "import", "bg.png", {}, "");
        row("res null", pictures, 1, "import", "null.png", {}, "图片名称不能为null，\r\n请更改文件名称后再导入！");
        row("res new", pictures, 1, "import", "new.png", {}, "图片名称与系统关键词new冲突，\r\n请更改文件名称后再导入！");
        // The batch chain words its "new" refusal differently from the single import above, so the
        // two messages cannot share a constant.
        row("res batch new", pictures, 1, "batch", "new.png", {}, "图片名称不能为new，\r\n请更改文件名称后再导入！");
        // A res rename holds to the import's rules, which the resource compiler holds to.
        row("res rename upper", pictures, 1, "rename", "Bg.png", {"a.png"}, kResChars);
        row("res rename digit", pictures, 1, "rename", "9a.png", {"a.png"}, kResLetter);
        row("res rename underscore", pictures, 1, "rename", "_a.png", {"a.png"}, kResLetter);
        row("res rename lower", pictures, 2, "rename", "b_2.9.png", {"a.png"}, "");
        // The chain does not know which file is being renamed, so a file's own current name is
        // refused as already present.
        row("res rename same", pictures, 1, "rename", "a.png", {"a.png"}, kRenameSame);
        // The stem is what counts, so a nine-patch "icon.9.png" is still taken for the app icon.
        row("res rename icon", pictures, 1, "rename", "icon.9.png", {}, "图片名称与应用图标名称冲突，\r\n请使用其他名称！");
        row("res rename chinese", pictures, 1, "rename", "图.png", {}, kResChars);
        row("assets rename same", pictures, 0, "rename", "a.png", {"a.png"}, kRenameSame);
        row("assets rename R", pictures, 0, "rename", "R.gif", {}, "图片名称与系统关键词R冲突，\r\n请使用其他名称！");
        row("assets rename upper", pictures, 0, "rename", "Bg.PNG", {}, "");
        row("assets rename space", pictures, 0, "rename", "a b.png", {}, kRenameChars);
        row("sound same", sounds, 0, "import", "a.mp3", {"a.mp3"}, kSame.arg("a.mp3"));
        row("sound space", sounds, 0, "batch", "a b.mp3", {}, kChars);
        row("sound rename case", sounds, 0, "rename", "A.MP3", {"a.mp3"}, kRenameSame);
        // The rename chain for sounds does not look at the extension, so a.mp3 may become a.txt.
        row("sound rename txt", sounds, 0, "rename", "a.txt", {"a.mp3"}, "");
        row("other hyphen", others, 0, "import", "x-y.txt", {}, kChars);
        // This name breaks two rules, with Chinese characters and a capital A. The message
        // expected is the one for Chinese, which fixes the order of those checks.
        row("layout chinese before case", layouts, 0, "import", "布局A.xml", {}, "布局文件名不能含有中文，\r\n请更改文件名称后再导入！");
        row("layout capital", layouts, 0, "import", "Main.xml", {}, "布局文件名只能由小写英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！");
        row("layout digit", layouts, 0, "import", "1main.xml", {}, "布局文件名必须以英文字母开头，\r\n请更改文件名称后再导入！");
        row("layout underscore", layouts, 0, "import", "_main.xml", {}, "布局文件名必须以英文字母开头，\r\n请更改文件名称后再导入！");
        row("layout null", layouts, 0, "import", "null.xml", {}, "布局文件名不能为null，\r\n请更改文件名称后再导入！");
        row("layout new", layouts, 0, "import", "new.xml", {}, "布局文件名与系统关键词new冲突，\r\n请更改文件名称后再导入！");
        // Reserved words are matched against the whole stem, so "null_view" here and "news" in the
        // next row are accepted.
        row("layout null_view", layouts, 0, "import", "null_view.xml", {}, "");
        row("layout news", layouts, 0, "import", "news.xml", {}, "");
        // Jar names are not held to the letters, digits, dot and underscore set: blanks, hyphens
        // and capitals pass, and Chinese characters are refused.
        row("jar space hyphen capital", jars, 0, "import", "My Lib-1.jar", {}, "");
        row("jar chinese", jars, 0, "import", "库.jar", {}, "资源文件名不能含有中文，\r\n请更改文件名称后再导入！");
        row("so Lib", so, 0, "import", "Libfoo.so", {}, "SO库文件名必须以lib开头，\r\n请更改文件名称后再导入！");
        row("so LIB", so, 0, "import", "LIBfoo.so", {}, "SO库文件名必须以lib开头，\r\n请更改文件名称后再导入！");
        // Nothing has to follow the lower-case "lib" prefix, so the bare "lib.so" is accepted.
        row("so lib.so", so, 0, "import", "lib.so", {}, "");
        // The capital L breaks the prefix rule and the name also clashes with libx.so when case is
        // ignored; the clash is reported because it is checked first.
        row("so same first", so, 0, "import", "Libx.so", {"libx.so"}, kSame.arg("Libx.so"));
    }
    void chains() {
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(QString, chain);
        QFETCH(QString, name);
        QFETCH(QStringList, present);
        QFETCH(QString, message);
        QCOMPARE(refusal(ResourceDialogKind(kind), page, chain, name, present), message);
    }

    // The class-library tool's reduced dialogs: two picture pages, no "new" rule, no 资源ID,
    // only the first two layout rules, folders made before the copy, no size limit.
    void library_tool_variant() {
        const ResourceVariant tool{true};
        const ResourceDialogSpec pictures = resource_dialog_spec(ResourceDialogKind::Pictures, tool);
        QCOMPARE(int(pictures.pages.size()), 2);
        QVERIFY(!pictures.picking);
        // Zero stands for no limit, not for a limit of zero bytes.
        QCOMPARE(pictures.size_limit, 0);
        QVERIFY(!pictures.pages[1].resource_id_column);
        QCOMPARE(refusal(ResourceDialogKind::Pictures, 1, "import", "new.png", {}, tool), QString());
        QCOMPARE(refusal(ResourceDialogKind::Pictures, 1, "rename", "new.png", {}, tool), QString());
        // The full layout dialog refuses this capital; here it passes, while the next check shows
        // that the rule against Chinese characters is kept.
        QCOMPARE(refusal(ResourceDialogKind::Layouts, 0, "import", "Main.xml", {}, tool), QString());
        QCOMPARE(refusal(ResourceDialogKind::Layouts, 0, "import", "主.xml", {}, tool),
                 QStringLiteral("布局文件名不能含有中文，\r\n请更改文件名称后再导入！"));
        for (ResourceDialogKind k : {ResourceDialogKind::Others, ResourceDialogKind::Layouts, ResourceDialogKind::Sounds})
            QVERIFY(resource_dialog_spec(k, tool).pages[0].create_folder);
        QCOMPARE(resource_dialog_spec(ResourceDialogKind::NativeLibraries, tool).row_icon, RowIcon::Shell);
        QCOMPARE(resource_dialog_spec(ResourceDialogKind::NativeLibraries).row_icon, RowIcon::ListOwn);
    }

    // Lists: pattern groups in order, each sorted by name case-insensitively, case ignored in
    // the patterns; "*.*" takes names without a dot as Windows does.
    void listing() {
        QTemporaryDir dir;
        // The mix covers capital extensions, a name without a dot, a bare "mp3" and the near miss
        // "d.jpeg".
        for (const char* f : {"b.png", "A.gif", "c.JPG", "a.jpg", "x.txt", "mp3", "ab", "s.MP3", "t.wav", "d.jpeg"})
            touch(dir.path() + QStringLiteral("/assets/") + QString::fromUtf8(f));
        // ResourceFolder is handed a pointer to a page inside the spec, so each spec is kept in a
        // named local for as long as it is used.
        const ResourceDialogSpec pictures = resource_dialog_spec(ResourceDialogKind::Pictures);
        // The groups run jpg, png, gif, which puts A.gif last although it would come early in one
        // sorted list. d.jpeg matches none of the patterns.
        QCOMPARE(ResourceFolder({dir.path(), &pictures.pages[0], {}}).list(),
                 QStringList({"a.jpg", "c.JPG", "b.png", "A.gif"}));
        const ResourceDialogSpec sounds = resource_dialog_spec(ResourceDialogKind::Sounds);
        QCOMPARE(ResourceFolder({dir.path(), &sounds.pages[0], {}}).list(), QStringList({"s.MP3", "t.wav"}));
        const ResourceDialogSpec others = resource_dialog_spec(ResourceDialogKind::Others);
        // The case-insensitive patterns and the case-sensitive test for other files overlap: c.JPG
        // is listed here as well as among the pictures, and s.MP3 also among the sounds. The bare
        // "mp3" is left out because of its ending.
        QCOMPARE(ResourceFolder({dir.path(), &others.pages[0], {}}).list(),
                 QStringList({"ab", "c.JPG", "d.jpeg", "s.MP3", "x.txt"}));
        // A folder that does not exist yields an empty list, not an error.
        QCOMPARE(ResourceFolder({dir.path() + QStringLiteral("/none"), &others.pages[0], {}}).list(), QStringList());
    }

    void picture_details_text() {
        QCOMPARE(kilobytes_text(512), QStringLiteral("0.5"));
        QCOMPARE(kilobytes_text(1024), QStringLiteral("1"));
        // 1546 bytes are 1.5097… kilobytes, rounded to two decimals. Trailing zeros are dropped,
        // so 512 bytes give "0.5" and not "0.50".
        QCOMPARE(kilobytes_text(1536 + 10), QStringLiteral("1.51"));
        QCOMPARE(kilobytes_text(0), QStringLiteral("0"));
        QTemporaryDir dir;
        // A real image is needed here because the dimensions are read from the picture; the
        // one-byte files from touch() could not supply them.
        QImage image(3, 5, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.path() + QStringLiteral("/a.9.png")));
        const PictureDetails nine = picture_details(dir.path() + QStringLiteral("/a.9.png"), true);
        QCOMPARE(nine.format, QStringLiteral("图片格式：9.png"));
        QCOMPARE(nine.dimensions, QStringLiteral("图片尺寸：3×5"));
        touch(dir.path() + QStringLiteral("/shape.xml"));
        const PictureDetails xml = picture_details(dir.path() + QStringLiteral("/shape.xml"), true);
        QCOMPARE(xml.format, QStringLiteral("图片格式：xml"));
        // The file holds a single "x" and has no picture size, so the label stays and the value
        // after it is empty.
        QCOMPARE(xml.dimensions, QStringLiteral("图片尺寸："));
        // With the second argument false the same nine-patch file is reported as an ordinary png.
        QCOMPARE(picture_details(dir.path() + QStringLiteral("/a.9.png"), false).format, QStringLiteral("图片格式：png"));
    }

    void picture_start_pages_data() {
        QTest::addColumn<int>("opener");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("picking");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("chooser");
        // The opener counts pages from 1 and the result from 0, so opener 1 gives page 0 when the
        // kind has no page of its own.
        QTest::newRow("tree assets") << 1 << 0 << false << 0 << true;
        QTest::newRow("tree drawable") << 2 << 0 << false << 1 << true;
        // Kind 53 moves the dialog to page 2 even outside picking, but the chooser is locked just
        // while picking, as the next row shows.
        QTest::newRow("switch outside picking") << 2 << 53 << false << 2 << true;
        QTest::newRow("switch picking") << 1 << 53 << true << 2 << false;
        QTest::newRow("progress bar") << 1 << 14 << true << 1 << false;
        QTest::newRow("vertical slider") << 1 << 26 << true << 1 << false;
        QTest::newRow("gif box") << 2 << 46 << true << 0 << false;
        // A kind without a page of its own keeps the opener's page, and the chooser stays usable
        // although a picture is being picked.
        QTest::newRow("button keeps page") << 2 << 3 << true << 1 << true;
    }
    void picture_start_pages() {
        QFETCH(int, opener);
        QFETCH(int, kind);
        QFETCH(bool, picking);
        QFETCH(int, page);
        QFETCH(bool, chooser);
        const PicturePageChoice c = picture_start_page(opener, kind, picking, 3);
        QCOMPARE(c.page, page);
        QCOMPARE(c.chooser_enabled, chooser);
    }
};

// No widget or window is created here, and QImage works without a GUI application object, so these
// tests can run without a display. A test that needs widgets would have to use QTEST_MAIN.
QTEST_GUILESS_MAIN(TestResourceNames)
#include "test_resource_names.moc"
