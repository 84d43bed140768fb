// libsmith's 类库命令.item: the rows of any bytes, and rows that encode read back the same.
#include "fuzz_support.h"
#include "libsmith/command_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qiv::fuzz;
    bool damaged = false;
    const QList<qiv::CommandItem> rows =
        qiv::decode_command_list(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &damaged);
    QByteArray encoded;
    if (!qiv::encode_command_list(rows, &encoded)) return 0;
    bool damaged_again = false;
    expect(qiv::decode_command_list(encoded, &damaged_again) == rows);
    expect(!damaged_again);
    return 0;
}
