// A watcher per call, owned by the caller's object so that it goes with it.
#include "dbus/pending.h"

#include <QDBusPendingCallWatcher>

namespace dbus {

void whenAnswered(const QDBusPendingCall& call, QObject* owner,
                  std::function<void(const QDBusMessage& answer)> done) {
    auto* watcher = new QDBusPendingCallWatcher(call, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner ? owner : watcher,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

}  // namespace dbus
