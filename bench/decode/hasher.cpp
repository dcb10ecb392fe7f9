// Hashes pictures on a thread and CPU of its own, so that the thread reading them only reads.
#include "hasher.h"

#include <cstring>

#include "child.h"

namespace bench {

namespace {

// Four lanes hide the multiply's latency: several gigabytes a second.
uint64_t hashBytes(const char* bytes, size_t size) {
    uint64_t lanes[4] = {1, 2, 3, 4};
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int l = 0; l < 4; ++l) {
            uint64_t word;
            std::memcpy(&word, bytes + i + 8 * l, 8);
            // The multiplier is odd, so the step loses nothing modulo 2^64. Multiplying carries
            // changes only towards higher bits; the shift on the next line brings them back down.
            lanes[l] = (lanes[l] ^ word) * 0x9E3779B97F4A7C15u;
            lanes[l] ^= lanes[l] >> 29;
        }
    }
    uint64_t h = size;
    // Takes the up to 31 bytes left after the blocks of 32. A picture of 10,108,800 bytes is
    // exactly 315,900 blocks and leaves none.
    for (; i < size; ++i) h = (h ^ uint8_t(bytes[i])) * 0x100000001B3u;
    for (uint64_t lane : lanes) h = (h ^ lane) * 0x9E3779B97F4A7C15u;
    return h;
}

}  // namespace

PictureHasher::PictureHasher(size_t pictureBytes, int cpu) : size_(pictureBytes) {
    for (auto& buffer : buffers_) buffer.assign(pictureBytes, 0);
    thread_ = std::thread([this, cpu] { run(cpu); });
}

PictureHasher::~PictureHasher() {
    finish();
}

char* PictureHasher::next() {
    std::unique_lock lock(mutex_);
    // With three pictures handed over and none hashed, the difference is 3 and the reader waits,
    // as the next slot would be the one being hashed.
    changed_.wait(lock, [&] { return handed_ - hashed_ < kBuffers; });
    return buffers_[handed_ % kBuffers].data();
}

void PictureHasher::filled() {
    {
        std::lock_guard lock(mutex_);
        ++handed_;
    }
    changed_.notify_all();
}

std::vector<uint64_t> PictureHasher::finish() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The check allows a second call, which the destructor makes after an explicit `finish`.
    if (thread_.joinable()) thread_.join();
    return hashes_;
}

void PictureHasher::run(int cpu) {
    if (cpu >= 0) pinThread(cpu);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return hashed_ < handed_ || stopping_; });
        // Stopping counts only once the queue is empty, so pictures already handed over are still
        // hashed.
        if (hashed_ == handed_) return;
        const char* picture = buffers_[hashed_ % kBuffers].data();
        // Hashing runs unlocked so that the reader can go on filling. The slot stays reserved
        // until `hashed_` is raised.
        lock.unlock();
        const uint64_t hash = hashBytes(picture, size_);
        lock.lock();
        hashes_.push_back(hash);
        ++hashed_;
        changed_.notify_all();
    }
}

}  // namespace bench
