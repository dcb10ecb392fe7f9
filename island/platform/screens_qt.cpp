// The screens from QScreen, with RandR output ids and the top strut of docked bars.
#include <xcb/randr.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <map>

#include "island/core/main_queue.h"
#include "island/platform/screens.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

// Output name → RandR output id, read afresh on each listing since outputs come and go.
std::map<QString, uint32_t> randrOutputs() {
    std::map<QString, uint32_t> ids;
    xcb_connection_t* c = x11::connection();
    if (!c || !x11::extensionOpcode("RANDR")) return ids;
    // The "current" request returns what the server already knows, without the slow probing of the
    // hardware.
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, x11::root()), nullptr);
    // An empty map is a valid result: list() then gives every screen the id "".
    if (!resources) return ids;
    xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources);
    int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
    for (int i = 0; i < count; ++i) {
        auto* info = xcb_randr_get_output_info_reply(
            c, xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp), nullptr);
        // An output can vanish between the two requests; it is skipped and the others are still
        // listed.
        if (!info) continue;
        // The name in the reply has no terminating zero, so its length must be passed.
        QString name = QString::fromUtf8(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
                                         xcb_randr_get_output_info_name_length(info));
        ids[name] = outputs[i];
        std::free(info);
    }
    // outputs points into this block, so it is freed only after the loop.
    std::free(resources);
    return ids;
}

// Keeps no copy of the screens: list() asks Qt and the server anew on each call, while Qt's
// signals only lead to changed(), which tells the listener to list again.
class QtScreens : public Screens {
public:
    QtScreens() {
        auto watch = [this](QScreen* s) {
            QObject::connect(s, &QScreen::geometryChanged, qApp, [this] { changed(); });
            // Fires when a docked bar appears or changes size, which alters barThickness but not
            // the frame.
            QObject::connect(s, &QScreen::availableGeometryChanged, qApp, [this] { changed(); });
        };
        for (QScreen* s : QGuiApplication::screens()) watch(s);
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qApp, [this, watch](QScreen* s) {
            // The loop above covers only the screens present at the start, so a later one needs
            // its own connections.
            watch(s);
            changed();
        });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qApp, [this] { changed(); });
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qApp, [this] { changed(); });
    }

    std::vector<ScreenInfo> list() override {
        auto ids = randrOutputs();
        std::vector<ScreenInfo> out;
        QList<QScreen*> screens = QGuiApplication::screens();
        // The primary screen leads, as the desktop's own list does.
        if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
            screens.prepend(primary);
        for (QScreen* s : screens) {
            ScreenInfo info;
            // Qt's screen name is the key to the RandR output: a screen "HDMI-1" whose output id
            // is 67 gets "67".
            auto id = ids.find(s->name());
            info.id = id == ids.end() ? QString() : QString::number(id->second);
            info.name = s->model().isEmpty() ? s->name() : s->model();
            info.frame = s->geometry();
            // Both tops are global, so the screen's own must be subtracted: a screen starting at
            // 1080 with its usable area from 1112 has a bar of 32.
            info.barThickness = std::max(0, s->availableGeometry().top() - s->geometry().top());
            out.push_back(info);
        }
        return out;
    }

private:
    void changed() {
        // One change of layout can raise several signals; those arriving while a call is queued
        // are folded into it.
        if (pending_) return;
        pending_ = true;
        post([this] {
            // Cleared before the callback, so that a change raised during onChange queues another
            // call instead of being lost.
            pending_ = false;
            if (onChange) onChange();
        });
    }

    bool pending_ = false;
};

}  // namespace

std::unique_ptr<Screens> makeScreens() {
    return std::make_unique<QtScreens>();
}

}  // namespace ostrel
