/*
 * Keeps one LazyLibrary per kind and name in a process-wide table and opens it at first need.
 * system() and module() both go through named(), which only makes the entry; load() finds the file
 * and calls dlopen once, and resolve() runs load() before it looks up a symbol. One mutex guards
 * the table and another in each entry guards its state, so a slow open does not block the table.
 */
#include "common/lazy_library.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace qiv {

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, LazyLibrary*> libraries;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

LazyLibrary::LazyLibrary(QString name, bool is_module) : m_name(std::move(name)), m_is_module(is_module) {}

// Libraries stay open for the life of the process: code of theirs may still run from
// objects that outlive any owner here (a module's widgets, a system library's threads).
LazyLibrary::~LazyLibrary() = default;

LazyLibrary& LazyLibrary::named(const QString& name, bool is_module) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The prefix keeps a module and a system library of the same name apart. The table holds
    // pointers, so a returned reference stays good when the hash grows.
    const QString key = (is_module ? QStringLiteral("module:") : QStringLiteral("system:")) + name;
    LazyLibrary*& library = r.libraries[key];
    if (!library) library = new LazyLibrary(name, is_module);
    return *library;
}

LazyLibrary& LazyLibrary::system(const QString& soname) { return named(soname, false); }

LazyLibrary& LazyLibrary::module(const QString& file_name) { return named(file_name, true); }

QStringList module_folders() {
    QStringList folders;
    // applicationDirPath() needs the application object. A program in /opt/qiv/bin gives
    // /opt/qiv/bin/modules, then /opt/qiv/modules.
    if (QCoreApplication::instance()) {
        const QString here = QCoreApplication::applicationDirPath();
        folders << here + QStringLiteral("/modules") << QFileInfo(here).path() + QStringLiteral("/modules");
    }
#ifdef QIV_MODULE_FOLDER
    folders << QStringLiteral(QIV_MODULE_FOLDER);
#endif
    folders.removeDuplicates();
    return folders;
}

bool LazyLibrary::load() {
    std::lock_guard lock(m_mutex);
    if (m_tried) return m_handle != nullptr;
    m_tried = true;
    QString file = m_name;
    if (m_is_module) {
        file.clear();
        for (const QString& folder : module_folders()) {
            const QString candidate = folder + QLatin1Char('/') + m_name;
            if (QFileInfo(candidate).isFile()) {
                file = candidate;
                break;
            }
        }
        if (file.isEmpty()) {
            m_error = QStringLiteral("找不到模块") + m_name;
            return false;
        }
    }
    // Set before the open, so file() names the path even when dlopen fails; a module that was not
    // found leaves it empty.
    m_file = file;
    // RTLD_LOCAL: a module's symbols are reached through resolve() only and cannot take the
    // place of another library's.
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = QStringLiteral("无法载入") + file + (why ? QStringLiteral("：") + QString::fromLocal8Bit(why) : QString());
    }
    return m_handle != nullptr;
}

void* LazyLibrary::resolve(const char* symbol) {
    // load() locks m_mutex itself and the mutex is not recursive, so this call must come before
    // the lock below.
    if (!load()) return nullptr;
    std::lock_guard lock(m_mutex);
    dlerror();
    void* address = dlsym(m_handle, symbol);
    if (!address) m_error = m_file + QStringLiteral("中没有") + QString::fromLatin1(symbol);
    return address;
}

QString LazyLibrary::error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

void warn_module_missing(const LazyLibrary& library) { qWarning().noquote() << library.error(); }

QString LazyLibrary::file() const {
    std::lock_guard lock(m_mutex);
    return m_file.isEmpty() ? m_name : m_file;
}

}  // namespace qiv
