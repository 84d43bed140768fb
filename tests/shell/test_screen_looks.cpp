// What the user sees of the main window's dialogs and pictures: texts shown whole, a disabled
// grid that reads as disabled, file dialogs' filters and start folders, the new-project pages'
// hint, and the built-in pictures' borders.
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "designer/load_builtin_pictures.h"
#include "test_wiring_fixture.h"
#include "support/file_bytes.h"
#include "support/when_dialog.h"

using namespace qiv;

namespace {

// Runs action on the modal dialog that opens next, once it is shown.
void on_next_dialog(const std::function<void(QDialog*)>& action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

struct SeenFileDialog {
    QStringList filters;
    QString folder;
};

// The file dialog that the action opens, cancelled once it was looked at.
SeenFileDialog file_dialog_of(const std::function<void()>& action) {
    SeenFileDialog seen;
    on_next_dialog([&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            seen.filters = files->nameFilters();
            seen.folder = files->directory().absolutePath();
        }
    });
    action();
    return seen;
}

int darkest_lightness(const QImage& image, const QRect& area) {
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

QImage decoded(const QByteArray& bytes) { return QImage::fromData(bytes); }

// 安装类库(&A) with a file chosen in folder: the file dialogs remember where it was chosen.
void choose_library_in(DesignerSession& s, const QString& folder) {
    const QString library = folder + QStringLiteral("/坏.qtb");
    QVERIFY(qiv::test::write_bytes(library, "no library"));
    on_next_dialog([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->selectFile(library);
        QMetaObject::invokeMethod(files, "accept");
    });
    s.window().action(QStringLiteral("安装类库(&A)"))->trigger();
}

// With QIV_SCREENSHOT_DIR set, the widget as the user sees it goes there as a PNG.
void save_shot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("QIV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

class TestScreenLooks : public QObject {
    Q_OBJECT
private slots:
    // 制作APK签名证书 shows every label whole, the name's suffix ".keystore" beside its box.
    // The toolbar's picture buttons have no text: a screen reader names each by its tooltip.
    void toolbar_buttons_are_named() {
        DesignerSession s;
        const QList<QToolButton*> buttons = s.window().control(QStringLiteral("标签_工具条"))->findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 18);
        for (QToolButton* b : buttons) {
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(b);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name), b->toolTip());
        }
    }

    void keystore_dialog_labels_whole() {
        DesignerSession s;
        QStringList cut;
        QRect suffix, name;
        on_next_dialog([&](QDialog* d) {
            for (QLabel* label : d->findChildren<QLabel*>())
                if (!label->wordWrap() && label->sizeHint().width() > label->width()) cut << label->text();
            suffix = d->findChild<QLabel*>(QStringLiteral("标签_证书后缀名"))->geometry();
            name = d->findChild<QLineEdit*>(QStringLiteral("编辑框_名称"))->geometry();
            save_shot(d, QStringLiteral("keystore_dialog"));
        });
        s.window().control<QToolButton>(QStringLiteral("图形按钮_证书"))->click();
        QCOMPARE(cut, QStringList{});
        QVERIFY(!suffix.isEmpty());
        QVERIFY(!suffix.intersects(name));
    }

    // On the code page the property grid is disabled, and all of it reads so: no row keeps its
    // own dark text colour.
    void disabled_grid_is_grey_throughout() {
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().show();
        QTableWidget* grid = s.grid();
        QVERIFY(grid->item(0, 0) && !grid->item(0, 0)->text().isEmpty());
        s.window().action(QStringLiteral("切换到代码区(&T)"))->trigger();
        QVERIFY(!grid->isEnabled());
        save_shot(grid, QStringLiteral("disabled_grid"));
        const QImage image = grid->viewport()->grab().toImage();
        const int disabled = grid->palette().color(QPalette::Disabled, QPalette::Text).lightness();
        for (int column = 0; column < 2; ++column) {
            const QRect cell = grid->visualRect(grid->model()->index(0, column)).adjusted(1, 1, -2, -2);
            QVERIFY2(darkest_lightness(image, cell) >= disabled - 16, qPrintable(QString::number(column)));
        }
    }

    // The main window's file dialogs read the filter as written and start in the project's
    // folder, or without a project where the last file was chosen.
    void file_dialogs() {
        DesignerSession s;
        QTemporaryDir elsewhere;
        const QString current = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        const SeenFileDialog first = file_dialog_of([&] { s.window().action(QStringLiteral("打开(&O)"))->trigger(); });
        QCOMPARE(first.filters, QStringList{QStringLiteral("Qiv工程(*.qiv)")});
        QVERIFY(first.folder != elsewhere.path());
        // A file chosen in a folder of its own: the next dialog starts there.
        QTemporaryDir chosen_folder;
        choose_library_in(s, chosen_folder.path());
        QCOMPARE(file_dialog_of([&] { s.window().action(QStringLiteral("打开(&O)"))->trigger(); }).folder,
                 QFileInfo(chosen_folder.path()).absoluteFilePath());
        // With a project open, the main window's dialogs start in its folder.
        QVERIFY(s.new_project());
        const SeenFileDialog code = file_dialog_of([&] {
            s.window().choose_open_file(QStringLiteral("打开代码文件"), QStringLiteral("代码文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
        });
        QCOMPARE(code.filters, (QStringList{QStringLiteral("代码文件(*.txt)"), QStringLiteral("所有文件(*)")}));
        QCOMPARE(code.folder, QFileInfo(s.project().project_file_folder).absoluteFilePath());
        QDir::setCurrent(current);
    }

    // 打开(&O) with a project open closes it first; the file dialog then starts in the folder of
    // the project just closed, not where a file was chosen last.
    void open_starts_in_the_closed_projects_folder() {
        DesignerSession s;
        QTemporaryDir chosen_folder;
        choose_library_in(s, chosen_folder.path());
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        s.reopen();  // opened by its path, as from the recent list: no dialog chose its folder
        QString folder;
        qiv::test::when_dialog(QStringLiteral("打开工程"), [&](QDialog* dialog) {  // once the close has waited
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) folder = files->directory().absolutePath();
            dialog->reject();
        });
        s.window().action(QStringLiteral("打开(&O)"))->trigger();
        QVERIFY(!s.project().project_open);
        QCOMPARE(folder, QFileInfo(s.projects.path()).absoluteFilePath());
    }

    // The hint "双击打开源码工程" belongs to the pages with lists, not to 新建工程.
    void new_project_hint() {
        DesignerSession s;
        QList<bool> hint_seen;
        on_next_dialog([&](QDialog* d) {
            auto* hint = d->findChild<QLabel*>(QStringLiteral("标签1"));
            auto* pages = d->findChild<QTabWidget*>();
            QVERIFY(hint && pages);
            for (int page : {0, 1, 2, 0}) {
                pages->setCurrentIndex(page);
                save_shot(d, QStringLiteral("new_project_page_%1").arg(page));
                hint_seen << (hint->isVisible() && d->rect().contains(hint->geometry().translated(hint->parentWidget()->mapTo(d, QPoint()))));
            }
        });
        s.window().action(QStringLiteral("新建(&N)"))->trigger();
        QCOMPARE(hint_seen, (QList<bool>{false, true, true, false}));
    }

    // A button drawn without a picture shows the light-grey face inside a thin darker border; a
    // switch that is off shows its light-grey track inside a thin blue outline.
    void built_in_pictures() {
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().show();
        QVERIFY(s.draw_component(QStringLiteral("按钮"), QPoint(20, 20), QPoint(120, 60)));
        QVERIFY(s.pick_palette_kind(QStringLiteral("进度条类组件")));  // unfolds the switch's group
        QVERIFY(s.draw_component(QStringLiteral("开关"), QPoint(20, 100), QPoint(120, 150)));
        QImage face, off;
        for (const DesignControlRecord& r : s.designer().design_control_kinds()) {
            if (r.control->name() == QStringLiteral("按钮1")) face = decoded(r.control->picture());
            if (r.control->name() == QStringLiteral("开关1")) off = decoded(r.control->picture());
        }
        QCOMPARE(face.size(), QSize(176, 56));
        const QColor middle = face.pixelColor(88, 28);
        for (const QPoint& edge : {QPoint(0, 0), QPoint(88, 0), QPoint(175, 28), QPoint(88, 55), QPoint(0, 28)})
            QVERIFY2(face.pixelColor(edge).lightness() < middle.lightness() - 30, qPrintable(QString("%1,%2").arg(edge.x()).arg(edge.y())));
        QVERIFY(face.pixelColor(1, 1).lightness() >= middle.lightness() - 4);  // one pixel thin
        QCOMPARE(off.size(), QSize(99, 48));
        // The track's top edge, right of the knob: blue; inside it: light grey.
        const QColor outline = off.pixelColor(75, 10), track = off.pixelColor(75, 24);
        QVERIFY2(outline.blue() > outline.red() + 60, qPrintable(outline.name()));
        QVERIFY2(qAbs(track.red() - track.blue()) < 16 && track.lightness() > 200, qPrintable(track.name()));
        s.save_picture(QStringLiteral("built_in_pictures"));
        save_shot(s.window().surface_view(), QStringLiteral("built_in_pictures_surface"));
    }
};

QTEST_MAIN(TestScreenLooks)
#include "test_screen_looks.moc"
