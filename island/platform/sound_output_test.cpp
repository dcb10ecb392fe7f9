// Decoding of the effect files and the pan law of every sound output.
#include "island/platform/sound_output.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;

namespace {

TEST(PanGains, FarSideFadesAndOddValuesAreSafe) {
    float l, r;
    panGains(0, 1, l, r);
    EXPECT_FLOAT_EQ(l, 1);
    EXPECT_FLOAT_EQ(r, 1);
    panGains(-0.6f, 0.5f, l, r);
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(r, 0.2f);
    panGains(NAN, -1, l, r);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
}

TEST(DecodeSoundFile, ReadsTheGeneratedEffects) {
    auto clip = decodeSoundFile(QString(OSTREL_BIN_DIR) + "/pn-tap.caf");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->rate, 48000);
    EXPECT_GT(clip->samples.size(), 1000u);
}

}  // namespace
