// Tests of picture record packing: header, row packing from any stride, bands, and the size cap.
#include "decode/picture_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace decode {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes contents(const PictureRecord& record) {
    return Bytes(record.data(), record.data() + record.filled());
}

TEST(PictureRecord, PacksPaddedRowsInBands) {
    // 10 pixels wide with 64 bytes per row: each row of the record holds exactly 40 bytes.
    const uint32_t width = 10, height = 5;
    Bytes rows(64 * height);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i);
    PictureRecord record;
    ASSERT_TRUE(record.start(width, height));
    EXPECT_EQ(contents(record), (Bytes{0, 0, 0, 10, 0, 0, 0, 5}));
    record.append(rows.data(), 64, 2);
    record.append(rows.data() + 2 * 64, 64, 3);
    ASSERT_EQ(record.size(), 8u + 40 * height);
    Bytes out = contents(record);
    ASSERT_EQ(out.size(), record.size());
    for (uint32_t r = 0; r < height; ++r)
        EXPECT_EQ(Bytes(out.begin() + 8 + r * 40, out.begin() + 8 + (r + 1) * 40),
                  Bytes(rows.begin() + r * 64, rows.begin() + r * 64 + 40));
}

TEST(PictureRecord, PackedRowsReuseAndExtraRows) {
    Bytes big(300 * 4 * 200, 0x11), small(2 * 4 * 3, 0x22);
    PictureRecord record;
    ASSERT_TRUE(record.start(300, 200));
    record.append(big.data(), 300 * 4, 200);
    EXPECT_EQ(record.filled(), 8u + big.size());
    ASSERT_TRUE(record.start(2, 2));
    record.append(small.data(), 8, 3);  // one row too many: left out
    Bytes expected{0, 0, 0, 2, 0, 0, 0, 2};
    expected.resize(8 + 16, 0x22);
    EXPECT_EQ(contents(record), expected);
}

TEST(PictureRecord, RowsThatNeverCameAreZeroed) {
    Bytes row(3 * 4, 0x44);
    PictureRecord record;
    ASSERT_TRUE(record.start(3, 3));
    record.append(row.data(), 12, 1);
    record.fillRest();
    Bytes expected{0, 0, 0, 3, 0, 0, 0, 3};
    expected.resize(8 + 12, 0x44);
    expected.resize(8 + 36, 0);
    EXPECT_EQ(contents(record), expected);
}

TEST(PictureRecord, CapsEachSide) {
    PictureRecord record;
    EXPECT_FALSE(record.start(kMaxPictureSide + 1, 1));
    EXPECT_FALSE(record.start(1, kMaxPictureSide + 1));
    EXPECT_FALSE(record.start(0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(record.size(), 0u);
    // A side at the cap is taken; the size is computed in size_t and does not wrap.
    Bytes column(size_t(kMaxPictureSide) * 4, 0x33);
    ASSERT_TRUE(record.start(1, kMaxPictureSide));
    record.append(column.data(), 4, kMaxPictureSide);
    EXPECT_EQ(record.filled(), 8u + size_t(kMaxPictureSide) * 4);
}

}  // namespace
}  // namespace decode
