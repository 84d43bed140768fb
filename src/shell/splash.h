#pragma once
#include <QWidget>

namespace qiv {

// The window shown while the IDE starts: 424 × 232, one picture filling it. The picture is the
// background the build painted (picture_file) with the version line painted over it, or, when
// that file cannot be read, the whole picture painted here.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& version, const QString& picture_file = {});
    static QPixmap draw_picture(const QString& version, const QString& picture_file = {});
};

}  // namespace qiv
