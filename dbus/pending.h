// Answers to asynchronous D-Bus calls: the one way every program waits for a reply without blocking.
#pragma once

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <functional>

namespace dbus {

// Runs done with the answer, a reply or an error, once the call is answered. With an owner, done runs in
// the owner's thread and not at all once the owner is gone; without one, it always runs.
void whenAnswered(const QDBusPendingCall& call, QObject* owner,
                  std::function<void(const QDBusMessage& answer)> done);

}  // namespace dbus
