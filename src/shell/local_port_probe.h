#pragma once
#include <QObject>
#include <functional>

namespace qiv {

// Asks without waiting whether something listens on a TCP port of this machine (127.0.0.1):
// answer(true) once a connection is made, answer(false) when it is refused or fails. The answer
// comes once, from the event loop, unless the owner is destroyed first.
void probe_local_port(quint16 port, QObject* owner, std::function<void(bool listening)> answer);

}  // namespace qiv
