#pragma once
// The two widgets of an EditorComponent: the host frame and the editing component. They only
// forward what they receive to their owner, which decides what reaches Scintilla.
#include <Qsci/qsciscintillabase.h>

#include <QFrame>

namespace qiv {

class EditorComponent;
class KeptEditorPixels;

class EditorHost : public QFrame {
public:
    EditorHost(EditorComponent* owner, QWidget* parent) : QFrame(parent), m_owner(owner) {}
    void detach() { m_owner = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    EditorComponent* m_owner;
};

class EditorView : public QsciScintillaBase {
public:
    EditorView(EditorComponent* owner, QWidget* parent);
    void detach() { m_owner = nullptr; }
    // What the widget floating over the editor uncovers is painted from the editor's kept pixels.
    void keep_pixels_under(QWidget* cover);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool handle_tab(QKeyEvent* event);
    // Hands every character of text to the character routine; returns those it let through.
    QString pass_characters(const QString& text);
    int raise(int code, qint64 a = 0, qint64 b = 0);

    EditorComponent* m_owner;
    KeptEditorPixels* m_kept_pixels = nullptr;  // a child of this view
};

}  // namespace qiv
