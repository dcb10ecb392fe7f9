// Asking the desktop for an interactive screenshot.
#pragma once

#include <QDBusConnection>
#include <functional>

namespace ostrel {

class ScreenshotPortal {
public:
    explicit ScreenshotPortal(QDBusConnection sessionBus = QDBusConnection::sessionBus());
    // Asks the desktop's screenshot portal; the portal and the user do the rest. Logs one line when
    // no portal answers. done(true) once the portal took the request.
    void ask(std::function<void(bool asked)> done = {});

private:
    QDBusConnection bus_;
};

}  // namespace ostrel
