#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>
#include <zlib.h>

#include "common/lazy_library.h"

using qiv::LazyLibrary;

class TestLazyLibrary : public QObject {
    Q_OBJECT
private slots:
    // A system library by its soname: its functions are the very ones linked in elsewhere.
    void a_system_library_gives_its_functions() {
        LazyLibrary& z = LazyLibrary::system(QStringLiteral("libz.so.1"));
        QCOMPARE(&z, &LazyLibrary::system(QStringLiteral("libz.so.1")));
        QVERIFY2(z.load(), qPrintable(z.error()));
        using Version = const char*();
        Version* version = z.function<Version>("zlibVersion");
        QVERIFY(version);
        QCOMPARE(QByteArray(version()), QByteArray(zlibVersion()));
    }

    void what_is_missing_is_named_data() {
        QTest::addColumn<bool>("is_module");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QString>("error");
        QTest::newRow("no such system library") << false << QStringLiteral("libqiv-none.so.7") << QByteArray("f")
                                                << QStringLiteral("无法载入libqiv-none.so.7");
        QTest::newRow("no such module") << true << QStringLiteral("qiv_none.so") << QByteArray("f")
                                        << QStringLiteral("找不到模块qiv_none.so");
        QTest::newRow("no such function") << false << QStringLiteral("libz.so.1") << QByteArray("qiv_no_such_function")
                                          << QStringLiteral("libz.so.1中没有qiv_no_such_function");
    }
    void what_is_missing_is_named() {
        QFETCH(bool, is_module);
        QFETCH(QString, name);
        QFETCH(QByteArray, symbol);
        QFETCH(QString, error);
        LazyLibrary& library = is_module ? LazyLibrary::module(name) : LazyLibrary::system(name);
        QVERIFY(!library.resolve(symbol.constData()));
        QVERIFY2(library.error().startsWith(error), qPrintable(library.error()));
        // A failed open is not tried again, and says the same.
        QVERIFY(!library.resolve(symbol.constData()));
        QVERIFY(library.error().startsWith(error));
    }

    // The first use may come from several threads at once (archives are packed on several).
    // (a library no other test of this program opens, so the threads race for its first open).
    void first_use_from_many_threads_opens_once() {
        LazyLibrary& library = LazyLibrary::system(QStringLiteral("libm.so.6"));
        std::atomic<int> found{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&] {
                if (library.resolve("cos")) ++found;
            });
        for (std::thread& t : threads) t.join();
        QCOMPARE(found.load(), 8);
    }

    void modules_are_looked_for_beside_the_program_first() {
        const QStringList folders = qiv::module_folders();
        QVERIFY(folders.size() >= 2);
        QCOMPARE(folders.first(), QCoreApplication::applicationDirPath() + QStringLiteral("/modules"));
        QCOMPARE(folders.last(), QStringLiteral(QIV_BUILT_PROGRAM_FOLDER "/modules"));
    }
};

QTEST_MAIN(TestLazyLibrary)
#include "test_lazy_library.moc"
