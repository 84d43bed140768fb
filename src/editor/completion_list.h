#pragma once
#include "editor/completion.h"
#include "editor/completion_list_view.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <unordered_map>

namespace qiv {

class EditorComponent;
class XmlTree;

// What the completion list reads of the open project and the catalogue.
struct CompletionSources {
    std::function<QString()> component_catalogue;       // the open window and its components
    std::function<QString()> library_catalogue;
    std::function<QString()> current_window_name;
    std::function<QString(const QString& name)> component_type;  // 类型 of a component, empty when none
    std::function<const XmlTree&()> library_tree;
    // Moves the list for the caret's point in the editor (client pixels).
    std::function<void(QWidget& list, QPoint caret)> place_list;
    std::function<void(int type)> show_command_tip;  // type 3 after a routine was completed
};

// The completion list of the code editor: built from the catalogues as the user types, moved
// under the caret, driven by keys in the editor and in the list, committed into the editor.
class CompletionList : public QObject {
    Q_OBJECT
public:
    CompletionList(EditorComponent& editor, CompletionListView& list, CompletionSources sources, QObject* parent = nullptr);
    ~CompletionList() override;

    // The editor's character message (before insertion; Enter and Backspace after the editor).
    int handle_editor_char(int ch);
    // The editor's key-down message, before the editor handles the key.
    int handle_completion_key(int virtual_key);
    // A key pressed in the list; false when the list consumed it.
    bool handle_completion_list_key(int virtual_key, int qt_key, const QString& text, Qt::KeyboardModifiers modifiers);
    void accept_hint_item();

    void show_completion_list(int ch, QPoint caret);
    void rebuild_local_variable_catalogue();
    void hide();
    bool visible() const;

    // Icons of the list, one per kind: kind k is icon k.
    void set_icons(std::function<QIcon(int kind)> icon)
    {
        m_icon = std::move(icon);
        forget_rows();
    }

    bool busy = false;  // a list is being built
    QString mode = QStringLiteral("A");
    QString prefix;
    int caret_pos = 0;
    int column_width = 160;  // the width of each row: 160 up to ten items, 143 with a scroll bar
    const QString& local_catalogue() const { return m_local_catalogue; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Prepared entries with the rows they were listed in, found by the entry's number.
    struct Listed {
        PreparedCatalogue entries;
        std::vector<const CompletionRow*> rows;
        void set(PreparedCatalogue prepared);
    };
    // A catalogue text and its entries, taken apart again only when the text changes.
    struct CachedCatalogue {
        QString text;
        Listed listed;
        bool update(const QString& now);  // whether the text changed
    };
    // Shows the rows in place of those shown; the list is not hidden in between.
    void fill(std::vector<const CompletionRow*> rows);
    // The rows of the matched entries of the catalogues filtered, in the order given.
    std::vector<const CompletionRow*> rows_of(const std::vector<CompletionMatch>& matches,
                                              std::initializer_list<Listed*> catalogues);
    // A row of the entry's name, kind and icon, made at the entry's first listing and kept.
    const CompletionRow& row_of(const CompletionEntry& entry);
    void forget_rows();
    void place(QPoint caret);
    void present();
    void clear_rows();
    void select_row(int row, bool focus_list);
    void step_selection(int step, bool focus_list);
    void commit_from_editor();
    void commit_from_list();
    void delete_typed_prefix();
    // A key the user could have typed, delivered to the editor after the current message.
    void post_key(int qt_key, const QString& text = {});
    QString text_between(int start, int end) const;

    EditorComponent& m_editor;
    QPointer<CompletionListView> m_list;
    const QObject* m_list_object;  // the list's address, for telling its events apart
    CompletionSources m_sources;
    QString m_local_catalogue;
    Listed m_local_entries;
    Listed m_member_entries;  // modes B and C: the members of one class
    CachedCatalogue m_components;
    CachedCatalogue m_library;
    std::function<QIcon(int)> m_icon;
    struct EntryHash {
        std::size_t operator()(const CompletionEntry& entry) const noexcept;
    };
    std::unordered_map<CompletionEntry, CompletionRow, EntryHash> m_rows;
};

}  // namespace qiv
