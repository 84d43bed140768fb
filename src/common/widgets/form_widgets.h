#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace qiv::form {

// The small makers of the fixed-layout dialogs: each control with its object name, its text
// and its place in the parent.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A control laid out by its parent's layout: only its object name.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(u(name));
    return widget;
}

// The names and texts come as UTF-8 literals, or as texts where a table of the dialog holds them.
template <typename T>
T* placed(T* widget, const QString& name, QRect place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

template <typename T>
T* placed(T* widget, const char* name, QRect place) {
    return placed(widget, u(name), place);
}

inline QLabel* label(QWidget* parent, const char* name, const char* text, QRect place) {
    return placed(new QLabel(u(text), parent), name, place);
}

// A button that never becomes the dialog's default: Enter in an edit box presses none.
inline QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* b = placed(new QPushButton(text, parent), name, place);
    b->setAutoDefault(false);
    return b;
}

inline QPushButton* button(QWidget* parent, const char* name, const char* text, QRect place) {
    return button(parent, u(name), u(text), place);
}

inline QLineEdit* edit(QWidget* parent, const char* name, QRect place, const QString& text = {}) {
    return placed(new QLineEdit(text, parent), name, place);
}

}  // namespace qiv::form
