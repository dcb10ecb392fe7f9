// Sends each decoded picture to standard output as one packed picture record, from a thread of its own:
// the first rows of a picture go out while the rest is converted, and the next access unit is decoded
// while the last picture is still on its way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "decode/decoder.h"
#include "decode/picture_record.h"
#include "decode/record_output.h"

namespace decode {

class PictureWriter : public PictureSink {
public:
    explicit PictureWriter(std::unique_ptr<RecordOutput> output);
    // Sends every picture already handed over, then stops.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Waits while the record to fill is still being sent, or its bytes are still in the output.
    uint8_t* begin(uint32_t width, uint32_t height) override;
    void rowsReady(uint32_t rows) override;
    void end() override;
    // True once the reader has gone away; nothing more is sent then.
    bool closed() const override { return closed_; }

private:
    struct Slot {
        PictureRecord record;
        size_t ready = 0;  // bytes the writer thread may send
        bool queued = false;
        uint64_t end = 0;  // where the record ends in the output, once it was all sent
    };
    void publish(size_t ready);
    void run();

    std::unique_ptr<RecordOutput> output_;
    std::atomic<bool> closed_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Records sent in the order they were begun: while some are on their way, the next is packed.
    static constexpr int kSlots = 2;
    Slot slots_[kSlots];
    int queue_[kSlots] = {};
    int queued_ = 0, head_ = 0;
    int filling_ = 0;         // the slot the decoding thread packs into
    uint32_t rowsReady_ = 0;  // of the picture being packed
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace decode
