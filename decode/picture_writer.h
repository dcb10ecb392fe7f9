// Sends each decoded picture to standard output as one packed picture record, from a thread of its own:
// the first rows of a picture go down the pipe while the rest is converted, and the next access unit
// is decoded while the last picture is still on its way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "decode/decoder.h"
#include "decode/picture_record.h"

namespace decode {

class PictureWriter : public PictureSink {
public:
    explicit PictureWriter(int fd);
    // Writes out every picture already handed over, then stops.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Waits only while both records are still being written.
    bool begin(uint32_t width, uint32_t height) override;
    void rows(const uint8_t* rows, size_t stride, uint32_t count) override;
    void end() override;
    // True once the reader has gone away; nothing more is written then.
    bool closed() const { return closed_; }

private:
    struct Slot {
        PictureRecord record;
        size_t ready = 0;  // bytes the writer thread may send
        bool busy = false;
    };
    void publish(Slot& slot);
    void run();

    int fd_;
    std::atomic<bool> closed_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Two records: one being sent while the next is packed. Sent in the order they were begun.
    Slot slots_[2];
    int queue_[2] = {0, 0};
    int queued_ = 0, head_ = 0;
    int filling_ = 0;  // the slot the decoding thread packs into
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace decode
