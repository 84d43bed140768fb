#include <QApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "support/fake_sound_output.h"

using namespace qiv;

namespace {

// A short silent WAV file (8 kHz, 8-bit mono, 0.1 s).
QByteArray silent_wav() {
    const quint32 samples = 800;
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + samples);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    s.writeRawData("data", 4);
    s << samples;
    b.append(QByteArray(samples, char(0x80)));
    return b;
}

}  // namespace

class TestResourceSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    // The application's player starts a sound without waiting for it and one stop ends it;
    // a new sound replaces the one playing.
    void play_and_stop() {
        QTemporaryDir dir;
        const QString wav = dir.path() + QStringLiteral("/a.wav");
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(silent_wav());
        f.close();
        ResourceSoundPlayer player;
        if (qEnvironmentVariableIsSet("QIV_NO_DECODERS")) {
            QVERIFY(!player.play(wav));
            QCOMPARE(player.playing(), QString());
            return;
        }
        player.stop();  // nothing playing yet: no player is made
        QCOMPARE(player.playing(), QString());
        // The machine's audio outputs, asked here, not through the module: without one the
        // player says so and plays nothing, with one it plays.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            QVERIFY(!player.play(wav));
            QCOMPARE(player.error(), ResourceSoundPlayer::kNoAudioDeviceMessage);
            QCOMPARE(player.playing(), QString());
            return;
        }
        QVERIFY(player.play(wav));
        QVERIFY(player.error().isEmpty());
        QCOMPARE(player.playing(), wav);
        QVERIFY(player.play(dir.path() + QStringLiteral("/missing.mp3")));
        QCOMPARE(player.playing(), dir.path() + QStringLiteral("/missing.mp3"));
        player.stop();
        QCOMPARE(player.playing(), QString());
    }

    // 播放声音 in the sound manager says why nothing is heard: no audio output device, no
    // decoders, or a file that fails once it began; a sound stopped before it failed says nothing.
    void the_sound_manager_says_why_a_sound_is_not_heard_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("playing");
        const int started = int(SoundStart::Started);
        QTest::newRow("no audio device") << int(SoundStart::NoAudioDevice) << "" << QStringList{"播放失败：系统没有可用的音频输出设备！"}
                                         << "";
        QTest::newRow("no decoders") << int(SoundStart::NoDecoders) << "" << QStringList{"播放失败：系统缺少音频播放组件！"} << "";
        QTest::newRow("fails once it began") << started << "fail"
                                             << QStringList{"播放失败：无法播放声音文件“a.wav”！\nCould not open file"} << "";
        QTest::newRow("stopped, then fails") << started << "stop, fail" << QStringList{} << "";
        QTest::newRow("plays") << started << "" << QStringList{} << "a.wav";
    }
    void the_sound_manager_says_why_a_sound_is_not_heard() {
        QFETCH(int, answer);
        QFETCH(QString, then);
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/assets")));
        QFile f(root.path() + QStringLiteral("/assets/a.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(silent_wav());
        f.close();
        auto owned = std::make_unique<qiv::test::FakeSoundOutput>(SoundStart(answer));
        qiv::test::FakeSoundOutput* output = owned.get();
        ResourceSoundPlayer player;
        player.use_output(std::move(owned));
        QStringList messages;
        ResourceDialogHooks hooks;
        hooks.tell = [&messages](const QString& text) { messages << text; };
        ResourceManagerDialog dialog(resource_dialog_spec(ResourceDialogKind::Sounds), root.path(), hooks, nullptr, 1, {},
                                     &player);
        dialog.show();
        QCOMPARE(dialog.list(0)->topLevelItemCount(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮_播放声音")), Qt::LeftButton);
        if (then.startsWith(QStringLiteral("stop")))
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮_停止播放")), Qt::LeftButton);
        if (then.endsWith(QStringLiteral("fail"))) output->fail(QStringLiteral("Could not open file"));
        QTEST(messages, "messages");
        QTEST(QFileInfo(player.playing()).fileName(), "playing");
    }

    // Without the sound module nothing plays and play says so; the module is looked for once.
    void without_the_sound_module() {
        ResourceSoundPlayer player(nullptr, QStringLiteral("qiv_no_sound.so"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("找不到模块qiv_no_sound.so")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!player.play(QStringLiteral("a.wav")));
        QVERIFY(!player.play(QStringLiteral("a.wav")));
        QCOMPARE(player.playing(), QString());
        player.stop();
    }

    // The same program without decoders, run apart: the media framework reads its plugins once
    // per process.
    void without_decoders() {
        if (qEnvironmentVariableIsSet("QIV_NO_DECODERS")) return;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QIV_NO_DECODERS"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("play_and_stop")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
    }
};

// Without any media decoders (the framework's plugins hidden), play refuses instead of
// making a player, which would crash the program.
int main(int argc, char** argv) {
    QTemporaryDir empty;
    if (qEnvironmentVariableIsSet("QIV_NO_DECODERS")) {
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", empty.path().toLocal8Bit());
        qputenv("GST_PLUGIN_PATH_1_0", empty.path().toLocal8Bit());
        qputenv("GST_REGISTRY_1_0", (empty.path() + QStringLiteral("/registry.bin")).toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestResourceSoundPlayer test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_resource_sound_player.moc"
