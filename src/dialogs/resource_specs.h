#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace qiv {

// The six resource managers as data: each dialog is one spec of pages (folder, list patterns,
// columns, the ordered chains of name rules with their messages), buttons and variant flags.
// The generic operations (resource_operations.h) and the one dialog widget run over it.

enum class ResourceDialogKind { Pictures, Sounds, Others, Layouts, Jars, NativeLibraries };

// A name rule of an import or rename chain: true refuses the name.
enum class NameRule {
    NameIsR,           // the name less its last four characters is "R"
    Exists,            // the target folder holds the name (case ignored)
    NotResourceName,   // is_resource_file_name is false
    AppIconName,       // "icon.png" or "icon.9.png"
    NotValidResName,   // is_valid_res_name is false
    NoLeadingLetter,   // starts_with_ascii_letter is false
    StemTaken,         // the folder holds stem + ".9.png", ".png" or ".xml"
    StemNull,          // the stem is "null"
    StemNew,           // the stem is "new"
    DoubleByte,        // has_double_byte_chars
    NullXml,           // "null.xml"
    NewXml,            // "new.xml"
    NoLibPrefix,       // the first three characters are not "lib"
};
// "%1" in the message stands for the file name.
struct NameCheck {
    NameRule rule;
    QString message;
};
using NameChain = std::vector<NameCheck>;

enum class ResourceAction { Import, BatchImport, Rename, Delete, Export, Open, Play, Stop, Use, Back };

struct ResourceButton {
    QString name;
    QString text;
    ResourceAction action;
    QRect place;
    bool icon = false;  // drawn with an icon
};

struct ResourcePage {
    QString title;      // the page chooser's item text (pictures only)
    QString list_name;  // object name of its list
    QString folder;     // under the root; "libs/%1" is the ABI folder of the native libraries
    QStringList patterns;
    bool other_files_only = false;   // keep only is_other_resource_file names
    bool resource_id_column = false;
    std::vector<int> column_widths;  // "文件名" first
    NameChain import_checks, batch_checks, rename_checks;
    bool protect_app_icon = false;   // icon.png is neither renamed nor deleted here
    QString rename_prompt;
    bool create_folder = false;      // an import creates the missing folders, outer first
    QString open_title, open_filter, batch_title, batch_filter, save_title, save_filter;
};

enum class RowIcon { Shell, ListOwn };
enum class AfterDelete { BeforeOrNone, BeforeOrFirst };

struct ResourceDialogSpec {
    ResourceDialogKind kind = ResourceDialogKind::Sounds;
    QString caption;
    QSize size;
    QRect list_place;
    std::vector<ResourcePage> pages;
    std::vector<ResourceButton> buttons;
    // The message for an action tried with no row selected.
    std::vector<std::pair<ResourceAction, QString>> no_selection;
    qint64 size_limit = 0;  // bytes; 0: none
    QString size_message;
    RowIcon row_icon = RowIcon::Shell;
    AfterDelete after_delete = AfterDelete::BeforeOrNone;
    ResourceAction double_click = ResourceAction::Back;  // Back: nothing
    bool details_pane = false;    // the picture preview and its three labels
    bool picking = false;         // may serve as the picker of a property value
    bool abi_page = false;        // the native libraries' ABI list in front of the file list
    bool page_switch_selects_first = false;
    bool creates_page_folders = false;  // the picture dialog makes its folders when it opens

    QString no_selection_message(ResourceAction action) const;
};

// Where a dialog runs: the IDE, or the class-library tool with its reduced dialogs.
struct ResourceVariant {
    bool library_tool = false;
};

ResourceDialogSpec resource_dialog_spec(ResourceDialogKind kind, ResourceVariant variant = {});

// The seven ABI folders the native-library dialog offers, in its order.
QStringList native_library_abis();

// The first rule of the chain that refuses the name in that folder: its message with the name
// filled in, or the empty text when every rule passes.
QString first_refusal(const NameChain& chain, const QString& name, const QString& folder);

}  // namespace qiv
