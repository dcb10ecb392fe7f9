// Reading "setup" messages: each field's type, its default and the loose readings.
#include "island/setup/setup_info.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <limits>

namespace ostrel {
namespace {

// Turns JSON text into a Message with the wire decoder, hands it to setupInfo() and checks the
// record that comes out. A table covers single fields with good, mistyped and out-of-range values,
// and a second test compares a whole record with the defaults. The last test builds its messages
// directly as objects, because JSON text cannot carry infinity or NaN.
Message parsed(const char* json) {
    Message m;
    EXPECT_TRUE(Wire::decodeLine(json, std::strlen(json), m)) << json;
    return m;
}

// Fractions are cut toward zero, so -3.7 gives -3 and not -4, and a real -3 is kept although -1
// marks a missing number. The flags differ on a stray 2: dnd and useNotch read it as true,
// noteReply as false. One bad element empties the whole dot list, while an empty inner list still
// counts as a dot.
TEST(SetupInfoTest, OneFieldAtATime) {
    struct Case {
        const char* json;
        std::function<bool(const SetupInfo&)> holds;
    } cases[] = {
        {R"({"perms":5.9})", [](const SetupInfo& i) { return i.perms == 5; }},
        {R"({"perms":-3})", [](const SetupInfo& i) { return i.perms == -3; }},
        {R"({"perms":-3.7})", [](const SetupInfo& i) { return i.perms == -3; }},
        {R"({"perms":"5"})", [](const SetupInfo& i) { return i.perms == -1; }},
        {R"({"battery":1e300})", [](const SetupInfo& i) { return i.battery == -1; }},
        {R"({"battery":-9.3e18})", [](const SetupInfo& i) { return i.battery == -1; }},
        {R"({"battery":80})", [](const SetupInfo& i) { return i.battery == 80; }},
        {R"({"dnd":2})", [](const SetupInfo& i) { return i.dnd; }},
        {R"({"dnd":"yes"})", [](const SetupInfo& i) { return !i.dnd; }},
        {R"({"noteReply":"yes"})", [](const SetupInfo& i) { return !i.noteReply; }},
        {R"({"noteReply":1})", [](const SetupInfo& i) { return i.noteReply; }},
        {R"({"noteReply":2})", [](const SetupInfo& i) { return !i.noteReply; }},
        {R"({"useNotch":"no"})", [](const SetupInfo& i) { return i.useNotch; }},
        {R"({"useNotch":2})", [](const SetupInfo& i) { return i.useNotch; }},
        {R"({"useNotch":0})", [](const SetupInfo& i) { return !i.useNotch; }},
        {R"({"useNotch":false})", [](const SetupInfo& i) { return !i.useNotch; }},
        {R"({"dots":[["mint","#7fe3d6"],["sun","ffb020","extra"]]})",
         [](const SetupInfo& i) {
             return i.dots == QList<QStringList>{{"mint", "#7fe3d6"}, {"sun", "ffb020", "extra"}};
         }},
        {R"({"dots":[["mint","#7fe3d6"],["sun",7]]})", [](const SetupInfo& i) { return i.dots.isEmpty(); }},
        {R"({"dots":[["mint","#7fe3d6"],"sun"]})", [](const SetupInfo& i) { return i.dots.isEmpty(); }},
        {R"({"dots":[["x"],[]]})", [](const SetupInfo& i) { return i.dots.size() == 2; }},
        {R"({"step":"wake","look":"dark"})", [](const SetupInfo& i) { return i.look == "dark"; }},
        {R"({"step":7,"mac":["Studio"]})",
         [](const SetupInfo& i) { return i.step.isEmpty() && i.mac.isEmpty(); }},
    };
    // The holds functions return a bare bool, so the JSON text in the failure message is what
    // tells the cases apart.
    for (const Case& c : cases) EXPECT_TRUE(c.holds(setupInfo(parsed(c.json)))) << c.json;
}

TEST(SetupInfoTest, AStepAloneTakesEveryDefaultButAnEmptyLook) {
    const SetupInfo i = setupInfo(parsed(R"({"t":"setup","step":"wake"})"));
    SetupInfo want;
    want.step = "wake";
    want.look = "";  // a message without "look" is not "auto"
    // Comparing whole records also covers the fields not named here. The expected record follows
    // SetupInfo's own defaults, so the lines below pin the most telling values as literals.
    EXPECT_EQ(i, want);
    EXPECT_TRUE(i.useNotch);
    EXPECT_EQ(i.perms, -1);
    EXPECT_EQ(i.battery, -1);
    EXPECT_TRUE(i.dots.isEmpty());
}

TEST(SetupInfoTest, NumbersWithoutAWholeReadingLightNothing) {
    // Not JSON text, but what a message object may hold: no reading, so no chip is lit.
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 9223372036854775808.0}) {
        const SetupInfo i = setupInfo(Message{{"perms", v}, {"battery", v}});
        EXPECT_EQ(i.perms, -1) << v;
        EXPECT_EQ(i.battery, -1) << v;
    }
    // The largest double below 2^63, exactly 1024 less. It must still convert, while 2^63 itself,
    // the last value in the loop above, is already out of range.
    EXPECT_EQ(setupInfo(Message{{"perms", 9223372036854774784.0}}).perms, 9223372036854774784LL);
}

}  // namespace
}  // namespace ostrel
