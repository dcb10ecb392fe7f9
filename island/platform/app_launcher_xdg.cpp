// Applications started from their desktop entries' Exec lines, never through a shell.
#include <QProcess>

#include "island/core/log.h"
#include "island/platform/app_launcher.h"
#include "island/platform/desktop_apps.h"
#include "island/platform/desktop_entry.h"

namespace ostrel {

// Every check comes before the process is started. The id is validated before it is turned into a
// file path, the entry must be a visible application, and its Exec line must give arguments. Each
// refusal logs one line and returns false.
bool AppLauncher::start(const QString& desktopId) {
    if (!validDesktopId(desktopId)) {
        // An id refused here can be of any length, so at most 80 characters of it are logged.
        logLine(QStringLiteral("launch: refused the id \"%1\"").arg(desktopId.left(80)));
        return false;
    }
    const QHash<QString, QString> keys = desktopEntryKeys(desktopEntryPath(desktopId));
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") ||
        keys.value(QStringLiteral("Hidden")) == QLatin1String("true")) {
        logLine(QStringLiteral("launch: no application %1").arg(desktopId));
        return false;
    }
    const std::optional<QStringList> args = execArguments(keys.value(QStringLiteral("Exec")));
    if (!args) {
        logLine(QStringLiteral("launch: %1 has no usable command line").arg(desktopId));
        return false;
    }
    // first() needs a list that is not empty, so a value from execArguments has to hold at least
    // the program.
    if (!QProcess::startDetached(args->first(), args->mid(1))) {
        logLine(QStringLiteral("launch: %1 did not start").arg(desktopId));
        return false;
    }
    return true;
}

}  // namespace ostrel
