#pragma once
#include "common/shell_helpers.h"

#include <QString>

namespace qiv::platform {

// Reading one text value from the system registry. A back end reads the value as text (up to
// its first zero character); a missing key or value, or a value longer than 1024 bytes, gives the
// empty text. Linux has no registry: its back end always answers with the empty text, which
// callers already treat as "no value set".
QString read_registry_value(RegistryRoot root, const QString& key_path, const QString& value_name);

}  // namespace qiv::platform
