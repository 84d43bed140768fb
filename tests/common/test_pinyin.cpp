/*
 * Checks the pinyin lookups for GBK characters against a fixed list of readings and against the
 * program's own GBK codec. Some tests are data-driven, so Qt Test runs them once for each row
 * their _data partner added; others sweep the whole table or the double-byte slots inside one
 * function. The sweeps support each other: one shows that the rows are sorted and can be looked
 * up, another that the number of successful lookups equals the number of rows. The lookups take
 * lead and trail byte as separate uchar values, so a character is first encoded into its two
 * bytes.
 */
#include <QtTest>

#include <QRegularExpression>

#include "common/gbk_codec.h"
#include "common/pinyin_readings.h"
#include "common/text_helpers.h"

namespace {

// Common characters with their first Mandarin reading ("字reading", space-separated). For
// characters with several readings the first one listed by Unihan counts (调 diao, 长 zhang,
// 地 de, 谁 shei); u with diaeresis is written v.
const char16_t* const known_readings =
    u"按an 钮niu 中zhong 国guo 窗chuang 口kou 编bian 辑ji 框kuang 标biao 签qian 图tu 片pian 列lie 表biao "
    u"选xuan 择ze 夹jia 滑hua 块kuai 进jin 度du 条tiao 时shi 钟zhong 复fu 文wen 本ben 输shu 入ru 出chu "
    u"画hua 板ban 浏liu 览lan 器qi 单dan 击ji 事shi 件jian 结jie 束shu 函han 数shu 过guo 程cheng 如ru "
    u"果guo 则ze 否fou 变bian 量liang 为wei 整zheng 型xing 逻luo 真zhen 假jia 字zi 符fu 串chuan 返fan "
    u"回hui 循xun 环huan 判pan 断duan 计ji 次ci 工gong 属shu 性xing 方fang 法fa 类lei 库ku 组zu 项xiang "
    u"目mu 资zi 源yuan 设she 置zhi 模mo 引yin 接jie 线xian 服fu 务wu 保bao 存cun 打da 开kai 关guan 闭bi "
    u"新xin 建jian 删shan 除chu 制zhi 粘zhan 贴tie 剪jian 切qie 撤che 销xiao 查cha 找zhao 替ti 换huan "
    u"帮bang 助zhu 译yi 运yun 调diao 试shi 发fa 布bu 版ban 名ming 证zheng 书shu 密mi 码ma 用yong 户hu "
    u"网wang 络luo 据ju 手shou 机ji 安an 卓zhuo 应ying 红hong 绿lv 蓝lan 黄huang 黑hei 白bai 色se 彩cai "
    u"颜yan 体ti 宋song 大da 小xiao 高gao 宽kuan 左zuo 右you 上shang 下xia 前qian 后hou 顶ding 底di "
    u"边bian 距ju 位wei 移yi 动dong 拖tuo 放fang 鼠shu 键jian 盘pan 屏ping 幕mu 声sheng 音yin 视shi 频pin "
    u"播bo 相xiang 拍pai 照zhao 传chuan 感gan 温wen 湿shi 光guang 压ya 力li 速su 加jia 减jian 乘cheng "
    u"等deng 于yu 不bu 是shi 的de 一yi 二er 三san 四si 五wu 六liu 七qi 八ba 九jiu 十shi 百bai 千qian 万wan "
    u"亿yi 零ling 人ren 我wo 你ni 他ta 她ta 它ta 们men 这zhe 那na 哪na 谁shei 什shen 么me 怎zen 样yang "
    u"很hen 好hao 吗ma 呢ne 吧ba 啊a 哦o 嗯n 爱ai 家jia 学xue 校xiao 老lao 师shi 生sheng 朋peng 友you 吃chi "
    u"喝he 水shui 饭fan 茶cha 米mi 面mian 鱼yu 肉rou 菜cai 天tian 地de 日ri 月yue 星xing 云yun 雨yu 雪xue "
    u"风feng 山shan 河he 海hai 江jiang 湖hu 树shu 花hua 草cao 木mu 火huo 土tu 金jin 石shi 东dong 西xi "
    u"南nan 北bei 春chun 夏xia 秋qiu 冬dong 年nian 早zao 晚wan 今jin 明ming 昨zuo 分fen 秒miao 点dian "
    u"半ban 快kuai 慢man 长zhang 短duan 远yuan 近jin 多duo 少shao 男nan 女nv 儿er 子zi 父fu 母mu 哥ge "
    u"姐jie 弟di 妹mei 爸ba 妈ma 猫mao 狗gou 马ma 牛niu 羊yang 鸡ji 鸟niao 虫chong 龙long 虎hu 笔bi 纸zhi "
    u"桌zhuo 椅yi 门men 车che 路lu 站zhan 城cheng 市shi 省sheng 县xian 村cun 京jing 沪hu 深shen 广guang "
    u"州zhou 走zou 跑pao 跳tiao 飞fei 坐zuo 看kan 听ting 说shuo 读du 写xie 想xiang 知zhi 道dao 做zuo "
    u"买mai 卖mai 钱qian 元yuan 角jiao 请qing 谢xie 对dui 错cuo 问wen 题ti 答da 案an 略lve 虐nve 吕lv 旅lv "
    u"律lv 滤lv 驴lv 屡lv 缕lv 掠lve 疟nve 鑫xin 犇ben 淼miao 龘da 齐qi 齄zha 丂kao 亐yu 兀wu 亍chu 丌ji ";
// Han characters of GBK for which Unihan lists no Mandarin reading (units of weight and
// measure written as one character, and two rare ones).
const char16_t* const without_reading = u"兙兡嗧桛烪瓧瓰瓱瓼甅";

// Builds the bytes of one double-byte character for the codec: 0xB0 and 0xB4 give 按. Where char is
// signed, values above 0x7F turn negative but keep their bit pattern, which is why bytes are cast
// back through uchar before a lookup.
QByteArray two_bytes(int lead, int trail)
{
    QByteArray bytes;
    bytes.append(char(lead));
    bytes.append(char(trail));
    return bytes;
}

}  // namespace

class TestPinyin : public QObject {
    Q_OBJECT
private slots:
    void known_characters_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("reading");
        // SkipEmptyParts drops the empty piece after the final blank, which would otherwise become
        // a row without a character.
        const QStringList items = QString::fromUtf16(known_readings).split(u' ', Qt::SkipEmptyParts);
        // Guards against a list that was cut short or split wrongly, since a few remaining rows
        // would still pass.
        QVERIFY(items.size() >= 300);
        // Cutting after one QChar works because each listed character takes a single UTF-16 unit:
        // 按an gives 按 and an.
        for (const QString& item : items)
            QTest::newRow(qPrintable(item)) << item.left(1) << item.mid(1);
    }
    void known_characters()
    {
        QFETCH(QString, character);
        QFETCH(QString, reading);
        const QByteArray bytes = qiv::gbk_encode(character);
        // The two index accesses below need two bytes, so a shorter encoding stops the test here.
        QCOMPARE(bytes.size(), 2);
        QCOMPARE(QString::fromLatin1(qiv::pinyin_first_reading(uchar(bytes[0]), uchar(bytes[1]))), reading);
        // The text functions must agree with the byte lookup: 中 gives zhong as full pinyin and z
        // as initials.
        QCOMPARE(qiv::get_full_pinyin(character), reading);
        QCOMPARE(qiv::get_pinyin_initials(character), reading.left(1));
    }

    // The table was made with another GBK converter than the one the program uses: every row
    // must name the character that our codec reads from its two bytes.
    void every_row_agrees_with_the_codec()
    {
        const int rows = qiv::pinyin_table_size();
        // A lower bound, so that a truncated table fails even if each remaining row is right.
        QVERIFY(rows > 20800);
        const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
        // Starts below zero so that the first row passes. From then on the strict comparison
        // demands ascending codes and so rules out duplicates too.
        int previous = -1;
        for (int i = 0; i < rows; ++i) {
            const qiv::PinyinTableRow row = qiv::pinyin_table_row(i);
            // The code holds the lead byte above the trail byte: 0xB0B4 splits into 0xB0 and 0xB4.
            const QByteArray bytes = two_bytes(row.gbk_code >> 8, row.gbk_code & 0xFF);
            const QString where = QString::number(row.gbk_code, 16);
            QVERIFY2(int(row.gbk_code) > previous, qPrintable(where));
            previous = row.gbk_code;
            bool ok = false;
            const QString decoded = qiv::gbk_decode(bytes, &ok);
            QVERIFY2(ok, qPrintable(where));
            // Comparing with a whole one-character string also fails if the two bytes decode to
            // more than one character.
            QVERIFY2(decoded == QString(QChar(row.character)), qPrintable(where));
            QVERIFY2(QChar(row.character).script() == QChar::Script_Han, qPrintable(where));
            QVERIFY2(letters.match(QLatin1String(row.reading)).hasMatch(), qPrintable(where));
            // Goes back from the bytes to the reading, so a lookup that misses this row or lands
            // on a neighbour with another reading fails here.
            QCOMPARE(qiv::pinyin_first_reading(uchar(bytes[0]), uchar(bytes[1])), QByteArray(row.reading));
        }
        // An index just before the first row or just past the last one must give a row whose
        // reading is an empty string. QCOMPARE compares the characters of two C strings, not their
        // addresses.
        QCOMPARE(qiv::pinyin_table_row(-1).reading, "");
        QCOMPARE(qiv::pinyin_table_row(rows).reading, "");
    }

    // Every unified ideograph of GBK has a reading, except the few Unihan gives none; no
    // punctuation, symbol or user-defined character has one.
    void coverage_of_the_gbk_repertoire()
    {
        const QString missing = QString::fromUtf16(without_reading);
        int with_reading = 0;
        // These bounds span the double-byte area: 126 lead bytes with 190 trail bytes each, 0x7F
        // being skipped, make 23940 slots.
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const QByteArray slot = two_bytes(lead, trail);
                // at(0) needs a non-empty string, so the codec has to give at least one character
                // for unassigned slots as well.
                const QChar c = qiv::gbk_decode(slot).at(0);
                const bool has = !qiv::pinyin_first_reading(uchar(lead), uchar(trail)).isEmpty();
                with_reading += has ? 1 : 0;
                const bool unified = c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
                // Exactly one of the two must hold: a reading, or a place among the exceptions. A
                // listed character that gains a reading therefore fails too. Han characters
                // outside this range, such as 〇 at U+3007, meet neither check and show up only in
                // the totals below.
                if (unified)
                    QVERIFY2(has != missing.contains(c), qPrintable(QString(c)));
                else if (c.script() != QChar::Script_Han)
                    QVERIFY2(!has, qPrintable(slot.toHex()));
            }
        }
        // As the table has no duplicate codes, equal numbers mean that no row lies outside the
        // scanned slots.
        QCOMPARE(with_reading, qiv::pinyin_table_size());
        // U+4E00 to U+9FA5 are 20902 characters; less the 10 exceptions and plus one, this makes
        // 20893.
        QCOMPARE(with_reading, 0x9FA5 - 0x4E00 + 1 - int(missing.size()) + 1);  // plus 〇
    }

    // The other readings of characters read in more than one way, the most often read first;
    // the classical readings of the big historical dictionary are not among them (提 chi, 示 qi).
    void other_readings_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("others");
        // The first reading is not part of the list: 行 has hang and heng here, without xing. An
        // empty list means that the lookup must report none.
        const QList<std::pair<const char16_t*, QStringList>> rows = {
            {u"弹", {"tan"}}, {u"长", {"chang"}}, {u"重", {"chong"}}, {u"调", {"tiao"}}, {u"行", {"hang", "heng"}},
            {u"得", {"dei"}}, {u"了", {"liao"}}, {u"着", {"zhao", "zhuo"}}, {u"地", {"di"}}, {u"乐", {"yue"}},
            {u"提", {"di"}}, {u"率", {"shuai"}}, {u"绿", {"lu"}}, {u"出", {}}, {u"示", {}}, {u"按", {}}};
        for (const auto& [character, others] : rows)
            QTest::newRow(qPrintable(QString::fromUtf16(character))) << QString::fromUtf16(character) << others;
    }
    void other_readings()
    {
        QFETCH(QString, character);
        QFETCH(QStringList, others);
        const QByteArray bytes = qiv::gbk_encode(character);
        QCOMPARE(bytes.size(), 2);
        // The lookup writes its pointers into this array, so it needs room for the largest number
        // of other readings; the return value tells how many entries were filled.
        const char* readings[qiv::pinyin_most_other_readings] = {};
        const int count = qiv::pinyin_other_readings(uchar(bytes[0]), uchar(bytes[1]), readings);
        QStringList got;
        for (int i = 0; i < count; ++i) got << QString::fromLatin1(readings[i]);
        // The list comparison covers the order of the readings as well as their content.
        QCOMPARE(got, others);
    }

    // Over every double-byte slot: other readings only where there is a first one, a few at
    // most, plain letters, none the first reading again and none twice; the character told as
    // read in other ways exactly when it has some.
    void other_readings_of_the_gbk_repertoire()
    {
        const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
        int with_others = 0;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char* readings[qiv::pinyin_most_other_readings] = {};
                const int count = qiv::pinyin_other_readings(uchar(lead), uchar(trail), readings);
                bool ok = false;
                const QString decoded = qiv::gbk_decode(two_bytes(lead, trail), &ok);
                // This function takes a UTF-16 unit instead of GBK bytes, so it is asked only
                // where the slot decodes without error to a single one. The comparison stands
                // before the skip below so that characters without other readings are checked as
                // well.
                if (ok && decoded.size() == 1)
                    QCOMPARE(qiv::pinyin_read_in_other_ways(decoded.at(0).unicode()), count > 0);
                if (count == 0)
                    continue;
                ++with_others;
                const QString where = QString::number(lead * 256 + trail, 16);
                const QByteArray first = qiv::pinyin_first_reading(uchar(lead), uchar(trail));
                QVERIFY2(!first.isEmpty(), qPrintable(where));
                // Checked before the loop, so that its indexes stay inside the array.
                QVERIFY2(count <= qiv::pinyin_most_other_readings, qPrintable(where));
                // Starting the list with the first reading lets one check catch both a repeat of
                // it and a repeat among the others.
                QList<QByteArray> seen{first};
                for (int i = 0; i < count; ++i) {
                    QVERIFY2(letters.match(QLatin1String(readings[i])).hasMatch(), qPrintable(where));
                    QVERIFY2(!seen.contains(QByteArray(readings[i])), qPrintable(where));
                    seen << QByteArray(readings[i]);
                }
            }
        }
        // Loose bounds on purpose of scale: a nearly empty table or one flooded with readings
        // fails, while small changes to the data do not.
        QVERIFY(with_others > 700);
        QVERIFY(with_others < 2000);
    }

    // Two kinds of rows: bytes that form no double-byte code (zero, ASCII, lead 0xFF, trail 0x7F),
    // and codes within the double-byte area whose characters have no reading, such as the
    // full-width comma.
    void lookups_outside_the_table_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("trail");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("ascii") << int('a') << int('b');
        QTest::newRow("0xFF 0xFF") << 0xFF << 0xFF;
        QTest::newRow("trail 0x7F") << 0xB0 << 0x7F;
        QTest::newRow("full-width comma") << 0xA3 << 0xAC;
        QTest::newRow("user area") << 0xAA << 0xA1;
    }
    void lookups_outside_the_table()
    {
        QFETCH(int, lead);
        QFETCH(int, trail);
        QCOMPARE(qiv::pinyin_first_reading(uchar(lead), uchar(trail)), QByteArray());
        const char* readings[qiv::pinyin_most_other_readings] = {};
        QCOMPARE(qiv::pinyin_other_readings(uchar(lead), uchar(trail), readings), 0);
    }
};

// The lookups and the codec are called without an application object, so this main creates none.
QTEST_APPLESS_MAIN(TestPinyin)
#include "test_pinyin.moc"
