// The diagnostic log: one time-stamped line appended to island.log in the support folder.
#include "island/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <cmath>
#include <ctime>

#include "island/core/format.h"
#include "island/core/time_source.h"

namespace ostrel {

bool tracing = false;

namespace {

// Read anew on every call; the folder is never created here.
QByteArray supportFolder() {
    QByteArray folder = qgetenv("PELLORAN_SUPPORT");
    if (!folder.isEmpty()) return folder;
    folder = qgetenv("XDG_DATA_HOME");
    if (folder.startsWith('/')) return folder + "/Ostrel";
    folder = qgetenv("HOME");
    if (folder.isEmpty()) return {};
    return folder + "/.local/share/Ostrel";
}

QByteArray dateText(double wall) {
    const time_t seconds = time_t(saturatingInt(std::floor(wall)));
    struct tm parts {};
    char text[64];
    if (!gmtime_r(&seconds, &parts) || !strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts))
        return {};
    return text;
}

}  // namespace

void logLine(const QString& message) {
    const QByteArray folder = supportFolder();
    if (folder.isEmpty()) return;
    const QByteArray line = dateText(timeSource().wallTime()) + ' ' + message.toUtf8() + '\n';
    // Appending, never replacing: an existing log is kept and concurrent lines are not lost.
    const int fd =
        ::open((folder + "/island.log").constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* data = line.constData();
    size_t left = size_t(line.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        left -= size_t(n);
    }
    ::close(fd);
}

void trace(const QString& message) {
    if (!tracing) return;
    const double fine = std::fmod(timeSource().wallTime(), 1000);
    const qint64 ms = std::clamp<qint64>(saturatingInt(fine * 1000), 0, 999999);
    logLine(QString::asprintf("trace %lld.%03lld ", ms / 1000, ms % 1000) + message);
}

}  // namespace ostrel
