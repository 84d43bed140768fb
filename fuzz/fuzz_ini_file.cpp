// INI files (工程.ini, config.ini): every section and key read, then a key written, saved and
// read back.
#include "common/ini_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qiv::fuzz;
    const QString path = write_scratch_file(QStringLiteral("in.ini"), data, size);
    qiv::IniFile ini(path);
    for (const QString& section : ini.sections()) {
        ini.has_section(section);
        for (const QString& key : ini.keys(section)) {
            ini.read(section, key);
            ini.read_int(section, key, 0);
        }
    }
    const QString section = QStringLiteral("工程"), key = QStringLiteral("名称"), value = QStringLiteral("演示 1");
    if (ini.write(section, key, value) && ini.save()) {
        qiv::IniFile again(path);
        expect(again.read(section, key) == value);
    }
    return 0;
}
