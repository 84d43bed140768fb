#include "dialogs/resource_sound_player.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QUrl>

namespace qiv {

ResourceSoundPlayer::ResourceSoundPlayer(QObject* parent) : QObject(parent) {}

ResourceSoundPlayer::~ResourceSoundPlayer() = default;

bool ResourceSoundPlayer::play(const QString& path) {
    if (!m_player) {
        // Without the media framework's decoders the player cannot even be made safely (the
        // GStreamer back end of Qt 6.4 crashes in its constructor), so none is made.
        if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty()) return false;
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->stop();
    m_path = path;
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    return true;
}

void ResourceSoundPlayer::stop() {
    if (m_player) m_player->stop();
    m_path.clear();
}

}  // namespace qiv
