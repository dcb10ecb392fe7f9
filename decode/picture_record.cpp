// One output record in memory of its own: width, height, then packed BGRA rows starting on a 64-byte boundary.
#include "decode/picture_record.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "decode/bytes.h"

namespace decode {

PictureRecord::~PictureRecord() {
    if (memory_) munmap(memory_, mapped_);
}

bool PictureRecord::start(uint32_t width, uint32_t height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
    const size_t rowBytes = size_t(width) * 4;
    const size_t needed = kPixelsAt + rowBytes * height + kPictureSlack;
    if (needed > mapped_) {
        // Kept between pictures, so that a steady stream maps nothing new.
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t length = (needed + page - 1) / page * page;
        void* fresh = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED) return false;
        if (memory_) munmap(memory_, mapped_);
        memory_ = static_cast<uint8_t*>(fresh);
        mapped_ = length;
    }
    rowBytes_ = rowBytes;
    height_ = height;
    uint8_t* header = memory_ + kPixelsAt - kHeaderSize;
    putBe32(header, width);
    putBe32(header + 4, height);
    return true;
}

void PictureRecord::zeroFrom(uint32_t row) {
    if (row < height_) std::memset(pixels() + rowBytes_ * row, 0, rowBytes_ * (height_ - row));
}

}  // namespace decode
