// The window 代码编辑器风格: preview, pickers, the built-in schemes and saving.
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "common/widgets/style_colour_picker.h"
#include "editor/style_dialog.h"
#include "editor/style_preview_rules.h"

#include <Qsci/qsciscintillabase.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
// A file that cannot be opened reads as empty, which fails the comparisons here because they
// expect text.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Literals in this source are UTF-8, but the fold rules compare GBK bytes, so each line is
// converted first.
QList<QByteArray> gbk_lines(std::initializer_list<const char*> lines)
{
    QList<QByteArray> out;
    for (const char* l : lines)
        out << gbk_encode(QString::fromUtf8(l));
    return out;
}
}  // namespace

// The folder, the preview editor and the counter are shared by all tests. init() resets the two
// files and the counter but not the preview, whose styles carry over until a new dialog sets them.
class TestStyleDialog : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    EditorComponent preview;
    int restyles = 0;

    // The context points into this object and counts restyle calls through it; the dialogs are
    // locals of the tests, so they end before it does.
    StyleDialogContext context()
    {
        StyleDialogContext c;
        c.preview = &preview;
        c.style_path = dir.filePath("style.dat");
        c.scratch_path = dir.filePath("style.tmp");
        c.restyle_code_editor = [this] { ++restyles; };
        return c;
    }
    // Scintilla colours hold red in the lowest byte, then green, then blue.
    long fore(int style) { return preview.send_message(B::SCI_STYLEGETFORE, style); }
    long back(int style) { return preview.send_message(B::SCI_STYLEGETBACK, style); }

private slots:
    void init()
    {
        QFile::remove(dir.filePath("style.dat"));
        QFile::remove(dir.filePath("style.tmp"));
        restyles = 0;
    }

    void controls_carry_their_names()
    {
        StyleDialog dialog(context(), nullptr);
        QCOMPARE(dialog.size(), QSize(717, 443));
        for (const char* name : {"画板1", "组合框_字体大小", "颜色选择器_光标所在行颜色", "颜色选择器_折叠栏背景色",
                                 "按钮1", "按钮2", "按钮_确定", "按钮_取消"})
            QVERIFY2(dialog.findChild<QWidget*>(QString::fromUtf8(name)), name);
        QCOMPARE(dialog.font_size_box()->count(), 9);
        QCOMPARE(dialog.findChild<QPushButton*>(QString::fromUtf8("按钮_确定"))->text(), QString::fromUtf8("保存设置"));
    }

    void save_without_style_file_writes_all_keys()
    {
        StyleDialog dialog(context(), nullptr);
        // With no style.dat the size comes from the defaults, and the dialog has already put the
        // sample text into the preview.
        QCOMPARE(dialog.font_size_box()->currentText(), QStringLiteral("12"));
        QCOMPARE(preview.get_text_range(0), style_preview_sample_text());
        dialog.save_style_file();
        QCOMPARE(restyles, 1);
        const IniFile ini(dir.filePath("style.dat"));
        // Saving writes the complete set of keys although no control was touched.
        QCOMPARE(ini.keys(style_section_name()).size(), 18);
        // Scheme one itself has size 9, so the default size 12 has to be put in before comparing.
        EditorStyle expected = style_scheme(1);
        expected[StyleKey::font_size] = 12;
        QCOMPARE(read_editor_style(dir.filePath("style.dat")), expected);
    }

    void dark_scheme_then_cancel_leaves_style_dat()
    {
        // The file must exist before the dialog is built, so that there is a saved state for
        // cancelling to preserve.
        QFile f(dir.filePath("style.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(style_scheme_text(1));
        f.close();
        StyleDialog dialog(context(), nullptr);
        dialog.load_dark_scheme();
        // The scheme goes to the scratch file and the preview; style.dat stays as it was until the
        // user saves.
        QCOMPARE(read_all(dir.filePath("style.tmp")), style_scheme_text(2));
        QCOMPARE(preview.send_message(B::SCI_GETCARETFORE), 12632256L);
        // 2955535 is 0x2D190F, thus red 15, green 25, blue 45. The picker and the preview's
        // comment style must agree on it.
        QCOMPARE(dialog.picker(StyleKey::background)->colour(), 2955535);
        QCOMPARE(back(1), 2955535L);
        dialog.findChild<QPushButton*>(QString::fromUtf8("按钮_取消"))->click();
        QCOMPARE(read_all(dir.filePath("style.dat")), style_scheme_text(1));
        QCOMPARE(restyles, 0);
    }

    void text_colour_picker_leaves_the_caret()
    {
        StyleDialog dialog(context(), nullptr);
        const long caret = preview.send_message(B::SCI_GETCARETFORE);
        dialog.picker(StyleKey::text)->choose(0x123456);
        // 32 is Scintilla's default style, 0 is plain text and 7 is identifiers. The caret keeps
        // its colour although the text changes.
        for (int style : {32, 0, 7})
            QCOMPARE(fore(style), 0x123456L);
        QCOMPARE(preview.send_message(B::SCI_GETCARETFORE), caret);
    }

    void background_picker_leaves_styles_5_and_8()
    {
        StyleDialog dialog(context(), nullptr);
        // Styles 5 and 8 are preprocessor lines and dates in the lexer. Their backgrounds are read
        // after the dialog has set up the preview, so a later difference can come just from the
        // picker.
        const long five = back(5), eight = back(8);
        dialog.picker(StyleKey::background)->choose(0x202020);
        for (int style : {32, 0, 37, 1, 2, 3, 4, 6, 10, 11, 7})
            QCOMPARE(back(style), 0x202020L);
        QCOMPARE(back(5), five);
        QCOMPARE(back(8), eight);
    }

    void font_size_reaches_the_preview_and_the_file()
    {
        StyleDialog dialog(context(), nullptr);
        QComboBox* box = dialog.font_size_box();
        box->setCurrentIndex(box->findText("16"));
        // Setting the index by code does not emit activated, so the user's choice is imitated by
        // hand.
        emit box->activated(box->currentIndex());
        QCOMPARE(preview.send_message(B::SCI_STYLEGETSIZE, 32), 16L);
        // The choice reaches the default style 32, while style 0 still reports 9.
        QCOMPARE(preview.send_message(B::SCI_STYLEGETSIZE, 0), 9L);
        dialog.save_style_file();
        QCOMPARE(ini_read(dir.filePath("style.dat"), style_section_name(), QString::fromUtf8("字体大小")),
                 QStringLiteral("16"));
    }

    void size_outside_the_list_is_kept_on_save()
    {
        QVERIFY(ini_write(dir.filePath("style.dat"), style_section_name(), QString::fromUtf8("字体大小"), "20"));
        StyleDialog dialog(context(), nullptr);
        // 20 is not among the nine sizes offered, so no entry is selected. Saving must then write
        // the size that was read, not the empty selection.
        QCOMPARE(dialog.font_size_box()->currentIndex(), -1);
        dialog.save_style_file();
        QCOMPARE(ini_read(dir.filePath("style.dat"), style_section_name(), QString::fromUtf8("字体大小")),
                 QStringLiteral("20"));
    }

    void preview_fold_levels_of_the_sample()
    {
        QList<QByteArray> lines = style_preview_sample_text().split('\n');
        // Splitting at line feeds leaves a carriage return on each line. It is cut off where there
        // is text; blank lines keep theirs.
        for (QByteArray& l : lines)
            l = l.trimmed().isEmpty() ? l : l.left(l.endsWith('\r') ? l.size() - 1 : l.size());
        const auto levels = preview_fold_levels(lines);
        QCOMPARE(int(levels.size()), 17);
        // Each pair is a line and its Scintilla level. 1024 is the base level and 8192 the header
        // flag, so 9216 is a fold head at base level and 1025 a line inside it.
        QCOMPARE(levels[0], std::make_pair(0, 9216));
        QCOMPARE(levels[1], std::make_pair(1, 1025));
        QCOMPARE(levels[7], std::make_pair(7, 1025));   // 结束 事件
        QCOMPARE(levels[8], std::make_pair(8, 9216));   // 函数
        QCOMPARE(levels[15], std::make_pair(15, 1025)); // four blanks, plain
    }

    void preview_fold_rules_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<int>>("flat");  // line, level, line, level …
        // A tab before the head prevents the fold, whereas leading blanks do not, as the last row
        // shows. The end without an open head stays at 1024.
        QTest::newRow("tab-indented head is plain")
            << gbk_lines({"\t事件 甲()", "结束 事件"}) << QList<int>{0, 1024, 1, 1024};
        QTest::newRow("static function is no head")
            << gbk_lines({"静态 函数 甲()", "x"}) << QList<int>{0, 1024, 1, 1024};
        QTest::newRow("head inside a head sets nothing")
            << gbk_lines({"过程 甲()", "过程 乙()", "结束 过程"})
            << QList<int>{0, 9216, 2, 1025};
        QTest::newRow("stray end then head")
            << gbk_lines({"结束 过程", "x", "函数 丙()"})
            << QList<int>{0, 1024, 1, 1023, 1, 1024, 2, 9216};
        QTest::newRow("blank-indented head")
            << gbk_lines({"  事件 甲()", "x"}) << QList<int>{0, 9216, 1, 1025};
    }
    void preview_fold_rules()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<int>, flat);
        QList<int> got;
        for (const auto& [line, level] : preview_fold_levels(lines))
            got << line << level;
        QCOMPARE(got, flat);
    }

    void preview_folds_on_update()
    {
        StyleDialog dialog(context(), nullptr);
        // Folding is done in answer to this notification, which is emitted by hand because the
        // dialog is not shown here.
        emit preview.editor_handle()->SCN_UPDATEUI(1);
        QCOMPARE(preview.get_fold_level(0), 9216);
        QCOMPARE(preview.get_fold_level(8), 9216);
        QCOMPARE(preview.get_margin_width_n(1), 21);
    }
};

QTEST_MAIN(TestStyleDialog)
#include "test_style_dialog.moc"
