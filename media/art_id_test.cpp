// Artwork ids against values worked out independently of this code.
#include "media/art_id.h"

#include <gtest/gtest.h>

TEST(ArtId, MatchesKnownIdsWithoutLeadingZeros) {
    QByteArray ramp;
    for (int i = 0; i < 1024; ++i) ramp.append(char(i & 0xff));
    const struct {
        QByteArray bytes;
        QString id;
    } cases[] = {
        {QByteArray(1, '\0'), "e9be24f4c2cc101"},           // 15 digits: the leading zero is not written
        {QByteArray::fromHex("000065"), "258e0cadaf1ea8"},  // 14 digits
        {"abc", "6c13d29a0f57f2c6"},
        {ramp, "65e7d2f91e64c00"},
    };
    for (const auto& c : cases) EXPECT_EQ(artId(c.bytes), c.id) << c.bytes.toHex().left(16).constData();
}

TEST(ArtId, IsEmptyForNoBytes) {
    EXPECT_EQ(artId({}), "");
}
