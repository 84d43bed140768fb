// In the sanitizer build, every test program looks for leaks as soon as main has returned, before
// the libraries' own clean-up at exit runs, instead of at the very end of the exit.
//
// Why: a QThread that has just ended (its wait() has returned and its object is deleted) still has
// to run the thread's key destructors, which give back the thread's data. QtCore deletes that key
// in its own clean-up at exit. When the ended thread is slower than the exit (a loaded machine),
// its destructor is never called, and the check at the very end reports the thread's data as lost,
// although nothing of the program lost it. Looked at here, the ending thread still holds the data
// and it is not counted; every leak of the program itself is found as before, since everything
// the test made is gone by now. The check runs once: the one at the very end then does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

// Made after the libraries the program links (their clean-up is registered first), so it is
// undone before theirs.
struct LeakCheckAtExit {
    ~LeakCheckAtExit() { __lsan_do_leak_check(); }
} leak_check_at_exit;

}  // namespace
#endif
