#pragma once
#include <QString>

namespace qiv {

// The folder of the running executable: where the programs are installed, with config.ini,
// style.dat, sdk/, libs/, workspace/, examples/, icons/, plugins/ and resource/ beside them.
// Start-up puts it into the IDE's context once; everything else takes it from there.
QString program_folder();

// program_path(folder, "sdk/核心类库.xml") is that file inside the program folder, joined with "/".
QString program_path(const QString& program_folder, const QString& relative);

}  // namespace qiv
