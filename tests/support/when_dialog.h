#pragma once
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace qiv::test {

// Runs action once on the modal dialog of that title as soon as it is shown (other work, such
// as asking the secret store, may come first); gives up after ten seconds, closing what is open.
inline void when_dialog(const QString& title, const std::function<void(QDialog*)>& action) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, title, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->windowTitle() == title) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        } else if (started->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            if (dialog) dialog->reject();
        }
    });
    timer->start(10);
}

}  // namespace qiv::test
