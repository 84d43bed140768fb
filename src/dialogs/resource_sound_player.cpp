#include "dialogs/resource_sound_player.h"

#include "common/lazy_library.h"
#include "modules/sound/sound_output.h"

namespace qiv {

ResourceSoundPlayer::ResourceSoundPlayer(QObject* parent, QString module)
    : QObject(parent), m_module(module.isEmpty() ? QString::fromLatin1(kSoundModule) : std::move(module)) {}

ResourceSoundPlayer::~ResourceSoundPlayer() = default;

bool ResourceSoundPlayer::play(const QString& path) {
    if (!m_output && !m_output_missing) {
        m_output = make_from_module<SoundOutput>(m_module, kMakeSoundOutput);
        m_output_missing = !m_output;
    }
    if (!m_output || !m_output->play(path)) return false;
    m_path = path;
    return true;
}

void ResourceSoundPlayer::stop() {
    if (m_output) m_output->stop();
    m_path.clear();
}

}  // namespace qiv
