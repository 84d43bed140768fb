#include "shell/interface_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QVBoxLayout>

namespace qiv {

InterfaceWindow::InterfaceWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("接口"));
    setWindowTitle(QStringLiteral("接口"));
    resize(800, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menu_bar = new QMenuBar(this);
    layout->setMenuBar(menu_bar);
    area = new QWidget(this);
    area->setObjectName(QStringLiteral("接口编辑区"));
    layout->addWidget(area);
    area->installEventFilter(this);
}

bool InterfaceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area && event->type() == QEvent::Resize && fit) fit(area->size());
    return QWidget::eventFilter(watched, event);
}

void InterfaceWindow::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

}  // namespace qiv
