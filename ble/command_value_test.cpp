// Checks the HMAC against RFC 4231 and the command bytes against values computed independently.
#include "ble/command_value.h"

#include <gtest/gtest.h>

namespace ble {
namespace {

TEST(HmacSha256, MatchesRfc4231Vectors) {
    struct Case {
        QByteArray key, data;
        const char* tag;
    };
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than the block is hashed first by HMAC itself.
        {QByteArray(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) EXPECT_EQ(hmacSha256(c.key, c.data).toHex(), c.tag) << c.data.constData();
}

TEST(CommandValue, IsStateByteThenTagHeadOverChallengeAndStateByte) {
    struct Case {
        bool on;
        QByteArray challenge, token;
        const char* command;
    };
    QByteArray counting;
    for (char i = 0; i < 40; ++i) counting.append(i);
    const Case cases[] = {
        {true, QByteArray::fromHex("a1b2c3d4e5f60718"), "secret", "0193c4614ccde34f49a1bc569366dc6ddf"},
        {false, QByteArray::fromHex("a1b2c3d4e5f60718"), "secret", "00a49a94caca3bd255af8ccf591539abae"},
        // An empty challenge signs the state byte alone; blanks are part of the key.
        {true, {}, " tok en ", "01a3d550223719fc40061a2abf6d9c86ce"},
        {false, counting, QByteArray(100, 'k'), "005fa6bf148dd3eb5ea2a96d0ed155ecbc"},
    };
    for (const Case& c : cases) {
        const QByteArray command = commandValue(c.on, c.challenge, c.token);
        EXPECT_EQ(command.size(), 17);
        EXPECT_EQ(command.toHex(), c.command) << c.token.constData();
    }
}

}  // namespace
}  // namespace ble
