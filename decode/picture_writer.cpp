// Sends each decoded picture to standard output as one packed picture record, from a thread of its own:
// the first rows of a picture go down the pipe while the rest is converted, and the next access unit
// is decoded while the last picture is still on its way.
#include "decode/picture_writer.h"

#include "decode/fd_io.h"

namespace decode {

PictureWriter::PictureWriter(int fd) : fd_(fd), thread_([this] { run(); }) {}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool PictureWriter::begin(uint32_t width, uint32_t height) {
    if (closed_) return false;
    Slot& slot = slots_[filling_];
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !slot.busy; });
    }
    // The slot is the decoding thread's alone until it is queued.
    if (!slot.record.start(width, height)) return false;
    {
        std::lock_guard lock(mutex_);
        slot.busy = true;
        slot.ready = slot.record.filled();
        queue_[(head_ + queued_) % 2] = filling_;
        ++queued_;
    }
    changed_.notify_all();
    return true;
}

void PictureWriter::rows(const uint8_t* rows, size_t stride, uint32_t count) {
    Slot& slot = slots_[filling_];
    // Only bytes past `ready` change here; the writer thread reads only up to it.
    slot.record.append(rows, stride, count);
    publish(slot);
}

void PictureWriter::end() {
    Slot& slot = slots_[filling_];
    slot.record.fillRest();
    publish(slot);
    filling_ = 1 - filling_;
}

void PictureWriter::publish(Slot& slot) {
    {
        std::lock_guard lock(mutex_);
        slot.ready = slot.record.filled();
    }
    changed_.notify_all();
}

void PictureWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return queued_ > 0 || stopping_; });
        if (queued_ == 0) return;
        Slot& slot = slots_[queue_[head_]];
        const uint8_t* data = slot.record.data();
        const size_t size = slot.record.size();
        for (size_t sent = 0; sent < size;) {
            changed_.wait(lock, [&] { return slot.ready > sent; });
            const size_t upTo = slot.ready;
            lock.unlock();
            if (!closed_ && !writeAll(fd_, ByteView(data + sent, upTo - sent))) closed_ = true;
            lock.lock();
            sent = upTo;
        }
        head_ = (head_ + 1) % 2;
        --queued_;
        slot.busy = false;
        changed_.notify_all();
    }
}

}  // namespace decode
