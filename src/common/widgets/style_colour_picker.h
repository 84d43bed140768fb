#pragma once
#include <QToolButton>

namespace qiv {

// A button that shows one colour (0x00BBGGRR, as the editor's style file and the drawable maker
// hold it) and lets the user choose another. colour_changed is raised only for the user's
// choice, not for set_colour.
class StyleColourPicker : public QToolButton {
    Q_OBJECT
public:
    explicit StyleColourPicker(QWidget* parent = nullptr);
    int colour() const { return m_colour; }
    void set_colour(int colour);
    // As if the user had chosen the colour.
    void choose(int colour);

signals:
    void colour_changed(int colour);

private:
    void pick();
    int m_colour = 0;
};

QColor colour_from_colorref(int colour);
int colorref_from_colour(const QColor& colour);

}  // namespace qiv
