// Tests of the time texts, the whole-number conversion and the product name.
#include "island/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "island/core/time_source.h"

using namespace ostrel;

namespace {

// Compares the conversions with tables of inputs and expected results, and names the input when a
// row fails. The rows sit around the points where a text changes its form, and at NaN, the
// infinities and values beyond 64 bits.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The literal in the last row, 2^53 + 1, has no exact double and is already 2^53 when the call
// gets it.
TEST(SaturatingInt, CutsTowardZeroAndSaturates) {
    struct Case {
        double in;
        qint64 out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0, 0},
        {nan, 0},
        {inf, std::numeric_limits<qint64>::max()},
        {-inf, std::numeric_limits<qint64>::min()},
        {1e300, std::numeric_limits<qint64>::max()},
        {-1e300, std::numeric_limits<qint64>::min()},
        {9007199254740993.0, 9007199254740992},
    };
    for (const Case& c : cases) EXPECT_EQ(saturatingInt(c.in), c.out) << c.in;
}

// 1e300 saturates to 9223372036854775807 seconds, which is 153722867280912930 minutes and 7
// seconds.
TEST(Mmss, MinutesAndSeconds) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {59.9, "0:59"}, {-5, "0:00"},  {3600, "60:00"}, {3725, "62:05"}, {0, "0:00"},
        {61, "1:01"},   {nan, "0:00"}, {inf, "0:00"},   {-inf, "0:00"},  {1e300, "153722867280912930:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(mmss(c.in), c.out) << c.in;
}

TEST(Clock, RunningTimeSinceAStart) {
    const double start = 1772355600000;  // milliseconds
    // runningClock takes the start in milliseconds but the present in seconds; this is the same
    // moment in the second unit.
    const double at = start / 1000;
    struct Case {
        double startMs, now;
        const char* out;
    } cases[] = {
        {start, at + 3605, "1:00:05"},
        {start, at + 3599, "59:59"},
        {start, at + 3600, "1:00:00"},
        {start, at + 65.9, "1:05"},
        {start, at - 30, "0:00"},  // a start in the future
        {0, at, "0:00"},
        {-5, at, "0:00"},
        {start, at + 100 * 3600 + 1, "100:00:01"},
        {nan, at, "0:00"},
        {start, inf, "0:00"},
        {1, 1e300, "2562047788015215:30:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(runningClock(c.startMs, c.now), c.out) << c.startMs << " " << c.now;
}

TEST(AgoShort, ShortAges) {
    // agoShort asks the time source at each call, so the virtual time has to live until the last
    // check.
    ScopedVirtualTime time;
    const double now = time.wallTime();
    // Ages are cut, not rounded: 3599 s is 59.98 minutes and reads "59 min", and 2 h 59 min reads
    // "2 h".
    struct Case {
        double at;
        const char* out;
    } cases[] = {
        {0, ""},
        {-1, ""},
        {nan, ""},
        {now - 59, "now"},
        {now + 500, "now"},
        {now - 61, "1 min"},
        {now - 3599, "59 min"},
        {now - (2 * 3600 + 59 * 60), "2 h"},
        {now - 25 * 3600, "1 d"},
        {now - 400 * 86400, "400 d"},
        {inf, "now"},
    };
    for (const Case& c : cases) EXPECT_EQ(agoShort(c.at), c.out) << c.at;
}

TEST(NonZeroOr, FallbackForZeroAndBelow) {
    EXPECT_EQ(nonZeroOr(0, 9), 9);
    EXPECT_EQ(nonZeroOr(-1, 9), 9);
    EXPECT_EQ(nonZeroOr(7, 9), 7);
}

TEST(AppTitle, FollowsTheEdition) {
    EXPECT_EQ(appTitle(), "Pelloran");
    macOnly = true;
    EXPECT_EQ(appTitle(), "Tormaly");
    // The flag is global to the test program, so it is put back for the tests that run later.
    macOnly = false;
}

}  // namespace
