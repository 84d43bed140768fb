#pragma once
#include <QStringList>

#include "modules/sound/sound_output.h"

namespace qiv::test {

// A sound output that starts as the test says, and tells the failure of the sound it started
// last when the test says so.
class FakeSoundOutput : public SoundOutput {
public:
    // calls, when given, records each play's path and each stop as "stop".
    explicit FakeSoundOutput(SoundStart answer, QStringList* calls = nullptr) : m_answer(answer), m_calls(calls) {}
    SoundStart play(const QString& path) override {
        if (m_calls) *m_calls << path;
        if (m_answer == SoundStart::Started) m_started = path;
        return m_answer;
    }
    void stop() override {
        if (m_calls) *m_calls << QStringLiteral("stop");
    }
    void set_failure_listener(SoundFailureListener* listener) override { m_listener = listener; }
    // The media framework's report that the sound started last cannot be played.
    void fail(const QString& reason) {
        if (m_listener) m_listener->sound_failed(m_started, reason);
    }

private:
    SoundStart m_answer;
    QStringList* m_calls;
    QString m_started;
    SoundFailureListener* m_listener = nullptr;
};

}  // namespace qiv::test
