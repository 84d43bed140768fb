// The sanitizer build's leak check at exit does not count the data of a QThread that ends while
// the program exits: the thread's key destructor, which gives that data back, is not called once
// QtCore's clean-up has deleted the key. This program makes that order certain: its thread waits in
// its own exit until the key is gone (as QtCore's clean-up does it), and the program goes on only
// after the thread has ended. A check made at the very end would report the thread's data.
#include <QtTest>

#include <QDir>
#include <QThread>

#include <atomic>
#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator, which GCC ships no header for.
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace {

std::atomic<int> g_thread_key{-1};      // the key under which QtCore keeps the thread's data
std::atomic<bool> g_key_deleted{false};
std::atomic<pid_t> g_thread_id{0};

bool task_alive(pid_t id) { return id > 0 && QDir(QStringLiteral("/proc/self/task/%1").arg(id)).exists(); }

// Deletes the key the way QtCore's clean-up at exit does, and waits for the ended thread to go.
// Defined before the support file's leak check, so it is undone after it.
struct DeleteThreadKeyAtExit {
    ~DeleteThreadKeyAtExit() {
        const int key = g_thread_key.load();
        if (key < 0) return;
        pthread_key_delete(pthread_key_t(key));
        g_key_deleted = true;
        for (int i = 0; i < 500 && task_alive(g_thread_id.load()); ++i) usleep(10000);
    }
} delete_thread_key_at_exit;

// Held by the thread: its destructor runs as the thread exits, before the key destructors.
struct WaitForTheKey {
    ~WaitForTheKey() {
        for (int i = 0; i < 500 && g_thread_key.load() >= 0 && !g_key_deleted.load(); ++i) usleep(10000);
    }
};

class EndingThread : public QThread {
    void run() override {
        static thread_local WaitForTheKey wait;
        (void)&wait;
        g_thread_id = pid_t(gettid());
#if defined(__SANITIZE_ADDRESS__)
        // QtCore's key is the one whose value is a block that names this thread.
        for (int key = 0; key < PTHREAD_KEYS_MAX && g_thread_key.load() < 0; ++key) {
            const void* value = pthread_getspecific(pthread_key_t(key));
            if (!value || !__sanitizer_get_ownership(value)) continue;
            const auto* words = static_cast<void* const*>(value);
            const size_t count = __sanitizer_get_allocated_size(value) / sizeof(void*);
            for (size_t i = 0; i < count; ++i)
                if (words[i] == this) g_thread_key = key;
        }
#endif
    }
};

}  // namespace

class TestLeakCheckAtExit : public QObject {
    Q_OBJECT
private slots:
    void a_thread_ending_at_exit_is_not_a_leak() {
        auto* thread = new EndingThread;
        thread->start();
        QVERIFY(thread->wait(10000));
        delete thread;
#if defined(__SANITIZE_ADDRESS__)
        QVERIFY(g_thread_key.load() >= 0);
        QVERIFY(task_alive(g_thread_id.load()));  // still in its exit, waiting for the key to go
#endif
    }
};

QTEST_GUILESS_MAIN(TestLeakCheckAtExit)
#include "test_leak_check_at_exit.moc"
