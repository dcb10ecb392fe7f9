// Runs the built ostrelble against a fake BlueZ on a private system bus and checks its one line and status.
#include <gtest/gtest.h>

#include <algorithm>

#include "private_bus.h"
#include "program.h"
#include "tools.h"

namespace {

using namespace std::chrono_literals;
using e2e::PrivateBus;
using e2e::Program;

// Checks the switch program from outside: what goes in on its command line and standard input, and
// what comes back as a line and an exit status. The table-driven test starts a private system bus,
// then the Python fake on it, then the switch, and holds the fake's printed events against the
// lists of the row. That order matters: the fake must have said it is ready before the switch
// runs, and its events are read only after the switch has ended. The separate tests at the end run
// without the fake.
const std::string kPython = "/usr/bin/python3";
const std::string kService = "7c1e0001-5b3a-4c6e-9d2a-70656c6c6f72";
const std::string kPhone = "/org/bluez/hci0/dev_BB_BB_BB_BB_BB_02";

// The fake BlueZ of fake_bluez.py; its events are collected once it has been told to end.
class FakeBluez {
public:
    // The script path goes in front of the options because Python takes its first plain argument
    // as the script. The fake's first line has to be "ready"; a different line or 20 seconds of
    // silence leaves ready_ false, and the test stops there.
    FakeBluez(const PrivateBus& bus, std::vector<std::string> args) {
        args.insert(args.begin(), std::string(OSTREL_SOURCE_DIR) + "/tests/e2e/ble/fake_bluez.py");
        program_ = std::make_unique<Program>(kPython,
                                             Program::Options{.args = args, .env = bus.env(), .limit = 2min});
        ready_ = program_->readLine(20s) == "ready";
    }
    bool ready() const { return ready_; }
    // Call it once, after the switch has ended: closing the input is what tells the fake to end,
    // and reading goes on until no further line comes within 10 seconds.
    std::vector<std::string> events() {
        program_->closeInput();
        std::vector<std::string> lines;
        while (auto line = program_->readLine(10s)) lines.push_back(*line);
        program_->wait(10s);
        return lines;
    }

private:
    std::unique_ptr<Program> program_;
    bool ready_ = false;
};

struct Outcome {
    std::string line;
    int status;
    std::string errors;
};

// The input is written and closed before reading, so the switch sees its end. A second line is
// joined with a bar: "on" followed by "off" becomes "on|off" and no longer equals the expected
// word.
Outcome runSwitch(const std::map<std::string, std::string>& env, std::vector<std::string> args,
                  const std::string& input) {
    Program ble(e2e::binPath("ostrelble"), {.args = std::move(args), .env = env, .limit = 90s});
    ble.write(input);
    ble.closeInput();
    Outcome out;
    out.line = ble.readLine(60s).value_or("<no line>");
    if (auto extra = ble.readLine(5s)) out.line += "|" + *extra;  // a second line would be a fault
    out.status = ble.wait(20s);
    out.errors = ble.errors();
    return out;
}

struct Case {
    std::string name;
    std::vector<std::string> fake;
    std::string want;
    std::string word;  // with a trailing '*', a prefix of the line
    int status;
    std::vector<std::string> seen;    // events the fake must have reported
    std::vector<std::string> unseen;  // events it must not have reported
    // Wanted number of "read state" events; a negative value leaves the count unchecked, while 0
    // asserts that there was none.
    int stateReads = -1;
};

// GoogleTest finds this by its name and prints the parameter with it; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SwitchAgainstFakeBluez : public testing::TestWithParam<Case> {};

TEST_P(SwitchAgainstFakeBluez, EndsWithItsWordAndStatus) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL(kPython);
    const Case& c = GetParam();
    PrivateBus bus(PrivateBus::Kind::System);
    ASSERT_TRUE(bus.ok());
    std::vector<std::string> fakeArgs = {"--token", "s3cret token"};
    // The row's options follow the default token, so WrongTokenRefused, which passes --token
    // again, needs the fake to take the last one.
    fakeArgs.insert(fakeArgs.end(), c.fake.begin(), c.fake.end());
    FakeBluez fake(bus, fakeArgs);
    ASSERT_TRUE(fake.ready());

    // The token line ends in CR LF and another line follows it. Rows that want "verdict ok" pass
    // only if neither the CR nor the second line becomes part of the token.
    const Outcome out = runSwitch(bus.env(), {c.want}, "s3cret token\r\nnot read\n");
    const auto events = fake.events();
    std::string log;
    for (const auto& e : events) log += e + "\n";

    // "fail read *" loses its star, and the line must then start with "fail read ", whatever the
    // rest says.
    if (c.word.ends_with('*')) {
        EXPECT_TRUE(out.line.starts_with(c.word.substr(0, c.word.size() - 1))) << out.line;
    } else {
        EXPECT_EQ(out.line, c.word);
    }
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.errors, "");
    // Only presence counts: the order of the events and any additional ones are not checked.
    for (const auto& e : c.seen)
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e << "\n" << log;
    for (const auto& e : c.unseen)
        EXPECT_EQ(std::find(events.begin(), events.end(), e), events.end()) << e << "\n" << log;
    if (c.stateReads >= 0) {
        EXPECT_EQ(std::count(events.begin(), events.end(), "read state"), c.stateReads) << log;
    }
}

const std::string kStaleConnect = "connect /org/bluez/hci0/dev_AA_AA_AA_AA_AA_01";
const std::string kStrangerConnect = "connect /org/bluez/hci0/dev_CC_CC_CC_CC_CC_03";

// Fields left out at the end of a row become empty lists and -1, so they check nothing. The lambda
// names the tests after their rows, and GoogleTest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Runs, SwitchAgainstFakeBluez,
    testing::Values(
        Case{"On",
             {},
             "on",
             "on",
             0,
             {"filter " + kService + " le", "connect " + kPhone, "verdict ok", "disconnect " + kPhone},
             {kStaleConnect},
             3},
        Case{"Off", {}, "off", "off", 0, {"verdict ok", "disconnect " + kPhone}, {kStaleConnect}},
        Case{"Tap", {"--final", "02"}, "on", "tap", 0, {"verdict ok"}},
        Case{"WrongTokenRefused",
             {"--token", "another"},
             "on",
             "refused",
             1,
             {"verdict bad", "disconnect " + kPhone}},
        Case{"RefusedWrite",
             {"--write-error"},
             "on",
             "refused",
             1,
             {"disconnect " + kPhone},
             {"read state"},
             0},
        Case{"StateNeverChanges",
             {"--final", "00"},
             "on",
             "fail no answer",
             1,
             {"disconnect " + kPhone},
             {},
             101},
        Case{"MissingCharacteristic",
             {"--without", "state"},
             "on",
             "fail no characteristics",
             1,
             {"disconnect " + kPhone},
             {"read nonce"}},
        Case{"NoAdapter", {"--adapter", "none"}, "on", "noble", 1, {}, {"discovery on"}},
        Case{"PoweredOff", {"--adapter", "off"}, "on", "noble", 1, {}, {"discovery on"}},
        Case{"DeviceVanishes", {"--vanish-after-write"}, "on", "fail read *", 1, {"vanished"}},
        // A link made by someone else before the run is not cut at its end.
        Case{"PhoneLinkedBefore", {"--linked"}, "on", "on", 0, {"verdict ok"}, {"disconnect " + kPhone}},
        Case{"BondedPhoneBeatsEarlierStranger",
             {"--stranger"},
             "on",
             "on",
             0,
             {"verdict ok"},
             {kStrangerConnect}},
        Case{"NothingAdvertises", {"--silent"}, "on", "notfound", 1, {"discovery off"}, {kStaleConnect}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Switch, NoBluetoothServiceOnTheBusIsNoBle) {
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(PrivateBus::Kind::System);
    ASSERT_TRUE(bus.ok());
    // The word and the token are both good, so the answer comes from the missing service and not
    // from the usage check.
    const Outcome out = runSwitch(bus.env(), {"on"}, "token\n");
    EXPECT_EQ(out.line, "noble");
    EXPECT_EQ(out.status, 1);
}

TEST(Switch, BadCommandLineOrEmptyTokenGivesTheUsageLine) {
    struct Usage {
        std::vector<std::string> args;
        std::string input;
    };
    // The first three rows spoil the arguments beside a good token; the last three give a good
    // word with an empty token, where a lone CR LF counts as empty too.
    const Usage cases[] = {
        {{}, "token\n"}, {{"ON"}, "token\n"}, {{"toggle", "on"}, "token\n"},
        {{"on"}, ""},    {{"off"}, "\n"},     {{"on"}, "\r\n"},
    };
    // No bus at all: the usage check must come before any Bluetooth work.
    const std::map<std::string, std::string> noBus = {{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent"}};
    for (const Usage& u : cases) {
        const Outcome out = runSwitch(noBus, u.args, u.input);
        EXPECT_EQ(out.line, "fail usage: ostrelble on|off, the token on stdin") << u.input;
        // Usage errors have a status of their own, 2, apart from the 1 of a run that failed.
        EXPECT_EQ(out.status, 2);
        EXPECT_EQ(out.errors, "");
    }
}

TEST(Switch, ATokenLineOverTheCapIsReadToItsEndBeforeTheUsageLine) {
    Program ble(e2e::binPath("ostrelble"), {.args = {"on"}, .limit = 90s});
    // Far more than a pipe holds: the host's write must not break off.
    EXPECT_TRUE(ble.write(std::string(size_t(3) << 20, 't') + "\n"));
    // The newline after the 3,145,728 bytes has already ended the token line; the result must be
    // the same as for an empty token.
    ble.closeInput();
    EXPECT_EQ(ble.readLine(60s).value_or("<no line>"), "fail usage: ostrelble on|off, the token on stdin");
    EXPECT_EQ(ble.wait(20s), 2);
}

}  // namespace
