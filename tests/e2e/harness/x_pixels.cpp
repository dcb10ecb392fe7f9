// Reading the root window's pixels.
#include "x_pixels.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace e2e {

// Copies one rectangle of the root window and counts its light pixels. The rectangle's origin is
// kept beside the pixels, so countLight and at take screen points, which must lie inside the
// grabbed rectangle.
int ScreenPixels::countLight(int x0, int y0, int x1, int y1, int level) const {
    int n = 0;
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
            const uint32_t p = at(sx, sy);
            // The darkest channel decides: at level 200, 0xc8c8c8 counts, while pure red 0xff0000
            // does not.
            if (int((p >> 16) & 0xff) >= level && int((p >> 8) & 0xff) >= level && int(p & 0xff) >= level)
                ++n;
        }
    return n;
}

std::optional<ScreenPixels> grabScreen(const std::string& display, int x, int y, int width, int height) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    std::optional<ScreenPixels> out;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y),
                                              uint16_t(width), uint16_t(height), ~0u),
                                nullptr);
        const size_t n = size_t(width) * size_t(height);
        // A rectangle reaching past the screen edge gets an error from the server instead of an
        // image; reply is then null and the result stays empty.
        if (reply && reply->depth == 24 && size_t(xcb_get_image_data_length(reply)) == n * 4) {
            ScreenPixels s{x, y, width, height, std::vector<uint32_t>(n)};
            std::memcpy(s.rgb.data(), xcb_get_image_data(reply),
                        n * 4);  // 32-bit pixels, blue in the low byte
            for (uint32_t& p : s.rgb) p &= 0xffffff;
            out = std::move(s);
        }
        std::free(reply);
    }
    // Also reached after a failed connect, whose object needs releasing too.
    xcb_disconnect(c);
    return out;
}

}  // namespace e2e
