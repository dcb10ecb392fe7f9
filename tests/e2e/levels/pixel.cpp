// Prints the colour of one screen pixel as six hexadecimal digits (red, green, blue): pixel X Y.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(std::atoi(argv[1])),
                                int16_t(std::atoi(argv[2])), 1, 1, ~0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(c, cookie, nullptr);
    if (!image || xcb_get_image_data_length(image) < 3) return 1;
    const uint8_t* bgr = xcb_get_image_data(image);
    std::printf("%02x%02x%02x\n", bgr[2], bgr[1], bgr[0]);
    std::free(image);
    xcb_disconnect(c);
    return 0;
}
