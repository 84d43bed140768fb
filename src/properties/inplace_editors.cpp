/*
 * Runs the editing of the property grid's value column. Moving to an editable value cell opens its
 * edit box; the delegate then reports back, and edit_began places the editor that fits the
 * property over the cell. place_editor records the row in the context's state, and a later choice
 * or button click relies on it to know its cell. Every way of changing a value follows the same
 * order: sync_in copies the widget's texts into the context, the edit is applied there, and
 * sync_out copies the results back to the widget.
 */
#include "properties/inplace_editors.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>
#include <QPlainTextEdit>

#include "common/shell_helpers.h"
#include "common/widgets/image_combo_box.h"

#include "properties/colour_combo.h"
#include "properties/grid_fill_view.h"
#include "properties/property_grid_widget.h"
#include "properties/text_input_dialog.h"

namespace qiv {

namespace {

// The value column's editor: tells when editing of a cell begins, and when it ends with a
// text the user changed (an untouched edit box never overwrites what an in-place editor wrote).
class EditNotifyingDelegate : public PropertyGridDelegate {
public:
    EditNotifyingDelegate(QObject* parent, std::function<void(int)> began, std::function<void(int, const QString&)> ended)
        : PropertyGridDelegate(parent), m_began(std::move(began)), m_ended(std::move(ended)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The starting text is kept on the edit box itself, so it lives as long as the box and
        // setModelData can tell whether the user typed anything.
        editor->setProperty("qiv_initial_text", index.data(Qt::EditRole).toString());
        // The in-place editors are placed once the cell's edit box exists.
        QMetaObject::invokeMethod(const_cast<EditNotifyingDelegate*>(this), [this, row = index.row()] { m_began(row); },
                                  Qt::QueuedConnection);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // If the box opened with "假" and the option list has since written "真", the untouched box
        // still holds "假"; returning here keeps the "真".
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || line->text() == editor->property("qiv_initial_text").toString())
            return;
        // The model is written before m_ended is called, because edit_ended reads the new text
        // back from the grid.
        QStyledItemDelegate::setModelData(editor, model, index);
        m_ended(index.row(), line->text());
    }

private:
    std::function<void(int)> m_began;
    std::function<void(int, const QString&)> m_ended;
};

template <typename T>
T* child_named(QWidget* root, const char* name)
{
    return root ? root->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

}  // namespace

// The grid is the QObject parent, so this object is destroyed with it. The context is asked for
// through a callback at each use, and null is accepted as an answer.
PropertyGridEditing::PropertyGridEditing(QTableWidget* grid, QWidget* owner,
                                         std::function<PropertyEditContext*()> context, ColourCombo* colour_combo)
    : QObject(grid), m_grid(grid), m_owner(owner), m_context(std::move(context)), m_colour_combo(colour_combo)
{
    m_options = child_named<QComboBox>(grid, "组合框_属性选项");
    m_colour_host = child_named<QLabel>(grid, "标签_颜色选择器");
    m_add = child_named<QPushButton>(grid, "按钮_表格属性加入");
    m_clear = child_named<QPushButton>(grid, "按钮_表格属性清除");
    m_text = child_named<QPushButton>(grid, "按钮_表格属性文本");
    if (m_add) m_add->setText(QStringLiteral("+"));
    if (m_clear) m_clear->setText(QStringLiteral("-"));
    if (m_text) m_text->setText(QStringLiteral("…"));
    if (!m_colour_combo && m_colour_host)
        m_colour_combo = m_colour_host->findChild<ColourCombo*>();

    // A view does not take ownership of its delegate; having this object as parent is what frees
    // it.
    grid->setItemDelegateForColumn(1, new EditNotifyingDelegate(
        this, [this](int row) { edit_began(row); }, [this](int row, const QString& text) { edit_ended(row, text); }));
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        begin_property_cell_edit(row, column);
    });
    // The editors are placed by a rectangle computed once in place_editor, so after scrolling they
    // would cover the wrong cell.
    for (QScrollBar* bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hide_all(); });
    if (m_options)
        connect(m_options, &QComboBox::activated, this, [this](int index) {
            // m_filling shuts out changes that place_editor makes itself while it refills the
            // list.
            if (!m_filling && index >= 0) apply_property_option(m_options->itemText(index));
        });
    if (m_clear) connect(m_clear, &QPushButton::clicked, this, &PropertyGridEditing::clear_property_value);
    if (m_add) connect(m_add, &QPushButton::clicked, this, &PropertyGridEditing::pick_property_picture);
    if (m_text) connect(m_text, &QPushButton::clicked, this, &PropertyGridEditing::open_text_dialog);
    if (m_colour_combo) {
        // These two callbacks capture this object and are stored in the combo, so detach has to
        // clear them before this object goes away.
        m_colour_combo->handle_property_row_selected = [this] {
            if (PropertyEditContext* c = sync_in())
                handle_property_row_selected(*c, c->state.current_grid_row);
        };
        m_colour_combo->write_cell_and_apply = [this](const QString& text) { choose_colour_text(text); };
    }
}

PropertyGridEditing::~PropertyGridEditing()
{
    detach();
}

// Drops the callbacks held here and the two placed in the colour combo. Afterwards sync_in gives
// null, so the edit functions return before they apply anything.
void PropertyGridEditing::detach()
{
    m_context = nullptr;
    hide_grid_editors = nullptr;
    show_property_description = nullptr;
    choose_picture = nullptr;
    if (m_colour_combo) {
        m_colour_combo->handle_property_row_selected = nullptr;
        m_colour_combo->write_cell_and_apply = nullptr;
    }
}

// Gives the context with its grid texts refreshed from the widget, or null when there is no
// context. Without a grid the context comes back with the texts it had. Missing items read as
// empty, and rows are copied only as far as both sides have them.
PropertyEditContext* PropertyGridEditing::sync_in()
{
    PropertyEditContext* c = m_context ? m_context() : nullptr;
    if (!c || !m_grid)
        return c;
    for (int r = 0; r < PropertyGridTexts::kRowCount && r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* label = m_grid->item(r, 0);
        const QTableWidgetItem* value = m_grid->item(r, 1);
        c->grid.labels[r] = label ? label->text() : QString();
        c->grid.values[r] = value ? value->text() : QString();
    }
    return c;
}

void PropertyGridEditing::sync_out(PropertyEditContext& c)
{
    if (!m_grid)
        return;
    // With the grid's signals blocked, these writes raise no item or cell change signals, while
    // the view still repaints through its model.
    const QSignalBlocker block(m_grid);
    for (int r = 0; r < PropertyGridTexts::kRowCount && r < m_grid->rowCount(); ++r)
        for (int column : {0, 1}) {
            QTableWidgetItem* item = m_grid->item(r, column);
            const QString& text = column == 0 ? c.grid.labels.at(r) : c.grid.values.at(r);
            // Only texts that differ are written, and a cell without an item is passed over.
            if (item && item->text() != text)
                item->setText(text);
        }
}

void PropertyGridEditing::hide_all()
{
    // When the callback is set it replaces the hiding below; it does not add to it.
    if (hide_grid_editors) {
        hide_grid_editors();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_options, m_colour_host, m_add, m_clear, m_text})
        if (w) w->hide();
}

// Hides the other editors and puts this one over the rectangle; null for shown hides all five.
void PropertyGridEditing::show_only(QWidget* shown, const QRect& rect)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_options, m_colour_host, m_add, m_clear, m_text})
        if (w && w != shown) w->hide();
    if (!shown)
        return;
    shown->setGeometry(rect);
    shown->raise();
    shown->show();
}

void PropertyGridEditing::show_picture_buttons(const QRect& r)
{
    // show_only also hides the clear button, so that button has to be shown after it.
    // QRect::right() is the last pixel inside, hence the + 1: a cell at x 100 with width 150 has
    // right() 249, which puts "+" at 230 and "-" at 210, each 20 wide.
    show_only(m_add, QRect(r.right() + 1 - 20, r.top(), 20, r.height()));
    if (m_clear && m_add) {
        m_clear->setGeometry(m_add->x() - 20, m_add->y(), 20, m_add->height());
        m_clear->raise();
        m_clear->show();
    }
}

void PropertyGridEditing::place_editor(int row, int column)
{
    // The context is taken without another sync_in, since edit_began has just copied the texts.
    PropertyEditContext* c = m_context ? m_context() : nullptr;
    if (!c || !c->project.project_open || !m_grid)
        return;
    c->state.current_grid_row = row;
    c->state.current_grid_column = column;
    m_rect = m_grid->visualRect(m_grid->model()->index(row, column));
    const QTableWidgetItem* label_item = m_grid->item(row, 0);
    const QString label = label_item ? label_item->text() : QString();
    // The callback goes first; the library tree is consulted only when no callback is set.
    if (show_property_description)
        show_property_description(row, label);
    else if (library_tree)
        show_description_in(m_owner, property_description(*library_tree, c->project.window_tree,
                                                           c->designer.selected_component_kind,
                                                           c->project.current_window_name,
                                                           c->designer.selected_component_name, label));
    const QTableWidgetItem* value_item = m_grid->item(row, column);
    const QString value = value_item ? value_item->text() : QString();
    const GridEditorChoice choice = grid_editor_for(c->designer.selected_component_kind, row);
    switch (choice.editor) {
    case EditorKind::TruthList:
    case EditorKind::SizeList:
    case EditorKind::OptionList:
        if (m_options) {
            m_filling = true;
            m_options->clear();
            m_options->addItems(choice.entries);
            // A value that is not among the entries gives -1, so the list shows no choice instead
            // of a wrong one.
            m_options->setCurrentIndex(m_options->findText(value));
            m_filling = false;
        }
        show_only(m_options, m_rect);
        return;
    case EditorKind::ColourList:
        show_only(m_colour_host, m_rect);
        if (m_colour_combo) {
            // The combo lies inside its host label, so it starts at 0, 0 and takes only the size
            // of the cell.
            m_colour_combo->setGeometry(0, 0, m_rect.width(), m_rect.height());
            m_colour_combo->select_colour_entry(value);
        }
        return;
    case EditorKind::PictureButtons:
        show_picture_buttons(m_rect);
        return;
    case EditorKind::Text:
        break;
    }
    // The text button appears only beside a label; on a row with an empty label all the editors
    // are hidden.
    const QTableWidgetItem* left = column > 0 ? m_grid->item(row, column - 1) : nullptr;
    if (left && !left->text().isEmpty())
        show_only(m_text, QRect(m_rect.right() + 1 - 20, m_rect.top(), 20, m_rect.height()));
    else
        show_only(nullptr, {});
}

// Reacts to a change of the current cell. The state still names the previous cell here, because
// place_editor updates it only later, so the comparison tells whether the old editors must go.
// Opening the edit box leads through the delegate's createEditor to edit_began.
void PropertyGridEditing::begin_property_cell_edit(int row, int column)
{
    PropertyEditContext* c = m_context ? m_context() : nullptr;
    if (c && (row != c->state.current_grid_row || column != c->state.current_grid_column))
        hide_all();
    if (!m_grid || row < 0 || column != 1)
        return;
    QTableWidgetItem* item = m_grid->item(row, column);
    // A read-only value opens no edit box and therefore gets no in-place editor either.
    if (item && (item->flags() & Qt::ItemIsEditable))
        m_grid->editItem(item);
}

void PropertyGridEditing::edit_began(int row)
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    handle_property_row_selected(*c, row);
    place_editor(row, 1);
}

// The text argument is not needed, as the delegate has already written it to the model and sync_in
// picks it up from there.
void PropertyGridEditing::edit_ended(int row, const QString&)
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    // The row is taken from the cell that was edited, since the state may name another one.
    c->state.current_grid_row = row;
    c->state.current_grid_column = 1;
    apply_property_edit(*c);
    sync_out(*c);
}

void PropertyGridEditing::apply_property_option(const QString& text)
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    // The qualifier is needed because the member function of the same name hides the free one.
    qiv::apply_property_option(*c, text, [this](const QMap<int, GridRowState>& states) {
        if (!m_grid) return;
        PropertyGridFill fill;
        fill.states = states;
        // Only the grid is passed on, without an event list or editors, so just the states of the
        // rows can change.
        apply_property_grid_fill(fill, {m_grid, nullptr, {}});
    });
    sync_out(*c);
}

void PropertyGridEditing::choose_colour_text(const QString& colour_text)
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    // The text goes into the context first; the widget's cell receives it through sync_out, along
    // with whatever else the edit changed.
    c->grid.set_value(c->state.current_grid_row, colour_text);
    apply_property_edit(*c);
    sync_out(*c);
}

void PropertyGridEditing::clear_property_value()
{
    if (m_add) m_add->hide();
    if (m_clear) m_clear->hide();
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    qiv::clear_property_value(*c);
    sync_out(*c);
}

void PropertyGridEditing::pick_property_picture()
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    // The present value decides which page the picture choice opens on, so it is read before the
    // choice starts.
    const QString value = c->grid.value(c->state.current_grid_row);
    const int page = picture_dialog_page(value, c->designer.selected_component_kind);
    if (m_add) m_add->hide();
    if (m_clear) m_clear->hide();
    const QString chosen = choose_picture ? choose_picture(value, page)
                                          : choose_picture_file(m_owner, c->project.project_work_folder, page);
    // Empty means cancelled or, with choose_picture_file, a file outside the project's picture
    // folders; the value and the modified flag then stay as they are.
    if (chosen.isEmpty())
        return;
    c = sync_in();
    c->project.project_modified = true;
    write_cell_and_apply(*c, chosen);
    sync_out(*c);
}

void PropertyGridEditing::open_text_dialog()
{
    PropertyEditContext* c = sync_in();
    if (!c)
        return;
    const QString cell = c->grid.value(c->state.current_grid_row);
    // The callback fetches the context again instead of capturing c, because the dialog has been
    // open in between.
    const bool confirmed = qiv::open_text_dialog(m_owner, m_text, cell, [this](const QString& text) {
        if (PropertyEditContext* now = sync_in()) {
            commit_text_property(*now, text);
            sync_out(*now);
        }
    });
    // Closed by its close box: the edit ends without a write, and the combo that the edit
    // disabled is usable again.
    PropertyEditContext* now = confirmed ? nullptr : sync_in();
    if (now && now->hooks.set_component_combo_enabled)
        now->hooks.set_component_combo_enabled(true);
}

// Renames the combo's current item and keeps its picture; without a current item nothing happens.
void set_combo_current_text(ImageComboBox& combo, const QString& text)
{
    const int current = combo.get_cur_sel();
    if (current >= 0)
        combo.set_item(current, combo.item_image(current), text);
}

// Nullopt leaves the box as it is, while an empty text clears it. The box may be a plain text,
// rich text or line edit; they are tried in that order and the first one found is written.
void show_description_in(QWidget* root, const std::optional<QString>& description)
{
    if (!root || !description)
        return;
    const QString name = QStringLiteral("编辑框_提示信息");
    if (auto* plain = root->findChild<QPlainTextEdit*>(name))
        plain->setPlainText(*description);
    else if (auto* rich = root->findChild<QTextEdit*>(name))
        rich->setPlainText(*description);
    else if (auto* line = root->findChild<QLineEdit*>(name))
        line->setText(*description);
}

// Turns a file's path into the value a picture property stores. Under the work folder,
// res/drawable/logo.png gives "R.logo" and assets/logo.png gives "logo.png". The folder must match
// exactly, so a file in a subfolder of assets, or anywhere else, gives an empty text.
QString picture_value_for_file(const QString& work_folder, const QString& file)
{
    const QFileInfo info(file);
    // Both folders are made absolute and cleaned, so that a ".." or a doubled separator does not
    // spoil the comparison.
    const QString folder = QDir::cleanPath(info.absolutePath());
    const QString work = QDir::cleanPath(QFileInfo(work_folder).absoluteFilePath());
    const QString name = info.fileName();
    if (folder == work + QStringLiteral("/res/drawable") || folder == work + QStringLiteral("/res/drawable-hdpi")) {
        QString stem = name;
        // ".9.png" is removed as a whole, six characters, so "btn.9.png" gives "R.btn"; cutting at
        // the last dot would leave "R.btn.9".
        if (stem.endsWith(QStringLiteral(".9.png")))
            stem.chop(6);
        else if (stem.contains(QLatin1Char('.')))
            stem.truncate(stem.lastIndexOf(QLatin1Char('.')));
        return QStringLiteral("R.") + stem;
    }
    if (folder == work + QStringLiteral("/assets"))
        return name;
    return {};
}

// The page only sets the folder the dialog starts in. The user may move elsewhere, so the value is
// derived from the file actually chosen.
QString choose_picture_file(QWidget* owner, const QString& work_folder, int page)
{
    const QString start = work_folder + (page == 2 ? QStringLiteral("/res/drawable") : QStringLiteral("/assets"));
    const QString file = choose_file(owner, FileDialogMode::Open, QStringLiteral("图片资源"),
                                     QStringLiteral("图片文件|*.png;*.jpg;*.jpeg;*.gif;*.bmp"), start);
    return file.isEmpty() ? QString() : picture_value_for_file(work_folder, file);
}

}  // namespace qiv
