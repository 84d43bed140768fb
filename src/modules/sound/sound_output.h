#pragma once
#include <QString>

namespace qiv {

// Told when a sound that SoundOutput::play started cannot be played after all: the file is
// none the decoders read, or the audio device failed. Called on the thread that called play.
class SoundFailureListener {
public:
    virtual ~SoundFailureListener() = default;
    // reason: the media framework's own words, possibly empty.
    virtual void sound_failed(const QString& path, const QString& reason) = 0;
};

// How a play began.
enum class SoundStart { Started, NoDecoders, NoAudioDevice };

// A sound played through the system's media framework, from the module qiv_sound.so (Qt
// Multimedia and its audio stack are loaded only when the first sound is played).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the file without waiting for its end, stopping the sound before. Nothing is
    // started when the system has no decoders for playback or no audio output device.
    virtual SoundStart play(const QString& path) = 0;
    virtual void stop() = 0;
    // The listener of later failures (none: nullptr); it outlives the output or is unset first.
    virtual void set_failure_listener(SoundFailureListener* listener) = 0;
};

inline constexpr char kSoundModule[] = "qiv_sound.so";
inline constexpr char kMakeSoundOutput[] = "qiv_make_sound_output";

}  // namespace qiv
