#pragma once
#include <QObject>
#include <QString>

#include <memory>

namespace qiv {

class SoundOutput;

// The one player of the resource dialogs: it lives with the application, not with a dialog, so
// a sound goes on after its dialog closed until it ends or the next stop. MP3 and WAV alike.
// The media framework comes from the sound module, loaded at the first play.
class ResourceSoundPlayer : public QObject {
    Q_OBJECT
public:
    static const QString kNoDecodersMessage;
    static const QString kNoAudioDeviceMessage;

    // module: the sound module's file name in the program's modules/ (tests name a missing one).
    explicit ResourceSoundPlayer(QObject* parent = nullptr, QString module = {});
    ~ResourceSoundPlayer() override;
    // Plays through this output from now on instead of the sound module's (tests).
    void use_output(std::unique_ptr<SoundOutput> output);
    // Starts the file without waiting for its end; a sound still playing stops first. False
    // when the system has no decoders for playback or no audio output device, or the sound
    // module is missing (nothing is started then); error() says which.
    bool play(const QString& path);
    void stop();
    QString playing() const { return m_path; }
    // The message for the user of the last play that could not start.
    QString error() const { return m_error; }

signals:
    // A started sound could not be played after all; message is for the user.
    void failed(const QString& message);

private:
    class Listener;
    QString m_module;
    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<SoundOutput> m_output;  // made at the first play
    bool m_output_missing = false;
    QString m_path;
    QString m_error;
};

}  // namespace qiv
