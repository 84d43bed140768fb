#pragma once
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/resource_operations.h"
#include "dialogs/resource_specs.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class ResourceSoundPlayer;

// What a resource dialog asks of the user and of the program; an unset member takes the
// standard form owned by the dialog (message box, file dialogs, input box, the desktop's
// open). Tests replace them.
struct ResourceDialogHooks {
    std::function<void(const QString& text)> tell;
    std::function<QString(const QString& title, const QString& filter)> choose_open_file;
    // The chosen full paths joined by ";", empty when cancelled.
    std::function<QString(const QString& title, const QString& filter)> choose_files;
    std::function<QString(const QString& title, const QString& filter, const QString& preset)> choose_save_file;
    std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& preset)> ask_text;
    std::function<void()> mark_modified;
    std::function<void(const QString& path)> open_file;
};

// The picture dialog as the picker of a property value.
struct PicturePicking {
    bool picking = false;
    int kind = 0;           // the selected component kind
    QString current_value;  // the property's current cell text
};

// One resource dialog of any kind, run over its spec and a root folder. The lists are read from
// the folders at every opening, sorted by name; the picture preview is made only for the row
// shown.
class ResourceManagerDialog : public QDialog {
    Q_OBJECT
public:
    // opener_page: the picture dialog's page, 1 assets, 2 res.
    ResourceManagerDialog(ResourceDialogSpec spec, QString root, ResourceDialogHooks hooks, QWidget* owner,
                          int opener_page = 1, PicturePicking picking = {}, ResourceSoundPlayer* player = nullptr);
    ~ResourceManagerDialog() override;

    const ResourceDialogSpec& spec() const { return m_spec; }
    int current_page() const { return m_page; }
    QTreeWidget* list(int page) const { return m_lists.at(page); }
    QTreeWidget* abi_list() const { return m_abi_list; }
    QString current_abi() const { return m_abi; }
    // The value chosen with 使用图片 (file name or resource id), empty when none.
    QString chosen_value() const { return m_chosen; }
    // The selected row of the page's list, -1 when none.
    int selected_row(int page) const;

    void run(ResourceAction action);
    void switch_page(int page);
    void choose_abi(int row);

private:
    ResourceFolder folder(int page) const;
    void build_controls();
    void fill_list(int page);
    QTreeWidgetItem* add_row(int page, const QString& name);
    void select(int page, int row);
    void show_details(int page);
    void clear_details();
    void preselect(int opener_page);
    QIcon row_icon(const QString& name);
    void tell(const QString& text);
    bool import_one(const QString& path, bool batch, bool* failed = nullptr);
    // The progress of copying a large file (empty for a small one).
    CopyProgress copy_progress(const QString& source);
    void import_single();
    void import_batch();
    void rename_selected();
    void delete_selected();
    void export_selected();
    void open_selected();
    void play_selected();
    void use_selected();
    void back_to_abis();
    void set_abi_buttons_enabled(bool enabled);

    ResourceDialogSpec m_spec;
    QString m_root;
    ResourceDialogHooks m_hooks;
    PicturePicking m_picking;
    ResourceSoundPlayer* m_player = nullptr;
    std::vector<QTreeWidget*> m_lists;
    QTreeWidget* m_abi_list = nullptr;
    QComboBox* m_pages = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_format = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_dimensions = nullptr;
    QHash<ResourceAction, QPushButton*> m_buttons;
    QHash<QString, QIcon> m_icons;  // by the name's last four characters
    int m_page = 0;
    QString m_abi;
    QString m_chosen;
};

}  // namespace qiv
