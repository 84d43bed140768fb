/*
 * Decodes a picture from memory and keeps its own copy of the encoded bytes beside it. Loading
 * from a file reads the whole file and goes through the byte loader, which drops the old picture
 * first, so a failed load leaves none held.
 */
#include "common/widgets/gdiplus_image.h"

#include <QFile>

namespace qiv {

bool GlobalMemoryStream::create_from_bytes(const QByteArray& bytes, int size) {
    release();
    // A negative size means the whole array. With 3 bytes and size 5, three are copied and two
    // zeros follow; with size 2 only the first two are copied.
    const qsizetype n = size < 0 ? bytes.size() : size;
    m_bytes = QByteArray(n, '\0');
    memcpy(m_bytes.data(), bytes.constData(), size_t(qMin(n, bytes.size())));
    m_held = true;
    return true;
}

void GlobalMemoryStream::release() {
    m_bytes.clear();
    m_held = false;
}

void GdiplusImage::set_handle(void* pointer) {
    // A non-null pointer is the one m_image already owns, so only null needs action.
    if (!pointer) m_image.reset();
}

bool GdiplusImage::load_from_bytes(const QByteArray& bytes, bool) {
    dispose();
    if (bytes.isEmpty()) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return false;
    }
    m_stream.create_from_bytes(bytes);
    auto image = std::make_unique<QImage>(QImage::fromData(m_stream.to_bytes()));
    if (image->isNull()) {
        m_stream.release();
        set_gdiplus_last_status(gdiplus_unknown_image_format);
        return false;
    }
    m_image = std::move(image);
    set_native(m_image.get());
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

bool GdiplusImage::load_from_file(const QString& path, bool use_colour_management) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dispose();
        set_gdiplus_last_status(gdiplus_file_not_found);
        return false;
    }
    return load_from_bytes(file.readAll(), use_colour_management);
}

void GdiplusImage::dispose() {
    // The picture, not the stream, decides whether there is anything to free, which is why a
    // failed decode releases the stream itself.
    if (!m_image) return;
    m_stream.release();
    set_native(nullptr);
    set_gdiplus_last_status(gdiplus_ok);
}

quint32 GdiplusImage::get_width() const {
    set_gdiplus_last_status(m_image ? gdiplus_ok : gdiplus_invalid_parameter);
    return m_image ? quint32(m_image->width()) : 0;
}

quint32 GdiplusImage::get_height() const {
    set_gdiplus_last_status(m_image ? gdiplus_ok : gdiplus_invalid_parameter);
    return m_image ? quint32(m_image->height()) : 0;
}

}  // namespace qiv
