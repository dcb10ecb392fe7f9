// One output record in memory of its own: width, height, then packed BGRA rows starting on a 64-byte
// boundary.
#include "decode/picture_record.h"

#include <sys/mman.h>

#include <cstring>

#include "decode/bytes.h"

namespace decode {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

PictureRecord::~PictureRecord() {
    if (memory_) munmap(memory_, mapped_);
}

bool PictureRecord::start(uint32_t width, uint32_t height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
    const size_t rowBytes = size_t(width) * 4;
    const size_t needed = kPixelsAt + rowBytes * height + kPictureSlack;
    if (needed > mapped_) {
        // Kept between pictures, so that a steady stream maps nothing new. Huge pages, where the system
        // gives them, make lending the pages to a pipe cheaper.
        const size_t length = (needed + kHugePage - 1) / kHugePage * kHugePage;
        void* fresh =
            mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED) return false;
        // Only what lies on huge-page boundaries is kept.
        auto* start = static_cast<uint8_t*>(fresh);
        auto* aligned = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                                   ~(kHugePage - 1));
        if (aligned > start) munmap(start, size_t(aligned - start));
        munmap(aligned + length, size_t(start + length + kHugePage - (aligned + length)));
        madvise(aligned, length, MADV_HUGEPAGE);
        if (memory_) munmap(memory_, mapped_);
        memory_ = aligned;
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
