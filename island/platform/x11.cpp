#include "island/platform/x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace x11 {

namespace {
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

void addEventHandler(EventHandler handler) { filter()->handlers.push_back(std::move(handler)); }

uint8_t extensionOpcode(const char* name) {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    auto cookie = xcb_query_extension(c, uint16_t(std::strlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
    uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

}  // namespace x11
