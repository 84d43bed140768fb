#pragma once

#include <QString>
#include <QStringList>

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
    QString error() const;
    // What was or would be opened: the soname, or the module's path once found.
    QString file() const;

    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;
    ~LazyLibrary();

private:
    LazyLibrary(QString name, bool is_module);
    QString m_name;
    bool m_is_module;
    mutable std::mutex m_mutex;
    bool m_tried = false;
    void* m_handle = nullptr;
    QString m_file;
    QString m_error;
};

// Where Qiv's modules are looked for, in order: modules/ beside the running program, modules/
// beside its parent folder (libsmith's), and the program folder the modules were built into
// (tests and benchmarks run from elsewhere).
QStringList module_folders();

}  // namespace qiv
