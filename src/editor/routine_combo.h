#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "common/widgets/image_combo_box.h"
#include "common/widgets/image_list.h"

class QLabel;

namespace qiv {

class EditorComponent;

// One routine head of a module: the line from its first non-blank character on (line ends
// included), its picture (0 function, 1 procedure, 2 event) and its 0-based line.
struct RoutineHead {
    QString text;
    int image = 0;
    int line = 0;
    bool operator==(const RoutineHead&) const = default;
};

// The picture of a head line (leading spaces removed, tabs kept), or -1 for no head.
int routine_head_image(const QString& line);
// The heads of a module's lines (each a GBK line as the editor's document gives it), in order.
QList<RoutineHead> find_routine_heads(const QList<QByteArray>& gbk_lines);

// The routine navigator above the code editor.
class RoutineCombo {
public:
    // Makes the three pictures and the combo in host, with the first item "点此查看全部子程序".
    void create_routine_combo(QLabel* host);
    // Refills the list from the editor's current document (the press on the combo).
    void fill_routine_combo(EditorComponent& editor);
    // Scrolls the editor to the chosen routine's head and gives it the focus.
    void jump_to_selected_routine(EditorComponent& editor);

    ImageComboBox& combo() { return m_combo; }
    const ImageList& images() const { return m_images; }

private:
    ImageComboBox m_combo;
    ImageList m_images;
};

}  // namespace qiv
