#pragma once
#include <QtGlobal>

namespace qiv {

// Status of the last drawing call of any of the picture classes (0 = Ok), with the values
// the picture layer has always reported.
enum GdiplusStatus : int {
    gdiplus_ok = 0,
    gdiplus_generic_error = 1,
    gdiplus_invalid_parameter = 2,
    gdiplus_out_of_memory = 3,
    gdiplus_insufficient_buffer = 5,
    gdiplus_wrong_state = 8,
    gdiplus_file_not_found = 10,
    gdiplus_unknown_image_format = 13,
};

int gdiplus_last_status();
void set_gdiplus_last_status(int status);

// Starting and stopping the picture layer: a non-zero token while it runs. Painting itself
// needs no start here; the token keeps the start and stop calls paired.
quint32 start_gdiplus(int version, bool use_version);
void shut_down_gdiplus(quint32& token);

// Common base of the picture classes: the native object the wrapper owns, 0 when none.
class GdiplusBase {
public:
    virtual ~GdiplusBase() = default;
    void* native() const { return m_native; }
    void set_native(void* pointer) {
        m_native = pointer;
        set_handle(pointer);
    }

protected:
    virtual void set_handle(void*) {}

private:
    void* m_native = nullptr;
};

}  // namespace qiv
