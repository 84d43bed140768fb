#include "properties/event_marks.h"

#include <QComboBox>

#include "common/gbk_codec.h"
#include "properties/edit_code_text.h"
#include "properties/property_rename.h"

namespace qiv {

QString event_name_of_entry(const QString& entry)
{
    return entry.mid(gbk_left(entry, 2).size());
}

QString event_handler_head(const QString& item_name, const QString& event_name)
{
    return QStringLiteral("事件 ") + item_name + QLatin1Char('.') + event_name;
}

bool contains_whole_word(const QString& text, const QString& word)
{
    if (word.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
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

void mark_event_list(QComboBox* event_list, const QString& item_name, const EditorComponent& code_editor)
{
    if (!event_list)
        return;
    QStringList entries;
    for (int i = 0; i < event_list->count(); ++i)
        entries.append(event_list->itemText(i));
    const QStringList marked = mark_handled_events(entries, item_name, document_text(code_editor));
    for (int i = 0; i < marked.size(); ++i)
        event_list->setItemText(i, marked.at(i));
}

}  // namespace qiv
