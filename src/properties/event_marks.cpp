/*
 * Shows in an event list which events already have a handler in the code. An event filter on the
 * list reacts just before it drops down and fetches the item name and the code through callbacks.
 * The entries are then rebuilt one by one, a whole-word search for the handler's head deciding
 * each mark.
 */
#include "properties/event_marks.h"

#include <QComboBox>
#include <QKeyEvent>

#include "properties/edit_code_text.h"
#include "properties/property_rename.h"

namespace qiv {

bool contains_whole_word(const QString& text, const QString& word)
{
    if (word.isEmpty())
        return false;
    // The search goes on one character after the last hit, not after its end, so overlapping
    // occurrences are tested too.
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        // A border is needed only where the word's own edge is a name character: "foo" is not
        // found in "foobar", but a word ending in ")" may be followed by anything.
        const bool starts = at == 0 || !is_name_character(text.at(at - 1)) || !is_name_character(word.front());
        const bool ends = end == text.size() || !is_name_character(text.at(end)) || !is_name_character(word.back());
        if (starts && ends)
            return true;
    }
    return false;
}

QStringList mark_handled_events(const QStringList& entries, const QString& item_name, const QString& code)
{
    QStringList marked;
    marked.reserve(entries.size());
    for (const QString& entry : entries) {
        const QString event = event_name_of_entry(entry);
        const bool handled = contains_whole_word(code, event_handler_head(item_name, event));
        marked.append((handled ? kHandledMark : kUnhandledMark) + event);
    }
    return marked;
}

void mark_event_list(QComboBox* event_list, const QString& item_name, const QString& code)
{
    if (!event_list)
        return;
    QStringList entries;
    for (int i = 0; i < event_list->count(); ++i)
        entries.append(event_list->itemText(i));
    const QStringList marked = mark_handled_events(entries, item_name, code);
    // Changing the texts in place keeps the item count and the current index, which clearing and
    // refilling would lose.
    for (int i = 0; i < marked.size(); ++i)
        event_list->setItemText(i, marked.at(i));
}

namespace {

// The filter is a child of the list it watches, so it is destroyed with it and m_list needs no
// null test.
class EventMarker : public QObject {
public:
    EventMarker(QComboBox* list, std::function<QString()> item_name, std::function<QString()> code)
        : QObject(list), m_list(list), m_item_name(std::move(item_name)), m_code(std::move(code)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && drops_down(event))
            mark();
        // The event is passed on after the marking, so the list still drops down.
        return QObject::eventFilter(watched, event);
    }

private:
    static bool drops_down(QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    }

    void mark() { mark_event_list(m_list, m_item_name ? m_item_name() : QString(), m_code ? m_code() : QString()); }

    QComboBox* m_list;
    std::function<QString()> m_item_name;
    std::function<QString()> m_code;
};

}  // namespace

void install_event_marks(QComboBox* event_list, std::function<QString()> item_name, std::function<QString()> code)
{
    if (event_list)
        event_list->installEventFilter(new EventMarker(event_list, std::move(item_name), std::move(code)));
}

}  // namespace qiv
