#pragma once
#include <QWidget>
#include <functional>

class QCloseEvent;
class QMenuBar;

namespace qiv {

// The window 接口: hidden instead of closed; the editor fills its client area under the menu.
class InterfaceWindow : public QWidget {
public:
    explicit InterfaceWindow(QWidget* owner);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QMenuBar* menu_bar = nullptr;
    QWidget* area = nullptr;
    std::function<void(QSize)> fit;
};

}  // namespace qiv
