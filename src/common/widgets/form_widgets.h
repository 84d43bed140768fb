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

template <typename T>
T* placed(T* widget, const char* name, QRect place) {
    widget->setObjectName(u(name));
    widget->setGeometry(place);
    return widget;
}

inline QLabel* label(QWidget* parent, const char* name, const char* text, QRect place) {
    return placed(new QLabel(u(text), parent), name, place);
}

// A button that never becomes the dialog's default: Enter in an edit box presses none.
inline QPushButton* button(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* b = placed(new QPushButton(u(text), parent), name, place);
    b->setAutoDefault(false);
    return b;
}

inline QLineEdit* edit(QWidget* parent, const char* name, QRect place, const QString& text = {}) {
    return placed(new QLineEdit(text, parent), name, place);
}

}  // namespace qiv::form
