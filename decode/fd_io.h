// Reads from a file descriptor, riding out interrupted calls, and the size of the output pipe.
#pragma once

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

}  // namespace decode
