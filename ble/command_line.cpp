// Reading the token line and the wanted state of one run.
#include "ble/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ble {

namespace {

// Reads and drops input up to the next line feed or the end, a buffer at a time; bytes after the line
// feed may go too, as the run ends on this line anyway.
void dropRestOfLine(int fd) {
    char buffer[64 << 10];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || std::memchr(buffer, '\n', size_t(n))) break;
    }
    explicit_bzero(buffer, sizeof buffer);
}

}  // namespace

QByteArray readTokenLine(int fd) {
    QByteArray line;
    // Reserved once so that growing never leaves a copy of the token behind.
    line.reserve(kMaxTokenLine + 1);
    for (;;) {
        char c = 0;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return line;
        if (c == '\n') break;
        if (line.size() == kMaxTokenLine) {
            wipe(line);
            dropRestOfLine(fd);
            return line;
        }
        line.append(c);
    }
    // A CR counts as part of the line end only right before the LF.
    if (line.endsWith('\r')) {
        line[line.size() - 1] = 0;
        line.chop(1);
    }
    return line;
}

std::optional<bool> wantedState(const QStringList& args) {
    if (args.isEmpty()) return std::nullopt;
    if (args.first() == QLatin1String("on")) return true;
    if (args.first() == QLatin1String("off")) return false;
    return std::nullopt;
}

void wipe(QByteArray& secret) {
    if (!secret.isEmpty() && !secret.isDetached()) {
        // Shared bytes belong to another holder too; dropping our reference is all we can do.
        secret.clear();
        return;
    }
    if (!secret.isEmpty()) {
        volatile char* p = secret.data();
        for (qsizetype i = 0; i < secret.size(); ++i) p[i] = 0;
    }
    secret.clear();
}

}  // namespace ble
