// The island's share of Qt's X11 connection and the few window operations Qt does not offer.
#include "island/platform/x11.h"

#include <xcb/shape.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ostrel {

namespace x11 {

namespace {
// Works on the X connection that Qt already holds, and passes the native events Qt receives to the
// island's own handlers. The functions start from connection() and do nothing, or return zero or
// false, when Qt does not run on X11. Those that ask the server something wait for its reply;
// those that change something flush, so that the change does not linger in the buffer.
// watchTopLevels() joins the two sides: it widens the selection on the root window and then adds a
// handler for the events this brings.
class Filter : public QAbstractNativeEventFilter {
public:
    std::vector<EventHandler> handlers;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        for (auto& handler : handlers)
            if (handler(event)) return true;
        return false;
    }
};

// Installed on first use and shared by all handlers, which run in the order they were added until
// one returns true. The application object must exist by then.
Filter* filter() {
    static Filter* instance = [] {
        auto* f = new Filter;
        qApp->installNativeEventFilter(f);
        return f;
    }();
    return instance;
}
}  // namespace

xcb_connection_t* connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_window_t root() {
    xcb_connection_t* c = connection();
    if (!c) return XCB_NONE;
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// A broken xcb connection stays broken, so the answer can turn false but not true again.
bool inputTrusted() {
    xcb_connection_t* c = connection();
    return c && !xcb_connection_has_error(c);
}

void addEventHandler(EventHandler handler) {
    filter()->handlers.push_back(std::move(handler));
}

uint8_t extensionOpcode(const char* name) {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    auto cookie = xcb_query_extension(c, uint16_t(std::strlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
    // Extensions have opcodes from 128 up, so 0 is free to mean that there is none.
    uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

void selectRootInput(uint32_t mask) {
    xcb_connection_t* c = connection();
    if (!c) return;
    auto* selected =
        xcb_input_xi_get_selected_events_reply(c, xcb_input_xi_get_selected_events(c, root()), nullptr);
    if (selected) {
        // Selecting replaces the client's earlier mask for the device, so the bits already set are
        // added first: 0110 selected and 1000 asked for gives 1110.
        for (auto it = xcb_input_xi_get_selected_events_masks_iterator(selected); it.rem;
             xcb_input_event_mask_next(&it))
            if (it.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER && it.data->mask_len >= 1)
                mask |= xcb_input_event_mask_mask(it.data)[0];
        std::free(selected);
    }
    // The request expects the mask words right behind their header; the 1 in the header says that
    // one word follows.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } select = {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_input_xi_select_events(c, root(), 1, &select.head);
    xcb_flush(c);
}

bool compositorRunning() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    // The selection of screen 0. Its owner goes when the manager exits, so the server is asked on
    // each call.
    const char name[] = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    bool running = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return running;
}

void setBoundingShape(xcb_window_t window, const QRegion& area, double ratio) {
    xcb_connection_t* c = connection();
    if (!c) return;
    std::vector<xcb_rectangle_t> rects;
    // At ratio 2 a rectangle at 10, 0 of 100 by 30 becomes one at 20, 0 of 200 by 60. An empty
    // region gives no rectangles, and the window then shows nothing.
    for (const QRect& r : area)
        rects.push_back({int16_t(r.x() * ratio), int16_t(r.y() * ratio), uint16_t(r.width() * ratio),
                         uint16_t(r.height() * ratio)});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         uint32_t(rects.size()), rects.data());
    xcb_flush(c);
}

void setInputTransparent(xcb_window_t window, bool transparent) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // A shape of no rectangles lets the pointer through everywhere. Taking the shape away with
    // XCB_NONE is different: it brings back the default, the window's whole area.
    if (transparent)
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window, 0,
                             0, 0, nullptr);
    else
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, window, 0, 0, XCB_NONE);
    xcb_flush(c);
}

void watchTopLevels(std::function<void(xcb_window_t)> changed) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // Qt has its own selections on the root window: add to them, never replace them.
    auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root()), nullptr);
    uint32_t mask = (attrs ? attrs->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(attrs);
    xcb_change_window_attributes(c, root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    addEventHandler([changed = std::move(changed)](xcb_generic_event_t* e) {
        // The top bit marks events sent by another client: a map notify, 19, then arrives as 147
        // and is still recognised.
        uint8_t type = e->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) changed(reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
        // Configure events also come for moves and resizes, so the callback may run often.
        if (type == XCB_CONFIGURE_NOTIFY) changed(reinterpret_cast<xcb_configure_notify_event_t*>(e)->window);
        // Never swallows the event, as Qt and the later handlers need it too.
        return false;
    });
}

}  // namespace x11

}  // namespace ostrel
