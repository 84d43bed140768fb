#pragma once
#include <QWidget>

namespace qiv {

// The window shown while the IDE starts: 424 × 232, one picture filling it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& version);
    static QPixmap draw_picture(const QString& version);
};

}  // namespace qiv
