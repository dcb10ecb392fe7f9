// Reads the root window of an X server with one GetImage request.
#include "x_grab.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace e2e {

// Copies an X server's whole root window into memory and probes rectangles of the copy. grabScreen
// opens a connection, takes one image and closes it again, so count and bounds work on a still
// picture. Their rectangle must lie inside that picture, because at() computes the index directly
// from the coordinates.
int ScreenPicture::count(int x, int y, int w, int h, const std::function<bool(uint32_t)>& test) const {
    int n = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) n += test(at(col, row));
    return n;
}

ScreenPicture::Box ScreenPicture::bounds(int x, int y, int w, int h,
                                         const std::function<bool(uint32_t)>& test) const {
    Box box;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            if (!test(at(col, row))) continue;
            // A left of −1 means no hit yet. The first hit has to set all four sides, or the
            // minimum would stay at −1. Hits at (5, 2) and (3, 4) give {3, 2, 5, 4}.
            if (box.left < 0) box = {col, row, col, row};
            box = {std::min(box.left, col), std::min(box.top, row), std::max(box.right, col),
                   std::max(box.bottom, row)};
        }
    return box;
}

bool closeTo(uint32_t pixel, uint32_t color, int tolerance) {
    // Each channel is compared alone: at tolerance 12, 0x8c8080 matches 0x808080, but 0x8d8080 is
    // 13 off in red.
    for (int shift : {16, 8, 0})
        if (std::abs(int((pixel >> shift) & 0xff) - int((color >> shift) & 0xff)) > tolerance) return false;
    return true;
}

ScreenPicture grabScreen(const std::string& display) {
    ScreenPicture picture;
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        // xcb_connect returns an object even on failure, and it has to be released.
        xcb_disconnect(c);
        return picture;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int w = screen->width_in_pixels, h = screen->height_in_pixels;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, uint16_t(w), uint16_t(h), ~0u),
        nullptr);
    if (reply && xcb_get_image_data_length(reply) == w * h * 4) {
        picture.width = w;
        picture.height = h;
        picture.pixels.resize(size_t(w) * size_t(h));
        std::memcpy(picture.pixels.data(), xcb_get_image_data(reply), picture.pixels.size() * 4);
        // The fourth byte carries no colour; cleared, pixels compare equal to plain 0xRRGGBB
        // values.
        for (uint32_t& p : picture.pixels) p &= 0xffffff;
    }
    std::free(reply);
    xcb_disconnect(c);
    return picture;
}

}  // namespace e2e
