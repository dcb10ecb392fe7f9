// Browser items get their site from the window titles once per item, and late answers only fill the cache.
#include "island/services/mac_media_fixture.h"

using namespace ostrel;

namespace {

class SiteLookup : public MacMediaTest {
protected:
    void SetUp() override {
        MacMediaTest::SetUp();
        media->startReader();
        reader->say(R"({"ok":1})");
        titles->byPid[321] = {"(2) Rainy Tokyo night walk, 4K - YouTube - Chromium",
                              "Rain sounds - Radio Rain"};
    }
    static QByteArray video(const QString& title, const QString& artist = "") {
        return QJsonDocument(QJsonObject{{"e", "np"},
                                         {"Title", title},
                                         {"Artist", artist},
                                         {"bundle", "chromium"},
                                         {"parent", "chromium"},
                                         {"name", "Chromium"},
                                         {"pid", 321},
                                         {"playing", true}})
            .toJson(QJsonDocument::Compact);
    }
};

TEST_F(SiteLookup, ABrowserItemIsLabelledOnceAndTheSiteStandsInForItsArtist) {
    reader->say(video("Rainy Tokyo night walk, 4K"));
    EXPECT_EQ(titles->asked, QStringList{"321 chromium"});
    drainMainQueue();
    ASSERT_TRUE(m->macNP);
    EXPECT_EQ(m->macNP->site, "YouTube");
    EXPECT_EQ(m->macNP->macLine(), "YouTube in Chromium");

    // The next lines for the same item take the label from the cache; an artist that only repeats it goes.
    reader->say(video("Rainy Tokyo night walk, 4K", "YouTube"));
    drainMainQueue();
    EXPECT_EQ(titles->asked.size(), 1);
    EXPECT_EQ(m->macNP->site, "YouTube");
    EXPECT_EQ(m->macNP->artist, "");
}

TEST_F(SiteLookup, ALabelThatComesBackLateOnlyFillsTheCache) {
    // Another item arrives before the answer is handed back.
    reader->say(video("Rain sounds"));
    reader->say(R"({"e":"np","Title":"Other","bundle":"vlc","name":"VLC"})");
    drainMainQueue();
    EXPECT_EQ(m->macNP->title, "Other");
    EXPECT_EQ(m->macNP->site, "");
    reader->say(video("Rain sounds"));
    drainMainQueue();
    EXPECT_EQ(m->macNP->site, "Radio Rain");
    EXPECT_EQ(titles->asked.size(), 1);

    // The browser moves on to another title first: the older answer must not label the newer item.
    reader->say(video("Rainy Tokyo night walk, 4K"));
    titles->byPid[321] = {};
    reader->say(video("Unknown"));
    drainMainQueue();
    reader->say(video("Unknown"));
    drainMainQueue();
    EXPECT_EQ(m->macNP->title, "Unknown");
    EXPECT_EQ(m->macNP->site, "");
}

}  // namespace
