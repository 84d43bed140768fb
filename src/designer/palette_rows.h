#pragma once
#include <QList>
#include <QString>

namespace qiv {

// The built-in palette 列表框_基本组件 as rows: a group row (unfolded or folded) heads each of
// the ten groups, followed while unfolded by its "取消选中" row and its kind rows. The full list
// with every group unfolded is the source from which a folded group is restored.
inline constexpr int kUnfoldedGroupImage = 5;
inline constexpr int kFoldedGroupImage = 29;
inline constexpr int kCancelRowImage = 58;
inline constexpr int kKindRowImage = -1;  // a kind row shows its kind's icon (by its data)

struct PaletteRow {
    QString text;
    int image = kKindRowImage;
    int indent = 1;
    int data = 0;  // group number for group rows, 0 for "取消选中", else the kind id
    friend bool operator==(const PaletteRow&, const PaletteRow&) = default;
};

bool is_group_row(const PaletteRow& row);
bool is_kind_row(const PaletteRow& row);

// Every group unfolded, in palette order.
QList<PaletteRow> full_basic_palette();
// What the palette shows at start-up: group 1 unfolded, the others folded.
QList<PaletteRow> initial_basic_palette();

// What choosing a row asks of the design surface.
enum class PaletteAction { Nothing, Cancel, Arm };
struct PaletteChoice {
    PaletteAction action = PaletteAction::Nothing;
    int kind = 0;
    QString library_name;
};

// Choosing row r of the shown list (-1: none): a group row folds or unfolds first; then, while a
// window is open in the designer, a kind row arms its kind and any other row (or none) cancels.
PaletteChoice pick_basic_component(QList<PaletteRow>& shown, const QList<PaletteRow>& full, int r, bool surface_loaded);

// Choosing row r of 列表框_扩展组件: row 0 "取消选中类库" (or none) cancels, row i arms kind
// 96 + i of the library named by the row.
PaletteChoice pick_extension_component(int r, const QString& row_text, bool surface_loaded);

}  // namespace qiv
