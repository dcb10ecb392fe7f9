// Whole reads and writes on file descriptors, riding out interrupted and partial calls.
#include "decode/fd_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace decode {

size_t FdSource::read(uint8_t* buffer, size_t max) {
    for (;;) {
        ssize_t got = ::read(fd_, buffer, max);
        if (got >= 0) return size_t(got);
        if (errno != EINTR) return 0;
    }
}

void widenPipe(int fd) {
    // 1 MiB is the largest size an unprivileged process may ask for by default.
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}

bool writeAll(int fd, ByteView bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace decode
