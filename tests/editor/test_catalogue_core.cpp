/*
 * Loads the core class library from the source tree's data folder into one catalogue, then checks
 * that catalogue from several sides. In the tree a class is a node whose members are its children;
 * a node's text is its kind code and the 说明 attribute its description. The cases reach class nodes
 * through class_path and compare what they find with tables held here: built-in types, default
 * events, property rows and sample keywords. All of them share the catalogue, which is filled once
 * before the first case runs.
 */
#include <QSet>
#include <QtTest>

#include "common/xml_tree.h"
#include "editor/class_library_catalogue.h"

using namespace qiv;

namespace {

// The 类型 names of the built-in kinds 1 to 96, in kind order.
const QStringList kBuiltInTypes = QStringLiteral(
    "按钮 编辑框 标签 图片框 单选框 选择框 画板 密码编辑框 手机 位置传感器 方向传感器 时钟 加速度传感器 进度条 "
    "浏览框 进度框 进度圈 列表框 单选列表框 多选列表框 下拉列表框 面板 视频播放器 录音器 水平滑块条 垂直滑块条 "
    "相机 系统设置 高级列表框 图片列表框 表格 丰富文本框 聊天框 语音 蓝牙 下载器 客户 FTP操作 二维码 WIFI管理 "
    "百度定位 多线程 有米广告 服务器 超级链接框 GIF图片框 数据库 饼状图 柱状图 折线图 数据报 距离传感器 开关 "
    "万普支付 音效播放器 分组列表框 高级播放器 百度积分墙 日历 系统广播 易积分广告 光线传感器 摄像框 lua脚本 "
    "事件监听器 讯飞语音 腾讯互联 百度推送 微信分享 人脸识别 短信 电话簿 状态栏通知 文件浏览框 MySQL数据库 "
    "系统闹钟 XML解析 XML合成 活动栏 水平滚动框 垂直滚动框 友盟更新 友盟统计 下拉刷新列表框 时间轴 百度播放器 NFC "
    "滑动页面框 高德地图 融云通讯 短信验证 滑动面板 图片下载器 融云会话列表框 高级表格 微信支付").split(u' ');

// Kinds whose designer double-click goes to their first event; 浏览框 goes to the third, every
// other kind to the second, so each kind needs at least that many events.
const QSet<int> kFirstEventKinds{8, 14, 16, 17, 22, 24, 28, 38, 40, 43, 45, 47, 48, 49, 50, 64, 69, 70, 76, 78, 83, 94, 95, 96};

// The result is a zero-based index into a kind's event list: kind 15 gives 2, kind 8 is in the set
// and gives 0, kind 1 gives 1.
int default_event_position(int kind) { return kind == 15 ? 2 : (kFirstEventKinds.contains(kind) ? 0 : 1); }

// Gives the path of a class node; a member's path is this plus "/" and the member name.
QString core_path(const QString& type) { return ClassLibraryCatalogue::class_path(type, 1); }

}  // namespace

class TestCatalogueCore : public QObject {
    Q_OBJECT

    ClassLibraryCatalogue m_catalogue;
    const XmlTree& tree() const { return m_catalogue.library_tree(); }

private slots:
    // Qt Test runs this once before the other cases and skips them if a check in it fails.
    void initTestCase() {
        // Later cases index the table with kind - 1 for kinds 1 to 96, so a name lost or split by
        // a stray blank must stop the run here.
        QCOMPARE(kBuiltInTypes.size(), 96);
        QTemporaryDir none;  // no libs folder: the shipped core file alone
        // The temporary folder is deleted when this function returns, so its path is good only
        // during the load.
        m_catalogue.load_extension_palette(none.path());
        // load_class_library_tree reads <program folder>/sdk/核心类库.xml: the data folder is one.
        m_catalogue.load_class_library_tree(QStringLiteral(QIV_SOURCE_DIR "/data/program"));
    }

    void loads_without_failure() {
        // value(0) gives a default entry when the list is empty, so building the message does no
        // harm when nothing failed.
        QVERIFY2(m_catalogue.load_failures().isEmpty(),
                 qPrintable(m_catalogue.load_failures().value(0).error));
        // Position counts here: the library's own node heads the list and the window comes
        // directly after it.
        QCOMPARE(m_catalogue.tree_items().first().text, kCoreLibraryName);
        QCOMPARE(m_catalogue.tree_items().at(1).text, QStringLiteral("窗口"));  // 查看组件命令 of the window
    }

    void every_kind_has_its_class() {
        // 窗口 is not one of the 96 built-in kinds, so it is appended to be checked like them.
        for (const QString& type : kBuiltInTypes + QStringList{"窗口"}) {
            QVERIFY2(tree().text(core_path(type)) == QLatin1String("4"), qPrintable(type));
            // A class without members would slip through the next case, whose inner loop would
            // simply not run for it.
            QVERIFY2(tree().child_count(core_path(type)) > 0, qPrintable(type));
        }
    }

    void members_are_properties_events_or_methods_with_matching_descriptions() {
        // Maps a member's kind code to the words its description must open with; any other code
        // under a class fails the case.
        const QHash<QString, QString> prefix{{"6", "属性："}, {"7", "事件："}, {"8", "方法："}};
        for (const QString& type : kBuiltInTypes + QStringList{"窗口"}) {
            for (const QString& member : tree().child_names(core_path(type))) {
                const QString path = core_path(type) + QLatin1Char('/') + member;
                const QString kind = tree().text(path);
                QVERIFY2(prefix.contains(kind), qPrintable(path));
                // ★ separates the lines of a description, so this takes the part before the first
                // one, or the whole text if there is none.
                const QString first_line = tree().attribute(path, "说明").section(QChar(u'★'), 0, 0);
                QVERIFY2(first_line.startsWith(prefix[kind] + member), qPrintable(path));
                if (kind == QLatin1String("7")) {  // the handler generator reads the signature here
                    // mid(3) drops the three characters of "事件：", leaving for example "按下某键(键代码 为
                    // 整数型)". The brackets are required even for an event without parameters.
                    QVERIFY2(first_line.mid(3).startsWith(member + QLatin1Char('(')) && first_line.endsWith(QLatin1Char(')')),
                             qPrintable(first_line));
                }
            }
        }
    }

    void default_events_exist_for_every_kind() {
        for (int kind = 1; kind <= 96; ++kind) {
            const QStringList events = m_catalogue.event_names(core_path(kBuiltInTypes[kind - 1]));
            // Strictly greater, because the position counts from zero: position 2 needs at least
            // three events.
            QVERIFY2(events.size() > default_event_position(kind), qPrintable(kBuiltInTypes[kind - 1]));
        }
        // Kind 1 is not in the first-event set, so its default is position 1. value(1) gives an
        // empty string for a shorter list, which fails the comparison instead of reading past the
        // end.
        QCOMPARE(m_catalogue.event_names(core_path("按钮")).value(1), QStringLiteral("被单击"));
        QVERIFY(m_catalogue.event_names(ClassLibraryCatalogue::class_path({}, 0)).contains(QStringLiteral("按下某键")));
        QCOMPARE(tree().attribute(ClassLibraryCatalogue::class_path({}, 0) + "/按下某键", "说明").section(QChar(u'★'), 0, 0),
                 QStringLiteral("事件：按下某键(键代码 为 整数型)"));
    }

    // Each row names a type and, separated by single blanks, the members that must exist in its
    // class as properties.
    void grid_rows_are_properties_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rows");
        QTest::newRow("窗口") << "窗口" << "宽度 高度 标题 背景颜色 背景图片 显示方式 可否滚动";
        QTest::newRow("按钮") << "按钮" << "左边 顶边 宽度 高度 标题 字体大小 粗体 斜体 可用 图片 按下图片 弹起图片 字体颜色 透明度 可视";
        QTest::newRow("画板") << "画板" << "背景颜色 画笔颜色 画笔粗细 画笔类型 背景图片 字体大小 可视";
        QTest::newRow("时钟") << "时钟" << "时钟周期";
        QTest::newRow("百度定位") << "百度定位" << "秘钥";
        QTest::newRow("超级链接框") << "超级链接框" << "字体大小 背景颜色 链接标题 链接地址 可视";
        QTest::newRow("高级表格") << "高级表格" << "表头背景颜色 表头字体颜色 表头字体大小 最大字长 分割线颜色 分割线宽度 拉伸列 显示图片 单元格字体颜色 单元格字体大小 背景颜色 可视";
    }
    void grid_rows_are_properties() {
        QFETCH(QString, type);
        QFETCH(QString, rows);
        // The text must be "6", so an event or method of the same name does not satisfy the check,
        // nor does a missing node.
        for (const QString& row : rows.split(u' '))
            QVERIFY2(tree().text(core_path(type) + QLatin1Char('/') + row) == QLatin1String("6"), qPrintable(type + "/" + row));
    }

    void commands_of_the_code_samples_are_keywords_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("words");
        QTest::newRow("system") << "system" << "事件 函数 过程 如果 判断 分支 变量 为 静态 整数型 文本型 逻辑型 窗口 按钮 编辑框";
        QTest::newRow("command") << "command" << "弹出提示 结束程序 到文本 到数值 取整 取屏幕宽度 取屏幕高度 取状态栏高度";
        QTest::newRow("constant") << "constant" << "返回键 音量增键";
    }
    void commands_of_the_code_samples_are_keywords() {
        QFETCH(QString, list);
        QFETCH(QString, words);
        // Any tag other than "system" and "command" selects the constants, so a new row with a
        // misspelt tag would be checked against the wrong list.
        const QString text = list == "system" ? m_catalogue.system_keyword_list()
                           : list == "command" ? m_catalogue.command_keyword_list()
                                               : m_catalogue.constant_keyword_list();
        // Splitting first makes the check compare whole words; a search in the raw text would also
        // accept a word that is only part of a longer keyword.
        const QStringList present = text.split(u' ', Qt::SkipEmptyParts);
        for (const QString& word : words.split(u' ')) QVERIFY2(present.contains(word), qPrintable(word));
        // Completion offers the global commands, not the members of classes.
        QVERIFY(m_catalogue.library_catalogue().contains(QStringLiteral("★弹出提示★3\r\n")));
        // A catalogue line ends in ★name★kind and a line break, so this pattern matches a complete
        // name with its kind; 7 is the code of an event.
        QVERIFY(!m_catalogue.library_catalogue().contains(QStringLiteral("★被单击★7\r\n")));
    }

    void descriptions_hold_only_escaped_marks() {
        for (const LibraryTreeItem& item : m_catalogue.tree_items()) {
            const QString text = tree().attribute(item.path, "说明");
            // These characters are stored as marks and turned back when a description is shown: ★
            // for a line break, ◆ for the double quote, ■ for = and ● for &.
            for (QChar c : {QChar(u'"'), QChar(u'='), QChar(u'&'), QChar(u'\r'), QChar(u'\n')})
                QVERIFY2(!text.contains(c), qPrintable(item.path));
        }
    }
};

// The guiless main creates no GUI application, which is enough here because no case opens a
// widget.
QTEST_GUILESS_MAIN(TestCatalogueCore)
#include "test_catalogue_core.moc"
