#include "modules/sound/sound_output.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

class MediaSoundOutput : public qiv::SoundOutput {
public:
    qiv::SoundStart play(const QString& path) override {
        if (!m_player) {
            // Without the media framework's decoders the player cannot even be made safely (the
            // GStreamer back end of Qt 6.4 crashes in its constructor), so none is made.
            if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty()) return qiv::SoundStart::NoDecoders;
        }
        // Without an audio output the player would go through the file in silence.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            if (m_player) m_player->stop();
            return qiv::SoundStart::NoAudioDevice;
        }
        if (!m_player) {
            m_player = std::make_unique<QMediaPlayer>();
            m_output = std::make_unique<QAudioOutput>();
            m_player->setAudioOutput(m_output.get());
            QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                             [this](QMediaPlayer::Error error, const QString& text) {
                                 if (error != QMediaPlayer::NoError && m_listener)
                                     m_listener->sound_failed(m_path, text);
                             });
        }
        m_player->stop();
        m_path = path;
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
        return qiv::SoundStart::Started;
    }
    void stop() override {
        if (m_player) m_player->stop();
    }
    void set_failure_listener(qiv::SoundFailureListener* listener) override { m_listener = listener; }

private:
    std::unique_ptr<QAudioOutput> m_output;  // made at the first play; outlives the player
    std::unique_ptr<QMediaPlayer> m_player;
    QString m_path;
    qiv::SoundFailureListener* m_listener = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) qiv::SoundOutput* qiv_make_sound_output() { return new MediaSoundOutput; }
