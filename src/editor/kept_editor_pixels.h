#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <functional>

class QPaintEvent;
class QsciScintillaBase;
class QWidget;

namespace qiv {

// The pixels the editor painted last, kept so that what a widget floating over the editor
// uncovers (the completion list moving with the caret, or hidden) is painted again from them:
// Scintilla would lay out and draw again every line that an uncovered strip crosses.
//
// What is kept stays right while nothing the editor shows changes. Scintilla repaints a
// changed line across the editor's width, margins or text, so every change asks to paint some
// of the line beside the floating widget as well, at the editor's left or right edge; a line
// of which anything but uncovered parts is to be painted is kept no longer, nor is a line the
// floating widget hid at an edge, nor anything after a scroll.
class KeptEditorPixels : public QObject {
public:
    explicit KeptEditorPixels(QsciScintillaBase& editor);

    // The widget floating over the editor, a child of one of the editor's ancestors.
    void watch_cover(QWidget* cover);
    // Paints the event's region: what is uncovered and still kept from the kept pixels, the
    // rest by paint_editor, whose pixels are kept then.
    void paint(QPaintEvent* event, const std::function<void(QPaintEvent*)>& paint_editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uncover(const QRect& was, const QRect& is);
    void follow_scroll();
    QImage* shown_pixels(QPaintDevice* device) const;
    void keep(const QImage& shown, const QRegion& painted);

    QsciScintillaBase& m_editor;
    QPointer<QWidget> m_cover;
    QImage m_pixels;       // the editor's area, in device pixels
    QRegion m_kept;        // where m_pixels shows what the editor shows now
    QRegion m_uncovered;   // uncovered by the floating widget since the editor last painted
    int m_first_line = -1;
    int m_x_offset = 0;
    bool m_painted = false;  // Scintilla finished its last paint
};

}  // namespace qiv
