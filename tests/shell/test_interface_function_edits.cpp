#include <QtTest>

#include <QTemporaryDir>

#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "shell/interface_function_edits.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/project_tree_model.h"
#include "support/file_bytes.h"

using namespace qiv;

// The interface functions' edits of the tree, the interface tree and the api files, without
// the window 接口 or its editor.
class TestInterfaceFunctionEdits : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    Project m_project;
    ProjectTreeModel m_tree;
    ProjectExtras m_extras;

    InterfaceFunctionEdits edits() { return InterfaceFunctionEdits(m_project, m_tree, m_extras); }
    QString api(const QString& name) const { return m_dir->path() + QStringLiteral("/api/") + name + QStringLiteral(".java"); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();  // each case in a working folder of its own
        m_project = Project();
        m_project.project_work_folder = m_dir->path();
        make_empty_tree(m_project.interface_tree, QStringLiteral("接口"), PlaceholderAttribute::Pointer);
        m_tree.reset();
        m_extras = ProjectExtras();
    }

    // Where a new function's item goes, by what is selected when it is made.
    void a_new_function_goes_under_the_interface_group_data() {
        QTest::addColumn<QString>("selected");  // "root", "group" or "function"
        QTest::newRow("the root selected") << "root";
        QTest::newRow("the group") << "group";
        QTest::newRow("a function of the group") << "function";
    }
    void a_new_function_goes_under_the_interface_group() {
        QFETCH(QString, selected);
        ProjectTreeItem* group = m_tree.group(tree_picture::interfaces);
        QVERIFY(group);
        if (selected == "group") m_tree.select(group);
        if (selected == "function") m_tree.select(m_tree.add_item(group, QStringLiteral("甲"), tree_picture::interface_function));
        if (selected == "root") m_tree.select(m_tree.root());
        edits().add(QStringLiteral("乙"));
        ProjectTreeItem* item = m_tree.selected();
        QVERIFY(item);
        QCOMPARE(item->text, QStringLiteral("乙"));
        QCOMPARE(item->parent, group);
        QCOMPARE(item->picture, int(tree_picture::interface_function));
        QVERIFY(m_project.interface_tree.exists(QStringLiteral("接口/乙")));
        QCOMPARE(edits().document(QStringLiteral("乙")), quintptr(0));
        QVERIFY(QFileInfo(m_dir->path() + QStringLiteral("/api")).isDir());
        QVERIFY(m_project.project_modified);
    }

    // The document is kept where the save and the reopen look for it.
    void the_document_is_kept_by_node_and_map() {
        edits().add(QStringLiteral("乙"));
        edits().set_document(QStringLiteral("乙"), 42);
        QCOMPARE(edits().document(QStringLiteral("乙")), quintptr(42));
        QCOMPARE(m_extras.interface_documents.value(QStringLiteral("乙")), quintptr(42));
        QCOMPARE(m_extras.current_interface_name, QStringLiteral("乙"));
    }

    // Renaming and removing take the item, the node, the map's entry and the file along.
    void rename_and_remove_follow_the_function_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("file_written");
        QTest::newRow("rename with its file") << "rename" << true;
        QTest::newRow("rename without a file") << "rename" << false;
        QTest::newRow("remove with its file") << "remove" << true;
        QTest::newRow("remove without a file") << "remove" << false;
    }
    void rename_and_remove_follow_the_function() {
        QFETCH(QString, edit);
        QFETCH(bool, file_written);
        edits().add(QStringLiteral("乙"));
        edits().set_document(QStringLiteral("乙"), 42);
        if (file_written) QVERIFY(test::write_bytes(api(QStringLiteral("乙")), "class 乙 {}"));
        m_project.project_modified = false;
        ProjectTreeItem* item = m_tree.selected();
        if (edit == "rename") {
            edits().rename(item, QStringLiteral("丙"));
            QCOMPARE(item->text, QStringLiteral("丙"));
            QVERIFY(m_project.interface_tree.exists(QStringLiteral("接口/丙")));
            QCOMPARE(edits().document(QStringLiteral("丙")), quintptr(42));
            QCOMPARE(m_extras.interface_documents.value(QStringLiteral("丙")), quintptr(42));
            QCOMPARE(QFileInfo::exists(api(QStringLiteral("丙"))), file_written);
        } else {
            edits().remove(item);
            QVERIFY(!m_tree.find(tree_picture::interface_function, QStringLiteral("乙")));
            QVERIFY(m_extras.interface_documents.isEmpty());
        }
        QVERIFY(!m_project.interface_tree.exists(QStringLiteral("接口/乙")));
        QVERIFY(!m_extras.interface_documents.contains(QStringLiteral("乙")));
        QVERIFY(!QFileInfo::exists(api(QStringLiteral("乙"))));
        QVERIFY(m_project.project_modified);
    }

    // The import reads and the export writes the function's text in GBK; a file that cannot be
    // read gives no text and says why, one that cannot be written (its folder a file) says so.
    void the_files_of_import_and_export() {
        const QString text = QStringLiteral("public class 乙 {\r\n    // 你好\r\n}\r\n");
        const QString file = m_dir->path() + QStringLiteral("/乙.java");
        QVERIFY(write_interface_file(file, text));
        QCOMPARE(test::read_bytes(file), gbk_encode(text));
        QCOMPARE(read_interface_file(file), std::optional<QString>(text));
        QString why;
        QVERIFY(!read_interface_file(m_dir->path() + QStringLiteral("/无.java"), &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(test::write_bytes(m_dir->path() + QStringLiteral("/文件"), "x"));
        QVERIFY(!write_interface_file(m_dir->path() + QStringLiteral("/文件/乙.java"), text));
    }
};

QTEST_MAIN(TestInterfaceFunctionEdits)
#include "test_interface_function_edits.moc"
