#pragma once
#include <QString>

namespace qiv {

// The folder the programs run from: config.ini, style.dat, sdk/, libs/, workspace/, examples/,
// icons/, plugins/ and resource/ lie in it. It is the folder of the running executable unless a
// caller (a test, a tool) has set another one.
QString program_folder();
void set_program_folder(const QString& folder);

// program_path("sdk/核心类库.xml") is that file inside the program folder, joined with "/".
QString program_path(const QString& relative);

}  // namespace qiv
