#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <link.h>

// Counts the update, layout and paint events the application delivers.
class PaintWatch : public QObject {
public:
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::UpdateLater || t == QEvent::LayoutRequest)
            ++seen;
        return false;
    }
};

// Passes of the event loop until one paints nothing: what a change asked to be laid out or
// painted late (a view laid out again in a later pass) is painted too; then the display server
// has drawn it. Every measure that ends "painted" ends here, on both of its sides.
inline void process_until_painted() {
    PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    for (int pass = 0; pass < 100; ++pass) {
        watch.seen = 0;
        QCoreApplication::processEvents();
        if (watch.seen == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    // The server answers a query of the pointer after it has done all that was sent before.
    (void)QCursor::pos();
}

// Installed on a window: prints "shown" and leaves the event loop once the window has painted
// itself for the first time, so a parent process can time start-up to the first paint. With
// until_quiet, the passes of the event loop that follow that paint and still lay out or paint
// (and the display server's drawing) come before "shown".
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool until_quiet = false) : m_until_quiet(until_quiet) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [quiet = m_until_quiet] {
                if (quiet)
                    process_until_painted();
                std::printf("shown\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_until_quiet;
    bool m_seen = false;
};

// The shared objects this process has loaded (the program itself and the vDSO included).
inline int loaded_objects() {
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info*, size_t, void* n) { return ++*static_cast<int*>(n), 0; }, &count);
    return count;
}
