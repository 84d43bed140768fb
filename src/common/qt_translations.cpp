/*
 * Installs one Chinese Qt translator for the whole process.
 */
#include "common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qiv {

bool install_qt_translations()
{
    static QTranslator* installed = nullptr;  // one translator per process, however often start-up runs
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The second name is tried only when the first fails to load.
    if (!translator->load(QStringLiteral("qt_zh_CN"), folder) && !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Set only after success, so a call that failed can be repeated later.
    installed = translator;
    return true;
}

}  // namespace qiv
