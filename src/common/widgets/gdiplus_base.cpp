/*
 * Keeps the last drawing status per thread and hands out start tokens from one counter shared
 * between threads.
 */
#include "common/widgets/gdiplus_base.h"

#include <atomic>

namespace qiv {

namespace {
thread_local int last_status = gdiplus_ok;
std::atomic<quint32> next_token{0};
}  // namespace

int gdiplus_last_status() { return last_status; }
void set_gdiplus_last_status(int status) { last_status = status; }

quint32 start_gdiplus(int, bool) {
    quint32 token = ++next_token;
    // The counter can wrap to 0, which means not running.
    if (token == 0) token = ++next_token;
    set_gdiplus_last_status(gdiplus_ok);
    return token;
}

void shut_down_gdiplus(quint32& token) { token = 0; }

}  // namespace qiv
