/*
 * Converts between the single tag text of a control and its list of field values. read_tag and
 * write_tag choose by mode, and the modes with several fields go on to split_tag and join_tag,
 * which agree on what a trailing "|" means.
 */
#include "designer/tag_string.h"

namespace qiv {

TagFields split_tag(const QString& text)
{
    // QString::split would turn an empty text into one empty field, not none.
    if (text.isEmpty())
        return {};
    TagFields fields = text.split(QLatin1Char('|'));
    // "a|b|" splits into "a", "b" and an empty piece, which is dropped here.
    if (text.endsWith(QLatin1Char('|')))
        fields.removeLast();
    return fields;
}

QString join_tag(const TagFields& fields, bool closed, bool* lossless)
{
    bool clean = true;
    for (const QString& field : fields)
        clean = clean && !field.contains(QLatin1Char('|'));
    // Set before the early return, so an empty list reports true.
    if (lossless)
        *lossless = clean;
    if (fields.isEmpty())
        return {};
    QString text = fields.join(QLatin1Char('|'));
    // The fields "a" and "" join to "a|", which would read back as one field; the extra "|" gives
    // "a||" and keeps both.
    if (closed || fields.last().isEmpty())
        text += QLatin1Char('|');
    return text;
}

TagFields read_tag(const QString& text, TagMode mode)
{
    switch (mode) {
    case TagMode::None:
        return {};
    case TagMode::Whole:
        return TagFields{text};
    case TagMode::Fields:
    case TagMode::FieldsClosed:
    case TagMode::Library:
        return split_tag(text);
    }
    return {};
}

QString write_tag(const TagFields& fields, TagMode mode, bool* lossless)
{
    switch (mode) {
    case TagMode::None:
        if (lossless)
            *lossless = fields.isEmpty();
        return {};
    case TagMode::Whole:
        if (lossless)
            *lossless = fields.size() <= 1;
        // A "|" inside the value does no harm here, since read_tag does not split this mode.
        return fields.value(0);
    case TagMode::Fields:
    case TagMode::Library:
        return join_tag(fields, false, lossless);
    case TagMode::FieldsClosed:
        return join_tag(fields, true, lossless);
    }
    return {};
}

int library_kind_from_tag(const TagFields& fields)
{
    if (fields.isEmpty())
        return -1;
    bool ok = false;
    const int kind = fields.last().toInt(&ok);
    // toInt gives 0 on failure, so ok is what tells a bad field from kind 0.
    return ok ? kind : -1;
}

}  // namespace qiv
