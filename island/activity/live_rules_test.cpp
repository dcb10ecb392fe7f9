// The live presentation rules on a fixed moment: value texts, fractions, labels and symbols.
#include "island/activity/live_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace ostrel;

namespace {

// A fixed moment keeps the expected texts independent of the clock. In milliseconds it is still a
// whole number well below 2^53, so a double holds it exactly.
constexpr double now = 1772355600;  // seconds since 1970
constexpr double nowMs = now * 1000;

// The setter runs after the kind is set and sees an otherwise default record. It may be left out;
// the check matters because calling an empty std::function throws.
LiveInfo liveOf(const QString& kind, std::function<void(LiveInfo&)> set = {}) {
    LiveInfo a;
    a.kind = kind;
    if (set) set(a);
    return a;
}

// Ends in s seconds from now.
std::function<void(LiveInfo&)> endsIn(double s) {
    // A negative s gives an end in the past. s is captured by value since the setter is called
    // after endsIn has returned.
    return [s](LiveInfo& a) { a.endsAt = nowMs + s * 1000; };
}

// The cases follow the precedence in value(): the short text of a finished activity, then the
// countdown, then the time since the start, then the short text as a last resort.
TEST(LiveRules, ValueText) {
    struct Case {
        const char* name;
        LiveInfo a;
        QString expected;
    };
    // A const double has to be captured before a lambda can read it, which is why the one setter
    // using it captures by reference. That setter runs at once inside liveOf, so the reference
    // stays valid.
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"done with a short text shows it whatever its times",
         liveOf("parcel",
                [](LiveInfo& a) {
                    a.done = true;
                    a.short_ = "Delivered";
                    // This end alone would read "2 min", so "Delivered" shows that the short text
                    // is checked before any time.
                    a.endsAt = nowMs + 90000;
                }),
         "Delivered"},
        {"done without a short text keeps counting",
         liveOf("parcel",
                [](LiveInfo& a) {
                    a.done = true;
                    // 90 s is one whole minute with 30 s over, and the remainder adds a minute: "2
                    // min".
                    a.endsAt = nowMs + 90000;
                }),
         "2 min"},
        {"ride 30 s ahead", liveOf("ride", endsIn(30)), "Now"},
        {"ride 30 s past", liveOf("ride", endsIn(-30)), "Now"},
        {"Ride with a capital is generic", liveOf("Ride", endsIn(30)), "0:30"},
        {"sport 45 s ahead", liveOf("sport", endsIn(45)), "0:45"},
        {"sport 5 s past", liveOf("sport", endsIn(-5)), "0:00"},
        {"parcel 59.9 s ahead is cut to 59", liveOf("parcel", endsIn(59.9)), "0:59"},
        {"timer 3599 s", liveOf("timer", endsIn(3599)), "59:59"},
        {"timer 3600 s", liveOf("timer", endsIn(3600)), "1:00:00"},
        {"timer passed", liveOf("timer", endsIn(-10)), "0:00"},
        {"food 60 s", liveOf("food", endsIn(60)), "1 min"},
        {"food 61 s rounds up", liveOf("food", endsIn(61)), "2 min"},
        {"food 3540 s", liveOf("food", endsIn(3540)), "59 min"},
        {"food 3541 s", liveOf("food", endsIn(3541)), "1 h 0"},
        {"food 7500 s", liveOf("food", endsIn(7500)), "2 h 5"},
        {"since 90 s ago", liveOf("other", [](LiveInfo& a) { a.since = nowMs - 90000; }), "1:30"},
        {"since in the future", liveOf("other", [](LiveInfo& a) { a.since = nowMs + 5000; }), "0:00"},
        {"since 3 h 5 s ago", liveOf("other", [](LiveInfo& a) { a.since = nowMs - 10805000; }), "3:00:05"},
        {"a countdown wins over since",
         liveOf("timer",
                [](LiveInfo& a) {
                    a.endsAt = nowMs + 65000;
                    // This start alone would give "1:30"; the expected "1:05" comes from the 65 s
                    // still to run.
                    a.since = nowMs - 90000;
                }),
         "1:05"},
        {"no times: the short text", liveOf("sport", [](LiveInfo& a) { a.short_ = "98-95"; }), "98-95"},
        {"no times and no short text", liveOf("other"), ""},
        {"a host's missing times (-1) count as none",
         liveOf("other",
                [](LiveInfo& a) {
                    // Times of 0 or less are unset, so both the countdown and the count up are
                    // passed over and the short text is reached.
                    a.endsAt = -1;
                    a.since = -1;
                    a.short_ = "S";
                }),
         "S"},
        {"an end that is not finite counts as none",
         liveOf("timer",
                [&](LiveInfo& a) {
                    a.endsAt = inf;
                    // The valid start makes the fallback visible: once the infinite end is
                    // rejected, value() goes on to count 90 s up.
                    a.since = nowMs - 90000;
                }),
         "1:30"},
        {"an end too far to count in seconds counts as none",
         liveOf("food",
                [](LiveInfo& a) {
                    // This end is finite and positive, so only the limit on the number of seconds,
                    // 9.2e18, turns it away.
                    a.endsAt = 1e300;
                    a.short_ = "Soon";
                }),
         "Soon"},
        {"a start that is NaN counts as none",
         liveOf("other",
                [](LiveInfo& a) {
                    // NaN compares false with everything, so a test for 0 or less would not catch
                    // it; the finiteness check does.
                    a.since = std::nan("");
                    a.short_ = "S";
                }),
         "S"},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(value(c.a, now), c.expected) << c.name;
}

// The window cases leave progress untouched, so they depend on a default record's progress not
// counting as reported; otherwise along() would return it before looking at the times.
TEST(LiveRules, Along) {
    struct Case {
        const char* name;
        LiveInfo a;
        double expected;
    };
    // A window of 1000 s that began `begun` seconds ago.
    auto window = [](double begun) {
        return liveOf("ride", [begun](LiveInfo& a) {
            // The expected share is begun / 1000: 100 gives 0.1, while 1 gives 0.001 and is raised
            // to 0.04. A start still 100 s ahead gives -0.1, also raised to 0.04, and 2000 gives
            // 2, cut to 1.
            a.at = nowMs - begun * 1000;
            // The end is derived from the start, so the start has to be assigned first.
            a.endsAt = a.at + 1000000;
        });
    };
    const Case cases[] = {
        {"progress as it is", liveOf("progress", [](LiveInfo& a) { a.progress = 0.5; }), 0.5},
        {"progress above 1 is not clamped", liveOf("progress", [](LiveInfo& a) { a.progress = 1.3; }), 1.3},
        {"progress wins over a window",
         liveOf("ride",
                [](LiveInfo& a) {
                    a.progress = 0.2;
                    // With the start left at its default of 0, this window would be almost wholly
                    // past and give nearly 1, far from the reported 0.2.
                    a.endsAt = nowMs + 1000;
                }),
         0.2},
        {"no progress and no end", liveOf("ride"), -1},
        {"start equal to the end", liveOf("ride", [](LiveInfo& a) { a.at = a.endsAt = nowMs + 1000; }), -1},
        {"before the start", window(-100), 0.04},
        {"one tenth into the window", window(100), 0.1},
        {"just begun", window(1), 0.04},
        {"after the end", window(2000), 1},
        {"an end that is not finite",
         liveOf("ride", [](LiveInfo& a) { a.endsAt = std::numeric_limits<double>::infinity(); }), -1},
        {"progress that is not finite counts as none",
         liveOf("progress", [](LiveInfo& a) { a.progress = std::nan(""); }), -1},
    };
    // The tolerance only absorbs rounding in the division; the -1 for nothing to draw lies far
    // outside it.
    for (const Case& c : cases) EXPECT_NEAR(along(c.a, now), c.expected, 1e-9) << c.name;
}

TEST(LiveRules, GlyphStepsAndMover) {
    struct Case {
        QString kind;
        qint64 stage;
        bool done;
        QString glyph, mover, firstStep;
    };
    // Stage 2 alone turns a parcel's symbol into a truck, and done overrides the symbol but not
    // the mover. A stage of -1 counts as early, so even a flight gets the frying pan. "Parcel"
    // with a capital falls to the generic symbol, mover and labels.
    const Case cases[] = {
        {"ride", -1, false, "car.fill", "frying.pan.fill", "Confirmed"},
        {"food", 0, false, "takeoutbag.and.cup.and.straw.fill", "frying.pan.fill", "Confirmed"},
        {"food", 1, false, "takeoutbag.and.cup.and.straw.fill", "frying.pan.fill", "Confirmed"},
        {"food", 2, false, "takeoutbag.and.cup.and.straw.fill", "car.side.fill", "Confirmed"},
        {"food", 3, false, "takeoutbag.and.cup.and.straw.fill", "car.side.fill", "Confirmed"},
        {"parcel", 2, false, "box.truck.fill", "box.truck.fill", "Ordered"},
        {"parcel", 3, false, "shippingbox.fill", "box.truck.fill", "Ordered"},
        {"parcel", 3, true, "checkmark", "box.truck.fill", "Ordered"},
        {"flight", -1, false, "airplane", "frying.pan.fill", "Confirmed"},
        {"sport", -1, false, "sportscourt.fill", "frying.pan.fill", "Confirmed"},
        {"nav", -1, false, "location.north.fill", "frying.pan.fill", "Confirmed"},
        {"timer", -1, true, "checkmark", "frying.pan.fill", "Confirmed"},
        {"progress", -1, false, "arrow.down", "frying.pan.fill", "Confirmed"},
        {"other", -1, false, "bolt.fill", "frying.pan.fill", "Confirmed"},
        {"Parcel", 2, false, "bolt.fill", "car.side.fill", "Confirmed"},
    };
    for (const Case& c : cases) {
        const LiveInfo a = liveOf(c.kind, [&](LiveInfo& l) {
            l.stage = c.stage;
            l.done = c.done;
        });
        // Kinds repeat across the rows, so the failure message needs stage and done as well to
        // point at one case.
        const QString name = c.kind + " stage " + QString::number(c.stage) + (c.done ? " done" : "");
        EXPECT_EQ(glyph(a), c.glyph) << name.toStdString();
        EXPECT_EQ(mover(a), c.mover) << name.toStdString();
        EXPECT_EQ(steps(a)[0], c.firstStep) << name.toStdString();
    }
    // The loop compares only the first label, enough to tell the two sets apart; here all four are
    // checked. The parentheses around the array keep the macro from splitting its arguments at the
    // commas inside the braces.
    EXPECT_EQ(steps(liveOf("parcel")),
              (std::array<QString, 4>{"Ordered", "Shipped", "Out today", "Delivered"}));
    EXPECT_EQ(steps(liveOf("food")),
              (std::array<QString, 4>{"Confirmed", "Preparing", "On the way", "Here"}));
}

}  // namespace
