// Where the finished bytes of picture records go: lent page by page to a pipe, or copied out.
#include "decode/record_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>

#include <cerrno>

#include "decode/fd_io.h"

namespace decode {

bool PipeOutput::send(ByteView bytes) {
    while (!bytes.empty()) {
        iovec part{const_cast<uint8_t*>(bytes.data()), bytes.size()};
        const ssize_t n = vmsplice(fd_, &part, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent_ += uint64_t(n);
        bytes = bytes.subspan(size_t(n));
    }
    return true;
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

bool CopyOutput::send(ByteView bytes) {
    if (!writeAll(fd_, bytes)) return false;
    sent_ += bytes.size();
    return true;
}

std::unique_ptr<RecordOutput> outputFor(int fd) {
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) return std::make_unique<PipeOutput>(fd);
    return std::make_unique<CopyOutput>(fd);
}

}  // namespace decode
