// Hashes pictures on a thread and CPU of its own, so that the thread reading them only reads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

class PictureHasher {
public:
    PictureHasher(size_t pictureBytes, int cpu);
    ~PictureHasher();
    PictureHasher(const PictureHasher&) = delete;
    PictureHasher& operator=(const PictureHasher&) = delete;

    // Memory to read the next picture into; waits while every buffer is still being hashed.
    char* next();
    // The memory `next` gave holds a whole picture.
    void filled();
    // The hash of every picture handed over, in order, once all are done.
    std::vector<uint64_t> finish();

private:
    void run(int cpu);

    static constexpr int kBuffers = 3;
    size_t size_;
    std::vector<char> buffers_[kBuffers];
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t handed_ = 0, hashed_ = 0;  // pictures filled, and hashed, so far
    bool stopping_ = false;
    std::vector<uint64_t> hashes_;
    std::thread thread_;
};

}  // namespace bench
