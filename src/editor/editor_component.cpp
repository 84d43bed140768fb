/*
 * Joins a host frame and the Scintilla view inside it to a table of routines bound by event
 * number. create makes the two widgets and connects the view's signals; each signal is packed into
 * EditorEventArgs and passed to raise_event, which looks up the slot and calls the routine.
 * Geometry calls act on the host, while text and menu commands go to the view through
 * send_message. Both widgets belong to Qt parents and are held by QPointer, so methods test the
 * pointers before using them.
 */
#include "editor/editor_component.h"

#include "common/text_helpers.h"
#include "editor/editor_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace qiv {

namespace {
// Set by every create from its last argument; while true no editor handles Tab itself.
bool s_tab_handling_off = false;
}  // namespace

EditorComponent::EditorComponent() = default;

// The widgets go with their parent; only the link back to this object is cut, so that no event
// reaches a destroyed object.
EditorComponent::~EditorComponent()
{
    release_held_documents();
    // The parent may have destroyed the widgets already; the QPointers are then null and there is
    // nothing to cut.
    if (m_editor) {
        QObject::disconnect(m_editor, nullptr, nullptr, nullptr);
        m_editor->detach();
    }
    if (m_host)
        m_host->detach();
    // The menu is a child of the view, so the pointer is null if the view went first; otherwise
    // the menu goes here.
    delete m_builtin_menu;
}

bool EditorComponent::create(QWidget* parent, int left, int top, int width, int height,
                             int no_tab_handling)
{
    s_tab_handling_off = no_tab_handling != 0;
    // On a repeated create the former pair is cut loose as in the destructor, so that its signals
    // raise no events here any more. The widgets themselves stay with their parent. Bound routines
    // are kept and serve the new view.
    if (m_editor) {
        QObject::disconnect(m_editor, nullptr, nullptr, nullptr);
        m_editor->detach();
    }
    if (m_host)
        m_host->detach();
    auto* host = new EditorHost(this, parent);
    host->setFrameShape(QFrame::NoFrame);
    host->setGeometry(left, top, width, height);
    m_host = host;
    m_editor = new EditorView(this, host);
    m_editor->setGeometry(host->contentsRect());
    host->show();
    m_editor->show();
    connect_notifications();
    // These settings go through send_message, which drops them while m_editor is null, so they
    // must follow the view's creation.
    set_mod_event_mask(0x7FFFF);
    use_crlf();
    send_message(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    fit_scroll_width();
    return true;
}

bool EditorComponent::is_created() const { return m_host != nullptr; }
bool EditorComponent::ready() const { return m_editor != nullptr; }

bool EditorComponent::bind_event(int code, EditorEventRoutine routine)
{
    const int slot = editor_event_slot(code);
    if (slot < 0)
        return false;
    // Read before the move, which leaves the routine in an unspecified state.
    const bool stored = bool(routine);
    m_routines[size_t(slot)] = std::move(routine);
    return stored;
}

bool EditorComponent::has_routine(int code) const
{
    const int slot = editor_event_slot(code);
    return slot >= 0 && bool(m_routines[size_t(slot)]);
}

// A result of 0 can come from the routine or mean that none is bound. A caller who must tell these
// apart asks has_routine first, as run_menu_command does.
int EditorComponent::raise_event(int code, const EditorEventArgs& args)
{
    const int slot = editor_event_slot(code);
    if (slot < 0 || !m_routines[size_t(slot)])
        return 0;
    // A copy: the routine may rebind its own slot while it runs.
    const EditorEventRoutine routine = m_routines[size_t(slot)];
    return routine(args);
}

// The view lies inside the frame's border, so this has to run again whenever the border's width
// changes.
void EditorComponent::fit_editor()
{
    if (m_host && m_editor)
        m_editor->setGeometry(m_host->contentsRect());
}

// Line ends belong to the document: every document the editor shows writes CR LF.
void EditorComponent::use_crlf()
{
    send_message(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
}

// The horizontal scroll bar shows only while a line drawn is wider than the view: the scroll
// width starts at one pixel and grows with the widest line the editor has drawn (Scintilla's
// default of 2000 pixels showed a bar on an empty document).
void EditorComponent::fit_scroll_width()
{
    // A width grown to 640 with an earlier wide line goes back to 1; a width still at 1 needs no
    // message.
    if (send_message(QsciScintillaBase::SCI_GETSCROLLWIDTH) != 1)
        send_message(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
}

QRect EditorComponent::get_window_rect() const
{
    if (!m_host)
        return {};
    return QRect(m_host->mapToGlobal(QPoint(0, 0)), m_host->size());
}

int EditorComponent::left() const { return m_host ? m_host->x() : 0; }
int EditorComponent::top() const { return m_host ? m_host->y() : 0; }
int EditorComponent::width() const { return m_host ? m_host->width() : 0; }
int EditorComponent::height() const { return m_host ? m_host->height() : 0; }
void EditorComponent::set_left(int value) { move(value, {}, {}, {}); }
void EditorComponent::set_top(int value) { move({}, value, {}, {}); }
void EditorComponent::set_width(int value) { move({}, {}, value, {}); }
void EditorComponent::set_height(int value) { move({}, {}, {}, value); }

// A value not given keeps what the host has now, which lets the four setters share this method: a
// host at (10, 20) of 400 by 350 given only width 500 becomes (10, 20) of 500 by 350. A host
// without a parent widget is not moved.
void EditorComponent::move(std::optional<int> left, std::optional<int> top,
                           std::optional<int> width, std::optional<int> height)
{
    if (!m_host || !m_host->parentWidget())
        return;
    const QRect now = m_host->geometry();
    m_host->setGeometry(left.value_or(now.x()), top.value_or(now.y()),
                        width.value_or(now.width()), height.value_or(now.height()));
}

int EditorComponent::border_style() const { return m_border_style; }

int EditorComponent::set_border_style(int style)
{
    if (m_host) {
        switch (style) {
        case 0: m_host->setFrameStyle(QFrame::NoFrame); break;
        case 1: m_host->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); m_host->setLineWidth(2); break;
        case 2: m_host->setFrameStyle(QFrame::Panel | QFrame::Raised); m_host->setLineWidth(2); break;
        case 3: m_host->setFrameStyle(QFrame::Panel | QFrame::Sunken); m_host->setLineWidth(1); break;
        case 4: m_host->setFrameStyle(QFrame::Panel | QFrame::Sunken); m_host->setLineWidth(3); break;
        case 5: m_host->setFrameStyle(QFrame::Box | QFrame::Plain); m_host->setLineWidth(1); break;
        default: break;
        }
    }
    // The number is stored even when it names no frame, so border_style returns what was last set,
    // whatever the frame looks like.
    m_border_style = style;
    // The new frame changes contentsRect: style 4, with a line width of 3, leaves 394 by 344
    // pixels of a 400 by 350 host for the view.
    fit_editor();
    return 0;
}

// Answers with the value last given to set_visible and does not ask the widget.
bool EditorComponent::visible() const { return m_visible; }

bool EditorComponent::set_visible(bool value)
{
    if (m_host)
        m_host->setVisible(value);
    m_visible = value;
    return false;
}

// Puts the host directly beneath the given widget. Qt's stackUnder works among siblings only, so
// both need the same parent.
void EditorComponent::set_z_order(QWidget* after)
{
    if (m_host && after && after != m_host)
        m_host->stackUnder(after);
}

void EditorComponent::set_parent(QWidget* parent)
{
    if (!m_host)
        return;
    // Read before setParent, because Qt hides a widget that changes its parent. isVisibleTo
    // ignores whether the old parent is itself on screen, so a host in a hidden window still
    // counts as shown.
    const bool shown = m_host->isVisibleTo(m_host->parentWidget());
    m_host->setParent(parent);
    m_host->setVisible(shown);
}

long EditorComponent::send_message(unsigned int message, unsigned long wparam, long lparam) const
{
    return m_editor ? m_editor->SendScintilla(message, wparam, lparam) : 0;
}

QFrame* EditorComponent::host_handle() const { return m_host; }
QsciScintillaBase* EditorComponent::editor_handle() const { return m_editor; }

void EditorComponent::keep_pixels_under(QWidget* cover)
{
    if (m_editor)
        m_editor->keep_pixels_under(cover);
}

// False before create, since send_message then returns 0, which is not the UTF-8 code page.
bool EditorComponent::utf8_mode() const
{
    return send_message(QsciScintillaBase::SCI_GETCODEPAGE) == QsciScintillaBase::SC_CP_UTF8;
}

bool EditorComponent::set_utf8_mode(bool on)
{
    return send_message(QsciScintillaBase::SCI_SETCODEPAGE,
                        on ? QsciScintillaBase::SC_CP_UTF8 : 0) == 1;
}

bool EditorComponent::tab_handling_off() { return s_tab_handling_off; }

int EditorComponent::context_menu_mode() const { return m_context_menu_mode; }

bool EditorComponent::set_context_menu(int mode, QMenu* menu)
{
    m_context_menu_mode = mode;
    // The menu stays the caller's and is held by QPointer, so its deletion elsewhere reads as no
    // menu. In modes 0 and 1 a menu passed in is not kept, and the result is false.
    m_context_menu = mode > 1 ? menu : nullptr;
    return m_context_menu != nullptr;
}

// Translates the view's signals into numbered events. The connections name no receiver object, so
// Qt keeps them until the view dies or they are disconnected; as the lambdas capture this, the
// destructor and a repeated create must disconnect the view.
void EditorComponent::connect_notifications()
{
    using B = QsciScintillaBase;
    EditorView* v = m_editor;
    auto raise0 = [this](int code) { return [this, code] { raise_event(code, {}); }; };
    // Fills the values from index 0 in the order given. Events that leave a gap or carry text set
    // up their arguments by hand instead.
    auto args = [](std::initializer_list<qint64> values) {
        EditorEventArgs a;
        size_t i = 0;
        for (qint64 value : values)
            a.values[i++] = value;
        return a;
    };
    QObject::connect(v, &B::SCN_STYLENEEDED, [=, this](int p) {
        // The class's own styling comes before the bound routine, so the routine runs after it.
        style_needed(p);
        raise_event(editor_event::style_needed, args({p}));
    });
    QObject::connect(v, &B::SCN_CHARADDED, [=, this](int ch) { raise_event(editor_event::char_added, args({ch})); });
    QObject::connect(v, &B::SCN_SAVEPOINTREACHED, raise0(editor_event::save_point_reached));
    QObject::connect(v, &B::SCN_SAVEPOINTLEFT, raise0(editor_event::save_point_left));
    QObject::connect(v, &B::SCN_MODIFYATTEMPTRO, raise0(editor_event::modify_attempt_read_only));
    QObject::connect(v, &B::SCN_UPDATEUI, [=, this](int updated) { raise_event(editor_event::update_ui, args({updated})); });
    QObject::connect(v, &B::SCN_MODIFIED, [this](int position, int type, const char* text, int length,
                                                 int lines_added, int line, int level_now,
                                                 int level_prev, int token, int annotation_lines) {
        EditorEventArgs a;
        // Index 2 gets 0 here because the text travels separately, through set_text below; the
        // numbers after it keep their places either way.
        a.values = {position, type, 0, length, lines_added, line, level_now, level_prev, token,
                    annotation_lines};
        // Both tests are needed, as Scintilla reports a style change with a length but no text.
        // The length is passed on because the text need not end in a zero byte.
        if (text && length > 0)
            a.set_text(QByteArray(text, length), utf8_mode());
        raise_event(editor_event::modified, a);
    });
    QObject::connect(v, &B::SCN_AUTOCCHARDELETED, raise0(editor_event::autocompletion_char_deleted));
    QObject::connect(v, &B::SCN_DOUBLECLICK, [=, this](int p, int, int m) { raise_event(editor_event::double_click, args({p, m})); });
    // The order changes here: the margin comes first, then position and modifiers. A plain click
    // in margin 1 at position 120 arrives as 1, 120, 0.
    QObject::connect(v, &B::SCN_MARGINCLICK, [=, this](int p, int m, int margin) { raise_event(editor_event::margin_click, args({margin, p, m})); });
    // Start and end of a dwell share one event; the fourth value tells them apart, 0 for the start
    // and 1 for the end.
    QObject::connect(v, &B::SCN_DWELLSTART, [=, this](int p, int x, int y) { raise_event(editor_event::dwell, args({p, x, y, 0})); });
    QObject::connect(v, &B::SCN_DWELLEND, [=, this](int p, int x, int y) { raise_event(editor_event::dwell, args({p, x, y, 1})); });
    QObject::connect(v, &B::SCN_HOTSPOTCLICK, [=, this](int p, int m) { raise_event(editor_event::hotspot_click, args({p, m})); });
    QObject::connect(v, &B::SCN_HOTSPOTDOUBLECLICK, [=, this](int p, int m) { raise_event(editor_event::hotspot_double_click, args({p, m})); });
    QObject::connect(v, &B::SCN_HOTSPOTRELEASECLICK, [this](int, int) { raise_event(editor_event::hotspot_release_click, {}); });
    QObject::connect(v, &B::SCN_CALLTIPCLICK, [this](int) { raise_event(editor_event::call_tip_click, {}); });
    QObject::connect(v, &B::SCN_INDICATORCLICK, [=, this](int p, int m) { raise_event(editor_event::indicator_click, args({p, m})); });
    QObject::connect(v, &B::SCN_INDICATORRELEASE, [=, this](int p, int m) { raise_event(editor_event::indicator_release, args({p, m})); });
    // The pointer is handed on as an integer and what it points to is not copied, so a routine
    // that needs the content must read it before returning.
    QObject::connect(v, &B::SCN_MACRORECORD, [=, this](unsigned int msg, unsigned long w, void* l) {
        raise_event(editor_event::macro_record, args({qint64(msg), qint64(w), qint64(reinterpret_cast<qintptr>(l))}));
    });
    QObject::connect(v, qOverload<const char*, int>(&B::SCN_AUTOCSELECTION), [this](const char* text, int p) {
        EditorEventArgs a;
        a.values[1] = p;
        a.set_text(QByteArray(text ? text : ""));
        raise_event(editor_event::autocompletion_selection, a);
    });
    QObject::connect(v, &B::SCN_AUTOCCANCELLED, raise0(editor_event::autocompletion_cancelled));
    QObject::connect(v, &B::SCN_NEEDSHOWN, [=, this](int p, int) { raise_event(editor_event::need_shown, args({p})); });
    QObject::connect(v, &B::SCN_PAINTED, raise0(editor_event::painted));
    QObject::connect(v, &B::SCN_ZOOM, raise0(editor_event::zoom));
    // The signal is overloaded, hence qOverload. The list type goes to index 0 and the position to
    // index 2; a null text becomes an empty one.
    QObject::connect(v, qOverload<const char*, int, int, int, int>(&B::SCN_USERLISTSELECTION),
                     [this](const char* text, int list_type, int, int, int position) {
                         EditorEventArgs a;
                         a.values[0] = list_type;
                         a.values[2] = position;
                         a.set_text(QByteArray(text ? text : ""));
                         raise_event(editor_event::user_list_selection, a);
                     });
}

QMenu* EditorComponent::make_builtin_context_menu()
{
    // The previous menu is deleted only now and not when it closes, so the action that exec
    // returned is still valid when show_context_menu reads its id.
    delete m_builtin_menu;
    auto* menu = new QMenu(m_editor);
    m_builtin_menu = menu;
    // An entry without a caption becomes a separator. Its 100 is never stored in the action, so
    // the loop below reads 0 for it and greys nothing.
    const struct { int id; const char* caption; } items[] = {
        {101, "撤销"}, {102, "重做"}, {100, nullptr}, {103, "剪切"}, {104, "复制"},
        {105, "粘贴"}, {106, "删除"}, {100, nullptr}, {107, "全选"}};
    for (const auto& item : items) {
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.id);
    }
    using B = QsciScintillaBase;
    const bool empty_selection =
        send_message(B::SCI_GETSELECTIONSTART) == send_message(B::SCI_GETSELECTIONEND);
    // Without a selection, delete takes the character after the caret. It is greyed when that is a
    // line break (10 or 13) or there is none (0): in "abc" it is enabled before the c and greyed
    // after it.
    const long at_caret = send_message(B::SCI_GETCHARAT, send_message(B::SCI_GETCURRENTPOS));
    for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if ((id == 103 || id == 104) && empty_selection)
            action->setEnabled(false);
        if (id == 106 && empty_selection && (at_caret == 0 || at_caret == 10 || at_caret == 13))
            action->setEnabled(false);
        if (id == 101 && send_message(B::SCI_CANUNDO) == 0)
            action->setEnabled(false);
        if (id == 102 && send_message(B::SCI_CANREDO) == 0)
            action->setEnabled(false);
    }
    return menu;
}

void EditorComponent::show_context_menu(const QPoint& global_position, bool* handled)
{
    *handled = true;
    if (m_context_menu_mode < 1)
        return;  // no menu at all, not even the editing component's own
    // Mode 1 builds its menu anew for each call, so the greying matches the editor's state at that
    // moment. In higher modes the pointer is null when no menu was given or it has since been
    // deleted.
    QMenu* menu = m_context_menu_mode == 1 ? make_builtin_context_menu() : m_context_menu.data();
    if (!menu) {
        *handled = false;  // the editing component shows its own menu
        return;
    }
    QAction* chosen = menu->exec(global_position);
    // exec returns null when the menu is dismissed. An action without data runs no command, so the
    // actions of a caller's menu need their integer id as data.
    if (chosen && chosen->data().isValid())
        run_menu_command(chosen->data().toInt());
}

void EditorComponent::run_menu_command(int id)
{
    // Asked first because raise_event also returns 0 when nothing is bound, which would otherwise
    // stop every built-in command.
    if (has_routine(editor_event::menu_command)) {
        EditorEventArgs a;
        a.values[0] = id;
        if (raise_event(editor_event::menu_command, a) == 0)
            return;
    }
    using B = QsciScintillaBase;
    // Ids outside 101 to 107, such as those of a caller's own menu, do nothing here; they are the
    // bound routine's to handle.
    switch (id) {
    case 101: send_message(B::SCI_UNDO); break;
    case 102: send_message(B::SCI_REDO); break;
    case 103: send_message(B::SCI_CUT); break;
    case 104: send_message(B::SCI_COPY); break;
    case 105: send_message(B::SCI_PASTE); break;
    case 106: send_message(B::SCI_CLEAR); break;
    case 107: send_message(B::SCI_SELECTALL); break;
    default: break;
    }
}

}  // namespace qiv
