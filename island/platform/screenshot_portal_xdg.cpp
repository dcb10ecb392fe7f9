// The screenshot asked of the desktop portal on the session bus.
#include <QVariantMap>

#include "dbus/org_freedesktop_portal_screenshot.h"
#include "dbus/pending.h"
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
    OrgFreedesktopPortalScreenshotInterface portal(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                   QStringLiteral("/org/freedesktop/portal/desktop"), bus_);
    // The portal answers at once with its request; the picture is the portal's and the user's business.
    dbus::whenAnswered(portal.Screenshot(QString(), QVariantMap{{QStringLiteral("interactive"), true}}),
                       nullptr, [answered](const QDBusMessage& reply) {
                           answered(reply.type() == QDBusMessage::ReplyMessage, reply.errorName());
                       });
}

}  // namespace ostrel
