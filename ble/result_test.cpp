// Checks how state values read, which status each word gives, and that platform text stays on one line.
#include "ble/result.h"

#include <gtest/gtest.h>

namespace ble {
namespace {

// Runs the three conversions over tables of inputs, including near misses that must not count.
// Trailing bytes are covered both ways: a 9 after a 1 changes nothing, and a 1 after an 8 does not
// make the value final.
TEST(StateWord, OnlyTheFirstByteOfAFinalStateCounts) {
    struct Case {
        QByteArray value;
        std::optional<QString> word;
    };
    const Case cases[] = {
        {"\x01", "on"},
        {"\x02", "tap"},
        {"\x03", "off"},
        {"\x09", "refused"},
        {"\x01\x09", "on"},
        {"", std::nullopt},
        {QByteArray(1, 0), std::nullopt},
        {"\x04", std::nullopt},
        {"\x08\x01", std::nullopt},
        {"\xff", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(stateWord(c.value), c.word) << c.value.toHex().constData();
}

TEST(ExitStatus, ZeroOnlyForTheSuccessWords) {
    for (const char* w : {"on", "tap", "off"}) EXPECT_EQ(exitStatus(w), 0) << w;
    // "onx" guards against matching a mere prefix.
    for (const char* w :
         {"refused", "noble", "notfound", "fail timeout", "fail no answer", "fail connect x", "onx"})
        EXPECT_EQ(exitStatus(w), 1) << w;
}

TEST(OneLine, ControlCharactersBecomeBlanks) {
    // Each character is replaced on its own, so CR LF leaves two blanks.
    EXPECT_EQ(oneLine(QStringLiteral("Operation failed\nwith\r\nATT\terror")),
              QStringLiteral("Operation failed with  ATT error"));
    // U+2028 is a line separator and U+0085 a control character, so both kinds are covered.
    EXPECT_EQ(oneLine(QStringLiteral("a\u2028b\u0085c")), QStringLiteral("a b c"));
    EXPECT_EQ(oneLine(QStringLiteral(" padded\n")), QStringLiteral("padded"));
    EXPECT_EQ(oneLine(QString()), QString());
}

}  // namespace
}  // namespace ble
