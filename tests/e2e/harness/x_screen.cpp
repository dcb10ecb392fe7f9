// Reading the root window's pixels over a connection of its own.
#include "x_screen.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace e2e {

// Reads a rectangle of the root window as Rgb values and looks for a colour in it. grabScreen
// fills a ScreenArea with the pixels and their place on the screen; count and bounds then scan
// them all with the same per-channel test, so for equal arguments bounds is empty exactly when
// count is 0.
bool ScreenArea::near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int ScreenArea::count(Rgb color, int tolerance) const {
    int n = 0;
    for (const Rgb& p : pixels_) n += near(p, color, tolerance);
    return n;
}

std::optional<ScreenArea::Box> ScreenArea::bounds(Rgb color, int tolerance) const {
    std::optional<Box> box;
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col) {
            if (!near(pixels_[size_t(row * width_ + col)], color, tolerance)) continue;
            // Turns a place in the grab into a screen point: with the area at (100, 50), column 3
            // of row 2 is (103, 52).
            const int x = x_ + col, y = y_ + row;
            // The first hit starts a box of one pixel, and later hits can only widen it.
            if (!box)
                box = Box{x, y, x, y};
            else
                box = Box{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x),
                          std::max(box->bottom, y)};
        }
    return box;
}

std::optional<ScreenArea> grabScreen(const std::string& display, int x, int y, int width, int height) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    std::optional<ScreenArea> area;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(x),
                                              int16_t(y), uint16_t(width), uint16_t(height), ~0u),
                                nullptr);
        // 24-bit depth comes as four bytes a pixel, blue first.
        if (image && xcb_get_image_data_length(image) >= width * height * 4) {
            const uint8_t* bgrx = xcb_get_image_data(image);
            std::vector<Rgb> pixels(size_t(width) * size_t(height));
            // Pixel 2 starts at byte 8: blue at 8, green at 9, red at 10, and byte 11 is unused.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]};
            area.emplace(x, y, width, height, std::move(pixels));
        }
        // The caller owns the reply. The pixels were copied out before this, and freeing null does
        // nothing.
        std::free(image);
    }
    xcb_disconnect(c);
    return area;
}

}  // namespace e2e
