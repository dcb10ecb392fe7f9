// A stand-in for a program that drags: a white full-screen window that, on command, grabs the pointer
// and offers a drag with the given types as an X11 drag source does, and reads back screen pixels.
// Commands on standard input, one a line, each answered with one line:
//   offer TYPE…   → "offered"     grab the pointer, list the types, own XdndSelection
//   end           → "ended"       let go of the pointer and the selection
//   probe X Y     → "pixel R G B" the screen's colour at that point
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

xcb_connection_t* c;
xcb_screen_t* screen;
xcb_window_t window;

xcb_atom_t intern(const std::string& name) {
    auto* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr);
    xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void offer(const std::vector<std::string>& types) {
    auto* grab = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, window, XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    bool grabbed = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(grab);
    std::vector<xcb_atom_t> atoms;
    for (const std::string& type : types) atoms.push_back(intern(type));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, intern("XdndTypeList"), XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_atom_t selection = intern("XdndSelection");
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    bool owned = owner && owner->owner == window;
    std::free(owner);
    say(grabbed && owned ? "offered" : "offer failed");
}

void end() {
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_set_selection_owner(c, XCB_NONE, intern("XdndSelection"), XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the requests have landed
    say("ended");
}

void probe(int x, int y) {
    auto* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(x), int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!image || xcb_get_image_data_length(image) < 3) {
        std::free(image);
        say("pixel unknown");
        return;
    }
    const uint8_t* bgr = xcb_get_image_data(image);
    say("pixel " + std::to_string(bgr[2]) + " " + std::to_string(bgr[1]) + " " + std::to_string(bgr[0]));
    std::free(image);
}

}  // namespace

int main() {
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    say("ready");

    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::istringstream line(buffer);
        std::string command;
        line >> command;
        if (command == "offer") {
            std::vector<std::string> types;
            for (std::string type; line >> type;) types.push_back(type);
            offer(types);
        } else if (command == "end") {
            end();
        } else if (command == "probe") {
            int x = 0, y = 0;
            line >> x >> y;
            probe(x, y);
        }
        // Requests for the selection's contents go unanswered; the watcher only looks at the types.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
    }
    return 0;
}
