/*
 * Builds the palette as a flat list of rows and edits that list when a row is chosen. The full
 * list holds each group with its body and stays the source for restoring; the shown list loses a
 * group's indented rows when it is folded and gets them back from the full list when it is
 * unfolded. The pick functions turn a row index into a PaletteChoice, which the caller has to
 * carry out.
 */
#include "designer/palette_rows.h"

#include "designer/component_kinds.h"

namespace qiv {

namespace {

const QString kCancelText = QStringLiteral("取消选中");

PaletteRow group_row(const PaletteGroup& g, bool unfolded)
{
    return {g.name.toString(), unfolded ? kUnfoldedGroupImage : kFoldedGroupImage, 0, g.number};
}

void append_group_body(QList<PaletteRow>& rows, const PaletteGroup& g)
{
    rows.append({kCancelText, kCancelRowImage, 1, 0});
    for (int kind : g.kinds)
        if (const KindRow* row = component_kinds().by_id(kind))
            rows.append({row->type_name.toString(), kKindRowImage, 1, kind});
}

// Deletes the rows after r until one is not indented, so the body ends at the next group row or at
// the end of the list.
void fold(QList<PaletteRow>& shown, int r)
{
    while (r + 1 < shown.size() && shown[r + 1].indent == 1)
        shown.removeAt(r + 1);
    shown[r].image = kFoldedGroupImage;
}

void unfold(QList<PaletteRow>& shown, const QList<PaletteRow>& full, int r)
{
    // The group is looked up by its text, because its index in the shown list shifts as groups
    // above it fold; group names must therefore be unique.
    int g = 0;
    for (int i = 0; i < full.size(); ++i)
        if (full[i].indent == 0 && full[i].text == shown[r].text) {
            g = i;
            break;
        }
    for (int n = 1; g + n < full.size() && full[g + n].indent == 1; ++n)
        shown.insert(r + n, full[g + n]);
    shown[r].image = kUnfoldedGroupImage;
}

}  // namespace

bool is_group_row(const PaletteRow& row)
{
    return row.indent == 0 && row.image != kCancelRowImage;
}

bool is_kind_row(const PaletteRow& row)
{
    return row.image != kCancelRowImage && row.image != kUnfoldedGroupImage && row.image != kFoldedGroupImage;
}

QList<PaletteRow> full_basic_palette()
{
    QList<PaletteRow> rows;
    for (const PaletteGroup& g : component_kinds().palette_groups()) {
        rows.append(group_row(g, true));
        append_group_body(rows, g);
    }
    return rows;
}

QList<PaletteRow> initial_basic_palette()
{
    QList<PaletteRow> rows;
    for (const PaletteGroup& g : component_kinds().palette_groups()) {
        rows.append(group_row(g, g.number == 1));
        if (g.number == 1)
            append_group_body(rows, g);
    }
    return rows;
}

PaletteChoice pick_basic_component(QList<PaletteRow>& shown, const QList<PaletteRow>& full, int r, bool surface_loaded)
{
    const bool valid = r >= 0 && r < shown.size();
    if (valid && is_group_row(shown[r]))
        shown[r].image == kUnfoldedGroupImage ? fold(shown, r) : unfold(shown, full, r);
    if (!surface_loaded)
        return {};
    // A group row ends here too: folding leaves it at index r, so choosing it also cancels
    // drawing.
    if (!valid || !is_kind_row(shown[r]))
        return {PaletteAction::Cancel, 0, {}};
    return {PaletteAction::Arm, shown[r].data, {}};
}

PaletteChoice pick_extension_component(int r, const QString& row_text, bool surface_loaded)
{
    if (!surface_loaded)
        return {};
    if (r < 1)
        return {PaletteAction::Cancel, 0, {}};
    return {PaletteAction::Arm, library_kind_id(r), row_text};
}

}  // namespace qiv
