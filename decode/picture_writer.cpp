// Sends each decoded picture to standard output as one packed picture record, from a thread of its own:
// the first rows of a picture go out while the rest is converted, and the next access unit is decoded
// while the last picture is still on its way.
#include "decode/picture_writer.h"

#include <algorithm>
#include <chrono>

namespace decode {

namespace {
// A pipe tells nobody when its reader takes bytes, so a record still held there is looked at again after
// a while, at first soon and then less often; each step of the sending thread wakes the wait as well.
constexpr auto kFirstRecheck = std::chrono::microseconds(50);
constexpr auto kLastRecheck = std::chrono::microseconds(1000);
}  // namespace

PictureWriter::PictureWriter(std::unique_ptr<RecordOutput> output)
    : output_(std::move(output)), thread_([this] { run(); }) {}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

uint8_t* PictureWriter::begin(uint32_t width, uint32_t height) {
    Slot& slot = slots_[filling_];
    {
        std::unique_lock lock(mutex_);
        for (auto recheck = kFirstRecheck; !closed_ && (slot.queued || output_->released() < slot.end);
             recheck = std::min(recheck * 2, kLastRecheck))
            changed_.wait_for(lock, recheck);
    }
    if (closed_) return nullptr;
    // The slot is the decoding thread's alone until it is queued.
    if (!slot.record.start(width, height)) return nullptr;
    rowsReady_ = 0;
    {
        std::lock_guard lock(mutex_);
        slot.queued = true;
        slot.ready = 0;  // the header leaves with the first rows
        queue_[(head_ + queued_) % kSlots] = filling_;
        ++queued_;
    }
    changed_.notify_all();
    return slot.record.pixels();
}

void PictureWriter::rowsReady(uint32_t rows) {
    rowsReady_ = rows;
    // Only bytes past `ready` change from here on; the writer thread reads only up to it.
    publish(slots_[filling_].record.bytesThrough(rows));
}

void PictureWriter::end() {
    PictureRecord& record = slots_[filling_].record;
    record.zeroFrom(rowsReady_);
    publish(record.size());
    filling_ = (filling_ + 1) % kSlots;
}

void PictureWriter::publish(size_t ready) {
    {
        std::lock_guard lock(mutex_);
        slots_[filling_].ready = ready;
    }
    changed_.notify_all();
}

void PictureWriter::run() {
    uint64_t sent = 0;  // bytes handed to the output, all records together
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return queued_ > 0 || stopping_; });
        if (queued_ == 0) return;
        Slot& slot = slots_[queue_[head_]];
        const uint8_t* data = slot.record.data();
        const size_t size = slot.record.size();
        for (size_t done = 0; done < size;) {
            changed_.wait(lock, [&] { return slot.ready > done; });
            const ByteView part(data + done, slot.ready - done);
            lock.unlock();
            size_t taken = closed_ ? part.size() : output_->sendSome(part);
            if (taken == 0) {
                closed_ = true;
                taken = part.size();
            }
            lock.lock();
            sent += taken;
            done += taken;
            changed_.notify_all();
        }
        head_ = (head_ + 1) % kSlots;
        --queued_;
        slot.queued = false;
        slot.end = sent;
        changed_.notify_all();
    }
}

}  // namespace decode
