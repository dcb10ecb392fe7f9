// Tests of Annex-B splitting, the length-prefixed form and the choice of parameter sets.
#include "decode/annexb.h"

#include <gtest/gtest.h>

namespace decode {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies each view into a vector of its own, since spans have no == to compare them with.
std::vector<Bytes> split(const Bytes& stream) {
    std::vector<ByteView> units;
    splitNals(stream, units);
    std::vector<Bytes> out;
    for (ByteView u : units) out.emplace_back(u.begin(), u.end());
    return out;
}

TEST(SplitNals, Cases) {
    struct Case {
        Bytes stream;
        std::vector<Bytes> units;
    };
    // In the last case offset 0 starts four zeros and matches neither code; offset 1 matches the
    // 4-byte one, so the unit begins at offset 5.
    const Case cases[] = {
        {{0, 0, 1, 0x67, 0xAA, 0, 0, 0, 1, 0x68, 0xBB}, {{0x67, 0xAA}, {0x68, 0xBB}}},
        {{0x12, 0x34, 0, 0, 1, 0x65, 0x88}, {{0x65, 0x88}}},
        {{0, 0, 1, 0, 0, 1, 0x65}, {{}, {0x65}}},
        {{0, 0}, {}},
        {{0, 0, 1}, {}},
        {{0x65, 0x88, 0x84}, {}},
        {{0, 0, 1, 0x65, 0, 0, 0, 1}, {{0x65}}},
        // The zero before a 3-byte code is taken as the start of a 4-byte code.
        {{0, 0, 1, 0x41, 0x00, 0, 0, 1, 0x41}, {{0x41}, {0x41}}},
        {{0, 0, 0, 0, 1, 0x65}, {{0x65}}},
    };
    // All cases share this one check, so the message prints the stream that failed.
    for (const Case& c : cases) EXPECT_EQ(split(c.stream), c.units) << ::testing::PrintToString(c.stream);
}

TEST(SplitNals, ReusesItsList) {
    std::vector<ByteView> units;
    const Bytes two{0, 0, 1, 0x65, 0, 0, 1, 0x41};
    splitNals(two, units);
    ASSERT_EQ(units.size(), 2u);
    // Three bytes get past the early return for short streams, and without a start code nothing is
    // added, so units left from the first call would show.
    const Bytes none{1, 2, 3};
    splitNals(none, units);
    EXPECT_TRUE(units.empty());
}

Bytes prefixed(const Bytes& accessUnit) {
    std::vector<ByteView> scratch;
    Bytes out{0xEE};  // whatever was there before is replaced
    lengthPrefixed(accessUnit, scratch, out);
    return out;
}

TEST(LengthPrefixed, LeavesOutDelimiterAndParameterSets) {
    // The low five bits give the type: 0x09 is 9, a delimiter, and 0x65 is 5, which stays.
    EXPECT_EQ(prefixed({0, 0, 1, 0x09, 0xF0, 0, 0, 1, 0x65, 0x88, 0x84}),
              (Bytes{0, 0, 0, 3, 0x65, 0x88, 0x84}));
    EXPECT_EQ(prefixed({0, 0, 0, 1, 0x67, 1, 0, 0, 1, 0x68, 2, 0, 0, 1, 0x41, 9}),
              (Bytes{0, 0, 0, 2, 0x41, 9}));
}

TEST(LengthPrefixed, KeepsOrderAndEmptyUnits) {
    // The second and third codes touch, so the unit between them is empty and its zero length must
    // keep its place between the others.
    EXPECT_EQ(prefixed({0, 0, 1, 0x06, 5, 0, 0, 1, 0, 0, 1, 0x65, 7}),
              (Bytes{0, 0, 0, 2, 0x06, 5, 0, 0, 0, 0, 0, 0, 0, 2, 0x65, 7}));
}

TEST(LengthPrefixed, NothingLeftGivesNothing) {
    EXPECT_TRUE(prefixed({0, 0, 1, 0x09, 0xF0}).empty());
    EXPECT_TRUE(prefixed({}).empty());
}

TEST(LengthPrefixed, LengthIsBigEndian) {
    Bytes au{0, 0, 1, 0x65};
    // The total is the 3-byte code plus 70000 unit bytes, 0x65 among them; the 0x55 filler can
    // form no further start code.
    au.resize(3 + 70000, 0x55);  // a unit of 70000 = 0x11170 bytes
    Bytes out = prefixed(au);
    ASSERT_EQ(out.size(), 4u + 70000);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), (Bytes{0, 1, 0x11, 0x70, 0x65}));
}

TEST(PickParameterSets, LastOfEachWins) {
    // The closing unit is of type 6 and must disturb neither choice.
    const Bytes payload{0,    0, 1, 0x67, 1, 0,    0, 1, 0x68, 2, 0,    0, 1,
                        0x67, 3, 0, 0,    1, 0x68, 4, 0, 0,    1, 0x06, 5};
    std::vector<ByteView> scratch;
    auto sets = pickParameterSets(payload, scratch);
    // Stops the test here on an empty result, which the lines below would dereference.
    ASSERT_TRUE(sets);
    EXPECT_EQ(Bytes(sets->sps.begin(), sets->sps.end()), (Bytes{0x67, 3}));
    EXPECT_EQ(Bytes(sets->pps.begin(), sets->pps.end()), (Bytes{0x68, 4}));
}

TEST(PickParameterSets, BothAreNeeded) {
    std::vector<ByteView> scratch;
    EXPECT_FALSE(pickParameterSets(Bytes{0, 0, 1, 0x67, 1}, scratch));
    // The trailing start code opens no unit, so only a PPS is found.
    EXPECT_FALSE(pickParameterSets(Bytes{0, 0, 1, 0x68, 1, 0, 0, 1}, scratch));
    EXPECT_FALSE(pickParameterSets(Bytes{}, scratch));
    // An empty unit has no type and is skipped.
    EXPECT_FALSE(pickParameterSets(Bytes{0, 0, 1, 0, 0, 1, 0x68, 1}, scratch));
}

}  // namespace
}  // namespace decode
