#pragma once
#include <QWidget>

#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"

// The code editor set up as the IDE sets it up (its own default style), in a window of its own.
struct BenchCodeEditor {
    QWidget window;
    qiv::EditorComponent editor;
    BenchCodeEditor()
    {
        window.resize(1000, 700);
        qiv::CodeEditorSetup setup;
        setup.style_path = "/nonexistent/style.dat";
        qiv::set_up_code_editor(editor, &window, setup);
    }
};
