// The two global shortcuts and what they do to the model.
#include "island/panel/shortcuts.h"

#include <QPointer>

#include "island/core/main_queue.h"
#include "island/model/island.h"

namespace ostrel {

namespace {
HotKeys* hotKeys = nullptr;
bool escapeTaken = false;
}  // namespace

void registerHotKey(HotKeys& keys, Island& model) {
    hotKeys = &keys;
    QPointer<Island> weak(&model);
    // The reaction waits for the next turn of the main queue, never inside the event dispatch.
    keys.onPressed = [weak](HotKeys::Key key) {
        post([weak, key] {
            if (!weak) return;
            if (key == HotKeys::Key::Escape)
                weak->escPressed();
            else if (weak->searchOpen)
                weak->closeSearch();
            else
                weak->openSearch();
        });
    };
    keys.grab(HotKeys::Key::AltSpace);
}

void escKey(bool on) {
    if (!hotKeys) return;
    if (on && !escapeTaken) escapeTaken = hotKeys->grab(HotKeys::Key::Escape);
    if (!on && escapeTaken) {
        hotKeys->release(HotKeys::Key::Escape);
        escapeTaken = false;
    }
}

}  // namespace ostrel
