#pragma once
#include <QColor>
#include <QString>

class QPainter;

namespace qiv {

class DesignControl;
struct KindRow;

// Painting of design controls by their template's control type, from the model alone.
QColor to_qcolor(qint32 colour);
void paint_design_control(QPainter& painter, const DesignControl& control, const KindRow* row,
                          const QString& work_folder);

}  // namespace qiv
