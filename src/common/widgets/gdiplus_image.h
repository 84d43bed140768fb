#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "common/widgets/gdiplus_base.h"

namespace qiv {

// A block of bytes a picture is decoded from; it stays alive as long as the picture.
class GlobalMemoryStream {
public:
    // Replaces what it held by a copy of the bytes (size bytes, zero-filled past the data).
    bool create_from_bytes(const QByteArray& bytes, int size = -1);
    void release();
    qint64 size() const { return m_bytes.size(); }
    bool holds_data() const { return m_held; }
    QByteArray to_bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    bool m_held = false;
};

// One decoded picture. Every member sets gdiplus_last_status.
class GdiplusImage : public GdiplusBase {
public:
    ~GdiplusImage() override { dispose(); }

    bool load_from_bytes(const QByteArray& bytes, bool use_colour_management = false);
    bool load_from_file(const QString& path, bool use_colour_management = false);
    // Frees the picture and its bytes; nothing happens when none is held.
    void dispose();
    quint32 get_width() const;
    quint32 get_height() const;

    const QImage* image() const { return m_image.get(); }
    const GlobalMemoryStream& stream() const { return m_stream; }

protected:
    void set_handle(void* pointer) override;

private:
    std::unique_ptr<QImage> m_image;
    GlobalMemoryStream m_stream;
};

}  // namespace qiv
