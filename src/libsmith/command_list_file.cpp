/*
 * Converts command rows to and from a flat byte format and wraps that in file reading and writing.
 * Each row is four records in fixed order: type 0 with the name and the row's numbers, then type 1
 * for content, category and comment. Writer and reader must agree on that order, since nothing in
 * the bytes names a column.
 */
#include "libsmith/command_list_file.h"

#include <QtEndian>
#include <array>

#include "common/gbk_codec.h"
#include "libsmith/library_project.h"

namespace qiv {

namespace {

void put_int(QByteArray& out, qint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

bool put_record(QByteArray& out, char type, const std::array<qint32, 4>& ints, const QString& text)
{
    bool ok = true;
    const QByteArray bytes = gbk_encode(text, &ok);
    // Text that GBK cannot hold is refused, and so is an embedded NUL, because the reader takes
    // the first NUL as the end of the text. Both checks come before anything is appended.
    if (!ok || bytes.contains('\0'))
        return false;
    out.append(type);
    for (qint32 v : ints)
        put_int(out, v);
    out.append(bytes);
    out.append('\0');
    out.append('\0');
    return true;
}

// One record at pos; false when the bytes end or break the record's shape.
bool take_record(const QByteArray& bytes, qsizetype& pos, char type, std::array<qint32, 4>& ints, QString& text)
{
    // The fixed part is one type byte and four 4-byte integers, 17 bytes in all. With the name
    // "Add" and the two closing NULs a record takes 22 bytes.
    if (pos + 17 > bytes.size() || bytes[pos] != type)
        return false;
    for (int i = 0; i < 4; ++i)
        ints[size_t(i)] = qFromLittleEndian<qint32>(bytes.constData() + pos + 1 + 4 * i);
    const qsizetype start = pos + 17;
    const qsizetype end = bytes.indexOf('\0', start);
    if (end < 0 || end + 1 >= bytes.size() || bytes[end + 1] != '\0')
        return false;
    text = gbk_decode(bytes.mid(start, end - start));
    // The position moves only after the whole record has been accepted.
    pos = end + 2;
    return true;
}

}  // namespace

bool encode_command_list(const QList<CommandItem>& items, QByteArray* bytes)
{
    QByteArray out;
    for (const CommandItem& item : items) {
        if (!put_record(out, 0, {item.kind_icon, item.state_image, item.indent, item.declaration_position}, item.name))
            return false;
        for (const QString* column : {&item.content, &item.category, &item.comment}) {
            if (!put_record(out, 1, {-1, -1, 0, 0}, *column))
                return false;
        }
    }
    *bytes = out;
    return true;
}

QList<CommandItem> decode_command_list(const QByteArray& bytes, bool* damaged)
{
    QList<CommandItem> items;
    qsizetype pos = 0;
    bool broken = false;
    while (pos < bytes.size()) {
        CommandItem item;
        std::array<qint32, 4> ints{};
        std::array<qint32, 4> column_ints{};
        // The reads stop at the first failure, and the half-read row is dropped while earlier rows
        // are kept. The integers of the column records are read just to step over them. Empty
        // input gives an empty list that is not marked damaged.
        if (!take_record(bytes, pos, 0, ints, item.name)
            || !take_record(bytes, pos, 1, column_ints, item.content)
            || !take_record(bytes, pos, 1, column_ints, item.category)
            || !take_record(bytes, pos, 1, column_ints, item.comment)) {
            broken = true;
            break;
        }
        item.kind_icon = ints[0];
        item.state_image = ints[1];
        item.indent = ints[2];
        item.declaration_position = ints[3];
        items.append(item);
    }
    if (damaged)
        *damaged = broken;
    return items;
}

bool write_command_list_file(const QString& path, const QList<CommandItem>& items)
{
    QByteArray bytes;
    // Encoding comes first, so a row that cannot be encoded stops the save before the file is
    // touched.
    return encode_command_list(items, &bytes) && write_file_atomically(path, bytes);
}

QList<CommandItem> read_command_list_file(const QString& path, bool* damaged)
{
    return decode_command_list(read_whole_file(path), damaged);
}

QString damaged_command_list_message(qsizetype rows_read)
{
    // Rows are counted from 1 for the user: after 3 good rows the message names row 4 as the first
    // unreadable one.
    return QStringLiteral("类库命令.item已损坏：从第%1行起的命令无法读取，命令列表中只有前%2行。")
        .arg(rows_read + 1)
        .arg(rows_read);
}

QString damaged_command_list_question(qsizetype rows_read)
{
    return QStringLiteral("类库命令.item已损坏，从第%1行起的命令未能读取。\r\n"
                          "是：用现在的命令列表覆盖该文件\r\n否：保留该文件不变，只保存其他内容\r\n取消：不保存")
        .arg(rows_read + 1);
}

}  // namespace qiv
