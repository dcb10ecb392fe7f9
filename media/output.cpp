// Output lines are written straight to the descriptor, so a line is flushed once it is written.
#include "media/output.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

std::mutex outputLock;

void writeAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= size_t(n);
    }
}

}  // namespace

void writeLine(QByteArrayView line) {
    std::lock_guard hold(outputLock);
    writeAll(line.data(), size_t(line.size()));
    writeAll("\n", 1);
}

void finish(int status) {
    outputLock.lock();
    ::_exit(status);
}
