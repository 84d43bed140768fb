/*
 * Answers each registry read with an empty text whatever the arguments; read_registry_text simply
 * passes its arguments on to that reader.
 */
#include "platform/registry.h"

namespace qiv::platform {

QString read_registry_value(RegistryRoot, const QString&, const QString&)
{
    return {};
}

}  // namespace qiv::platform

namespace qiv {

QString read_registry_text(RegistryRoot root, const QString& key_path, const QString& value_name)
{
    return platform::read_registry_value(root, key_path, value_name);
}

}  // namespace qiv
