#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace qiv {

// Kind icons of a command row; the same numbers are the member kinds of a library tree.
namespace command_icon {
constexpr int property = 6;
constexpr int event = 7;
constexpr int method = 8;
}  // namespace command_icon

// One row of the command list.
struct CommandItem {
    QString name;
    int kind_icon = 0;
    QString content;
    QString category;
    QString comment;
    int declaration_position = 0;
    int state_image = 0;
    int indent = 0;
    bool operator==(const CommandItem&) const = default;
};

// 类库命令.item: per row one item record (0x00, icon, state image, indent, position, name,
// 0x00 0x00) and one column record per column 1 to 3 (0x01, -1, -1, 0, 0, text, 0x00 0x00);
// integers 32-bit little-endian, texts GBK. False when a text holds a character GBK lacks.
bool encode_command_list(const QList<CommandItem>& items, QByteArray* bytes);
// The rows of a file's bytes. A damaged tail (a cut record, an unknown record type) ends the
// rows read so far and sets *damaged.
QList<CommandItem> decode_command_list(const QByteArray& bytes, bool* damaged = nullptr);

// Whole-file forms: the write replaces the file only when complete; a missing file reads as no
// rows, a damaged one as the whole rows before the damage, with *damaged set.
bool write_command_list_file(const QString& path, const QList<CommandItem>& items);
QList<CommandItem> read_command_list_file(const QString& path, bool* damaged = nullptr);

// What the user is told when a command list was damaged: rows_read whole rows came before the
// damage. The first text is shown at open, the second asks before a save overwrites the file.
QString damaged_command_list_message(qsizetype rows_read);
QString damaged_command_list_question(qsizetype rows_read);

}  // namespace qiv
