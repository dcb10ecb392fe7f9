// Locking the desktop session this program runs in.
#pragma once

#include <QDBusConnection>
#include <functional>

namespace ostrel {

class SessionLock {
public:
    explicit SessionLock(QDBusConnection systemBus = QDBusConnection::systemBus());
    // Asks logind to lock the session of this process (or of $XDG_SESSION_ID when the process is in
    // none); logs one line when it cannot. done(true) once logind took the request.
    void lock(std::function<void(bool locked)> done = {});

private:
    QDBusConnection bus_;
};

}  // namespace ostrel
