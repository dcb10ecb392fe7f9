// The screenshot asked of org.freedesktop.portal.Screenshot on the session bus.
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

#include "island/core/log.h"
#include "island/platform/screenshot_portal.h"

namespace ostrel {

ScreenshotPortal::ScreenshotPortal(QDBusConnection sessionBus) : bus_(std::move(sessionBus)) {}

void ScreenshotPortal::ask(std::function<void(bool)> done) {
    auto answered = [done](bool asked, const QString& why) {
        if (!asked) logLine(QStringLiteral("screenshot: no screenshot portal answers (%1)").arg(why));
        if (done) done(asked);
    };
    if (!bus_.isConnected()) return answered(false, QStringLiteral("no session bus"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    // The portal answers at once with its request; the picture is the portal's and the user's business.
    call << QString() << QVariantMap{{QStringLiteral("interactive"), true}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, answered] {
        const QDBusMessage reply = watcher->reply();
        answered(reply.type() == QDBusMessage::ReplyMessage, reply.errorName());
        watcher->deleteLater();
    });
}

}  // namespace ostrel
