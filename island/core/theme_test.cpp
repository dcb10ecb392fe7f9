// Tests of hex colours, the accent rules, vivid app colours and blending.
#include "island/core/theme.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

struct Rgb8 {
    int r, g, b;
    bool operator==(const Rgb8&) const = default;
};
Rgb8 rgb8(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

// QColor keeps 16 bits per channel, a step of about 0.000015, so the tolerance covers rounding but
// not a wrong formula.
void expectNear(const QColor& c, double r, double g, double b) {
    EXPECT_NEAR(c.redF(), r, 1e-4);
    EXPECT_NEAR(c.greenF(), g, 1e-4);
    EXPECT_NEAR(c.blueF(), b, 1e-4);
}

double luminance(const QColor& c) {
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

// setAccent() changes four globals. The member initialisers copy them before each test body and
// TearDown() puts them back, so tests that expect the start values don't depend on the order of
// running. The hex text must go back as well, or the same text would be refused as already
// applied.
class Accent : public ::testing::Test {
protected:
    void TearDown() override {
        accent = saved[0], accentDeep = saved[1], onAccent = saved[2];
        accentHex = savedHex;
    }
    QColor saved[3] = {accent, accentDeep, onAccent};
    QString savedHex = accentHex;
};

// The "#" signs go before the scan, so their number and place don't matter. Text without a leading
// digit gives black, not an invalid colour. The 16-digit row still fits in 64 bits and keeps its
// low 24 bits; one digit more saturates to white.
TEST(HexColor, ScansLikeThePlatformScanner) {
    struct Case {
        QString text;
        Rgb8 rgb;
    } cases[] = {
        {"#4f8cff", {79, 140, 255}},
        {"4f8cff", {79, 140, 255}},
        {"##4f8cff", {79, 140, 255}},
        {"4f#8c#ff", {79, 140, 255}},
        {"  0x4f8cff", {79, 140, 255}},
        {"#4F8CFF", {79, 140, 255}},
        {"#4f8cff80", {0x8c, 0xff, 0x80}},  // alpha digits: only the low 24 bits count
        {"#4f8g9", {0, 0x04, 0xf8}},        // stops at the first non-digit
        {"", {0, 0, 0}},
        {"zz", {0, 0, 0}},
        {"0x", {0, 0, 0}},
        {"ffffffffffffffffff12", {255, 255, 255}},  // more than 16 digits saturate
        {"123456789abcdef01", {255, 255, 255}},
        {"123456789abcdef0", {0xbc, 0xde, 0xf0}},
    };
    for (const Case& c : cases) EXPECT_EQ(rgb8(hexColor(c.text)), c.rgb) << c.text.toStdString();
    EXPECT_EQ(hexColor("#4f8cff").alphaF(), 1.0);
}

TEST_F(Accent, LightColourIsKeptAndTextColourFollowsLuminance) {
    ASSERT_TRUE(setAccent("#ffffff"));
    // White has luminance 1, above both thresholds: it isn't lightened, and its text colour is the
    // accent at 12 percent.
    EXPECT_EQ(accent, hexColor("ffffff"));
    expectNear(accentDeep, 0.55, 0.55, 0.55);
    expectNear(onAccent, 0.12, 0.12, 0.12);

    // L between 0.38 and 0.55: kept, with white text.
    ASSERT_TRUE(setAccent("#8a8a8a"));
    EXPECT_EQ(accent, hexColor("8a8a8a"));
    EXPECT_EQ(onAccent, QColor::fromRgbF(1, 1, 1));
    EXPECT_EQ(accentHex, "#8a8a8a");
}

TEST_F(Accent, DarkColourIsLightenedToTheThreshold) {
    ASSERT_TRUE(setAccent("0000ff"));
    // Blue's luminance is 0.0722, so f is (0.38 - 0.0722) / (1 - 0.0722). Red and green rise from
    // 0 to f while blue is already full.
    const double f = 0.3078 / 0.9278;
    expectNear(accent, f, f, 1);
    EXPECT_NEAR(luminance(accent), 0.38, 1e-4);
    expectNear(accentDeep, 0.55 * f, 0.55 * f, 0.55);
    EXPECT_EQ(onAccent, QColor::fromRgbF(1, 1, 1));

    // Text that can't be read counts as black and is still applied; lightening turns it into a
    // grey of 0.38.
    ASSERT_TRUE(setAccent("no digits"));
    expectNear(accent, 0.38, 0.38, 0.38);
    EXPECT_EQ(onAccent, QColor::fromRgbF(1, 1, 1));
}

TEST_F(Accent, EmptyOrRepeatedTextChangesNothing) {
    ASSERT_TRUE(setAccent("#ff8800"));
    const QColor before = accent;
    accent = Qt::red;  // a marker that a real change would overwrite
    EXPECT_FALSE(setAccent("#ff8800"));
    EXPECT_FALSE(setAccent(""));
    EXPECT_EQ(accent, QColor(Qt::red));
    EXPECT_EQ(accentHex, "#ff8800");
    EXPECT_TRUE(setAccent("ff8800"));  // another text for the same colour is a change
    EXPECT_EQ(accent, before);
}

TEST(Vivid, LightensOnlyDarkColours) {
    // Black has luminance 0, so the fraction is 0.82 toward a grey of 0.85, about 0.697 per
    // channel.
    expectNear(vivid(QColor::fromRgbF(0, 0, 0)), 0.82 * 0.85, 0.82 * 0.85, 0.82 * 0.85);
    const QColor light = QColor::fromRgbF(0.9f, 0.2f, 0.1f);  // L about 0.34
    EXPECT_EQ(vivid(light), light);
    const QColor darkBlue = QColor::fromRgbF(0, 0, 1);  // L 0.0722: fraction 0.7478
    const double t = 0.82 - 0.0722;
    // The target is a grey, not white, so the full blue channel drops from 1 to about 0.888 while
    // the others rise.
    expectNear(vivid(darkBlue), 0.85 * t, 0.85 * t, 1 + (0.85 - 1) * t);
    EXPECT_FALSE(vivid(QColor()).isValid());
}

TEST(Blend, InterpolatesInPlainSrgb) {
    const QColor a = QColor::fromRgbF(0.2f, 0.4f, 0.6f), b = QColor::fromRgbF(1, 0, 0.2f);
    EXPECT_EQ(blend(a, b, 0), a);
    expectNear(blend(a, b, 1), 1, 0, 0.2);
    // A quarter of the way, per channel: 0.2 + 0.8 / 4, 0.4 - 0.4 / 4 and 0.6 - 0.4 / 4.
    expectNear(blend(a, b, 0.25), 0.4, 0.3, 0.5);
    // Fractions outside 0 to 1 are clamped, so neither end is overshot.
    expectNear(blend(a, b, 7), 1, 0, 0.2);
    expectNear(blend(a, b, -1), 0.2, 0.4, 0.6);
    // With an invalid end there is nothing to mix, so the first colour comes back unchanged.
    EXPECT_EQ(blend(a, QColor(), 0.5), a);
}

// Reads the globals without setting them, so it holds only while other tests in the process
// restore what they change.
TEST(ThemeColours, StartValues) {
    expectNear(accent, 0.5, 0.89, 0.84);
    expectNear(accentDeep, 0.09, 0.56, 0.53);
    expectNear(onAccent, 0.01, 0.19, 0.16);
    EXPECT_EQ(accentHex, "");
    EXPECT_EQ(accent.alphaF(), 1.0);
    expectNear(good, 0.37, 0.88, 0.54);
    expectNear(bad, 1, 0.42, 0.42);
    expectNear(sysBlue, 0.04, 0.52, 1);
}

}  // namespace
