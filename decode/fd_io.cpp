// Reads from a file descriptor, riding out interrupted calls, and the size of the output pipe.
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

}  // namespace decode
