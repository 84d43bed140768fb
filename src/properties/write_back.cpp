#include "properties/write_back.h"

#include "common/xml_tree.h"

namespace qiv {

QString window_node_path(const QString& window_name) { return QStringLiteral("窗口/") + window_name; }

QString component_node_path(const QString& window_name, const QString& component_name)
{
    return window_node_path(window_name) + QStringLiteral("/组件/") + component_name;
}

QString node_text_key() { return QStringLiteral("#text"); }

void WrittenValues::set(const QString& key, const QString& value)
{
    if (!values.contains(key))
        order.append(key);
    values.insert(key, value);
}

WrittenValues component_write_back_values(const KindRow&, const DesignControl&) { return {}; }

bool store_written_values(XmlTree&, const QString&, const WrittenValues&, bool) { return false; }

QString alignment_text(int, int) { return {}; }
QString picture_mode_text(const QString&) { return {}; }

WriteBackResult write_back_selection(Project&, Designer&, const WriteBackInput&)
{
    WriteBackResult result;
    result.error = QStringLiteral("not written");
    return result;
}

}  // namespace qiv
