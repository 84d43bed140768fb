#pragma once

namespace qiv {

struct BuildSession;

// Binds the session's later steps to the whole build: the WeChat entry classes compiled for the
// project's package, the program folder's packaging program run over the working folder's
// 工程.ini, and a compile-and-run's app installed, started and followed. A session left without
// them stops once the packager's inputs are ready.
void bind_later_steps(BuildSession& s);

}  // namespace qiv
