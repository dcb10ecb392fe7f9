// Whole reads and writes on file descriptors, riding out interrupted and partial calls.
#pragma once

#include "decode/bytes.h"
#include "decode/record_reader.h"

namespace decode {

// Reads a descriptor; an error counts as end of input.
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    size_t read(uint8_t* buffer, size_t max) override;

private:
    int fd_;
};

// Lets a pipe hold a large part of a picture, so that writer and reader take turns far less often.
// Nothing happens when `fd` is not a pipe or the system does not allow it.
void widenPipe(int fd);

// Writes all of `bytes`; false once the descriptor can no longer be written.
bool writeAll(int fd, ByteView bytes);

}  // namespace decode
