#include "dialogs/resource_sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace qiv {

ResourceSoundPlayer::ResourceSoundPlayer(QObject* parent) : QObject(parent) {}

ResourceSoundPlayer::~ResourceSoundPlayer() = default;

void ResourceSoundPlayer::play(const QString& path) {
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->stop();
    m_path = path;
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void ResourceSoundPlayer::stop() {
    if (m_player) m_player->stop();
    m_path.clear();
}

}  // namespace qiv
