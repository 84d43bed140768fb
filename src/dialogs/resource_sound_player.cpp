/*
 * Plays one sound at a time through a SoundOutput that is loaded from the sound module at the
 * first play. m_path names the current sound and links the two ways of failing: play() returns
 * false with error() set when nothing could start, while a later failure reaches the Listener and
 * becomes the failed signal.
 */
#include "dialogs/resource_sound_player.h"

#include <QFileInfo>

#include "common/lazy_library.h"
#include "modules/sound/sound_output.h"

namespace qiv {

const QString ResourceSoundPlayer::kNoDecodersMessage = QStringLiteral("播放失败：系统缺少音频播放组件！");
const QString ResourceSoundPlayer::kNoAudioDeviceMessage = QStringLiteral("播放失败：系统没有可用的音频输出设备！");

class ResourceSoundPlayer::Listener : public SoundFailureListener {
public:
    explicit Listener(ResourceSoundPlayer& player) : m_player(player) {}
    void sound_failed(const QString& path, const QString& reason) override {
        if (path != m_player.m_path) return;  // a sound stopped or replaced since
        // Cleared before the signal, so a slot that starts another sound does not have its path
        // wiped afterwards.
        m_player.m_path.clear();
        QString message = QStringLiteral("播放失败：无法播放声音文件“%1”！").arg(QFileInfo(path).fileName());
        if (!reason.isEmpty()) message += QLatin1Char('\n') + reason;
        emit m_player.failed(message);
    }

private:
    ResourceSoundPlayer& m_player;
};

ResourceSoundPlayer::ResourceSoundPlayer(QObject* parent, QString module)
    : QObject(parent), m_module(module.isEmpty() ? QString::fromLatin1(kSoundModule) : std::move(module)),
      m_listener(std::make_unique<Listener>(*this)) {}

ResourceSoundPlayer::~ResourceSoundPlayer() {
    // m_path is declared after m_output and is therefore destroyed before it; a failure told while
    // the output is torn down must not reach the listener.
    if (m_output) m_output->set_failure_listener(nullptr);
}

void ResourceSoundPlayer::use_output(std::unique_ptr<SoundOutput> output) {
    stop();
    if (m_output) m_output->set_failure_listener(nullptr);
    m_output = std::move(output);
    m_output_missing = !m_output;
    if (m_output) m_output->set_failure_listener(m_listener.get());
}

bool ResourceSoundPlayer::play(const QString& path) {
    m_error.clear();
    // A failed load is remembered in m_output_missing, so later plays fail at once without trying
    // the module again.
    if (!m_output && !m_output_missing) {
        m_output = make_from_module<SoundOutput>(m_module, kMakeSoundOutput);
        m_output_missing = !m_output;
        if (m_output) m_output->set_failure_listener(m_listener.get());
    }
    m_path = path;  // a failure told while play runs is this sound's
    const SoundStart start = m_output ? m_output->play(path) : SoundStart::NoDecoders;
    if (start != SoundStart::Started) {
        m_path.clear();
        m_error = start == SoundStart::NoAudioDevice ? kNoAudioDeviceMessage : kNoDecodersMessage;
        return false;
    }
    return true;
}

void ResourceSoundPlayer::stop() {
    if (m_output) m_output->stop();
    m_path.clear();
}

}  // namespace qiv
