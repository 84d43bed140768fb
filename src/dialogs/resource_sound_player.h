#pragma once
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace qiv {

// The one player of the resource dialogs: it lives with the application, not with a dialog, so
// a sound goes on after its dialog closed until it ends or the next stop. MP3 and WAV alike.
class ResourceSoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit ResourceSoundPlayer(QObject* parent = nullptr);
    ~ResourceSoundPlayer() override;
    // Starts the file without waiting for its end; a sound still playing stops first. False
    // when the system has no decoders for playback (nothing is started then).
    bool play(const QString& path);
    void stop();
    QString playing() const { return m_path; }

private:
    QMediaPlayer* m_player = nullptr;  // made at the first play
    QAudioOutput* m_output = nullptr;
    QString m_path;
};

}  // namespace qiv
