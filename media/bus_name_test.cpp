// Player bus names and the bundle they give.
#include "media/bus_name.h"

#include <gtest/gtest.h>

// Checks bundleOf and isPlayerName on literal bus names, covering suffixes that must go and
// similar words that must stay.
TEST(BusName, GivesTheBundleWithoutInstanceSuffix) {
    // The last two rows stay whole: "instances" has no digit after "instance", and
    // "instance1.player" does not end in the suffix.
    const struct {
        QString busName, bundle;
    } cases[] = {
        {"org.mpris.MediaPlayer2.vlc", "vlc"},
        {"org.mpris.MediaPlayer2.vlc.instance4242", "vlc"},
        {"org.mpris.MediaPlayer2.firefox.instance_1_84", "firefox"},
        {"org.mpris.MediaPlayer2.chromium.instance12345", "chromium"},
        {"org.mpris.MediaPlayer2.kde.instances", "kde.instances"},
        {"org.mpris.MediaPlayer2.instance1.player", "instance1.player"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isPlayerName(c.busName));
        EXPECT_EQ(bundleOf(c.busName), c.bundle) << c.busName.toStdString();
    }
}

TEST(BusName, KnowsPlayerNames) {
    // The prefix ends in a dot: here nothing follows it, and in the next case the dot itself is
    // missing.
    EXPECT_FALSE(isPlayerName("org.mpris.MediaPlayer2."));
    EXPECT_FALSE(isPlayerName("org.mpris.MediaPlayer2"));
    EXPECT_FALSE(isPlayerName("org.freedesktop.DBus"));
    EXPECT_FALSE(isPlayerName(":1.42"));
}
