#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace qiv {

class DesignControl;
struct KindRow;

// Painting of design controls by their template's control type, from the model alone.
QColor to_qcolor(qint32 colour);
// The frame and the kind's name of a kind that shows only its template, drawn afresh (views
// paint it from a kept copy of the same pixels).
void draw_template_look(QPainter& painter, const QString& name, const QRect& rect, const QColor& ink);
int template_name_pixel_size(int height);
void paint_design_control(QPainter& painter, const DesignControl& control, const KindRow* row,
                          const QString& work_folder);

}  // namespace qiv
