// Where the finished bytes of picture records go: lent page by page to a pipe, or copied out.
#include "decode/record_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace decode {

size_t PipeOutput::sendSome(ByteView bytes) {
    for (;;) {
        iovec part{const_cast<uint8_t*>(bytes.data()), bytes.size()};
        const ssize_t n = vmsplice(fd_, &part, 1, SPLICE_F_NONBLOCK);
        if (n > 0) {
            sent_ += uint64_t(n);
            return size_t(n);
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) return 0;
        // A full pipe is waited for without its lock: a blocking vmsplice would take the lock and spin on
        // it while the reader holds it for a whole read, on the CPU the decoder needs.
        pollfd room{fd_, POLLOUT, 0};
        if (poll(&room, 1, -1) < 0 && errno != EINTR) return 0;
    }
}

uint64_t PipeOutput::released() const {
    // The count first: bytes sent after it was taken can only make the pipe look fuller, never emptier.
    const uint64_t sent = sent_;
    int held = 0;
    if (ioctl(fd_, FIONREAD, &held) < 0) return 0;
    if (held == 0) return sent;
    // Bytes that no reader is left to take hold nothing back.
    pollfd end{fd_, POLLOUT, 0};
    if (poll(&end, 1, 0) == 1 && (end.revents & POLLERR)) return sent;
    return uint64_t(held) <= sent ? sent - uint64_t(held) : 0;
}

size_t CopyOutput::sendSome(ByteView bytes) {
    for (;;) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        sent_ += uint64_t(n);
        return size_t(n);
    }
}

std::unique_ptr<RecordOutput> outputFor(int fd) {
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) return std::make_unique<PipeOutput>(fd);
    return std::make_unique<CopyOutput>(fd);
}

}  // namespace decode
