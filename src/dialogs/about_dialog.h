#pragma once
#include <QDialog>

namespace qiv {

// The about box "关于": the banner, the product line with the version read at start-up, the
// about text and 确定.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& ide_version, QWidget* parent = nullptr);
    static QImage banner_picture();
};

}  // namespace qiv
