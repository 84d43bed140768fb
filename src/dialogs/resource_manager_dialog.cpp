/*
 * Runs one dialog for several kinds of resources; the spec supplies its pages, buttons, texts and
 * special behaviour. Every page has a list whose first column holds file names, and the paths are
 * built from that text and folder(). Buttons and double-clicks meet in run(), whose handlers act
 * on m_page and its selected row, leave the file work to functions that report an outcome, and
 * then bring the rows in line with it. Where a hook is set it takes the place of the standard box.
 * With an ABI page, m_abi has to be chosen before the file list can be filled.
 */
#include "dialogs/resource_manager_dialog.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

#include "common/resource_names.h"
#include "common/shell_helpers.h"
#include "common/widgets/form_widgets.h"
#include "dialogs/resource_sound_player.h"

namespace qiv {

namespace {

QTreeWidget* make_list(QWidget* parent, const QString& name, const QRect& place, const std::vector<int>& widths,
                       bool id_column) {
    auto* list = form::placed(new QTreeWidget(parent), name, place);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(16, 16));
    QStringList headers = {QStringLiteral("文件名")};
    if (id_column) headers << QStringLiteral("资源ID");
    list->setHeaderLabels(headers);
    // Widths beyond the number of headers are ignored, so a page may give two widths and still
    // show one column.
    for (int i = 0; i < int(widths.size()) && i < headers.size(); ++i) list->setColumnWidth(i, widths[i]);
    return list;
}

}  // namespace

// The picking request is dropped when the spec has no picking, so later code can test m_picking
// alone. That test reads m_spec because the parameter has been moved from, and members are
// initialised in declaration order, so m_spec must stay declared before m_picking.
ResourceManagerDialog::ResourceManagerDialog(ResourceDialogSpec spec, QString root, ResourceDialogHooks hooks,
                                             QWidget* owner, int opener_page, PicturePicking picking,
                                             ResourceSoundPlayer* player)
    : QDialog(owner), m_spec(std::move(spec)), m_root(std::move(root)), m_hooks(std::move(hooks)),
      m_picking(m_spec.picking ? picking : PicturePicking{}), m_player(player) {
    setWindowTitle(m_spec.caption);
    setFixedSize(m_spec.size);
    setModal(true);
    // A sound that fails once it began is told while its dialog is open.
    if (m_player) connect(m_player, &ResourceSoundPlayer::failed, this, [this](const QString& message) { tell(message); });
    // Done before the lists are filled, so that they read folders that exist.
    if (m_spec.creates_page_folders)
        for (int p = 0; p < int(m_spec.pages.size()); ++p) QDir().mkpath(folder(p).path());
    // Creates m_lists, m_buttons and the labels that all steps below use.
    build_controls();
    // An ABI dialog has no folder to list until choose_abi() sets m_abi, so its list stays empty
    // here.
    for (int p = 0; p < int(m_spec.pages.size()); ++p)
        if (!m_spec.abi_page) fill_list(p);
    if (m_spec.details_pane) {
        // The start page depends on who opened the dialog and on what is being picked; the same
        // answer says whether the user may change pages.
        const PicturePageChoice choice =
            picture_start_page(opener_page, m_picking.kind, m_picking.picking, int(m_spec.pages.size()));
        // value() gives null for an action the spec has no button for.
        if (QPushButton* use = m_buttons.value(ResourceAction::Use)) use->setEnabled(m_picking.picking);
        m_pages->setEnabled(choice.chooser_enabled);
        switch_page(choice.page);
        // Runs after switch_page() because it may move on to the page that holds the current
        // value. It takes the opener's numbering, where 1 stands for page 0.
        preselect(choice.page == 0 ? 1 : 2);
    } else if (m_spec.abi_page) {
        // The ABI list and the file list share one place, so one is hidden while the other shows.
        m_abi_list->raise();
        m_lists[0]->hide();
        set_abi_buttons_enabled(false);
    } else if (m_lists[0]->topLevelItemCount() > 0) {
        select(0, 0);
    }
}

ResourceManagerDialog::~ResourceManagerDialog() = default;

// Built anew for each use, so it carries the m_abi of that moment. It points into m_spec.pages,
// which must therefore not be changed while a folder is in use.
ResourceFolder ResourceManagerDialog::folder(int page) const { return {m_root, &m_spec.pages.at(page), m_abi}; }

void ResourceManagerDialog::build_controls() {
    for (const ResourcePage& page : m_spec.pages) {
        QTreeWidget* list = make_list(this, page.list_name, m_spec.list_place, page.column_widths, page.resource_id_column);
        // Taken before the push, so it is the page number of this list; the lambda captures it by
        // value.
        const int index = int(m_lists.size());
        m_lists.push_back(list);
        // Connected in every dialog, with or without a details pane; show_details() leaves at once
        // where there is no preview.
        connect(list, &QTreeWidget::currentItemChanged, this, [this, index] { show_details(index); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
            // Back as the double-click action means that a double-click does nothing.
            if (m_spec.double_click == ResourceAction::Back) return;
            // A double-click must not choose what the button would not: when nothing is being
            // picked, Use is disabled and the double-click is ignored too.
            if (m_spec.double_click == ResourceAction::Use &&
                !(m_buttons.value(ResourceAction::Use) && m_buttons.value(ResourceAction::Use)->isEnabled()))
                return;
            run(m_spec.double_click);
        });
    }
    if (m_spec.abi_page) {
        m_abi_list = make_list(this, QStringLiteral("列表框2"), m_spec.list_place, {435}, false);
        for (const QString& abi : native_library_abis()) new QTreeWidgetItem(m_abi_list, QStringList{abi});
        // Rows are handed on by index because choose_abi() checks the range itself.
        connect(m_abi_list, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { choose_abi(m_abi_list->indexOfTopLevelItem(item)); });
    }
    if (m_spec.details_pane) {
        m_format = form::label(this, "标签1", "图片格式：", {8, 8, 256, 24});
        m_size = form::label(this, "标签2", "图片大小：", {8, 36, 256, 24});
        m_dimensions = form::label(this, "标签3", "图片宽高：", {8, 72, 256, 24});
        m_preview = form::label(this, "图片框1", "", {8, 112, 256, 256});
        m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        form::label(this, "标签4", "图片类型：", {272, 8, 64, 24});
        m_pages = form::placed(new QComboBox(this), "组合框1", {336, 8, 456, 20});
        // Added in page order, so the box's index is the page number that switch_page() expects.
        for (const ResourcePage& page : m_spec.pages) m_pages->addItem(page.title);
        // activated comes from the user alone, so the setCurrentIndex() in switch_page() does not
        // call back into it.
        connect(m_pages, &QComboBox::activated, this, [this](int index) { switch_page(index); });
    }
    for (const ResourceButton& b : m_spec.buttons) {
        QPushButton* button = form::button(this, b.name, b.text, b.place);
        if (b.icon) button->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        m_buttons.insert(b.action, button);
        // Copied so that the lambda holds the value and not the loop's reference.
        const ResourceAction action = b.action;
        connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
    }
}

QIcon ResourceManagerDialog::row_icon(const QString& name) {
    if (m_spec.row_icon == RowIcon::ListOwn) return style()->standardIcon(QStyle::SP_FileIcon);
    // The last four characters serve as the cache key: "Click.WAV" gives ".wav", and all such
    // files share one lookup.
    const QString key = name.right(4).toLower();
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd()) return *found;
    // The desktop's icon of the file type, asked by the name alone, as the shell is asked.
    const QMimeDatabase mime;
    // The "x" supplies a base name, as in "x.wav". MatchExtension decides by name, so no file has
    // to exist or be opened.
    const QMimeType type = mime.mimeTypeForFile(QStringLiteral("x") + key, QMimeDatabase::MatchExtension);
    // Three steps down: the type's own icon, its generic one, then the style's plain file icon, so
    // a row gets an icon even under a sparse theme.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
    m_icons.insert(key, icon);
    return icon;
}

void ResourceManagerDialog::fill_list(int page) {
    QTreeWidget* list = m_lists[page];
    list->clear();
    const QStringList names = folder(page).list();
    QList<QTreeWidgetItem*> items;
    items.reserve(names.size());
    const bool id = m_spec.pages[page].resource_id_column;
    for (const QString& name : names) {
        auto* item = new QTreeWidgetItem(id ? QStringList{name, resource_id(name)} : QStringList{name});
        item->setIcon(0, row_icon(name));
        items << item;
    }
    // Keeps show_details() from running while the rows arrive. The list is left with no current
    // row, so callers select one themselves.
    const QSignalBlocker block(list);
    list->addTopLevelItems(items);
    list->setCurrentItem(nullptr);
}

// Appends at the end without sorting; the order of folder().list() returns with the next
// fill_list(). The item is handed back so that the caller can find its row.
QTreeWidgetItem* ResourceManagerDialog::add_row(int page, const QString& name) {
    const bool id = m_spec.pages[page].resource_id_column;
    auto* item = new QTreeWidgetItem(id ? QStringList{name, resource_id(name)} : QStringList{name});
    item->setIcon(0, row_icon(name));
    m_lists[page]->addTopLevelItem(item);
    return item;
}

// In Qt an item can be current without being selected, for instance after the selection was
// cleared. Such a row counts as none, so no action falls on a row the user does not see marked.
int ResourceManagerDialog::selected_row(int page) const {
    QTreeWidget* list = m_lists.at(page);
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

// A row out of range, -1 included, clears the list's selection instead of failing;
// delete_selected() relies on this.
void ResourceManagerDialog::select(int page, int row) {
    QTreeWidget* list = m_lists[page];
    if (row < 0 || row >= list->topLevelItemCount()) {
        // Current item and selection are separate states, so both are cleared.
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

void ResourceManagerDialog::switch_page(int page) {
    if (page < 0 || page >= int(m_lists.size())) return;
    m_page = page;
    // Brings the box in line when the change came from code, as in preselect().
    if (m_pages) m_pages->setCurrentIndex(page);
    for (int p = 0; p < int(m_lists.size()); ++p) m_lists[p]->setVisible(p == page);
    m_lists[page]->raise();
    if (m_spec.page_switch_selects_first && m_lists[page]->topLevelItemCount() > 0) {
        select(page, 0);
        // Selecting row 0 sends no signal when it was already current, and the pane would then
        // still show the other page's picture.
        show_details(page);
    }
}

// Selects the value that is in use now. For opener 1 it looks on page 0 by file name; otherwise on
// page 1 and then on page 2 by resource ID.
void ResourceManagerDialog::preselect(int opener_page) {
    const QString wanted = m_picking.picking ? m_picking.current_value : QString();
    auto last_row_with = [&](int page, int column) {
        QTreeWidget* list = m_lists[page];
        // Searched from the end, so of several equal texts the last row wins.
        for (int r = list->topLevelItemCount() - 1; r >= 0; --r)
            if (list->topLevelItem(r)->text(column) == wanted) return r;
        return -1;
    };
    if (opener_page == 1) {
        if (m_lists[0]->topLevelItemCount() == 0) return;
        // No match gives -1, which max() turns into row 0; the first picture is also taken when
        // there is no current value.
        const int row = wanted.isEmpty() ? 0 : std::max(0, last_row_with(0, 0));
        select(0, row);
        show_details(0);
        m_lists[0]->setFocus();
        return;
    }
    int found = -1;
    if (m_lists.size() > 1 && m_lists[1]->topLevelItemCount() > 0) {
        // Without an ID column the file name is compared instead.
        const int id_column = m_spec.pages[1].resource_id_column ? 1 : 0;
        found = wanted.isEmpty() ? -1 : last_row_with(1, id_column);
        // Row 0 is selected when nothing matches, but the page is switched just for a real match.
        select(1, std::max(0, found));
        if (found >= 0) switch_page(1);
        show_details(1);
        m_lists[1]->setFocus();
    }
    // Page 2 is tried when page 1 had no match. An empty value is kept out, since it would equal
    // the empty text of a missing column.
    if (found < 0 && m_lists.size() > 2 && m_lists[2]->topLevelItemCount() > 0 && !wanted.isEmpty()) {
        const int row = last_row_with(2, 1);
        if (row >= 0) {
            select(2, row);
            switch_page(2);
            show_details(2);
            m_lists[2]->setFocus();
        }
    }
}

void ResourceManagerDialog::clear_details() {
    // The preview and the three labels are created together, so this one test covers them all.
    if (!m_preview) return;
    m_preview->clear();
    m_format->setText(QStringLiteral("图片格式："));
    m_size->setText(QStringLiteral("文件尺寸："));
    m_dimensions->setText(QStringLiteral("图片尺寸："));
}

void ResourceManagerDialog::show_details(int page) {
    if (!m_preview) return;
    const int row = selected_row(page);
    // Falls back to the current item when it is not marked as selected, so the pane can still
    // describe it.
    QTreeWidgetItem* item = row >= 0 ? m_lists[page]->topLevelItem(row) : m_lists[page]->currentItem();
    if (!item) return;
    const QString path = folder_entry_path(folder(page).path(), item->text(0));
    const PictureDetails d = picture_details(path, page > 0);
    m_format->setText(d.format);
    m_size->setText(d.size);
    m_dimensions->setText(d.dimensions);
    QImageReader reader(path);
    QSize size = reader.size();
    // Large pictures are scaled while being read: 1024 by 512 becomes 256 by 128. Smaller ones
    // keep their size and are not enlarged.
    if (size.isValid() && (size.width() > 256 || size.height() > 256)) reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
    // A picture that cannot be read gives a null image, which empties the preview.
    m_preview->setPixmap(QPixmap::fromImage(reader.read()));
}

void ResourceManagerDialog::tell(const QString& text) {
    if (m_hooks.tell) m_hooks.tell(text);
    else QMessageBox::information(this, windowTitle(), text);
}

void ResourceManagerDialog::run(ResourceAction action) {
    switch (action) {
    case ResourceAction::Import: import_single(); break;
    case ResourceAction::BatchImport: import_batch(); break;
    case ResourceAction::Rename: rename_selected(); break;
    case ResourceAction::Delete: delete_selected(); break;
    case ResourceAction::Export: export_selected(); break;
    case ResourceAction::Open: open_selected(); break;
    case ResourceAction::Play: play_selected(); break;
    case ResourceAction::Stop:
        if (m_player) m_player->stop();
        break;
    case ResourceAction::Use: use_selected(); break;
    case ResourceAction::Back: back_to_abis(); break;
    }
}

CopyProgress ResourceManagerDialog::copy_progress(const QString& source) {
    // An empty function means no progress: a small file is copied without a dialog.
    if (QFileInfo(source).size() < kLargeResourceBytes) return {};
    // Modal to this dialog: each step of the copy lets the windows paint and the user cancel.
    auto progress = std::make_shared<QProgressDialog>(QStringLiteral("正在复制 ") + QFileInfo(source).fileName() + QStringLiteral("……"),
                                                      QStringLiteral("取消"), 0, 1000, this);
    progress->setWindowTitle(windowTitle());
    progress->setWindowModality(Qt::WindowModal);
    // Shown at once instead of after Qt's default delay.
    progress->setMinimumDuration(0);
    // Reaching 1000 neither resets nor hides the dialog; it goes away when the last copy of the
    // returned function is destroyed.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // std::function needs a copyable callable, hence the shared pointer.
    return [progress](qint64 done, qint64 total) {
        // Counted in thousandths, so sizes beyond the range of int fit: 48 of 64 MiB gives 750. An
        // empty file counts as finished, which avoids a division by zero. On a modal dialog
        // setValue() also handles events, and so a click on cancel is seen by the next line.
        progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        return !progress->wasCanceled();
    };
}

// True means that a file was imported and its row added and selected. A cancelled copy returns
// false with no message and leaves *failed as the caller set it; otherwise *failed takes the
// outcome's own flag, which keeps failures apart from other refusals.
bool ResourceManagerDialog::import_one(const QString& path, bool batch, bool* failed) {
    const ResourceOutcome out = import_resource(m_spec, folder(m_page), path, batch, copy_progress(path));
    if (out.cancelled) return false;
    if (!out.done) {
        tell(out.message);
        if (failed) *failed = out.failed;
        return false;
    }
    select(m_page, m_lists[m_page]->indexOfTopLevelItem(add_row(m_page, out.name)));
    return true;
}

void ResourceManagerDialog::import_single() {
    const ResourcePage& page = m_spec.pages[m_page];
    const QString path = m_hooks.choose_open_file
                             ? m_hooks.choose_open_file(page.open_title, page.open_filter)
                             : choose_file(this, FileDialogMode::Open, page.open_title, page.open_filter);
    // An empty path means that the file box was cancelled.
    if (path.isEmpty()) return;
    if (!import_one(path, false)) return;
    show_details(m_page);
    if (m_hooks.mark_modified) m_hooks.mark_modified();
}

void ResourceManagerDialog::import_batch() {
    const ResourcePage& page = m_spec.pages[m_page];
    const QString chosen = m_hooks.choose_files ? m_hooks.choose_files(page.batch_title, page.batch_filter)
                                                : choose_files(this, page.batch_title, page.batch_filter);
    if (chosen.isEmpty()) return;
    bool any_failed = false, any_copied = false;
    // The chosen files come as one text joined by semicolons: "a.png;b.png" gives two paths, and
    // empty pieces are dropped.
    for (const QString& path : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool failed = false;
        // The call stands on the right of |=, so it runs for every path; a failed or cancelled
        // file does not stop the rest.
        any_copied |= import_one(path, true, &failed);
        any_failed |= failed;
    }
    show_details(m_page);
    // One copied file is enough to mark the project. With none copied, it is marked as long as no
    // outcome was flagged as failed.
    if ((any_copied || !any_failed) && m_hooks.mark_modified) m_hooks.mark_modified();
}

void ResourceManagerDialog::rename_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Rename));
    QTreeWidgetItem* item = m_lists[m_page]->topLevelItem(row);
    const QString old_name = item->text(0);
    const ResourceFolder f = folder(m_page);
    // Asked before the prompt, so the user does not type a name for a file that may not be
    // renamed.
    if (const QString refusal = app_icon_refusal(f, old_name, ResourceAction::Rename); !refusal.isEmpty()) return tell(refusal);
    const QString title = QStringLiteral("修改名称");
    const QString& prompt = m_spec.pages[m_page].rename_prompt;
    // No value means that the prompt was cancelled; an empty text is an answer and goes on to
    // rename_resource(), which decides about it.
    std::optional<QString> answer;
    if (m_hooks.ask_text) {
        answer = m_hooks.ask_text(title, prompt, old_name);
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, old_name, &ok);
        if (ok) answer = text;
    }
    if (!answer) return;
    const ResourceOutcome out = rename_resource(f, old_name, *answer);
    if (!out.done) return tell(out.message);
    // The row takes the name the outcome reports, not the text typed, because later actions build
    // the path from it. The ID follows from the name and is renewed with it.
    item->setText(0, out.name);
    if (m_spec.pages[m_page].resource_id_column) item->setText(1, resource_id(out.name));
    // The renamed file lives in the working folder only: without the flag, closing the project
    // would drop the change unasked.
    if (m_hooks.mark_modified) m_hooks.mark_modified();
}

void ResourceManagerDialog::delete_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Delete));
    QTreeWidget* list = m_lists[m_page];
    const QString name = list->topLevelItem(row)->text(0);
    const ResourceFolder f = folder(m_page);
    if (const QString refusal = app_icon_refusal(f, name, ResourceAction::Delete); !refusal.isEmpty()) return tell(refusal);
    const ResourceOutcome out = delete_resource(f, name);
    if (!out.done) return tell(out.message);
    {
        // Taking out the current row makes Qt choose a neighbour and signal it, which would load a
        // picture that the next lines may replace.
        const QSignalBlocker block(list);
        delete list->takeTopLevelItem(row);
    }
    // Deleting row 3 selects row 2. Deleting row 0 gives -1 and no selection, or row 0 again under
    // BeforeOrFirst; if the list is now empty, select() finds that out of range and clears.
    int next = row - 1;
    if (next < 0 && m_spec.after_delete == AfterDelete::BeforeOrFirst) next = 0;
    select(m_page, next);
    // Wipes the deleted picture's details. This also wipes what select() may have just shown, so
    // the details are loaded again when a row is selected.
    clear_details();
    if (selected_row(m_page) >= 0) show_details(m_page);
    if (m_hooks.mark_modified) m_hooks.mark_modified();
}

void ResourceManagerDialog::export_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Export));
    const QString name = m_lists[m_page]->topLevelItem(row)->text(0);
    const ResourcePage& page = m_spec.pages[m_page];
    const QString target = m_hooks.choose_save_file
                               ? m_hooks.choose_save_file(page.save_title, page.save_filter, name)
                               : choose_file(this, FileDialogMode::Save, page.save_title, page.save_filter, {}, name);
    if (target.isEmpty()) return;
    // Needed just for the size, which decides whether the copy gets a progress dialog.
    const QString source = folder_entry_path(folder(m_page).path(), name);
    const ResourceOutcome out = export_resource(folder(m_page), name, target, copy_progress(source));
    // A cancel is the user's own choice and gets no message. The project is not marked modified,
    // since an export leaves it unchanged.
    if (!out.done && !out.cancelled) tell(out.message);
}

void ResourceManagerDialog::open_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Open));
    const QString path = folder_entry_path(folder(m_page).path(), m_lists[m_page]->topLevelItem(row)->text(0));
    if (m_hooks.open_file) m_hooks.open_file(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ResourceManagerDialog::play_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Play));
    const QString path = folder_entry_path(folder(m_page).path(), m_lists[m_page]->topLevelItem(row)->text(0));
    // Without a player there are no decoders to try, so the fixed message is shown.
    if (!m_player) return tell(ResourceSoundPlayer::kNoDecodersMessage);
    // Reports a sound that cannot start; one that breaks off later comes through the failed signal
    // connected in the constructor.
    if (!m_player->play(path)) tell(m_player->error());
}

void ResourceManagerDialog::use_selected() {
    const int row = selected_row(m_page);
    if (row < 0) return tell(m_spec.no_selection_message(ResourceAction::Use));
    QTreeWidgetItem* item = m_lists[m_page]->topLevelItem(row);
    // Page 0 gives the file name, the other pages the resource ID, the same forms that preselect()
    // looks for on the next opening. The ID is worked out from the name, so it does not depend on
    // the page having an ID column.
    m_chosen = m_page == 0 ? item->text(0) : resource_id(item->text(0));
    accept();
}

void ResourceManagerDialog::choose_abi(int row) {
    // Also covers an item that is not in the list, for which indexOfTopLevelItem() gives -1.
    if (!m_abi_list || row < 0 || row >= m_abi_list->topLevelItemCount()) return;
    // Must be set before fill_list(), which reaches the ABI's folder through folder().
    m_abi = m_abi_list->topLevelItem(row)->text(0);
    m_lists[0]->show();
    m_lists[0]->raise();
    m_abi_list->hide();
    fill_list(0);
    if (m_lists[0]->topLevelItemCount() > 0) select(0, 0);
    set_abi_buttons_enabled(true);
}

// m_abi and the file rows stay as they are; the next choose_abi() replaces both.
void ResourceManagerDialog::back_to_abis() {
    if (!m_abi_list) return;
    m_abi_list->show();
    m_abi_list->raise();
    m_lists[0]->hide();
    set_abi_buttons_enabled(false);
}

void ResourceManagerDialog::set_abi_buttons_enabled(bool enabled) {
    // Covers all the dialog's buttons, Back included: while the ABI list shows there is no file to
    // act on and no level to return to.
    for (QPushButton* b : m_buttons) b->setEnabled(enabled);
}

}  // namespace qiv
