#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

namespace qiv {

// A shared library opened the first time one of its functions is wanted, so that what the
// first window does not use costs nothing at start-up: no loading, no relocation, no widening
// of every other library's symbol look-ups. Two kinds:
//   system(soname)      a library of the system, by its soname ("libsqlite3.so.0")
//   module(file name)   one of Qiv's own modules (modules/<file name> beside the program)
// Each is opened once per process, from any thread; it stays open until the process ends.
class LazyLibrary {
public:
    static LazyLibrary& system(const QString& soname);
    static LazyLibrary& module(const QString& file_name);

    // True once the library is open; a failed open is not retried and error() says why.
    bool load();
    // The address of a function of the library, or nullptr (and error() set) when the library
    // or the symbol is missing.
    void* resolve(const char* symbol);
    template <class Function>
    Function* function(const char* symbol) {
        return reinterpret_cast<Function*>(resolve(symbol));
    }
    // Sets slot to the function of that name; false when it is missing.
    template <class Function>
    bool take(Function*& slot, const char* symbol) {
        slot = function<Function>(symbol);
        return slot != nullptr;
    }
    QString error() const;
    // What was or would be opened: the soname, or the module's path once found.
    QString file() const;

    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;
    ~LazyLibrary();

private:
    LazyLibrary(QString name, bool is_module);
    // The one instance of a library or module, made the first time it is asked for.
    static LazyLibrary& named(const QString& name, bool is_module);
    QString m_name;
    bool m_is_module;
    mutable std::mutex m_mutex;
    bool m_tried = false;
    void* m_handle = nullptr;
    QString m_file;
    QString m_error;
};

// The functions of a system library that one piece of code calls, gathered into one table the
// first time they are wanted: fill takes each of them from the library ("library.take(t.open,
// "zip_open")") and says whether all were there. Once filled, get() costs one atomic load.
template <class Table>
class SystemFunctions {
public:
    using Fill = bool (*)(LazyLibrary& library, Table& table);
    SystemFunctions(QString soname, Fill fill) : m_soname(std::move(soname)), m_fill(fill) {}

    // The table, or nullptr when the library or one of the functions is missing (error() says
    // which, naming the library).
    const Table* get() {
        if (const Table* ready = m_ready.load(std::memory_order_acquire)) return ready;
        std::lock_guard lock(m_mutex);
        if (!m_tried) {
            m_tried = true;
            LazyLibrary& library = LazyLibrary::system(m_soname);
            if (m_fill(library, m_table)) m_ready.store(&m_table, std::memory_order_release);
            else m_error = library.error().isEmpty() ? QStringLiteral("无法载入") + m_soname : library.error();
        }
        return m_ready.load(std::memory_order_acquire);
    }
    // The table once get() gave it.
    const Table& operator*() const { return *m_ready.load(std::memory_order_acquire); }
    QString error() {
        std::lock_guard lock(m_mutex);
        return m_error;
    }
    // For tests only, before any other thread uses the table: the next get() takes the functions
    // from this library instead (a missing soname makes every use fail as on a machine without it).
    void reopen_for_tests(const QString& soname) {
        std::lock_guard lock(m_mutex);
        m_soname = soname;
        m_tried = false;
        m_ready.store(nullptr);
        m_table = Table{};
        m_error.clear();
    }

private:
    QString m_soname;
    Fill m_fill;
    std::mutex m_mutex;
    bool m_tried = false;
    Table m_table{};
    std::atomic<const Table*> m_ready{nullptr};
    QString m_error;
};

// A table's functions from one list of their names, so that each is spelled once: the list is a
// macro that writes F(prefix, name) for each function prefix##name ("F(zip_, open)"), expanded
// with QIV_FUNCTION_MEMBER for the table's members (named without the prefix) and with
// QIV_TAKE_FUNCTION for the fill ("return QIV_LIBZIP_FUNCTIONS(QIV_TAKE_FUNCTION) true;", over
// a LazyLibrary& library and the Table& table), which stops at the first missing one.
#define QIV_FUNCTION_MEMBER(prefix, name) decltype(&::prefix##name) name;
#define QIV_TAKE_FUNCTION(prefix, name) library.take(table.name, #prefix #name)&&

// Says in the log why a module gave nothing (the module or its factory is missing); its callers
// ask a module once and keep what it gave.
void warn_module_missing(const LazyLibrary& library);

// An object of one of a module's interfaces, made by the module's factory function (a C name
// taking nothing and returning Interface*); nullptr, with the reason logged, when the module or
// the function is missing.
template <class Interface>
std::unique_ptr<Interface> make_from_module(const QString& file_name, const char* factory) {
    LazyLibrary& library = LazyLibrary::module(file_name);
    using Make = Interface*();
    Make* make = library.function<Make>(factory);
    std::unique_ptr<Interface> made(make ? make() : nullptr);
    if (!made) warn_module_missing(library);
    return made;
}

// Where Qiv's modules are looked for, in order: modules/ beside the running program, modules/
// beside its parent folder (libsmith's), and the program folder the modules were built into
// (tests and benchmarks run from elsewhere).
QStringList module_folders();

}  // namespace qiv
