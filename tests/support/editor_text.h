#pragma once
#include <QByteArray>

#include "editor/editor_component.h"

namespace qiv::test {

// The editor's whole text as bytes, without the terminating NULs of the read.
inline QByteArray editor_text(EditorComponent& e)
{
    QByteArray t = e.get_text_bytes(e.get_length() + 1);
    while (t.endsWith('\0')) t.chop(1);
    return t;
}

}  // namespace qiv::test
