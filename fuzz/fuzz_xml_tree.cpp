// XML files (windows, layouts, the manifest): a loaded tree is walked, saved, and what was saved
// without loss reads back to the same bytes.
#include "common/xml_tree.h"
#include "fuzz_support.h"

namespace {

void walk(const qiv::XmlTree& tree, const QString& path, int depth) {
    if (depth > 32) return;
    tree.text(path);
    tree.text_is_cdata(path);
    for (const QString& name : tree.attribute_names(path)) tree.attribute(path, name);
    for (const QString& child : tree.child_names(path)) walk(tree, path + QLatin1Char('/') + child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qiv::fuzz;
    qiv::XmlTree tree;
    if (!tree.load_bytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
    walk(tree, tree.root_name(), 0);
    bool lossless = false;
    const QByteArray saved = tree.save_bytes(&lossless);
    if (!lossless) return 0;
    qiv::XmlTree again;
    expect(again.load_bytes(saved));
    expect(again.save_bytes() == saved);
    return 0;
}
