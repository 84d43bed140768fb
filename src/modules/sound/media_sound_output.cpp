#include "modules/sound/sound_output.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

class MediaSoundOutput : public qiv::SoundOutput {
public:
    bool play(const QString& path) override {
        if (!m_player) {
            // Without the media framework's decoders the player cannot even be made safely (the
            // GStreamer back end of Qt 6.4 crashes in its constructor), so none is made.
            if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty()) return false;
            m_player = std::make_unique<QMediaPlayer>();
            m_output = std::make_unique<QAudioOutput>();
            m_player->setAudioOutput(m_output.get());
        }
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
        return true;
    }
    void stop() override {
        if (m_player) m_player->stop();
    }

private:
    std::unique_ptr<QAudioOutput> m_output;  // made at the first play; outlives the player
    std::unique_ptr<QMediaPlayer> m_player;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) qiv::SoundOutput* qiv_make_sound_output() { return new MediaSoundOutput; }
