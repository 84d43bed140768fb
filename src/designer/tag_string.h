#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The non-geometric property values a design control keeps, one field per value, in the kind's
// field order. They stay a list in memory: a value holding "|" or an empty last field never
// moves another value. Only where a consumer needs the single text are they joined.
using TagFields = QStringList;

// How a kind keeps its values in the tag.
enum class TagMode {
    None,          // no tag: the tag is empty
    Whole,         // one value that is the whole tag, never split ("" is one empty value)
    Fields,        // fields joined by "|"
    FieldsClosed,  // fields joined by "|" and closed by a trailing "|" ("真|||")
    Library,       // class-library kinds: up to two custom values, then the kind id
};

// Cuts a tag text at every "|"; a trailing "|" closes the last field and starts no new one.
// An empty text has no field. "真|||" gives three fields, "|真|1" three, "||" two empty ones.
TagFields split_tag(const QString& text);

// Joins fields so that split_tag gives them back: a trailing "|" is added when closed is true
// and also whenever the last field is empty (otherwise it would be lost when split again).
// lossless (when given) is false when some field holds "|", which no tag text can carry.
QString join_tag(const TagFields& fields, bool closed = false, bool* lossless = nullptr);

// The fields of a tag text read the way a kind keeps them.
TagFields read_tag(const QString& text, TagMode mode);
// The tag text of the fields for a kind of that mode.
QString write_tag(const TagFields& fields, TagMode mode, bool* lossless = nullptr);

// The kind id that a class-library tag carries in its last field; -1 when it has none.
int library_kind_from_tag(const TagFields& fields);

}  // namespace qiv
