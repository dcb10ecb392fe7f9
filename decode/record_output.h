// Where the finished bytes of picture records go: lent page by page to a pipe, or copied out.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "decode/bytes.h"

namespace decode {

class RecordOutput {
public:
    virtual ~RecordOutput() = default;
    // Sends a first part of `bytes`, waiting while the descriptor takes nothing: how many bytes it took,
    // or 0 once it can no longer be written.
    virtual size_t sendSome(ByteView bytes) = 0;
    // How many of the bytes sent so far no longer need their memory; safe from any thread.
    virtual uint64_t released() const = 0;
};

// Hands the pages themselves to the pipe with vmsplice, so a picture is never copied by the kernel on
// its way in. The pipe refers to the memory until its reader has taken the bytes, so memory is free
// again only once the pipe's fill level shows that every byte of it was read, or no reader is left.
class PipeOutput : public RecordOutput {
public:
    explicit PipeOutput(int fd) : fd_(fd) {}
    size_t sendSome(ByteView bytes) override;
    uint64_t released() const override;

private:
    int fd_;
    std::atomic<uint64_t> sent_ = 0;
};

// Writes copies: a file or a socket takes the bytes at once.
class CopyOutput : public RecordOutput {
public:
    explicit CopyOutput(int fd) : fd_(fd) {}
    size_t sendSome(ByteView bytes) override;
    uint64_t released() const override { return sent_; }

private:
    int fd_;
    std::atomic<uint64_t> sent_ = 0;
};

// A pipe output when `fd` is a pipe, else a copying one.
std::unique_ptr<RecordOutput> outputFor(int fd);

}  // namespace decode
