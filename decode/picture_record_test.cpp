// Tests of picture record memory: header and row layout, reuse across sizes, zeroed rows, the size cap.
#include "decode/picture_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace decode {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes contents(const PictureRecord& record) {
    return Bytes(record.data(), record.data() + record.size());
}

TEST(PictureRecord, HeaderThenPackedRowsOnA64ByteBoundary) {
    PictureRecord record;
    // A larger picture first: the memory kept for it must serve the smaller one exactly.
    for (auto [width, height] : {std::pair{300u, 200u}, std::pair{10u, 5u}, std::pair{1u, 1u}}) {
        ASSERT_TRUE(record.start(width, height));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(record.pixels()) % 64, 0u);
        EXPECT_EQ(record.data() + 8, record.pixels());
        ASSERT_EQ(record.size(), 8 + size_t(width) * 4 * height);
        EXPECT_EQ(record.bytesThrough(2), 8 + size_t(width) * 4 * 2);
        for (uint32_t r = 0; r < height; ++r)
            std::memset(record.pixels() + r * width * 4, int(r + 1), width * 4);
        std::memset(record.pixels() + record.size() - 8, 0xEE, kPictureSlack);  // the slack is writable
        Bytes expected{0, 0, uint8_t(width >> 8),  uint8_t(width),
                       0, 0, uint8_t(height >> 8), uint8_t(height)};
        for (uint32_t r = 0; r < height; ++r) expected.resize(expected.size() + width * 4, uint8_t(r + 1));
        EXPECT_EQ(contents(record), expected) << width << "x" << height;
    }
}

TEST(PictureRecord, RowsThatNeverCameAreZeroed) {
    PictureRecord record;
    ASSERT_TRUE(record.start(3, 3));
    std::memset(record.pixels(), 0x44, 3 * 4 * 3);
    record.zeroFrom(1);
    Bytes expected{0, 0, 0, 3, 0, 0, 0, 3};
    expected.resize(8 + 12, 0x44);
    expected.resize(8 + 36, 0);
    EXPECT_EQ(contents(record), expected);
    record.zeroFrom(3);  // every row came: nothing changes
    EXPECT_EQ(contents(record), expected);
}

TEST(PictureRecord, CapsEachSide) {
    PictureRecord record;
    ASSERT_TRUE(record.start(2, 2));
    EXPECT_FALSE(record.start(kMaxPictureSide + 1, 1));
    EXPECT_FALSE(record.start(1, kMaxPictureSide + 1));
    EXPECT_FALSE(record.start(0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(contents(record),
              (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "the record is left as it was";
    // A side at the cap is taken; the size is computed in size_t and does not wrap.
    ASSERT_TRUE(record.start(kMaxPictureSide, kMaxPictureSide));
    EXPECT_EQ(record.size(), 8u + size_t(kMaxPictureSide) * kMaxPictureSide * 4);
    record.pixels()[record.size() - 9] = 1;
}

}  // namespace
}  // namespace decode
