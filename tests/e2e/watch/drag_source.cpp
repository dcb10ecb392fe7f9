// A stand-in for a program that drags: a white full-screen window that, on command, grabs the pointer
// and offers a drag with the given types as an X11 drag source does, talks XDND to the window under a
// point, and reads back screen pixels.
// Commands on standard input, one a line, each answered with one line:
//   offer TYPE…   → "offered"     grab the pointer, list the types, own XdndSelection
//   files URI…    → "files"       what the drag carries as text/uri-list (URIs already encoded)
//   over X Y      → "status accept|refuse|none"
//                                 XdndEnter (once per target) and XdndPosition to the XDND-aware window
//                                 under the screen point, then the target's XdndStatus
//   drop          → "finished accepted|refused|none"
//                                 XdndDrop, serving the target's requests for the data until XdndFinished
//   end           → "ended"       let go of the pointer and the selection
//   probe X Y     → "pixel R G B" the screen's colour at that point
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

std::vector<xcb_atom_t> offered;
std::string uriList;
xcb_window_t target = XCB_NONE;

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
    offered = atoms;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, intern("XdndTypeList"), XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_atom_t selection = intern("XdndSelection");
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    bool owned = owner && owner->owner == window;
    std::free(owner);
    say(grabbed && owned ? "offered" : "offer failed");
}

bool xdndAware(xcb_window_t w) {
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, intern("XdndAware"), XCB_ATOM_ATOM, 0, 1), nullptr);
    bool aware = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return aware;
}

// The deepest XDND-aware window under the point, looking down from the root.
xcb_window_t awareWindowAt(int x, int y) {
    xcb_window_t found = XCB_NONE, w = screen->root;
    for (;;) {
        auto* t = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, screen->root, w, int16_t(x), int16_t(y)), nullptr);
        xcb_window_t child = t ? t->child : XCB_NONE;
        std::free(t);
        if (child == XCB_NONE || child == window) return found;
        if (xdndAware(child)) found = child;
        w = child;
    }
}

void sendMessage(xcb_window_t to, const char* type, std::array<uint32_t, 5> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = to;
    e.type = intern(type);
    for (int i = 0; i < 5; ++i) e.data.data32[i] = data[i];
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Hands the drag's data to a target that asks for it.
void answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_NONE;
    if (request.target == intern("text/uri-list") && request.property != XCB_NONE) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target, 8,
                            uint32_t(uriList.size()), uriList.data());
        notify.property = request.property;
    } else if (request.target == intern("TARGETS") && request.property != XCB_NONE) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                            uint32_t(offered.size()), offered.data());
        notify.property = request.property;
    }
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// Waits up to three seconds for the client message, answering data requests meanwhile; its data, or
// nothing.
std::optional<std::array<uint32_t, 5>> await(const char* type) {
    const xcb_atom_t wanted = intern(type);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const uint8_t kind = e->response_type & 0x7f;
        std::optional<std::array<uint32_t, 5>> got;
        if (kind == XCB_SELECTION_REQUEST) {
            answer(*reinterpret_cast<xcb_selection_request_event_t*>(e));
        } else if (kind == XCB_CLIENT_MESSAGE) {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == wanted) {
                got.emplace();
                for (int i = 0; i < 5; ++i) (*got)[size_t(i)] = m->data.data32[i];
            }
        }
        std::free(e);
        if (got) return got;
    }
    return std::nullopt;
}

void over(int x, int y) {
    const xcb_window_t at = awareWindowAt(x, y);
    if (at == XCB_NONE) {
        say("status none");
        return;
    }
    if (at != target) {
        if (target != XCB_NONE) sendMessage(target, "XdndLeave", {window, 0, 0, 0, 0});
        target = at;
        std::array<uint32_t, 5> enter{window, (5u << 24) | (offered.size() > 3 ? 1u : 0u), 0, 0, 0};
        for (size_t i = 0; i < offered.size() && i < 3; ++i) enter[2 + i] = offered[i];
        sendMessage(target, "XdndEnter", enter);
    }
    sendMessage(target, "XdndPosition",
                {window, 0, (uint32_t(x) << 16) | uint32_t(y), XCB_CURRENT_TIME, intern("XdndActionCopy")});
    const auto status = await("XdndStatus");
    say(!status ? "status none" : ((*status)[1] & 1) ? "status accept" : "status refuse");
}

void drop() {
    if (target == XCB_NONE) {
        say("finished none");
        return;
    }
    sendMessage(target, "XdndDrop", {window, 0, XCB_CURRENT_TIME, 0, 0});
    target = XCB_NONE;
    const auto finished = await("XdndFinished");
    say(!finished ? "finished none" : ((*finished)[1] & 1) ? "finished accepted" : "finished refused");
}

void end() {
    if (target != XCB_NONE) sendMessage(target, "XdndLeave", {window, 0, 0, 0, 0});
    target = XCB_NONE;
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
        } else if (command == "files") {
            uriList.clear();
            for (std::string uri; line >> uri;) uriList += uri + "\r\n";
            say("files");
        } else if (command == "over") {
            int x = 0, y = 0;
            line >> x >> y;
            over(x, y);
        } else if (command == "drop") {
            drop();
        } else if (command == "end") {
            end();
        } else if (command == "probe") {
            int x = 0, y = 0;
            line >> x >> y;
            probe(x, y);
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(e));
            std::free(e);
        }
    }
    return 0;
}
