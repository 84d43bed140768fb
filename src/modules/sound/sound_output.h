#pragma once
#include <QString>

namespace qiv {

// A sound played through the system's media framework, from the module qiv_sound.so (Qt
// Multimedia and its audio stack are loaded only when the first sound is played).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the file without waiting for its end, stopping the sound before. False when the
    // system has no decoders for playback (nothing is started then).
    virtual bool play(const QString& path) = 0;
    virtual void stop() = 0;
};

inline constexpr char kSoundModule[] = "qiv_sound.so";
inline constexpr char kMakeSoundOutput[] = "qiv_make_sound_output";

}  // namespace qiv
